#include <gtest/gtest.h>

#include <set>

#include "engine/math/rotation.hpp"
#include "engine/random/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/transform.hpp"
#include "game/game_fixture.hpp"

namespace vistaloom::testing {
namespace {

// Sorted ids: 0 = Lessons (5 pictures), 1 = Sea Life (3), 2 = Last (2, opened by videos only).
// Load order differs from sorted order on purpose.
const std::vector<ThemeEntry> CATALOGUE = {
    {"Last", 9, 2, EThemeUnlockType::Ads}, {"Lessons", 0, 5}, {"Sea Life", 5, 3}};
// Four of the five Lessons and all of Sea Life make 7. That is past the three lessons, leaves
// picture 4 of Lessons unfinished, and makes the next first finish the eighth.
const std::vector<std::pair<std::string, std::vector<int>>> SEVEN_FINISHED = {
    {"Lessons", {0, 1, 2, 3}}, {"Sea Life", {0, 1, 2}}};

class GameTest : public GameFixture {};

// The store holds neither accepted terms nor finished pictures, so the popup opens while lesson 0
// is already built and running below it.
TEST_F(GameTest, FirstLaunchOpensTermsOverLessonZero) {
    Catalogue(CATALOGUE);
    Launch();

    EXPECT_EQ(ads.inits, 1);
    EXPECT_EQ(popups.inits, 1);
    ASSERT_EQ(popups.termsOpened, std::vector<float>{1.0f});
    EXPECT_EQ(game->CurrentThemeId(), 0);
    EXPECT_EQ(game->CurrentPictureId(), 0);
    EXPECT_EQ(inputs->Mode(), EInputsMode::LockY);
    EXPECT_TRUE(screen.tutorial);
    EXPECT_TRUE(screen.shown);
    EXPECT_FALSE(menu.shown);
    EXPECT_TRUE(inputs->GetGameObject().ActiveSelf());
    ASSERT_NE(game->CurrentPicture(), nullptr);
    // These are static members of PlayerInputs and outlive a single instance, so they have to name
    // the picture just built and not one from an earlier scene.
    EXPECT_EQ(PlayerInputs::parent, &game->CurrentPicture()->GetTransform());
    EXPECT_FALSE(PlayerInputs::billboards.empty());
    EXPECT_TRUE(game->Tutorial());
    EXPECT_TRUE(EventSent("level_start_Lessons0"));
    Frames(60);  // the intro grows the picture to the game's scale
    const glm::vec3 scale = game->CurrentPicture()->GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, 0.75f, 1e-4f);
    EXPECT_NEAR(scale.z, 0.8f, 1e-4f);
}

TEST_F(GameTest, LaunchFollowsTheRecordAndTheResumePoint) {
    // The marker for no stored point is -2 because -1 is itself a stored value, the one that means
    // random play.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::vector<int>>> finished;
        int resumeTheme, resumePicture;  // -2: none stored
        int theme, picture;
        EInputsMode mode;
        bool random;
    };
    // The stored point is the picture last won, and launch opens the one after it: (1, 1) gives
    // (1, 2); (1, 2) ends Sea Life and gives (2, 0); (2, 1) ends the catalogue and gives random
    // play. A picture index that is too large moves on in the same way, so (0, 40) gives (1, 0).
    // With just the three lessons finished the point is ignored and (0, 3) opens.
    const std::vector<Case> cases = {
        {"lesson 1", {{"Lessons", {0}}}, -2, 0, 0, 1, EInputsMode::LockX, false},
        {"lesson 2", {{"Lessons", {0, 1}}}, -2, 0, 0, 2, EInputsMode::SynchronizeAxes, false},
        {"switch ignores the resume point",
         {{"Lessons", {0, 1, 2}}},
         1,
         1,
         0,
         3,
         EInputsMode::Normal,
         false},
        {"next picture in the theme", SEVEN_FINISHED, 1, 1, 1, 2, EInputsMode::Normal, false},
        {"first picture of the next theme", SEVEN_FINISHED, 1, 2, 2, 0, EInputsMode::Normal, false},
        {"past the last picture turns random", SEVEN_FINISHED, 2, 1, -1, -1, EInputsMode::Normal,
         true},
        {"stored -1 means random", SEVEN_FINISHED, -1, 0, -1, -1, EInputsMode::Normal, true},
        // A point the catalogue no longer holds resumes from the nearest picture that exists.
        {"picture past its theme's end", SEVEN_FINISHED, 0, 40, 1, 0, EInputsMode::Normal, false},
        {"theme past the catalogue's end", SEVEN_FINISHED, 9, 4, -1, -1, EInputsMode::Normal, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ClearStore();
        Catalogue(CATALOGUE);
        StoreFinished(test.finished);
        AcceptTerms();
        if (test.resumeTheme != -2) {
            StoreResumePoint(test.resumeTheme, test.resumePicture);
        }
        // The screen's record still holds the values of the previous case, and without this reset
        // the checks on shown and tutorial could pass on old data.
        screen = {};
        Launch();

        EXPECT_TRUE(popups.termsOpened.empty());
        EXPECT_EQ(game->RandomLevels(), test.random);
        // In random cases the -1 entries are only fillers. Which picture opens is not fixed, so
        // the checks below just require one that exists.
        if (!test.random) {
            EXPECT_EQ(game->CurrentThemeId(), test.theme);
            EXPECT_EQ(game->CurrentPictureId(), test.picture);
        }
        ASSERT_NE(game->CurrentPicture(), nullptr);
        EXPECT_GE(game->CurrentThemeId(), 0);
        EXPECT_LT(game->CurrentPictureId(),
                  static_cast<int>(sorted[game->CurrentThemeId()].pictures.size()));
        EXPECT_EQ(inputs->Mode(), test.mode);
        EXPECT_EQ(screen.tutorial, test.mode != EInputsMode::Normal);
        EXPECT_TRUE(screen.shown);
        EXPECT_FALSE(menu.shown);
    }
}

TEST_F(GameTest, WinRecordsAFirstFinishOnceAndAlwaysMovesTheResumePoint) {
    Catalogue(CATALOGUE);
    StoreFinished(SEVEN_FINISHED);
    AcceptTerms();
    StoreResumePoint(1, 2);
    Launch();
    ASSERT_EQ(game->CurrentThemeId(), 2);  // "Last": never opened, reached through the order
    PlayerData& record = game->PlayerData();
    ASSERT_FALSE(record.IsThemeUnlocked("Last"));

    Frames(30);
    Win();
    // Catalogue order leads into Last although no video has opened it, and winning there adds it
    // to the unlocked themes.
    EXPECT_TRUE(record.IsThemeUnlocked("Last"));
    EXPECT_TRUE(record.IsLevelFinished("Last", 0));
    EXPECT_EQ(record.finishedCount, 8);
    EXPECT_EQ(record.playerStats.LevelsPlayedCount(), 1);
    EXPECT_EQ(store->GetInt(Game::THEME_KEY), 2);
    EXPECT_EQ(store->GetInt(Game::PICTURE_KEY), 0);
    // The earlier seven finishes count with an average of 0.
    EXPECT_NEAR(record.playerStats.averageTimeToFinishLevel, 30 * FRAME / 8, 0.01f);

    // Replaying a finished picture counts a play only, but the resume point still follows.
    StoreResumePoint(0, 0);
    // The point was just set to (0, 0), so reading theme 2 below proves that this win wrote it
    // again although the finish was not new.
    Win();
    EXPECT_EQ(record.finishedCount, 8);
    EXPECT_EQ(record.themesToLevels["Last"], std::vector<int>{0});
    EXPECT_EQ(record.playerStats.LevelsPlayedCount(), 2);
    EXPECT_EQ(store->GetInt(Game::THEME_KEY), 2);
}

TEST_F(GameTest, TheScenesWinListenersRunInTheirOrderAfterTheWinIsRecorded) {
    Catalogue(CATALOGUE);
    StoreFinished(SEVEN_FINISHED);
    AcceptTerms();
    std::vector<std::string> calls;
    // Makes a listener that checks the record at the moment it is called and then notes its name.
    // One win thus proves both the order of the listeners and that the recording came before them.
    auto listener = [this, &calls](const std::string& name) {
        return [this, &calls, name] {
            const PlayerData& record = game->PlayerData();
            // What the controller's own listeners did before.
            EXPECT_EQ(record.playerStats.LevelsPlayedCount(), 1) << name;
            EXPECT_EQ(record.finishedCount, 8) << name;
            EXPECT_EQ(store->GetInt(Game::THEME_KEY), game->CurrentThemeId()) << name;
            calls.push_back(name);
        };
    };
    // The listeners have to be in place before Launch, which sets up the scene they belong to.
    winListeners = {listener("rays"), listener("hud"), listener("help text")};
    StoreResumePoint(1, 2);
    Launch();
    Frames(30);
    Win();
    EXPECT_EQ(calls, (std::vector<std::string>{"rays", "hud", "help text"}));

    // Destroying the controller takes its listeners away with it.
    world->Destroy(&game->GetGameObject());
    // The frame lets the destruction complete. The next Win then finds no listener left, so the
    // list stays at 3 names.
    Frames(1);
    Win();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(GameTest, NextWalksTheCatalogueThenDrawsAtRandomWithoutMovingTheResumePoint) {
    Catalogue(CATALOGUE);
    StoreFinished(SEVEN_FINISHED);
    AcceptTerms();
    StoreResumePoint(1, 1);
    Launch();
    int nexts = 0;
    Game::OnNext.Add([&nexts] { ++nexts; });

    // The stored (1, 1) opened (1, 2), the last picture of Sea Life, so the first Next has to
    // cross into theme 2.
    EXPECT_EQ(game->CurrentPictureId(), 2);
    GameObject* previous = game->CurrentPicture();
    // The old picture's GPU copy goes while it is still the current one: before the next is
    // decoded, not when the frame ends.
    struct GpuCopy : TextureBackend {
        // Called from the destructor, which tells the test the exact moment the copy is freed.
        std::function<void()> gone;
        ~GpuCopy() override { gone(); }
    };
    // The test holds its own share of the texture, so it can still be inspected after the picture
    // has let go of it.
    const std::shared_ptr<Texture> texture =
        previous->GetComponent<SpriteRenderer>()->sprite->GetTexture();
    auto copy = std::make_unique<GpuCopy>();
    GameObject* currentWhenGone = nullptr;
    // Runs in the middle of Next and notes the picture the game holds at that moment. Finding the
    // new picture here would mean both had been in memory together.
    copy->gone = [&] { currentWhenGone = game->CurrentPicture(); };
    texture->SetBackend(std::move(copy));
    game->Next();
    EXPECT_EQ(currentWhenGone, previous);
    EXPECT_EQ(texture->Backend(), nullptr);
    // The decoded pixels are dropped along with the GPU copy, even though the texture object
    // itself lives on through the test's share.
    EXPECT_FALSE(texture->HasPixels());
    EXPECT_EQ(nexts, 1);
    EXPECT_TRUE(screen.winPanelHidden);
    EXPECT_EQ(game->CurrentThemeId(), 2);
    EXPECT_EQ(game->CurrentPictureId(), 0);
    // The old object is only marked at this point and goes away with a later frame, so the pointer
    // can still be read.
    EXPECT_TRUE(previous->IsDestroying());
    game->Next();
    // Last has two pictures, so (2, 1) is the end of the order. Winning it stores the point that
    // the random games below must leave alone.
    ASSERT_EQ(game->CurrentPictureId(), 1);
    Win();
    EXPECT_EQ(store->GetInt(Game::THEME_KEY), 2);
    EXPECT_EQ(store->GetInt(Game::PICTURE_KEY), 1);

    // Each of the six pictures is drawn at random and won. Unlike wins in catalogue order, these
    // do not write the resume point, which still reads (2, 1) after the loop.
    for (int i = 0; i < 6; ++i) {
        game->Next();
        EXPECT_TRUE(game->RandomLevels());
        ASSERT_NE(game->CurrentPicture(), nullptr);
        EXPECT_LT(game->CurrentPictureId(),
                  static_cast<int>(sorted[game->CurrentThemeId()].pictures.size()));
        Win();
    }
    EXPECT_EQ(store->GetInt(Game::THEME_KEY), 2);
    EXPECT_EQ(store->GetInt(Game::PICTURE_KEY), 1);
    Frames(1);
}

TEST_F(GameTest, LessonsEndWithTheSwitchToFreePlay) {
    Catalogue(CATALOGUE);
    Launch();
    // With an empty store the lessons come as pictures 0, 1 and 2. The third Next stays in the
    // same theme and reaches picture 3, where the controls become unrestricted.
    for (int lesson = 0; lesson < 3; ++lesson) {
        ASSERT_EQ(game->CurrentPictureId(), lesson);
        Win();
        game->Next();
    }
    EXPECT_EQ(game->CurrentThemeId(), 0);
    EXPECT_EQ(game->CurrentPictureId(), 3);
    EXPECT_EQ(inputs->Mode(), EInputsMode::Normal);
    EXPECT_FALSE(screen.tutorial);
    EXPECT_FALSE(game->Tutorial());
}

TEST_F(GameTest, InterstitialCadenceAtPictureStarts) {
    struct Case {
        int finishedLessons;  // pictures of theme 0 finished
        int played;
        bool asks;
    };
    // With 7 pictures finished, 5, 15, 20 and 25 games played ask for an advert, while 6, 10 and
    // 50 do not, so being a multiple of five is not enough. With 3 finished nothing is asked even
    // at 5 or 15, and with 4 it is.
    const std::vector<Case> cases = {{7, 5, true},   {7, 15, true},  {7, 20, true}, {7, 25, true},
                                     {7, 10, false}, {7, 50, false}, {7, 6, false}, {4, 5, true},
                                     {3, 5, false},  {3, 15, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message()
                     << test.finishedLessons << " finished, " << test.played << " played");
        ClearStore();
        Catalogue({{"Lessons", 0, 8}});
        std::vector<int> finished;
        for (int i = 0; i < test.finishedLessons; ++i) {
            finished.push_back(i);
        }
        StoreFinished({{"Lessons", finished}});
        AcceptTerms();
        Launch();
        // Set after Launch, with the list of requests cleared, so that the picture Launch starts
        // by itself does not enter the result.
        game->PlayerData().playerStats.levelsPlayedCount = test.played;
        ads.asked.clear();
        ads.fill = true;
        // Two starts from the gallery without a win in between ask alike.
        game->StartGame(0, 1);
        game->StartGame(0, 2);
        // A start does not raise the number of games played, so both starts see the same value and
        // either both ask or neither does.
        EXPECT_EQ(ads.asked.size(), test.asks ? 2u : 0u);
        EXPECT_EQ(game->PlayerData().playerStats.InterstitialAdsCount(), test.asks ? 2 : 0);
        ads.fill = false;
    }
}

TEST_F(GameTest, GoingToTheGalleryAfterAWinLeavesNoPanelOrRaysForTheNextStart) {
    Catalogue(CATALOGUE);
    StoreFinished(SEVEN_FINISHED);
    AcceptTerms();
    StoreResumePoint(1, 0);
    // The win brings up the rays through this listener. The ASSERT further down makes sure they
    // really are visible, or the later check that they are hidden would prove nothing.
    winListeners = {[this] { rays->FadeIn(); }};
    Launch();
    Win();
    Frames(2);
    ASSERT_TRUE(rays->GetGameObject().ActiveSelf());
    GameObject* picture = game->CurrentPicture();
    // Cleared so that the list compared below holds only what GoToMenu asks for.
    ads.asked.clear();

    game->GoToMenu();
    EXPECT_TRUE(menu.shown);
    EXPECT_FALSE(screen.shown);
    EXPECT_FALSE(inputs->GetGameObject().ActiveSelf());
    EXPECT_TRUE(picture->IsDestroying());
    // The game forgets the picture at once, although the object itself is only marked for
    // destruction.
    EXPECT_EQ(game->CurrentPicture(), nullptr);
    EXPECT_EQ(ads.asked, std::vector<std::string>{GameAds::POSITION_INTERSTITIAL_DEFAULT});
    EXPECT_TRUE(screen.winPanelHidden);
    EXPECT_FALSE(rays->GetGameObject().ActiveSelf());
    Frames(1);

    game->StartGame(0, 4);
    EXPECT_FALSE(menu.shown);
    EXPECT_TRUE(screen.shown);
    EXPECT_TRUE(inputs->GetGameObject().ActiveSelf());
    EXPECT_FALSE(rays->GetGameObject().ActiveSelf());
    EXPECT_EQ(screen.inits.back(), false);
}

TEST_F(GameTest, RestartInALessonScramblesLikeTheLessonAndKeepsIt) {
    // Lessons go by the theme's sorted position and the progress made, not by a name: here Sea
    // Life comes first, so its pictures are the lessons.
    Catalogue({{"Sea Life", 0, 3}});
    // Both lists are indexed by lesson: -80 degrees about y goes with LockY, about x with LockX,
    // and about both with SynchronizeAxes.
    const glm::vec3 tilts[] = {{0.0f, -80.0f, 0.0f}, {-80.0f, 0.0f, 0.0f}, {-80.0f, -80.0f, 0.0f}};
    const EInputsMode modes[] = {EInputsMode::LockY, EInputsMode::LockX,
                                 EInputsMode::SynchronizeAxes};
    for (int lesson = 0; lesson < 3; ++lesson) {
        SCOPED_TRACE(lesson);
        ClearStore();
        std::vector<int> finished;
        // Finishing the pictures below the lesson's number makes Launch open that lesson; for
        // lesson 2 these are 0 and 1.
        for (int i = 0; i < lesson; ++i) {
            finished.push_back(i);
        }
        StoreFinished({{"Sea Life", finished}});
        Launch();
        Frames(60);
        // The first intro has to be over, or the later check could not tell a new intro from the
        // old one.
        ASSERT_FALSE(inputs->IsInIntro());
        // Nothing has been won here, so the panel is switched on by hand to give the restart
        // something to hide.
        winPanel->SetActive(true);
        const std::size_t initsBefore = screen.inits.size();

        game->RestartArtwork();
        // The event name replaces the space of the theme name with an underscore and ends in the
        // picture index, as in level_restart_Sea_Life0.
        EXPECT_TRUE(EventSent("level_restart_Sea_Life" + std::to_string(lesson)));
        EXPECT_EQ(inputs->Mode(), modes[lesson]);
        EXPECT_FALSE(winPanel->ActiveSelf());
        EXPECT_TRUE(inputs->IsInIntro());
        ASSERT_EQ(screen.inits.size(), initsBefore + 1);
        EXPECT_FALSE(screen.inits.back());
        // The lesson's own tilt, which its locked drag can undo.
        EXPECT_LT(Angle(inputs->instantRotate->LocalRotation(), Euler(tilts[lesson])), 1e-3f);
    }
}

TEST_F(GameTest, AWinWritesEverythingInOneGroup) {
    Catalogue(CATALOGUE);
    StoreFinished(SEVEN_FINISHED);
    AcceptTerms();
    StoreResumePoint(1, 2);
    winListeners = {[this] { store->SetInt("a listener's own record", 1); }};
    Launch();
    Frames(5);
    // Drops the calls made during Launch, so that only those of the win are examined.
    store->ClearCalls();
    Win();
    // Every write of the win (count, theme unlock, finished list, resume point, what a listener
    // stores) sits inside one outermost group, so they reach the disk in one transaction.
    int depth = 0;
    int outermostGroups = 0;
    int writes = 0;
    // Walks the recorded calls in order and tracks how deeply the groups are nested. A begin, a
    // set, a nested begin, another set and two ends would give one outermost group, two writes and
    // a final depth of 0. A write found at depth 0 fails and reports its method and key.
    for (const auto& call : store->Calls()) {
        if (call.method == "BeginGroup") {
            outermostGroups += depth == 0 ? 1 : 0;
            ++depth;
        } else if (call.method == "EndGroup") {
            --depth;
        } else if (call.method.rfind("Set", 0) == 0 || call.method == "DeleteKey") {
            ++writes;
            EXPECT_GT(depth, 0) << call.method << " " << call.key;
        }
    }
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(outermostGroups, 1);
    // Without a minimum, the test would also pass if no write had been recorded.
    EXPECT_GE(writes, 6);
}

TEST_F(GameTest, RandomPlayOpensADifferentPictureOnDifferentLaunches) {
    std::vector<ThemeEntry> large = {{"Lessons", 0, 20}, {"More", 1, 20}};
    Catalogue(large);
    StoreFinished({{"Lessons", {0, 1, 2, 3}}});
    AcceptTerms();
    // The stored -1 selects random play, which needs the three lessons to be finished first.
    StoreResumePoint(-1, 0);
    std::set<std::pair<int, int>> opened;
    for (int launch = 0; launch < 5; ++launch) {
        // Each launch is a new process: the generator starts where a process starts it.
        world.reset();
        // The same seed before each launch makes the check strict: a launch that used the
        // generator as it found it would draw the same picture five times.
        Random::InitState(0);
        Launch();
        ASSERT_TRUE(game->RandomLevels());
        opened.insert({game->CurrentThemeId(), game->CurrentPictureId()});
    }
    // The set merges repeated pictures, so a second entry proves that at least two launches
    // differed. Repeats among the five are allowed.
    EXPECT_GT(opened.size(), 1u);
}

}  // namespace
}  // namespace vistaloom::testing
