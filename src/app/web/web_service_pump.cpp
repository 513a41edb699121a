/*
 * Passes each component update on to the services, if set.
 */
#include "app/web/web_service_pump.hpp"

#include "app/web/web_services.hpp"

namespace vistaloom {

void WebServicePump::Update() {
    if (services != nullptr) {
        services->Update();
    }
}

}  // namespace vistaloom
