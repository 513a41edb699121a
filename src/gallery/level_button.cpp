/*
 * Plays the short tween sequences of one gallery tile and reports whether they still run. Each
 * animation creates a Sequence and keeps only a weak pointer to it in runtime, so a sequence that
 * is gone counts as not playing. The finished and unlock sequences answer IsAnimating; the shake
 * is left out there and answers IsShaking. The pointers to the tile's parts must be set before an
 * animation starts.
 */
#include "gallery/level_button.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/reduced_motion.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace vistaloom {

void LevelButton::AnimateFinishedArtwork() {
    if (ReducedMotion::IsOn()) {
        return;
    }
    rays->GetGameObject().SetActive(true);
    Transform& iconTransform = icon->GetTransform();
    UiImage* turning = rays;
    std::shared_ptr<Sequence> sequence = Sequence::Create(this);
    runtime.finished = sequence;
    // The parts overlap: the icon grows from 0.2 to 0.55 s and shrinks until 0.9 s, while the rays
    // fade out from 0.7 to 1.0 s.
    sequence->Insert(0.0f, rays->TweenAlpha(1.0f, 0.3f))
        .Insert(0.2f, Tween::Scale(iconTransform, {1.2f, 1.2f, 0.0f}, 0.35f))
        .Insert(0.55f, Tween::Scale(iconTransform, {1.0f, 1.0f, 1.0f}, 0.35f))
        .Insert(0.7f, rays->TweenAlpha(0.0f, 0.3f))
        .OnUpdate([turning] {
            turning->GetTransform().Rotate(
                {0.0f, 0.0f, RAYS_DEGREES_PER_SECOND * Time::DeltaTime()});
        })
        .OnKill([turning] { turning->GetGameObject().SetActive(false); });
}

void LevelButton::AnimateUnlock(float delay) {
    // Read before the alpha is cleared, since this colour is the fade's target; read afterwards,
    // the number would fade to alpha 0.
    const glm::vec4 numberColor = levelNumber->Color();
    levelNumber->SetAlpha(0.0f);
    levelNumber->GetGameObject().SetActive(true);
    // Both fades stretch with the delay, so buttons further down the theme unlock more slowly.
    const float fadeIn = delay + 0.2f;
    UiText* number = levelNumber;
    UiImage* lockedLook = icon;
    std::shared_ptr<Sequence> sequence = Sequence::Create(this);
    runtime.unlock = sequence;
    // With a delay of 0.1, fadeIn is 0.3: the icon fades from 0.1 to 0.4 s and the number from 0.3
    // to 0.8 s.
    sequence->Insert(delay, icon->TweenAlpha(0.0f, fadeIn))
        .Insert(fadeIn, Tween::Color([number] { return number->Color(); },
                                     [number](glm::vec4 color) { number->SetColor(color); },
                                     numberColor, fadeIn + 0.2f, number))
        .OnComplete([lockedLook] { lockedLook->GetGameObject().SetActive(false); });
}

void LevelButton::Shake() {
    // A second shake started midway would take the displaced position, or the dimmed alpha, as its
    // rest and leave the tile there.
    if (IsShaking()) {
        return;
    }
    std::shared_ptr<Sequence> sequence = Sequence::Create(this);
    runtime.shake = sequence;
    if (ReducedMotion::IsOn()) {
        const float alpha = icon->Alpha();
        sequence->Append(icon->TweenAlpha(alpha * 0.5f, 0.12f))
            .Append(icon->TweenAlpha(alpha, 0.2f));
        return;
    }
    // The icon moves, not the button: the row's layout places the button every frame.
    RectTransform& tile = RectTransform::Of(icon->GetGameObject());
    const float rest = tile.anchoredPosition.x;
    const auto get = [&tile] { return tile.anchoredPosition.x; };
    const auto set = [&tile](float x) { tile.anchoredPosition.x = x; };
    // Offsets count from rest, not from the previous step, so the closing 0 puts the tile exactly
    // back.
    for (const float offset : {-14.0f, 12.0f, -8.0f, 4.0f, 0.0f}) {
        sequence->Append(Tween::Float(get, set, rest + offset, 0.065f, &tile));
    }
}

bool LevelButton::IsShaking() const {
    const std::shared_ptr<Sequence> sequence = runtime.shake.lock();
    return sequence != nullptr && sequence->IsActive();
}

bool LevelButton::IsAnimating() const {
    for (const std::weak_ptr<Sequence>& played : {runtime.finished, runtime.unlock}) {
        const std::shared_ptr<Sequence> sequence = played.lock();
        if (sequence != nullptr && sequence->IsActive()) {
            return true;
        }
    }
    return false;
}

// A copy must point to its own parts; a new pointer into the tile's tree needs a line here too.
void LevelButton::OnCloned(const CloneMap& map) {
    icon = map.Remap(icon);
    rays = map.Remap(rays);
    button = map.Remap(button);
    levelNumber = map.Remap(levelNumber);
    prerequisiteIcon = map.Remap(prerequisiteIcon);
}

}  // namespace vistaloom
