/*
 * Draws a settings-like panel and a scrolling gallery through the real renderer, then checks
 * colours at chosen pixels of the captured frame. The fixture holds the world and a pointer to its
 * canvas, which must be set before widget rectangles can be converted to pixels. The test builds
 * the widgets, runs some frames, sets the scroll position, draws once and reads everything from
 * that single image. Sample points are taken relative to each widget's rectangle, so most checks
 * follow the layout instead of fixed screen positions.
 */
#include <gtest/gtest.h>

#include "engine/render/gl_test_context.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "ui_test_world.hpp"

namespace vistaloom {
namespace {

constexpr glm::ivec2 SCREEN{540, 960};

// Adding 0.5 before the cast rounds to the nearest byte, so 0.894 becomes 228 rather than being
// cut to 227. Inputs must lie within 0 to 1, and alpha is set to 255 whatever the colour holds,
// since the result is compared with an opaque frame.
glm::u8vec4 Bytes(glm::vec4 c) {
    return {static_cast<std::uint8_t>(c.r * 255.0f + 0.5f),
            static_cast<std::uint8_t>(c.g * 255.0f + 0.5f),
            static_cast<std::uint8_t>(c.b * 255.0f + 0.5f), 255};
}

class PanelRenderTest : public testing::GlTest {
protected:
    static void SetUpTestSuite() { testing::RegisterTestFonts(); }

    // The pixel at screen position `p` (origin bottom-left).
    static glm::u8vec4 At(const Image& frame, glm::vec2 p) {
        // Image rows count from the top while screen y counts from the bottom. Screen y 940
        // therefore reads row 960 - 1 - 940 = 19, and y 0 reads the last row, 959.
        return frame.At(static_cast<int>(p.x), SCREEN.y - 1 - static_cast<int>(p.y));
    }
    // Pixel rectangle of a widget.
    UiRect Pixels(const Component& widget) const {
        // Rect gives canvas units, and the scale factor turns them into the pixels that At
        // expects.
        const UiRect r = RectTransform::Of(widget.GetGameObject()).Rect();
        return {r.min * canvas->ScaleFactor(), r.max * canvas->ScaleFactor()};
    }

