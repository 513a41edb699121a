/*
 * Puts the game scene into a World and connects its parts. GameScene::Build creates the Game
 * object first but switched off, adds the camera, HUD, popups, settings, gallery, sound and the
 * player's pictures, and joins them by pointers and small callbacks; its last step before
 * returning switches the Game object on. The helpers before it each make or set up one part and
 * take earlier ones as arguments, so the order of the calls follows from what each one reads. The
 * main parts are gathered in GameSceneHandles, which later steps read and the caller receives.
 * DrawFrame draws a built world.
 */
#include "app/game_scene.hpp"

#include <algorithm>
#include <stdexcept>

#include "ads/ads.hpp"
#include "app/rewarded_hint_video.hpp"
#include "app/rewarded_unlock_video.hpp"
#include "app/scene_art.hpp"
#include "app/settings_builder.hpp"
#include "app/view_fit.hpp"
#include "content/app_settings.hpp"
#include "content/configs.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/scene_drawer.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"
#include "game/reset.hpp"
#include "hud/button_next.hpp"
#include "hud/game_ui.hpp"
#include "hud/help_text.hpp"
#include "hud/settings_ui.hpp"
#include "hud/share_button.hpp"
#include "hud/win_vibration.hpp"
#include "mypictures/import_progress_view.hpp"
#include "mypictures/my_pictures.hpp"
#include "platform/device_clock.hpp"
#include "platform/overlay_toast.hpp"
#include "platform/paths.hpp"
#include "popups/popup_manager.hpp"
#include "popups/rate_us_popup.hpp"
#include "progress/player_data.hpp"
#include "puzzle/player_inputs.hpp"
#include "puzzle/rays_animation.hpp"
#include "puzzle/win_animation.hpp"
#include "services/internet_checker.hpp"
#include "services/picture_save_utils.hpp"
#include "services/picture_share_service.hpp"
#include "services/player_calendar.hpp"
#include "services/sound_manager.hpp"

