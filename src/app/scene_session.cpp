#include "app/scene_session.hpp"

#include <utility>

namespace vistaloom {

SceneSession::SceneSession(std::function<void(World&)> builder) : build(std::move(builder)) {}

World& SceneSession::ForNextFrame() {
    if (reloadRequested) {
        reloadRequested = false;
        // The old world goes first: its statics reset before the new scene sets them.
        world.reset();
        world = std::make_unique<World>();
        build(*world);
    }
    return *world;
}

}  // namespace vistaloom
