// The desktop web client on libcurl. One worker thread drives every transfer through a curl
// multi handle; it opens libcurl when the first request comes (see CurlLibrary), and when that
// fails every request fails with the reason. Finished requests are completed by tasks posted to the
// MainThreadQueue, so callbacks and IsDone flips happen on the main thread. TLS peers and host
// names are verified, only http and https are spoken (also after redirects), at most a few
// redirects are followed (a POST moved by 301, 302, 307 or 308 is sent again as a POST with its
// body), and each request has connect and total time limits. Destroying the client stops every
// transfer promptly: pending requests then complete as "cancelled" (no callback) on the next
// drain. The queue must outlive the client.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.hpp"
#include "platform/curl_library.hpp"
#include "platform/http_client.hpp"

namespace vistaloom {

struct CurlHttpClientSettings {
    double connectTimeoutSeconds = 10.0;
    // Used when a request sets no timeout of its own.
    double totalTimeoutSeconds = 30.0;
    long maxRedirects = 3;
    // Larger answers are cut off with an error rather than filling memory.
    std::size_t maxResponseBytes = 16u * 1024u * 1024u;
    std::string userAgent = "Vistaloom/1.0";
    std::string libraryFile = CurlLibrary::FILE_NAME;
    // Requests wait, unsent, until Release: the game holds its client while it starts, since
    // opening libcurl alongside the first frame held that frame up.
    bool held = false;
};

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(MainThreadQueue& queue, CurlHttpClientSettings settings = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Starts the request on the worker thread; safe from any thread.
    std::shared_ptr<HttpRequest> Send(HttpRequestInfo info, HttpCallback onComplete) override;
    // Lets a held client open libcurl and send what waits; safe from any thread.
    void Release();

private:
    struct Transfer;

    void Run();
    // Waits for the first request, then opens libcurl and the multi handle; false when stopped
    // first or when they cannot be opened (then every request, queued or later, fails).
    bool OpenTransfers();
    // Drives the transfers until stopped.
    void DriveTransfers();
    // Adds a queued request to the multi handle, or completes it at once when it cannot start.
    void Start(std::shared_ptr<HttpRequest> request);
    void Finish(Transfer* transfer, HttpResponse response);
    void Deliver(std::shared_ptr<HttpRequest> request, HttpResponse response);

    MainThreadQueue& queue;
    CurlHttpClientSettings settings;
    const CurlLibrary* curl = nullptr;  // set with multi, under the mutex
    void* multi = nullptr;
    std::mutex mutex;
    std::condition_variable firstRequest;
    std::string unavailable;  // why requests cannot be sent, once opening failed
    std::vector<std::shared_ptr<HttpRequest>> incoming;
    std::vector<std::unique_ptr<Transfer>> active;
    bool held;
    bool stopping = false;
    std::thread worker;
};

}  // namespace vistaloom
