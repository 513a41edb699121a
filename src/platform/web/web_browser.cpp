/*
 * Hands the address to the page's JavaScript, which opens http and https pages in a new tab and
 * refuses the rest.
 */
#include "platform/web/web_browser.hpp"

#include <emscripten/emscripten.h>

#include "engine/core/log.hpp"

namespace vistaloom {
namespace {

// clang-format off
EM_JS(int, OpenInNewTab, (const char* address), {
    const url = UTF8ToString(address);
    const lower = url.toLowerCase();
    if (!lower.startsWith("http://") && !lower.startsWith("https://")) return 0;
    window.open(url, "_blank", "noopener,noreferrer");
    return 1;
});
// clang-format on

}  // namespace

void WebBrowser::OpenUrl(const std::string& address) {
    if (OpenInNewTab(address.c_str()) == 0) {
        LogWarning("web: not opening ", address, ": only http and https pages open");
    }
}

}  // namespace vistaloom
