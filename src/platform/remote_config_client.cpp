#include "platform/remote_config_client.hpp"

namespace vistaloom {
namespace {

RemoteConfigClient* defaultInstance = nullptr;

}  // namespace

RemoteConfigClient* RemoteConfigClient::DefaultInstance() {
    return defaultInstance;
}

void RemoteConfigClient::SetDefaultInstance(RemoteConfigClient* client) {
    defaultInstance = client;
}

}  // namespace vistaloom
