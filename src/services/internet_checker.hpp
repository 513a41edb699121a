// Keeps an up-to-date answer to "is the internet reachable?" and, as a by-product, the time
// according to a web server. From its first activation it GETs one of two secure pages every 3.5
// seconds of real time, counted from the start of the previous check (a slow check may overlap
// the next; each completion is applied when it arrives), and once more at every resume. It polls
// the public page and moves to the maker's server after a failed check there, and back after a
// failed check on the maker's server. One checker lives for the whole run, through `Instance`.
//
// The scene sets the web client and both addresses before activation.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"
#include "platform/connectivity.hpp"
#include "services/server_date.hpp"

namespace vistaloom {

class HttpClient;
class HttpRequest;
struct HttpResponse;

class InternetChecker : public Component, public Connectivity {
public:
    // Seconds of real time between the starts of two automatic checks.
    static constexpr float AUTO_CHECK_TIME_SECONDS = 3.5f;
    static constexpr const char* DATE_HEADER = "DATE";

    // The checker, set when it is created.
    static InternetChecker* Instance;
    // The new availability, after the first completed check and on every change.
    static Event<bool> SignalStatusChanged;
    // After a check that read a new server time.
    static Event<> SignalRefreshServerTime;

    HttpClient* http = nullptr;
    // The public page polled first, and the maker's server, its fallback (https).
    std::string publicAddress;
    std::string makerAddress;

    ~InternetChecker() override;

    // Starts one check now and puts the next automatic one 3.5 seconds of real time later.
    void CheckConnection();
    // The app's pause notification: a resume checks at once; a pause does nothing.
    void OnApplicationPause(bool paused);

    // Result of the last completed check; false before the first.
    bool IsInternetAvailable() const override { return isInternetAvailable; }
    // True from the first activation until the first completed check.
    bool FirstCheckingInProgress() const { return firstCheckingInProgress; }
    // True when the next check goes to the maker's server.
    bool UsesMakerServer() const { return publicPageFailed; }
    // Server time from the last date header read, seconds since 1970 UTC (0 before any).
    ServerDate::Seconds ServerTimeUtc() const { return serverTimeUtc; }
    // The same as "MM/dd/yyyy HH:mm:ss" (empty before any).
    const std::string& ServerTimeUtcString() const { return serverTimeUtcString; }
    // The server's time now: the last one read, moved on by the real time since (none before
    // any was read).
    std::optional<ServerDate::Seconds> ServerTimeNow() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One GET of `address`; `makerServer` says which endpoint it is.
    void StartCheck(const std::string& address, bool makerServer);
    void OnCheckDone(const HttpResponse& response, bool makerServer);
    // Applies a finished check: availability and the two signals.
    void CheckEnd(bool completed);

    bool dispatchServerTime = false;
    bool isInternetAvailable = false;
    bool firstCheckingInProgress = false;
    ServerDate::Seconds serverTimeUtc = 0;
    // Real time (seconds since start-up) at which serverTimeUtc was read.
    std::optional<float> serverTimeReadAt;
    std::string serverTimeUtcString;
    float nextCheckTime = 0.0f;
    // Set by a failed public-page check, cleared by a failed maker-server check.
    bool publicPageFailed = false;
    // Checks in flight, cancelled (never applied) when the checker goes.
    std::vector<std::shared_ptr<HttpRequest>> running;
};

}  // namespace vistaloom
