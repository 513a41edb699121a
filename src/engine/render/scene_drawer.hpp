// Draws a world: the main camera's view of every active Drawable, then the UI quads submitted
// since the last frame (submit UI before calling Draw to have it in this frame). Without a camera
// the frame is cleared to black and shows only the UI.
#pragma once

#include "engine/render/renderer.hpp"

namespace vistaloom {

class World;

class SceneDrawer {
public:
    // Draws one frame of `world` with `renderer`.
    static void Draw(World& world, Renderer& renderer);
};

}  // namespace vistaloom
