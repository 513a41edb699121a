// A fresh, empty folder per test under the build's test output, named after the running test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vistaloom {

inline std::filesystem::path ScratchFolder() {
    const char* output = std::getenv("VISTALOOM_TEST_OUTPUT");
    const std::filesystem::path base = output != nullptr
                                           ? std::filesystem::path(output)
                                           : std::filesystem::temp_directory_path() / "vistaloom";
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    const std::filesystem::path folder = base / "scratch" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace vistaloom