    World world;
    // Null until the test creates the canvas, and Pixels dereferences it without a check. The
    // world holds the canvas itself.
    Canvas* canvas = nullptr;
};

TEST_F(PanelRenderTest, SettingsLikePanelDrawsCrisply) {
    StartGl(SCREEN);
    Screen::SetSize(SCREEN.x, SCREEN.y);
    canvas = &UiBuilder::CreateCanvas(world, "Canvas");
    UiBuilder::CreateEventSystem(world);
    Transform& root = canvas->GetTransform();
    UiImage& background = UiBuilder::CreateImage(root, "Background", Style::BACKGROUND);

    UiImage& card = UiBuilder::CreateCard(root, "Card");
    RectTransform::Of(card.GetGameObject()).Stretch({60, 900}, {60, 120});
    Transform& panel = card.GetTransform();
    UiText& title = UiBuilder::CreateText(panel, "Title", "Settings", Style::FONT_HEADING,
                                          Style::TEXT, ETextAlign::MiddleCenter, true);
    RectTransform::Of(title.GetGameObject()).Place({0.5f, 1}, {800, 110}, {0, -40});
    title.shadowColor = Style::SHADOW;

    UiText& soundLabel =
        UiBuilder::CreateText(panel, "SoundLabel", "Sound effects", Style::FONT_BODY, Style::TEXT,
                              ETextAlign::MiddleLeft);
    RectTransform::Of(soundLabel.GetGameObject()).Place({0, 1}, {520, 100}, {70, -190});
    Toggle& sound = UiBuilder::CreateSwitch(panel, "Sound", true);
    RectTransform::Of(sound.GetGameObject()).Place({1, 1}, Style::SWITCH_SIZE, {-70, -198});
    Toggle& music = UiBuilder::CreateSwitch(panel, "Music", false);
    RectTransform::Of(music.GetGameObject()).Place({1, 1}, Style::SWITCH_SIZE, {-70, -318});
    UiText& musicLabel = UiBuilder::CreateText(panel, "MusicLabel", "Music", Style::FONT_BODY,
                                               Style::TEXT, ETextAlign::MiddleLeft);
    RectTransform::Of(musicLabel.GetGameObject()).Place({0, 1}, {520, 100}, {70, -310});

    Slider& slider = UiBuilder::CreateSlider(panel, "Completion", 0.6f, false, 820);
    RectTransform::Of(slider.GetGameObject())
        .Place({0.5f, 1}, {820, Style::SLIDER_HEIGHT}, {0, -470});

    // A picture: top half coral, bottom half blue, letterboxed in a wider frame.
    Image pixels(4, 4, {70, 110, 240, 255});
    // Rows 0 and 1 are the top half, so a texture drawn upside down would swap the two colours in
    // the checks below.
    for (int x = 0; x < 4; ++x) {
        pixels.Set(x, 0, {250, 120, 100, 255});
        pixels.Set(x, 1, {250, 120, 100, 255});
    }
    UiImage& picture = UiBuilder::CreateImage(panel, "Picture", {1, 1, 1, 1}, Style::RADIUS_SMALL);
    picture.sprite = Sprite(std::make_shared<Texture>(pixels));
    // The square 4 by 4 picture in a 400 by 140 frame should shrink to 140 by 140, leaving 130
    // units bare on each side.
    picture.preserveAspect = true;
    RectTransform::Of(picture.GetGameObject()).Place({0.5f, 1}, {400, 140}, {0, -515});

    Button& play = UiBuilder::CreateButton(panel, "Play", "Continue");
    RectTransform::Of(play.GetGameObject()).Place({0.5f, 0}, {620, Style::BUTTON_HEIGHT}, {0, 60});

    ScrollRect& list = UiBuilder::CreateScrollList(root, "Gallery");
    RectTransform::Of(list.GetGameObject()).Stretch({0, 80}, {0, 1060});
    std::vector<UiImage*> tiles;
    // Six rows of two tiles, numbered 1 to 12: the last has i = 5 and j = 1, giving 5 * 2 + 1 + 1.
    for (int i = 0; i < 6; ++i) {
        RectTransform& row = UiBuilder::CreateRow(list.content->GetTransform(), "Row", 300);
        for (int j = 0; j < 2; ++j) {
            UiImage& tile = UiBuilder::CreateCard(row.GetTransform(), "Tile");
            tile.cornerRadius = Style::RADIUS_MEDIUM;
            tile.SetColor(j == 0 ? Style::PRIMARY_SOFT : glm::vec4(1.0f, 0.894f, 0.780f, 1.0f));
            UiText& number = UiBuilder::CreateText(tile.GetTransform(), "Number",
                                                   std::to_string(i * 2 + j + 1), Style::FONT_TITLE,
                                                   Style::PRIMARY, ETextAlign::MiddleCenter, true);
            (void)number;
            tiles.push_back(&tile);
        }
    }
    // Half a second of world time passes before the list is positioned. No frame runs between
    // setting that position and drawing, so the captured image shows exactly the position set.
    for (int i = 0; i < 30; ++i) {
        world.Frame(1.0f / 60.0f);
    }
    list.SetNormalizedPosition(0.5f);

    renderer->BeginFrame({});
    Canvas::DrawAll(world, *renderer);
    renderer->EndFrame();
    const Image frame = renderer->CaptureFrame();
    // Written before the checks, so the picture is there to look at when one of them fails.
    WritePng(OutputFile("ui_panel.png"), frame);

    using testing::Near;
    // Background and card.
    EXPECT_TRUE(Near(At(frame, {5, 940}), Bytes(Style::BACKGROUND)));
    const UiRect cardPx = Pixels(card);
    EXPECT_TRUE(Near(At(frame, cardPx.min + glm::vec2(40, 40)), Bytes(Style::SURFACE)));
    // One pixel in from the card's corner lies outside its rounding, so the card's own colour must
    // not appear there, whereas 40 pixels in it must.
    EXPECT_FALSE(Near(At(frame, cardPx.min + glm::vec2(1, 1)), Bytes(Style::SURFACE), 20))
        << "rounded corner cut off";
    // Button: filled blue at its ends, white label letters in the middle, rounded ends.
    const UiRect playPx = Pixels(play);
    // At mid height, 35 pixels from the left edge is inside the fill but before the label starts.
    EXPECT_TRUE(Near(At(frame, {playPx.min.x + 35, playPx.Center().y}), Bytes(Style::PRIMARY)));
    EXPECT_TRUE(Near(At(frame, playPx.min + glm::vec2(2, 2)), Bytes(Style::SURFACE), 12));
    int white = 0;
    // Walks one pixel row through the button's middle, leaving out 40 pixels at each end. Counting
    // near-white pixels avoids depending on where each letter falls, and the wider tolerance also
    // admits slightly blended stroke edges.
    for (int x = int(playPx.min.x) + 40; x < int(playPx.max.x) - 40; ++x) {
        white += Near(At(frame, {float(x), playPx.Center().y}), {255, 255, 255, 255}, 30) ? 1 : 0;
    }
    EXPECT_GT(white, 10) << "label strokes across the button's middle";
    // Switches: "on" is green with the knob at the right; "off" is grey with the knob at the left.
    const UiRect soundPx = Pixels(sound);
    // The left sample hits the bare track and the right one the knob, so the pair checks the
    // knob's side as well as the colour.
    EXPECT_TRUE(Near(At(frame, {soundPx.min.x + 12, soundPx.Center().y}), Bytes(Style::SUCCESS)));
    EXPECT_TRUE(Near(At(frame, {soundPx.max.x - 20, soundPx.Center().y}), Bytes(Style::SURFACE)));
    const UiRect musicPx = Pixels(music);
    // With the knob at the left, the right end shows the uncovered track.
    EXPECT_TRUE(Near(At(frame, {musicPx.max.x - 12, musicPx.Center().y}), Bytes(Style::TRACK)));
    // Slider at 0.6: blue before, grey after.
    const UiRect sliderPx = Pixels(slider);
    const float sliderY = sliderPx.Center().y;
    // The samples at 0.5 and 0.7 of the width sit a tenth either side of the value, clear of the
    // point where the colour changes.
    EXPECT_TRUE(Near(At(frame, {sliderPx.min.x + sliderPx.Size().x * 0.5f, sliderY}),
                     Bytes(Style::PRIMARY)));
    EXPECT_TRUE(
        Near(At(frame, {sliderPx.min.x + sliderPx.Size().x * 0.7f, sliderY}), Bytes(Style::TRACK)));
    // The picture is upright and square inside its wide frame.
    const UiRect picturePx = Pixels(picture);
    const glm::vec2 middle = picturePx.Center();
    const float half = picturePx.Size().y * 0.5f;
    // Sampling at 0.6 of the half height keeps away from both the blended seam between the colours
    // and the picture's outer edge.
    EXPECT_TRUE(Near(At(frame, middle + glm::vec2(0, half * 0.6f)), {250, 120, 100, 255}));
    EXPECT_TRUE(Near(At(frame, middle - glm::vec2(0, half * 0.6f)), {70, 110, 240, 255}));
    // Half the square's side is also half the frame's height, so 1.3 times that is just outside
    // the picture but still within the wide frame, where the card shows through.
    EXPECT_TRUE(Near(At(frame, middle + glm::vec2(half * 1.3f, 0)), Bytes(Style::SURFACE)));
    // The list is scrolled half way and clipped to its viewport.
    const UiRect listPx = Pixels(list);
    EXPECT_FLOAT_EQ(list.NormalizedPosition(), 0.5f);
    bool tileBelowTop = false;
    for (const UiImage* tile : tiles) {
        const UiRect t = Pixels(*tile);
        // The tile must reach more than 4 pixels past the edge both ways, so that the samples 3
        // pixels inside and outside would both hit it if nothing were clipped.
        if (t.max.y > listPx.max.y + 4 && t.min.y < listPx.max.y - 4) {
            // A tile cut by the top edge: drawn inside, not above.
            EXPECT_TRUE(Near(At(frame, {t.min.x + 60, listPx.max.y - 3}), Bytes(tile->Color()), 6));
            // Above the list either the card or the plain background may lie behind, so both
            // colours are accepted; the tile's own colour is not.
            EXPECT_TRUE(
                Near(At(frame, {t.min.x + 60, listPx.max.y + 3}), Bytes(Style::SURFACE), 6) ||
                Near(At(frame, {t.min.x + 60, listPx.max.y + 3}), Bytes(Style::BACKGROUND), 6));
            tileBelowTop = true;
        }
    }
    // Without this the clipping checks could pass by never running, if no tile happened to
    // straddle the edge.
    EXPECT_TRUE(tileBelowTop) << "some tile crosses the list's top edge";
    (void)background;
}

}  // namespace
}  // namespace vistaloom
