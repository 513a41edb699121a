/*
 * Gives popups their shared life cycle: a weak handle for outsiders, closing by destroying the
 * object, and an announcement when that happens.
 */
#include "popups/popup_base.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "popups/popup_manager.hpp"

namespace vistaloom {

bool PopupBase::IsOpen() const {
    return !GetGameObject().IsDestroying();
}

// The shared pointer is made on first use and owned only by the popup, so the weak references
// expire with it.
std::weak_ptr<PopupBase*> PopupBase::Handle() {
    if (!runtime.self) {
        runtime.self = std::make_shared<PopupBase*>(this);
    }
    return runtime.self;
}

void PopupBase::Close() {
    GetWorld().Destroy(&GetGameObject());
}

void PopupBase::OnDestroy() {
    OnDestroyCall.Announce();
}

void PopupBase::CloseOnBackgroundClick() {
    PopupManager::OnBackgroundClick.Add([popup = Handle()] {
        if (const std::shared_ptr<PopupBase*> alive = popup.lock()) {
            (*alive)->Close();
        }
    });
}

}  // namespace vistaloom
