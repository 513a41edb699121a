/*
 * Puts a layer between SQLite and its default file layer that forwards calls and fails some of
 * them by the current fault. The constructor finds the real layer, fills in the callbacks and
 * registers them as the default; Open then pairs a WrappedFile with a real file, which the file
 * callbacks reach through Real. The fault, the real layer and the sync count are file-level
 * variables, because the callbacks are plain functions that get no FaultyDisk.
 */
#include "support/faulty_disk.hpp"

#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <stdexcept>

namespace vistaloom {
namespace {

using EFault = FaultyDisk::EFault;

// Atomic because SetFault may run on one thread while SQLite works on another.
std::atomic<EFault> currentFault{EFault::Healthy};
thread_local int syncsOnThisThread = 0;
sqlite3_vfs* realVfs = nullptr;

// A file of the real layer, carried behind our own header.
struct WrappedFile {
    // Has to stay first: SQLite hands over a sqlite3_file pointer, which Real casts to
    // WrappedFile.
    sqlite3_file base;
    // Allocated by Open and freed by Close; separate because its size is known only at run time.
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<WrappedFile*>(file)->real;
}

// A null name, which SQLite uses for temporary files, counts as missing, so ReadOnlyFolder refuses
// those too.
bool Exists(const char* path) {
    struct stat info {};
    return path != nullptr && ::stat(path, &info) == 0;
}

int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    const int result = real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return result;
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // Refuses overwriting as well as growth, before the real layer is asked, so the file's content
    // stays as it was.
    if (currentFault == EFault::Full) {
        return SQLITE_FULL;
    }
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    // Counted before the call, so a sync that fails counts too.
    ++syncsOnThisThread;
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* reserved) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), reserved);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
// SQLite asks for this mapping in WAL mode. The two faults refuse it whatever `extend` says, even
// for a region that exists.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    // What the real layer answers when it cannot make the shared-memory file.
    if (currentFault == EFault::Full) {
        return SQLITE_IOERR_SHMSIZE;
    }
    if (currentFault == EFault::ReadOnlyFolder) {
        return SQLITE_READONLY_DIRECTORY;
    }
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
// SQLITE_OK with a null pointer is no error: it tells SQLite that there is no mapping and to use
// xRead.
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** memory) {
    *memory = nullptr;
    (void)file;
    (void)offset;
    (void)amount;
    // No memory-mapped reads: every read goes through Read.
    return SQLITE_OK;
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* memory) {
    (void)file;
    (void)offset;
    (void)memory;
    return SQLITE_OK;
}

// Entries are matched by position, and Lock and Unlock share a signature, so swapping them would
// still compile. The 3 announces the shared-memory and fetch entries.
const sqlite3_io_methods WRAPPED_METHODS = {3,
                                            Close,
                                            Read,
                                            Write,
                                            Truncate,
                                            Sync,
                                            FileSize,
                                            Lock,
                                            Unlock,
                                            CheckReservedLock,
                                            FileControl,
                                            SectorSize,
                                            DeviceCharacteristics,
                                            ShmMap,
                                            ShmLock,
                                            ShmBarrier,
                                            ShmUnmap,
                                            Fetch,
                                            Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until the
    // real file is open.
    wrapped->base.pMethods = nullptr;
    // Read once, so both checks below see the same fault if SetFault runs meanwhile.
    const EFault fault = currentFault;
    if (fault == EFault::ReadOnlyFolder && (flags & SQLITE_OPEN_CREATE) != 0 && !Exists(name)) {
        // The real layer names the folder when a log or journal cannot be created.
        const bool log = (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
        return log ? SQLITE_READONLY_DIRECTORY : SQLITE_CANTOPEN;
    }
    if (fault == EFault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB) != 0 &&
        (flags & SQLITE_OPEN_READWRITE) != 0 && Exists(name)) {
        // CREATE goes too, as SQLite allows it only with READWRITE. A database that does not exist
        // yet is still created writable.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    wrapped->real = static_cast<sqlite3_file*>(sqlite3_malloc(realVfs->szOsFile));
    if (wrapped->real == nullptr) {
        return SQLITE_NOMEM;
    }
    // Zeroed so that pMethods is null unless the real layer sets it, which Close tests.
    std::memset(wrapped->real, 0, static_cast<std::size_t>(realVfs->szOsFile));
    const int result = realVfs->xOpen(realVfs, name, wrapped->real, flags, outFlags);
    if (result != SQLITE_OK) {
        sqlite3_free(wrapped->real);
        return result;
    }
    wrapped->base.pMethods = &WRAPPED_METHODS;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (currentFault == EFault::ReadOnlyFolder) {
        return SQLITE_IOERR_DELETE;
    }
    return realVfs->xDelete(realVfs, name, syncDir);
}

// Only the question whether a path is writable gets a forced no. The result stays SQLITE_OK, since
// the query itself worked.
int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
    const int answer = realVfs->xAccess(realVfs, name, flags, result);
    if (answer == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE &&
        currentFault == EFault::ReadOnlyFolder) {
        *result = 0;
    }
    return answer;
}

// This and the callbacks below forward in every mode. They pass realVfs, not the wrapper, as the
// real layer may keep its own data there.
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs->xFullPathname(realVfs, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return realVfs->xDlOpen(realVfs, name);
}
void DlError(sqlite3_vfs*, int size, char* message) {
    realVfs->xDlError(realVfs, size, message);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return realVfs->xDlSym(realVfs, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    realVfs->xDlClose(realVfs, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return realVfs->xRandomness(realVfs, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return realVfs->xSleep(realVfs, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* now) {
    return realVfs->xCurrentTime(realVfs, now);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return realVfs->xGetLastError(realVfs, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return realVfs->xCurrentTimeInt64(realVfs, now);
}

}  // namespace

FaultyDisk::FaultyDisk(EFault fault) {
    // A null name asks for the default layer. With another FaultyDisk alive that would be a
    // wrapper, whose callbacks would then forward to themselves without end.
    if (sqlite3_initialize() != SQLITE_OK || (realVfs = sqlite3_vfs_find(nullptr)) == nullptr) {
        throw std::runtime_error("SQLite has no file layer to wrap");
    }
    vfs.iVersion = 2;
    // SQLite allocates this many bytes for a file before it calls Open.
    vfs.szOsFile = static_cast<int>(sizeof(WrappedFile));
    vfs.mxPathname = realVfs->mxPathname;
    vfs.zName = "faulty-disk";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    currentFault = fault;
    // The 1 makes it the default for databases opened from now on without naming a layer; those
    // already open keep theirs.
    sqlite3_vfs_register(&vfs, 1);
}

FaultyDisk::~FaultyDisk() {
    // Databases opened through the wrapper must be closed before this, as they still point at vfs,
    // which goes with this object.
    sqlite3_vfs_unregister(&vfs);
    currentFault = EFault::Healthy;
}

void FaultyDisk::SetFault(EFault fault) {
    // Write and ShmMap follow at once, even for open files. ReadOnlyFile acts in Open, so a
    // database already open for writing stays writable.
    currentFault = fault;
}

int FaultyDisk::SyncsOnThisThread() {
    // The count is not reset, so compare two readings to get the syncs in between.
    return syncsOnThisThread;
}

}  // namespace vistaloom
