// A folder of the page's file system kept in the browser's IndexedDB (emscripten's IDBFS), so
// saved files outlive the tab. Loading is asynchronous: the game starts once IsLoaded. Save copies
// the folder's changes to IndexedDB in the background; saves asked for while one runs are folded
// into one more. The page saves once more when it is hidden or closed. One tab at a time holds the
// folder: a second tab of the game waits, saying so, and starts when the first closes.
#pragma once

#include <string>

namespace vistaloom {

class IndexedDbFolder {
public:
    // Mounts IndexedDB at `folder` (created if missing) and starts reading what it holds.
    static void Mount(const std::string& folder);
    // True once this tab holds the folder and what IndexedDB held is in it.
    static bool IsLoaded();
    // Starts copying the folder's changes to IndexedDB.
    static void Save();
};

}  // namespace vistaloom
