// Runs the browser's services once per frame from inside the scene, as ServicePump does the
// desktop's.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class WebServices;

class WebServicePump : public Component {
public:
    WebServices* services = nullptr;

protected:
    void Update() override;
};

}  // namespace vistaloom
