// One picture button of the gallery. It shows the picture's artwork once the picture is finished,
// its level number (with the advert badge when it asks for a video) while it is open, or its
// template's locked look while the theme is locked; the gallery sets which. It plays two short
// animations when the gallery asks: a glow and pop for a just finished picture, and a cross-fade
// from the locked look to the number for a just unlocked theme. The component's enabled flag
// says whether a tap opens the picture; a tap on a disabled one shakes the tile.
#pragma once

#include <memory>
#include <optional>

#include "content/theme_config.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class Button;
class Sequence;
class UiImage;
class UiText;

class LevelButton : public Cloneable<LevelButton> {
public:
    // Degrees per second the rays turn during the finished animation (counter-clockwise).
    static constexpr float RAYS_DEGREES_PER_SECOND = 15.0f;

    // Parts of the button's own tree (set in the template).
    // The artwork of a finished picture; in the template, the locked look.
    UiImage* icon = nullptr;
    // Light behind the icon, shown only while the finished animation plays (alpha 0 at rest).
    UiImage* rays = nullptr;
    // Takes the taps; the gallery adds its click handler.
    vistaloom::Button* button = nullptr;
    UiText* levelNumber = nullptr;
    // The unlock badge (the advert badge of a picture that asks for a video).
    UiImage* prerequisiteIcon = nullptr;
    // The badge image of a picture that asks for one rewarded video.
    std::optional<Sprite> adUnlockSprite;

    // The picture this button stands for (set by the gallery; its unlock type may be changed in
    // memory when the video was watched).
    const vistaloom::PictureConfig& GetPictureConfig() const { return pictureConfig; }
    vistaloom::PictureConfig& GetPictureConfig() { return pictureConfig; }
    void SetPictureConfig(const vistaloom::PictureConfig& picture) { pictureConfig = picture; }

    // Rays fade in and out while the icon pops to 1.2 and back, one second in all; the rays turn
    // all the while (the turn adds up over plays) and are hidden when it ends or is killed.
    // Under reduced motion nothing plays: the finished look shows at once.
    void AnimateFinishedArtwork();
    // After `delay` seconds the locked look fades out while the number fades in to its own
    // colour; both take longer the longer the delay (see the source). The icon is hidden at the
    // end.
    void AnimateUnlock(float delay);
    // The answer to a tap while locked: the tile shakes sideways for a third of a second (under
    // reduced motion it dims for a moment instead). A tap while it shakes adds nothing.
    void Shake();
    // True while the finished or the unlock animation plays.
    bool IsAnimating() const;
    // True while the tile shakes.
    bool IsShaking() const;

protected:
    void OnCloned(const CloneMap& map) override;

private:
    vistaloom::PictureConfig pictureConfig;
    struct Runtime {
        std::weak_ptr<Sequence> finished;
        std::weak_ptr<Sequence> unlock;
        std::weak_ptr<Sequence> shake;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
