// Makes the disk under SQLite misbehave the way players' devices do, without mounting anything:
// while alive, a FaultyDisk is SQLite's default file layer, wrapping the real one and failing the
// calls the chosen fault would fail. Files that already exist stay readable in every mode.
//   Full          writes refused with SQLITE_FULL, the shared-memory file cannot grow
//   ReadOnlyFile  the database file opens read-only (as when its permissions forbid writing)
//   ReadOnlyFolder  no file can be created or deleted in the folder
// SetFault switches the fault at any time, Healthy lifts it. One at a time per process.
#pragma once

#include <sqlite3.h>

namespace vistaloom {

class FaultyDisk {
public:
    enum class EFault { Healthy, Full, ReadOnlyFile, ReadOnlyFolder };

    explicit FaultyDisk(EFault fault);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void SetFault(EFault fault);
    // Disk syncs SQLite asked for on the calling thread since the process started.
    static int SyncsOnThisThread();

private:
    sqlite3_vfs vfs{};
};

}  // namespace vistaloom
