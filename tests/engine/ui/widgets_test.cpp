/*
 * Checks how single widgets keep their value, their looks and their listeners in step. Values are
 * changed both by code and by taps or drags, and the results are read from what listeners heard
 * and from the rectangles after a frame. Further tests cover text fitting, fades and templates,
 * where a copy must refer to its own parts and leave the original alone.
 */
#include <gtest/gtest.h>

#include "engine/tween/sequence.hpp"
#include "engine/ui/canvas_group.hpp"
#include "ui_test_world.hpp"

namespace vistaloom {
namespace {

using testing::UiWorldTest;

class WidgetsTest : public UiWorldTest {};

TEST_F(WidgetsTest, ToggleAnnouncesChangesFromCodeAndTaps) {
    Toggle& toggle = UiBuilder::CreateSwitch(canvas.GetTransform(), "Music", false);
    std::vector<bool> heard;
    toggle.onValueChanged.Add([&](bool on) {
        heard.push_back(on);
        // Setting the value it was just told about must not call the handler again, or the two
        // would call each other without end.
        toggle.SetIsOn(on);  // a handler that sets the switch again, as settings screens do
    });
    Frame();
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    // Puts the switch back to off without telling the listener, so the tap below turns it on
    // again. The calls so far give one report: off to on is heard, on to on is no change, and this
    // one is silent.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    Tap(CentreOf(toggle));
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    // A third of a second lets the knob finish its slide before its position is compared.
    Frame(20);
    // The knob has slid to the right end and the track shows the "on" colour.
    const UiRect track = RectTransform::Of(toggle.GetGameObject()).Rect();
    EXPECT_NEAR(toggle.knob->Rect().max.x, track.max.x - toggle.knobInset, 0.01f);
    EXPECT_EQ(toggle.background->Color(), toggle.onColor);

    toggle.interactable = false;
    Tap(CentreOf(toggle));
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(WidgetsTest, SliderFollowsTheFingerAndClampsItsValue) {
    Slider& slider = UiBuilder::CreateSlider(canvas.GetTransform(), "Volume", 0.5f, true);
    std::vector<float> heard;
    slider.onValueChanged.Add([&heard](float v) { heard.push_back(v); });
    Frame();
    const UiRect rect = RectTransform::Of(slider.GetGameObject()).Rect();
    const float y = rect.Center().y;
    Press({rect.min.x + rect.Size().x * 0.25f, y});
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    // The pointer is now 300 past the slider's right end. The drag begun on the slider goes on out
    // there, and the value stops at 1.
    Move({rect.max.x + 300.0f, y});
    EXPECT_EQ(slider.Value(), 1.0f);
    Release({rect.max.x + 300.0f, y});
    EXPECT_EQ(heard.back(), 1.0f);
    Frame();
    EXPECT_NEAR(slider.fillRect->Rect().max.x, rect.max.x, 0.01f);

    slider.SetValue(-2.0f);
    EXPECT_EQ(slider.Value(), 0.0f);
    const size_t count = heard.size();
    // The value was already clamped to 0, so setting 0 again is no change and adds no report.
    slider.SetValue(0.0f);
    EXPECT_EQ(heard.size(), count);

    Slider& bar = UiBuilder::CreateSlider(canvas.GetTransform(), "Completion", 0.0f, false);
    // Moves the bar clear of the slider above, so that the tap meant for the bar cannot land on
    // the slider. If the bar did take the tap at its centre, its value would leave 0.
    RectTransform::Of(bar.GetGameObject()).anchoredPosition.y = -400;
    Frame();
    Tap(CentreOf(bar));
    EXPECT_EQ(bar.Value(), 0.0f);  // a display bar ignores taps...
    bar.SetValue(0.7f);            // ...but shows what code sets
    Frame();
    const UiRect barRect = RectTransform::Of(bar.GetGameObject()).Rect();
    EXPECT_NEAR(bar.fillRect->Rect().max.x, barRect.min.x + 0.7f * barRect.Size().x, 0.01f);
}

TEST_F(WidgetsTest, TextWidgetWrapsToItsRectangle) {
    UiText& text = UiBuilder::CreateText(canvas.GetTransform(), "Help",
                                         "Drag to turn the picture until it comes together");
    RectTransform::Of(text.GetGameObject()).Place({0.5f, 0.5f}, {500, 400});
    Frame();
    const TextLayoutResult& layout = text.Layout({500, 400});
    ASSERT_GE(layout.lines.size(), 2u);
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, 500.0f);
    }
    // The same words now need a single line wider than 500, which shows that it was the wrapping
    // that kept the lines narrow. Wrapping stays off for the rest of the test, so the title below
    // has to shrink and cannot break into two lines.
    text.wrap = false;
    EXPECT_EQ(text.Layout({500, 400}).lines.size(), 1u);
    EXPECT_GT(text.PreferredSize().x, 500.0f);

