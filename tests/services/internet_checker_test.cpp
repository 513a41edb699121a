/*
 * Runs the connection checker against a fake web client, and once against a real local server, and
 * records what it signals. A check starts in a world frame, its answer comes back through the main
 * thread queue, and the checker then updates its availability, server time and choice of server.
 * The fixture's Frame ties these together, so with the fake a check usually begins and ends within
 * one call. The signals are static, which is why the fixture resets them around each test.
 */
#include "services/internet_checker.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.hpp"
#include "engine/scene/world.hpp"
#include "platform/curl_http_client.hpp"
#include "platform/fake_http_client.hpp"
#include "support/loopback_http_server.hpp"

namespace vistaloom {
namespace {

constexpr const char* PUBLIC_PAGE = "https://public.example/";
constexpr const char* MAKER_PAGE = "https://maker.example/ping";
constexpr const char* DATE = "Tue, 15 Nov 1994 08:12:31 GMT";

// A null date leaves the header out entirely, which the checker treats differently from a header
// it cannot parse.
HttpResponse Answer(int status, const char* date) {
    HttpResponse response;
    response.status = status;
    if (date != nullptr) {
        response.headers.emplace_back("Date", date);
    }
    return response;
}

class InternetCheckerTest : public ::testing::Test {
protected:
    InternetCheckerTest() { Listen(); }
    ~InternetCheckerTest() override { World::ResetStatics(); }

    // Records the two signals from now on, forgetting what came before.
    void Listen() {
        World::ResetStatics();
        // Clearing first matters when Listen runs again, as in the table of cases: a second
        // listener would count each signal twice.
        InternetChecker::SignalStatusChanged.Clear();
        InternetChecker::SignalRefreshServerTime.Clear();
        statuses.clear();
        serverTimes = 0;
        InternetChecker::SignalStatusChanged.Add([this](bool up) { statuses.push_back(up); });
        InternetChecker::SignalRefreshServerTime.Add([this] { ++serverTimes; });
    }

    // Builds the checker on `client`; its first check starts with the first frame.
    void Build(HttpClient& client, const std::string& publicPage = PUBLIC_PAGE,
               const std::string& makerPage = MAKER_PAGE) {
        // The client and addresses are set after the component is added but before a frame runs,
        // so the first check already uses them. The checker keeps a plain pointer, so the client
        // has to outlive it.
        checker = &world.CreateGameObject("Internet Checker").AddComponent<InternetChecker>();
        checker->http = &client;
        checker->publicAddress = publicPage;
        checker->makerAddress = makerPage;
    }
    // One frame of `seconds`, with the web answers that came in delivered first.
    void Frame(float seconds = 0.1f) {
        queue.Drain();
        world.Frame(seconds);
        // Delivers the answers to requests that this frame has just started, so a test can look at
        // the result right after the call.
        queue.Drain();
    }
    std::vector<std::string> Addresses() const {
        std::vector<std::string> urls;
        for (const HttpRequestInfo& request : fake.Requests()) {
            urls.push_back(request.url);
        }
        return urls;
    }

