/*
 * Keeps preferences in an SQLite table, with an in-memory map of changes that have not reached it
 * yet. Setters put a change in the map and save it at once, or leave it there until the outermost
 * group ends; getters look in the map first and then in the table. When the file cannot be
 * written, the map keeps the changes and each later save tries to open the file again. Public
 * reads and writes take the mutex, and the private helpers count on their caller holding it. A
 * damaged or foreign file is renamed, not overwritten.
 */
#include "platform/sqlite_preferences.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

namespace vistaloom {

namespace {

// CheckTableShape compares existing tables with this shape, so the two must change together;
// otherwise files made here would be taken for damaged and moved aside.
const char* const CREATE_TABLE =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
const char* const SELECT_VALUE = "SELECT value FROM prefs WHERE key = ?1";
const char* const SELECT_TABLES = "SELECT name FROM sqlite_schema WHERE type = 'table'";
// The conflict clause relies on key being the primary key. With no declared type on value, the
// replacement keeps its own kind, so a text can take the place of an integer.
const char* const UPSERT_VALUE =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const char* const DELETE_VALUE = "DELETE FROM prefs WHERE key = ?1";
// Another process (a second copy of the game) may hold the lock briefly.
const int BUSY_TIMEOUT_MS = 2000;
// Files SQLite keeps beside the database; they belong to it and move with it.
const char* const COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// Copes with a null handle, which sqlite3_open_v2 leaves when it cannot allocate one.
std::string ErrorText(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

// Runs a statement that returns rows and collects the first column of each as text.
bool QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& error) {
    // Rows are appended to what the caller passes in, so a vector used twice must be cleared in
    // between.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = ErrorText(db);
        return false;
    }
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // A NULL column has no text pointer and is collected as an empty string.
        rows.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    // The loop also ends on an error, so only SQLITE_DONE proves that the rows are complete.
    if (result != SQLITE_DONE) {
        error = ErrorText(db);
        return false;
    }
    return true;
}

// Writes to error only on failure; on success the caller's text stays as it was.
bool Execute(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message != nullptr ? message : ErrorText(db);
        // SQLite allocated the message, so it must go back through sqlite3_free, which accepts
        // null.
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
    // Each row of table_info describes one column: field 1 is its name, 2 its declared type, 3 its
    // not-null flag and 5 its place in the primary key, 0 when it is not part of it.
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
    // Order and number count too: a table with key, value and a third column is refused, and
    // OpenForWriting then reports the file as damaged.
    return expected ? "" : "the prefs table has other columns";
}

// Gives 16 characters, digits with a T and a Z, which fit the buffer and suit a file name.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Appends to the file name itself; the / operator would make the suffix a separate path component.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// What went wrong, in SQLite's words, with the cause a player or engineer can act on.
std::string Describe(sqlite3* db, const std::filesystem::path& file) {
    if (db == nullptr) {
        return "out of memory";
    }
    // The low byte of an extended code is the primary code. SQLITE_READONLY_DIRECTORY also has
    // SQLITE_READONLY in its low byte, so the folder case must be tested before the general
    // read-only one.
    const int code = sqlite3_extended_errcode(db);
    std::string text = sqlite3_errmsg(db);
    if (code == SQLITE_READONLY_DIRECTORY) {
        text += " (the folder " + file.parent_path().string() + " is read-only)";
    } else if ((code & 0xff) == SQLITE_READONLY) {
        text += " (the file is read-only)";
    } else if ((code & 0xff) == SQLITE_FULL || code == SQLITE_IOERR_SHMSIZE) {
        text += " (the disk is full)";
    } else if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
        text += " (another process holds the file locked)";
    } else if ((code & 0xff) == SQLITE_CANTOPEN) {
        text += " (the folder " + file.parent_path().string() + " is missing or read-only)";
    }
    return text;
}

