/*
 * Polls a web page and turns the answers into an availability flag and a server time, announced
 * through static events. Start, Update and a resume all go through CheckConnection, which picks
 * the address; answers arrive in OnCheckDone, which stores any date read and passes the outcome to
 * CheckEnd, where the signals go out. The publicPageFailed flag carries the choice of endpoint
 * from one check to the next.
 */
#include "services/internet_checker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "platform/http_client.hpp"

namespace vistaloom {

InternetChecker* InternetChecker::Instance = nullptr;
Event<bool> InternetChecker::SignalStatusChanged;
Event<> InternetChecker::SignalRefreshServerTime;

InternetChecker::~InternetChecker() {
    // Compared first, so that an old checker going away doesn't unregister a newer one.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void InternetChecker::Awake() {
    Instance = this;
    World::AddStaticReset(&Instance, [] {
        Instance = nullptr;
        SignalStatusChanged.Clear();
        SignalRefreshServerTime.Clear();
    });
}

void InternetChecker::Start() {
    // Set before the check starts, because CheckEnd reads it to announce the first result.
    firstCheckingInProgress = true;
    CheckConnection();
}

void InternetChecker::Update() {
    if (Time::RealtimeSinceStartup() > nextCheckTime) {
        CheckConnection();
    }
}

void InternetChecker::OnApplicationPause(bool paused) {
    if (!paused) {
        CheckConnection();
    }
}

void InternetChecker::OnDestroy() {
    // The callbacks hold a raw pointer to this checker, so requests still in flight must not
    // outlive it.
    for (const auto& request : running) {
        request->Cancel();
    }
    running.clear();
    if (Instance == this) {
        Instance = nullptr;
    }
}

void InternetChecker::CheckConnection() {
    // Scheduled before sending, so a slow request doesn't hold back the next check.
    nextCheckTime = Time::RealtimeSinceStartup() + AUTO_CHECK_TIME_SECONDS;
    if (publicPageFailed) {
        StartCheck(makerAddress, true);
    } else {
        StartCheck(publicAddress, false);
    }
}

void InternetChecker::StartCheck(const std::string& address, bool makerServer) {
    if (http == nullptr) {
        return;
    }
    HttpRequestInfo info;
    info.url = address;
    // Only the answer and its date matter, not the page.
    info.discardBody = true;
    auto request = http->Send(std::move(info), [this, makerServer](const HttpResponse& response) {
        OnCheckDone(response, makerServer);
    });
    // A request already done when Send returns has nothing left to cancel, so it isn't kept.
    if (!request->IsDone()) {
        running.push_back(std::move(request));
    }
}

void InternetChecker::OnCheckDone(const HttpResponse& response, bool makerServer) {
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [](const auto& request) { return request->IsDone(); }),
                  running.end());
    const bool completed = response.Ok();
    if (completed) {
        if (!response.HasHeader(DATE_HEADER)) {
            // Nothing to go on: the check changes nothing at all.
            return;
        }
        if (const auto time = ServerDate::Parse(response.Header(DATE_HEADER))) {
            serverTimeUtc = *time;
            serverTimeUtcString = ServerDate::Format(*time);
            serverTimeReadAt = Time::RealtimeSinceStartup();
            dispatchServerTime = true;
            CheckEnd(completed);
            return;
        }
        Log("connectivity check: unreadable date header \"", response.Header(DATE_HEADER), "\"");
    }
    // Reached after a failure or an unreadable date, and switches endpoint: a failed public check
    // sends the next one to the maker's server, and the reverse. An unreadable date still counts
    // as reachable, since completed is true. A good date returns earlier and keeps the endpoint.
    publicPageFailed = !makerServer;
    CheckEnd(completed);
}

std::optional<ServerDate::Seconds> InternetChecker::ServerTimeNow() const {
    if (!serverTimeReadAt) {
        return std::nullopt;
    }
    const float elapsed = Time::RealtimeSinceStartup() - *serverTimeReadAt;
    // Only whole seconds are added: a time read at 10.0 and asked for at 12.9 moves on by 2.
    return serverTimeUtc + static_cast<ServerDate::Seconds>(std::floor(elapsed));
}

void InternetChecker::CheckEnd(bool completed) {
    const bool previous = isInternetAvailable;
    isInternetAvailable = completed;
    // The first result is announced even when it is false and so equals the initial value.
    if (isInternetAvailable != previous || firstCheckingInProgress) {
        firstCheckingInProgress = false;
        Log("internet ", isInternetAvailable ? "reachable" : "unreachable");
        SignalStatusChanged.Announce(isInternetAvailable);
    }
    if (dispatchServerTime) {
        // Cleared before announcing, so a listener that sets off another check doesn't find it
        // still set.
        dispatchServerTime = false;
        SignalRefreshServerTime.Announce();
    }
}

}  // namespace vistaloom
