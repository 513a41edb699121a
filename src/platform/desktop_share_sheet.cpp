/*
 * Copies the text to the clipboard, starts an image viewer as a child process and judges the share
 * by how that process fares. Share only starts things and files a pending entry; Update polls the
 * children without blocking, falls back to the next viewer when one fails, and gives the answers.
 * A child still running after the grace time moves to `running`, where it is kept only to be
 * reaped.
 */
#include "platform/desktop_share_sheet.hpp"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "engine/core/log.hpp"

// POSIX leaves this declaration to the program; it passes our own environment on to the viewer.
extern char** environ;

namespace vistaloom {
namespace {

// True once the child has ended; `succeeded` tells how.
bool Ended(pid_t child, bool& succeeded) {
    int status = 0;
    // WNOHANG keeps the frame from waiting. A result of 0 means still running; an error (-1)
    // counts as ended without success. A reported end also reaps the child, so its pid must not be
    // polled again.
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == 0) {
        return false;
    }
    succeeded = done == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return true;
}

void PutOnClipboard(const ShareRequest& request) {
    const std::string text =
        request.link.empty() ? request.text : request.text + " " + request.link;
    // SDL's clipboard needs the video subsystem, which may not be running, so the text is logged
    // instead.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0) {
        Log("share: the clipboard is not available; the text was \"", text, "\"");
    }
}

}  // namespace

std::vector<std::string> DesktopShareSheet::SystemViewers() {
    return {"xdg-open", "display"};
}

DesktopShareSheet::DesktopShareSheet(bool show, std::vector<std::string> viewerCommands)
    : canShow(show), viewers(std::move(viewerCommands)) {}

void DesktopShareSheet::Share(const ShareRequest& request, ShareCallback onResult) {
    PutOnClipboard(request);
    Pending share;
    share.request = request;
    share.onResult = std::move(onResult);
    if (!canShow) {
        Log("share: no display to show ", request.file.string(), " on");
        // Result stays NotShared, and the callback still waits for Update rather than running
        // inside Share.
        share.answered = true;
    } else if (!StartViewer(share)) {
        share.answered = true;
    }
    pending.push_back(std::move(share));
}

bool DesktopShareSheet::StartViewer(Pending& share) {
    const std::string file = share.request.file.string();
    // Resumes at `share.viewer` and leaves it on the viewer that started, so Update can step past
    // it if that one fails. An empty list fails at once.
    for (; share.viewer < viewers.size(); ++share.viewer) {
        const std::string& viewer = viewers[share.viewer];
        // No shell: the path reaches the viewer as one argument, whatever it holds.
        std::vector<char*> argv = {const_cast<char*>(viewer.c_str()),
                                   const_cast<char*>(file.c_str()), nullptr};
        pid_t child = -1;
        if (::posix_spawnp(&child, viewer.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
            share.child = child;
            share.started = std::chrono::steady_clock::now();
            return true;
        }
    }
    Log("share: no image viewer could be started for ", file);
    return false;
}

void DesktopShareSheet::Update() {
    // Reaps finished viewers so they don't linger as zombies; how they ended no longer matters.
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [](pid_t child) {
                                     bool ignored = false;
                                     return Ended(child, ignored);
                                 }),
                  running.end());
    for (Pending& share : pending) {
        if (share.answered) {
            continue;
        }
        bool succeeded = false;
        if (Ended(share.child, succeeded)) {
            if (succeeded) {
                share.answered = true;
                share.result = EShareResult::Shared;
            } else {
                // If the first viewer exits with code 3 after 200 ms, the second is started with a
                // fresh grace time, as StartViewer resets `started`. With none left, the share is
                // answered as NotShared.
                ++share.viewer;
                share.answered = !StartViewer(share);
            }
        } else if (std::chrono::steady_clock::now() - share.started >= GRACE) {
            running.push_back(share.child);
            share.answered = true;
            share.result = EShareResult::Shared;
        }
    }
    // Answered outside the loop: a callback may share again.
    std::vector<Pending> done;
    // Erasing in place keeps the order, so callbacks run in the order the shares were made.
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->answered) {
            done.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pending& share : done) {
        if (share.onResult) {
            share.onResult(share.result, "");
        }
    }
}

}  // namespace vistaloom
