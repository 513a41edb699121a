/*
 * Checks the logger through its two outlets, captures that hold lines in memory and a log file on
 * disk. A line goes to the innermost capture alive at that moment, so captures nest by scope. For
 * the file, the tests pin what lands between SetLogFile and CloseLogFile, and what happens when
 * opening fails.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/log_capture.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

TEST(Log, CaptureSeesExactTextsByLevelAndNestedCapturesRestore) {
    LogCapture outer;
    Log("NEW AD TIME: ", 45);
    {
        LogCapture inner;
        LogError("DWLog e: ", "boom");
        EXPECT_EQ(inner.Lines(), std::vector<std::string>{"DWLog e: boom"});
    }
    LogWarning("late");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"NEW AD TIME: 45", "late"}));
    EXPECT_EQ(outer.Lines(ELogLevel::Warning), std::vector<std::string>{"late"});
    EXPECT_TRUE(outer.Contains("AD TIME"));
}

TEST(Log, FileGetsWholeLinesAppendedFromManyThreads) {
    const auto path = ScratchFolder() / "vistaloom.log";
    // The temporary stream closes here, so its line is in the file before SetLogFile opens it.
    std::ofstream(path) << "from an earlier run\n";
    ASSERT_TRUE(SetLogFile(path.string()));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                Log("thread ", t, " line ", i, " ", std::string(64, 'x'));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    LogError("last");
    CloseLogFile();
    Log("after closing");

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // One earlier line, 4 threads times 200 lines and the final error make 802, so the line logged
    // after closing must be missing.
    ASSERT_EQ(lines.size(), 802u);
    EXPECT_EQ(lines.front(), "from an earlier run");
    EXPECT_EQ(lines.back(), "Error: last");
    // Lines of different threads may follow in any order, but a torn line would lose its prefix or
    // its 64 closing letters.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("thread ", 0), 0u) << lines[i];
        EXPECT_EQ(lines[i].substr(lines[i].size() - 64), std::string(64, 'x'));
    }
}

TEST(Log, UnopenableFileIsReportedAndLoggingGoesOn) {
    LogCapture capture;
    EXPECT_FALSE(SetLogFile((ScratchFolder() / "missing" / "vistaloom.log").string()));
    Log("still here");
    EXPECT_TRUE(capture.Contains("Cannot open the log file"));
    EXPECT_TRUE(capture.Contains("still here"));
}

}  // namespace
}  // namespace vistaloom
