/*
 * Keeps the process-wide remote-config client pointer in one file-local variable, which the setter
 * also registers to be nulled when the world's statics are reset.
 */
#include "platform/remote_config_client.hpp"

#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

RemoteConfigClient* defaultInstance = nullptr;

}  // namespace

RemoteConfigClient* RemoteConfigClient::DefaultInstance() {
    return defaultInstance;
}

void RemoteConfigClient::SetDefaultInstance(RemoteConfigClient* client) {
    defaultInstance = client;
    World::AddStaticReset(&defaultInstance, [] { defaultInstance = nullptr; });
}

}  // namespace vistaloom
