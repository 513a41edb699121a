// The cut of a picture, on the root of every picture template. The Game controller calls
// fragmentInEditor once per started picture, right after RegisterAsParent::Init, while the root
// stands at the world origin with its template's rotation and scale. The pieces become children
// of the root and stay visible; a restart re-uses them.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "content/picture_template.hpp"
#include "engine/scene/component.hpp"

namespace vistaloom {

class GameObject;

class Explodable : public Cloneable<Explodable> {
public:
    // Told the pieces after every cut (the game itself does not listen).
    std::function<void(const std::vector<GameObject*>&)> OnFragmentsGenerated;
    // Kept with the template; the cut does not read it.
    bool allowRuntimeFragmentation = false;
    // Random interior points added to the outline before triangulating.
    int extraPoints = 0;
    // Subdivision steps; only 0 is supported.
    int subshatterSteps = 0;
    // Seed of the cut's draws; -1 seeds from the tick count.
    int seed = -1;
    // Render layer name of the pieces (kept with the template; the renderer draws one layer).
    std::string fragmentLayer = "Default";
    // Sorting layer name given to every piece's renderer.
    std::string sortingLayerName = "Default";
    // Sorting order given to every piece's renderer.
    int orderInLayer = 0;
    // How the picture is cut: triangles; cells are logged and give no pieces (no picture uses
    // them).
    EShatterType shatterType = EShatterType::Triangle;

    // The pieces of the last cut, in cut order.
    const std::vector<GameObject*>& Fragments() const { return runtime.fragments; }
    // Outlines of those pieces, piece-local.
    const std::vector<std::vector<glm::vec2>>& Polygons() const { return runtime.polygons; }

    // Deletes earlier pieces, cuts anew, records the outlines and parents the pieces to this
    // object keeping their world placement.
    void fragmentInEditor();
    // Destroys every piece in fragments and empties the list.
    void deleteFragments();
    // Replaces fragments with a new cut by shatterType and applies the sorting settings; an
    // unsupported or unknown type logs a line and leaves the list empty.
    void generateFragments();

private:
    // A copy has no pieces of its own.
    struct Runtime {
        std::vector<GameObject*> fragments;
        std::vector<std::vector<glm::vec2>> polygons;
    };
    ResetOnCopy<Runtime> runtime;
};

}  // namespace vistaloom
