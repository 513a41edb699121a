// The catalogue holder: every theme record loaded once from the resource folder "Configs/Themes/",
// the same records sorted by their `order` (a theme id is an index in that list, a picture id an
// index in its theme's pictures), and the release constants other modules read.
//
// The reads keep the catalogue's own field names. The first read of any of them loads the whole
// catalogue; a malformed theme file, a repeated theme name, an empty catalogue, a first theme with
// fewer than four pictures (the three lessons and the picture after them) or a version text
// without a usable number fails that read with an error that says what is wrong, and nothing is
// half-loaded.
#pragma once

#include <string>
#include <vector>

#include "content/remote_config.hpp"
#include "content/theme_config.hpp"

namespace vistaloom {

class Configs {
public:
    static constexpr const char* THEMES_FOLDER = "Configs/Themes/";

    // Every theme record, in the order the resource folder lists them (file name order).
    static const std::vector<ThemeConfig>& themeConfigs();
    // The records sorted by `order`, built on the first read; later reads return this same list.
    // Pictures' unlockType may be changed through it in memory.
    static std::vector<ThemeConfig>& SortedThemeConfigs();
    // Release number from the version text: 1.0.12 gives 1012.
    static int appVersion();
    // Version of the terms of use the player must have accepted.
    static int termsOfUseVersion();
    // Ad-mediation app key, the setting adMediationAppKey of settings.json.
    static const std::string& adMediationAppKey();

    // The remote tuning values in effect (see content/remote_config.hpp).
    static RemoteConfigRecord& remoteConfig() { return RemoteConfig::remoteConfig; }
    // Announced after a successful remote fetch has set remoteConfig.
    static Event<>& OnRemoteConfigLoaded() { return RemoteConfig::OnRemoteConfigLoaded; }
    // Starts the run's one remote fetch; the Game controller calls it when it is created.
    static void InstantiateRemoteConfig() { RemoteConfig::InstantiateRemoteConfig(); }

    // The release number of a version text: dots removed, the first run of digits read as a
    // signed 16-bit number ("3.10" gives 310, "2.5.1b" gives 251). Throws std::invalid_argument
    // when the text has no digit or the number is above 32767.
    static int ParseAppVersion(const std::string& versionText);
    // The version text of this build, as declared by the project.
    static const char* VersionText();

    // Forgets everything loaded, so the next read loads the catalogue again; also run by
    // World::ResetStatics.
    static void ResetForTests();

    Configs() = delete;
};

}  // namespace vistaloom