namespace vistaloom {
namespace {

// The catalogue's first picture, which frames the camera: its world size at the game's scale,
// and the ball its pieces are scattered in.
ViewFit::Picture FramedPicture(const std::vector<ThemeConfig>& themes) {
    // The first theme that has a picture counts, and themes with none are passed over. With no
    // picture at all the loop runs out and a default ViewFit::Picture is returned.
    for (const ThemeConfig& theme : themes) {
        if (!theme.pictures.empty()) {
            const PictureTemplate& picture = theme.pictures.front().template_;
            const glm::vec2 scale(picture.scale);
            // The floor keeps both sides above zero even for a picture whose sprite size is 0.
            const glm::vec2 size = glm::max(picture.spriteSize * scale, glm::vec2(0.01f));
            // Pieces reach the box's corners in the plane and its half diagonal in depth.
            const float reach =
                0.5f * std::max(glm::length(size), glm::length(picture.boxSize * scale));
            // For a 4 x 3 picture the corner lies half of 5, so 2.5, from the middle; a box whose
            // scaled diagonal is 6 raises the reach to 3.
            ViewFit::Picture framed;
            framed.halfSize = size * 0.5f * Game::PICTURE_SCALE_XY;
            // The ball has one radius for all directions, so it takes the larger scale. With the
            // smaller one, pieces could lie outside it along the other axis.
            framed.cloudRadius = reach * std::max(Game::PICTURE_SCALE_XY, Game::PICTURE_SCALE_Z);
            return framed;
        }
    }
    return {};
}

InternetChecker& BuildInternetChecker(World& world, const PlatformServices& platform) {
    InternetChecker& checker =
        world.CreateGameObject("Internet Checker").AddComponent<InternetChecker>();
    checker.http = platform.http;
    // A platform that names its own site has that address asked in place of the one in the
    // settings. The maker address comes from the settings in both cases.
    checker.publicAddress = platform.ownSiteAddress.empty()
                                ? AppSettings::Current().connectivityPublicAddress
                                : platform.ownSiteAddress;
    checker.makerAddress = AppSettings::Current().connectivityMakerAddress;
    return checker;
}

// The daily picture's day: the checker's server time, else the device's clock.
PlayerCalendar& BuildCalendar(InternetChecker& checker, const DeviceClock* clock) {
    // Static because the calendar keeps only its address and still reads it after this function
    // has returned.
    static const SystemDeviceClock systemClock;
    // Sits on the checker's own object, so the calendar and the checker it points to go together.
    PlayerCalendar& calendar = checker.GetGameObject().AddComponent<PlayerCalendar>();
    calendar.checker = &checker;
    calendar.device = clock != nullptr ? clock : &systemClock;
    return calendar;
}

constexpr const char* SHARE_BACKGROUND = "Share/share_background.png";

// The music sits under the clicks and win sounds.
constexpr float MUSIC_VOLUME = 0.7f;

SoundManager& BuildSound(World& world, const GameSceneOptions& options, AudioSource& clicks) {
    GameObject& object = world.CreateGameObject("Sound Manager");
    // The music has a source of its own. On the shared click source, its lower volume would
    // quieten the clicks too.
    AudioSource& music = object.AddComponent<AudioSource>();
    music.SetVolume(MUSIC_VOLUME);
    SoundManager& sound = object.AddComponent<SoundManager>();
    sound.backgroundMusic = options.music;
    sound.musicSource = &music;
    sound.buttonClickSource = &clicks;
    return sound;
}

void SetUpSharing(const GameSceneOptions& options, Toast* toast, Game& game) {
    PictureSaveUtils::Services services;
    services.shareSheet = options.platform.shareSheet;
    services.gallerySaver = options.platform.gallerySaver;
    services.toast = toast;
    // The platform's folders are optional; without them cacheFolder keeps its default.
    if (options.platform.paths != nullptr) {
        services.cacheFolder = options.platform.paths->CacheFolder();
    }
    services.shareLink = AppSettings::Current().shareLink;
    PictureSaveUtils::Init(services);
    // Holds no state, so one serves every scene.
    static PictureShareService sharer;
    game.sharer = &sharer;
    game.shareBackground = SHARE_BACKGROUND;
}

PopupHandles BuildPopups(World& world, const GameSceneOptions& options, const HudHandles& hud) {
    PopupOptions popups;
    popups.browser = options.platform.browser;
    popups.privacyPolicyAddress = AppSettings::Current().privacyPolicyAddress;
    popups.termsOfServiceAddress = AppSettings::Current().termsOfServiceAddress;
    popups.dataProtectionAddress = AppSettings::Current().dataProtectionAddress;
    popups.quit = options.platform.quit;
    popups.clickSource = hud.clickSource;
    popups.clickSound = options.clickSound;
    PopupHandles built = PopupBuilder::Build(world, popups);
    // The HUD is built before the popups, so it learns of their manager only here.
    hud.gameUi->popups = built.manager;
    return built;
}

// The settings screen, opened from the HUD; its switches go to the sound manager.
SettingsUI& BuildSettings(World& world, const GameSceneOptions& options, const HudHandles& hud,
                          PopupManager& popups) {
    // The last argument tells the builder whether there is a vibrator at all. Build fills in
    // soundManager, playerInputs and hudButtons afterwards, as the sound manager does not exist
    // yet at this point.
    SettingsUI& settings = SettingsBuilder::Build(world, hud.clickSource, options.clickSound,
                                                  options.platform.vibrator != nullptr);
    settings.gameUi = &hud.gameUi->GetGameObject();
    settings.popups = &popups;
    settings.browser = options.platform.browser;
    settings.privacyPolicyAddress = AppSettings::Current().privacyPolicyAddress;
    settings.termsOfServiceAddress = AppSettings::Current().termsOfServiceAddress;
    settings.storePageAddress = AppSettings::Current().storePageAddress;
    settings.appVersion = Configs::appVersion();
    hud.gameUi->settingsUI = &settings;
    return settings;
}

void AttachWinAnimation(const HudHandles& hud, PlayerInputs& inputs) {
    // The component lives on the win panel, takes its text and button fades from the HUD, and is
    // reached by the inputs through winAnimation.
    WinAnimation& animation = hud.winPanel->AddComponent<WinAnimation>();
    animation.possibleWinTexts = GameScene::WinTexts();
    animation.winText = hud.winText;
    animation.buttons = hud.winButtonFades;
    inputs.winAnimation = &animation;
}

// The ads facade on its own object, and the hint's and the gallery's videos paid through it.
Ads& BuildAds(World& world, AdNetwork& network, GameUI& hud, GalleryOptions& gallery) {
    // Has to run before GalleryBuilder::Build, which copies gallery.video into the menu. Both
    // videos point to this one facade, so hint and unlock adverts go through the same network.
    GameObject& object = world.CreateGameObject("Ads");
    Ads& ads = object.AddComponent<Ads>();
    ads.network = &network;
    ads.appKey = AppSettings::Current().adMediationAppKey;
    RewardedHintVideo& hint = object.AddComponent<RewardedHintVideo>();
    hint.ads = &ads;
    hud.hintVideo = &hint;
    RewardedUnlockVideo& unlock = object.AddComponent<RewardedUnlockVideo>();
    unlock.ads = &ads;
    gallery.video = &unlock;
    return ads;
}

MyPicturesHandles BuildMyPictures(World& world, const GameSceneOptions& options,
                                  const GameSceneHandles& handles) {
    // Reads the HUD, the popups and the gallery out of the handles, so all three have to be filled
    // before the call. Taking the toast from gameUi gives whichever one was chosen there, the
    // platform's or the overlay.
    MyPicturesOptions pictures;
    pictures.preferences = options.platform.preferences;
    pictures.paths = options.platform.paths;
    pictures.toast = handles.hud.gameUi->toast;
    pictures.imagePicker = options.platform.imagePicker;
    pictures.gallery = handles.gallery.menu;
    pictures.popups = handles.popups.manager;
    pictures.popupTemplates = handles.popups.templates;
    pictures.clickSource = handles.hud.clickSource;
    pictures.clickSound = options.clickSound;
    return MyPicturesBuilder::Build(world, pictures);
}

}  // namespace

const std::vector<std::string>& GameScene::WinTexts() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> texts = {"Well done!", "Beautiful!",  "Wonderful!",
                                                   "Perfect!",   "You did it!", "Lovely!"};
    return texts;
}

