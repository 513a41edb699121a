// The root of a UI tree: a full-screen rectangle in canvas units (scaled by the CanvasScaler on
// the same object, if any) whose child objects are widgets. Children draw in sibling order, each
// after its parent, so later siblings lie on top. Canvases draw after the scene, lowest
// sortingOrder first (creation order among equals); the top one gets the pointer first.
// Layout runs from the screen size every frame, so resizes and turns are always in step.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/component.hpp"

namespace vistaloom {

class Renderer;
class World;

class Canvas : public Cloneable<Canvas> {
public:
    int sortingOrder = 0;

    // Pixels per canvas unit at the last layout.
    float ScaleFactor() const { return runtime.scaleFactor; }
    // Canvas size in canvas units at the last layout.
    glm::vec2 Size() const { return runtime.size; }
    // Lays out the whole tree for a screen of `screenPixels`.
    void Layout(glm::vec2 screenPixels);
    // Submits the tree's quads (call after Layout).
    void Draw(Renderer& renderer) const;

    // The active top-level canvases of a world in drawing order (bottom first).
    static std::vector<Canvas*> Ordered(World& world);
    // Lays out every canvas for the current screen size.
    static void LayoutAll(World& world);
    // Lays out and submits every canvas of a world, bottom first; call from the draw hook.
    static void DrawAll(World& world, Renderer& renderer);

    ~Canvas() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Runtime {
        long serial = 0;  // creation order among canvases, for ties in sortingOrder
        float scaleFactor = 1.0f;
        glm::vec2 size{0.0f, 0.0f};
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
