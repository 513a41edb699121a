/*
 * Draws all canvases of its world, or nothing while no renderer is set.
 */
#include "app/ui_presenter.hpp"

#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"

namespace vistaloom {

void UiPresenter::Update() {
    if (renderer != nullptr) {
        Canvas::DrawAll(GetWorld(), *renderer);
    }
}

}  // namespace vistaloom
