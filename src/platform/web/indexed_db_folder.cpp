#include "platform/web/indexed_db_folder.hpp"

#include <emscripten/emscripten.h>

namespace vistaloom {
namespace {

// clang-format off
EM_JS(void, MountIndexedDb, (const char* folder), {
    const path = UTF8ToString(folder);
    const store = { loaded: false, elsewhere: false, saving: false, again: false, failure: null };
    Module.vistaloomStore = store;
    // The folder's small files (the preference database and its companions) go to localStorage
    // at once with every save: a page closed before IndexedDB has taken them loses nothing. The
    // copy is dropped once IndexedDB holds everything it had.
    const JOURNAL = "vistaloom-journal:" + path;
    const JOURNAL_FILE_LIMIT = 512 * 1024;
    const JOURNAL_LIMIT = 2 * 1024 * 1024;
    const toBase64 = function(bytes) {
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000) {
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        return btoa(text);
    };
    const fromBase64 = function(text) {
        return Uint8Array.from(atob(text), function(c) { return c.charCodeAt(0); });
    };
    const keepJournal = function() {
        try {
            const files = {};
            let room = JOURNAL_LIMIT;
            const walk = function(folder) {
                FS.readdir(folder).forEach(function(name) {
                    if (name === "." || name === "..") return;
                    const file = folder + "/" + name;
                    const stat = FS.stat(file);
                    if (FS.isDir(stat.mode)) return walk(file);
                    if (!FS.isFile(stat.mode) || stat.size > JOURNAL_FILE_LIMIT || stat.size > room) return;
                    room -= stat.size;
                    files[file.slice(path.length + 1)] = toBase64(FS.readFile(file));
                });
            };
            walk(path);
            localStorage.setItem(JOURNAL, JSON.stringify(files));
        } catch (error) {
            // An older copy must never stand in for what IndexedDB may hold by now.
            try { localStorage.removeItem(JOURNAL); } catch (ignored) {}
        }
    };
    const replayJournal = function() {
        let files = null;
        try { files = JSON.parse(localStorage.getItem(JOURNAL) || "null"); } catch (ignored) {}
        if (!files) return false;
        Object.keys(files).forEach(function(name) {
            const file = path + "/" + name;
            FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
            FS.writeFile(file, fromBase64(files[name]));
        });
        return Object.keys(files).length > 0;
    };
    const tell = function(failure) {
        const changed = (failure === null) !== (store.failure === null);
        store.failure = failure;
        if (!changed) return;
        if (failure === null) {
            if (Module.hideNotice) Module.hideNotice();
        } else if (Module.showNotice) {
            Module.showNotice(failure === "QuotaExceededError"
                ? "Your progress cannot be saved: this browser has no room left for the game. Free some space to keep it."
                : "Your progress cannot be saved right now. It is kept until the page closes.");
        }
    };
    let retryMs = 0;
    store.save = function() {
        keepJournal();
        if (store.saving) { store.again = true; return; }
        store.saving = true;
        FS.syncfs(false, function done(error) {
            if (store.again) {
                store.again = false;
                FS.syncfs(false, done);
                return;
            }
            store.saving = false;
            if (error) {
                console.warn("vistaloom: saving to IndexedDB failed: " + (error.name || error));
                // The connection may be one that clearing the site's data closed.
                delete IDBFS.dbs[path];
                tell(error.name || "Error");
                // Tried again, less and less often, until there is room or a connection again.
                retryMs = Math.min(Math.max(2 * retryMs, 1000), 60000);
                setTimeout(function() { if (!store.saving) store.save(); }, retryMs);
                return;
            }
            retryMs = 0;
            try { localStorage.removeItem(JOURNAL); } catch (ignored) {}
            tell(null);
        });
    };
    // IDBFS's own copy never answers when the browser aborts the write (a full disk ends a
    // transaction with "abort", not "error"), and the save would stay unfinished for good.
    IDBFS.reconcile = function(src, dst, callback) {
        const create = Object.keys(src.entries).filter(function(key) {
            const there = dst.entries[key];
            return !there || src.entries[key].timestamp.getTime() !== there.timestamp.getTime();
        });
        const remove = Object.keys(dst.entries).filter(function(key) { return !src.entries[key]; });
        if (create.length + remove.length === 0) return callback(null);
        let answered = false;
        const answer = function(error) {
            if (answered) return;
            answered = true;
            callback(error);
        };
        const fail = function(error) { if (error) answer(error); };
        let transaction;
        try {
            const db = src.type === "remote" ? src.db : dst.db;
            transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
        } catch (error) {
            return answer(error);
        }
        const entries = transaction.objectStore(IDBFS.DB_STORE_NAME);
        transaction.onerror = function(event) { event.preventDefault(); answer(transaction.error || event.target.error); };
        transaction.onabort = function() { answer(transaction.error || new DOMException("aborted", "AbortError")); };
        transaction.oncomplete = function() { answer(null); };
        try {
            create.sort().forEach(function(key) {
                if (dst.type === "local") {
                    IDBFS.loadRemoteEntry(entries, key, function(error, entry) {
                        if (error) return answer(error);
                        IDBFS.storeLocalEntry(key, entry, fail);
                    });
                } else {
                    IDBFS.loadLocalEntry(key, function(error, entry) {
                        if (error) return answer(error);
                        IDBFS.storeRemoteEntry(entries, key, entry, fail);
                    });
                }
            });
            remove.sort().reverse().forEach(function(key) {
                if (dst.type === "local") IDBFS.removeLocalEntry(key, fail);
                else IDBFS.removeRemoteEntry(entries, key, fail);
            });
        } catch (error) {
            answer(error);
        }
    };
    const load = function() {
        try { FS.mkdir(path); } catch (e) {}
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, function(error) {
            if (error) console.warn("vistaloom: reading IndexedDB failed, starting afresh: " + error);
            const replayed = replayJournal();
            store.loaded = true;
            if (replayed) store.save();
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
