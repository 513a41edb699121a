// The rays behind a won picture: on every win the particle effect plays and the rays sprite
// fades in and turns slowly (5 degrees per second about its view axis) until the next picture.
// Under reduced motion a win shows neither (the win panel still fades in).
// The Game controller runs FadeIn on every win and hands it its OnNext through ListenToNext,
// which hides the rays.
#pragma once

#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"
#include "puzzle/color_hook.hpp"

namespace vistaloom {

class ParticleSystem;

class RaysAnimation : public Cloneable<RaysAnimation> {
public:
    // Degrees per second the rays turn about their view axis.
    static constexpr float TURN_DEGREES_PER_SECOND = 5.0f;
    // Seconds the rays take to fade in.
    static constexpr float FADE_SECONDS = 0.3f;

    // Played once per win (set in the scene).
    ParticleSystem* winParticle = nullptr;

    // Plays the particles, shows the rays and starts their fade-in and endless turn (a turn
    // still running is replaced, so the speed stays the same however often it is called); under
    // reduced motion only hides them.
    void FadeIn();
    // Hides the rays and stops their tweens, if shown.
    void Hide();
    // Hides the rays on every announcement of `onNext` (the Game controller's next picture).
    void ListenToNext(Event<>& onNext);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct Runtime {
        // Colour of the rays sprite; taken from the own object's sprite renderer when created.
        ColorHook rays;
        Event<>* nextEvent = nullptr;
        EventHandle nextHandle = 0;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
