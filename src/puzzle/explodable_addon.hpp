// Extension point of the cut: an enabled component of this kind on a picture root is told the
// new pieces after every cut.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"

namespace vistaloom {

class GameObject;

class ExplodableAddon : public Component {
public:
    // Receives the pieces of the cut that just finished, in cut order.
    virtual void OnFragmentsGenerated(const std::vector<GameObject*>& fragments) = 0;
};

}  // namespace vistaloom
