// The desktop's image chooser: a file chooser program (zenity's file selection by default) run
// without a shell, its answer read from its standard output on a helper thread and handed to the
// main thread through the queue. The program's exit tells the outcome: 0 with a path is a choice,
// 1 is the player's cancel, anything else (or a program that cannot start) counts as no choice,
// with a log line and a toast when the program is missing.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.hpp"
#include "platform/image_picker.hpp"

namespace vistaloom {

class Toast;

class DesktopImagePicker : public ImagePicker {
public:
    // zenity's file selection, showing image files only.
    static std::vector<std::string> SystemChooser();

    // `command` is the chooser's argv (program first, found on PATH). Answers go through `queue`,
    // which must outlive this picker.
    explicit DesktopImagePicker(MainThreadQueue& queue,
                                std::vector<std::string> command = SystemChooser());
    // Closes a chooser still open (its request is never answered) and waits for the helper.
    ~DesktopImagePicker() override;
    DesktopImagePicker(const DesktopImagePicker&) = delete;
    DesktopImagePicker& operator=(const DesktopImagePicker&) = delete;

    void PickImage(ImagePickedCallback onPicked) override;

    // Where to say that no chooser could open; the scene's toast, set for each scene (may be
    // null).
    void SetToast(Toast* sceneToast) { toast = sceneToast; }

private:
    // Reads the chooser's answer, waits for it to end and posts the outcome. Helper thread.
    void AwaitAnswer(int output, ImagePickedCallback onPicked);
    bool ChooserOpen();
    // Joins the helper of the last chooser, which has ended or is ending.
    void JoinHelper();

    MainThreadQueue& queue;
    std::vector<std::string> command;
    Toast* toast = nullptr;
    std::thread helper;
    std::mutex childMutex;
    // The running chooser, -1 once it has been waited for.
    pid_t child = -1;
    // Set when this picker goes: the helper then posts nothing.
    bool closing = false;
};

}  // namespace vistaloom
