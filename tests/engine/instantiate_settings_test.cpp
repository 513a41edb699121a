// Instantiate copies every authored setting of every engine component, and references into the
// copied tree follow the copy; what a component does while running starts fresh in the copy.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/tests_wav.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/safe_area.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_test_world.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "support/instantiate_case.hpp"

namespace vistaloom {
namespace {

using testing::ComponentCase;
using testing::FlagOnlyCase;
using testing::InstantiateCase;
using testing::SettingsLines;

// One 4 by 4 texture is built on the first call and then shared by the cases that need one.
// Callers get the same object each time, and the static pointer keeps it alive between cases.
std::shared_ptr<Texture> SomeTexture() {
    static const auto texture = std::make_shared<Texture>(Image(4, 4));
    return texture;
}

// A child of `object` for settings that point into the copied tree.
GameObject& Part(GameObject& object, const char* name) {
    // Parenting to the object's transform puts the child inside the tree that Instantiate copies.
    // A reference to something outside that tree could not show whether references are moved over
    // to the copy.
    return object.GetWorld().CreateGameObject(name, &object.GetTransform());
}

// Sets the fields that the mesh, sprite and particle cases share. Authored values must differ from
// the defaults, because a copy that lost a setting would hold the default and still look right.
void AuthorDrawable(Drawable& drawable) {
    drawable.sortingOrder = 7;
    drawable.sortingLayerName = "Front";
}

// The reading half of AuthorDrawable. A field added to one of the two belongs in the other as
// well, or its copying goes unchecked.
void ListDrawable(SettingsLines& lines, const Drawable& drawable) {
    lines.Add("sortingOrder", drawable.sortingOrder)
        .Add("sortingLayerName", drawable.sortingLayerName);
}

void AuthorGraphic(Graphic& graphic) {
    // Flipped instead of set to a constant, so it differs from the default whichever way a given
    // graphic starts out.
    graphic.raycastTarget = !graphic.raycastTarget;
    // Four different channels, so a mixed-up colour shows.
    graphic.SetColor({0.2f, 0.3f, 0.4f, 0.5f});
}

void ListGraphic(SettingsLines& lines, const Graphic& graphic) {
    lines.Add("raycastTarget", graphic.raycastTarget).Add("color", graphic.Color());
}

// The selectable's settings, its target graphic a UiImage on the child "look".
void AuthorSelectable(Selectable& selectable, GameObject& object) {
    // The target sits on a child and not on the object itself, so a copy that kept the old pointer
    // would name a graphic in the original's tree.
    selectable.targetGraphic = &Part(object, "look").AddComponent<UiImage>();
    selectable.interactable = false;
    // The three tints differ from each other, so a copy that fills one from another is caught.
    selectable.normalTint = {0.9f, 0.9f, 0.9f, 1.0f};
    selectable.pressedTint = {0.5f, 0.5f, 0.5f, 1.0f};
    selectable.disabledTint = {0.1f, 0.1f, 0.1f, 0.1f};
    selectable.fadeSeconds = 0.5f;
}

// targetGraphic goes through Ref because the right value in the copy is a different pointer: the
// matching graphic in its own tree. The other settings are plain values and go through Add.
void ListSelectable(SettingsLines& lines, const Selectable& selectable) {
    lines.Ref("targetGraphic", selectable.targetGraphic)
        .Add("interactable", selectable.interactable)
        .Add("normalTint", selectable.normalTint)
        .Add("pressedTint", selectable.pressedTint)
        .Add("disabledTint", selectable.disabledTint)
        .Add("fadeSeconds", selectable.fadeSeconds);
}

void AuthorLayoutGroup(LayoutGroup& group) {
    // Five different numbers from 1 to 5, so swapping two paddings in the copy cannot pass.
    group.paddingLeft = 1.0f;
    group.paddingRight = 2.0f;
    group.paddingTop = 3.0f;
    group.paddingBottom = 4.0f;
    group.spacing = 5.0f;
}

void ListLayoutGroup(SettingsLines& lines, const LayoutGroup& group) {
    lines.Add("paddingLeft", group.paddingLeft)
        .Add("paddingRight", group.paddingRight)
        .Add("paddingTop", group.paddingTop)
        .Add("paddingBottom", group.paddingBottom)
        .Add("spacing", group.spacing);
}

// Pairs each component type with two lambdas, one that writes its settings and one that lists
// them. A new setting needs a line in both. gtest builds this list while registering the tests,
// before SetUpTestSuite runs, so work that needs a world or the registered fonts has to stay
// inside the lambdas.
std::vector<InstantiateCase> Cases() {
    return {
        ComponentCase<AudioSource>(
            "AudioSource",
            [](AudioSource& source, GameObject&) {
                // The sound is made in memory: 0.1 s at 22050 Hz is 2205 mono samples of two
                // bytes, so 4410 bytes of data behind a 44 byte header.
                source.clip = AudioClip::FromBytes("tone", MakeToneWav(0.1f, 22050, 1));
                source.loop = true;
                source.playOnAwake = true;
                // Mute and volume are reached through setters and read back through getters,
                // unlike the public fields above.
                source.SetMute(true);
                source.SetVolume(0.25f);
            },
            [](SettingsLines& lines, const AudioSource& source) {
                // The clip is an asset and not an object in the tree, so it is listed with Add and
                // not with Ref.
                lines.Add("clip", source.clip)
                    .Add("loop", source.loop)
                    .Add("playOnAwake", source.playOnAwake)
                    .Add("mute", source.Mute())
                    .Add("volume", source.Volume());
            }),
        ComponentCase<Camera>(
            "Camera",
            [](Camera& camera, GameObject&) {
                camera.orthographicSize = 9.0f;
                camera.backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
                // Both planes are set, with the near one kept in front of the far one: 1 against
                // 50.
                camera.nearClipPlane = 1.0f;
                camera.farClipPlane = 50.0f;
            },
            [](SettingsLines& lines, const Camera& camera) {
                lines.Add("orthographicSize", camera.orthographicSize)
                    .Add("backgroundColor", camera.backgroundColor)
                    .Add("nearClipPlane", camera.nearClipPlane)
                    .Add("farClipPlane", camera.farClipPlane);
            }),
        ComponentCase<MeshRenderer>(
            "MeshRenderer",
            [](MeshRenderer& renderer, GameObject&) {
                AuthorDrawable(renderer);
                // A default-built mesh and material are enough, since the listing takes only the
                // pointers and does not look at their contents.
                renderer.mesh = std::make_shared<Mesh>();
                renderer.sharedMaterial = std::make_shared<Material>();
            },
            [](SettingsLines& lines, const MeshRenderer& renderer) {
                ListDrawable(lines, renderer);
                lines.Add("mesh", renderer.mesh).Add("sharedMaterial", renderer.sharedMaterial);
            }),
        ComponentCase<SpriteRenderer>(
            "SpriteRenderer",
            [](SpriteRenderer& renderer, GameObject&) {
                AuthorDrawable(renderer);
                // This renderer holds its sprite through a shared pointer, while UiImage below
                // holds a Sprite by value. That is why the two cases list it differently.
                renderer.sprite = std::make_shared<Sprite>(SomeTexture());
                renderer.color = {0.5f, 0.5f, 0.5f, 0.5f};
            },
            [](SettingsLines& lines, const SpriteRenderer& renderer) {
                ListDrawable(lines, renderer);
                lines.Add("sprite", renderer.sprite).Add("color", renderer.color);
            }),
        ComponentCase<ParticleSystem>(
            "ParticleSystem",
            [](ParticleSystem& particles, GameObject&) {
                AuthorDrawable(particles);
                particles.texture = SomeTexture();
                particles.playOnAwake = true;
                particles.looping = false;
                particles.duration = 2.0f;
                particles.rateOverTime = 30.0f;
                particles.burstCount = 12;
                particles.maxParticles = 64;
                // Each of these pairs holds two different numbers, so a copy that took one end for
                // both would fail.
                particles.startLifetime = {0.5f, 1.5f};
                particles.startSpeed = {1.0f, 2.0f};
                particles.startSize = {0.1f, 0.3f};
                particles.startRotation = {10.0f, 20.0f};
                particles.angularVelocity = {30.0f, 40.0f};
                particles.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
                // A setting separate from startColor, so both are authored. Two entries show that
                // the whole list is copied and not just its first colour.
                particles.startColors = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}};
                particles.direction = {1.0f, 0.0f, 0.0f};
                particles.spreadAngle = 30.0f;
                particles.gravity = {0.0f, -9.8f, 0.0f};
                // Start and end differ, so exchanging the two ends is noticed.
                particles.colorOverLifetimeStart = {0.9f, 0.9f, 0.9f, 0.9f};
                particles.colorOverLifetimeEnd = {0.1f, 0.1f, 0.1f, 0.1f};
            },
            [](SettingsLines& lines, const ParticleSystem& particles) {
                ListDrawable(lines, particles);
                // ParticleSystem has the longest list, and it covers settings only. IsPlaying and
                // the live particles are left out because a copy starts without them, which the
                // runtime test at the end checks.
                lines.Add("texture", particles.texture)
                    .Add("playOnAwake", particles.playOnAwake)
                    .Add("looping", particles.looping)
                    .Add("duration", particles.duration)
                    .Add("rateOverTime", particles.rateOverTime)
                    .Add("burstCount", particles.burstCount)
                    .Add("maxParticles", particles.maxParticles)
                    .Add("startLifetime", particles.startLifetime)
                    .Add("startSpeed", particles.startSpeed)
                    .Add("startSize", particles.startSize)
                    .Add("startRotation", particles.startRotation)
                    .Add("angularVelocity", particles.angularVelocity)
                    .Add("startColor", particles.startColor)
                    .Add("startColors", particles.startColors)
                    .Add("direction", particles.direction)
                    .Add("spreadAngle", particles.spreadAngle)
                    .Add("gravity", particles.gravity)
                    .Add("colorOverLifetimeStart", particles.colorOverLifetimeStart)
                    .Add("colorOverLifetimeEnd", particles.colorOverLifetimeEnd);
            }),
        ComponentCase<RectTransform>(
            "RectTransform",
            [](RectTransform& rect, GameObject&) {
                // The anchors lie between 0 and 1 with the minimum below the maximum on both axes,
                // and the four numbers differ.
                rect.anchorMin = {0.1f, 0.2f};
                rect.anchorMax = {0.8f, 0.9f};
                rect.pivot = {0.0f, 1.0f};
                rect.sizeDelta = {30.0f, 40.0f};
                rect.anchoredPosition = {5.0f, 6.0f};
            },
            [](SettingsLines& lines, const RectTransform& rect) {
                lines.Add("anchorMin", rect.anchorMin)
                    .Add("anchorMax", rect.anchorMax)
                    .Add("pivot", rect.pivot)
                    .Add("sizeDelta", rect.sizeDelta)
                    .Add("anchoredPosition", rect.anchoredPosition);
            }),
        ComponentCase<Canvas>(
            "Canvas", [](Canvas& canvas, GameObject&) { canvas.sortingOrder = 4; },
            [](SettingsLines& lines, const Canvas& canvas) {
                lines.Add("sortingOrder", canvas.sortingOrder);
            }),
        ComponentCase<CanvasGroup>(
            "CanvasGroup",
            [](CanvasGroup& group, GameObject&) {
                group.alpha = 0.5f;
                group.interactable = false;
                group.blocksRaycasts = false;
            },
            [](SettingsLines& lines, const CanvasGroup& group) {
                lines.Add("alpha", group.alpha)
                    .Add("interactable", group.interactable)
                    .Add("blocksRaycasts", group.blocksRaycasts);
            }),
        ComponentCase<CanvasScaler>(
            "CanvasScaler",
            [](CanvasScaler& scaler, GameObject&) {
                // Width and height differ, so exchanging them would show up in the listing.
                scaler.referenceResolution = {720.0f, 1280.0f};
                scaler.matchWidthOrHeight = 1.0f;
            },
            [](SettingsLines& lines, const CanvasScaler& scaler) {
                lines.Add("referenceResolution", scaler.referenceResolution)
                    .Add("matchWidthOrHeight", scaler.matchWidthOrHeight);
            }),
        ComponentCase<EventSystem>(
            "EventSystem", [](EventSystem& system, GameObject&) { system.dragThreshold = 25.0f; },
            [](SettingsLines& lines, const EventSystem& system) {
                lines.Add("dragThreshold", system.dragThreshold);
            }),
        ComponentCase<HorizontalLayoutGroup>(
            "HorizontalLayoutGroup",
            [](HorizontalLayoutGroup& group, GameObject&) {
                AuthorLayoutGroup(group);
                // Only the horizontal group has this setting. The five shared ones come from
                // AuthorLayoutGroup.
                group.columns = 3;
            },
            [](SettingsLines& lines, const HorizontalLayoutGroup& group) {
                ListLayoutGroup(lines, group);
                lines.Add("columns", group.columns);
            }),
        ComponentCase<VerticalLayoutGroup>(
            "VerticalLayoutGroup",
            [](VerticalLayoutGroup& group, GameObject&) {
                AuthorLayoutGroup(group);
                // Belongs to the vertical group alone, on top of the shared padding and spacing.
                group.fitHeight = false;
            },
            [](SettingsLines& lines, const VerticalLayoutGroup& group) {
                ListLayoutGroup(lines, group);
                lines.Add("fitHeight", group.fitHeight);
            }),
        FlagOnlyCase<RectMask>("RectMask"),
        FlagOnlyCase<SafeArea>("SafeArea"),
        ComponentCase<UiImage>(
            "UiImage",
            [](UiImage& image, GameObject&) {
                AuthorGraphic(image);
                // Stored by value, so the copied image owns a Sprite of its own, while the texture
                // behind it stays shared.
                image.sprite = Sprite(SomeTexture());
                image.preserveAspect = true;
                image.cornerRadius = 8.0f;
                image.borderWidth = 2.0f;
                image.borderColor = {0.0f, 0.0f, 1.0f, 1.0f};
                // Border and shadow have separate size and colour settings, and each is given its
                // own value here.
                image.shadowSize = 6.0f;
                image.shadowOffset = {1.0f, -2.0f};
                image.shadowColor = {0.0f, 0.0f, 0.0f, 0.5f};
            },
            [](SettingsLines& lines, const UiImage& image) {
                ListGraphic(lines, image);
                // Lists the texture because the Sprite itself is held by value and has no pointer
                // to compare. The check for an empty sprite lets a copy that lost it report null
                // instead of reading through nothing.
                lines.Add("sprite.texture", image.sprite ? image.sprite->GetTexture() : nullptr)
                    .Add("preserveAspect", image.preserveAspect)
                    .Add("cornerRadius", image.cornerRadius)
                    .Add("borderWidth", image.borderWidth)
                    .Add("borderColor", image.borderColor)
                    .Add("shadowSize", image.shadowSize)
                    .Add("shadowOffset", image.shadowOffset)
                    .Add("shadowColor", image.shadowColor);
            }),
        ComponentCase<UiText>(
            "UiText",
            [](UiText& text, GameObject&) {
                AuthorGraphic(text);
                // Needs the fonts that SetUpTestSuite registers. It works because this lambda runs
                // inside a test and not while the list of cases is built.
                text.font = FontLibrary::Get(Style::FONT_BOLD);
                text.fontSize = 20.0f;
                text.alignment = ETextAlign::UpperLeft;
                text.wrap = false;
                text.lineSpacing = 1.5f;
                // Kept below fontSize, 10 against 20, so the two sizes cannot be taken for one
                // another.
                text.minFontSize = 10.0f;
                text.shadowColor = {0.0f, 0.0f, 0.0f, 0.4f};
                text.shadowOffset = {2.0f, -2.0f};
                text.shadowSoftness = 0.6f;
                // The string is set through SetText and read back through Text(), so it is checked
                // along with the public fields.
                text.SetText("Hello");
            },
            [](SettingsLines& lines, const UiText& text) {
                ListGraphic(lines, text);
                lines.Add("font", text.font)
                    .Add("fontSize", text.fontSize)
                    .Add("alignment", text.alignment)
                    .Add("wrap", text.wrap)
                    .Add("lineSpacing", text.lineSpacing)
                    .Add("minFontSize", text.minFontSize)
                    .Add("shadowColor", text.shadowColor)
                    .Add("shadowOffset", text.shadowOffset)
                    .Add("shadowSoftness", text.shadowSoftness)
                    .Add("text", text.Text());
            }),
        ComponentCase<Button>(
            "Button",
            [](Button& button, GameObject& object) {
                // Adds the "look" child first; the "click" child then comes beside it.
                AuthorSelectable(button, object);
                // The source sits on a child of its own, so the copied button has to find the
                // AudioSource in its own tree.
                button.clickSource = &Part(object, "click").AddComponent<AudioSource>();
                // A clip separate from the one in the AudioSource case: 0.05 s at 22050 Hz is
                // 1102.5, cut to 1102 samples.
                button.clickSound = AudioClip::FromBytes("tap", MakeToneWav(0.05f, 22050, 1));
            },
            [](SettingsLines& lines, const Button& button) {
                ListSelectable(lines, button);
                // Two kinds of pointer side by side: the source is a component in the tree and
                // must follow the copy, while the sound is a shared asset.
                lines.Ref("clickSource", button.clickSource).Add("clickSound", button.clickSound);
            }),
        ComponentCase<Slider>(
            "Slider",
            [](Slider& slider, GameObject& object) {
                AuthorSelectable(slider, object);
                // Fill and handle are separate children, so a copy that crossed the two references
                // would be caught.
                slider.fillRect = &RectTransform::Of(Part(object, "fill"));
                slider.handleRect = &RectTransform::Of(Part(object, "handle"));
                // The range is set before the value, so that 1.5 meets the range from -1 to 2 and
                // not the one the slider started with.
                slider.minValue = -1.0f;
                slider.maxValue = 2.0f;
                slider.SetValueWithoutNotify(1.5f);
            },
            [](SettingsLines& lines, const Slider& slider) {
                ListSelectable(lines, slider);
                // The references go through Ref and the numbers through Add; the value is read
                // back with Value() because it is set by a method.
                lines.Ref("fillRect", slider.fillRect)
                    .Ref("handleRect", slider.handleRect)
                    .Add("minValue", slider.minValue)
                    .Add("maxValue", slider.maxValue)
                    .Add("value", slider.Value());
            }),
        ComponentCase<Scrollbar>(
            "Scrollbar",
            [](Scrollbar& scrollbar, GameObject& object) {
                AuthorSelectable(scrollbar, object);
                scrollbar.handleRect = &RectTransform::Of(Part(object, "handle"));
                // Value and size get different numbers, 0.25 and 0.5, so one cannot pass for the
                // other.
                scrollbar.SetValueWithoutNotify(0.25f);
                scrollbar.SetSize(0.5f);
            },
            [](SettingsLines& lines, const Scrollbar& scrollbar) {
                ListSelectable(lines, scrollbar);
                lines.Ref("handleRect", scrollbar.handleRect)
                    .Add("value", scrollbar.Value())
                    .Add("size", scrollbar.Size());
            }),
        ComponentCase<Toggle>(
            "Toggle",
            [](Toggle& toggle, GameObject& object) {
                AuthorSelectable(toggle, object);
                // With "look" from AuthorSelectable the toggle now points at four different
                // children, so a reference that lands on the wrong one is visible.
                toggle.background = &Part(object, "background").AddComponent<UiImage>();
                toggle.knob = &RectTransform::Of(Part(object, "knob"));
                toggle.graphic = &Part(object, "check").AddComponent<UiImage>();
                toggle.onColor = {0.0f, 1.0f, 0.0f, 1.0f};
                toggle.offColor = {1.0f, 0.0f, 0.0f, 1.0f};
                toggle.knobInset = 9.0f;
                toggle.slideSeconds = 0.5f;
                // Comes last, once the parts and colours are in place, so whatever the switch
                // updates finds them set.
                toggle.SetIsOnWithoutNotify(true);
            },
            [](SettingsLines& lines, const Toggle& toggle) {
                ListSelectable(lines, toggle);
                // The three parts are components inside the tree, so each must resolve to its
                // counterpart under the copy.
                lines.Ref("background", toggle.background)
                    .Ref("knob", toggle.knob)
                    .Ref("graphic", toggle.graphic)
                    .Add("onColor", toggle.onColor)
                    .Add("offColor", toggle.offColor)
                    .Add("knobInset", toggle.knobInset)
                    .Add("slideSeconds", toggle.slideSeconds)
                    .Add("isOn", toggle.IsOn());
            }),
        ComponentCase<ScrollRect>(
            "ScrollRect",
            [](ScrollRect& scroll, GameObject& object) {
                // ScrollRect sets no selectable settings here; its references are the content and
                // the scrollbar.
                scroll.content = &RectTransform::Of(Part(object, "content"));
                // A Scrollbar with its defaults will do, because this case checks only that the
                // reference follows the copy.
                scroll.verticalScrollbar = &Part(object, "bar").AddComponent<Scrollbar>();
                // Motion() hands out a reference, so these assignments change the ScrollRect's own
                // settings. They sit in an inner object, which the copy has to carry over too.
                scroll.Motion().decelerationRate = 0.5f;
                scroll.Motion().elasticity = 0.3f;
                scroll.Motion().inertia = false;
                scroll.Motion().elastic = false;
                scroll.hideScrollbarWhenContentFits = true;
            },
            [](SettingsLines& lines, const ScrollRect& scroll) {
                lines.Ref("content", scroll.content)
                    .Ref("verticalScrollbar", scroll.verticalScrollbar)
                    .Add("decelerationRate", scroll.Motion().decelerationRate)
                    .Add("elasticity", scroll.Motion().elasticity)
                    .Add("inertia", scroll.Motion().inertia)
                    .Add("elastic", scroll.Motion().elastic)
                    .Add("hideScrollbarWhenContentFits", scroll.hideScrollbarWhenContentFits);
            }),
    };
}

