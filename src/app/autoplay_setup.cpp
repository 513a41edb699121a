/*
 * Creates the bot's object and copies the scene's handles into plain pointers, so what they point
 * to must outlive the bot's use of them.
 */
#include "app/autoplay_setup.hpp"

#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"
#include "hud/button_next.hpp"
#include "hud/game_ui.hpp"

namespace vistaloom {

AutoplayBot& AddAutoplayBot(World& world, const GameSceneHandles& scene,
                            const HouseAdNetwork* adverts) {
    AutoplayBot& bot = world.CreateGameObject("Autoplay").AddComponent<AutoplayBot>();
    bot.playerInputs = scene.playerInputs;
    // The scene has to be built first: buttonNext, gameUi and helperSlider are followed at once,
    // while a null `adverts` is passed on as it is.
    bot.nextButton = scene.hud.buttonNext->button;
    bot.adverts = adverts;
    bot.hintButton = scene.hud.gameUi->hintButton;
    bot.completionBar = &scene.hud.gameUi->helperSlider->GetGameObject();
    bot.shareButton = scene.hud.shareButton;
    bot.galleryButton = scene.hud.galleryButton;
    bot.gallery = scene.gallery.menu;
    bot.galleryList = scene.gallery.scroll;
    bot.myPictures = scene.myPictures.pictures;
    bot.myPicturesShelf = scene.myPictures.shelf;
    return bot;
}

}  // namespace vistaloom
