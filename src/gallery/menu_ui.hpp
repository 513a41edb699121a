// The gallery screen: one scrolling list of every theme in sorted order, each with its header (or
// the card that stands for a locked advert theme), the progress widget of a locked theme that
// opens by finished pictures, and its pictures as buttons two to a row. Buttons are finished
// (artwork), open (level number, advert badge when the picture asks for a video) or locked (the
// template's locked look; taps do nothing).
//
// Above the themes, a card shows the daily picture with the day's date and the streak (when the
// scene has a daily card template and the Game controller has a daily picture); it is filled in
// again at every showing and when the day turns, and a tap on it starts the daily picture. While
// the picture's files are not there yet (the web build's content arriving in parts) it shows a
// plain tile and no play mark, and looks again once a second.
//
// The list is built once, the first time the screen is shown, from the catalogue and the player
// record, and from then on patched in place: a won picture, an unlocked theme, a paid video. What
// changes while the screen is hidden takes its final look at once and queues its animation in
// OnEnableAction, which the next showing plays and empties.
//
// The level number runs on across themes: a theme starts where the previous one's rows ended, so
// a theme with an odd picture count leaves its empty slot numbered (5 pictures: 1-5, the next
// theme starts at 7).
//
// The back key closes the open popup, or else asks whether to quit. The scene sets the templates,
// the content container and the services; the Game controller shows and hides the screen.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "content/theme_config.hpp"
#include "engine/events/event.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "game/menu_screen.hpp"
#include "progress/calendar_day.hpp"

namespace vistaloom {

class AudioSource;
class Connectivity;
class DailyCard;
class GallerySection;
class GameObject;
class HudPopups;
class LevelButton;
class PackAdUnlocker;
class SettingsUI;
class ThemeProgressUnlocker;
class Toast;
class Transform;
class UnlockVideo;

class MenuUI : public Component, public MenuScreen {
public:
    // Background visibility of the quit question the back key opens.
    static constexpr float QUIT_BACKGROUND = 0.6f;
    // Seconds between the unlock animations of neighbouring pictures of a theme.
    static constexpr float UNLOCK_STAGGER = 0.1f;
    // How much of the theme's ink tints its locked look (0: none).
    static constexpr float LOCKED_TINT = 0.25f;
    static constexpr const char* NO_ADS_MESSAGE = "No ads available";
    static constexpr const char* CONNECTION_FAILED_MESSAGE = "Connection failed";
    // Seconds of real time between two looks for a daily picture still to come.
    static constexpr float DAILY_CARD_RECHECK_SECONDS = 1.0f;

    // The settings screen button_OpenSettings opens (null: none).
    SettingsUI* settingsUI = nullptr;
    // Templates (inactive scene objects): a row that takes two picture buttons, a theme header
    // (its first text, in the tree, gets the theme name; an image on its root gets the theme's
    // card picture), the progress widget, the advert card and the picture button.
    GameObject* duoTemplate = nullptr;
    GameObject* themeNameTemplate = nullptr;
    ThemeProgressUnlocker* themeProgressTemplate = nullptr;
    PackAdUnlocker* adUnlockerTemplate = nullptr;
    LevelButton* levelButton = nullptr;
    // The daily picture's card (null: no card).
    DailyCard* dailyCardTemplate = nullptr;
    // The list's content: every header, widget, card and row is a child of it, in build order.
    Transform* contentTransform = nullptr;
    // Built after the last theme, before the list's end space (null: none).
    GallerySection* endSection = nullptr;

    // Services (set in the scene; null ones are skipped): the popups the back key uses, the
    // rewarded video that pays for advert pictures and themes, the toast and connectivity that
    // explain a failed video, and the source every picture button's click plays on.
    HudPopups* popups = nullptr;
    UnlockVideo* video = nullptr;
    Toast* toast = nullptr;
    const Connectivity* connectivity = nullptr;
    AudioSource* buttonClickSource = nullptr;
    // Turns a resource path into a picture for a finished button (null: none is shown).
    std::function<std::optional<Sprite>(const std::string& path)> loadSprite;
    // Turns a picture's resource path into the daily card's teaser, shown until today's picture
    // is won (null: the artwork).
    std::function<std::optional<Sprite>(const std::string& path)> loadTeaser;
    // The colour of a theme's level numbers, a hint of which also tints its locked look (null:
    // the template's colours).
    std::function<glm::vec4(const ThemeConfig& theme)> themeInk;