// Masking covers the extended variants: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11,
// SQLITE_CORRUPT. A true answer leads the constructor to move the file aside, so passing troubles
// such as a lock must not count here.
bool IsDamage(int code) {
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

// The file as an SQLite URI: the characters URIs give a meaning are escaped.
std::string FileUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        // A raw ? would start the query part too early and a raw # would cut the address off. For
        // example, "a#b" becomes "a%23b", since # is 0x23.
        if (c == '%' || c == '?' || c == '#') {
            static const char* const HEX = "0123456789ABCDEF";
            uri += '%';
            uri += HEX[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += HEX[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

// An immutable read sees only the main file, so it is trusted only when no log holds newer pages.
bool HasNoLogPages(const std::filesystem::path& file) {
    // A size that cannot be read, as when there is no -wal file, counts as no log pages.
    std::error_code error;
    const auto size = std::filesystem::file_size(WithSuffix(file, "-wal"), error);
    return error || size == 0;
}

// Gives SQLite's log and shared-memory files the database file's permissions when a read-only
// run left them read-only.
void MakeCompanionsWritable(const std::filesystem::path& file) {
    std::error_code error;
    const auto permissions = std::filesystem::status(file, error).permissions();
    for (const char* suffix : {"-wal", "-shm"}) {
        // Companions that do not exist or are already writable are left alone. Errors are not
        // reported from here; opening the database will show whether it can be used.
        const std::filesystem::path companion = WithSuffix(file, suffix);
        if (!error && std::filesystem::exists(companion, error) &&
            ::access(companion.c_str(), W_OK) != 0) {
            std::filesystem::permissions(companion, permissions, error);
        }
    }
}

}  // namespace

// Tries in turn to open for writing, to move a damaged file aside and start a new one, and to read
// the file without writing. If all that fails, the store runs on the in-memory map alone.
SqlitePreferences::SqlitePreferences(const std::filesystem::path& dataFolder)
    : filePath(dataFolder / FILE_NAME), logSync(WithSuffix(filePath, "-wal")) {
    Opening opening = OpenForWriting();
    if (opening.db == nullptr && opening.damaged) {
        if (!MoveAside(opening.problem)) {
            // The unusable file still holds the name, so Save is barred from it, and changes live
            // in the map for this run.
            mayWriteFile = false;
            return;
        }
        // The path is free now, so this attempt creates a new, empty database.
        opening = OpenForWriting();
    }
    if (opening.db != nullptr) {
        Use(opening.db, true);
        return;
    }
    // The next branch leaves mayWriteFile alone, so each later Save tries to create the file.
    std::error_code error;
    if (!std::filesystem::exists(filePath, error)) {
        // Nothing on disk to lose: the file is created once the folder takes it.
        LogError("Preferences cannot be saved for now: ", filePath.string(), ": ", opening.problem,
                 "; this run's changes are kept in memory and saved as soon as writing works");
        return;
    }
    // When the file exists but can be neither written nor read, its values are unknown, so Save
    // must not write to it.
    if (!OpenReadOnly(opening.problem)) {
        mayWriteFile = false;
    }
}

SqlitePreferences::~SqlitePreferences() {
    std::lock_guard lock(mutex);
    // A last try for changes that earlier saves could not write. Save does not look at groupDepth,
    // so the writes of a group still open are included.
    Save(ESync::Now);
    Close();
}

// Takes no mutex, so this call does not hold up reads and writes on other threads.
void SqlitePreferences::WaitUntilOnDisk() {
    logSync.Wait();
}

// Changes no member: the caller owns the returned handle and passes it to Use. On failure the
// handle is null, problem says why, and damaged tells whether the file itself is unusable or only
// out of reach for now.
SqlitePreferences::Opening SqlitePreferences::OpenForWriting() const {
    Opening result;
    sqlite3* opened = nullptr;
    auto fail = [&](const std::string& problem, bool damaged) {
        result.problem = problem;
        result.damaged = damaged;
        // SQLite can return a handle even when opening fails, so it is closed here on each
        // failure; a null one is accepted.
        sqlite3_close_v2(opened);
        return result;
    };
    auto failFromSqlite = [&] {
        // Both arguments are worked out before fail runs, while the handle is still open and holds
        // its last error.
        return fail(Describe(opened, filePath),
                    opened != nullptr && IsDamage(sqlite3_extended_errcode(opened)));
    };
    std::error_code missing;
    // A missing file skips these checks, since SQLITE_OPEN_CREATE makes it below.
    if (std::filesystem::exists(filePath, missing)) {
        // SQLite would open a read-only file for reading and give the log and shared-memory
        // files it makes the file's read-only permissions, so the store could not write even
        // once the file is writable again.
        if (::access(filePath.c_str(), W_OK) != 0) {
            return fail("the file is read-only", false);
        }
        MakeCompanionsWritable(filePath);
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(filePath.string().c_str(), &opened, flags, nullptr) != SQLITE_OK) {
        return failFromSqlite();
    }
    sqlite3_extended_result_codes(opened, 1);
    // Set before the first query, so the check below also waits for another process's lock instead
    // of failing at once.
    sqlite3_busy_timeout(opened, BUSY_TIMEOUT_MS);
    // Check before changing anything, so a foreign file is moved aside as it was.
    std::string error;
    std::vector<std::string> rows;
    if (!QueryColumn(opened, "PRAGMA quick_check", rows, error)) {
        return failFromSqlite();
    }
    // A sound database gives the single row "ok"; otherwise the rows list problems, and the first
    // one goes into the message.
    if (rows.size() != 1 || rows[0] != "ok") {
        return fail("damaged: " + (rows.empty() ? std::string("no check result") : rows[0]), true);
    }
    // SQLite can fall back to a read-only connection although writing was asked for. That is not
    // damage, so the file stays in place.
    if (sqlite3_db_readonly(opened, "main") == 1) {
        return fail("the file is read-only", false);
    }
    std::vector<std::string> tables;
    if (!QueryColumn(opened, SELECT_TABLES, tables, error)) {
        return failFromSqlite();
    }
    bool hasPrefs = false;
    for (const auto& table : tables) {
        hasPrefs = hasPrefs || table == "prefs";
    }
    // A database without tables passes and gets prefs below. One with prefs and further tables
    // passes if prefs has the right shape. One that has only other tables belongs to something
    // else and is refused.
    if (hasPrefs) {
        error = CheckTableShape(opened);
    } else if (!tables.empty()) {
        error = "no prefs table but other tables";
    }
    if (!error.empty()) {
        return fail(error, true);
    }
    // Still holds "ok" from the check; left in, it would make the count below 2 and fail the
    // journal test.
    rows.clear();
    if (!QueryColumn(opened, "PRAGMA journal_mode = WAL", rows, error) ||
        !Execute(opened, "PRAGMA synchronous = FULL", error) ||
        (!hasPrefs && !Execute(opened, CREATE_TABLE, error))) {
        return failFromSqlite();
    }
    if (rows.size() != 1 || rows[0] != "wal") {
        return fail("cannot use a write-ahead log", false);
    }
    result.db = opened;
    return result;
}

// Runs the same integrity check as OpenForWriting, but leaves the table's shape unchecked and
// changes nothing. The damaged flag is not set on failure, so the caller has no ground to move the
// file.
SqlitePreferences::Opening SqlitePreferences::OpenForReading(const std::string& uri) const {
    Opening result;
    sqlite3* opened = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    std::vector<std::string> rows;
    std::string error;
    if (sqlite3_open_v2(uri.c_str(), &opened, flags, nullptr) == SQLITE_OK) {
        sqlite3_extended_result_codes(opened, 1);
        sqlite3_busy_timeout(opened, BUSY_TIMEOUT_MS);
        if (QueryColumn(opened, "PRAGMA quick_check", rows, error) && rows.size() == 1 &&
            rows[0] == "ok") {
            result.db = opened;
            return result;
        }
    }
    // Damage seen only through a read-only view is not trusted: the file is left alone.
    result.problem =
        rows.empty() || rows[0] == "ok" ? Describe(opened, filePath) : "damaged: " + rows[0];
    sqlite3_close_v2(opened);
    return result;
}

bool SqlitePreferences::OpenReadOnly(const std::string& whyNotWritable) {
    // With no log pages the file alone holds every value: it is read as it stands, which needs
    // no shared-memory file (a read-only folder or a full disk could not take one) and leaves
    // nothing behind. Otherwise SQLite reads the log too.
    const std::string uri = FileUri(filePath);
    // The immutable flag makes SQLite ignore the log, so it is added only when the log is missing
    // or empty. The ? that starts the options is added after escaping, so FileUri leaves it alone.
    const Opening opening =
        OpenForReading(uri + (HasNoLogPages(filePath) ? "?mode=ro&immutable=1" : "?mode=ro"));
    if (opening.db == nullptr) {
        LogError("Preference file ", filePath.string(), " cannot be written (", whyNotWritable,
                 ") nor read (", opening.problem,
                 "); nothing was discarded: it is left as it is, and this run's changes last "
                 "for this run only");
        return false;
    }
    // Passing false leaves writable unset, which makes each later Save try OpenForWriting again.
    Use(opening.db, false);
    LogWarning("Preference file ", filePath.string(), " cannot be written (", whyNotWritable,
               "); nothing was discarded: the progress is read from it, and this run's changes "
               "are kept in memory and saved as soon as writing works");
    return true;
}

// OpenForWriting has closed its handle by the time this runs, so the files are renamed while this
// store has none of them open.
bool SqlitePreferences::MoveAside(const std::string& reason) {
    std::error_code error;
    std::filesystem::path aside = WithSuffix(filePath, ".unreadable-" + UtcStamp());
    // If the name is taken, as when two files are moved within the same second, the next tries end
    // in -2, -3 and so on, so an earlier file is not replaced.
    for (int attempt = 2; std::filesystem::exists(aside, error); ++attempt) {
        aside = WithSuffix(filePath, ".unreadable-" + UtcStamp() + "-" + std::to_string(attempt));
    }
    // The database goes first: if this fails, its companions have not been touched and the set
    // stays together.
    std::filesystem::rename(filePath, aside, error);
    if (error) {
        LogError("Preference file ", filePath.string(), " is unusable (", reason,
                 ") and cannot be moved aside (", error.message(),
                 "); it is left as it is, and this run's changes last for this run only");
        return false;
    }
    for (const char* suffix : COMPANION_SUFFIXES) {
        const std::filesystem::path companion = WithSuffix(filePath, suffix);
        if (std::filesystem::exists(companion, error)) {
            // Each companion gets the new base name plus its old suffix, so SQLite can still match
            // them, and no old log is left beside the new database.
            std::filesystem::rename(companion, WithSuffix(aside, suffix), error);
        }
    }
    LogWarning("Preference file ", filePath.string(), " is unusable (", reason, "); moved to ",
               aside.string(), " and starting empty");
    return true;
}

// Takes ownership of the handle and prepares the one SELECT that Find uses again for each lookup.
void SqlitePreferences::Use(sqlite3* opened, bool canWrite) {
    // Must come before the assignments: the old statement belongs to the old handle, and Close
    // also resets db and writable.
    Close();
    db = opened;
    writable = canWrite;
    // A file without the table yet (an empty one read-only) simply has no values.
    if (sqlite3_prepare_v2(db, SELECT_VALUE, -1, &selectStatement, nullptr) != SQLITE_OK) {
        // Find takes a null statement to mean that the table holds nothing.
        selectStatement = nullptr;
    }
}

// The statement is finalized before the connection it belongs to. Both calls accept null, so a
// store without an open file can be closed too.
void SqlitePreferences::Close() {
    sqlite3_finalize(selectStatement);
    selectStatement = nullptr;
    sqlite3_close_v2(db);
    db = nullptr;
    writable = false;
}

// Pending changes win over the table, so a value just set is seen even inside an open group or
// after a failed save.
std::optional<SqlitePreferences::StoredValue> SqlitePreferences::Find(
    const std::string& key) const {
    const auto change = unsaved.find(key);
    if (change != unsaved.end()) {
        // Kind 0 marks a pending deletion and must hide the row still in the table. It cannot be
        // mistaken for a value, because SQLite's type codes start at 1.
        return change->second.kind != 0 ? std::optional<StoredValue>(change->second) : std::nullopt;
    }
    if (selectStatement == nullptr) {
        return std::nullopt;
    }
    std::optional<StoredValue> found;
    // Binding by length keeps zero bytes inside a key, and SQLITE_TRANSIENT makes SQLite take its
    // own copy.
    sqlite3_bind_text(selectStatement, 1, key.data(), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
    const int result = sqlite3_step(selectStatement);
    if (result == SQLITE_ROW) {
        StoredValue value;
        // The kind is kept as SQLite reports it. A blob matches none of the branches below, so
        // HasKey finds it while the typed getters give their defaults.
        value.kind = sqlite3_column_type(selectStatement, 0);
        if (value.kind == SQLITE_INTEGER) {
            value.integer = sqlite3_column_int64(selectStatement, 0);
        } else if (value.kind == SQLITE_FLOAT) {
            value.real = sqlite3_column_double(selectStatement, 0);
        } else if (value.kind == SQLITE_TEXT) {
            // The text is fetched before its byte count, so that the count refers to this same
            // UTF-8 form.
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 0));
            value.text.assign(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(selectStatement, 0)));
        }
        found = std::move(value);
    } else if (result != SQLITE_DONE) {
        // A failed read is logged and then looks like a missing key, so the caller gets its
        // default.
        LogError("Cannot read preference ", key, ": ", Describe(db, filePath));
    }
    // Reset at once so no read transaction stays open between calls.
    sqlite3_reset(selectStatement);
    sqlite3_clear_bindings(selectStatement);
    return found;
}

// The map holds one entry per key and the last write wins: setting a key to 1, 2 and 3 inside a
// group leaves only 3 to commit. Inside a group the answer is true without touching the disk.
bool SqlitePreferences::Change(const std::string& key, StoredValue value) {
    unsaved[key] = std::move(value);
    return groupDepth > 0 || Save(ESync::Now);
}

// Writes the whole map, including changes left over from earlier failed saves, and empties it only
// after the commit succeeded.
bool SqlitePreferences::Save(ESync sync) {
    if (unsaved.empty()) {
        return true;
    }
    if (!mayWriteFile) {
        return false;
    }
    std::string problem;
    if (!writable) {
        // The read-only handle stays in use until a writable one is ready, so reads go on if this
        // fails. A file found damaged here is not moved aside; that happens only in the
        // constructor.
        Opening opening = OpenForWriting();
        if (opening.db != nullptr) {
            Use(opening.db, true);
        } else {
            problem = opening.problem;
        }
    }
    if (problem.empty()) {
        problem = WriteUnsaved(sync);
    }
    if (problem.empty()) {
        // Reported once, on the first success after a failure, and before the map is cleared
        // because the message counts its entries.
        if (failing) {
            Log("Preferences are saved again: ", unsaved.size(), " changes kept in memory reached ",
                filePath.string());
        }
        failing = false;
        unsaved.clear();
        return true;
    }
    // The map is kept as it is, so getters still see the new values and the next save tries them
    // again.
    failing = true;
    LogError("Cannot save preferences to ", filePath.string(), " (", problem, "); ", unsaved.size(),
             " changes are kept in memory and saved with the next write; nothing was discarded");
    return false;
}

// Puts all pending changes in one transaction and returns an empty text on success, else the
// problem. Needs a writable handle, which Save makes sure of.
std::string SqlitePreferences::WriteUnsaved(ESync sync) {
    std::string error;
    // Committed without waiting for the disk, the group is in the system's hands at once (safe
    // from a crash of the game, all or nothing after a power cut); the helper syncs it next.
    const bool later = sync == ESync::Later;
    // SQLite refuses to change this setting inside a transaction, so it is lowered before BEGIN
    // and raised again only after the commit or rollback.
    if (later && !Execute(db, "PRAGMA synchronous = NORMAL", error)) {
        return Describe(db, filePath);
    }
    // IMMEDIATE takes the write lock at the start, so a conflict with another process shows up
    // here, before a row has been changed.
    if (!Execute(db, "BEGIN IMMEDIATE", error)) {
        error = Describe(db, filePath);
        if (later) {
            Execute(db, "PRAGMA synchronous = FULL", error);
        }
        return error;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool written = sqlite3_prepare_v2(db, UPSERT_VALUE, -1, &upsert, nullptr) == SQLITE_OK &&
                   sqlite3_prepare_v2(db, DELETE_VALUE, -1, &remove, nullptr) == SQLITE_OK;
    // Stops at the first failure; the transaction is then rolled back, so no part of the changes
    // stays.
    for (auto change = unsaved.begin(); written && change != unsaved.end(); ++change) {
        const std::string& key = change->first;
        const StoredValue& value = change->second;
        // The DELETE has only the key as a parameter, and kind 0 passes all the value bindings
        // below. Deleting a key that is not in the table also ends in SQLITE_DONE and counts as
        // written.
        sqlite3_stmt* statement = value.kind == 0 ? remove : upsert;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value.kind == SQLITE_INTEGER) {
            sqlite3_bind_int64(statement, 2, value.integer);
        } else if (value.kind == SQLITE_FLOAT) {
            sqlite3_bind_double(statement, 2, value.real);
        } else if (value.kind == SQLITE_TEXT) {
            sqlite3_bind_text(statement, 2, value.text.data(), static_cast<int>(value.text.size()),
                              SQLITE_TRANSIENT);
        }
        written = sqlite3_step(statement) == SQLITE_DONE;
        // Makes the statement ready for the next change and drops this one's bound values.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (written) {
        written = Execute(db, "COMMIT", error);
    }
    if (!written) {
        error = Describe(db, filePath);
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    // Autocommit is 0 while a transaction is open. After some errors, such as a full disk, SQLite
    // has already rolled back by itself, and a second ROLLBACK would fail.
    if (!written && sqlite3_get_autocommit(db) == 0) {
        std::string ignored;
        Execute(db, "ROLLBACK", ignored);
    }
    if (later) {
        std::string ignored;
        Execute(db, "PRAGMA synchronous = FULL", ignored);
        // Only a completed commit has put something new in the log to sync.
        if (written) {
            logSync.Request();
        }
    }
    return written ? "" : error;
}

int SqlitePreferences::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex);
    const auto found = Find(key);
    // SetInt cannot store more than an int holds, but the column can: 3000000000 lies above a
    // 32-bit INT_MAX, so the default is returned instead of a cut-off number.
    if (!found || found->kind != SQLITE_INTEGER || found->integer < INT_MIN ||
        found->integer > INT_MAX) {
        return defaultValue;
    }
    return static_cast<int>(found->integer);
}

