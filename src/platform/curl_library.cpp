/*
 * Fills a table of curl function pointers from a library loaded at run time and keeps one table
 * per file name, shared by all callers.
 */
#include "platform/curl_library.hpp"

#include <map>
#include <memory>
#include <mutex>

#include "engine/core/shared_library.hpp"

namespace vistaloom {

namespace {

// The first name that cannot be bound ends the call by an exception, so a table that is returned
// has every pointer set.
CurlLibrary Bind(const SharedLibrary& library) {
    CurlLibrary curl;
    library.Bind(curl.easyInit, "curl_easy_init");
    library.Bind(curl.easySetopt, "curl_easy_setopt");
    library.Bind(curl.easyGetinfo, "curl_easy_getinfo");
    library.Bind(curl.easyStrerror, "curl_easy_strerror");
    library.Bind(curl.easyCleanup, "curl_easy_cleanup");
    library.Bind(curl.slistAppend, "curl_slist_append");
    library.Bind(curl.slistFreeAll, "curl_slist_free_all");
    library.Bind(curl.multiInit, "curl_multi_init");
    library.Bind(curl.multiAddHandle, "curl_multi_add_handle");
    library.Bind(curl.multiRemoveHandle, "curl_multi_remove_handle");
    library.Bind(curl.multiPerform, "curl_multi_perform");
    library.Bind(curl.multiInfoRead, "curl_multi_info_read");
    library.Bind(curl.multiPoll, "curl_multi_poll");
    library.Bind(curl.multiWakeup, "curl_multi_wakeup");
    library.Bind(curl.multiCleanup, "curl_multi_cleanup");
    return curl;
}

}  // namespace

const CurlLibrary& CurlLibrary::Open(const std::string& fileName) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<const CurlLibrary>> opened;
    // Held through loading and set-up, so threads that ask at the same time wait for one finished
    // table.
    std::lock_guard lock(mutex);
    auto found = opened.find(fileName);
    if (found == opened.end()) {
        const SharedLibrary library(fileName);
        // The table is stored only after binding and global set-up, so an exception leaves no
        // entry and a later call tries again. Set-up also has to come before a caller can make a
        // handle.
        auto curl = std::make_unique<const CurlLibrary>(Bind(library));
        decltype(&curl_global_init) globalInit = nullptr;
        library.Bind(globalInit, "curl_global_init");
        globalInit(CURL_GLOBAL_DEFAULT);
        found = opened.emplace(fileName, std::move(curl)).first;
    }
    return *found->second;
}

}  // namespace vistaloom
