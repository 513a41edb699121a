#include "app/view_fit.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/hud_builder.hpp"
#include "engine/input/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/safe_area.hpp"
#include "hud/button_next.hpp"

namespace vistaloom {
namespace {

// Screen rectangle, pixels, of a laid-out widget.
UiRect ScreenRect(GameObject& widget, const Canvas& canvas) {
    const UiRect rect = RectTransform::Of(widget).Rect();
    return {rect.min * canvas.ScaleFactor(), rect.max * canvas.ScaleFactor()};
}

// Against the real HUD laid out on each screen shape, with and without an advert banner: the
// won picture, centred, sits clear of the win text and buttons with background on both sides,
// the cloud stays on the screen above the banner.
TEST(ViewFit, PictureFitsBetweenTheWinTextAndButtonsAndTheCloudStaysOnScreen) {
    ViewFit::Picture picture;
    picture.halfSize = {3.75f, 3.75f};
    picture.cloudRadius = 5.66f;
    const glm::ivec2 screens[] = {{768, 1024},  {1024, 768},  {540, 960},   {960, 540},
                                  {390, 844},   {1080, 2400}, {2400, 1080}, {1080, 2520},
                                  {2520, 1080}, {1280, 720}};
    for (const glm::ivec2 size : screens) {
        for (const float inset : {0.0f, 90.0f}) {
            SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y << " banner " << inset);
            World world;
            Screen::SetSize(size.x, size.y);
            HudHandles hud = HudBuilder::Build(world);
            SafeArea::SetBottomInset(inset);
            hud.winPanel->SetActive(true);
            world.Frame(1.0f / 60.0f);
            Canvas::LayoutAll(world);
            const glm::vec2 screen(size);
            const float scale = hud.canvas->ScaleFactor();
            const float pixelsPerUnit =
                screen.y * 0.5f / ViewFit::OrthographicSizeFor(screen, scale, inset, picture);

            const glm::vec2 half = picture.halfSize * pixelsPerUnit;
            const UiRect pictureRect{screen * 0.5f - half, screen * 0.5f + half};
            EXPECT_GT(screen.x * 0.5f - half.x, 5.0f) << "background on both sides";
            for (GameObject* widget :
                 {&hud.winText.transform->GetGameObject(), &hud.buttonNext->GetGameObject(),
                  &hud.restartButton->GetGameObject()}) {
                const UiRect rect = ScreenRect(*widget, *hud.canvas);
                const glm::vec2 overlap = rect.Intersect(pictureRect).Size();
                EXPECT_LE(std::min(overlap.x, overlap.y), 0.0f) << widget->Name();
            }
            // Restart and next are the ends of the buttons' row, which stands centred.
            const float left = ScreenRect(hud.restartButton->GetGameObject(), *hud.canvas).min.x;
            const float right = ScreenRect(hud.buttonNext->GetGameObject(), *hud.canvas).max.x;
            EXPECT_NEAR((left + right) * 0.5f, screen.x * 0.5f, 1.0f) << "the buttons are centred";
            const float cloud = picture.cloudRadius * pixelsPerUnit;
            const float cloudRoom = std::min(screen.x * 0.5f, screen.y * 0.5f - inset);
            EXPECT_LE(cloud, cloudRoom + 0.01f);
            // And the picture is still a good part of the screen.
            EXPECT_GE(half.x * 2.0f, std::min(screen.x, screen.y) * 0.25f);
        }
    }
}

}  // namespace
}  // namespace vistaloom
