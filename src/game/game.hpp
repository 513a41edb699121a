// The one controller of a run: creates and loads the player record, starts, restarts and leaves
// pictures, runs the three lessons, chooses the following picture (lessons, then the catalogue
// in order, then at random), records a won picture and keeps the resume point of the next launch.
// It lives on an object that stays active for the whole run; everything reaches it through
// `instance`.
//
// The scene sets the references and the catalogue on an inactive object, then activates it:
// activation is creation (Awake: record, listeners, resume point); the first frame is the first
// activation (Start: ads, terms popup, a lesson or the picture after the resume point).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/theme_config.hpp"
#include "engine/events/event.hpp"
#include "engine/scene/component.hpp"
#include "game/daily_picture.hpp"
#include "progress/daily_streak.hpp"
#include "progress/player_data.hpp"
#include "progress/resume_point.hpp"

namespace vistaloom {

class Calendar;
class Explodable;
class GameAds;
class GameObject;
class GamePopups;
class GameScreen;
class MenuScreen;
class PictureSharer;
class PlayerInputs;
class RaysAnimation;
class Preferences;
class SettingsScreen;
class Texture;

class Game : public Component {
public:
    static constexpr const char* THEME_KEY = ResumePoint::THEME_KEY;
    static constexpr const char* PICTURE_KEY = ResumePoint::PICTURE_KEY;
    // Local scale given to a started picture's root.
    static constexpr float PICTURE_SCALE_XY = 0.75f;
    static constexpr float PICTURE_SCALE_Z = 0.8f;
    // Pictures of the first theme that are lessons.
    static constexpr int LESSON_COUNT = 3;
    // Once the lessons are done, the start of every this many played pictures may bring an
    // interstitial advert (the ad service keeps its own minimum pause between them)...
    static constexpr int PICTURES_PER_INTERSTITIAL = 5;
    // ...except at these counts, where the store review is asked for instead: one interruption
    // at a time.
    static constexpr int REVIEW_AT_PLAYED_FIRST = 10;
    static constexpr int REVIEW_AT_PLAYED_SECOND = 50;

    // The one controller; set at creation, cleared when it is destroyed.
    static Game* instance;
    // Announced at the start of Next.
    static Event<> OnNext;
    // Announced at the start of GoToMenu.
    static Event<> OnGoToMenu;

    // A picture whose files are not here yet waits while this says more content is coming
    // (empty: every file is there), and showContentWait is told while it waits.
    std::function<bool()> contentStillComing;
    std::function<void(bool waiting)> showContentWait;
    // References set in the scene. Null seams are skipped (nothing to show, open or initialise).
    MenuScreen* menuUi = nullptr;
    GameScreen* gameUi = nullptr;
    SettingsScreen* settingsUI = nullptr;
    PlayerInputs* playerInputs = nullptr;
    // The rays behind a won picture: hidden by OnNext, and on the way to the gallery.
    RaysAnimation* rays = nullptr;
    GamePopups* popupManager = nullptr;
    GameAds* ads = nullptr;
    PictureSharer* sharer = nullptr;
    // Background image (resource path) composed behind a shared picture.
    std::string shareBackground;
    // The preference store the record and the resume point live in (required).
    Preferences* preferences = nullptr;
    // The catalogue: theme records in load order and sorted by `order` (ids index the sorted
    // list). Both required, and they must outlive the controller.
    const std::vector<ThemeConfig>* themeConfigs = nullptr;
    const std::vector<ThemeConfig>* sortedThemeConfigs = nullptr;
    // Which day it is for the daily picture (null: there is no daily picture).
    const Calendar* calendar = nullptr;
    // The build's terms-of-use version.
    int termsOfUseVersion = 1;
    // Whom RecordWin tells of a win, in this order, once it is recorded: the rays, the gallery,
    // the player's own pictures, the HUD, the help text, the review request, the win sound, the
    // buzz. Set by the scene before creation; each must live as long as the controller.
    std::vector<std::function<void()>> winListeners;

    Game() = default;
    ~Game() override;

    // The win of the current picture, as PlayerInputs::OnWin announces it: in one group of the
    // store, counts a played picture, records a first finish (unlocking its theme), moves the
    // resume point and counts the daily streak, then tells winListeners, whose writes join the
    // group.
    void RecordWin();
    // Starts picture pictureId of theme themeId: cut, scaled, scrambled, game screen shown. Ids
    // outside the catalogue are logged and ignored. A picture whose files are still to come is
    // started once they are here; until then the game waits, showing so.
    void StartGame(int themeId, int pictureId);
    // True while a started picture waits for its files.
    bool WaitsForPicture() const { return waitingFor.has_value(); }
    // Starts a picture from outside the catalogue, the player's own: `picture` cut on `texture`,
    // scaled, scrambled, game screen shown, as StartGame does. Its win plays the scene's win
    // listeners but touches neither the catalogue's record nor the resume point, and sends no
    // catalogue event; Next goes on with the catalogue. Whoever started it records its win.
    void StartOwnPicture(const PictureTemplate& picture, std::shared_ptr<Texture> texture);
    // Sets the input mode of lesson `tutorial` (0, 1, 2; others keep the mode) and starts that
    // picture of the first theme.
    void StartTutorial(int tutorial);
    // Leaves the current picture and starts the following one.
    void Next();
    // Leaves the current picture for the gallery.
    void GoToMenu();
    // Scrambles the current picture again (ordinary scramble, also in a lesson).
    void RestartArtwork();
    // Shares the current picture's image on the share background, named by its picture key;
    // nothing while a share is under way.
    void ShareCurrentPicture();
    // True while a share is under way, until the share sheet answers.
    bool IsSharing() const;
    // Starts today's picture as the daily picture (nothing without a calendar or a daily
    // picture, while its image is not here yet, or during the lessons). Its win counts towards the
    // streak and leaves the resume point alone; it writes its theme's progress only when the
    // gallery would have started it with a plain tap (theme open, no video owed), so a picture of a
    // locked theme is a gift that opens and finishes nothing. Next after it goes on from the resume
    // point.
    void StartDailyPicture();
    // Opens the gallery at theme themeId (a sorted id): leaves the picture being played for it,
    // and has the gallery bring the theme into view. Not during the lessons, whose screen has no
    // way to the gallery; ids outside the catalogue are ignored.
    void ShowThemeInGallery(int themeId);
    // For the gallery: the theme ShowThemeInGallery asked for, once.
    std::optional<int> TakeThemeToShow();

