/*
 * Sends web requests from one worker thread and returns their results through the main thread's
 * queue. Send checks a request and puts it in `incoming`; the worker turns it into a Transfer on
 * the multi handle and drops that once curl reports the end or the request is cancelled. `mutex`
 * guards `incoming`, `held`, `stopping` and the publishing of `multi`, while `active` is touched
 * by the worker alone. The worker sleeps on `firstRequest` until curl is open and in curl's poll
 * afterwards, so a wake-up has to reach the right one.
 */
#include "platform/curl_http_client.hpp"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/shared_library.hpp"

namespace vistaloom {

namespace {

// Upper bound on how long the worker sleeps before checking for cancelled requests.
const int POLL_INTERVAL_MS = 50;
const char* const ALLOWED_PROTOCOLS = "http,https";

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t length = std::char_traits<char>::length(prefix);
    return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

// Line breaks or NULs in a header would let a caller smuggle extra headers into the request.
bool SafeHeaderText(const std::string& text) {
    // The explicit length 3 keeps the NUL in the search set; without it the string would end after
    // the line feed.
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// Only A to Z pass, so "PATCH" is accepted and "get" refused; Start compares against upper-case
// names.
bool SafeMethod(const std::string& method) {
    return !method.empty() &&
           std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Empty when the request may be sent, else why not.
std::string Validate(const HttpRequestInfo& info) {
    if (!StartsWithNoCase(info.url, "http://") && !StartsWithNoCase(info.url, "https://")) {
        return "unsupported address (only http and https): " + info.url;
    }
    if (!SafeMethod(info.method)) {
        return "invalid request method";
    }
    if (!SafeHeaderText(info.contentType)) {
        return "invalid content type";
    }
    // Start joins name and value with a colon, so a colon inside the name would move the point
    // where the receiver splits them.
    for (const auto& header : info.headers) {
        if (header.first.empty() || header.first.find(':') != std::string::npos ||
            !SafeHeaderText(header.first) || !SafeHeaderText(header.second)) {
            return "invalid request header";
        }
    }
    return "";
}

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return "";
    }
    // For " text/html\r\n" first is 1 and last is 9, which gives the 9 characters of "text/html".
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

// One request on its way through curl. Curl keeps raw pointers to this object and its error
// buffer, so it must not move: `active` holds it by unique_ptr, and only the pointer shifts when
// the vector changes.
struct CurlHttpClient::Transfer {
    const CurlLibrary* curl = nullptr;
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // Needs `curl` set, which Start does first so that its early returns clean up too. An easy
    // handle added to the multi handle must have been removed from it before this runs; Finish
    // sees to that.
    ~Transfer() {
        curl->slistFreeAll(headers);
        if (easy != nullptr) {
            curl->easyCleanup(easy);
        }
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (transfer->request->Info().discardBody) {
            return bytes;
        }
        // Returning fewer bytes than were offered makes curl abort the transfer. With a limit of
        // 1000 and 900 bytes held, a chunk of 100 still fits and one of 101 is refused; `tooLarge`
        // lets DriveTransfers name the cause.
        if (transfer->response.body.size() + bytes > transfer->maxBytes) {
            transfer->tooLarge = true;
            return 0;
        }
        transfer->response.body.append(data, bytes);
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        const std::string line(data, bytes);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line starts a new response (after a redirect or a 100 Continue):
            // only the final response's headers are kept.
            transfer->response.headers.clear();
            return bytes;
        }
        // Splits at the first colon only, so "Date: 10:30" gives "Date" and "10:30". The blank
        // line that ends the headers has no colon and is skipped.
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos && colon > 0) {
            transfer->response.headers.emplace_back(Trim(line.substr(0, colon)),
                                                    Trim(line.substr(colon + 1)));
        }
        return bytes;
    }
};

// `held` is read from the member `settings`, because the parameter has already been moved from.
// The thread starts in the body, when every member it uses is initialised.
CurlHttpClient::CurlHttpClient(MainThreadQueue& mainQueue, CurlHttpClientSettings clientSettings)
    : queue(mainQueue), settings(std::move(clientSettings)), held(settings.held) {
    worker = std::thread([this] { Run(); });
}

void CurlHttpClient::Release() {
    {
        std::lock_guard lock(mutex);
        held = false;
    }
    // Requests queued while held did notify the worker, but its wait condition was still false, so
    // this notification is what gets them going.
    firstRequest.notify_one();
}

// Wakes the worker wherever it sleeps, then joins it. The multi handle is cleaned up only after
// the join, since Run uses it to the end to take the remaining transfers off.
CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        if (multi != nullptr) {
            curl->multiWakeup(static_cast<CURLM*>(multi));
        }
    }
    firstRequest.notify_one();
    worker.join();
    if (multi != nullptr) {
        curl->multiCleanup(static_cast<CURLM*>(multi));
    }
}