    World world;
    // Declared before the fake client that is built on it, so it is also destroyed after that
    // client.
    MainThreadQueue queue;
    FakeHttpClient fake{queue};
    InternetChecker* checker = nullptr;
    std::vector<bool> statuses;
    int serverTimes = 0;
};

TEST_F(InternetCheckerTest, TheFirstCheckAlwaysSignalsThenOnlyChangesDo) {
    fake.SetResponse(PUBLIC_PAGE, Answer(200, DATE));
    Build(fake);
    // No frame has run yet, so no check has been made.
    EXPECT_FALSE(checker->IsInternetAvailable());
    Frame();
    EXPECT_TRUE(checker->IsInternetAvailable());
    EXPECT_FALSE(checker->FirstCheckingInProgress());
    EXPECT_EQ(statuses, std::vector<bool>{true});
    EXPECT_EQ(serverTimes, 1);
    // 9084 days from 1970 to 15 November 1994 make 784857600 s, and 08:12:31 adds 29551 s.
    EXPECT_EQ(checker->ServerTimeUtc(), 784887151);
    EXPECT_EQ(checker->ServerTimeUtcString(), "11/15/1994 08:12:31");
    EXPECT_TRUE(fake.Requests().front().discardBody);

    // Checks start every 3.5 s of real time; an unchanged answer raises no status signal.
    Frame(3.45f);
    // 3.45 s after the first check is still short of the interval; the next 0.1 s brings it to
    // 3.55 s.
    EXPECT_EQ(fake.Requests().size(), 1u);
    Frame(0.1f);
    EXPECT_EQ(fake.Requests().size(), 2u);
    EXPECT_EQ(statuses, std::vector<bool>{true});
    EXPECT_EQ(serverTimes, 2);

    // The network goes: one signal, and the next check asks the maker's server.
    fake.SetError(PUBLIC_PAGE, "Could not resolve host");
    // A frame of 3.6 s is longer than the interval, so it starts one check, and the failure
    // arrives in the same call.
    Frame(3.6f);
    EXPECT_FALSE(checker->IsInternetAvailable());
    EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
    // The maker's page has no answer set in the fake, so this check fails as well.
    Frame(3.6f);
    EXPECT_EQ(Addresses().back(), MAKER_PAGE);
    EXPECT_EQ(statuses, (std::vector<bool>{true, false})) << "still down: no signal";
    // Failed there too: back to the public page, which answers again.
    fake.SetResponse(PUBLIC_PAGE, Answer(200, DATE));
    Frame(3.6f);
    EXPECT_EQ(Addresses().back(), PUBLIC_PAGE);
    EXPECT_EQ(statuses, (std::vector<bool>{true, false, true}));
}

TEST_F(InternetCheckerTest, AFirstCheckWithoutNetworkSignalsFalse) {
    // No answer is set, so the request fails. Availability was false already, yet the first result
    // is still signalled.
    Build(fake);
    Frame();
    EXPECT_EQ(statuses, std::vector<bool>{false});
    EXPECT_FALSE(checker->FirstCheckingInProgress());
    EXPECT_TRUE(checker->UsesMakerServer());
}

TEST_F(InternetCheckerTest, DateAndStatusDecideWhatAnAnswerChanges) {
    struct Case {
        const char* name;
        HttpResponse answer;
        bool available;
        bool switchesEndpoint;
        bool signalsTime;
    };
    // Status and date count separately. A 200 with an unreadable date means the network is up but
    // sends the next check to the other server. A 503 means down, and its valid date is not used.
    const Case cases[] = {
        {"good date", Answer(200, DATE), true, false, true},
        {"trailing text", Answer(200, "Tue, 15 Nov 1994 08:12:31 GMT; extra"), true, false, true},
        {"malformed date", Answer(200, "yesterday"), true, true, false},
        {"server error", Answer(503, DATE), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listen();
        fake.SetResponse(PUBLIC_PAGE, c.answer);
        Build(fake);
        Frame();
        EXPECT_EQ(checker->IsInternetAvailable(), c.available);
        EXPECT_EQ(checker->UsesMakerServer(), c.switchesEndpoint);
        EXPECT_EQ(serverTimes, c.signalsTime ? 1 : 0);
        EXPECT_EQ(statuses, std::vector<bool>{c.available});
        // The old checker has to be gone before the next case, or its checks would add to that
        // case's counts. The frame after it lets the destruction take effect.
        world.Destroy(&checker->GetGameObject());
        Frame();
    }
}

TEST_F(InternetCheckerTest, AnAnswerWithoutADateHeaderChangesNothing) {
    fake.SetResponse(PUBLIC_PAGE, Answer(200, nullptr));
    Build(fake);
    Frame();
    // Without the header the answer is dropped as a whole: even the first check stays open, so
    // whoever waits for it goes on waiting.
    EXPECT_TRUE(checker->FirstCheckingInProgress());
    EXPECT_FALSE(checker->IsInternetAvailable());
    EXPECT_FALSE(checker->UsesMakerServer());
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(serverTimes, 0);
}

TEST_F(InternetCheckerTest, OverlappingChecksAreAllAppliedAndResumeChecksAtOnce) {
    fake.SetResponse(PUBLIC_PAGE, Answer(200, DATE));
    // Held answers keep their requests running, so several checks can be under way at once.
    fake.SetHolding(true);
    Build(fake);
    Frame();
    Frame(3.6f);
    checker->OnApplicationPause(true);
    EXPECT_EQ(fake.Requests().size(), 2u) << "a pause does nothing";
    checker->OnApplicationPause(false);
    // The request goes out within the resume call itself, before another frame runs.
    EXPECT_EQ(fake.Requests().size(), 3u);
    // The resume moved the next automatic check to 3.5 s after it.
    Frame(3.45f);
    EXPECT_EQ(fake.Requests().size(), 3u);
    EXPECT_EQ(fake.ReleaseHeld(), 3);
    Frame(0.1f);
    EXPECT_EQ(fake.Requests().size(), 4u);
    // The fourth request is still held, so the count comes from the three released answers. They
    // agree with each other, so together they give one status signal.
    EXPECT_EQ(serverTimes, 3);
    EXPECT_EQ(statuses, std::vector<bool>{true});
}

TEST_F(InternetCheckerTest, ADestroyedCheckerNeverAppliesItsRunningChecks) {
    fake.SetHolding(true);
    Build(fake);
    Frame();
    world.Destroy(&checker->GetGameObject());
    Frame();
    EXPECT_EQ(InternetChecker::Instance, nullptr);
    // The answer is let go once the checker no longer exists, and must not reach the listeners
    // through it.
    fake.ReleaseHeld();
    Frame();
    EXPECT_TRUE(statuses.empty());
}

// The real web client against a real peer: the failing public page sends the next check to the
// maker's server, whose date is read from the answer's headers.
TEST_F(InternetCheckerTest, SwitchesToTheMakerServerOfARealPeer) {
    LoopbackHttpServer server;
    server.SetResponse("/public", 500, "down");
    LoopbackResponse maker;
    maker.headers.emplace_back("Date", DATE);
    // A large body, to show that the date is found in the headers whatever follows them.
    maker.body = std::string(100000, 'x');
    server.SetResponse("/maker", maker);
    CurlHttpClient curl(queue);
    Build(curl, server.Url("/public"), server.Url("/maker"));
    // Gives the real transfer at least 5 s in steps of 10 ms. The frames are only 0.001 s long, so
    // 500 of them add 0.5 s of world time, too little for an automatic check to slip in between.
    const auto waitFor = [this](std::size_t count) {
        for (int i = 0; i < 500 && statuses.size() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frame(0.001f);
        }
    };
    Frame();
    waitFor(1);
    EXPECT_EQ(statuses, std::vector<bool>{false});
    EXPECT_TRUE(checker->UsesMakerServer());
    // Asks for the second check directly instead of waiting for the interval.
    checker->CheckConnection();
    waitFor(2);
    EXPECT_EQ(statuses, (std::vector<bool>{false, true}));
    EXPECT_EQ(checker->ServerTimeUtcString(), "11/15/1994 08:12:31");
    // The local client is destroyed when the test ends, before the fixture's world, so the checker
    // that points to it has to go first.
    world.Destroy(&checker->GetGameObject());
    Frame();
}

}  // namespace
}  // namespace vistaloom
