// The browser's share sheet: the picture file with the text and link through Web Share where the
// browser shares files (most phones), a download of the picture otherwise, whose fate the game
// cannot learn (Undetermined).
#pragma once

#include "platform/share_sheet.hpp"
#include "platform/web/page_files.hpp"

namespace vistaloom {

class WebShareSheet : public ShareSheet {
public:
    explicit WebShareSheet(PageFiles& files);

    void Share(const ShareRequest& request, ShareCallback onResult) override;

private:
    PageFiles& files;
};

}  // namespace vistaloom