// A refused request is also answered through the queue, so the callback does not run inside Send.
// Checking `unavailable` and queueing happen under one lock, the same one under which
// OpenTransfers sets the reason and empties `incoming`; no request can slip in between and stay
// unanswered.
std::shared_ptr<HttpRequest> CurlHttpClient::Send(HttpRequestInfo info, HttpCallback onComplete) {
    auto request = std::make_shared<HttpRequest>(std::move(info), std::move(onComplete));
    HttpResponse refusal;
    refusal.error = Validate(request->Info());
    if (refusal.error.empty()) {
        std::lock_guard lock(mutex);
        if (!unavailable.empty()) {
            refusal.error = unavailable;
        } else {
            incoming.push_back(request);
            if (multi != nullptr) {
                curl->multiWakeup(static_cast<CURLM*>(multi));
            } else {
                // If the worker is busy opening curl this reaches nobody, which does no harm:
                // DriveTransfers takes `incoming` before its first poll.
                firstRequest.notify_one();
            }
        }
    }
    if (!refusal.error.empty()) {
        Deliver(request, std::move(refusal));
    }
    return request;
}

void CurlHttpClient::Deliver(std::shared_ptr<HttpRequest> request, HttpResponse response) {
    // The task shares ownership of the request, so it survives even if the caller dropped its
    // pointer. It is mutable so that the response can be moved on rather than copied.
    queue.Post([request = std::move(request), response = std::move(response)]() mutable {
        request->Complete(std::move(response));
    });
}

void CurlHttpClient::Start(std::shared_ptr<HttpRequest> request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->curl = curl;
    transfer->request = std::move(request);
    transfer->maxBytes = settings.maxResponseBytes;
    const HttpRequestInfo& info = transfer->request->Info();
    CURL* easy = curl->easyInit();
    if (easy == nullptr) {
        HttpResponse failure;
        failure.error = "cannot create a transfer";
        Deliver(transfer->request, std::move(failure));
        return;
    }
    transfer->easy = easy;

    const double seconds =
        info.timeoutSeconds > 0.0 ? info.timeoutSeconds : settings.totalTimeoutSeconds;
    CURLcode status = CURLE_OK;
    // The first failing option sticks and later calls do nothing, so one check at the end covers
    // them all. curl_easy_setopt is variadic and converts nothing, hence each value must already
    // have the exact type curl expects, such as 1L for a long.
    auto set = [&](CURLoption option, auto value) {
        if (status == CURLE_OK) {
            status = curl->easySetopt(easy, option, value);
        }
    };
    set(CURLOPT_URL, info.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    set(CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, settings.maxRedirects);
    // By default a POST answered with 301 or 302 goes on as a bodiless GET, whose 2xx would
    // count a body that never arrived as delivered; 303 "see other" still turns into a GET.
    set(CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_301 | CURL_REDIR_POST_302));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeoutSeconds * 1000.0));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(seconds * 1000.0));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, settings.userAgent.c_str());
    set(CURLOPT_ERRORBUFFER, transfer->errorText);
    set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    set(CURLOPT_WRITEDATA, transfer.get());
    set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    set(CURLOPT_HEADERDATA, transfer.get());
    set(CURLOPT_PRIVATE, transfer.get());

    // HEAD needs its own option, because as a mere custom method name curl would wait for a body.
    // Setting the post fields already selects POST, so only other methods, such as PUT, have to be
    // named.
    if (info.method == "GET") {
        set(CURLOPT_HTTPGET, 1L);
    } else if (info.method == "HEAD") {
        set(CURLOPT_NOBODY, 1L);
    } else {
        if (info.method != "POST") {
            set(CURLOPT_CUSTOMREQUEST, info.method.c_str());
        }
        // The body lives in the request, which the transfer keeps alive.
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(info.body.size()));
        set(CURLOPT_POSTFIELDS, info.body.data());
    }
    std::vector<std::string> lines;
    if (!info.contentType.empty()) {
        lines.push_back("Content-Type: " + info.contentType);
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    lines.emplace_back("Expect:");
    for (const auto& header : info.headers) {
        lines.push_back(header.first + ": " + header.second);
    }
    for (const auto& line : lines) {
        // Curl copies the line, so `lines` may go when this method returns, but the list itself
        // must last as long as the transfer. A failed append returns null and leaves the old list
        // intact; keeping the result in `grown` first lets the destructor still free it.
        curl_slist* grown = curl->slistAppend(transfer->headers, line.c_str());
        if (grown == nullptr) {
            status = CURLE_OUT_OF_MEMORY;
            break;
        }
        transfer->headers = grown;
    }
    set(CURLOPT_HTTPHEADER, transfer->headers);

    // On failure the transfer never enters `active`; it is destroyed on return, which frees its
    // handle and headers.
    if (status != CURLE_OK || curl->multiAddHandle(static_cast<CURLM*>(multi), easy) != CURLM_OK) {
        HttpResponse failure;
        failure.error = status != CURLE_OK ? curl->easyStrerror(status) : "cannot start transfer";
        Deliver(transfer->request, std::move(failure));
        return;
    }
    active.push_back(std::move(transfer));
}

