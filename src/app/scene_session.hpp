// The world the game runs in, rebuilt on request. A reload asked for during a frame (the R key)
// is done at the next frame boundary: the old world closes completely, then the builder fills a
// fresh one, so no frame ever sees half of each.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/world.hpp"

namespace vistaloom {

class SceneSession {
public:
    // `build` fills an empty world with the scene; it runs before the first frame and again for
    // each reload.
    explicit SceneSession(std::function<void(World&)> build);

    // Replaces the world before the next frame.
    void RequestReload() { reloadRequested = true; }
    // The world to run the next frame in, built first on the first call and after a reload
    // request.
    World& ForNextFrame();

private:
    std::function<void(World&)> build;
    std::unique_ptr<World> world;
    bool reloadRequested = true;  // the first frame builds the first world
};

}  // namespace vistaloom
