#include "app/view_fit.hpp"

#include <algorithm>

#include "app/hud_style.hpp"
#include "engine/input/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/safe_area.hpp"

namespace vistaloom {
namespace {

// Canvas units kept free between the picture and the screen's sides or the win panel.
constexpr float GAP = Style::SPACE_M;
// The least half height, as a share of the screen, left to the picture on a screen too flat for
// the panel's bands.
constexpr float LEAST_HALF_HEIGHT = 0.15f;

}  // namespace

float ViewFit::OrthographicSizeFor(glm::vec2 screenPixels, float canvasScale, float bottomInset,
                                   const Picture& picture) {
    const glm::vec2 screen = glm::max(screenPixels, glm::vec2(1.0f));
    const float half = screen.y * 0.5f;
    const float inset = std::clamp(bottomInset, 0.0f, half * 0.5f);
    // Pixels from the bottom edge to the win text's box and to the top of the buttons' row, as
    // the HUD places them (each box pivots on its anchor); the HUD starts above the inset.
    const float textBottom = inset + (screen.y - inset) * HudStyle::WIN_TEXT_ANCHOR_Y -
                             HudStyle::WIN_TEXT_HEIGHT * HudStyle::WIN_TEXT_ANCHOR_Y * canvasScale;
    const float buttonsTop =
        inset + (HudStyle::WIN_BUTTONS_LIFT + HudStyle::WIN_BUTTONS_HEIGHT) * canvasScale;
    const float gap = GAP * canvasScale;
    // The picture is centred on the screen: its half height fits the nearer band.
    const float freeHalfHeight = std::max(std::min(textBottom - half, half - buttonsTop) - gap,
                                          screen.y * LEAST_HALF_HEIGHT);
    const float freeHalfWidth = std::max(screen.x * 0.5f - gap, 1.0f);
    const float worldPerPixel =
        std::max(picture.halfSize.x / freeHalfWidth, picture.halfSize.y / freeHalfHeight);
    const float forPicture = worldPerPixel * half;
    // The cloud's disc inside the screen, clear of the inset below.
    const float cloudHalfPixels = std::min(screen.x * 0.5f, half - inset);
    const float forCloud = picture.cloudRadius / cloudHalfPixels * half;
    return std::max(forPicture, forCloud);
}

void ViewFit::Update() {
    if (camera == nullptr || scaler == nullptr) {
        return;
    }
    const glm::vec2 screen(static_cast<float>(Screen::Width()),
                           static_cast<float>(Screen::Height()));
    camera->orthographicSize =
        OrthographicSizeFor(screen, scaler->ScaleFactor(screen), SafeArea::BottomInset(), picture);
    if (backdrop != nullptr && backdropSize > 0.0f) {
        const float viewHeight = camera->orthographicSize * 2.0f;
        const float viewWidth = viewHeight * std::max(screen.x, 1.0f) / std::max(screen.y, 1.0f);
        backdrop->SetLocalScale(glm::vec3(std::max(viewWidth, viewHeight) / backdropSize));
    }
}

}  // namespace vistaloom
