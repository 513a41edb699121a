/*
 * Reads the whole picture into memory and hands the bytes to the page with a name, type, text and
 * link. The page's outcome comes back later through a callback and is translated into the game's
 * share result, while a file that cannot be opened is answered at once.
 */
#include "platform/web/web_share_sheet.hpp"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.hpp"

namespace vistaloom {
namespace {

// The ending alone decides, and the comparison is case-sensitive: "a.jpeg" gives image/jpeg,
// anything other than the two listed endings gives image/png.
std::string MimeTypeOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".jpg" || extension == ".jpeg" ? "image/jpeg" : "image/png";
}

}  // namespace

WebShareSheet::WebShareSheet(PageFiles& pageFiles) : files(pageFiles) {}

void WebShareSheet::Share(const ShareRequest& request, ShareCallback onResult) {
    std::ifstream in(request.file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without end-of-file, which is the case caught here.
    if (!in.good() && !in.eof()) {
        LogWarning("share: cannot read ", request.file.string());
        onResult(EShareResult::NotShared, "");
        return;
    }
    // onResult is copied into the callback because the caller's parameter may be gone when the
    // page answers.
    files.Share(bytes, request.file.filename().string(), MimeTypeOf(request.file), request.text,
                request.link, [onResult](EPageFileOutcome outcome) {
                    switch (outcome) {
                        case EPageFileOutcome::Shared:
                            onResult(EShareResult::Shared, "");
                            break;
                        case EPageFileOutcome::Downloaded:
                            onResult(EShareResult::Undetermined, "download");
                            break;
                        case EPageFileOutcome::Cancelled:
                        case EPageFileOutcome::Failed:
                            onResult(EShareResult::NotShared, "");
                            break;
                    }
                });
}

}  // namespace vistaloom
