/*
 * Drives play from choosing a picture to recording its win and moving on. Awake comes first: it
 * creates the player record, resume point and streak that the other steps use without checking.
 * Catalogue pictures start through StartGame, which parks the request in waitingFor while files
 * are still arriving, and wins come in through PlayerInputs::OnWin to RecordWin. The daily picture
 * and the player's own picture are side trips, marked by daily and playsOwnPicture, which decide
 * what a win writes and where Next goes on. SetPlaying switches between the game and the gallery.
 */
#include "game/game.hpp"

#include <stdexcept>
#include <utility>

#include "analytics/analytics_events.hpp"
#include "analytics/analytics_wrapper.hpp"
#include "content/remote_config.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/random/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/calendar.hpp"
#include "game/game_ads.hpp"
#include "game/game_popups.hpp"
#include "game/game_screen.hpp"
#include "game/menu_screen.hpp"
#include "game/picture_sharer.hpp"
#include "game/settings_screen.hpp"
#include "platform/preferences.hpp"
#include "progress/preference_keys.hpp"
#include "puzzle/explodable.hpp"
#include "puzzle/picture_factory.hpp"
#include "puzzle/player_inputs.hpp"
#include "puzzle/rays_animation.hpp"
#include "puzzle/register_as_parent.hpp"
#include "puzzle/win_animation.hpp"

