/*
 * Runs the curl client against a real server on the loopback interface, and a scripted client with
 * no network at all. Work happens in the background, but completion and callbacks reach the test
 * only when it drains the main-thread queue, so a response is read after draining until its
 * request is done. The server records what it received, which lets the tests check both ends of an
 * exchange. Failures take the same road as answers: the request completes on a drain and its
 * response carries a status or an error text.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.hpp"
#include "platform/curl_http_client.hpp"
#include "platform/fake_http_client.hpp"
#include "support/loopback_http_server.hpp"
#include "support/outside_request_guard.hpp"

namespace vistaloom {
namespace {

// Drains like the world does each frame until the request is done; the bound only stops a
// broken client from hanging the suite.
bool DrainUntilDone(MainThreadQueue& queue, const HttpRequest& request) {
    // The steady clock is used because a change of the system time cannot stretch or cut the 20
    // seconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.IsDone() && std::chrono::steady_clock::now() < giveUp) {
        queue.Drain();
        // The short sleep leaves the processor to the threads doing the transfer instead of
        // spinning on an empty queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks again rather than returning true, so running out of time gives false and a request
    // finished by the last drain still counts.
    return request.IsDone();
}

// A port nobody listens on: bound to learn a free number, then closed.
int ClosedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port was left at 0 by the initializer, which asks the system to pick a free one;
    // getsockname then writes the choice back into address. There is no listen call, so nothing
    // ever accepts on it.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    // The port is stored in network byte order and must be turned round before it goes into a URL
    // as a number.
    return ntohs(address.sin_port);
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the client goes first, while the queue it refers
    // to and the server it talks to still exist. Keep the client last.
    MainThreadQueue queue;
    LoopbackHttpServer server;
    CurlHttpClient client{queue};
};

TEST_F(CurlHttpClientTest, GetDeliversStatusBodyAndHeadersOnlyThroughTheMainThreadQueue) {
    LoopbackResponse answer;
    answer.body = R"({"secondsBetweenAds": 45})";
    answer.headers = {{"ETag", "\"v7\""}, {"Content-Type", "application/json"}};
    // Registered by path alone, while the request below adds a query; the server still finds this
    // answer and records the target with its query.
    server.SetResponse("/config", answer);

    const auto mainThread = std::this_thread::get_id();
    int calls = 0;
    std::thread::id callbackThread;
    auto request = client.Get(server.Url("/config?app=1"),
                              [&](const HttpResponse&) {
                                  ++calls;
                                  callbackThread = std::this_thread::get_id();
                              },
                              {{"X-Client", "vistaloom-test"}});

    // The answer is in and sent, yet nothing happens until the queue is drained.
    ASSERT_TRUE(server.WaitForRequests(1, 10.0));
    // Waits up to 200 times 5 ms, one second, for the server to have answered.
    for (int i = 0; i < 200 && server.AnsweredCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Gives the client time to take in the whole answer, so that the request being unfinished
    // below is due to the undrained queue and not to a slow transfer.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(calls, 0);

    ASSERT_TRUE(DrainUntilDone(queue, *request));
    EXPECT_EQ(calls, 1);
    // The test thread does the draining, so the callback must have run on it and not on a transfer
    // thread.
    EXPECT_EQ(callbackThread, mainThread);
    const HttpResponse& response = request->Response();
    EXPECT_TRUE(response.Ok());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, answer.body);
    // The server sent the name as ETag; asking in other letter cases shows that the lookup ignores
    // case. The quotes belong to the value and are kept.
    EXPECT_EQ(response.Header("etag"), "\"v7\"");
    EXPECT_EQ(response.Header("CONTENT-TYPE"), "application/json");
    EXPECT_FALSE(response.HasHeader("X-Missing"));

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].target, "/config?app=1");
    EXPECT_EQ(received[0].Header("X-Client"), "vistaloom-test");
}

TEST_F(CurlHttpClientTest, PostSendsBodyAndContentType) {
    server.SetResponse("/events", 204, "");
    // Two JSON lines, each with its line break; the comparison below needs them to arrive byte for
    // byte, including the last one.
    const std::string batch = "{\"e\":\"level_start\"}\n{\"e\":\"level_end\"}\n";
    auto request = client.Post(server.Url("/events"), batch, "application/x-ndjson");
    ASSERT_TRUE(DrainUntilDone(queue, *request));
    // A 204 has no body but still counts as a good answer, as does a 200.
    EXPECT_TRUE(request->Response().Ok());
    EXPECT_EQ(request->Response().status, 204);

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, batch);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/x-ndjson");
}

TEST_F(CurlHttpClientTest, FollowsARedirectButNotALoop) {
    LoopbackResponse moved;
    moved.status = 302;
    moved.headers = {{"Location", "/final"}};
    server.SetResponse("/old", moved);
    server.SetResponse("/final", 200, "here");
    LoopbackResponse loop;
    loop.status = 302;
    loop.headers = {{"Location", "/loop"}};
    server.SetResponse("/loop", loop);

    auto followed = client.Get(server.Url("/old"));
    // This path redirects to itself, so the client must stop by itself and report an error text,
    // although each single hop was answered.
    auto looping = client.Get(server.Url("/loop"));
    ASSERT_TRUE(DrainUntilDone(queue, *followed));
    ASSERT_TRUE(DrainUntilDone(queue, *looping));
    EXPECT_TRUE(followed->Response().Ok());
    EXPECT_EQ(followed->Response().body, "here");
    EXPECT_FALSE(looping->Response().Ok());
    EXPECT_FALSE(looping->Response().error.empty());
}

TEST_F(CurlHttpClientTest, APostMovedElsewhereStaysAPostWithItsBody) {
    // An endpoint moved (say from http to https) must get the batch, not an empty GET whose 200
    // would count the batch as delivered.
    for (const int status : {301, 302, 307, 308}) {
        SCOPED_TRACE(status);
        // A new server for each status keeps the record to this round, so exactly two requests are
        // expected: the one to the old path and the one that followed the redirect.
        LoopbackHttpServer moving;
        LoopbackResponse moved;
        moved.status = status;
        moved.headers = {{"Location", "/events"}};
        moving.SetResponse("/old", moved);
        moving.SetResponse("/events", 204, "");
        // For 301 and 302 many clients switch a redirected POST to a GET, while 307 and 308
        // require the method to be kept; here all four must behave alike.
        auto request = client.Post(moving.Url("/old"), "batch", "application/json");
        ASSERT_TRUE(DrainUntilDone(queue, *request));
        EXPECT_EQ(request->Response().status, 204);
        const auto received = moving.Requests();
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[1].method, "POST");
        EXPECT_EQ(received[1].body, "batch");
    }
}

// Every way of not getting a good answer must say so: never Ok, and an error text exactly when
// no answer came.
struct FailureCase {
    // Also used as the test's name suffix, so it must be unique among the cases and hold only
    // letters and digits.
    const char* name;
    LoopbackResponse answer;
    double timeoutSeconds;
    // Sends the request to a port without a listener, in which case the prepared answer is never
    // asked for.
    bool useClosedPort;
    // Is 0 where no answer arrived, as there is no status to report.
    int expectedStatus;
    bool expectError;
};

// GoogleTest finds this by argument type and prints the case's name; otherwise a failure would
// show the raw bytes of the struct.
void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class CurlHttpClientFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CurlHttpClientFailure, IsReportedAsAFailure) {
    const FailureCase& failure = GetParam();
    MainThreadQueue queue;
    LoopbackHttpServer server;
    CurlHttpClient client(queue);
    server.SetResponse("/x", failure.answer);
    HttpRequestInfo info;
    // ClosedPort is called only when the case needs it, and right before the request.
    info.url = failure.useClosedPort ? "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x"
                                     : server.Url("/x");
    info.timeoutSeconds = failure.timeoutSeconds;
    bool called = false;
    HttpResponse seen;
    // The response is copied because the reference is only known to be good during the call. Both
    // locals are captured by reference and stay in scope until the drain below has run the
    // callback.
    auto request = client.Send(info, [&](const HttpResponse& response) {
        called = true;
        seen = response;
    });
    ASSERT_TRUE(DrainUntilDone(queue, *request));
    EXPECT_TRUE(called);
    EXPECT_FALSE(seen.Ok());
    EXPECT_EQ(seen.status, failure.expectedStatus);
    // Compares two truth values, so an error text that should not be there fails the test just as
    // a lacking one does.
    EXPECT_EQ(!seen.error.empty(), failure.expectError) << seen.error;
}

// Builds the server's side of a case: the answer may be late by delaySeconds, or the connection
// dropped in its place.
LoopbackResponse Answer(int status, double delaySeconds = 0.0, bool drop = false) {
    LoopbackResponse answer;
    answer.status = status;
    answer.body = "body";
    answer.delaySeconds = delaySeconds;
    answer.drop = drop;
    return answer;
}

// NotFound and ServerError are real answers, so they keep their status and have no error text. In
// the other three nothing usable arrives: for TimedOut the server waits 5 s but the client gives
// up after 0.3 s, which leaves status 0 and an error text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurlHttpClientFailure,
    ::testing::Values(FailureCase{"NotFound", Answer(404), 0.0, false, 404, false},
                      FailureCase{"ServerError", Answer(503), 0.0, false, 503, false},
                      FailureCase{"Refused", Answer(200), 0.0, true, 0, true},
                      FailureCase{"TimedOut", Answer(200, 5.0), 0.3, false, 0, true},
                      FailureCase{"Dropped", Answer(200, 0.0, true), 0.0, false, 0, true}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

TEST_F(CurlHttpClientTest, RefusesUnsafeRequestsWithoutSendingThem) {
    auto fileAddress = client.Get("file:///etc/passwd");
    // The line break inside the value would begin a second header on the wire, so the whole
    // request is refused rather than sent with part of it.
    auto injected = client.Get(server.Url("/x"), {}, {{"X-A", "1\r\nX-Injected: yes"}});
    // Even a request refused before sending completes through the queue, so callers need only one
    // way to learn of a result.
    ASSERT_TRUE(DrainUntilDone(queue, *fileAddress));
    ASSERT_TRUE(DrainUntilDone(queue, *injected));
    EXPECT_FALSE(fileAddress->Response().Ok());
    EXPECT_NE(fileAddress->Response().error.find("only http and https"), std::string::npos);
    EXPECT_EQ(injected->Response().error, "invalid request header");
    EXPECT_TRUE(server.Requests().empty());
}

// The test processes' guard: a request for an outside address never leaves the machine and is
// kept to fail the run; a loopback peer is reached as it is.
TEST_F(CurlHttpClientTest, AnOutsideAddressReachesOnlyTheTestGuard) {
    server.SetResponse("/x", LoopbackResponse{});
    auto secure = client.Get("https://vistaloom.app/config/remote.json");
    auto plain = client.Post("http://example.com/events", "batch", "text/plain");
    auto loopback = client.Get(server.Url("/x"));
    for (const auto& request : {secure, plain, loopback}) {
        ASSERT_TRUE(DrainUntilDone(queue, *request));
    }
    EXPECT_FALSE(secure->Response().Ok());
    EXPECT_FALSE(plain->Response().Ok());
    EXPECT_TRUE(loopback->Response().Ok());
    std::vector<std::string> outside = OutsideRequestGuard::Take();
    // The requests run at the same time and may reach the guard in either order. Sorting puts
    // CONNECT before POST. The secure one shows only host and port, because its path would travel
    // inside the encrypted tunnel.
    std::sort(outside.begin(), outside.end());
    EXPECT_EQ(outside, (std::vector<std::string>{"CONNECT vistaloom.app:443",
                                                 "POST http://example.com/events"}));
}

TEST(CurlHttpClient, CancelAndDestructionEndPendingRequestsWithoutCallbacks) {
    MainThreadQueue queue;
    LoopbackHttpServer server;
    LoopbackResponse slow = Answer(200, 30.0);
    server.SetResponse("/slow", slow);
    int calls = 0;
    // Held outside the inner block so that both requests can still be examined after their client
    // is gone.
    std::shared_ptr<HttpRequest> cancelled;
    std::shared_ptr<HttpRequest> abandoned;
    {
        CurlHttpClient client(queue);
        cancelled = client.Get(server.Url("/slow"), [&](const HttpResponse&) { ++calls; });
        abandoned = client.Get(server.Url("/slow"), [&](const HttpResponse&) { ++calls; });
        // Both requests must have reached the server first, so that cancelling and destroying act
        // on transfers under way.
        ASSERT_TRUE(server.WaitForRequests(2, 10.0));
        cancelled->Cancel();
        ASSERT_TRUE(DrainUntilDone(queue, *cancelled));
        // Cancelling one request must leave its neighbour pending.
        EXPECT_FALSE(abandoned->IsDone());
    }
    // The destructor returned long before the 30 s answer; the rest arrives on the next drain.
    queue.Drain();
    EXPECT_TRUE(abandoned->IsDone());
    EXPECT_EQ(cancelled->Response().error, "cancelled");
    EXPECT_EQ(abandoned->Response().error, "cancelled");
    // Neither way of ending a request runs its callback, so captured state is not touched after
    // the owner has gone.
    EXPECT_EQ(calls, 0);
}

TEST(CurlHttpClient, AHeldClientSendsNothingUntilReleased) {
    MainThreadQueue queue;
    LoopbackHttpServer server;
    server.SetResponse("/x", LoopbackResponse{});
    CurlHttpClientSettings settings;
    settings.held = true;
    CurlHttpClient client(queue, settings);
    auto request = client.Get(server.Url("/x"));
    // Waits 0.3 s for a request that must not come; false means that none arrived.
    EXPECT_FALSE(server.WaitForRequests(1, 0.3));
    // Draining while held shows that the request is waiting, not finished with an error that was
    // merely undelivered.
    queue.Drain();
    EXPECT_FALSE(request->IsDone());
    client.Release();
    ASSERT_TRUE(DrainUntilDone(queue, *request));
    EXPECT_TRUE(request->Response().Ok());
}

TEST(CurlHttpClient, WithoutItsLibraryEveryRequestFailsSayingWhy) {
    MainThreadQueue queue;
    LoopbackHttpServer server;
    CurlHttpClientSettings settings;
    // The library is looked up by file name at run time, so a name that does not exist brings
    // about the failure.
    settings.libraryFile = "libvistaloom-absent.so.1";
    CurlHttpClient client(queue, settings);
    int calls = 0;
    auto first = client.Get(server.Url("/x"), [&](const HttpResponse&) { ++calls; });
    ASSERT_TRUE(DrainUntilDone(queue, *first));
    // Sent once the first failure is known, to show that later requests get the same reason
    // instead of hanging.
    auto later = client.Get(server.Url("/x"), [&](const HttpResponse&) { ++calls; });
    ASSERT_TRUE(DrainUntilDone(queue, *later));
    // Unlike a cancelled request, a failed one does run its callback.
    EXPECT_EQ(calls, 2);
    for (const auto& request : {first, later}) {
        EXPECT_FALSE(request->Response().Ok());
        EXPECT_NE(request->Response().error.find("cannot load libvistaloom-absent.so.1"),
                  std::string::npos)
            << request->Response().error;
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST(FakeHttpClient, AnswersFromTheScriptOnTheNextDrainAndCanHold) {
    MainThreadQueue queue;
    FakeHttpClient client(queue);
    client.SetResponse("https://cfg.example/remote.json", 200, "{}");
    int calls = 0;
    auto scripted =
        client.Get("https://cfg.example/remote.json", [&](const HttpResponse&) { ++calls; });
    // No answer was set for this address; the request still completes, with a fixed error, and is
    // recorded like the others.
    auto unscripted = client.Post("https://other.example/", "x", "text/plain");
    EXPECT_FALSE(scripted->IsDone());
    queue.Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scripted->Response().Ok());
    EXPECT_EQ(unscripted->Response().error, FakeHttpClient::UNSCRIPTED_ERROR);
    ASSERT_EQ(client.RequestsTo("https://other.example/").size(), 1u);
    EXPECT_EQ(client.RequestsTo("https://other.example/")[0].body, "x");

    client.SetHolding(true);
    auto held = client.Get("https://cfg.example/remote.json");
    queue.Drain();
    EXPECT_FALSE(held->IsDone());
    // Returns how many requests were let go. Releasing only queues the answer, so another drain is
    // needed before the request is done.
    EXPECT_EQ(client.ReleaseHeld(), 1);
    queue.Drain();
    EXPECT_TRUE(held->IsDone());
    // Counts the scripted, the unscripted and the held request.
    EXPECT_EQ(client.Requests().size(), 3u);
}

}  // namespace
}  // namespace vistaloom