float SqlitePreferences::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex);
    const auto found = Find(key);
    // Kinds are not converted: a 2 stored through SetInt is an integer, so reading it here gives
    // the default.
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
    // A pending deletion already counts as absent, and a pending new value as present.
    return Find(key).has_value();
}

bool SqlitePreferences::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex);
    StoredValue stored;
    stored.kind = SQLITE_INTEGER;
    stored.integer = value;
    return Change(key, std::move(stored));
}

bool SqlitePreferences::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex);
    // SQLite turns NaN into NULL, which the table refuses; say so plainly instead.
    if (std::isnan(value)) {
        LogError("Cannot store preference ", key, ": the value is not a number");
        return false;
    }
    StoredValue stored;
    stored.kind = SQLITE_FLOAT;
    // A double holds each float value exactly, so the cast back in GetFloat returns the number
    // that was set.
    stored.real = static_cast<double>(value);
    return Change(key, std::move(stored));
}

bool SqlitePreferences::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex);
    StoredValue stored;
    stored.kind = SQLITE_TEXT;
    stored.text = value;
    return Change(key, std::move(stored));
}

void SqlitePreferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex);
    // A default StoredValue is the deletion mark. The result is dropped, but Save logs a failure
    // and the key reads as absent from now on.
    Change(key, StoredValue());
}

void SqlitePreferences::BeginGroup() {
    std::lock_guard lock(mutex);
    // The depth belongs to the store, not to a thread: while a group is open, writes from other
    // threads also wait in the map.
    ++groupDepth;
}

bool SqlitePreferences::EndGroup() {
    std::lock_guard lock(mutex);
    // An unmatched call changes nothing and does not save.
    if (groupDepth == 0) {
        return true;
    }
    --groupDepth;
    // Inner groups return true without saving. The outermost one commits with the sync left to
    // logSync, unlike a single write outside a group, which waits for the disk.
    return groupDepth > 0 || Save(ESync::Later);
}

bool SqlitePreferences::IsInMemory() const {
    std::lock_guard lock(mutex);
    // True while no file is open, whether a later save may still create one or the file has been
    // given up for this run.
    return db == nullptr;
}

bool SqlitePreferences::IsReadOnly() const {
    std::lock_guard lock(mutex);
    // Turns false once a later save has managed to open the file for writing.
    return db != nullptr && !writable;
}

std::size_t SqlitePreferences::UnsavedChanges() const {
    std::lock_guard lock(mutex);
    // Counts keys rather than calls, and includes pending deletions and the writes of a group
    // still open.
    return unsaved.size();
}

}  // namespace vistaloom
