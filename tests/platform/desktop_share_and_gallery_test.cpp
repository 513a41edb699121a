/*
 * Checks the desktop share sheet and gallery saver through their callbacks, which must run during
 * Update and not inside the call that started the work. ShareWith builds a new sheet for each
 * case, polls it and returns its one answer, with commands such as true and false standing for
 * viewers that work or fail. The saver test queues several saves into a scratch folder, updates
 * once, then compares the answers with the files on disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/desktop_gallery_saver.hpp"
#include "platform/desktop_share_sheet.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

// Updates the sheet until it answers (or a few seconds pass); returns the answer.
EShareResult ShareWith(bool canShow, std::vector<std::string> viewers) {
    DesktopShareSheet sheet(canShow, std::move(viewers));
    ShareRequest request;
    request.file = ScratchFolder() / "shared img.jpg";
    request.text = "Play with me #vistaloom";
    int answers = 0;
    EShareResult answer = EShareResult::Undetermined;
    sheet.Share(request, [&](EShareResult result, const std::string&) {
        ++answers;
        answer = result;
    });
    EXPECT_EQ(answers, 0) << "answered on a later update, never inside Share";
    // Viewers run on their own time, so this polls: 300 rounds of 10 ms, about 3 s at most.
    for (int i = 0; i < 300 && answers == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        sheet.Update();
    }
    // One more update after the answer, so that a sheet answering twice would show up as a count
    // of 2.
    sheet.Update();
    EXPECT_EQ(answers, 1);
    return answer;
}

TEST(DesktopShareSheetTest, SharedOnlyWhenAViewerStarted) {
    EXPECT_EQ(ShareWith(true, {"true"}), EShareResult::Shared);
    // A viewer that fails hands over to the next one.
    EXPECT_EQ(ShareWith(true, {"false", "true"}), EShareResult::Shared);
    // Neither an unknown command nor one that exits with an error counts as shared, and the list
    // ends there.
    EXPECT_EQ(ShareWith(true, {"no-such-viewer-anywhere", "false"}), EShareResult::NotShared);
    EXPECT_EQ(ShareWith(false, {"true"}), EShareResult::NotShared) << "nothing to show it on";
}

TEST(DesktopGallerySaverTest, WritesAPngIntoTheAlbumFolderAndAnswersOnUpdate) {
    const std::filesystem::path pictures = ScratchFolder();
    DesktopGallerySaver saver(pictures);
    std::vector<std::pair<bool, std::string>> answers;
    const auto record = [&answers](bool success, const std::string& path) {
        answers.emplace_back(success, path);
    };
    const Image image(6, 4, {10, 20, 30, 255});
    // All three saves are made before the update, and the checks below read the answers in call
    // order.
    saver.SaveImageToGallery(image, "Vistaloom", "Sea Life4", record);
    // A name cannot reach outside the album.
    saver.SaveImageToGallery(image, "Vistaloom", "../../escape", record);
    // A JPEG name (any letter case) is kept, and the image stored as JPEG.
    saver.SaveImageToGallery(image, "Vistaloom", "Shot.JPG", record);
    EXPECT_TRUE(answers.empty());
    saver.Update();
    ASSERT_EQ(answers.size(), 3u);
    std::ifstream jpeg(pictures / "Vistaloom" / "Shot.JPG", std::ios::binary);
    // A JPEG stream begins with the bytes FF D8, while a PNG begins with 89.
    EXPECT_EQ(jpeg.get(), 0xFF);
    EXPECT_EQ(jpeg.get(), 0xD8);
    const std::filesystem::path stored = pictures / "Vistaloom" / "Sea Life4.png";
    EXPECT_EQ(answers[0], std::make_pair(true, stored.string()));
    const Image read = ReadImage(stored);
    EXPECT_EQ(read.width, 6);
    // (5, 3) is the last pixel of a 6 by 4 image; PNG is lossless, so its colour must match
    // exactly.
    EXPECT_EQ(read.At(5, 3), glm::u8vec4(10, 20, 30, 255));
    EXPECT_TRUE(answers[1].first);
    EXPECT_EQ(std::filesystem::path(answers[1].second).parent_path(), pictures / "Vistaloom");

    DesktopGallerySaver blocked(stored);  // a file where the folder should be
    blocked.SaveImageToGallery(image, "Vistaloom", "Toys2", record);
    blocked.Update();
    EXPECT_EQ(answers.back(), std::make_pair(false, std::string()));
}

}  // namespace
}  // namespace vistaloom
