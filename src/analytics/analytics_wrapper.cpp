/*
 * Passes named events to one shared client, adding the app version on the way. Init fills the
 * shared state, and the level and exception methods build their names and parameters and then go
 * through Track, which reads that state. Events tracked before Init are dropped, not queued.
 */
#include "analytics/analytics_wrapper.hpp"

#include <algorithm>
#include <utility>

#include "analytics/analytics_events.hpp"
#include "analytics/analytics_parameters.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace vistaloom {
namespace {

struct WrapperState {
    AnalyticsClient* client = nullptr;
    int appVersion = 0;
};

// Built at the first call, so it does not depend on the order in which other statics are
// initialized.
WrapperState& State() {
    static WrapperState state;
    return state;
}

}  // namespace

void AnalyticsWrapper::Init(AnalyticsClient* client, int appVersion) {
    State() = {client, appVersion};
    // The reset restores a null client and version 0, so no pointer to an earlier client is kept.
    World::AddStaticReset(&State(), [] { State() = WrapperState(); });
}

AnalyticsClient* AnalyticsWrapper::Client() {
    return State().client;
}

void AnalyticsWrapper::Track(const std::string& eventType,
                             std::vector<AnalyticsParameter> parameters) {
    WrapperState& state = State();
    parameters.emplace_back(AnalyticsParameters::PARAMETER_APP_VERSION, state.appVersion);
    if (state.client != nullptr) {
        state.client->LogEvent(eventType, parameters);
    }
}

void AnalyticsWrapper::TrackException(const std::string& message) {
    // Logged first, so the message is recorded even when there is no client.
    LogError("DWLog e: ", message);
    Track(AnalyticsEvents::EVENT_EXCEPTION,
          {AnalyticsParameter(AnalyticsParameters::PARAMETER_EXCEPTION_MESSAGE, message)});
}

void AnalyticsWrapper::TrackLevelStart(const std::string& themeName, int pictureId) {
    Track(LevelEventName(AnalyticsEvents::LEVEL_START_KEY, themeName, pictureId));
}

void AnalyticsWrapper::TrackLevelRestart(const std::string& themeName, int pictureId) {
    Track(LevelEventName(AnalyticsEvents::LEVEL_RESTART_KEY, themeName, pictureId));
}

std::string AnalyticsWrapper::LevelEventName(const std::string& prefix,
                                             const std::string& themeName, int pictureId) {
    // No separator comes before the number: "level_start_", "Old Town" and 3 give
    // "level_start_Old_Town3".
    return prefix + EventKey(themeName) + std::to_string(pictureId);
}

std::string AnalyticsWrapper::EventKey(const std::string& text) {
    // The replacement works in place, hence the copy; two spaces in a row become two underscores.
    std::string key = text;
    std::replace(key.begin(), key.end(), ' ', '_');
    return key;
}

}  // namespace vistaloom
