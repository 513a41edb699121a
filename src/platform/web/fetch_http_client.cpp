/*
 * Turns an HttpRequest into a browser fetch and the fetch's answer into an HttpResponse. Send
 * packs the request, the queue and the header strings into a heap Transfer, whose raw pointer
 * travels through the browser as userData. Finish is the callback for success and failure alike:
 * it takes the Transfer back, copies what it needs out of the fetch, closes it and posts the
 * completion to the queue. The queue is only borrowed, so it must outlive every transfer still
 * under way.
 */
#include "platform/web/fetch_http_client.hpp"

#include <emscripten/fetch.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace vistaloom {
namespace {

// What one transfer keeps alive until the browser answers.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    MainThreadQueue* queue = nullptr;
    // Header names and values, then null: the form the Fetch API reads.
    std::vector<std::string> headerTexts;
    std::vector<const char*> headerPointers;
};

HttpHeaders ResponseHeaders(emscripten_fetch_t* fetch) {
    HttpHeaders headers;
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) {
        return headers;
    }
    // The length leaves out the closing null, so a header text of 40 bytes needs a buffer of 41.
    std::string raw(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
    char** pairs = emscripten_fetch_unpack_response_headers(raw.c_str());
    // The array alternates name and value and ends with a null name: {"etag", "x", null} gives one
    // header.
    for (char** pair = pairs; pair != nullptr && pair[0] != nullptr; pair += 2) {
        headers.emplace_back(pair[0], pair[1] != nullptr ? pair[1] : "");
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
    return headers;
}

void Finish(emscripten_fetch_t* fetch) {
    // Takes back the ownership that Send released, so the Transfer is freed when Finish returns.
    std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
    HttpResponse response;
    response.status = fetch->status;
    // An HTTP error such as 404 also arrives through onerror, but it has a status and so keeps its
    // headers and body.
    if (fetch->status == 0) {
        // The browser tells a page no more than that: refused, offline, timed out or blocked.
        response.error = fetch->statusText[0] != '\0' ? fetch->statusText : "no answer";
    } else {
        response.headers = ResponseHeaders(fetch);
        if (!transfer->request->Info().discardBody && fetch->data != nullptr) {
            response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        }
    }
    // Closing frees the fetch and its data, so the status, headers and body must be copied before
    // this.
    emscripten_fetch_close(fetch);
    std::shared_ptr<HttpRequest> request = std::move(transfer->request);
    // Cancelling does not stop the fetch here: whatever came back is dropped and replaced by an
    // empty response with an error.
    if (request->IsCancelled()) {
        response = HttpResponse{};
        response.error = "cancelled";
    }
    transfer->queue->Post(
        [request, response = std::move(response)]() mutable { request->Complete(response); });
}

}  // namespace

FetchHttpClient::FetchHttpClient(MainThreadQueue& mainThread) : queue(mainThread) {}

std::shared_ptr<HttpRequest> FetchHttpClient::Send(HttpRequestInfo info, HttpCallback onComplete) {
    auto request = std::make_shared<HttpRequest>(info, std::move(onComplete));
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->queue = &queue;
    for (const auto& [name, value] : info.headers) {
        transfer->headerTexts.push_back(name);
        transfer->headerTexts.push_back(value);
    }
    if (!info.contentType.empty()) {
        transfer->headerTexts.push_back("Content-Type");
        transfer->headerTexts.push_back(info.contentType);
    }
    // Pointers are taken only once every text is in place, because a later push_back could move
    // the strings and leave them dangling.
    for (const std::string& text : transfer->headerTexts) {
        transfer->headerPointers.push_back(text.c_str());
    }
    transfer->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    // The init call zeroed the field, so copying at most size - 1 characters keeps it
    // null-terminated.
    std::strncpy(attributes.requestMethod, info.method.c_str(),
                 sizeof(attributes.requestMethod) - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.requestHeaders = transfer->headerPointers.data();
    // Zero or a negative timeout selects the default: 0 becomes 15000 ms, 2.5 becomes 2500 ms.
    const double timeout =
        info.timeoutSeconds > 0.0 ? info.timeoutSeconds : DEFAULT_TIMEOUT_SECONDS;
    attributes.timeoutMSecs = static_cast<unsigned>(timeout * 1000.0);
    attributes.onsuccess = &Finish;
    attributes.onerror = &Finish;
    // The body is copied by the browser when the request starts.
    const std::string& body = request->Info().body;
    if (!body.empty()) {
        attributes.requestData = body.data();
        attributes.requestDataSize = body.size();
    }
    attributes.userData = transfer.release();
    emscripten_fetch(&attributes, request->Info().url.c_str());
    return request;
}

}  // namespace vistaloom
