// A stand-in scene for the desktop build until the puzzle is assembled: a generated picture cut
// into triangles scattered in depth, which turn with a mouse or finger drag (Space bursts
// confetti), seen by an orthographic camera.
#pragma once

namespace vistaloom {

class World;

class DemoScene {
public:
    static constexpr int GRID = 3;  // cells per side; two triangles per cell
    // Builds the camera, the picture and its pieces in `world`.
    static void Build(World& world);
};

}  // namespace vistaloom
