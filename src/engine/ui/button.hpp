// A tappable control: announces onClick on a tap while interactable, shows pressed and disabled
// looks on its target graphic, and can play a click sound on an audio source.
#pragma once

#include <memory>

#include "engine/events/event.hpp"
#include "engine/ui/selectable.hpp"

namespace vistaloom {

class AudioClip;
class AudioSource;

class Button : public Cloneable<Button, Selectable> {
public:
    Event<> onClick;
    // Optional click: played once on clickSource (on top of what it plays) before onClick.
    AudioSource* clickSource = nullptr;
    std::shared_ptr<const AudioClip> clickSound;

    // Runs a click as a tap would (does nothing when not interactable).
    void Press();
    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnCloned(const CloneMap& map) override;
};

}  // namespace vistaloom
