/*
 * Checks how ResumePoint turns the stored pair "last_theme" and "last_picture" into a place in the
 * catalogue, guesses the next picture from it, and moves it after a win. Load takes the catalogue
 * because stored numbers may no longer fit it. The two numbers are separate writes that only make
 * sense together, so the last test kills a child process between them and reads the database again
 * from the parent.
 */
#include "progress/resume_point.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "platform/memory_preferences.hpp"
#include "platform/sqlite_preferences.hpp"
#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

// Builds one theme per count, named T0, T1 and so on, with that many default pictures; a count of
// 0 gives an empty theme.
std::vector<ThemeConfig> Catalogue(const std::vector<int>& pictureCounts) {
    std::vector<ThemeConfig> themes(pictureCounts.size());
    for (std::size_t i = 0; i < themes.size(); ++i) {
        themes[i].themeName = "T" + std::to_string(i);
        themes[i].pictures.resize(pictureCounts[i]);
    }
    return themes;
}

TEST(ResumePointTest, StoredPointIsReadAndKeptInsideTheCatalogue) {
    const auto themes = Catalogue({5, 0, 3});
    struct Case {
        int storedTheme;
        int storedPicture;
        bool stored;
        int theme;
        int picture;
        bool random;
    };
    // The last valid pictures are 4 in theme 0 and 2 in theme 2, so 0/9 becomes 0/4 and 7/1
    // becomes 2/2. Theme 1 yields picture 0 although it has none. A stored theme of -1 means
    // random play, while -3 is just pulled up to 0.
    const std::vector<Case> cases = {
        {0, 0, false, 0, 0, false},                              // nothing stored yet
        {2, 1, true, 2, 1, false},   {-1, 4, true, 0, 0, true},  // random play
        {7, 1, true, 2, 2, false},  // theme gone: the very end of the catalogue
        {0, 9, true, 0, 4, false},  // picture gone: the theme's last picture
        {1, 3, true, 1, 0, false},  // a theme with no pictures
        {-3, -2, true, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedTheme) + "/" + std::to_string(c.storedPicture));
        MemoryPreferences store;
        if (c.stored) {
            store.Preload("last_theme", c.storedTheme);
            store.Preload("last_picture", c.storedPicture);
        }
        ResumePoint point(store);
        point.Load(themes);
        EXPECT_EQ(point.ThemeId(), c.theme);
        EXPECT_EQ(point.PictureId(), c.picture);
        EXPECT_EQ(point.RandomLevels(), c.random);
    }
}

// The picture a launch starts on is guessed early, to decode it while the window opens: the next
// one in catalogue order after the point, the first lesson without one, none in random play.
TEST(ResumePointTest, TheLikelyStartIsThePictureAfterThePoint) {
    const auto themes = Catalogue({2, 0, 3});
    struct Case {
        const char* what;
        // Missing keys and a stored 0/0 both load as 0/0 but start differently: without keys the
        // start is picture 0 itself, after a stored 0/0 it is picture 1.
        bool stored;
        int storedTheme;
        int storedPicture;
        bool found;
        int theme;
        int picture;
    } cases[] = {
        {"nothing stored: the first lesson", false, 0, 0, true, 0, 0},
        {"inside a theme", true, 0, 0, true, 0, 1},
        {"past an empty theme", true, 0, 1, true, 2, 0},
        {"after the last picture", true, 2, 2, false, 0, 0},
        {"random play", true, -1, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPreferences store;
        if (c.stored) {
            store.Preload("last_theme", c.storedTheme);
            store.Preload("last_picture", c.storedPicture);
        }
        ResumePoint point(store);
        point.Load(themes);
        int theme = 0;
        int picture = 0;
        ASSERT_EQ(point.LikelyStart(themes, theme, picture), c.found);
        if (c.found) {
            EXPECT_EQ(theme, c.theme);
            EXPECT_EQ(picture, c.picture);
        }
    }
}

TEST(ResumePointTest, WinsMoveThePointExceptInRandomPlay) {
    MemoryPreferences store;
    ResumePoint point(store);
    point.Load(Catalogue({5, 5}));
    point.StoreAfterWin(1, 4);
    EXPECT_EQ(store.GetInt("last_theme"), 1);
    EXPECT_EQ(store.GetInt("last_picture"), 4);

    point.EnterRandomMode();
    // Cleared after entering random play, so the empty call list below speaks only for the second
    // win.
    store.ClearCalls();
    point.StoreAfterWin(0, 2);
    EXPECT_TRUE(store.Calls().empty());
    EXPECT_EQ(point.ThemeId(), 1);
    EXPECT_EQ(point.PictureId(), 4);
}

// The device store, with the process killed as soon as the first write returns.
class KilledAfterFirstWrite : public Preferences {
public:
    explicit KilledAfterFirstWrite(Preferences& preferences) : inner(preferences) {}
    int GetInt(const std::string& key, int value) const override {
        return inner.GetInt(key, value);
    }
    float GetFloat(const std::string& key, float value) const override {
        return inner.GetFloat(key, value);
    }
    std::string GetString(const std::string& key, const std::string& value) const override {
        return inner.GetString(key, value);
    }
    bool HasKey(const std::string& key) const override { return inner.HasKey(key); }
    bool SetInt(const std::string& key, int value) override {
        return Die(inner.SetInt(key, value));
    }
    bool SetFloat(const std::string& key, float value) override {
        return Die(inner.SetFloat(key, value));
    }
    bool SetString(const std::string& key, const std::string& value) override {
        return Die(inner.SetString(key, value));
    }
    // DeleteKey returns nothing, so the comma expression runs it first and then hands Die a value.
    void DeleteKey(const std::string& key) override { Die((inner.DeleteKey(key), true)); }
    // Group calls pass through without killing, so the process dies at the first write even when a
    // group is open around it.
    void BeginGroup() override { inner.BeginGroup(); }
    bool EndGroup() override { return inner.EndGroup(); }

private:
    // The argument is evaluated before the call, so the inner write has already returned when the
    // signal is raised. SIGKILL can't be caught, and no destructor gets to finish or undo
    // anything.
    static bool Die(bool) {
        raise(SIGKILL);
        return false;
    }
    Preferences& inner;
};

TEST(ResumePointTest, ACrashBetweenItsTwoWritesLeavesTheOldPointWhole) {
    const auto folder = ScratchFolder();
    {
        // The inner scope ends this store before fork, since an SQLite connection must not be
        // carried into a child process.
        SqlitePreferences store(folder);
        ResumePoint(store).StoreAfterWin(1, 2);
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqlitePreferences store(folder);
        KilledAfterFirstWrite dying(store);
        ResumePoint(dying).StoreAfterWin(3, 4);
        // Reached only if no write happened; the normal exit then fails the WIFSIGNALED check.
        // _exit also keeps the child from running the parent's exit handlers.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqlitePreferences store(folder);
    ResumePoint point(store);
    // Four themes of five pictures hold both the old 1/2 and the new 3/4, so nothing is clamped
    // and a half-written point would show up as 3/2 or 1/4.
    point.Load(Catalogue({5, 5, 5, 5}));
    EXPECT_EQ(point.ThemeId(), 1);
    EXPECT_EQ(point.PictureId(), 2);
}

}  // namespace
}  // namespace vistaloom
