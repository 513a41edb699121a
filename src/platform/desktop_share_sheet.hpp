// The desktop share sheet: the shared image opens in the system's image viewer (xdg-open, else
// ImageMagick's display) and the text and link go on the clipboard, for the player to paste
// wherever they share. A share counts as shared once a viewer has started (it is still running,
// or ended well, after a short grace time) and as not shared when none could start, or when the
// sheet was built without a display (headless runs). Answers are given from Update. Viewers stay
// open for the player when the game quits.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/share_sheet.hpp"

namespace vistaloom {

class DesktopShareSheet : public ShareSheet {
public:
    // The system's viewers, tried in order; each gets the image's path as its one argument.
    static std::vector<std::string> SystemViewers();
    // A viewer still running after this long has opened the picture.
    static constexpr std::chrono::milliseconds GRACE{1500};

    // `canShow` false: no viewer is ever started (nothing to show it on).
    explicit DesktopShareSheet(bool canShow, std::vector<std::string> viewers = SystemViewers());

    void Share(const ShareRequest& request, ShareCallback onResult) override;
    // Answers the shares whose viewer has proved itself one way or the other. Main thread, each
    // frame.
    void Update();

private:
    struct Pending {
        ShareRequest request;
        ShareCallback onResult;
        std::size_t viewer = 0;
        pid_t child = -1;
        std::chrono::steady_clock::time_point started;
        // Decided, waiting to be answered on the next Update.
        bool answered = false;
        EShareResult result = EShareResult::NotShared;
    };

    // Starts the next viewer of `pending` that can run; false when none is left.
    bool StartViewer(Pending& pending);

    bool canShow;
    std::vector<std::string> viewers;
    std::vector<Pending> pending;
    // Viewers that outlived their grace time, reaped when they end.
    std::vector<pid_t> running;
};

}  // namespace vistaloom
