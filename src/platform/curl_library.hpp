// The libcurl functions the web client calls, from the library opened at run time: linked, it
// and the TLS, name and compression libraries it needs would all load before the game's first
// frame, which sends nothing.
#pragma once

#include <curl/curl.h>

#include <string>

namespace vistaloom {

struct CurlLibrary {
    static constexpr const char* FILE_NAME = "libcurl.so.4";

    // The library in `fileName`, opened and given curl's global set-up on the first call for
    // that file (from any thread, once); it stays for the life of the process. Throws
    // SharedLibraryError when the library or one of the functions is missing.
    static const CurlLibrary& Open(const std::string& fileName = FILE_NAME);

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
};

}  // namespace vistaloom