    // True while the current picture is one StartOwnPicture started (the ids and theme record
    // then still name the last catalogue picture).
    bool PlaysOwnPicture() const { return playsOwnPicture; }
    // True while fewer than LESSON_COUNT pictures are finished.
    bool Tutorial() const;
    // The cut of the current picture, or null.
    Explodable* CurrentExplodable() const;
    // The live picture root, or null.
    GameObject* CurrentPicture() const { return currentPicture; }
    // The player record (valid from creation on).
    vistaloom::PlayerData& PlayerData() const { return *playerData; }
    int CurrentThemeId() const { return currentThemeId; }
    int CurrentPictureId() const { return currentPictureId; }
    // Record of the current theme, or null before the first start.
    const ThemeConfig* CurrentThemeConfig() const { return currentThemeConfig; }
    // Random mode: the following picture is drawn at random.
    bool RandomLevels() const { return resumePoint && resumePoint->RandomLevels(); }
    // Engine time, seconds, at which the current picture was started.
    float TimeFromGameStart() const { return timeFromGameStart; }
    // Today by the calendar (day 0 without one).
    CalendarDay Today() const;
    // Today's picture; none without a calendar or when the catalogue has only lessons.
    std::optional<DailyPicture> TodaysPicture() const;
    // True when today's picture can start: its image is among the resources (on the web build
    // it may be in a part of the content still to come).
    bool IsTodaysPictureHere() const;
    // The daily picture's streak (valid from creation on).
    const DailyStreak& Streak() const { return *streak; }
    // True while the current picture was started as the daily picture.
    bool PlaysDailyPicture() const { return daily.has_value(); }
    // True when the gallery was last reached by leaving the daily picture, until the next
    // picture starts.
    bool CameFromDailyPicture() const { return cameFromDaily; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Unlocks the theme if needed and records a first finish.
    void AddFinishedLevel();
    // Stores the resume point, unless the picture is the daily one or the player's own.
    void StoreResumePoint();
    // For the daily picture: counts the day towards the streak.
    void CountDailyWin();
    // The current theme is unlocked and its finished list holds the current picture.
    bool IsCurrentLevelFinished() const;
    // Asks for an interstitial; counts it when one was shown.
    void ShowInterstitial();
    // Before a picture past the lessons: every PICTURES_PER_INTERSTITIAL played pictures an
    // interstitial, except where the review is asked for.
    void ShowInterstitialWhenDue();
    // Builds, cuts, scales and scrambles the picture and shows the game screen.
    void BuildPicture(const PictureTemplate& picture, std::shared_ptr<Texture> texture);
    // The next picture in catalogue order after the current one; false past the last.
    bool NextInOrder(int& themeId, int& pictureId) const;
    // A picture drawn at random (uniform theme, then uniform picture; empty themes skipped).
    bool RandomPicture(int& themeId, int& pictureId) const;
    // Leaves the current picture, or the wait for one.
    void DestroyCurrentPicture();
    // Starts waiting for a picture whose files are still to come, or ends the wait once they are
    // here; true while it waits.
    bool WaitForFiles(int themeId, int pictureId);
    void SetPlaying(bool playing);
    int ThemeCount() const;
    int PictureCount(int themeId) const;

    GameObject* currentPicture = nullptr;
    float timeFromGameStart = 0.0f;
    int currentThemeId = 0;
    int currentPictureId = 0;
    const ThemeConfig* currentThemeConfig = nullptr;
    bool playsOwnPicture = false;
    std::unique_ptr<vistaloom::PlayerData> playerData;
    std::unique_ptr<ResumePoint> resumePoint;
    std::unique_ptr<DailyStreak> streak;
    // Set while the current picture is the daily picture.
    struct DailyPlay {
        CalendarDay day;
        // Its win writes the theme's progress as any other.
        bool writesProgress = false;
    };
    // Cleared with the picture it belongs to, whichever way the next one starts; read by the
    // gallery's focus through CameFromDailyPicture.
    std::optional<DailyPlay> daily;
    bool cameFromDaily = false;
    std::optional<int> themeToShow;
    // The picture started while its files were still to come: (theme id, picture id).
    std::optional<std::pair<int, int>> waitingFor;
    EventHandle winHandle = 0;
};

}  // namespace vistaloom
