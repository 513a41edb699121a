/*
 * Checks PlayerData, PlayerStats and PlayerSettings on an in-memory store: what loading makes of
 * the stored values, which records a change writes and in what order, and which analytics events
 * go out. A typical test seeds the store, builds a PlayerData on it and calls Init, often clearing
 * the call log so that Writes() lists just the step under test. A second object on the same store
 * plays the part of a restart. The analytics client and the OnUnlockCountChange listeners are
 * reached through static state, so the fixture sets up the first and resets both.
 */
#include "progress/player_data.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/analytics_wrapper.hpp"
#include "platform/fake_analytics_client.hpp"
#include "platform/memory_preferences.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"
#include "support/log_capture.hpp"

namespace vistaloom {
namespace {

constexpr int APP_VERSION = 1012;

// Makes a theme with six pictures, numbered 0 to 5, all left at their default unlock type.
ThemeConfig Theme(const std::string& name, EThemeUnlockType type, int unlockCount = 0) {
    ThemeConfig theme;
    theme.themeName = name;
    theme.themeUnlockType = type;
    theme.unlockCount = unlockCount;
    theme.pictures.resize(6);
    return theme;
}

// Keys written, in order, as "SetInt KEY" / "SetString KEY".
std::vector<std::string> Writes(const MemoryPreferences& store) {
    std::vector<std::string> writes;
    for (const auto& call : store.Calls()) {
        // rfind with position 0 is a prefix test, so SetInt, SetFloat and SetString all pass.
        // Reads and group markers are left out.
        if (call.method.rfind("Set", 0) == 0 || call.method == "DeleteKey") {
            writes.push_back(call.method + " " + call.key);
        }
    }
    return writes;
}

class PlayerDataTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the client's address is already valid here.
    PlayerDataTest() { AnalyticsWrapper::Init(&analytics, APP_VERSION); }
    ~PlayerDataTest() override {
        // Runs before the members are destroyed, so the wrapper does not keep a pointer to a dead
        // client. Listeners are cleared because their lambdas capture locals of the finished test.
        AnalyticsWrapper::Init(nullptr, 0);
        PlayerData::OnUnlockCountChange.Clear();
    }

