// A help message over the played picture: invisible for 15 s of real time after it is enabled,
// then fades in (1 s), stays (2 s), fades out (1 s) and starts over while it stays enabled. A
// win stops the cycle and hides the text at once; only the next enabling starts it again. Only
// the alpha of the text's colour is animated.
#pragma once

#include "engine/core/coroutine.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class Graphic;

class HelpText : public Component {
public:
    // Real seconds the text stays hidden before each fade-in.
    static constexpr float HIDDEN_SECONDS = 15.0f;
    // Game seconds the text stays fully shown.
    static constexpr float SHOWN_SECONDS = 2.0f;

    // The text widget on this object, taken at creation.
    Graphic* text = nullptr;

    // A win (told by the Game controller): the cycle stops and the text is hidden at once.
    void OnWinHide();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Coroutine ShowText();
    void SetAlpha(float alpha);
};

}  // namespace vistaloom
