/*
 * Serves canned HTTP answers on the loopback interface so that client code can be tested over real
 * sockets. An acceptor thread hands a new connection to its own thread, which reads one request,
 * looks up the route by path, records the request, answers and closes. Routes, recorded requests
 * and the connection threads share one mutex, and one condition variable announces both a new
 * request and a stop. Stopping and pausing work through flags that the loops poll, followed by
 * joining the threads.
 */
#include "support/loopback_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace vistaloom {

namespace {

// Bounds on a misbehaving client, so a test can never hang on a read.
const int READ_SLICE_MS = 50;
// Only empty 50 ms polls count towards this limit, so a request is given up after 100 of them in
// total, not after 5 s of steady sending.
const int READ_LIMIT_MS = 5000;
const std::size_t MAX_REQUEST_BYTES = 8u * 1024u * 1024u;

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE would end
// the test process. The remaining bytes are then dropped.
void SendAll(int connection, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written =
            send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(written);
    }
}

}  // namespace

std::string LoopbackRequest::Header(const std::string& name) const {
    for (const auto& header : headers) {
        // The sizes are compared first because strncasecmp looks at only name.size() characters
        // and would accept a longer header with the same beginning. The first match wins.
        if (header.first.size() == name.size() &&
            strncasecmp(header.first.c_str(), name.c_str(), name.size()) == 0) {
            return header.second;
        }
    }
    return {};
}

LoopbackHttpServer::LoopbackHttpServer() {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        throw std::runtime_error("loopback server: no socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below for Url.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, 64) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor does not run when the constructor throws, so the socket is closed here.
        close(listener);
        throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    Stop();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void LoopbackHttpServer::SetResponse(const std::string& path, LoopbackResponse response) {
    std::lock_guard lock(mutex);
    routes[path] = std::move(response);
}

// Starts from a fresh LoopbackResponse, so headers, delay or drop set earlier for this path do not
// carry over.
void LoopbackHttpServer::SetResponse(const std::string& path, int status, const std::string& body) {
    LoopbackResponse response;
    response.status = status;
    response.body = body;
    SetResponse(path, std::move(response));
}

std::vector<LoopbackRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

// Counts requests since construction, not since the call, and returns false if the time runs out
// first.
bool LoopbackHttpServer::WaitForRequests(std::size_t count, double maxSeconds) const {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                            [&] { return requests.size() >= count; });
}

void LoopbackHttpServer::Stop() {
    {
        // Under the lock, so a delayed answer cannot miss the wake-up.
        std::lock_guard lock(mutex);
        // A second call, such as the destructor's after an explicit Stop, returns here and does
        // not close the listener twice.
        if (stopping.exchange(true)) {
            return;
        }
    }
    changed.notify_all();
    JoinThreads();
    // Closed only after the join, because the acceptor polls this descriptor until it ends.
    close(listener);
}

void LoopbackHttpServer::JoinThreads() {
    if (acceptor.joinable()) {
        // The acceptor goes first, so no connection thread can be added after the swap below.
        acceptor.join();
    }
    std::vector<std::thread> serving;
    {
        std::lock_guard lock(mutex);
        // The threads are joined outside the lock because Serve needs the mutex to finish.
        serving.swap(connections);
    }
    for (auto& thread : serving) {
        thread.join();
    }
}

// Requests already accepted are served to their end, including any delay, before this returns. The
// listener stays open, so new clients can queue in its backlog until Resume.
void LoopbackHttpServer::Pause() {
    if (stopping.load() || paused.exchange(true)) {
        return;
    }
    JoinThreads();
}

void LoopbackHttpServer::Resume() {
    if (stopping.load() || !paused.exchange(false)) {
        return;
    }
    acceptor = std::thread([this] { AcceptLoop(); });
}

void LoopbackHttpServer::AcceptLoop() {
    while (!stopping.load() && !paused.load()) {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, READ_SLICE_MS) <= 0) {
            continue;
        }
        const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        std::lock_guard lock(mutex);
        connections.emplace_back([this, connection] { Serve(connection); });
    }
}

