#include "platform/sqlite_preferences.hpp"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/log.hpp"

namespace vistaloom {

namespace {

const char* const CREATE_TABLE =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
const char* const SELECT_VALUE = "SELECT value FROM prefs WHERE key = ?1";
const char* const UPSERT_VALUE =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const char* const DELETE_VALUE = "DELETE FROM prefs WHERE key = ?1";
// Another process (a second copy of the game) may hold the lock briefly.
const int BUSY_TIMEOUT_MS = 2000;
// Files SQLite keeps beside the database; they belong to it and move with it.
const char* const COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

std::string ErrorText(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

// Runs a statement that returns rows and collects the first column of each as text.
bool QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = ErrorText(db);
        return false;
    }
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) {
        error = ErrorText(db);
        return false;
    }
    return true;
}

bool Execute(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message != nullptr ? message : ErrorText(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Empty when prefs has exactly the expected columns, else what differs.
std::string CheckTableShape(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr) != SQLITE_OK) {
        return ErrorText(db);
    }
    struct Column {
        std::string name;
        std::string type;
        int notNull;
        int primaryKey;
    };
    std::vector<Column> columns;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(statement, 1);
        const unsigned char* type = sqlite3_column_text(statement, 2);
        columns.push_back({name != nullptr ? reinterpret_cast<const char*>(name) : "",
                           type != nullptr ? reinterpret_cast<const char*>(type) : "",
                           sqlite3_column_int(statement, 3), sqlite3_column_int(statement, 5)});
    }
    sqlite3_finalize(statement);
    // The value column must stay untyped: a declared type would convert values to its kind.
    const bool expected = columns.size() == 2 && columns[0].name == "key" &&
                          sqlite3_stricmp(columns[0].type.c_str(), "TEXT") == 0 &&
                          columns[0].notNull == 1 && columns[0].primaryKey == 1 &&
                          columns[1].name == "value" && columns[1].type.empty() &&
                          columns[1].notNull == 1 && columns[1].primaryKey == 0;
    return expected ? "" : "the prefs table has other columns";
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

}  // namespace

SqlitePreferences::SqlitePreferences(const std::filesystem::path& dataFolder)
    : filePath(dataFolder / FILE_NAME) {
    bool inUse = false;
    std::string problem = OpenFile(inUse);
    if (problem.empty()) {
        return;
    }
    // A file another copy of the game holds is fine; only an unusable one is moved aside.
    if (!inUse) {
        MoveAside(problem);
        problem = OpenFile(inUse);
    }
    if (!problem.empty()) {
        LogError("Preferences cannot be saved this run: ", filePath.string(), ": ", problem);
        OpenInMemory();
    }
}

SqlitePreferences::~SqlitePreferences() {
    Close();
}

std::string SqlitePreferences::OpenFile(bool& inUse) {
    inUse = false;
    std::string error;
    // Closes the connection and reports why; a lock held by another process is not damage.
    auto fail = [&](const std::string& reason) {
        const int code = db != nullptr ? (sqlite3_errcode(db) & 0xff) : SQLITE_NOMEM;
        inUse = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        Close();
        return reason;
    };
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(filePath.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        return fail(ErrorText(db));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    // Check before changing anything, so a foreign file is moved aside as it was.
    std::vector<std::string> rows;
    if (!QueryColumn(db, "PRAGMA quick_check", rows, error)) {
        return fail(error);
    }
    if (rows.size() != 1 || rows[0] != "ok") {
        return fail("damaged: " + (rows.empty() ? std::string("no check result") : rows[0]));
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        return fail("read-only");
    }
    std::vector<std::string> tables;
    if (!QueryColumn(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", tables, error)) {
        return fail(error);
    }
    bool hasPrefs = false;
    for (const auto& table : tables) {
        hasPrefs = hasPrefs || table == "prefs";
    }
    if (hasPrefs) {
        error = CheckTableShape(db);
    } else if (!tables.empty()) {
        error = "no prefs table but other tables";
    }
    if (!error.empty()) {
        return fail(error);
    }
    rows.clear();
    if (!QueryColumn(db, "PRAGMA journal_mode = WAL", rows, error) ||
        !Execute(db, "PRAGMA synchronous = FULL", error) ||
        (!hasPrefs && !Execute(db, CREATE_TABLE, error))) {
        return fail(error);
    }
    if (rows.size() != 1 || rows[0] != "wal") {
        return fail("cannot use a write-ahead log");
    }
    error = PrepareStatements();
    if (!error.empty()) {
        return fail(error);
    }
    return "";
}

void SqlitePreferences::OpenInMemory() {
    inMemory = true;
    std::string error;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        !Execute(db, CREATE_TABLE, error) || !(error = PrepareStatements()).empty()) {
        LogError("Preferences are unavailable: ", error.empty() ? ErrorText(db) : error);
        Close();
    }
}

std::string SqlitePreferences::PrepareStatements() {
    if (sqlite3_prepare_v2(db, SELECT_VALUE, -1, &selectStatement, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, UPSERT_VALUE, -1, &upsertStatement, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, DELETE_VALUE, -1, &deleteStatement, nullptr) != SQLITE_OK) {
        return ErrorText(db);
    }
    return "";
}

void SqlitePreferences::Close() {
    sqlite3_finalize(selectStatement);
    sqlite3_finalize(upsertStatement);
    sqlite3_finalize(deleteStatement);
    selectStatement = nullptr;
    upsertStatement = nullptr;
    deleteStatement = nullptr;
    sqlite3_close_v2(db);
    db = nullptr;
}

void SqlitePreferences::MoveAside(const std::string& reason) {
    std::error_code error;
    if (!std::filesystem::exists(filePath, error)) {
        // Nothing on disk to keep (the folder itself may be missing).
        return;
    }
    std::filesystem::path aside = WithSuffix(filePath, ".unreadable-" + UtcStamp());
    for (int attempt = 2; std::filesystem::exists(aside); ++attempt) {
        aside = WithSuffix(filePath, ".unreadable-" + UtcStamp() + "-" + std::to_string(attempt));
    }
    std::filesystem::rename(filePath, aside, error);
    if (error) {
        LogError("Preference file ", filePath.string(), " is unusable (", reason,
                 ") and cannot be moved aside: ", error.message());
        return;
    }
    for (const char* suffix : COMPANION_SUFFIXES) {
        const std::filesystem::path companion = WithSuffix(filePath, suffix);
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::rename(companion, WithSuffix(aside, suffix), error);
        }
    }
    LogWarning("Preference file ", filePath.string(), " is unusable (", reason, "); moved to ",
               aside.string(), " and starting empty");
}

