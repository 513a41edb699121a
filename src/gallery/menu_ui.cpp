/*
 * Builds the gallery list once from the game's sorted themes and then keeps it current. The first
 * OnEnable calls Build, which lays down the daily card, the themes with their picture rows, the
 * optional end section and a spacer; later showings refresh the daily card and run the actions
 * queued in OnEnableAction. Buttons are registered in pictureIdToButton by picture key, and the
 * updates for wins and unlocked themes find them there. Animations for changes made while the
 * gallery is hidden wait in that queue. Game::instance and its theme list must exist before the
 * gallery is enabled.
 */
#include "gallery/menu_ui.hpp"

#include <algorithm>
#include <glm/glm.hpp>
#include <stdexcept>
#include <utility>

#include "engine/assets/resources.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "gallery/daily_card.hpp"
#include "gallery/gallery_section.hpp"
#include "gallery/level_button.hpp"
#include "gallery/pack_ad_unlocker.hpp"
#include "gallery/theme_progress_unlocker.hpp"
#include "gallery/unlock_video.hpp"
#include "game/game.hpp"
#include "hud/hud_popups.hpp"
#include "hud/settings_ui.hpp"
#include "platform/connectivity.hpp"
#include "platform/toast.hpp"
#include "progress/preference_codec.hpp"
#include "progress/preference_keys.hpp"