// gtest builds a new fixture for every parameter, so a case starts in an empty world and leaves no
// objects behind for the next one.
class InstantiateSettings : public ::testing::TestWithParam<InstantiateCase> {
protected:
    // Runs once, before the first test of the suite. The UiText case asks FontLibrary for a font
    // and depends on it.
    static void SetUpTestSuite() { testing::RegisterTestFonts(); }
    World world;
};

TEST_P(InstantiateSettings, CopiesEverySettingAndPointsIntoItsOwnTree) {
    testing::ExpectInstantiateCopiesSettings(world, GetParam());
}

// Makes one test per entry of Cases(), so a component that loses a setting fails on its own and
// the others still run.
INSTANTIATE_TEST_SUITE_P(EngineComponents, InstantiateSettings, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<InstantiateCase>& param) {
                             // Names the test after the component type instead of its index, so a
                             // failure ends in "/Slider". gtest wants these names unique and made
                             // of letters, digits or underscores, which limits the type strings in
                             // Cases().
                             return param.param.type;
                         });

// The counterpart to the settings cases: it puts components into a running state first and checks
// which part of that a copy must not take.
TEST(InstantiateRuntime, ACopyOfARunningComponentStartsFromItsDefaults) {
    World world;
    GameObject& original = world.CreateGameObject("original");
    auto& particles = original.AddComponent<ParticleSystem>();
    // An authored setting among the running state. It has to survive the copy while the effects of
    // Play and Emit do not.
    particles.looping = true;
    particles.Play();
    // Gives the original live particles, so an empty list in the copy means something.
    particles.Emit(5);
    // The button sits on a child, so the check also covers components below the root of the copied
    // tree.
    auto& button = Part(original, "button").AddComponent<Button>();
    button.OnPointerDown({});

    // Copied while the particles play and the button is held. No frame runs between this and the
    // checks, so passing time cannot explain a stopped system or an empty list.
    const GameObject& copy = world.Instantiate(original);
    const auto& copiedParticles = *copy.GetComponent<ParticleSystem>();
    EXPECT_FALSE(copiedParticles.IsPlaying());
    EXPECT_TRUE(copiedParticles.Particles().empty());
    EXPECT_TRUE(copiedParticles.looping);
    // Makes sure that the press registered and outlived the copying. Without it, a button that
    // never became pressed would let the next check pass for nothing.
    ASSERT_TRUE(button.IsPressed());
    // The original has a single child, so child 0 of the copy is the copied button.
    EXPECT_FALSE(
        copy.GetTransform().GetChild(0)->GetGameObject().GetComponent<Button>()->IsPressed());
}

}  // namespace
}  // namespace vistaloom
