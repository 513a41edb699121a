/*
 * Picks one of two wordings at compile time and writes it once, on waking, into the text widget of
 * the same object.
 */
#include "hud/text_filler.hpp"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_text.hpp"

namespace vistaloom {

// macOS defines __APPLE__ as well, so TARGET_OS_IPHONE has to decide.
const std::string& TextFiller::Wording() const {
#if defined(__APPLE__) && TARGET_OS_IPHONE
    return iosText;
#else
    return androidText;
#endif
}

void TextFiller::Awake() {
    UiText* text = GetGameObject().GetComponent<UiText>();
    if (text == nullptr) {
        LogWarning("TextFiller on \"", GetGameObject().Name(), "\" finds no text");
        return;
    }
    text->SetText(Wording());
}

}  // namespace vistaloom