namespace vistaloom {
namespace {

// The reference is into the game's own list, and the progress widgets keep pointers to its
// elements, so that list has to stay in place while the gallery lives.
const std::vector<ThemeConfig>& SortedThemes() {
    return *Game::instance->sortedThemeConfigs;
}

// The cast turns a negative id into a huge index, so at() throws for it just as for one past the
// end.
const ThemeConfig& ThemeAt(int themeId) {
    return SortedThemes().at(static_cast<std::size_t>(themeId));
}

// The copy is switched on explicitly, so a template that is kept inactive still gives a visible
// item.
GameObject& Copy(const GameObject& original, Transform& parent) {
    GameObject& copy = parent.GetGameObject().GetWorld().Instantiate(original, &parent);
    copy.SetActive(true);
    return copy;
}

}  // namespace

std::string MenuUI::PictureKey(const std::string& themeName, int pictureId) {
    return PreferenceKeys::PictureKey(themeName, pictureId);
}

void MenuUI::SetShown(bool shown) {
    GetGameObject().SetActive(shown);
}

// Build comes first because it creates the card that RefreshDailyCard fills in and the buttons
// that the queued actions animate.
void MenuUI::OnEnable() {
    if (!built) {
        Build();
    }
    RefreshDailyCard();
    RunEnableActions();
}

void MenuUI::RunEnableActions() {
    // Actions added while these run wait for the next showing.
    const Event<> actions = std::move(OnEnableAction);
    // A moved-from event may still hold its handlers; clearing it makes sure that no action runs
    // again at the next showing.
    OnEnableAction.Clear();
    actions.Announce();
}

void MenuUI::Update() {
    // A gallery left open past midnight turns its card to the new day; a card waiting for its
    // picture's files looks again once a second.
    if (dailyCard != nullptr &&
        (Game::instance->Today() != dailyCardDay ||
         (dailyCardWaits && Time::RealtimeSinceStartup() >= nextDailyCardCheck))) {
        // Set on both paths, so a card still waiting after a day change also looks again only when
        // the full interval has passed.
        nextDailyCardCheck = Time::RealtimeSinceStartup() + DAILY_CARD_RECHECK_SECONDS;
        RefreshDailyCard();
    }
    // The back key closes an open popup first; only with none open does it offer to quit.
    if (!Input::BackKeyDown() || popups == nullptr) {
        return;
    }
    if (popups->HasCurrentPopup()) {
        popups->CloseCurrentPopup();
    } else {
        popups->OpenQuit(QUIT_BACKGROUND);
    }
}

void MenuUI::Build() {
    // OnEnable tests this flag, so the list is built a single time, and SetLevelAsFinished uses it
    // to tell whether there are buttons to change.
    built = true;
    CreateDailyCard();
    // Passed by reference through the themes, so the numbers on the buttons carry on from one
    // theme to the next instead of starting again at 1.
    int levelNumber = 1;
    for (int themeId = 0; themeId < static_cast<int>(SortedThemes().size()); ++themeId) {
        BuildTheme(themeId, levelNumber);
    }
    if (endSection != nullptr) {
        endSection->Build(*this);
    }
    // Created after the end section, which appends its own objects, so the spacer is the last
    // item.
    CreateEndSpacer();
}

// Runs only from Build: with no template or no picture for today at that moment, dailyCard stays
// null and the later refreshes do nothing.
void MenuUI::CreateDailyCard() {
    if (dailyCardTemplate == nullptr || !Game::instance->TodaysPicture()) {
        return;
    }
    GameObject& object = Copy(dailyCardTemplate->GetGameObject(), *contentTransform);
    dailyCard = object.GetComponent<DailyCard>();
    dailyCard->button->clickSource = buttonClickSource;
    dailyCard->button->onClick.Add([] { Game::instance->StartDailyPicture(); });
}

void MenuUI::RefreshDailyCard() {
    if (dailyCard == nullptr) {
        return;
    }
    const Game& game = *Game::instance;
    const std::optional<DailyPicture> today = game.TodaysPicture();
    if (!today) {
        return;
    }
    const CalendarDay day = game.Today();
    dailyCardDay = day;
    const bool won = game.Streak().IsWonOn(day);
    const PictureConfig& picture =
        ThemeAt(today->themeId).pictures.at(static_cast<std::size_t>(today->pictureId));
    // The thumbnail is preferred and the full sprite stands in when there is none; ShowArtwork
    // chooses the same way.
    const std::string& path = picture.thumbnail.empty() ? picture.sprite : picture.thumbnail;
    // Files still to come (the web build's later content) are not asked for, so a failed load
    // is never kept for a picture that arrives later.
    const bool pictureHere = Resources::Exists(path);
    std::optional<Sprite> look;
    // Three outcomes: the teaser for a picture not yet won, the artwork once it is won or when no
    // teaser loader is set, and no look at all while the file is absent or no loader fits.
    if (pictureHere && !won && loadTeaser) {
        look = loadTeaser(path);
    } else if (pictureHere && loadSprite) {
        look = loadSprite(path);
    }
    const bool playable = game.IsTodaysPictureHere();
    // Either gap keeps Update checking: the image may be here while the game still reports the
    // picture as not playable, or the other way round. Once both are here the polling stops until
    // the next refresh.
    dailyCardWaits = !pictureHere || !playable;
    dailyCard->Show(look, day.ShortLabel(), game.Streak().Shown(day), won, playable);
}

// Adds what opens the theme, then its pictures two to a row. An open theme gets a plain header;
// one locked by completion gets the header and a progress widget; one locked by adverts gets an
// advert card in the header's place. Items are appended in call order, so the opening item must be
// created before the rows.
void MenuUI::BuildTheme(int themeId, int& levelNumber) {
    const ThemeConfig& theme = ThemeAt(themeId);
    const bool unlocked = Game::instance->PlayerData().IsThemeUnlocked(theme.themeName);
    // Stays null unless the theme gets an advert card, and so marks whether a stored count has to
    // be applied at the end.
    PackAdUnlocker* card = nullptr;
    switch (theme.themeUnlockType) {
        case EThemeUnlockType::None:
            CreateHeader(theme);
            break;
        case EThemeUnlockType::Completion:
            CreateHeader(theme);
            if (!unlocked) {
                CreateProgressWidget(themeId, theme);
            }
            break;
        case EThemeUnlockType::Ads:
            if (unlocked) {
                CreateHeader(theme);
            } else {
                card = &CreateAdCard(themeId, theme);
            }
            break;
        default:
            throw std::out_of_range("Theme " + theme.themeName + " has the unknown unlock type " +
                                    std::to_string(static_cast<int>(theme.themeUnlockType)));
    }
    const int count = static_cast<int>(theme.pictures.size());
    int p = 0;
    for (; p < count; p += 2) {
        Transform& row = Copy(*duoTemplate, *contentTransform).GetTransform();
        AddButton(theme.pictures[static_cast<std::size_t>(p)], row, themeId, p, theme.themeName,
                  levelNumber + p);
        // A theme with an odd number of pictures leaves its last row with one button: for 5
        // pictures the third row holds only index 4.
        if (p + 1 < count) {
            AddButton(theme.pictures[static_cast<std::size_t>(p + 1)], row, themeId, p + 1,
                      theme.themeName, levelNumber + p + 1);
        }
    }
    levelNumber += p;
    if (card != nullptr) {
        // Set once the theme's buttons exist: a stored count already at the end (an end count
        // of 0, or a count stored past it) completes the card here and must find them. A count
        // past the end, which equality would never meet, is taken as the end.
        const int stored = Game::instance->preferences->GetInt(card->PrefsKey, 0);
        card->SetCount(std::min(stored, card->EndCount));
    }
}

GameObject& MenuUI::CreateHeader(const ThemeConfig& theme) {
    GameObject& header = Copy(*themeNameTemplate, *contentTransform);
    if (UiText* name = header.GetComponentInChildren<UiText>(true)) {
        name->SetText(theme.themeName);
    }
    UiImage* banner = header.GetComponent<UiImage>();
    // Without a loader or a background path the banner keeps the sprite of its template.
    if (banner != nullptr && loadSprite && !theme.background.empty()) {
        banner->sprite = loadSprite(theme.background);
    }
    return header;
}

void MenuUI::CreateProgressWidget(int themeId, const ThemeConfig& theme) {
    GameObject& object = Copy(themeProgressTemplate->GetGameObject(), *contentTransform);
    ThemeProgressUnlocker& widget = *object.GetComponent<ThemeProgressUnlocker>();
    widget.ThemeId = themeId;
    widget.ThemeConfig = &theme;
    widget.gallery = this;
    // Filled in at once, so the widget starts from the pictures finished so far and not from its
    // template's state.
    widget.ShowProgress(Game::instance->PlayerData().finishedCount);
}

// Prepares the card but does not set its count; BuildTheme does that after the rows exist. The
// completion handler is added here, ahead of that call, so a card that is already full still
// reaches ReplaceCard.
PackAdUnlocker& MenuUI::CreateAdCard(int themeId, const ThemeConfig& theme) {
    GameObject& object = Copy(adUnlockerTemplate->GetGameObject(), *contentTransform);
    PackAdUnlocker& card = *object.GetComponent<PackAdUnlocker>();
    card.ThemeId = themeId;
    card.OnComplete.Add([this](PackAdUnlocker& completed) { ReplaceCard(completed); });
    if (card.background != nullptr && loadSprite && !theme.background.empty()) {
        card.background->sprite = loadSprite(theme.background);
    }
    if (card.packName != nullptr) {
        card.packName->SetText(theme.themeName);
    }
    card.EndCount = theme.unlockCount;
    card.PrefsKey = PreferenceKeys::ThemeAdCount(theme.themeName);
    card.gallery = this;
    return card;
}

void MenuUI::ReplaceCard(PackAdUnlocker& card) {
    const ThemeConfig& theme = ThemeAt(card.ThemeId);
    GameObject& header = CreateHeader(theme);
    // CreateHeader appends to the end of the list, so the header is moved to the card's index,
    // above the theme's rows. The theme is recorded as unlocked after that.
    header.GetTransform().SetSiblingIndex(card.GetTransform().GetSiblingIndex());
    Game::instance->PlayerData().AddUnlockedTheme(theme.themeName);
}

void MenuUI::CreateEndSpacer() {
    GameObject& spacer = GetWorld().CreateGameObject("empty", contentTransform);
    // Alpha 0 keeps the item unseen while it still takes its place in the list.
    spacer.AddComponent<UiImage>().SetColor({0.0f, 0.0f, 0.0f, 0.0f});
}

// Puts one button into a row in one of three states: finished shows the artwork alone, open shows
// the number and perhaps the badge, locked shows the tinted icon and disables the component. The
// state comes from the player's record at build time; SetLevelsAsUnlocked and SetLevelAsFinished
// change it afterwards.
void MenuUI::AddButton(const PictureConfig& picture, Transform& parent, int currentTheme,
                       int currentPicture, const std::string& themeName, int pictureOrder) {
    GameObject& object = Copy(levelButton->GetGameObject(), parent);
    LevelButton& button = *object.GetComponent<LevelButton>();
    // The button keeps its own copy of the config, so changing unlockType below leaves the
    // catalogue entry as it was.
    button.SetPictureConfig(picture);
    const ThemeConfig& theme = ThemeAt(currentTheme);
    if (themeInk) {
        const glm::vec4 ink = themeInk(theme);
        button.levelNumber->SetColor(ink);
        // The locked look takes a breath of the theme's colour, so locked themes stay apart.
        button.icon->SetColor(glm::mix(glm::vec4(1.0f), ink, LOCKED_TINT));
    }
    const vistaloom::PlayerData& record = Game::instance->PlayerData();
    const bool unlocked = record.IsThemeUnlocked(themeName);
    button.levelNumber->SetText(std::to_string(pictureOrder));
    if (unlocked && record.IsLevelFinished(themeName, currentPicture)) {
        button.levelNumber->GetGameObject().SetActive(false);
        button.prerequisiteIcon->GetGameObject().SetActive(false);
        ShowArtwork(button, picture);
    } else if (unlocked) {
        button.icon->GetGameObject().SetActive(false);
        // A watched video frees the picture for the rest of the run.
        if (record.OpensOnPlainTap(theme, currentPicture)) {
            button.GetPictureConfig().unlockType = EPictureUnlockType::None;
        }
        SetPrerequisiteIcon(button.GetPictureConfig().unlockType, button);
    } else {
        button.levelNumber->GetGameObject().SetActive(false);
        button.prerequisiteIcon->GetGameObject().SetActive(false);
        // This disables the LevelButton, not the Button that takes the taps, so a tap still
        // reaches OnPictureClick and can be answered with a shake.
        button.SetEnabled(false);
    }
    button.button->clickSource = buttonClickSource;
    LevelButton* tapped = &button;
    button.button->onClick.Add([this, tapped, currentTheme, currentPicture] {
        OnPictureClick(*tapped, currentTheme, currentPicture);
    });
    const std::string key = PictureKey(themeName, currentPicture);
    // emplace does not replace an existing entry. Two themes of the same name would collide on
    // their first picture, and one button could then no longer be looked up, so building stops
    // here.
    if (!pictureIdToButton.emplace(key, &button).second) {
        throw std::invalid_argument("Two pictures of the gallery have the key " + key);
    }
}

// For a theme called Sea, 1 gives "1 more picture to open Sea" and 3 gives "3 more pictures to
// open Sea".
std::string MenuUI::LockedThemeMessage(int picturesLeft, const std::string& themeName) {
    return std::to_string(picturesLeft) + " more picture" + (picturesLeft == 1 ? "" : "s") +
           " to open " + themeName;
}

// Decides what a tap does, in order: a disabled button gets the locked answer, a visible badge
// asks for its video, and anything else starts the game. The badge's visibility is the gate, not
// unlockType alone, which is why hiding the badge after a video is enough to let the next tap
// through.
void MenuUI::OnPictureClick(LevelButton& button, int themeId, int pictureId) {
    if (!button.Enabled()) {
        AnswerLockedTap(button, themeId);
        return;
    }
    if (button.prerequisiteIcon->GetGameObject().ActiveSelf()) {
        switch (button.GetPictureConfig().unlockType) {
            case EPictureUnlockType::None:
                break;
            case EPictureUnlockType::Ad: {
                // Copied by value because the video's answer can arrive after this call has
                // returned.
                const std::string themeName = ThemeAt(themeId).themeName;
                LevelButton* paid = &button;
                ShowUnlockVideo([this, paid, themeName, pictureId](bool rewarded) {
                    OnPictureVideo(*paid, themeName, pictureId, rewarded);
                });
                return;
            }
            default:
                throw std::out_of_range(
                    "Picture " + PictureKey(ThemeAt(themeId).themeName, pictureId) +
                    " has the unknown unlock type " +
                    std::to_string(static_cast<int>(button.GetPictureConfig().unlockType)));
        }
    }
    Game::instance->StartGame(themeId, pictureId);
}

void MenuUI::AnswerLockedTap(LevelButton& button, int themeId) {
    button.Shake();
    const ThemeConfig& theme = ThemeAt(themeId);
    if (theme.themeUnlockType != EThemeUnlockType::Completion || toast == nullptr) {
        return;
    }
    const int finished = Game::instance->PlayerData().finishedCount;
    // With 10 pictures needed and 7 finished the toast says 3. The floor of 1 keeps a count of 12
    // from producing -2.
    toast->Show(LockedThemeMessage(std::max(1, theme.unlockCount - finished), theme.themeName));
}

void MenuUI::OnPictureVideo(LevelButton& button, const std::string& themeName, int pictureId,
                            bool rewarded) {
    if (!rewarded) {
        ShowVideoFailed();
        return;
    }
    // The flag is stored under the picture's own key, and the advert total goes up by one only for
    // a rewarded video.
    PreferenceCodec::StoreFlag(*Game::instance->preferences,
                               PreferenceKeys::PictureAdWatched(themeName, pictureId), true);
    PlayerStats& stats = Game::instance->PlayerData().playerStats;
    stats.SetPictureAdsCount(stats.PictureAdsCount() + 1);
    // The next tap starts the picture.
    button.prerequisiteIcon->GetGameObject().SetActive(false);
}

// With no video source the callback runs at once with false, before this call returns, so callers
// end up on their usual failure path.
void MenuUI::ShowUnlockVideo(std::function<void(bool rewarded)> onDone) {
    if (video == nullptr) {
        onDone(false);
        return;
    }
    video->Show(std::move(onDone));
}

void MenuUI::ShowVideoFailed() {
    if (toast == nullptr) {
        return;
    }
    // With no connectivity object the player counts as offline and gets the connection message.
    const bool online = connectivity != nullptr && connectivity->IsInternetAvailable();
    toast->Show(online ? NO_ADS_MESSAGE : CONNECTION_FAILED_MESSAGE);
}

// Opens the buttons of a theme that was just unlocked. The gallery must have been built, since
// at() throws for a picture without a button. Finished pictures are only enabled; the others also
// get their badge and the cross-fade, played now or at the next showing.
void MenuUI::SetLevelsAsUnlocked(int themeId) {
    const ThemeConfig& theme = ThemeAt(themeId);
    const vistaloom::PlayerData& record = Game::instance->PlayerData();
    // Asks the whole hierarchy, so a gallery under a hidden parent counts as not shown.
    const bool shown = GetGameObject().ActiveInHierarchy();
    for (int i = 0; i < static_cast<int>(theme.pictures.size()); ++i) {
        LevelButton& button = *pictureIdToButton.at(PictureKey(theme.themeName, i));
        button.SetEnabled(true);
        if (record.IsLevelFinished(theme.themeName, i)) {
            continue;
        }
        // Picture 0 starts at once, picture 3 after three staggers, so the theme opens as a wave.
        const float delay = UNLOCK_STAGGER * static_cast<float>(i);
        LevelButton* unlocked = &button;
        if (shown) {
            button.AnimateUnlock(delay);
        } else {
            // A picture won before the gallery shows again keeps its artwork.
            OnEnableAction.Add([unlocked, delay, themeName = theme.themeName, i] {
                if (!Game::instance->PlayerData().IsLevelFinished(themeName, i)) {
                    unlocked->AnimateUnlock(delay);
                }
            });
        }
        // Switched on before the call below, which hides it again for a picture that needs no
        // video; in the opposite order such a picture would show a badge.
        button.prerequisiteIcon->GetGameObject().SetActive(true);
        SetPrerequisiteIcon(button.GetPictureConfig().unlockType, button);
    }
}

// Gives the button its finished look straight away but queues the glow for the next showing. If
// the gallery has not been built yet nothing is needed, because AddButton reads the win from the
// record later.
void MenuUI::SetLevelAsFinished() {
    const Game& game = *Game::instance;
    // The player's own pictures have no catalogue button; their shelf marks them.
    if (!built || game.PlaysOwnPicture()) {
        return;
    }
    const ThemeConfig& theme = ThemeAt(game.CurrentThemeId());
    // A win the record did not keep (the daily picture of a locked theme) changes no button.
    if (!game.PlayerData().IsLevelFinished(theme.themeName, game.CurrentPictureId())) {
        return;
    }
    LevelButton& button =
        *pictureIdToButton.at(PictureKey(theme.themeName, game.CurrentPictureId()));
    ShowArtwork(button, theme.pictures.at(static_cast<std::size_t>(game.CurrentPictureId())));
    button.levelNumber->GetGameObject().SetActive(false);
    button.prerequisiteIcon->GetGameObject().SetActive(false);
    LevelButton* finished = &button;
    OnEnableAction.Add([finished] { finished->AnimateFinishedArtwork(); });
}

void MenuUI::ShowArtwork(LevelButton& button, const PictureConfig& picture) {
    if (loadSprite) {
        button.icon->sprite =
            loadSprite(picture.thumbnail.empty() ? picture.sprite : picture.thumbnail);
    }
    // White removes the locked tint and also restores the alpha, which AnimateUnlock leaves at 0
    // along with an inactive icon. Without these two steps a picture won after its theme was
    // unlocked would stay invisible.
    button.icon->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    button.icon->GetGameObject().SetActive(true);
}

void MenuUI::SetPrerequisiteIcon(EPictureUnlockType unlockType, LevelButton& button) {
    switch (unlockType) {
        case EPictureUnlockType::None:
            button.prerequisiteIcon->GetGameObject().SetActive(false);
            return;
        case EPictureUnlockType::Ad:
            // Only the image is set; whether the badge is visible is left to the caller.
            button.prerequisiteIcon->sprite = button.adUnlockSprite;
            return;
    }
    // Reached only by a value that matches neither case, as both of them return.
    throw std::out_of_range("Unknown picture unlock type " +
                            std::to_string(static_cast<int>(unlockType)));
}

void MenuUI::button_OpenSettings() {
    // Checked before anything is hidden, so without a settings screen the gallery stays up.
    if (settingsUI == nullptr) {
        return;
    }
    settingsUI->Open(&GetGameObject());
    GetGameObject().SetActive(false);
}

// Covers the finished and unlock animations of the buttons, not a shake. Before the list is built
// there are no entries and the answer is false.
bool MenuUI::IsAnimating() const {
    return std::any_of(pictureIdToButton.begin(), pictureIdToButton.end(),
                       [](const auto& entry) { return entry.second->IsAnimating(); });
}

// Gives null for an unknown key or before the list is built, unlike the at() lookups above, which
// throw.
LevelButton* MenuUI::ButtonOf(const std::string& pictureKey) const {
    const auto found = pictureIdToButton.find(pictureKey);
    return found != pictureIdToButton.end() ? found->second : nullptr;
}

}  // namespace vistaloom
