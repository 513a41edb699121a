/*
 * Forwards the scene's Update to the services; with none set it does nothing.
 */
#include "app/service_pump.hpp"

#include "app/desktop_services.hpp"

namespace vistaloom {

void ServicePump::Update() {
    if (services != nullptr) {
        services->Update();
    }
}

}  // namespace vistaloom
