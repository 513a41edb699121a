/*
 * Runs the game twice on one scratch data folder and checks what the runs print and leave on disk.
 * The first run wins picture 0; the second finds the stored record and wins picture 1, so both
 * must use the same folder, in this order. The analytics log is then read line by line as JSON,
 * and the preferences are read straight from the SQLite file, without the game's own preference
 * code.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/game_run.hpp"
#include "content/configs.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom::testing {
namespace {

// Runs the game as the executable would and returns what it printed.
std::string RunDesktopGame(const std::vector<std::string>& arguments) {
    const GameRun run = RunGameAsExecutable(arguments);
    // A fatal assertion cannot be used in a function that returns a value, so a bad exit code is
    // recorded and the output is still returned.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

// One stored preference: its value as text and its SQLite storage class.
struct Stored {
    std::string value;
    // The name SQLite's typeof gives, such as "text" or "integer".
    std::string kind;
};

// Reads the stored preferences of a database, opened read-only.
class StoredPreferences {
public:
    explicit StoredPreferences(const std::filesystem::path& file) {
        // Read-only mode does not create a missing file, so a database the game never wrote fails
        // here instead of looking empty.
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    // Closing needs every statement finalized first, which Get does before it returns.
    ~StoredPreferences() { sqlite3_close(db); }
    // A copy would close the same connection a second time.
    StoredPreferences(const StoredPreferences&) = delete;
    StoredPreferences& operator=(const StoredPreferences&) = delete;

    // Returns nothing when the key has no row, so callers assert on the result before reading it.
    std::optional<Stored> Get(const std::string& key) const {
        sqlite3_stmt* statement = nullptr;
        // Reading a column as text converts integers too, so typeof is selected beside the value
        // to keep the real storage class visible.
        sqlite3_prepare_v2(db, "SELECT value, typeof(value) FROM prefs WHERE key = ?", -1,
                           &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<Stored> found;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite owns the column text and frees it with the statement, so both strings are
            // copied before the finalize below.
            found = Stored{reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                           reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))};
        }
        sqlite3_finalize(statement);
        return found;
    }

private:
    sqlite3* db = nullptr;
};

TEST(DesktopRecordTest, TwoRunsOnOneProfileLeaveTheirEventsAndThePlayerRecord) {
    const auto root = ScratchFolder();
    const std::vector<std::string> arguments = {
        "--headless", "--window", "270x480", "--autoplay", "1", "--data-dir", root.string()};
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. The space after the number keeps picture=1 from matching picture=10.
    EXPECT_EQ(RunDesktopGame(arguments).rfind("won theme=0 picture=0 ", 0), 0u);
    EXPECT_EQ(RunDesktopGame(arguments).rfind("won theme=0 picture=1 ", 0), 0u)
        << "the next lesson";

    // One JSON line per event, the app version always last. Advert impressions go to the
    // client straight, without it: each run's banner has one.
    std::ifstream log(root / "data" / "analytics.jsonl");
    std::vector<nlohmann::json> events;
    int impressions = 0;
    for (std::string line; std::getline(log, line);) {
        // A line that is not valid JSON throws here and fails the test.
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event.at("name") == "ad_impression_is") {
            ++impressions;
        } else {
            events.push_back(event);
        }
    }
    EXPECT_EQ(impressions, 2);
    std::vector<std::string> names;
    for (const nlohmann::json& event : events) {
        names.push_back(event.at("name"));
        const nlohmann::json& last = event.at("parameters").back();
        EXPECT_EQ(last.at("name"), "app_version") << event;
        EXPECT_EQ(last.at("value"), Configs::appVersion()) << event;
    }
    // The terms are accepted once, in the first run, over the first lesson.
    ASSERT_EQ(names, (std::vector<std::string>{"level_start_Animals0", "terms_accepted",
                                               "level_finish_Animals0", "level_start_Animals1",
                                               "level_finish_Animals1"}));
    // The names asserted above fix the count at five, so index 4 is the second run's finish event.
    const nlohmann::json& finish = events[4].at("parameters");
    ASSERT_EQ(finish.size(), 4u);
    EXPECT_EQ(finish[0].at("name"), "time_spent_in_level");
    EXPECT_EQ(finish[0].at("kind"), "double");
    EXPECT_GT(finish[0].at("value").get<double>(), 0.0);
    // The time is sent twice under one name, first as a double and then as a long, so these checks
    // go by position. The fourth parameter is the app version checked above.
    EXPECT_EQ(finish[1].at("name"), "time_spent_in_level");
    EXPECT_EQ(finish[1].at("kind"), "long");
    EXPECT_EQ(finish[2].at("name"), "level_angle");
    EXPECT_EQ(finish[2].at("kind"), "long");

    // The player record after two first finishes in the first theme.
    const StoredPreferences stored(root / "data" / "prefs.db");
    const std::optional<Stored> levels = stored.Get("UNLOCKED_LEVELS_Animals");
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->value, "AQAAAAABAAAA") << "integer array 0, 1";
    const std::optional<Stored> themes = stored.Get("UNLOCKED_THEMES");
    ASSERT_TRUE(themes);
    EXPECT_EQ(themes->kind, "text");
    EXPECT_NE(themes->value.find("|Animals"), std::string::npos) << themes->value;
    const std::optional<Stored> terms = stored.Get("TERMS_OF_SERVICE");
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->value, "1");
    const std::optional<Stored> stats = stored.Get("PLAYER_STATS");
    ASSERT_TRUE(stats);
    // The ordered type keeps keys as they stand in the text, where plain json would sort them. The
    // dump comparison and the first-key check both depend on that.
    const nlohmann::ordered_json record = nlohmann::ordered_json::parse(stats->value);
    EXPECT_EQ(stats->value, record.dump()) << "compact JSON";
    EXPECT_EQ(record.begin().key(), "averageTimeToFinishLevel");
    EXPECT_EQ(record.at("levelsPlayedCount"), 2);
    EXPECT_GT(record.at("averageTimeToFinishLevel").get<double>(), 0.0);
    // Both runs won in theme 0 and the last win was picture 1. Values compare as text, so the
    // storage class is checked separately.
    for (const auto& [key, value] :
         {std::pair{"last_theme", "0"}, std::pair{"last_picture", "1"}}) {
        const std::optional<Stored> resume = stored.Get(key);
        ASSERT_TRUE(resume) << key;
        EXPECT_EQ(resume->value, value) << key;
        EXPECT_EQ(resume->kind, "integer") << key;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace vistaloom::testing
