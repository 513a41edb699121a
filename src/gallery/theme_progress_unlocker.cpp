/*
 * Follows the finished count and opens a theme once it is high enough. Start subscribes to the
 * static count event and feeds in the current count; both paths meet in SetProgress, which either
 * updates the text or finishes the widget for good.
 */
#include "gallery/theme_progress_unlocker.hpp"

#include <string>

#include "content/theme_config.hpp"
#include "engine/scene/clone_map.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_text.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"
#include "progress/player_data.hpp"

namespace vistaloom {

void ThemeProgressUnlocker::Start() {
    // Subscribes before the first SetProgress, so that a theme already due has a handle to give
    // back when it finishes at once.
    runtime.listening =
        PlayerData::OnUnlockCountChange.Add([this](int progress) { SetProgress(progress); });
    SetProgress(Game::instance->PlayerData().finishedCount);
}

void ThemeProgressUnlocker::SetProgress(int progress) {
    if (runtime.done || ThemeConfig == nullptr) {
        return;
    }
    if (progress < ThemeConfig->unlockCount) {
        ShowProgress(progress);
        return;
    }
    runtime.done = true;
    // A picture of this theme reached through Next has unlocked it in the record already.
    Game::instance->PlayerData().AddUnlockedTheme(ThemeConfig->themeName);
    if (gallery != nullptr) {
        gallery->SetLevelsAsUnlocked(ThemeId);
    }
    PlayerData::OnUnlockCountChange.Remove(runtime.listening);
    runtime.listening = 0;
    GetGameObject().SetActive(false);
    GetWorld().Destroy(&GetGameObject());
}

void ThemeProgressUnlocker::ShowProgress(int progress) {
    if (progressText == nullptr || ThemeConfig == nullptr) {
        return;
    }
    const int end = ThemeConfig->unlockCount;
    progressText->SetText(progress < end ? std::to_string(progress) + "/" + std::to_string(end)
                                         : "");
}

void ThemeProgressUnlocker::OnDestroy() {
    // Covers a widget destroyed before its theme opened: the event is static and would go on
    // calling a lambda whose widget is gone.
    PlayerData::OnUnlockCountChange.Remove(runtime.listening);
}

void ThemeProgressUnlocker::OnCloned(const CloneMap& map) {
    progressText = map.Remap(progressText);
}

}  // namespace vistaloom
