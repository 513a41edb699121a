// The device preference store: an SQLite database, prefs.db in the data folder, with one table
// prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL). The value column has no declared type, so
// each value keeps its own kind: integers as INTEGER, floats as REAL, texts as TEXT.
//
// Durability: write-ahead log. A Set outside a group is one transaction with synchronous=FULL:
// SQLite fsyncs the log before the commit returns, so the value survives a SIGKILL (it is in the
// OS already) and a power cut (it is on the disk). The end of the outermost group is one
// transaction too, but it returns without waiting for the disk, so a win never stalls the frame:
// the group is safe from a crash of the game at once, and a helper thread fsyncs the log right
// after (a power cut in that moment takes back the whole group, never part of it). A rollback
// journal would need synchronous=EXTRA for the power-cut case and several fsyncs per write.
//
// The player's progress is never thrown away because the device misbehaves. Only a file SQLite
// calls not a database or corrupt (or a database of another shape) is moved aside, as
// prefs.db.unreadable-<UTC time>, and replaced by an empty store. Any other failure (a full disk,
// an I/O error, a read-only file or folder, a lock held by another process) leaves the file where
// it is: the store reads it (read-only if need be), keeps this run's changes in memory on top of
// it, and writes them all, in one transaction, at the next write that can reach the disk. Every
// failure is logged with what failed and that nothing was discarded. A file that cannot be read at
// all is never written over: that run's changes last for the run only. A read-only file is read
// without leaving SQLite's side files behind, and side files an earlier read-only run left
// read-only are given the file's permissions again, so writing resumes once the file allows it.
// Keys are bound as parameters, never spliced into SQL. Calls are serialised by a lock.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/background_file_sync.hpp"
#include "platform/preferences.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace vistaloom {

class SqlitePreferences : public Preferences {
public:
    static constexpr const char* FILE_NAME = "prefs.db";

    // Opens or creates FILE_NAME in dataFolder; never throws for a bad file or folder.
    explicit SqlitePreferences(const std::filesystem::path& dataFolder);
    // Makes a last attempt to save changes still held in memory.
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;

    // Stores the value; true when it is durable. When the disk refuses it the value is kept in
    // memory (later reads return it), logged, and saved with a later write: false.
    bool SetInt(const std::string& key, int value) override;
    // As SetInt. NaN cannot be stored: logged, old value kept, false.
    bool SetFloat(const std::string& key, float value) override;
    // As SetInt.
    bool SetString(const std::string& key, const std::string& value) override;
    // Removes the key; as SetInt when the disk refuses it.
    void DeleteKey(const std::string& key) override;

    void BeginGroup() override;
    bool EndGroup() override;

    // True when no file could be read or created and values live in memory only so far.
    bool IsInMemory() const;
    // True while the store reads its file but cannot write it.
    bool IsReadOnly() const;
    // Number of changes held in memory that have not reached the disk yet.
    std::size_t UnsavedChanges() const;
    // Returns once the groups committed so far are on the disk, past a power cut.
    void WaitUntilOnDisk();

private:
    // How an attempt to open the file ended.
    struct Opening {
        sqlite3* db = nullptr;
        std::string problem;   // empty when opened
        bool damaged = false;  // SQLite calls the file not a database, corrupt, or foreign
    };

    // A stored value with its SQLite storage class (SQLITE_INTEGER, SQLITE_FLOAT, ...); kind 0
    // marks a deletion not yet saved.
    struct StoredValue {
        int kind = 0;
        long long integer = 0;
        double real = 0.0;
        std::string text;
    };

    // Opens the file for reading and writing, creating it when missing.
    Opening OpenForWriting() const;
    // Opens the existing file for reading only; uri selects the read-only mode.
    Opening OpenForReading(const std::string& uri) const;
    // Reads the file when it cannot be written; false when it cannot be read either.
    bool OpenReadOnly(const std::string& whyNotWritable);
    bool MoveAside(const std::string& reason);
    void Use(sqlite3* opened, bool canWrite);
    void Close();

    // The value stored under key, if any, this run's unsaved changes first.
    std::optional<StoredValue> Find(const std::string& key) const;
    // Whether a commit waits for the disk or leaves the sync to the helper thread.
    enum class ESync { Now, Later };

    // Keeps a change in memory and, outside a group, saves every unsaved change.
    bool Change(const std::string& key, StoredValue value);
    // Writes every unsaved change in one transaction; false, keeping them, when that fails.
    bool Save(ESync sync);
    // Writes the unsaved changes inside a transaction; the reason when one is refused.
    std::string WriteUnsaved(ESync sync);

    std::filesystem::path filePath;
    BackgroundFileSync logSync;
    sqlite3* db = nullptr;
    bool writable = false;
    // False when the file could not be read: writing this run's changes could replace progress.
    bool mayWriteFile = true;
    bool failing = false;
    int groupDepth = 0;
    std::map<std::string, StoredValue> unsaved;
    sqlite3_stmt* selectStatement = nullptr;
    mutable std::mutex mutex;
};

}  // namespace vistaloom