void CurlHttpClient::Finish(Transfer* transfer, HttpResponse response) {
    // The handle must leave the multi handle before the erase below destroys the transfer and
    // cleans it up. `transfer` is dangling once this method returns.
    curl->multiRemoveHandle(static_cast<CURLM*>(multi), transfer->easy);
    Deliver(transfer->request, std::move(response));
    active.erase(std::remove_if(active.begin(), active.end(),
                                [transfer](const auto& entry) { return entry.get() == transfer; }),
                 active.end());
}

void CurlHttpClient::Run() {
    if (OpenTransfers()) {
        DriveTransfers();
    }
    // Shutting down: whatever is still pending completes as cancelled.
    std::vector<std::shared_ptr<HttpRequest>> unstarted;
    {
        std::lock_guard lock(mutex);
        unstarted.swap(incoming);
    }
    for (auto& request : unstarted) {
        request->Cancel();
        Deliver(std::move(request), HttpResponse{});
    }
    // Finish erases the entry it is given, so the list shrinks by one each round until it is
    // empty.
    while (!active.empty()) {
        active.back()->request->Cancel();
        Finish(active.back().get(), HttpResponse{});
    }
}

bool CurlHttpClient::OpenTransfers() {
    {
        std::unique_lock lock(mutex);
        // Stopping wins over `held`, so a client that was never released can still be destroyed.
        // Run then cancels what is queued.
        firstRequest.wait(lock, [this] { return stopping || (!held && !incoming.empty()); });
        if (stopping) {
            return false;
        }
    }
    std::string reason;
    const CurlLibrary* opened = nullptr;
    CURLM* handle = nullptr;
    try {
        // Opened without the lock, so Send does not block the calling thread while the library
        // loads.
        opened = &CurlLibrary::Open(settings.libraryFile);
        handle = opened->multiInit();
        if (handle == nullptr) {
            reason = "curl cannot make a multi handle";
        }
    } catch (const SharedLibraryError& error) {
        reason = error.what();
    }
    std::vector<std::shared_ptr<HttpRequest>> refused;
    {
        std::lock_guard lock(mutex);
        if (reason.empty()) {
            curl = opened;
            multi = handle;
            return true;
        }
        unavailable = "the web client is not running: " + reason;
        refused.swap(incoming);
    }
    LogError("The web client cannot start (", reason, "); every request will fail");
    for (auto& request : refused) {
        HttpResponse failure;
        failure.error = unavailable;
        Deliver(std::move(request), std::move(failure));
    }
    return false;
}

void CurlHttpClient::DriveTransfers() {
    CURLM* handle = static_cast<CURLM*>(multi);
    for (;;) {
        std::vector<std::shared_ptr<HttpRequest>> starting;
        {
            std::lock_guard lock(mutex);
            if (stopping) {
                break;
            }
            starting.swap(incoming);
        }
        for (auto& request : starting) {
            Start(std::move(request));
        }
        int running = 0;
        curl->multiPerform(handle, &running);
        int left = 0;
        // Reads every finished transfer that this round produced; Finish takes each off the multi
        // handle, so `message` must not be used after it.
        while (CURLMsg* message = curl->multiInfoRead(handle, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            HttpResponse response = std::move(transfer->response);
            if (message->data.result == CURLE_OK) {
                long code = 0;
                curl->easyGetinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &code);
                // An HTTP error still counts as an answer: a 404 arrives with status 404 and an
                // empty error.
                response.status = static_cast<int>(code);
            } else {
                // A broken-off answer is not an answer: no status, no partial body.
                response = HttpResponse{};
                // The size limit comes first, since curl itself would only report a failed write.
                response.error = transfer->tooLarge
                                     ? "response larger than " +
                                           std::to_string(settings.maxResponseBytes) + " bytes"
                                 : transfer->errorText[0] != '\0'
                                     ? std::string(transfer->errorText)
                                     : std::string(curl->easyStrerror(message->data.result));
            }
            Finish(transfer, std::move(response));
        }
        // Gathered first and finished afterwards, because Finish erases from `active` and would
        // upset a loop over it.
        std::vector<Transfer*> cancelled;
        for (const auto& transfer : active) {
            if (transfer->request->IsCancelled()) {
                cancelled.push_back(transfer.get());
            }
        }
        for (Transfer* transfer : cancelled) {
            Finish(transfer, HttpResponse{});
        }
        // Returns on socket activity, on a wake-up or after 50 ms. A wake-up sent before the poll
        // begins makes it return at once, so a request queued since the swap above does not wait.
        curl->multiPoll(handle, nullptr, 0, POLL_INTERVAL_MS, nullptr);
    }
}

}  // namespace vistaloom
