// Runs the whole game from a test exactly as the executable does, with what it printed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_game.hpp"

namespace vistaloom::testing {

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output
};

// RunGame with the program name "vistaloom" followed by `arguments`.
inline GameRun RunGameAsExecutable(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "vistaloom");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    GameRun run;
    ::testing::internal::CaptureStdout();
    run.exitCode = RunGame(static_cast<int>(argv.size()), argv.data());
    run.output = ::testing::internal::GetCapturedStdout();
    return run;
}

}  // namespace vistaloom::testing
