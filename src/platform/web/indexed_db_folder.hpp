// A folder of the page's file system kept in the browser's IndexedDB (emscripten's IDBFS), so
// saved files outlive the tab. Loading is asynchronous: the game starts once IsLoaded. Save copies
// the folder's changes to IndexedDB in the background; saves asked for while one runs are folded
// into one more. The page saves once more when it is hidden or closed.
#pragma once

#include <string>

namespace vistaloom {

class IndexedDbFolder {
public:
    // Mounts IndexedDB at `folder` (created if missing) and starts reading what it holds.
    static void Mount(const std::string& folder);
    // True once what IndexedDB held is in the folder.
    static bool IsLoaded();
    // Starts copying the folder's changes to IndexedDB.
    static void Save();
};

}  // namespace vistaloom