std::optional<SqlitePreferences::StoredValue> SqlitePreferences::Find(
    const std::string& key) const {
    if (selectStatement == nullptr) {
        return std::nullopt;
    }
    std::optional<StoredValue> found;
    sqlite3_bind_text(selectStatement, 1, key.data(), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
    const int result = sqlite3_step(selectStatement);
    if (result == SQLITE_ROW) {
        StoredValue value;
        value.kind = sqlite3_column_type(selectStatement, 0);
        if (value.kind == SQLITE_INTEGER) {
            value.integer = sqlite3_column_int64(selectStatement, 0);
        } else if (value.kind == SQLITE_FLOAT) {
            value.real = sqlite3_column_double(selectStatement, 0);
        } else if (value.kind == SQLITE_TEXT) {
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 0));
            value.text.assign(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(selectStatement, 0)));
        }
        found = std::move(value);
    } else if (result != SQLITE_DONE) {
        LogError("Cannot read preference ", key, ": ", ErrorText(db));
    }
    // Reset at once so no read transaction stays open between calls.
    sqlite3_reset(selectStatement);
    sqlite3_clear_bindings(selectStatement);
    return found;
}

bool SqlitePreferences::Write(sqlite3_stmt* statement, const std::string& key, const char* action) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
        LogError("Cannot ", action, " preference ", key, ": ", ErrorText(db));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

int SqlitePreferences::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex);
    const auto found = Find(key);
    if (!found || found->kind != SQLITE_INTEGER || found->integer < INT_MIN ||
        found->integer > INT_MAX) {
        return defaultValue;
    }
    return static_cast<int>(found->integer);
}

float SqlitePreferences::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex);
    const auto found = Find(key);
    if (!found || found->kind != SQLITE_FLOAT) {
        return defaultValue;
    }
    return static_cast<float>(found->real);
}

std::string SqlitePreferences::GetString(const std::string& key,
                                         const std::string& defaultValue) const {
    std::lock_guard lock(mutex);
    const auto found = Find(key);
    if (!found || found->kind != SQLITE_TEXT) {
        return defaultValue;
    }
    return found->text;
}

bool SqlitePreferences::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex);
    return Find(key).has_value();
}

bool SqlitePreferences::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex);
    if (upsertStatement == nullptr) {
        return false;
    }
    sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(upsertStatement, 2, value);
    return Write(upsertStatement, key, "store");
}

bool SqlitePreferences::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex);
    if (upsertStatement == nullptr) {
        return false;
    }
    // SQLite turns NaN into NULL, which the table refuses; say so plainly instead.
    if (std::isnan(value)) {
        LogError("Cannot store preference ", key, ": the value is not a number");
        return false;
    }
    sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_double(upsertStatement, 2, static_cast<double>(value));
    return Write(upsertStatement, key, "store");
}

bool SqlitePreferences::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex);
    if (upsertStatement == nullptr) {
        return false;
    }
    sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(upsertStatement, 2, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
    return Write(upsertStatement, key, "store");
}

void SqlitePreferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex);
    if (deleteStatement == nullptr) {
        return;
    }
    sqlite3_bind_text(deleteStatement, 1, key.data(), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
    Write(deleteStatement, key, "delete");
}

}  // namespace vistaloom
