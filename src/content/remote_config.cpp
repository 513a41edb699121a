#include "content/remote_config.hpp"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "analytics/analytics_events.hpp"
#include "analytics/analytics_parameters.hpp"
#include "analytics/analytics_wrapper.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "platform/remote_config_client.hpp"

namespace vistaloom {
namespace {

// One tick: ask the service for fresh values, never cached ones.
constexpr std::chrono::nanoseconds FRESH_VALUES{100};

// Null until InstantiateRemoteConfig() finds a client, and again after a world reset. ReadInto
// uses it unchecked, so it may run only behind FetchComplete's null test.
RemoteConfigClient* client = nullptr;

void RegisterReset() {
    World::AddStaticReset(&RemoteConfig::remoteConfig, [] {
        RemoteConfig::remoteConfig = RemoteConfigRecord();
        RemoteConfig::OnRemoteConfigLoaded.Clear();
        client = nullptr;
    });
}

// The remote value of key cut to its low 32 bits; the field keeps its value when the remote one
// is not an integer.
void ReadInto(int& field, const char* key) {
    const RemoteConfigValue value = client->GetValue(key);
    const auto number = value.LongValue();
    if (!number) {
        LogWarning("Remote value of ", key, " is not an integer: \"", value.Text(), "\"; keeping ",
                   field);
        return;
    }
    // Going through the unsigned type keeps the value modulo 2^32: 4294967356 (2^32 + 60) becomes
    // 60, and 4294967295 becomes -1.
    field = static_cast<std::int32_t>(static_cast<std::uint32_t>(*number));
}

// A pause cannot be negative: a typo read as "no pause" would show an interstitial at every
// chance, so the pause in effect stays. 0 is a real choice (no pause) and is kept.
void ReadPauseInto(int& seconds, const char* key) {
    const int kept = seconds;
    ReadInto(seconds, key);
    if (seconds < 0) {
        LogWarning("Remote value of ", key, " reads as ", seconds, " seconds; keeping ", kept);
        seconds = kept;
    }
}

}  // namespace

RemoteConfigRecord RemoteConfig::remoteConfig;
Event<> RemoteConfig::OnRemoteConfigLoaded;

void RemoteConfig::InstantiateRemoteConfig() {
    // Registered before the client test, so a reset restores the record and clears the listeners
    // even in a run without a client.
    RegisterReset();
    client = RemoteConfigClient::DefaultInstance();
    if (client == nullptr) {
        Log("Remote configuration is off: no client");
        return;
    }
    client->SetDefaultsAsync(
        {{SECONDS_BETWEEN_ADS_KEY,
          RemoteConfigValue::FromLong(RemoteConfigRecord::DEFAULT_SECONDS_BETWEEN_ADS)},
         {HOURS_BETWEEN_NOTIFICATIONS_KEY,
          RemoteConfigValue::FromLong(RemoteConfigRecord::DEFAULT_HOURS_BETWEEN_NOTIFICATIONS)}});
    client->FetchAsync(FRESH_VALUES, [] { FetchComplete(); });
}

void RemoteConfig::FetchComplete() {
    if (client == nullptr || client->LastFetchStatus() != ELastFetchStatus::Success) {
        return;
    }
    client->ActivateAsync();
    ReadPauseInto(remoteConfig.secondsBetweenAds, SECONDS_BETWEEN_ADS_KEY);
    ReadInto(remoteConfig.hoursBetweenNotifications, HOURS_BETWEEN_NOTIFICATIONS_KEY);
    Log("NEW AD TIME: ", remoteConfig.secondsBetweenAds);
    AnalyticsWrapper::Track(AnalyticsEvents::REMOTE_CONFIG,
                            {AnalyticsParameter(AnalyticsParameters::SECONDS_BETWEEN_ADS,
                                                remoteConfig.secondsBetweenAds),
                             AnalyticsParameter(AnalyticsParameters::HOURS_BETWEEN_NOTIFICATIONS,
                                                remoteConfig.hoursBetweenNotifications)});
    OnRemoteConfigLoaded.Announce();
}

}  // namespace vistaloom
