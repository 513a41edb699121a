/*
 * Runs one picture request at a time between the game and the page. PickImage stores the callback
 * and opens the chooser with a new request number; the page's handlers report back through the
 * exported vistaloom_image_picked, which reaches Answer and then Finish. Finish turns the outcome
 * into a path or an empty optional and posts the callback to the queue, so the callback is not run
 * from inside the browser's event.
 */
#include "platform/web/web_image_picker.hpp"

#include <emscripten/emscripten.h>

#include <array>
#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "platform/toast.hpp"

namespace vistaloom {
namespace {

// The exported C function gets no object from the page, so the live picker is found here; null
// while there is none.
WebImagePicker* pagePicker = nullptr;

// clang-format off
EM_JS(void, OpenImageChooser, (int id, double maxBytes, const char* folderName), {
    const folder = UTF8ToString(folderName);
    const answer = (outcome) => Module._vistaloom_image_picked(id, outcome);
    let input = Module.vistaloomImageInput;
    if (!input) {
        // The element is made once and kept on Module; its handlers are replaced at each request,
        // so they answer with the current id.
        input = document.createElement("input");
        input.type = "file";
        input.accept = "image/*";
        input.style.display = "none";
        document.body.appendChild(input);
        Module.vistaloomImageInput = input;
    }
    // Cleared, so that choosing the same file again is a change too.
    input.value = "";
    input.oncancel = () => answer(1);
    input.onchange = () => {
        const file = input.files && input.files[0];
        if (!file) {
            // The numbers are EOutcome's values by position: 0 Picked, 1 Cancelled, 2 TooLarge, 3
            // Unreadable. Reordering the enum means changing them too.
            answer(1);
            return;
        }
        if (file.size > maxBytes) {
            console.warn("vistaloom: the chosen file has " + file.size + " bytes, too many");
            answer(2);
            return;
        }
        const endings = { "image/png": "png", "image/jpeg": "jpg", "image/gif": "gif",
                          "image/webp": "webp", "image/bmp": "bmp" };
        file.arrayBuffer().then((buffer) => {
            const path = folder + "/" + id + "." + (endings[file.type] || "img");
            FS.mkdirTree(folder);
            FS.writeFile(path, new Uint8Array(buffer));
            Module.vistaloomPickedPath = path;
            answer(0);
        }).catch((error) => {
            console.warn("vistaloom: the chosen file could not be read: " + error);
            answer(3);
        });
    };
    if (navigator.userActivation && !navigator.userActivation.isActive) {
        console.warn("vistaloom: the file picker was asked for without a recent tap; " +
                     "the browser may not show it");
    }
    input.click();
});

// The page sets the path just before answering 0 in the same turn, so it belongs to the request
// being answered. Request 3 with a PNG gives "/tmp/picked/3.png".
EM_JS(void, CopyPickedPath, (char* buffer, int size), {
    stringToUTF8(Module.vistaloomPickedPath || "", buffer, size);
});
// clang-format on

}  // namespace

WebImagePicker::WebImagePicker(MainThreadQueue& answers) : queue(answers) {
    pagePicker = this;
}

WebImagePicker::~WebImagePicker() {
    // A newer picker may have taken the slot; only the registered one clears it.
    if (pagePicker == this) {
        pagePicker = nullptr;
    }
}

void WebImagePicker::PickImage(ImagePickedCallback onPicked) {
    if (pending) {
        // The browser's picker is modal: one that is asked again has closed without a word.
        Log("image picker: the last chooser closed without an answer");
        // Must come before the new callback is stored, or the earlier caller would never hear
        // back.
        Finish(EOutcome::Cancelled);
    }
    std::error_code ignored;
    std::filesystem::remove_all(PICKED_FOLDER, ignored);
    pending = std::move(onPicked);
    OpenImageChooser(++requestId, static_cast<double>(MAX_BYTES), PICKED_FOLDER);
}

void WebImagePicker::Answer(int id, EOutcome outcome) {
    // A late answer to an earlier request carries an older id and is dropped: with requestId at 4,
    // an answer for 3 changes nothing.
    if (pagePicker != nullptr && pagePicker->pending && id == pagePicker->requestId) {
        pagePicker->Finish(outcome);
    }
}

void WebImagePicker::Finish(EOutcome outcome) {
    std::optional<std::filesystem::path> file;
    switch (outcome) {
        case EOutcome::Picked: {
            // Our own short name: PICKED_FOLDER, the request and an ending.
            std::array<char, 128> path{};
            CopyPickedPath(path.data(), static_cast<int>(path.size()));
            file = std::filesystem::path(path.data());
            Log("image picker: picked, copied to ", file->string());
            break;
        }
        case EOutcome::Cancelled:
            Log("image picker: cancelled");
            break;
        case EOutcome::TooLarge:
        case EOutcome::Unreadable:
            Log("image picker: the chosen file was refused (",
                outcome == EOutcome::TooLarge ? "too large" : "unreadable", ")");
            if (toast != nullptr) {
                toast->Show(outcome == EOutcome::TooLarge ? TOO_LARGE_MESSAGE : UNREADABLE_MESSAGE);
            }
            break;
    }
    queue.Post([onPicked = std::move(pending), file] { onPicked(file); });
    // A moved-from callback has no guaranteed state, so it is emptied explicitly; PickImage and
    // Answer read it as "a request is open".
    pending = nullptr;
}

}  // namespace vistaloom

extern "C" EMSCRIPTEN_KEEPALIVE void vistaloom_image_picked(int id, int outcome) {
    vistaloom::WebImagePicker::Answer(id,
                                      static_cast<vistaloom::WebImagePicker::EOutcome>(outcome));
}
