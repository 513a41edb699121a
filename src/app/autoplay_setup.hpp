// Puts the built-in player into a freshly built scene, pointed at everything it plays with; one
// place for the desktop's --autoplay and the page's ?autoplay, so a new handle reaches both. The
// caller sets the wins to play, what ends the run and where screenshots go.
#pragma once

#include "app/autoplay_bot.hpp"
#include "app/game_scene.hpp"

namespace vistaloom {

class HouseAdNetwork;

// `adverts` is the scene's house ad network, or null when the scene has none.
AutoplayBot& AddAutoplayBot(World& world, const GameSceneHandles& scene,
                            const HouseAdNetwork* adverts);

}  // namespace vistaloom
