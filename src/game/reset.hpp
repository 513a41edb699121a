// Debugging aid: wherever it is placed, pressing R reloads the current scene from scratch. The
// scene builder sets how a reload is done (the host rebuilds the world after the frame).
#pragma once

#include <functional>

#include "engine/scene/component.hpp"

namespace vistaloom {

class Reset : public Component {
public:
    // Asks the host for a fresh scene; nothing happens when unset.
    std::function<void()> reloadScene;

protected:
    void Update() override;
};

}  // namespace vistaloom
