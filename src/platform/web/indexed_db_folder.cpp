#include "platform/web/indexed_db_folder.hpp"

#include <emscripten/emscripten.h>

namespace vistaloom {
namespace {

// clang-format off
EM_JS(void, MountIndexedDb, (const char* folder), {
    const path = UTF8ToString(folder);
    const store = { loaded: false, elsewhere: false, saving: false, again: false };
    Module.vistaloomStore = store;
    store.save = function() {
        if (store.saving) { store.again = true; return; }
        store.saving = true;
        FS.syncfs(false, function done(error) {
            if (error) console.warn("vistaloom: saving to IndexedDB failed: " + error);
            if (store.again) { store.again = false; FS.syncfs(false, done); }
            else { store.saving = false; }
        });
    };
    const load = function() {
        try { FS.mkdir(path); } catch (e) {}
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, function(error) {
            if (error) console.warn("vistaloom: reading IndexedDB failed, starting afresh: " + error);
            store.loaded = true;
        });
        // A tab going to the background may be closed without another word.
        document.addEventListener("visibilitychange", function() {
            if (document.visibilityState === "hidden" && store.loaded) store.save();
        });
        window.addEventListener("pagehide", function() { if (store.loaded) store.save(); });
    };
    // Two tabs writing the same saved files would overwrite each other's progress: the folder
    // belongs to one tab at a time. The next one waits, and starts once the first has closed.
    if (!navigator.locks) { load(); return; }
    navigator.locks.request("vistaloom-saved-folder", { ifAvailable: true }, function(lock) {
        if (lock) { load(); return new Promise(function() {}); }
        store.elsewhere = true;
        if (Module.showFailure) Module.showFailure("Vistaloom is open in another tab. Close it to play here.");
        navigator.locks.request("vistaloom-saved-folder", function() { location.reload(); });
        return undefined;
    });
});

EM_JS(int, IndexedDbLoaded, (), {
    return Module.vistaloomStore && Module.vistaloomStore.loaded ? 1 : 0;
});

EM_JS(void, SaveIndexedDb, (), {
    if (Module.vistaloomStore && Module.vistaloomStore.loaded) Module.vistaloomStore.save();
});
// clang-format on

}  // namespace

void IndexedDbFolder::Mount(const std::string& folder) {
    MountIndexedDb(folder.c_str());
}

bool IndexedDbFolder::IsLoaded() {
    return IndexedDbLoaded() != 0;
}

void IndexedDbFolder::Save() {
    SaveIndexedDb();
}

}  // namespace vistaloom
