// The device's share sheet: a file, a link and a text handed to whatever the player picks, with
// an answer on the main thread. Implementations: DesktopShareSheet (opens the image in the
// system's viewer, text and link on the clipboard) and FakeShareSheet (scripted, for tests).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace vistaloom {

enum class EShareResult { Undetermined, Shared, NotShared };

struct ShareRequest {
    std::filesystem::path file;
    std::string link;
    std::string text;
};

// The outcome and, when known, where it went (an app's name; empty otherwise).
using ShareCallback = std::function<void(EShareResult result, const std::string& shareTarget)>;

class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    // Opens the sheet for `request`; onResult runs once, later, on the main thread.
    virtual void Share(const ShareRequest& request, ShareCallback onResult) = 0;
};

}  // namespace vistaloom