    // One-shot actions for the next showing, run in the order added, then dropped.
    Event<> OnEnableAction;

    // What a tap on a picture of a theme that opens by finished pictures says
    // ("3 more pictures to open Sea Life"; short, so a toast keeps the name on one line).
    static std::string LockedThemeMessage(int picturesLeft, const std::string& themeName);
    // The picture key: the theme name and the picture index, no separator ("Sea Life4").
    static std::string PictureKey(const std::string& themeName, int pictureId);

    void SetShown(bool shown) override;
    // True once the list has been built.
    bool IsBuilt() const { return built; }
    // Opens the buttons of the theme at `themeId` (sorted list): their unlock animations, by
    // picture index 0.1 s apart, play now when the screen is shown, else at its next showing.
    // A picture already finished (won through Next while its theme was locked) keeps its
    // artwork and only becomes tappable.
    void SetLevelsAsUnlocked(int themeId);
    // Win listener: gives the Game controller's current picture its finished look and queues
    // its finished animation, when the record holds it as finished. Does nothing before the list
    // is built (the build reads the record) or for the player's own picture.
    void SetLevelAsFinished();
    // The settings button: shows the settings screen in place of the gallery.
    void button_OpenSettings();

    // A theme header at the end of the list: its name, and its card picture when it has one.
    GameObject& CreateHeader(const ThemeConfig& theme);
    // True while a picture button plays an animation.
    bool IsAnimating() const;
    // The button of a picture, or null.
    LevelButton* ButtonOf(const std::string& pictureKey) const;
    // The daily picture's card once the list is built, or null when it has none.
    DailyCard* Daily() const { return dailyCard; }
    // Asks for a rewarded video; without a video service the answer is "not rewarded".
    void ShowUnlockVideo(std::function<void(bool rewarded)> onDone);
    // Tells the player why a video did not pay: no advert, or no connection.
    void ShowVideoFailed();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Build();
    void CreateDailyCard();
    // Shows today's date, picture and streak on the daily card.
    void RefreshDailyCard();
    void BuildTheme(int themeId, int& levelNumber);
    void CreateProgressWidget(int themeId, const ThemeConfig& theme);
    PackAdUnlocker& CreateAdCard(int themeId, const ThemeConfig& theme);
    // The completion handler of an advert card: its theme's header takes the card's place.
    void ReplaceCard(PackAdUnlocker& card);
    void CreateEndSpacer();
    void AddButton(const PictureConfig& picture, Transform& parent, int currentTheme,
                   int currentPicture, const std::string& themeName, int pictureOrder);
    void OnPictureClick(LevelButton& button, int themeId, int pictureId);
    // A tap on a picture of a locked theme starts and stores nothing: the tile shakes, and a
    // theme that opens by finished pictures says how many more it takes.
    void AnswerLockedTap(LevelButton& button, int themeId);
    void OnPictureVideo(LevelButton& button, const std::string& themeName, int pictureId,
                        bool rewarded);
    // Shows the picture's artwork on the button's icon.
    void ShowArtwork(LevelButton& button, const PictureConfig& picture);
    static void SetPrerequisiteIcon(EPictureUnlockType unlockType, LevelButton& button);
    void RunEnableActions();

    std::map<std::string, LevelButton*> pictureIdToButton;
    DailyCard* dailyCard = nullptr;
    // The day the card shows, and whether its picture's files are still to come.
    CalendarDay dailyCardDay;
    bool dailyCardWaits = false;
    float nextDailyCardCheck = 0.0f;
    bool built = false;
};

}  // namespace vistaloom
