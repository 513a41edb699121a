/*
 * Loads a run's sounds and opens a scene's advert network, turning unreadable sound assets into
 * logged warnings so that a launch goes on without them.
 */
#include "app/run_setup.hpp"

#include <string>
#include <utility>

#include "app/house_ad_creatives.hpp"
#include "content/app_settings.hpp"
#include "content/configs.hpp"
#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "platform/house_ad_network.hpp"

namespace vistaloom {
namespace {

constexpr const char* CLICK_SOUND = "Sounds/click.ogg";
constexpr const char* MUSIC_FOLDER = "Music";

}  // namespace

std::shared_ptr<const AudioClip> LoadClickSound() {
    try {
        // Only AssetError becomes null; on the desktop this runs on a helper thread, and anything
        // else thrown resurfaces at Play's sounds.get().
        return AudioClip::LoadResource(CLICK_SOUND);
    } catch (const AssetError& error) {
        LogWarning("buttons are silent: ", error.what());
        return nullptr;
    }
}

std::vector<std::shared_ptr<const AudioClip>> LoadMusic() {
    std::vector<std::shared_ptr<const AudioClip>> tracks;
    try {
        for (const std::string& path : Resources::List(MUSIC_FOLDER, ".ogg")) {
            // Caught per track, so one bad file among three still leaves two; the outer catch
            // handles a failed listing, which yields an empty vector.
            try {
                tracks.push_back(AudioClip::LoadResource(path));
            } catch (const AssetError& error) {
                LogWarning("a music track is left out: ", error.what());
            }
        }
    } catch (const AssetError& error) {
        LogWarning("no music: ", error.what());
    }
    return tracks;
}

HouseAdNetwork& OpenHouseAds(World& world) {
    HouseAdSettings settings;
    settings.fill = AppSettings::Current().houseAdsFill;
    // Gathered anew on each call, since every rebuilt scene opens its own network.
    settings.creatives = HouseAdCreatives::From(Configs::SortedThemeConfigs());
    settings.openTheme = &HouseAdCreatives::OpenInGallery;
    return HouseAdNetwork::Create(world, std::move(settings));
}

}  // namespace vistaloom
