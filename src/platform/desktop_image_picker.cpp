/*
 * Runs a file chooser as a child process and turns its output and exit status into one answer.
 * PickImage starts the child with a pipe and gives the reading end to a helper thread, which reads
 * to the end, waits for the exit and posts the result. `childMutex` guards `child` and `closing`,
 * the state shared between the helper and the owning thread.
 */
#include "platform/desktop_image_picker.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "engine/core/log.hpp"
#include "platform/toast.hpp"

extern char** environ;

namespace vistaloom {
namespace {

// Everything the chooser writes to its standard output, up to its end.
std::string ReadAll(int output) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(output, buffer, sizeof buffer);
        if (count > 0) {
            // Output may come in several pieces, so reading goes on until the end; an interrupted
            // read is repeated, and another error returns what has arrived so far.
            text.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            return text;
        }
    }
}

// The choice a chooser that ended with `status` and printed `output` made.
std::optional<std::filesystem::path> Outcome(int status, std::string output) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 1) {
        Log("image chooser: cancelled");
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log("image chooser: ended without a choice (status ", status, ")");
        return std::nullopt;
    }
    // Drops just the one line break that follows the path, so "/home/b.png\n" becomes
    // "/home/b.png".
    if (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    if (output.empty()) {
        Log("image chooser: no file named");
        return std::nullopt;
    }
    return std::filesystem::path(output);
}

// Starts `command` with its standard output on `output` and its error output (toolkit warnings)
// discarded; returns the child, or -1 with `error` set.
pid_t Start(const std::vector<std::string>& command, int output, int& error) {
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The pointers borrow the strings of `command`, which must stay unchanged during the call. The
    // list has to end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : command) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    error = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : -1;
}

}  // namespace

std::vector<std::string> DesktopImagePicker::SystemChooser() {
    // Patterns are matched case by case, and cameras name their files in capitals.
    return {"zenity", "--file-selection", "--title=Choose a picture",
            "--file-filter=Images | *.png *.jpg *.jpeg *.PNG *.JPG *.JPEG"};
}

DesktopImagePicker::DesktopImagePicker(MainThreadQueue& answers, std::vector<std::string> argv)
    : queue(answers), command(std::move(argv)) {}

DesktopImagePicker::~DesktopImagePicker() {
    {
        std::lock_guard<std::mutex> lock(childMutex);
        closing = true;
        if (child > 0) {
            ::kill(child, SIGTERM);
        }
    }
    // Joined outside the lock, because the helper needs that lock to finish.
    JoinHelper();
}

void DesktopImagePicker::PickImage(ImagePickedCallback onPicked) {
    if (ChooserOpen()) {
        Log("image chooser: already open");
        queue.Post([onPicked = std::move(onPicked)] { onPicked(std::nullopt); });
        return;
    }
    // The last helper may still be on its way out after clearing `child`. It must be joined before
    // `helper` is assigned below, since assigning to a joinable std::thread ends the program.
    JoinHelper();
    int pipeEnds[2];
    int error = 0;
    pid_t started = -1;
    // Close-on-exec keeps the pipe out of other programs started meanwhile; one that held the
    // writing end would keep ReadAll from seeing the end. The chooser's own copy on standard
    // output stays open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = errno;
    } else {
        // The parent's writing end is closed right after this, or ReadAll would wait forever on a
        // pipe that this process itself keeps open.
        started = Start(command, pipeEnds[1], error);
        ::close(pipeEnds[1]);
        if (started < 0) {
            ::close(pipeEnds[0]);
        }
    }
    if (started < 0) {
        Log("image chooser: ", command.empty() ? "" : command[0], " cannot start (",
            std::strerror(error), "); no pictures can be chosen");
        if (toast != nullptr) {
            toast->Show("No file chooser on this computer");
        }
        queue.Post([onPicked = std::move(onPicked)] { onPicked(std::nullopt); });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(childMutex);
        // Set before the helper starts, as AwaitAnswer reads the pid from here.
        child = started;
    }
    helper = std::thread(&DesktopImagePicker::AwaitAnswer, this, pipeEnds[0], std::move(onPicked));
}

void DesktopImagePicker::AwaitAnswer(int output, ImagePickedCallback onPicked) {
    // Reads before waiting for the exit, so a chooser that fills the pipe cannot block while this
    // thread waits for it.
    std::string printed = ReadAll(output);
    ::close(output);
    pid_t running = -1;
    {
        std::lock_guard<std::mutex> lock(childMutex);
        running = child;
    }
    // Waits for the end without reaping, so the pid cannot be reused while the destructor may
    // still signal it; reaped under the lock below.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(running), &info, WEXITED | WNOWAIT) != 0 &&
           errno == EINTR) {
    }
    int status = 0;
    // Reaping and clearing `child` under one lock means the destructor sees either a pid that is
    // still this child's or -1. The lock is kept for the post too, so once `closing` is set
    // nothing more is queued.
    std::lock_guard<std::mutex> lock(childMutex);
    ::waitpid(running, &status, 0);
    child = -1;
    if (closing) {
        return;
    }
    queue.Post([onPicked = std::move(onPicked), answer = Outcome(status, std::move(printed))] {
        onPicked(answer);
    });
}

bool DesktopImagePicker::ChooserOpen() {
    std::lock_guard<std::mutex> lock(childMutex);
    return child > 0;
}

void DesktopImagePicker::JoinHelper() {
    if (helper.joinable()) {
        helper.join();
    }
}

}  // namespace vistaloom
