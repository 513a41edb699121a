// A tiny HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for tests that need a real peer.
// Answers are scripted per path; every request is recorded with its headers and body. An answer
// can be delayed or dropped (the connection closed with no answer). Each connection is served on
// its own thread and closed after one answer. Unscripted paths get 404.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http_response.hpp"

namespace vistaloom {

struct LoopbackResponse {
    int status = 200;
    HttpHeaders headers;
    std::string body;
    // Seconds to wait before answering (cut short when the server stops).
    double delaySeconds = 0.0;
    // Close the connection without answering.
    bool drop = false;
};

struct LoopbackRequest {
    std::string method;
    // The request target as sent: path and query.
    std::string target;
    HttpHeaders headers;
    std::string body;

    // The first header of that name (any letter case); empty when absent.
    std::string Header(const std::string& name) const;
};

class LoopbackHttpServer {
public:
    // Starts listening; throws std::runtime_error when no socket can be opened.
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // The port it listens on.
    int Port() const { return port; }
    // "http://127.0.0.1:<port>" followed by path (which starts with "/").
    std::string Url(const std::string& path) const;

    // Answers requests for path (the target without its query) with response.
    void SetResponse(const std::string& path, LoopbackResponse response);
    // Answers path with that status and body.
    void SetResponse(const std::string& path, int status, const std::string& body);

    // Every request received so far, in arrival order.
    std::vector<LoopbackRequest> Requests() const;
    // How many answers were sent in full.
    int AnsweredCount() const { return answered.load(); }
    // Waits until count requests arrived or maxSeconds passed; true if they arrived.
    bool WaitForRequests(std::size_t count, double maxSeconds) const;

    // Stops accepting, cuts delays short and joins every thread. Called by the destructor.
    void Stop();

    // Joins its threads, the socket kept open, so the process can fork with no other thread
    // holding a lock the child would inherit; Resume starts accepting again.
    void Pause();
    void Resume();

private:
    // Joins the accepting thread and every connection's; the caller has made them end.
    void JoinThreads();
    void AcceptLoop();
    void Serve(int connection);
    bool ReadRequest(int connection, LoopbackRequest& request);

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> paused{false};
    std::atomic<int> answered{0};
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, LoopbackResponse> routes;
    std::vector<LoopbackRequest> requests;
    std::vector<std::thread> connections;
    std::thread acceptor;
};

}  // namespace vistaloom