GameSceneHandles GameScene::Build(World& world, const GameSceneOptions& options) {
    // Checked before anything is created, so a call that throws here leaves the world as it was.
    // Paths, clock, toast, ad network and review may be absent; each has a branch for that.
    if (options.platform.preferences == nullptr || options.themeConfigs == nullptr ||
        options.sortedThemeConfigs == nullptr) {
        throw std::invalid_argument("the game scene needs a preference store and a catalogue");
    }
    GameSceneHandles handles;

    // Built inactive: its creation needs every reference, set below.
    GameObject& gameObject = world.CreateGameObject("Game");
    gameObject.SetActive(false);
    Game& game = gameObject.AddComponent<Game>();
    handles.game = &game;

    const ViewFit::Picture framed = FramedPicture(*options.sortedThemeConfigs);
    // The longer side at the picture's own scale. FramedPicture multiplied halfSize by
    // PICTURE_SCALE_XY, so the factor is divided out again: a 4 x 3 picture gives 4 whatever the
    // factor is. Backdrop, rays and trail are sized from this.
    const float pictureSize =
        std::max(framed.halfSize.x, framed.halfSize.y) * 2.0f / Game::PICTURE_SCALE_XY;
    GameObject& inputsObject = world.CreateGameObject("Rotation Controller");
    PlayerInputs& inputs = inputsObject.AddComponent<PlayerInputs>();
    inputs.baseSmooth = GameScene::FOLLOW_SMOOTH;
    handles.playerInputs = &inputs;
    // Camera, backdrop and rays are all built around this one point, so the inputs have to exist
    // before them.
    const glm::vec3 centre = inputs.basePosition;

    Camera& camera = SceneArt::BuildCamera(world, centre);
    handles.camera = &camera;
    GameObject& backdrop = SceneArt::BuildBackdrop(world, centre, pictureSize);
    handles.rays = &SceneArt::BuildRays(world, centre, pictureSize);

    GameObject& target = world.CreateGameObject("Target Rotation");
    inputs.instantRotate = &target.GetTransform();
    inputs.tutorialTrailTemplate = &SceneArt::BuildTrailTemplate(world, pictureSize);

    // Before the HUD, topmost overlay first: a full-screen advert, then a review prompt, answers
    // the back key before any screen below sees it.
    AdNetwork* adNetwork =
        options.platform.openAdNetwork ? &options.platform.openAdNetwork(world) : nullptr;
    RateUsPopup& rateUs = world.CreateGameObject("Rate Us").AddComponent<RateUsPopup>();
    // The popup is created either way, as a win listener below refers to it; without a review
    // service its reviewManager is simply not set here.
    if (options.platform.openReview) {
        rateUs.reviewManager = &options.platform.openReview(world);
    }
    handles.rateUs = &rateUs;

    handles.hud = HudBuilder::Build(world, options.clickSound);
    HudHandles& hud = handles.hud;
    hud.gameUi->toast = options.platform.toast;
    // The platform's toast is preferred. Only the fallback is recorded in handles.toast, so later
    // steps read hud.gameUi->toast, which is set in both cases.
    if (hud.gameUi->toast == nullptr) {
        handles.toast = &OverlayToast::Create(world);
        hud.gameUi->toast = handles.toast;
    }
    handles.internetChecker = &BuildInternetChecker(world, options.platform);
    hud.gameUi->connectivity = handles.internetChecker;
    AttachWinAnimation(hud, inputs);
    // After the HUD, so it reads the canvas scale this frame's HUD orientation set.
    ViewFit& fit = camera.GetGameObject().AddComponent<ViewFit>();
    fit.camera = &camera;
    fit.scaler = hud.canvas->GetGameObject().GetComponent<CanvasScaler>();
    fit.backdrop = &backdrop.GetTransform();
    // Has to be the same size that BuildBackdrop was given, since it describes that object.
    fit.backdropSize = pictureSize;
    fit.picture = framed;

    // Capturing the reference binds to the Game component itself and not to the local name, so the
    // handlers go on working after Build returns, for as long as the component exists.
    hud.buttonNext->nextClick.Add([&game] { game.Next(); });
    hud.buttonNext->restartClick.Add([&game] { game.RestartArtwork(); });
    hud.restartButton->onClick.Add([&game] { game.RestartArtwork(); });
    hud.galleryButton->onClick.Add([&game] { game.GoToMenu(); });
    hud.share->share = [&game] { game.ShareCurrentPicture(); };
    hud.share->isSharing = [&game] { return game.IsSharing(); };
    SetUpSharing(options, hud.gameUi->toast, game);

    // Popups come before the settings, which need their manager, and the settings before the
    // gallery, whose options point to them.
    handles.popups = BuildPopups(world, options, hud);
    handles.settings = &BuildSettings(world, options, hud, *handles.popups.manager);
    game.settingsUI = handles.settings;
    handles.settings->playerInputs = &inputs;
    handles.settings->hudButtons = hud.handedLayout;

    GalleryOptions gallery;
    gallery.clickSource = hud.clickSource;
    gallery.clickSound = options.clickSound;
    gallery.popups = handles.popups.manager;
    gallery.toast = hud.gameUi->toast;
    gallery.connectivity = handles.internetChecker;
    gallery.settings = handles.settings;
    game.gameUi = hud.gameUi;
    game.playerInputs = &inputs;
    game.rays = handles.rays;
    // BuildAds may still add the video to the gallery's options, so this comes before the gallery
    // is built. With no ad network, gallery.video stays null.
    if (adNetwork != nullptr) {
        handles.ads = &BuildAds(world, *adNetwork, *hud.gameUi, gallery);
        game.ads = handles.ads;
    }
    // Goes onto the HUD's canvas after the HUD itself, so the gallery lies over it when shown.
    handles.gallery = GalleryBuilder::Build(hud.canvas->GetTransform(), gallery);
    game.menuUi = handles.gallery.menu;
    game.popupManager = handles.popups.manager;
    game.preferences = options.platform.preferences;
    game.themeConfigs = options.themeConfigs;
    game.sortedThemeConfigs = options.sortedThemeConfigs;
    game.termsOfUseVersion = options.termsOfUseVersion;
    game.contentStillComing = options.platform.contentStillComing;
    game.showContentWait = options.platform.showContentWait;
    game.calendar = &BuildCalendar(*handles.internetChecker, options.platform.clock);
    // The settings screen applies the stored switches to it when the controller is created.
    SoundManager& sound = BuildSound(world, options, *hud.clickSource);
    handles.sound = &sound;
    handles.settings->soundManager = &sound;
    // The win listeners capture these references and so reach the components directly. Capturing
    // the handles by reference instead would leave them pointing to a local that is gone after the
    // return.
    RaysAnimation& rays = *handles.rays;
    GameUI& gameUi = *hud.gameUi;
    HelpText& helpText = *hud.helpText;
    MenuUI& menu = *handles.gallery.menu;
    handles.myPictures = BuildMyPictures(world, options, handles);
    MyPictures& myPictures = *handles.myPictures.pictures;
    handles.myPictures.importProgress = &ImportProgressView::Create(world, myPictures);
    // Added to the Game object while that is still off, so the vibrator, or null where the
    // platform has none, is set before the component becomes active.
    WinVibration& buzz = gameObject.AddComponent<WinVibration>();
    buzz.vibrator = options.platform.vibrator;
    // Assigned as a whole, so any listener given to the game before this line would be replaced. A
    // new reaction to a win belongs in this list, with its component built above.
    game.winListeners = {
        [&rays] { rays.FadeIn(); },
        [&menu] { menu.SetLevelAsFinished(); },
        [&myPictures] { myPictures.OnWin(); },
        [&gameUi] { gameUi.OnWinHide(); },
        [&helpText] { helpText.OnWinHide(); },
        [&rateUs] { rateUs.Init(); },
        [&sound] { sound.PlayWinSound(); },
        [&buzz] { buzz.OnWin(); },
    };
    gameObject.AddComponent<Reset>().reloadScene = options.reloadScene;
    // Lets the controller's creation run, with the references and the win listeners in place.
    // Anything it needs at creation has to be set before this line.
    gameObject.SetActive(true);
    return handles;
}

void GameScene::DrawFrame(World& world, Renderer& renderer) {
    Canvas::DrawAll(world, renderer);
    SceneDrawer::Draw(world, renderer);
}

}  // namespace vistaloom
