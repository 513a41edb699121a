// A text whose wording depends on the phone platform the app was built for: the Android
// wording, or the iOS one. The desktop and web builds share the Android wording: both name no
// platform of their own, and the Android texts are written without one.
#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace vistaloom {

class UiText;

class TextFiller : public Cloneable<TextFiller> {
public:
    std::string androidText;
    std::string iosText;

    // The wording of the platform this build is for.
    const std::string& Wording() const;

protected:
    // Takes the text widget of its own object and fills it in.
    void Awake() override;
};

}  // namespace vistaloom
