/*
 * Runs the desktop image picker with small command-line programs in place of a real file chooser
 * and checks the answer each one leads to. The picker starts the program, and its answer reaches
 * the callback when the test drains the MainThreadQueue, so tests wait in a loop that drains. A
 * path comes back only from a program that succeeds and prints one; the other endings shown here
 * give an empty answer. The last test covers overlapping requests and destroying the picker while
 * its chooser is open.
 */
#include "platform/desktop_image_picker.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/fake_toast.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

// Collects answers in order of arrival. Record's callback keeps a pointer to this object, so it
// has to outlive the picker and any drain that may still call back.
struct Answers {
    std::vector<std::optional<std::filesystem::path>> received;

    ImagePickedCallback Record() {
        return [this](std::optional<std::filesystem::path> file) { received.push_back(file); };
    }
};

// Drains the queue until `count` answers came (or a few seconds pass).
void AwaitAnswers(MainThreadQueue& queue, const Answers& answers, std::size_t count) {
    // 500 rounds of 10 ms allow about five seconds, and the loop ends as soon as enough answers
    // are in. The caller must still check the count.
    for (int i = 0; i < 500 && answers.received.size() < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        queue.Drain();
    }
}

// The process id a stand-in chooser wrote into `pidFile` once it runs (0 if it never did).
pid_t StartedProcess(const std::filesystem::path& pidFile) {
    pid_t process = 0;
    for (int i = 0; i < 500 && process == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream text(pidFile);
        // Leaves 0 while the file is missing or empty, so the loop tries again until a number can
        // be read.
        text >> process;
    }
    return process;
}

struct ChooserCase {
    const char* name;
    std::vector<std::string> command;
    std::optional<std::filesystem::path> answer;
};

TEST(DesktopImagePickerTest, TheChoosersExitAndOutputMakeTheAnswer) {
    const ChooserCase cases[] = {
        // The argument reaches the program untouched by any shell.
        {"a choice",
         {"printf", "%s\n", "/home/p/My $(pics); rm x.jpg"},
         "/home/p/My $(pics); rm x.jpg"},
        {"a cancel", {"sh", "-c", "exit 1"}, std::nullopt},
        {"a failure with output", {"sh", "-c", "echo /tmp/a.png; exit 5"}, std::nullopt},
        {"a success naming nothing", {"true"}, std::nullopt},
    };
    for (const ChooserCase& test : cases) {
        MainThreadQueue queue;
        Answers answers;
        DesktopImagePicker picker(queue, test.command);
        picker.PickImage(answers.Record());
        // Checked before any drain: even a program that ends at once must not call back from
        // within PickImage.
        EXPECT_TRUE(answers.received.empty())
            << test.name << ": answered later, on the main thread";
        AwaitAnswers(queue, answers, 1);
        ASSERT_EQ(answers.received.size(), 1u) << test.name;
        EXPECT_EQ(answers.received[0], test.answer) << test.name;
    }
}

TEST(DesktopImagePickerTest, AMissingChooserAnswersNothingAndSaysSo) {
    MainThreadQueue queue;
    FakeToast toast;
    Answers answers;
    DesktopImagePicker picker(queue, {"no-such-chooser-anywhere"});
    picker.SetToast(&toast);
    picker.PickImage(answers.Record());
    // One drain without waiting is enough here, as no program was started that could take time.
    queue.Drain();
    ASSERT_EQ(answers.received.size(), 1u);
    EXPECT_EQ(answers.received[0], std::nullopt);
    EXPECT_EQ(toast.Messages().size(), 1u);
}

TEST(DesktopImagePickerTest, OneChooserAtATimeAndAnOpenOneClosesWithThePicker) {
    MainThreadQueue queue;
    Answers answers;
    const std::filesystem::path pidFile = ScratchFolder() / "chooser.pid";
    pid_t chooser = 0;
    {
        // With sh -c, the argument after the script becomes $0, here the pid file's path. The exec
        // keeps the process id, so the number written is that of the sleeping process itself.
        DesktopImagePicker picker(
            queue, {"sh", "-c", "echo $$ > \"$0\"; exec sleep 600", pidFile.string()});
        picker.PickImage(answers.Record());
        picker.PickImage(answers.Record());
        AwaitAnswers(queue, answers, 1);
        ASSERT_EQ(answers.received.size(), 1u) << "the second request is turned away at once";
        EXPECT_EQ(answers.received[0], std::nullopt);
        // Waits until the chooser is really running, so that leaving the scope closes a live
        // process.
        chooser = StartedProcess(pidFile);
        ASSERT_GT(chooser, 0);
    }
    // Signal 0 sends nothing and only asks whether the process exists. An ended process that
    // nobody waited for would still be found, so the failure shows it was reaped too.
    EXPECT_NE(::kill(chooser, 0), 0) << "the open chooser was closed and reaped with the picker";
    queue.Drain();
    EXPECT_EQ(answers.received.size(), 1u) << "the closed chooser's request is never answered";

    // This program prints no newline, and the path must be accepted without one.
    DesktopImagePicker picker(queue, {"printf", "/tmp/b.png"});
    picker.PickImage(answers.Record());
    AwaitAnswers(queue, answers, 2);
    picker.PickImage(answers.Record());
    AwaitAnswers(queue, answers, 3);
    ASSERT_EQ(answers.received.size(), 3u) << "a chooser that ended lets the next open";
    EXPECT_EQ(answers.received[2], std::filesystem::path("/tmp/b.png"));
}

}  // namespace
}  // namespace vistaloom