    // A long title shrinks to fit its box; a short one keeps its size.
    text.SetText("Wonders of the Coral Reef");
    text.fontSize = 120.0f;
    text.minFontSize = 30.0f;
    const float fitted = text.FittedSize({500, 120});
    EXPECT_LT(fitted, 120.0f);
    EXPECT_GE(fitted, 30.0f);
    EXPECT_LE(text.Layout({500, 120}).size.x, 500.01f);
    // Together with the check before, the fitted width must lie between 480 and 500.01, which
    // rules out a size that jumps straight to the minimum.
    EXPECT_GT(text.Layout({500, 120}).size.x,
              480.0f);  // as large as fits, not just anything smaller
    text.SetText("Sea");
    EXPECT_EQ(text.FittedSize({500, 120}), 120.0f);
}

TEST_F(WidgetsTest, CanvasGroupAndGraphicTweensFade) {
    UiImage& card = UiBuilder::CreateCard(canvas.GetTransform(), "Card");
    CanvasGroup& group = card.GetGameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    Sequence::Play(&group, group.TweenAlpha(1.0f, 0.5f));
    Sequence::Play(&card, card.TweenAlpha(0.25f, 0.5f));
    // The fades last 0.5 seconds, which is 30 frames, so 40 frames see them both finished.
    Frame(40);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_FLOAT_EQ(card.Alpha(), 0.25f);
    // The group's alpha is kept apart from the graphic's own: the card faded to 0.25 while the
    // group over it reads 1.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(card.GetGameObject()), 1.0f);
}

TEST_F(WidgetsTest, CopiesOfTemplatesWireToTheirOwnParts) {
    Button& original = UiBuilder::CreateButton(canvas.GetTransform(), "Template", "Play");
    Toggle& originalSwitch = UiBuilder::CreateSwitch(original.GetTransform(), "Switch", false);
    ScrollRect& originalList = UiBuilder::CreateScrollList(canvas.GetTransform(), "List");
    // The templates are switched off before they are copied, so they neither draw nor take taps.
    // The button's copy is switched on by itself, and the list's copy never is, so it cannot cover
    // the button.
    original.GetGameObject().SetActive(false);
    originalList.GetGameObject().SetActive(false);
    int templateClicks = 0;
    original.onClick.Add([&templateClicks] { ++templateClicks; });

    GameObject& copy = world.Instantiate(original.GetGameObject(), &canvas.GetTransform());
    copy.SetActive(true);
    Button& button = *copy.GetComponent<Button>();
    EXPECT_EQ(button.onClick.Count(), 0u) << "a copy's listeners would call into the template";
    EXPECT_EQ(button.targetGraphic, copy.GetComponent<UiImage>());
    const Toggle& toggle =
        *copy.GetTransform().Find("Switch")->GetGameObject().GetComponent<Toggle>();
    // A plain copy of the pointer would still move the template's knob. The copy must point at the
    // knob found under its own "Switch".
    EXPECT_NE(toggle.knob, originalSwitch.knob);
    EXPECT_EQ(&toggle.knob->GetGameObject(),
              &copy.GetTransform().Find("Switch")->Find("Knob")->GetGameObject());
    const ScrollRect& list =
        *world.Instantiate(originalList.GetGameObject(), &canvas.GetTransform())
             .GetComponent<ScrollRect>();
    EXPECT_EQ(&list.content->GetTransform(), list.GetTransform().Find("Content"));
    EXPECT_NE(list.verticalScrollbar, originalList.verticalScrollbar);

    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    Frame();
    // The switch is a child of the button and would take a tap on itself, so the tap goes 200 to
    // the left of the centre.
    Tap(CentreOf(button) + glm::vec2(-200, 0));  // beside the switch, on the button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(templateClicks, 0);
    EXPECT_EQ(original.onClick.Count(), 1u);
}

}  // namespace
}  // namespace vistaloom