namespace vistaloom {

Game* Game::instance = nullptr;
Event<> Game::OnNext;
Event<> Game::OnGoToMenu;

Game::~Game() {
    // Another Game may have become the instance since, and that one must keep its place.
    if (instance == this) {
        instance = nullptr;
    }
}

void Game::Awake() {
    if (preferences == nullptr || themeConfigs == nullptr || sortedThemeConfigs == nullptr) {
        throw std::logic_error("Game needs its preference store and catalogue before activation");
    }
    GetWorld().SetTargetFrameRate(60);
    // Set after the check above, so a Game without its store or catalogue does not become the
    // instance.
    instance = this;
    World::AddStaticReset(&instance, [] {
        instance = nullptr;
        OnNext.Clear();
        OnGoToMenu.Clear();
    });
    RemoteConfig::InstantiateRemoteConfig();
    // Random play must differ between launches; each cut and scramble reseeds for itself.
    Random::InitState(Random::ClockSeed());

    playerData =
        std::make_unique<vistaloom::PlayerData>(*preferences, *themeConfigs, termsOfUseVersion);
    playerData->Init();
    if (settingsUI != nullptr) {
        settingsUI->Init();
    }
    if (popupManager != nullptr) {
        popupManager->Init();
    }
    resumePoint = std::make_unique<ResumePoint>(*preferences);
    resumePoint->Load(*sortedThemeConfigs);
    // Next looks for the picture after this pair, so in catalogue order the first picture of a
    // launch is the one that follows the stored place.
    currentThemeId = resumePoint->ThemeId();
    currentPictureId = resumePoint->PictureId();
    streak = std::make_unique<DailyStreak>(*preferences);
    winHandle = PlayerInputs::OnWin.Add([this] { RecordWin(); });

    if (playerInputs != nullptr) {
        playerInputs->finishedCountSource = [this] { return playerData->finishedCount; };
    }
    if (rays != nullptr) {
        rays->ListenToNext(OnNext);
    }
}

void Game::Start() {
    if (ads != nullptr) {
        ads->Initialize();
    }
    // Compared for equality, so having accepted some other version of the terms asks again just as
    // having accepted none does.
    if (playerData->termsAccepted != termsOfUseVersion && popupManager != nullptr) {
        popupManager->OpenTermsOfUse(1.0f);
    }
    if (playerData->finishedCount >= LESSON_COUNT) {
        Next();
    } else {
        // The finished count doubles as the lesson index: with 1 picture finished, the lesson
        // started is picture 1 of theme 0.
        StartTutorial(playerData->finishedCount);
        if (gameUi != nullptr) {
            gameUi->SetTutorial(true);
        }
    }
}

void Game::Update() {
    if (waitingFor && !WaitForFiles(waitingFor->first, waitingFor->second)) {
        StartGame(waitingFor->first, waitingFor->second);
    }
}

// Answers whether the picture has to wait and keeps waitingFor in step with the answer. A missing
// file is a reason to wait only while contentStillComing says more will arrive; otherwise the
// start goes ahead without it. The ids are used as indices unchecked, so the caller checks their
// range first.
bool Game::WaitForFiles(int themeId, int pictureId) {
    const PictureConfig& picture = (*sortedThemeConfigs)[static_cast<std::size_t>(themeId)]
                                       .pictures[static_cast<std::size_t>(pictureId)];
    const bool missing = !Resources::Exists(picture.template_.image) ||
                         (!picture.sprite.empty() && !Resources::Exists(picture.sprite));
    const bool waits = missing && contentStillComing && contentStillComing();
    // Only the beginning of a wait clears the old picture away. DestroyCurrentPicture also empties
    // waitingFor, so it has to run before the new request is stored below.
    if (waits && !waitingFor) {
        Log("picture ", pictureId, " of theme ", themeId, " waits for its files");
        DestroyCurrentPicture();
        currentThemeId = themeId;
        currentPictureId = pictureId;
    }
    // Reports only a change, from not waiting to waiting or back, because a waiting picture is
    // asked about again in each frame.
    if (waits != waitingFor.has_value() && showContentWait) {
        showContentWait(waits);
    }
    waitingFor = waits ? std::optional(std::pair(themeId, pictureId)) : std::nullopt;
    return waits;
}

void Game::OnDestroy() {
    PlayerInputs::OnWin.Remove(winHandle);
    // The source holds a lambda that captures this Game, so leaving it in place would let the
    // inputs call into a destroyed object.
    if (playerInputs != nullptr) {
        playerInputs->finishedCountSource = nullptr;
    }
    if (instance == this) {
        instance = nullptr;
    }
}

void Game::StartGame(int themeId, int pictureId) {
    // Ids out of range leave everything as it was, including the picture being played and its
    // daily mark.
    if (themeId < 0 || themeId >= ThemeCount() || pictureId < 0 ||
        pictureId >= PictureCount(themeId)) {
        Log("StartGame: no picture ", pictureId, " in theme ", themeId, "; nothing started");
        return;
    }
    if (WaitForFiles(themeId, pictureId)) {
        return;
    }
    // Cleared for every catalogue start, the daily one too; StartDailyPicture puts the mark back
    // after this method returns.
    daily.reset();
    cameFromDaily = false;
    timeFromGameStart = Time::TimeSinceStart();
    ShowInterstitialWhenDue();
    currentThemeId = themeId;
    currentPictureId = pictureId;
    currentThemeConfig = &(*sortedThemeConfigs)[static_cast<std::size_t>(themeId)];
    playsOwnPicture = false;
    AnalyticsWrapper::TrackLevelStart(currentThemeConfig->themeName, pictureId);

    const PictureConfig& picture =
        currentThemeConfig->pictures[static_cast<std::size_t>(pictureId)];
    BuildPicture(picture.template_, nullptr);
}

void Game::StartOwnPicture(const PictureTemplate& picture, std::shared_ptr<Texture> texture) {
    DestroyCurrentPicture();
    // The player's own picture is a side trip, whatever was played before it: Next goes on along
    // the player's path, so a catalogue picture left unfinished for it comes back.
    currentThemeId = resumePoint->ThemeId();
    currentPictureId = resumePoint->PictureId();
    if (gameUi != nullptr) {
        gameUi->HideWinPanel();
    }
    if (rays != nullptr) {
        rays->Hide();
    }
    timeFromGameStart = Time::TimeSinceStart();
    ShowInterstitialWhenDue();
    // Has to come after DestroyCurrentPicture, which clears the flag. currentThemeConfig can still
    // point to the theme played before, so sharing and recording a win test this flag before they
    // use the theme.
    playsOwnPicture = true;
    BuildPicture(picture, std::move(texture));
}

// Shows an interstitial when the played count is a multiple of PICTURES_PER_INTERSTITIAL, except
// at the two REVIEW_AT_PLAYED counts. The first test is "at most", not "below", so the picture
// that follows the last lesson also starts without one.
void Game::ShowInterstitialWhenDue() {
    if (playerData->finishedCount <= LESSON_COUNT) {
        return;
    }
    const int played = playerData->playerStats.LevelsPlayedCount();
    if (played % PICTURES_PER_INTERSTITIAL == 0 && played != REVIEW_AT_PLAYED_FIRST &&
        played != REVIEW_AT_PLAYED_SECOND) {
        ShowInterstitial();
    }
}

// Overwrites currentPicture without destroying what it pointed to, so the old picture must be gone
// before this is called. A null texture means the template supplies the image.
void Game::BuildPicture(const PictureTemplate& picture, std::shared_ptr<Texture> texture) {
    currentPicture = texture != nullptr
                         ? &PictureFactory::Create(GetWorld(), picture, std::move(texture))
                         : &PictureFactory::Create(GetWorld(), picture);
    Transform& root = currentPicture->GetTransform();
    root.SetPosition({0.0f, 0.0f, 0.0f});
    if (auto* parent = currentPicture->GetComponent<RegisterAsParent>()) {
        parent->Init();
    }
    // The pieces are cut before the root gets its play scale, which then applies to the whole
    // picture at once.
    if (Explodable* explodable = CurrentExplodable()) {
        explodable->fragmentInEditor();
    }
    root.SetLocalScale({PICTURE_SCALE_XY, PICTURE_SCALE_XY, PICTURE_SCALE_Z});
    if (gameUi != nullptr) {
        gameUi->Init(false);
    }
    if (playerInputs != nullptr) {
        playerInputs->SetBasePosition();
        if (playerData->finishedCount >= LESSON_COUNT) {
            playerInputs->DisplaceCurrentPicture();
        } else {
            playerInputs->DisplaceCurrentPictureTutorial();
        }
    }
    // Comes last, so the gallery gives way only when the picture is built and already turned out
    // of place.
    SetPlaying(true);
}

// Lesson n is picture n of the first theme, and each of the three cases gives it its own drag
// mode. The mode is set before StartGame so that it is in force when BuildPicture displaces the
// picture, and it stays until Next sets Normal after the lessons.
void Game::StartTutorial(int tutorial) {
    if (playerInputs != nullptr) {
        switch (tutorial) {
            case 0:
                playerInputs->SetMode(EInputsMode::LockY);
                break;
            case 1:
                playerInputs->SetMode(EInputsMode::LockX);
                break;
            case 2:
                playerInputs->SetMode(EInputsMode::SynchronizeAxes);
                break;
            default:
                break;
        }
    }
    StartGame(0, tutorial);
}

// Chooses by the finished count: below LESSON_COUNT the next lesson, exactly at it the first
// picture after the lessons, above it the next in catalogue order or a random one. When nothing
// can be chosen, as with an empty catalogue, no picture is started.
void Game::Next() {
    OnNext.Announce();
    // Read now because DestroyCurrentPicture resets daily.
    const bool afterDaily = daily.has_value();
    DestroyCurrentPicture();
    if (afterDaily) {
        // The daily picture was a side trip: the player's path goes on where it stood.
        currentThemeId = resumePoint->ThemeId();
        currentPictureId = resumePoint->PictureId();
    }
    const int finished = playerData->finishedCount;
    if (gameUi != nullptr) {
        gameUi->HideWinPanel();
    }
    if (finished < LESSON_COUNT) {
        StartTutorial(finished);
        return;
    }
    // This is where the lessons end, so the tutorial look and the locked axes are undone here. A
    // launch at exactly this count passes through here as well.
    if (finished == LESSON_COUNT) {
        if (gameUi != nullptr) {
            gameUi->SetTutorial(false);
        }
        if (playerInputs != nullptr) {
            playerInputs->SetMode(EInputsMode::Normal);
        }
        StartGame(0, LESSON_COUNT);
        return;
    }
    int themeId = 0;
    int pictureId = 0;
    if (!RandomLevels()) {
        if (NextInOrder(themeId, pictureId)) {
            StartGame(themeId, pictureId);
            return;
        }
        // Nothing follows the current picture in catalogue order, so the random choice below takes
        // over.
        resumePoint->EnterRandomMode();
    }
    if (RandomPicture(themeId, pictureId)) {
        StartGame(themeId, pictureId);
    }
}

void Game::GoToMenu() {
    OnGoToMenu.Announce();
    // Before the gallery shows: it opens on the daily card when the daily picture is left.
    cameFromDaily = daily.has_value();
    SetPlaying(false);
    // A won picture left for the gallery must not bring its panel or rays back with the next
    // picture started there.
    if (gameUi != nullptr) {
        gameUi->HideWinPanel();
    }
    if (rays != nullptr) {
        rays->Hide();
    }
    DestroyCurrentPicture();
    // Asked for on each return to the gallery, without the played-count test that a start makes.
    ShowInterstitial();
}

// Displaces the existing pieces again instead of building the picture anew. The daily mark and
// timeFromGameStart are kept, so a win after a restart still counts for the same day and its time
// includes the earlier attempt.
void Game::RestartArtwork() {
    if (currentPicture == nullptr || (currentThemeConfig == nullptr && !playsOwnPicture)) {
        return;
    }
    if (!playsOwnPicture) {
        AnalyticsWrapper::TrackLevelRestart(currentThemeConfig->themeName, currentPictureId);
    }
    if (playerInputs != nullptr) {
        // A lesson replayed keeps its locked axes, so it needs its own tilt: a random one can
        // put upright out of the locked drag's reach, with no way out of the lesson.
        if (playerInputs->Tutorial()) {
            playerInputs->DisplaceCurrentPictureTutorial();
        } else {
            playerInputs->DisplaceCurrentPicture();
        }
        playerInputs->GetGameObject().SetActive(true);
        if (playerInputs->winAnimation != nullptr) {
            playerInputs->winAnimation->GetGameObject().SetActive(false);
        }
    }
    if (gameUi != nullptr) {
        gameUi->Init(false);
    }
}

void Game::ShareCurrentPicture() {
    // The player's own pictures never leave the device; one share at a time opens one sheet.
    if (sharer == nullptr || currentThemeConfig == nullptr || playsOwnPicture || IsSharing()) {
        return;
    }
    const PictureConfig& picture =
        currentThemeConfig->pictures[static_cast<std::size_t>(currentPictureId)];
    sharer->ShareCurrentPicture(
        picture.sprite, shareBackground,
        PreferenceKeys::PictureKey(currentThemeConfig->themeName, currentPictureId));
}

void Game::ShowThemeInGallery(int themeId) {
    if (themeId < 0 || themeId >= ThemeCount() || Tutorial()) {
        return;
    }
    // Stored before GoToMenu, which shows the gallery, so the request is there when that screen
    // appears. With no picture in play it simply stays until it is taken.
    themeToShow = themeId;
    if (currentPicture != nullptr) {
        GoToMenu();
    }
}

std::optional<int> Game::TakeThemeToShow() {
    // Taking the theme also empties the request, so a later showing of the gallery is not sent to
    // the same theme again.
    return std::exchange(themeToShow, std::nullopt);
}

bool Game::IsSharing() const {
    return sharer != nullptr && sharer->IsSharing();
}

void Game::StartDailyPicture() {
    const std::optional<DailyPicture> picture = TodaysPicture();
    if (!picture || Tutorial() || !IsTodaysPictureHere()) {
        Log("No daily picture to start");
        return;
    }
    const CalendarDay day = Today();
    // Decided before the start and kept with the play: a picture the player could not have opened
    // by a plain tap still counts for the streak, but its win leaves the finished record alone.
    const bool writesProgress = playerData->OpensOnPlainTap(
        (*sortedThemeConfigs)[static_cast<std::size_t>(picture->themeId)], picture->pictureId);
    StartGame(picture->themeId, picture->pictureId);
    // StartGame clears daily on its way, so the mark can only be set afterwards, and only when a
    // picture was really built.
    if (currentPicture != nullptr) {
        daily = DailyPlay{day, writesProgress};
    }
}

CalendarDay Game::Today() const {
    return calendar != nullptr ? calendar->Today() : CalendarDay();
}

std::optional<DailyPicture> Game::TodaysPicture() const {
    // Today falls back to a default day without a calendar; stopping here keeps that day from
    // choosing a picture.
    if (calendar == nullptr) {
        return std::nullopt;
    }
    return DailyPicture::For(Today(), *sortedThemeConfigs, LESSON_COUNT);
}

bool Game::IsTodaysPictureHere() const {
    const std::optional<DailyPicture> picture = TodaysPicture();
    if (!picture) {
        return false;
    }
    const ThemeConfig& theme = (*sortedThemeConfigs)[static_cast<std::size_t>(picture->themeId)];
    return Resources::Exists(
        theme.pictures[static_cast<std::size_t>(picture->pictureId)].template_.image);
}

bool Game::Tutorial() const {
    // Answers false instead of failing while Awake has not yet created the record.
    return playerData && playerData->finishedCount < LESSON_COUNT;
}

Explodable* Game::CurrentExplodable() const {
    return currentPicture != nullptr ? currentPicture->GetComponent<Explodable>() : nullptr;
}

void Game::RecordWin() {
    // The win's writes, the listeners' own included, reach the disk in one transaction.
    PreferencesGroup group(*preferences);
    // Counts every win, including repeats, daily pictures and the player's own; the steps after it
    // decide for themselves which wins concern them.
    playerData->CountPlayedLevel();
    AddFinishedLevel();
    StoreResumePoint();
    CountDailyWin();
    // The listeners come last because they may read what was just written: the gallery gives a
    // picture its finished look only if the record already holds it as finished.
    for (const std::function<void()>& listener : winListeners) {
        listener();
    }
}

void Game::AddFinishedLevel() {
    if (currentThemeConfig == nullptr || playsOwnPicture || (daily && !daily->writesProgress)) {
        return;
    }
    const std::string& theme = currentThemeConfig->themeName;
    // Next can lead into a theme that is still locked, and winning a picture there opens the
    // theme. This is done before the repeat check, so a repeated win opens it too.
    if (!playerData->IsThemeUnlocked(theme)) {
        playerData->AddUnlockedTheme(theme);
    }
    // A picture won again adds nothing, so its time, extra points and rotation are recorded only
    // for the first win.
    if (IsCurrentLevelFinished()) {
        return;
    }
    const Explodable* explodable = CurrentExplodable();
    playerData->AddFinishedLevel(theme, currentPictureId,
                                 Time::TimeSinceStart() - timeFromGameStart,
                                 explodable != nullptr ? explodable->extraPoints : 0,
                                 playerInputs != nullptr ? playerInputs->Rotation() : 0);
}

void Game::StoreResumePoint() {
    // Side trips leave the stored place alone. With the path at theme 2, picture 3, winning a
    // daily picture from theme 5 stores nothing, and Next then looks for what follows picture 3 of
    // theme 2.
    if (!daily && !playsOwnPicture) {
        resumePoint->StoreAfterWin(currentThemeId, currentPictureId);
    }
}

void Game::CountDailyWin() {
    if (!daily) {
        return;
    }
    // The day the picture was started for: a win just after midnight still counts for it.
    const int shown = streak->RecordWin(daily->day);
    AnalyticsWrapper::Track(AnalyticsEvents::DAILY_WIN,
                            {AnalyticsParameter(AnalyticsEvents::DAILY_STREAK_PARAMETER, shown)});
}

bool Game::IsCurrentLevelFinished() const {
    return currentThemeConfig != nullptr &&
           playerData->IsLevelFinished(currentThemeConfig->themeName, currentPictureId);
}

void Game::ShowInterstitial() {
    if (ads == nullptr) {
        return;
    }
    // Only a true answer from the ads service raises the player's interstitial count.
    if (ads->ShowInterstitial(GameAds::POSITION_INTERSTITIAL_DEFAULT)) {
        PlayerStats& stats = playerData->playerStats;
        stats.SetInterstitialAdsCount(stats.InterstitialAdsCount() + 1);
    }
}

bool Game::NextInOrder(int& themeId, int& pictureId) const {
    // Themes without pictures are passed over rather than started.
    return ResumePoint::PictureAfter(*sortedThemeConfigs, currentThemeId, currentPictureId, themeId,
                                     pictureId);
}

// Draws a theme first and then a picture in it, so pictures of small themes come up more often.
// With themes of 5, 0 and 20 pictures, playable is {0, 2}: each picture of the first has a chance
// of 1 in 10, each of the third 1 in 40. Locked themes and the picture just played are not left
// out.
bool Game::RandomPicture(int& themeId, int& pictureId) const {
    std::vector<int> playable;
    for (int theme = 0; theme < ThemeCount(); ++theme) {
        if (PictureCount(theme) > 0) {
            playable.push_back(theme);
        }
    }
    if (playable.empty()) {
        Log("The catalogue has no pictures; nothing to start");
        return false;
    }
    themeId =
        playable[static_cast<std::size_t>(Random::Range(0, static_cast<int>(playable.size())))];
    pictureId = Random::Range(0, PictureCount(themeId));
    return true;
}

// Ends the current play: the picture, a pending wait and the side-trip marks all go. The current
// ids stay, so Next can go on from them, but a caller that needs daily must read it first. It may
// be called with no picture present.
void Game::DestroyCurrentPicture() {
    if (currentPicture != nullptr) {
        // Its texture goes now, before the next picture is decoded, not when the frame ends.
        const auto* sprite = currentPicture->GetComponent<SpriteRenderer>();
        if (sprite != nullptr && sprite->sprite != nullptr && sprite->sprite->GetTexture()) {
            sprite->sprite->GetTexture()->Release();
        }
        GetWorld().Destroy(currentPicture);
        currentPicture = nullptr;
    }
    // Whatever comes instead, a picture still waiting for its files is not started any more.
    if (waitingFor) {
        waitingFor.reset();
        if (showContentWait) {
            showContentWait(false);
        }
    }
    daily.reset();
    playsOwnPicture = false;
}

// Inputs and game screen go on together while the gallery goes off, and the reverse, so use this
// rather than showing one of them alone.
void Game::SetPlaying(bool playing) {
    if (playerInputs != nullptr) {
        playerInputs->GetGameObject().SetActive(playing);
    }
    if (menuUi != nullptr) {
        menuUi->SetShown(!playing);
    }
    if (gameUi != nullptr) {
        gameUi->SetShown(playing);
    }
}

int Game::ThemeCount() const {
    // Made signed so that range checks compare plain ints; against an unsigned size, a negative id
    // would turn into a huge number.
    return static_cast<int>(sortedThemeConfigs->size());
}

int Game::PictureCount(int themeId) const {
    // A theme id out of range counts as a theme without pictures, so callers need no check of
    // their own before asking.
    if (themeId < 0 || themeId >= ThemeCount()) {
        return 0;
    }
    return static_cast<int>(
        (*sortedThemeConfigs)[static_cast<std::size_t>(themeId)].pictures.size());
}

}  // namespace vistaloom
