/*
 * Counts paid videos towards opening a theme. A tap goes through button_AdButton to the gallery's
 * video, and a paid answer comes back into SetCount. The gallery enters the stored value through
 * SetCount too, so a card already at EndCount completes during setup, and whatever completion uses
 * must be set before it.
 */
#include "gallery/pack_ad_unlocker.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "gallery/menu_ui.hpp"
#include "game/game.hpp"
#include "platform/preferences.hpp"

namespace vistaloom {

void PackAdUnlocker::SetCount(int value) {
    if (runtime.completed) {
        return;
    }
    runtime.count = value;
    if (countText != nullptr) {
        countText->SetText(std::to_string(value) + "/" + std::to_string(EndCount));
    }
    Game::instance->preferences->SetInt(PrefsKey, value);
    if (value != EndCount) {
        return;
    }
    // Marked before the listeners run, so a SetCount made by one of them returns at the top
    // instead of completing the card twice.
    runtime.completed = true;
    OnComplete.Announce(*this);
    if (gallery != nullptr) {
        gallery->SetLevelsAsUnlocked(ThemeId);
    }
    GetGameObject().SetActive(false);
    GetWorld().Destroy(&GetGameObject());
}

void PackAdUnlocker::button_AdButton() {
    if (gallery == nullptr) {
        return;
    }
    // Held weakly, because a strong copy in the callback would keep the token alive and the expiry
    // check would then never stop it.
    std::weak_ptr<char> alive = runtime.alive;
    gallery->ShowUnlockVideo([this, alive](bool rewarded) {
        if (alive.expired()) {
            return;
        }
        if (!rewarded) {
            gallery->ShowVideoFailed();
            return;
        }
        PlayerStats& stats = Game::instance->PlayerData().playerStats;
        stats.SetThemeAdsCount(stats.ThemeAdsCount() + 1);
        SetCount(runtime.count + 1);
    });
}

void PackAdUnlocker::Awake() {
    if (watchButton != nullptr) {
        watchButton->onClick.Add([this] { button_AdButton(); });
    }
}

void PackAdUnlocker::OnCloned(const CloneMap& map) {
    packName = map.Remap(packName);
    countText = map.Remap(countText);
    background = map.Remap(background);
    watchButton = map.Remap(watchButton);
}

}  // namespace vistaloom
