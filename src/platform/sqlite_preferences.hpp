// The device preference store: an SQLite database, prefs.db in the data folder, with one table
// prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL). The value column has no declared type, so
// each value keeps its own kind: integers as INTEGER, floats as REAL, texts as TEXT.
//
// Durability: write-ahead log with synchronous=FULL. Each Set is one autocommit statement, and in
// that mode SQLite fsyncs the log before the commit returns, so a value survives a SIGKILL (it is
// in the OS already) and a power cut (it is on the disk). A rollback journal would need
// synchronous=EXTRA for the power-cut case (the journal's unlink must reach the disk) and costs
// several fsyncs per write instead of one.
//
// A file that cannot be used (not a database, truncated or damaged, another schema, read-only) is
// moved aside as prefs.db.unreadable-<UTC time>, with a log line, and the store starts empty. If
// even that fails, or another process keeps the file locked, the store lives in memory for this
// run. Keys are bound as parameters, never spliced into SQL. Calls are serialised by a lock.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/preferences.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace vistaloom {

class SqlitePreferences : public Preferences {
public:
    static constexpr const char* FILE_NAME = "prefs.db";

    // Opens or creates FILE_NAME in dataFolder (which must exist); never throws for a bad file.
    explicit SqlitePreferences(const std::filesystem::path& dataFolder);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;

    // Stores the value; durable when it returns true. A failure is logged and keeps the old value.
    bool SetInt(const std::string& key, int value) override;
    // As SetInt. NaN cannot be stored: logged, old value kept, false.
    bool SetFloat(const std::string& key, float value) override;
    // As SetInt.
    bool SetString(const std::string& key, const std::string& value) override;
    // Removes the key; durable on return.
    void DeleteKey(const std::string& key) override;

    // True when no file could be used and values last only for this run.
    bool IsInMemory() const { return inMemory; }

private:
    // Opens and checks the file; on failure closes it and returns why, with inUse set when
    // another process holds the file locked.
    std::string OpenFile(bool& inUse);
    void OpenInMemory();
    std::string PrepareStatements();
    void Close();
    void MoveAside(const std::string& reason);

    // A stored value with its SQLite storage class (SQLITE_INTEGER, SQLITE_FLOAT, ...).
    struct StoredValue {
        int kind = 0;
        long long integer = 0;
        double real = 0.0;
        std::string text;
    };

    // The value stored under key, if any.
    std::optional<StoredValue> Find(const std::string& key) const;
    // Runs a bound write statement and resets it; logs a failure and returns false.
    bool Write(sqlite3_stmt* statement, const std::string& key, const char* action);

    std::filesystem::path filePath;
    bool inMemory = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    mutable std::mutex mutex;
};

}  // namespace vistaloom
