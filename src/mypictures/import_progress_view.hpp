// What the player sees while a photo is imported: a pill near the top of the screen, on a canvas
// of its own above the screens and popups and under the toast, saying the picture is being added,
// with a bar that fills as the import goes on. It shows while MyPictures has an import under way
// and goes when none is; it never catches the pointer, so the game goes on under it. The bar
// moves smoothly towards the import's progress, which comes in steps; while the first step, the
// longest, goes on it creeps on by itself, slower and slower, so it is seen to be working.
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class CanvasScaler;
class GameObject;
class MyPictures;
class RectTransform;
class World;

class ImportProgressView : public Component {
public:
    // Under the toast (1000), above every screen and popup.
    static constexpr int SORTING_ORDER = 990;
    static constexpr const char* MESSAGE = "Adding your picture…";
    // Share of the distance to the import's progress the bar covers in a second.
    static constexpr float FOLLOW_RATE = 6.0f;
    // The creep: how far it goes at most, and the seconds in which it covers most of that.
    static constexpr float CREEP_LIMIT = 0.6f;
    static constexpr float CREEP_SECONDS = 2.0f;

    // Builds the view's canvas in `world`, hidden until an import starts.
    static ImportProgressView& Create(World& world, const MyPictures& pictures);

    // True while the pill is on screen.
    bool Shown() const;
    // How much of the bar is filled, 0 to 1.
    float Filled() const { return filled; }

protected:
    void Update() override;

private:
    const MyPictures* pictures = nullptr;
    CanvasScaler* scaler = nullptr;
    GameObject* pill = nullptr;
    RectTransform* fill = nullptr;
    float filled = 0.0f;
    float shownSeconds = 0.0f;
};

}  // namespace vistaloom
