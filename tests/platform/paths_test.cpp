/*
 * Checks which folders Paths picks from environment variables or program arguments, when it
 * creates them, and how it reports a folder it cannot use or an argument without a value. The
 * environment belongs to the whole process, so ScopedVariable changes it for one scope and
 * restores it afterwards. Tests that touch the disk work beneath ScratchFolder().
 */
#include "platform/paths.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    // Saves the old value before changing it, as a copy, because setenv may invalidate the pointer
    // from getenv. A null value clears the variable. The name is kept as a bare pointer and must
    // outlive this object, as a string literal does.
    ScopedVariable(const char* variableName, const char* value) : name(variableName) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    // Empty means the variable was not set at all, which the destructor restores differently from
    // one set to an empty string.
    std::optional<std::string> previous;
};

TEST(Paths, FollowXdgVariablesAndFallBackToHomeForRelativeOrMissingOnes) {
    const auto root = ScratchFolder();
    const std::string home = (root / "home").string();
    const std::string xdgData = (root / "xdg-data").string();
    ScopedVariable homeVariable("HOME", home.c_str());
    {
        ScopedVariable data("XDG_DATA_HOME", xdgData.c_str());
        // A relative path is not accepted here, so the cache falls back to .cache under HOME.
        ScopedVariable cache("XDG_CACHE_HOME", "relative/cache");
        const Paths paths = Paths::FromEnvironment();
        EXPECT_EQ(paths.DataFolder(), root / "xdg-data" / "vistaloom");
        EXPECT_EQ(paths.CacheFolder(), root / "home" / ".cache" / "vistaloom");
        EXPECT_EQ(paths.TemporaryFolder(), root / "home" / ".cache" / "vistaloom" / "tmp");
    }
    ScopedVariable data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Paths::FromEnvironment().DataFolder(),
              root / "home" / ".local" / "share" / "vistaloom");
}

TEST(Paths, DataDirArgumentPutsEverythingUnderOneRootAndCreatesFoldersOnDemand) {
    const auto root = ScratchFolder() / "profile";
    for (const auto& args : {std::vector<std::string>{"game", "--data-dir", root.string(), "-v"},
                             std::vector<std::string>{"game", "--data-dir=" + root.string()}}) {
        const Paths paths = Paths::FromArguments(args);
        // Parsing creates no folder; the getters below do. This holds for the second spelling only
        // because the loop removes the root at its end.
        EXPECT_FALSE(std::filesystem::exists(root / "cache"));
        EXPECT_EQ(paths.DataFolder(), root / "data");
        EXPECT_TRUE(std::filesystem::is_directory(root / "data"));
        EXPECT_EQ(paths.TemporaryFolder(), root / "cache" / "tmp");
        EXPECT_TRUE(std::filesystem::is_directory(root / "cache" / "tmp"));
        EXPECT_EQ(paths.LogFile(), root / "data" / "vistaloom.log");
        std::filesystem::remove_all(root);
    }
}

TEST(Paths, ADataFolderThatCannotTakeFilesSaysWhy) {
    const auto scratch = ScratchFolder();
    const Paths usable = Paths::UnderRoot(scratch / "usable");
    EXPECT_EQ(usable.DataFolderProblem(), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(scratch / "usable" / "data")) << "the probe stays";

    // A file where the folder should be.
    std::filesystem::create_directories(scratch / "blocked");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // folder check runs.
    std::ofstream(scratch / "blocked" / "data") << "not a folder";
    const std::optional<std::string> problem =
        Paths::UnderRoot(scratch / "blocked").DataFolderProblem();
    ASSERT_TRUE(problem.has_value());
    // rfind with position 0 tests for a prefix, leaving the rest of the message free.
    EXPECT_EQ(problem->rfind("cannot be created", 0), 0u) << *problem;
    std::filesystem::remove_all(scratch);
}

TEST(Paths, DataDirArgumentWithoutAFolderIsAClearError) {
    EXPECT_THROW(Paths::FromArguments({"game", "--data-dir"}), std::invalid_argument);
    EXPECT_THROW(Paths::FromArguments({"game", "--data-dir="}), std::invalid_argument);
}

}  // namespace
}  // namespace vistaloom
