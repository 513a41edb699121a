// What a player must be able to read, measured on the widgets as built: the contrast of a
// text's colour against what it is drawn on, as the accessibility guidelines define it (the
// ratio of relative luminances, each plus 0.05), and the least size of such a text on a narrow
// phone.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/vec4.hpp>

#include "engine/scene/game_object.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

namespace vistaloom::testing {

// Contrast against its background, at least: body text, and large text (a heading, a count).
constexpr float MIN_TEXT_CONTRAST = 4.5f;
constexpr float MIN_LARGE_TEXT_CONTRAST = 3.0f;
constexpr float LARGE_TEXT_PIXELS = 24.0f;
// Pixels a text a player must read is drawn at, at least, on a phone 390 pixels wide.
constexpr float MIN_TEXT_PIXELS_390 = 14.0f;

// Relative luminance of a straight sRGB colour.
inline float Luminance(glm::vec4 colour) {
    const auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

inline float MinContrastFor(float pixels) {
    return pixels >= LARGE_TEXT_PIXELS ? MIN_LARGE_TEXT_CONTRAST : MIN_TEXT_CONTRAST;
}

inline float Contrast(glm::vec4 a, glm::vec4 b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The colour `text` is drawn on: the nearest opaque image at or above it (a card, a row, a
// screen's background), or `otherwise` when none is.
inline glm::vec4 BackgroundOf(const UiText& text, glm::vec4 otherwise) {
    for (const Transform* at = &text.GetTransform(); at != nullptr; at = at->Parent()) {
        const UiImage* image = at->GetGameObject().GetComponent<UiImage>();
        if (image != nullptr && image->Color().a >= 1.0f) {
            return image->Color();
        }
    }
    return otherwise;
}

// A control's own label (a button's, a switch row's): its colour goes with the control's face.
inline bool IsControlLabel(const UiText& text) {
    return text.GetGameObject().GetComponentInParent<Selectable>() != nullptr;
}

}  // namespace vistaloom::testing
