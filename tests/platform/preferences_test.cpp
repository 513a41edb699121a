/*
 * Runs one set of rules against both the SQLite store and the in-memory one, then puts the SQLite
 * store through kills, locks, damaged files and failing disks. A typical test writes through one
 * store, disturbs the file or the process, then opens another store on the same folder to see what
 * reached the disk. When a save fails, the store still answers reads with the new value, counts it
 * as unsaved and writes it with a later change. A damaged file is moved aside; one that merely
 * cannot be read or written stays in place.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

#include "platform/memory_preferences.hpp"
#include "platform/sqlite_preferences.hpp"
#include "support/faulty_disk.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

// Both stores must follow the same rules, so the double is a faithful stand-in.
using StoreFactory = std::function<std::unique_ptr<Preferences>(const std::filesystem::path&)>;

class PreferenceRules : public ::testing::TestWithParam<StoreFactory> {
protected:
    std::unique_ptr<Preferences> MakeStore() { return GetParam()(ScratchFolder()); }
};

TEST_P(PreferenceRules, EachKindRoundTripsWithItsExtremes) {
    auto store = MakeStore();
    // Quotes and SQL text in the key would break a statement that pasted the key in instead of
    // binding it.
    const std::string awkwardKey = "it's'; DROP TABLE prefs; --";
    // The length is given because a plain literal would stop at the zero byte; all three bytes
    // must come back.
    const std::string withNul("a\0b", 3);
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    // Exact comparison holds for floats because SQLite keeps reals as 8-byte doubles, and widening
    // a float and narrowing it again loses nothing.
    store->SetFloat("small", -1.5e-30f);
    store->SetFloat("infinite", std::numeric_limits<float>::infinity());
    store->SetString("empty", "");
    store->SetString("unicode", "Ünïcødé ✓");
    store->SetString(awkwardKey, withNul);

    EXPECT_EQ(store->GetInt("min", 7), INT_MIN);
    EXPECT_EQ(store->GetInt("max", 7), INT_MAX);
    EXPECT_EQ(store->GetFloat("small", 7.0f), -1.5e-30f);
    EXPECT_EQ(store->GetFloat("infinite", 7.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetString("empty", "x"), "");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("unicode"), "Ünïcødé ✓");
    EXPECT_EQ(store->GetString(awkwardKey), withNul);

    store->SetInt("max", 3);
    EXPECT_EQ(store->GetInt("max"), 3);
}

// Kinds are not converted into one another: the text "12" read as an integer gives the default -1,
// not 12, and the integer 5 read as a float gives -1.
TEST_P(PreferenceRules, AKeyReadAsAnotherKindOrMissingGivesTheDefault) {
    auto store = MakeStore();
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("text", "12");

    EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("missing", 9), 9);
    EXPECT_FALSE(store->HasKey("missing"));

    // Writing another kind replaces the value and its kind.
    store->SetString("int", "now text");
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "now text");
}

// Deleting a missing key must do no harm. NaN is refused with false and the earlier 1.25 stays;
// SQLite would turn a bound NaN into NULL, which is none of the three kinds.
TEST_P(PreferenceRules, DeleteRemovesOnlyThatKeyAndNanKeepsTheOldValue) {
    auto store = MakeStore();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_EQ(store->GetInt("b"), 2);

    EXPECT_TRUE(store->SetFloat("f", 1.25f));
    EXPECT_FALSE(store->SetFloat("f", std::nanf("")));
    EXPECT_EQ(store->GetFloat("f"), 1.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceRules,
    ::testing::Values(
        StoreFactory([](const std::filesystem::path& folder) -> std::unique_ptr<Preferences> {
            return std::make_unique<SqlitePreferences>(folder);
        }),
        StoreFactory([](const std::filesystem::path&) -> std::unique_ptr<Preferences> {
            return std::make_unique<MemoryPreferences>();
        })),
    [](const ::testing::TestParamInfo<StoreFactory>& param) {
        return param.index == 0 ? std::string("Sqlite") : std::string("Memory");
    });

TEST(SqlitePreferences, ValuesSurviveReopenAndAKilledProcess) {
    const auto folder = ScratchFolder();
    {
        // This store is closed before the fork, since an SQLite connection must not be carried
        // into a child process.
        SqlitePreferences store(folder);
        store.SetInt("level", 12);
        store.SetString("theme", "forest");
    }
    // A child that is killed right after the call returns: no destructor, no clean close.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqlitePreferences store(folder);
        store.SetFloat("volume", 0.75f);
        // SIGKILL cannot be caught, so the process ends here with the store still open. The _exit
        // below keeps the child out of the test runner should the signal fail to end it.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqlitePreferences reopened(folder);
    EXPECT_FALSE(reopened.IsInMemory());
    EXPECT_EQ(reopened.GetInt("level"), 12);
    EXPECT_EQ(reopened.GetString("theme"), "forest");
    EXPECT_EQ(reopened.GetFloat("volume"), 0.75f);
}

TEST(SqlitePreferences, AWriteAnotherProcessBlocksIsKeptAndSavedOnceTheLockIsFree) {
    const auto folder = ScratchFolder();
    SqlitePreferences store(folder);
    ASSERT_TRUE(store.SetString("theme", "forest"));
    // Another copy of the game holding the write lock past the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.db").string().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
    // SetString below waits out its timeout and fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    EXPECT_FALSE(store.SetString("theme", "desert"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(log.Lines(ELogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("nothing was discarded"));
    // The failed call returned false, yet its value is the current one for reads, and it counts as
    // one unsaved change until a later write succeeds.
    EXPECT_EQ(store.GetString("theme"), "desert");
    EXPECT_EQ(store.UnsavedChanges(), 1u);

    // Saving the level also saves the waiting theme. The second store opens while the first is
    // still open, so it shows what is on disk without help from a clean close.
    EXPECT_TRUE(store.SetInt("level", 3));
    EXPECT_EQ(store.UnsavedChanges(), 0u);
    SqlitePreferences reopened(folder);
    EXPECT_EQ(reopened.GetString("theme"), "desert");
    EXPECT_EQ(reopened.GetInt("level"), 3);
}

TEST(SqlitePreferences, AGroupReachesTheDiskWholeOrNotAtAll) {
    const auto folder = ScratchFolder();
    {
        SqlitePreferences store(folder);
        store.SetInt("last_theme", 1);
        store.SetInt("last_picture", 2);
    }
    // A child killed in the middle of a group: neither write may survive alone.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqlitePreferences store(folder);
        // No EndGroup follows, so the write of 3 is still uncommitted when the process dies and
        // the parent must read the old 1.
        store.BeginGroup();
        store.SetInt("last_theme", 3);
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqlitePreferences store(folder);
    EXPECT_EQ(store.GetInt("last_theme"), 1);
    {
        // The group object ends the group when it leaves scope. Inside, the setters return true
        // although the two changes still count as unsaved.
        PreferencesGroup group(store);
        EXPECT_TRUE(store.SetInt("last_theme", 3));
        EXPECT_TRUE(store.SetInt("last_picture", 4));
        EXPECT_EQ(store.UnsavedChanges(), 2u);
    }
    EXPECT_EQ(store.UnsavedChanges(), 0u);
    SqlitePreferences reopened(folder);
    EXPECT_EQ(reopened.GetInt("last_theme"), 3);
    EXPECT_EQ(reopened.GetInt("last_picture"), 4);
}

TEST(SqlitePreferences, AGroupCommitsWithoutWaitingForTheDiskWhileASetWaits) {
    const auto folder = ScratchFolder();
    // With no fault set, the disk is here for its count of syncs. That count is kept per thread,
    // so work done by a helper thread does not show in the caller's number.
    FaultyDisk disk(FaultyDisk::EFault::Healthy);
    SqlitePreferences store(folder);
    // This first write gets the syncs of creating the file over with before the count is taken.
    ASSERT_TRUE(store.SetInt("warm", 1));
    const int before = FaultyDisk::SyncsOnThisThread();
    {
        PreferencesGroup group(store);
        store.SetInt("last_theme", 3);
        store.SetString("PLAYER_STATS", "{}");
    }
    // The win's one sync is left to the helper thread.
    EXPECT_EQ(FaultyDisk::SyncsOnThisThread(), before);
    // The group's data may still be on its way to the disk here; waiting for it keeps that sync
    // apart from the one the next SetInt makes itself.
    store.WaitUntilOnDisk();
    ASSERT_TRUE(store.SetInt("level", 2));
    EXPECT_GT(FaultyDisk::SyncsOnThisThread(), before);
    SqlitePreferences reopened(folder);
    EXPECT_EQ(reopened.GetInt("last_theme"), 3);
}

TEST(SqlitePreferences, StoresEachKindAsItsOwnSqlType) {
    const auto folder = ScratchFolder();
    {
        SqlitePreferences store(folder);
        // The three values are all some form of 1, so typeof tells apart how they were stored, and
        // the key order in the query fixes the expected text.
        store.SetInt("i", 1);
        store.SetFloat("f", 1.0f);
        store.SetString("s", "1");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.db").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value) FROM prefs ORDER BY key", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    std::string kinds;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        kinds += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        kinds += "=";
        kinds += reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        kinds += " ";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_EQ(kinds, "f=real i=integer s=text ");
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RunSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A real store with many rows, cut to its first pages.
void MakeTruncated(const std::filesystem::path& path) {
    {
        // The store picks the file name itself, so the path has to be prefs.db in that folder. It
        // is closed at the end of this block, before the file is cut.
        SqlitePreferences store(path.parent_path());
        for (int i = 0; i < 400; ++i) {
            store.SetString("key" + std::to_string(i), std::string(100, 'x'));
        }
    }
    // The 400 values alone take 40,000 bytes, so a cut at 8192 loses rows while the start of the
    // file stays intact.
    std::filesystem::resize_file(path, 8192);
}

std::vector<std::string> AsideFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find("unreadable") != std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

// One kind of damage: make writes a file at the given prefs.db path, in a folder that exists. The
// name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct DamagedFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

class SqlitePreferencesDamage : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(SqlitePreferencesDamage, MovesTheFileAsideKeepsItsBytesAndStartsEmpty) {
    const auto folder = ScratchFolder();
    const auto path = folder / "prefs.db";
    GetParam().make(path);
    const std::string original = ReadFile(path);

    LogCapture log;
    std::unique_ptr<SqlitePreferences> store;
    ASSERT_NO_THROW(store = std::make_unique<SqlitePreferences>(folder));
    EXPECT_FALSE(store->IsInMemory());
    // Both truncated cases were made from a store holding key1, so its absence shows that no rows
    // are carried over from the damaged file.
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("fresh", 1);
    EXPECT_EQ(store->GetInt("fresh"), 1);

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.db.unreadable-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original);
    ASSERT_EQ(log.Lines(ELogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains("moved to " + aside[0].string()));

    // The new file is a sound store on the next launch, which leaves the aside copy alone.
    store.reset();
    SqlitePreferences reopened(folder);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_EQ(ReadFile(aside[0]), original);
    EXPECT_EQ(AsideFiles(folder).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePreferencesDamage,
    ::testing::Values(
        DamagedFile{"NotADatabase",
                    [](const std::filesystem::path& path) {
                        WriteFile(path, "these are not the bytes of a database\n" +
                                            std::string(5000, 'z'));
                    }},
        DamagedFile{"CutInsideTheHeader",
                    [](const std::filesystem::path& path) {
                        MakeTruncated(path);
                        // An SQLite file starts with a 100-byte header, so 40 bytes end inside it.
                        std::filesystem::resize_file(path, 40);
                    }},
        DamagedFile{"CutAfterTwoPages", MakeTruncated},
        DamagedFile{"ValueColumnHasAType",
                    [](const std::filesystem::path& path) {
                        // A TEXT column would turn the integer 1 into the text "1" and lose the
                        // kind of the value, so a prefs table of this shape counts as unusable.
                        RunSql(path,
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT)");
                    }},
        DamagedFile{"SomeoneElsesDatabase",
                    [](const std::filesystem::path& path) {
                        RunSql(path, "CREATE TABLE scores(name TEXT, points INTEGER)");
                    }}),
    [](const ::testing::TestParamInfo<DamagedFile>& param) { return param.param.name; });

TEST(SqlitePreferences, WithoutItsFolderKeepsValuesAndCreatesTheFileOnceTheFolderExists) {
    const auto folder = ScratchFolder() / "not" / "yet";
    LogCapture log;
    SqlitePreferences store(folder);
    // The store does not create a missing folder: it works from memory, returns false from the set
    // and tries the file again at the next one.
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_FALSE(store.SetInt("a", 4));
    EXPECT_EQ(store.GetInt("a"), 4);
    EXPECT_FALSE(log.Lines(ELogLevel::Error).empty());

    std::filesystem::create_directories(folder);
    EXPECT_TRUE(store.SetInt("b", 5));
    SqlitePreferences reopened(folder);
    EXPECT_EQ(reopened.GetInt("a"), 4);
    EXPECT_EQ(reopened.GetInt("b"), 5);
}

// A fault together with the cause the log must name. The cause is a function because one of the
// messages holds the folder's path, known only at run time.
struct DiskFault {
    const char* name;
    FaultyDisk::EFault fault;
    // What the log must name as the cause.
    std::function<std::string(const std::filesystem::path& folder)> cause;
};

void PrintTo(const DiskFault& fault, std::ostream* out) {
    *out << fault.name;
}

class SqlitePreferencesDiskFault : public ::testing::TestWithParam<DiskFault> {};

TEST_P(SqlitePreferencesDiskFault, ReadsTheFileKeepsItAndSavesTheRunOnceTheDiskWorks) {
    const auto folder = ScratchFolder();
    {
        SqlitePreferences store(folder);
        store.SetInt("level", 12);
        store.SetString("theme", "forest");
    }
    const std::string original = ReadFile(folder / "prefs.db");
    FaultyDisk disk(GetParam().fault);
    // Every launch on the faulty disk reads the same progress and leaves the file where it is.
    for (int launch = 0; launch < 2; ++launch) {
        LogCapture log;
        SqlitePreferences store(folder);
        EXPECT_FALSE(store.IsInMemory());
        // Not in memory, but read-only: values come from the real file, and just the writing is
        // given up for now.
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_EQ(store.GetInt("level"), 12);
        EXPECT_EQ(store.GetString("theme"), "forest");
        EXPECT_TRUE(log.Contains("nothing was discarded"));
        EXPECT_TRUE(log.Contains(GetParam().cause(folder)))
            << ::testing::PrintToString(log.Lines());
    }
    EXPECT_TRUE(AsideFiles(folder).empty());
    EXPECT_EQ(ReadFile(folder / "prefs.db"), original);

    {
        SqlitePreferences store(folder);
        EXPECT_FALSE(store.SetInt("level", 13));
        EXPECT_EQ(store.GetInt("level"), 13);
        EXPECT_EQ(store.UnsavedChanges(), 1u);
        // The disk is repaired while the store is open. The next set writes level 13 together with
        // the theme and ends the read-only state.
        disk.SetFault(FaultyDisk::EFault::Healthy);
        EXPECT_TRUE(store.SetString("theme", "desert"));
        EXPECT_EQ(store.UnsavedChanges(), 0u);
        EXPECT_FALSE(store.IsReadOnly());
    }
    SqlitePreferences reopened(folder);
    EXPECT_EQ(reopened.GetInt("level"), 13);
    EXPECT_EQ(reopened.GetString("theme"), "desert");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SqlitePreferencesDiskFault,
    ::testing::Values(
        DiskFault{"FullDisk", FaultyDisk::EFault::Full,
                  [](const std::filesystem::path&) { return std::string("the disk is full"); }},
        DiskFault{"ReadOnlyFile", FaultyDisk::EFault::ReadOnlyFile,
                  [](const std::filesystem::path&) { return std::string("file is read-only"); }},
        DiskFault{"ReadOnlyFolder", FaultyDisk::EFault::ReadOnlyFolder,
                  [](const std::filesystem::path& folder) {
                      return "the folder " + folder.string() + " is read-only";
                  }}),
    [](const ::testing::TestParamInfo<DiskFault>& param) { return param.param.name; });

TEST(SqlitePreferences, AFileThatCannotBeReadIsNeverWrittenOver) {
    const auto folder = ScratchFolder();
    // A killed run leaves its last values in the write-ahead log only.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqlitePreferences store(folder);
        store.SetInt("level", 12);
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_GT(std::filesystem::file_size(folder / "prefs.db-wal"), 0u);
    // The -shm file is an index of the write-ahead log that SQLite rebuilds when it is missing. On
    // the full disk that rebuild fails, so the values cannot be read.
    std::filesystem::remove(folder / "prefs.db-shm");
    {
        FaultyDisk disk(FaultyDisk::EFault::Full);
        LogCapture log;
        SqlitePreferences store(folder);
        EXPECT_TRUE(store.IsInMemory());
        EXPECT_TRUE(log.Contains("nothing was discarded"));
        store.SetInt("level", 1);
        disk.SetFault(FaultyDisk::EFault::Healthy);
        // Even on a working disk this store stays off the file. It has not read level 12, and
        // saving its own level 1 would replace it.
        EXPECT_FALSE(store.SetInt("other", 2));
    }
    EXPECT_TRUE(AsideFiles(folder).empty());
    SqlitePreferences reopened(folder);
    EXPECT_EQ(reopened.GetInt("level"), 12);
    EXPECT_FALSE(reopened.HasKey("other"));
}

TEST(MemoryPreferences, RecordsCallsButNotPreloads) {
    MemoryPreferences store;
    store.Preload("coins", 30);
    store.Preload("name", std::string("ada"));
    EXPECT_EQ(store.GetInt("coins"), 30);
    store.SetFloat("volume", 0.5f);
    store.DeleteKey("name");

    // The three are GetInt, SetFloat and DeleteKey; the two Preload calls are not in the list.
    ASSERT_EQ(store.Calls().size(), 3u);
    EXPECT_EQ(store.Calls()[0].method, "GetInt");
    const auto sets = store.CallsOf("SetFloat");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].key, "volume");
    EXPECT_EQ(sets[0].value, "0.5");
    EXPECT_FALSE(store.HasKey("name"));
}

}  // namespace
}  // namespace vistaloom
