/*
 * Hands bytes to the page's script and matches the later answer to its callback by number.
 * Remember files the callback in a static table under a new id, ShareFile carries that id into the
 * script, and the exported function at the end brings it back to Answer, which removes the entry
 * and posts the callback to its queue. The table is shared by all PageFiles objects, because the
 * script knows only the id. It has no lock, so everything here must run on one thread.
 */
#include "platform/web/page_files.hpp"

#include <emscripten/emscripten.h>

#include <map>
#include <utility>

namespace vistaloom {
namespace {

struct Pending {
    MainThreadQueue* queue = nullptr;
    PageFiles::Callback onDone;
};

std::map<int, Pending>& Requests() {
    static std::map<int, Pending> requests;
    return requests;
}

int nextId = 1;

// clang-format off
EM_JS(void, ShareFile, (int id, const unsigned char* bytes, int size, const char* fileName,
                        const char* mimeType, const char* text, const char* link, int shareIt), {
    const name = UTF8ToString(fileName);
    const type = UTF8ToString(mimeType);
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: type });
    const answer = (outcome) => Module._vistaloom_page_file_answer(id, outcome);
    const download = () => {
        const anchor = document.createElement("a");
        anchor.href = URL.createObjectURL(blob);
        anchor.download = name;
        document.body.appendChild(anchor);
        anchor.click();
        anchor.remove();
        setTimeout(() => URL.revokeObjectURL(anchor.href), 10000);
        answer(2);
    };
    try {
        const file = new File([blob], name, { type: type });
        const data = { files: [file], text: UTF8ToString(text) };
        const url = UTF8ToString(link);
        if (url) data.url = url;
        if (shareIt && navigator.canShare && navigator.canShare({ files: [file] })) {
            // The numbers passed to answer follow the order of EPageFileOutcome, so the two must
            // change together. AbortError is how Web Share reports a sheet the player dismissed.
            navigator.share(data).then(() => answer(0), (error) => {
                answer(error && error.name === "AbortError" ? 1 : 3);
            });
            return;
        }
        // This answers before ShareFile returns, which works because Remember has already stored
        // the callback. The outcome says the download was started, not that the file was saved.
        download();
    } catch (error) {
        console.warn("vistaloom: cannot hand over " + name + ": " + error);
        answer(3);
    }
});
// clang-format on

}  // namespace

PageFiles::PageFiles(MainThreadQueue& mainThread) : queue(mainThread) {}

PageFiles::~PageFiles() {
    // Answers still to come find nobody to tell.
    for (auto& [id, pending] : Requests()) {
        if (pending.queue == &queue) {
            // The entry stays with an empty callback, so a late answer still finds and erases it,
            // without touching a queue that may be gone.
            pending.onDone = nullptr;
        }
    }
}

int PageFiles::Remember(Callback onDone) {
    const int id = nextId++;
    Requests()[id] = Pending{&queue, std::move(onDone)};
    return id;
}

void PageFiles::Share(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                      const std::string& mimeType, const std::string& text, const std::string& link,
                      Callback onDone) {
    // The script copies the bytes and strings during the call, so the caller may free them once
    // Share returns, even with the share sheet still open.
    ShareFile(Remember(std::move(onDone)), bytes.data(), static_cast<int>(bytes.size()),
              fileName.c_str(), mimeType.c_str(), text.c_str(), link.c_str(), 1);
}

void PageFiles::Download(const std::vector<std::uint8_t>& bytes, const std::string& fileName,
                         const std::string& mimeType, Callback onDone) {
    ShareFile(Remember(std::move(onDone)), bytes.data(), static_cast<int>(bytes.size()),
              fileName.c_str(), mimeType.c_str(), "", "", 0);
}

void PageFiles::Answer(int id, EPageFileOutcome outcome) {
    auto found = Requests().find(id);
    // An unknown id, or a second answer to the same request, is ignored.
    if (found == Requests().end()) {
        return;
    }
    Pending pending = std::move(found->second);
    Requests().erase(found);
    if (pending.onDone) {
        pending.queue->Post([onDone = std::move(pending.onDone), outcome] { onDone(outcome); });
    }
}

}  // namespace vistaloom

// C linkage and KEEPALIVE keep this name callable from the script as
// Module._vistaloom_page_file_answer.
extern "C" EMSCRIPTEN_KEEPALIVE void vistaloom_page_file_answer(int id, int outcome) {
    vistaloom::PageFiles::Answer(id, static_cast<vistaloom::EPageFileOutcome>(outcome));
}
