// The one way game code sends analytics events: every event gets the numeric app version as its
// last parameter "app_version". The app points the wrapper at its client once at start; until
// then (tools, tests of other modules) events go nowhere.
#pragma once

#include <string>
#include <vector>

#include "platform/analytics_client.hpp"
#include "platform/analytics_parameter.hpp"

namespace vistaloom {

class AnalyticsWrapper {
public:
    AnalyticsWrapper() = delete;

    // Sends later events to client (not owned; nullptr stops sending) with appVersion appended,
    // until World::ResetStatics clears it.
    static void Init(AnalyticsClient* client, int appVersion);

    // The client events go to, or null; for the one event sent without the app version.
    static AnalyticsClient* Client();

    // Sends eventType with the parameters in order, then "app_version".
    static void Track(const std::string& eventType,
                      std::vector<AnalyticsParameter> parameters = {});
    // Logs "DWLog e: " + message and sends "exception" with "exception_message".
    static void TrackException(const std::string& message);

    // Sends "level_start_" + the picture's event key; called at every start of a picture.
    static void TrackLevelStart(const std::string& themeName, int pictureId);
    // Sends "level_restart_" + the picture's event key; called when the player restarts it.
    static void TrackLevelRestart(const std::string& themeName, int pictureId);

    // prefix + themeName with every " " replaced by "_" + the decimal pictureId.
    static std::string LevelEventName(const std::string& prefix, const std::string& themeName,
                                      int pictureId);
    // text with every " " replaced by "_".
    static std::string EventKey(const std::string& text);
};

}  // namespace vistaloom
