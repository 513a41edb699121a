// The settings screen as the Game controller sees it: set up once when the controller is
// created (it applies the stored sound switches).
#pragma once

namespace vistaloom {

class SettingsScreen {
public:
    virtual ~SettingsScreen() = default;

    // Applies the stored settings; called once at creation, after the player record is loaded.
    virtual void Init() = 0;
};

}  // namespace vistaloom
