/*
 * Starts a program with its stderr on a pipe, scans each line as it arrives for fixed phrases, and
 * builds a ChildRun from those lines, the exit status and the kernel's usage record. The pipe is
 * read to its end before the child is waited for, so it keeps draining while the child writes.
 */
#include "child_run.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace vistaloom {
namespace {

constexpr const char* FIRST_PRESENT_LINE = "first frame presented";
constexpr const char* FIRST_SCENE_FRAME_LINE = "first scene frame presented";
constexpr const char* TEXTURE_PEAK_LINE = "texture memory peak ";
constexpr const char* LONGEST_FRAME_LINE = "longest frame after the first ";

// Milliseconds since start, stored in `mark` the first time `line` holds `text`.
void MarkFirst(const std::string& line, const char* text,
               std::chrono::steady_clock::time_point start, double& mark) {
    // A negative mark means not yet seen, so a repeated line leaves the first time in place.
    if (mark < 0 && line.find(text) != std::string::npos) {
        mark = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count();
    }
}

// The number after `text` in `line`, stored in `value` scaled by `scale`, when the line holds it.
void ReadNumber(const std::string& line, const char* text, double scale, double& value) {
    const std::size_t at = line.find(text);
    if (at != std::string::npos) {
        // strtod stops at the first character that is not part of the number, so a unit after it
        // is ignored. A later matching line overwrites the value.
        value = std::strtod(line.c_str() + at + std::strlen(text), nullptr) * scale;
    }
}

}  // namespace

ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);

    ChildRun run;
    // Taken before the spawn, so creating the process counts towards both times.
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end has to close as well, or fgets would wait forever for the end of the
    // pipe.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return run;
    }
    // Line by line, so the time is taken when the line arrives, not when the child ends.
    FILE* output = ::fdopen(pipeEnds[0], "r");
    char line[4096];
    while (std::fgets(line, sizeof line, output) != nullptr) {
        MarkFirst(line, FIRST_PRESENT_LINE, start, run.firstPresentMs);
        MarkFirst(line, FIRST_SCENE_FRAME_LINE, start, run.firstSceneFrameMs);
        // Bytes to MiB: 268435456 becomes 256.
        ReadNumber(line, TEXTURE_PEAK_LINE, 1.0 / (1024.0 * 1024.0), run.texturePeakMiB);
        ReadNumber(line, LONGEST_FRAME_LINE, 1.0, run.longestFrameMs);
    }
    std::fclose(output);
    int status = 0;
    // wait4 gives the usage of this one child, so earlier runs do not raise its peak.
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    // A child ended by a signal has no exit code and reports -1, as a failed spawn does.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux gives ru_maxrss in KiB: 262144 becomes 256 MiB.
    run.peakResidentMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

}  // namespace vistaloom