bool LoopbackHttpServer::ReadRequest(int connection, LoopbackRequest& request) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    std::size_t bodyLength = 0;
    int waitedMs = 0;
    char buffer[16384];
    while (!stopping.load() && waitedMs < READ_LIMIT_MS && data.size() < MAX_REQUEST_BYTES) {
        // The 4 is the blank line's "\r\n\r\n". For "GET / HTTP/1.1\r\n\r\n", headerEnd is 14 and
        // the request is complete at 18 bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + bodyLength) {
            request.body = data.substr(headerEnd + 4, bodyLength);
            return true;
        }
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, READ_SLICE_MS) <= 0) {
            waitedMs += READ_SLICE_MS;
            continue;
        }
        const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(got));
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd == std::string::npos) {
                continue;
            }
            std::size_t lineEnd = data.find("\r\n");
            const std::string first = data.substr(0, lineEnd);
            const std::size_t space = first.find(' ');
            // With no space at all, npos + 1 wraps to 0 and this search also yields npos, so the
            // check below covers both cases.
            const std::size_t secondSpace = first.find(' ', space + 1);
            if (space == std::string::npos || secondSpace == std::string::npos) {
                return false;
            }
            request.method = first.substr(0, space);
            request.target = first.substr(space + 1, secondSpace - space - 1);
            // The last header's line break is the one at headerEnd, which ends the loop; a request
            // without headers skips it.
            while (lineEnd < headerEnd) {
                const std::size_t next = data.find("\r\n", lineEnd + 2);
                const std::string line = data.substr(lineEnd + 2, next - lineEnd - 2);
                const std::size_t colon = line.find(':');
                if (colon != std::string::npos) {
                    request.headers.emplace_back(Trim(line.substr(0, colon)),
                                                 Trim(line.substr(colon + 1)));
                }
                lineEnd = next;
            }
            const std::string length = request.Header("Content-Length");
            // At most nine digits, so stoul cannot overflow. Other non-empty values refuse the
            // request, and a missing header means an empty body.
            if (!length.empty() && length.find_first_not_of("0123456789") == std::string::npos &&
                length.size() < 10) {
                bodyLength = std::stoul(length);
            } else if (!length.empty()) {
                return false;
            }
        }
    }
    return false;
}

void LoopbackHttpServer::Serve(int connection) {
    LoopbackRequest request;
    if (!ReadRequest(connection, request)) {
        close(connection);
        return;
    }
    // "/a?b=1" is routed as "/a", while the recorded request keeps the full target.
    const std::string path = request.target.substr(0, request.target.find('?'));
    LoopbackResponse response;
    {
        std::lock_guard lock(mutex);
        auto route = routes.find(path);
        if (route != routes.end()) {
            response = route->second;
        } else {
            response.status = 404;
            response.body = "not found";
        }
        // Recorded before any delay or drop, so WaitForRequests can return while the answer is
        // still pending.
        requests.push_back(request);
    }
    changed.notify_all();
    if (response.delaySeconds > 0.0) {
        std::unique_lock lock(mutex);
        // New requests also notify this variable; the predicate keeps the delay running unless the
        // server stops.
        changed.wait_for(lock, std::chrono::duration<double>(response.delaySeconds),
                         [&] { return stopping.load(); });
    }
    if (response.drop || stopping.load()) {
        close(connection);
        return;
    }
    std::string bytes =
        "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    bytes += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    bytes += "Connection: close\r\n";
    for (const auto& header : response.headers) {
        bytes += header.first + ": " + header.second + "\r\n";
    }
    bytes += "\r\n";
    // A HEAD answer still states the body's length but carries no body.
    if (request.method != "HEAD") {
        bytes += response.body;
    }
    SendAll(connection, bytes);
    shutdown(connection, SHUT_WR);
    close(connection);
    // Dropped connections and those cut short by Stop return earlier and are not counted.
    answered.fetch_add(1);
}

}  // namespace vistaloom