    // The four themes of a typical catalogue: A open, B after 3 pictures, C after 2 videos, D open.
    std::vector<ThemeConfig> themes = {
        Theme("A", EThemeUnlockType::None), Theme("B", EThemeUnlockType::Completion, 3),
        Theme("C", EThemeUnlockType::Ads, 2), Theme("D", EThemeUnlockType::None)};
    MemoryPreferences store;
    FakeAnalyticsClient analytics;
};

TEST_F(PlayerDataTest, FirstStartUnlocksOpenThemesAndWritesOnlyTheThemeList) {
    // A completion theme that asks for 0 pictures is met at once, while B still waits for 3 and C
    // for its videos.
    themes.push_back(Theme("E", EThemeUnlockType::Completion, 0));
    PlayerData data(store, themes, 1);
    data.Init();

    EXPECT_EQ(data.unlockedThemes, (std::vector<std::string>{"A", "D", "E"}));
    EXPECT_EQ(PreferenceCodec::ReadTextArray(store, "UNLOCKED_THEMES"), data.unlockedThemes);
    EXPECT_EQ(data.themesToLevels.size(), 3u);
    EXPECT_EQ(data.finishedCount, 0);
    // -1 stands for terms not yet accepted, and the missing key below shows that the default is
    // not written back.
    EXPECT_EQ(data.termsAccepted, -1);
    EXPECT_TRUE(data.playerSettings.soundOn);
    EXPECT_TRUE(data.playerSettings.musicOn);
    EXPECT_EQ(data.playerStats, PlayerStats());
    EXPECT_FALSE(store.HasKey("PLAYER_STATS"));
    EXPECT_FALSE(store.HasKey("TERMS_OF_SERVICE"));
    // Each unlock rewrites the list; nothing else is written.
    EXPECT_EQ(Writes(store),
              (std::vector<std::string>{"SetString UNLOCKED_THEMES", "SetString UNLOCKED_THEMES",
                                        "SetString UNLOCKED_THEMES"}));
    EXPECT_TRUE(analytics.Events().empty());
}

TEST_F(PlayerDataTest, StoredProgressLoadsAndUnlocksCompletionThemeAtStart) {
    PreferenceCodec::StoreTextArray(store, "UNLOCKED_THEMES", {"A", "D"});
    PreferenceCodec::StoreIntArray(store, "UNLOCKED_LEVELS_A", {0, 1});
    // Two pictures in A and one in D make three, just what B asks for.
    PreferenceCodec::StoreIntArray(store, "UNLOCKED_LEVELS_D", {4});
    store.SetInt("TERMS_OF_SERVICE", 1);
    PreferenceCodec::StoreFlag(store, "SOUND_ON", false);
    store.SetString(
        "PLAYER_STATS",
        R"({"averageTimeToFinishLevel":12.5,"interstitialAdsCount":3,"hintAdsCount":1,)"
        R"("pictureAdsCount":0,"themeAdsCount":2,"bannerAdsCount":0,"levelsPlayedCount":9})");
    // Drops the seeding calls from the log, which Writes() would otherwise list as well.
    store.ClearCalls();

    PlayerData data(store, themes, 1);
    data.Init();

    EXPECT_EQ(data.finishedCount, 3);
    // B is added at the end, so the list keeps the order of unlocking, not that of the catalogue.
    // C stays locked although the stored themeAdsCount of 2 equals its unlock count.
    EXPECT_EQ(data.unlockedThemes, (std::vector<std::string>{"A", "D", "B"}));
    EXPECT_EQ(data.themesToLevels.at("A"), (std::vector<int>{0, 1}));
    EXPECT_TRUE(data.themesToLevels.at("B").empty());
    EXPECT_EQ(data.termsAccepted, 1);
    EXPECT_FALSE(data.playerSettings.soundOn);
    EXPECT_TRUE(data.playerSettings.musicOn);
    EXPECT_FLOAT_EQ(data.playerStats.averageTimeToFinishLevel, 12.5f);
    EXPECT_EQ(data.playerStats.themeAdsCount, 2);
    EXPECT_EQ(data.playerStats.levelsPlayedCount, 9);
    EXPECT_EQ(Writes(store), std::vector<std::string>{"SetString UNLOCKED_THEMES"});
}

TEST_F(PlayerDataTest, RepeatedNamesAndRepeatedUnlocksKeepOneEntryAndItsProgress) {
    // The theme A and its picture 1 are both stored twice. Loading keeps the first of each, so the
    // finished count is 2, not 3.
    PreferenceCodec::StoreTextArray(store, "UNLOCKED_THEMES", {"A", "D", "A"});
    PreferenceCodec::StoreIntArray(store, "UNLOCKED_LEVELS_A", {0, 1, 1});
    PlayerData data(store, themes, 1);
    data.Init();
    EXPECT_EQ(data.unlockedThemes, (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(data.finishedCount, 2);

    store.ClearCalls();
    // Unlocking an open theme again returns false and writes nothing. The check after it guards
    // against replacing A's finished list with an empty one.
    EXPECT_FALSE(data.AddUnlockedTheme("A"));
    EXPECT_EQ(data.themesToLevels.at("A"), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Writes(store).empty());
    // C normally asks for two videos, but this call opens it without looking at that condition.
    EXPECT_TRUE(data.AddUnlockedTheme("C"));
    EXPECT_EQ(PreferenceCodec::ReadTextArray(store, "UNLOCKED_THEMES"),
              (std::vector<std::string>{"A", "D", "C"}));
}

TEST_F(PlayerDataTest, UnreadableStatsStartAfreshWithOneLine) {
    // One text is broken JSON; the other two are valid JSON but no object. All three must be
    // treated alike.
    for (const char* stored : {"{not json", "[1,2]", "12"}) {
        SCOPED_TRACE(stored);
        MemoryPreferences preferences;
        preferences.SetString("PLAYER_STATS", stored);
        LogCapture log;
        PlayerData data(preferences, themes, 1);
        data.Init();
        EXPECT_EQ(data.playerStats, PlayerStats());
        EXPECT_EQ(log.Lines(),
                  std::vector<std::string>{"Corrupt preference file for PLAYER_STATS"});
    }
}

TEST_F(PlayerDataTest, UnknownUnlockTypeStopsInit) {
    // The constructor accepts the bad type; the throw has to come from Init, where unlock
    // conditions are looked at.
    themes[1].themeUnlockType = static_cast<EThemeUnlockType>(7);
    PlayerData data(store, themes, 1);
    EXPECT_THROW(data.Init(), std::out_of_range);
}

TEST_F(PlayerDataTest, FirstFinishStoresListStatsAndSendsTheFinishEvent) {
    // The two spaces matter: the storage key keeps them, while the event name turns each into an
    // underscore.
    themes[0].themeName = "Sea  Life";
    PlayerData data(store, themes, 1);
    data.Init();
    // Entries read "announced count:stored list size", so "1:0" means the count was already 1
    // while the stored list was still empty.
    std::vector<std::string> seenByListener;
    PlayerData::OnUnlockCountChange.Add([&](int count) {
        // Announced before the list is stored, so a listener sees the old list.
        seenByListener.push_back(
            std::to_string(count) + ":" +
            std::to_string(
                PreferenceCodec::ReadIntArray(store, "UNLOCKED_LEVELS_Sea  Life").size()));
    });
    data.CountPlayedLevel();
    // CountPlayedLevel may write the stats itself, so the log is cleared after it to leave only
    // the writes of the finish.
    store.ClearCalls();

    ASSERT_TRUE(data.AddFinishedLevel("Sea  Life", 4, 20.0f, 150, 35));

    EXPECT_EQ(seenByListener, std::vector<std::string>{"1:0"});
    EXPECT_EQ(data.finishedCount, 1);
    EXPECT_EQ(PreferenceCodec::ReadIntArray(store, "UNLOCKED_LEVELS_Sea  Life"),
              std::vector<int>{4});
    EXPECT_EQ(Writes(store), (std::vector<std::string>{"SetString UNLOCKED_LEVELS_Sea  Life",
                                                       "SetString PLAYER_STATS"}));
    // The text is compared exactly, so field order and the form "20.0" are part of what is
    // checked.
    EXPECT_EQ(store.GetString("PLAYER_STATS"),
              R"({"averageTimeToFinishLevel":20.0,"interstitialAdsCount":0,"hintAdsCount":0,)"
              R"("pictureAdsCount":0,"themeAdsCount":0,"bannerAdsCount":0,"levelsPlayedCount":1})");

    ASSERT_EQ(analytics.Events().size(), 1u);
    const auto& event = analytics.Events()[0];
    EXPECT_EQ(event.name, "level_finish_Sea__Life4");
    const std::vector<AnalyticsParameter> expected = {
        AnalyticsParameter("time_spent_in_level", 20.0),
        AnalyticsParameter("time_spent_in_level", 150), AnalyticsParameter("level_angle", 35),
        AnalyticsParameter("app_version", APP_VERSION)};
    EXPECT_EQ(event.parameters, expected);
    // Seconds stay a Double even at a whole 20.0, while the integer argument 150 is sent as a
    // Long.
    EXPECT_EQ(event.parameters[0].Kind(), EAnalyticsParameterKind::Double);
    EXPECT_EQ(event.parameters[1].Kind(), EAnalyticsParameterKind::Long);
}

TEST_F(PlayerDataTest, AverageCountsOnlyFinishesUnder80Seconds) {
    // finishedBefore is the weight of the old average. reported is the first event parameter: the
    // finish's own time when it counts, otherwise the unchanged average.
    struct Case {
        float average;
        int finishedBefore;
        float seconds;
        float newAverage;
        double reported;
    };
    const std::vector<Case> cases = {
        {0.0f, 0, 95.0f, 0.0f, 0.0},       // too long: average kept and reported
        {30.0f, 1, 40.0f, 35.0f, 40.0},    // (30 * 1 + 40) / 2
        {30.0f, 1, 80.0f, 30.0f, 30.0},    // 80 is already too long
        {10.0f, 3, 79.5f, 27.375f, 79.5},  // (10 * 3 + 79.5) / 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        MemoryPreferences preferences;
        std::vector<int> finished(c.finishedBefore);
        // Fills in pictures 0 up to finishedBefore - 1, at most 0 to 2, so picture 5 below is a
        // first finish in every case.
        for (int i = 0; i < c.finishedBefore; ++i) {
            finished[i] = i;
        }
        PreferenceCodec::StoreTextArray(preferences, "UNLOCKED_THEMES", {"A"});
        PreferenceCodec::StoreIntArray(preferences, "UNLOCKED_LEVELS_A", finished);
        PlayerStats stats;
        stats.averageTimeToFinishLevel = c.average;
        preferences.SetString("PLAYER_STATS", stats.ToJson());
        // The store is new for each case but the analytics client is shared, so old events must go
        // before Events()[0] is read.
        analytics.Clear();

        PlayerData data(preferences, themes, 1);
        data.Init();
        data.AddFinishedLevel("A", 5, c.seconds, 0, 0);

        EXPECT_FLOAT_EQ(data.playerStats.averageTimeToFinishLevel, c.newAverage);
        ASSERT_EQ(analytics.Events().size(), 1u);
        EXPECT_DOUBLE_EQ(analytics.Events()[0].parameters[0].DoubleValue(), c.reported);
    }
}

TEST_F(PlayerDataTest, ReplayedPictureStoresOnlyTheCountsAndLockedThemeIsUnlockedFirst) {
    PlayerData data(store, themes, 1);
    data.Init();
    // C is still locked here. The finish opens it first, which puts it at the end of the unlocked
    // list.
    ASSERT_TRUE(data.AddFinishedLevel("C", 0, 10.0f, 0, 0));
    EXPECT_EQ(data.unlockedThemes.back(), "C");
    EXPECT_TRUE(data.IsLevelFinished("C", 0));

    store.ClearCalls();
    analytics.Clear();
    data.CountPlayedLevel();
    // False means the picture was finished before. The finished count stays at 1, no event goes
    // out, and this call and the play count together write the stats just once.
    EXPECT_FALSE(data.AddFinishedLevel("C", 0, 10.0f, 0, 0));
    EXPECT_EQ(data.playerStats.levelsPlayedCount, 1);
    EXPECT_EQ(data.finishedCount, 1);
    EXPECT_EQ(Writes(store), (std::vector<std::string>{"SetString PLAYER_STATS"}));
    EXPECT_TRUE(analytics.Events().empty());
}

// The gallery, the daily picture and the built-in player all ask this one question.
TEST_F(PlayerDataTest, APlainTapOpensAFreeFinishedOrPaidPictureOfAnUnlockedTheme) {
    // Pictures 1 to 3 of A and C now cost a video; picture 0 stays free. A is open from the start,
    // C is locked.
    for (ThemeConfig* theme : {&themes[0], &themes[2]}) {
        for (int p : {1, 2, 3}) {
            theme->pictures[static_cast<std::size_t>(p)].unlockType = EPictureUnlockType::Ad;
        }
    }
    PreferenceCodec::StoreIntArray(store, "UNLOCKED_LEVELS_A", {3});
    // The key joins the theme name and the picture number, so these flags mark picture 2 of A and
    // picture 2 of C as paid.
    PreferenceCodec::StoreFlag(store, "AD_LEVELA2", true);
    PreferenceCodec::StoreFlag(store, "AD_LEVELC2", true);
    PlayerData data(store, themes, 1);
    data.Init();
    struct Case {
        int theme;
        int picture;
        bool opens;
    };
    const std::vector<Case> cases = {
        {0, 0, true},   // free
        {0, 1, false},  // owes its video
        {0, 2, true},   // video watched
        {0, 3, true},   // finished: no badge left, whatever it owed
        {2, 0, false},  // the theme is locked
        {2, 2, false},  // a watched video does not open a locked theme
    };
    for (const Case& c : cases) {
        const ThemeConfig& theme = themes[static_cast<std::size_t>(c.theme)];
        SCOPED_TRACE(theme.themeName + std::to_string(c.picture));
        // The theme must be unlocked before anything else counts; after that, being free, finished
        // or paid for is enough on its own.
        EXPECT_EQ(data.OpensOnPlainTap(theme, c.picture), c.opens);
    }
}

TEST_F(PlayerDataTest, CountersGrowOnEveryPlayAfterTheCatalogueIsFinishedAndMilestonesSendOnce) {
    // With all six pictures of these themes finished, the plays below cannot be first finishes,
    // yet the counter must still grow.
    for (const char* name : {"A", "B", "D"}) {
        PreferenceCodec::StoreIntArray(store, PreferenceKeys::UnlockedLevels(name),
                                       {0, 1, 2, 3, 4, 5});
    }
    PreferenceCodec::StoreTextArray(store, PreferenceKeys::UNLOCKED_THEMES, {"A", "B", "D"});
    // Two launches of five replays each, with an interstitial in the first.
    for (int launch = 0; launch < 2; ++launch) {
        // Each pass builds a new PlayerData on the same store, so the second launch goes on from
        // the stored 5 and ends at 10.
        PlayerData data(store, themes, 1);
        data.Init();
        for (int win = 0; win < 5; ++win) {
            data.CountPlayedLevel();
        }
        if (launch == 0) {
            // Goes through the setter, which stores the new value and sends the event; assigning
            // the field would show neither.
            data.playerStats.SetInterstitialAdsCount(data.playerStats.InterstitialAdsCount() + 1);
        }
    }
    const auto stored = PlayerStats::FromJson(store.GetString(PreferenceKeys::PLAYER_STATS));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->levelsPlayedCount, 10);
    EXPECT_EQ(stored->interstitialAdsCount, 1);
    // The second launch passes 5 plays of its own, but the milestone follows the stored total, so
    // only the event for 10 is added.
    EXPECT_EQ(analytics.EventNames(),
              (std::vector<std::string>{"levels_complete_count5", "interstitial_ad_count_1",
                                        "levels_complete_count10"}));
}

TEST_F(PlayerDataTest, ADamagedThemeListIsRebuiltFromTheFinishedListsAndLosesNoPicture) {
    // A and B hold finished pictures, six and one, which is all that a rebuild of the theme list
    // can go by.
    PreferenceCodec::StoreIntArray(store, PreferenceKeys::UnlockedLevels("B"), {1});
    PreferenceCodec::StoreIntArray(store, PreferenceKeys::UnlockedLevels("A"), {0, 1, 2, 3, 4, 5});
    store.SetString(PreferenceKeys::UNLOCKED_THEMES, "AwcD|Anim");
    LogCapture log;
    PlayerData data(store, themes, 1);
    data.Init();
    // The rebuilt list follows the catalogue. D is in it because it is open to everyone, so the
    // log line, which names only themes with finished pictures, leaves it out.
    EXPECT_EQ(data.unlockedThemes, (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(data.finishedCount, 7);
    EXPECT_TRUE(log.Contains("rebuilt from the themes with finished pictures (A, B)"));
    EXPECT_EQ(PreferenceCodec::ReadTextArray(store, PreferenceKeys::UNLOCKED_THEMES),
              (std::vector<std::string>{"A", "B", "D"}));

    // A new finish rewrites the whole list of A. Had Init lost the old pictures, this would store
    // {6} alone and wipe 0 to 5.
    ASSERT_TRUE(data.AddFinishedLevel("A", 6, 10.0f, 0, 0));
    EXPECT_EQ(PreferenceCodec::ReadIntArray(store, PreferenceKeys::UnlockedLevels("A")),
              (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(PlayerDataTest, AThemeMissingFromTheListTakesItsStoredPicturesBackWhenUnlocked) {
    // Pictures are stored for C although no theme list names it.
    PreferenceCodec::StoreIntArray(store, PreferenceKeys::UnlockedLevels("C"), {0, 3});
    PlayerData data(store, themes, 1);
    data.Init();
    // Unlocking C has to load 0 and 3 before 4 is added; starting from an empty list would
    // overwrite them. The count then takes in all three.
    ASSERT_TRUE(data.AddFinishedLevel("C", 4, 10.0f, 0, 0));
    EXPECT_EQ(PreferenceCodec::ReadIntArray(store, PreferenceKeys::UnlockedLevels("C")),
              (std::vector<std::int32_t>{0, 3, 4}));
    EXPECT_EQ(data.finishedCount, 3);
}

TEST_F(PlayerDataTest, AFirstFinishWritesItsRecordsInOneGroup) {
    PlayerData data(store, themes, 1);
    data.Init();
    store.ClearCalls();
    ASSERT_TRUE(data.AddFinishedLevel("C", 0, 10.0f, 0, 0));
    std::vector<std::string> calls;
    for (const auto& call : store.Calls()) {
        // Drops reads but keeps the group calls, which carry no key and so appear by method name
        // alone.
        if (call.method.rfind("Get", 0) != 0 && call.method != "HasKey") {
            calls.push_back(call.method + (call.key.empty() ? "" : " " + call.key));
        }
    }
    // The unlocked theme, its finished list and the stats all fall between BeginGroup and
    // EndGroup, so a store that applies a group as a whole cannot keep one of them without the
    // others.
    EXPECT_EQ(calls, (std::vector<std::string>{"BeginGroup", "SetString UNLOCKED_THEMES",
                                               "SetString UNLOCKED_LEVELS_C",
                                               "SetString PLAYER_STATS", "EndGroup"}));
}

TEST_F(PlayerDataTest, CounterPropertiesSendAtMilestones) {
    using Setter = void (PlayerStats::*)(int);
    struct Case {
        // A pointer to a member function, so one loop can run the same values through each of the
        // five setters.
        Setter set;
        const char* prefix;
    };
    const std::vector<Case> cases = {
        {&PlayerStats::SetInterstitialAdsCount, "interstitial_ad_count_"},
        {&PlayerStats::SetHintAdsCount, "hint_ad_count_"},
        {&PlayerStats::SetPictureAdsCount, "picture_unlock_ad_count_"},
        {&PlayerStats::SetThemeAdsCount, "theme_unlock_ad_count_"},
        {&PlayerStats::SetBannerAdsCount, "hide_banner_ad_count_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        analytics.Clear();
        PlayerStats stats;
        // Passes every value from 1 to 10, so the test also shows that 2 to 4 and 6 to 9 send
        // nothing.
        for (int v = 1; v <= 10; ++v) {
            (stats.*c.set)(v);
        }
        const std::string prefix = c.prefix;
        EXPECT_EQ(analytics.EventNames(),
                  (std::vector<std::string>{prefix + "1", prefix + "5", prefix + "10"}));
    }

    analytics.Clear();
    PlayerData data(store, themes, 1);
    data.Init();
    for (int win = 0; win < 10; ++win) {
        data.CountPlayedLevel();
    }
    EXPECT_EQ(data.playerStats.LevelsPlayedCount(), 10);
    // Unlike the ad counters, the play counter sends nothing at 1; its first milestone is 5.
    EXPECT_EQ(analytics.EventNames(),
              (std::vector<std::string>{"levels_complete_count5", "levels_complete_count10"}));
    ASSERT_EQ(analytics.Events()[0].parameters.size(), 1u);
    EXPECT_EQ(analytics.Events()[0].parameters[0], AnalyticsParameter("app_version", APP_VERSION));
}

TEST_F(PlayerDataTest, TermsAndHintAreStoredButReadOnlyAsTheyShould) {
    // The last argument is the number that TermsAccepted() stores, so 3 here must turn up under
    // the terms key.
    PlayerData data(store, themes, 3);
    data.Init();
    data.TermsAccepted();
    data.HintExplained();
    EXPECT_EQ(store.GetInt("TERMS_OF_SERVICE"), 3);
    // Accepting the terms writes the store but leaves the field at -1 until the next Init reads
    // it.
    EXPECT_EQ(data.termsAccepted, -1);
    EXPECT_EQ(store.GetInt("HINT_EXPLAINED"), 1);
    EXPECT_TRUE(data.hintExplained);

    PlayerData next(store, themes, 3);
    next.Init();
    EXPECT_EQ(next.termsAccepted, 3);
    // The hint works the other way round: its field changes at once and a 1 is stored, but the
    // next Init does not read it back.
    EXPECT_FALSE(next.hintExplained);
}

TEST_F(PlayerDataTest, SettingsSaveTheSoundSwitchesFirstThenTheComfortSettings) {
    PlayerData data(store, themes, 1);
    data.Init();
    EXPECT_EQ(data.playerSettings.turnSensitivity, 1.0f);
    EXPECT_FALSE(data.playerSettings.reduceMotion);
    EXPECT_FALSE(data.playerSettings.leftHanded);
    EXPECT_TRUE(data.playerSettings.vibration);
    // Each value set here differs from its default, so a setting that failed to save would show up
    // when read again. Music is left on as the unchanged one.
    data.playerSettings.soundOn = false;
    data.playerSettings.turnSensitivity = 1.5f;
    data.playerSettings.reduceMotion = true;
    data.playerSettings.leftHanded = true;
    data.playerSettings.vibration = false;
    store.ClearCalls();
    data.playerSettings.Save();
    EXPECT_EQ(Writes(store),
              (std::vector<std::string>{"SetInt SOUND_ON", "SetInt MUSIC_ON",
                                        "SetFloat TURN_SENSITIVITY", "SetInt REDUCE_MOTION",
                                        "SetInt LEFT_HANDED", "SetInt VIBRATION"}));
    // A separate object on the same store, so the values below come from what was saved and not
    // from the fields set above.
    PlayerSettings reread(store);
    reread.Load();
    EXPECT_FALSE(reread.soundOn);
    EXPECT_TRUE(reread.musicOn);
    EXPECT_EQ(reread.turnSensitivity, 1.5f);
    EXPECT_TRUE(reread.reduceMotion);
    EXPECT_TRUE(reread.leftHanded);
    EXPECT_FALSE(reread.vibration);
}

TEST_F(PlayerDataTest, DamagedComfortSettingsReadAsTheirDefaultsAndASensitivityIsClamped) {
    struct Case {
        const char* what;
        // Puts the damaged or valid values into the store it is given; the members after it are
        // the results expected from Load.
        std::function<void(MemoryPreferences&)> store;
        float sensitivity;
        bool reduceMotion;
        bool vibration;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // A finite sensitivity is clamped to 0.5 to 2.0, so 9 becomes 2 and -1 becomes 0.5. Infinity
    // is not clamped to the upper end but treated as unusable, which gives the default of 1.
    const std::vector<Case> cases = {
        {"never saved", [](MemoryPreferences&) {}, 1.0f, false, true},
        {"too fast", [](MemoryPreferences& s) { s.SetFloat("TURN_SENSITIVITY", 9.0f); }, 2.0f,
         false, true},
        {"too slow", [](MemoryPreferences& s) { s.SetFloat("TURN_SENSITIVITY", 0.1f); }, 0.5f,
         false, true},
        {"negative", [](MemoryPreferences& s) { s.SetFloat("TURN_SENSITIVITY", -1.0f); }, 0.5f,
         false, true},
        {"infinite", [infinity](MemoryPreferences& s) { s.SetFloat("TURN_SENSITIVITY", infinity); },
         1.0f, false, true},
        {"text instead of a number",
         [](MemoryPreferences& s) {
             // Here each value is stored under the wrong type. None is converted: the text "1"
             // does not switch reduced motion on, and the float 0 does not switch vibration off.
             s.SetString("TURN_SENSITIVITY", "fast");
             s.SetString("REDUCE_MOTION", "1");
             s.SetFloat("VIBRATION", 0.0f);
         },
         1.0f, false, true},
        {"numbers that are no flag",
         [](MemoryPreferences& s) {
             // Only 0 and 1 count as a flag. Both numbers fall back to the defaults, so 7 leaves
             // reduced motion off and -1 leaves vibration on.
             s.SetInt("REDUCE_MOTION", 7);
             s.SetInt("VIBRATION", -1);
         },
         1.0f, false, true},
        {"good values",
         [](MemoryPreferences& s) {
             // Values within range come back unchanged, and both flags are the opposite of their
             // defaults, so a Load that ignored the store would fail here.
             s.SetFloat("TURN_SENSITIVITY", 0.75f);
             s.SetInt("REDUCE_MOTION", 1);
             s.SetInt("VIBRATION", 0);
         },
         0.75f, true, false},
    };
    for (const Case& c : cases) {
        // A new store for each case keeps one case's values from reaching the next, and it must be
        // seeded before Load reads it.
        MemoryPreferences fresh;
        c.store(fresh);
        PlayerSettings settings(fresh);
        settings.Load();
        EXPECT_EQ(settings.turnSensitivity, c.sensitivity) << c.what;
        EXPECT_EQ(settings.reduceMotion, c.reduceMotion) << c.what;
        EXPECT_EQ(settings.vibration, c.vibration) << c.what;
    }
}

}  // namespace
}  // namespace vistaloom
