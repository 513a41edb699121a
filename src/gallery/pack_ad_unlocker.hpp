// The gallery's stand-in for a theme that opens after a number of rewarded videos: a card with
// the theme's background picture, its name, how many videos were watched ("1/3") and a watch
// button. Every video raises the count, which is stored at once under PrefsKey, so it survives a
// restart; when the count reaches EndCount the card announces OnComplete (the gallery puts the
// theme's header in its place and records the theme), opens the theme's buttons and destroys
// itself.
//
// The gallery sets it up in this order: ThemeId, a listener on OnComplete, the background, the
// name, EndCount, PrefsKey, gallery, and last Count, the stored value (0 if none).
#pragma once

#include <memory>
#include <string>

#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class Button;
class MenuUI;
class UiImage;
class UiText;

class PackAdUnlocker : public Cloneable<PackAdUnlocker> {
public:
    // Raised once, with this card, when the count reaches EndCount.
    Event<PackAdUnlocker&> OnComplete;
    // Parts of the card (set in the template; the gallery fills the name and background).
    UiText* packName = nullptr;
    UiText* countText = nullptr;
    UiImage* background = nullptr;
    // Asks for the video (button_AdButton) when tapped.
    Button* watchButton = nullptr;
    // The preference key of the count, the theme's index in the sorted list, the videos needed,
    // and the gallery that shows its buttons (set by the gallery).
    std::string PrefsKey;
    int ThemeId = 0;
    int EndCount = 0;
    MenuUI* gallery = nullptr;

    // Rewarded videos watched for this theme.
    int Count() const { return runtime.count; }
    // Shows "<value>/<EndCount>", stores the value under PrefsKey, and at EndCount completes:
    // OnComplete, the theme's buttons opened, the card destroyed.
    void SetCount(int value);

    // The watch button: asks for a rewarded video; a paid one counts, a failed one shows why.
    void button_AdButton();

protected:
    void Awake() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct Runtime {
        int count = 0;
        bool completed = false;
        // Expires with the card: a video answering after the card is gone changes nothing.
        std::shared_ptr<char> alive = std::make_shared<char>();
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
