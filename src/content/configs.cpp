/*
 * Loads the theme catalogue on first use and answers the other modules' reads from that one copy.
 * A read goes through Loaded(), which calls LoadCatalogue() while `loaded` is empty: it reads the
 * theme files, checks names and the first theme, then adds the settings key and the parsed
 * version. SortedThemeConfigs() keeps a second, separately cached list in `sorted`, copied from
 * the first. ResetForTests() empties both caches together, so they cannot come from different
 * loads.
 */
#include "content/configs.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "content/app_settings.hpp"
#include "content/catalogue_reader.hpp"
#include "engine/assets/resources.hpp"
#include "engine/scene/world.hpp"

#ifndef VISTALOOM_VERSION_TEXT
#error "VISTALOOM_VERSION_TEXT must name the release version, as 1.0.12"
#endif

namespace vistaloom {
namespace {

constexpr int TERMS_OF_USE_VERSION = 1;
constexpr int MAX_APP_VERSION = 32767;
// The lessons play pictures 0-2 of the first theme and free play starts at its picture 3.
constexpr std::size_t FIRST_THEME_PICTURES = 4;

struct Catalogue {
    std::vector<ThemeConfig> themeConfigs;
    int appVersion = 0;
    std::string adMediationAppKey;
};

// `sorted` holds copies of the records in `loaded`, so an unlockType changed through the sorted
// list does not show in themeConfigs().
std::optional<Catalogue> loaded;
std::optional<std::vector<ThemeConfig>> sorted;

// The records in id order: sorted by `order`, stable so equal orders keep their load order.
template <typename Record, typename Order>
void SortByOrder(std::vector<Record>& records, Order orderOf) {
    // CompareTo never gives 0: for two themes of order 2 it gives 1 both ways. Testing only for a
    // negative result makes both comparisons false, so the sort sees them as equal, as a valid
    // ordering requires.
    std::stable_sort(records.begin(), records.end(), [&](const Record& a, const Record& b) {
        return orderOf(a).CompareTo(orderOf(b)) < 0;
    });
}

// Refuses a catalogue whose first theme cannot hold the lessons and the picture after them.
void CheckFirstTheme(std::vector<std::pair<const ThemeConfig*, std::string>> themesAndFiles) {
    // The list is this function's own copy, so sorting it leaves the catalogue in load order.
    // front() below needs at least one entry, which LoadCatalogue ensures by refusing an empty
    // catalogue first.
    SortByOrder(themesAndFiles,
                [](const auto& entry) -> const ThemeConfig& { return *entry.first; });
    const auto& [first, file] = themesAndFiles.front();
    if (first->pictures.size() < FIRST_THEME_PICTURES) {
        throw AssetError(
            file, "pictures",
            "the first theme (\"" + first->themeName + "\", lowest order) has " +
                std::to_string(first->pictures.size()) + " pictures but needs at least " +
                std::to_string(FIRST_THEME_PICTURES) +
                ": pictures 0-2 are the lessons and the game continues with picture 3");
    }
}

Catalogue LoadCatalogue() {
    Catalogue catalogue;
    std::set<std::string> names;
    std::vector<std::string> files;
    for (const std::string& file : Resources::List(Configs::THEMES_FOLDER, ".json")) {
        ThemeConfig theme = CatalogueReader::ReadTheme(Resources::ReadJson(file), file);
        // Two themes of one name would share their stored progress.
        if (!names.insert(theme.themeName).second) {
            throw AssetError(file, "themeName",
                             "repeats the theme name \"" + theme.themeName + "\"");
        }
        catalogue.themeConfigs.push_back(std::move(theme));
        files.push_back(file);
    }
    if (catalogue.themeConfigs.empty()) {
        throw AssetError(Configs::THEMES_FOLDER, "",
                         "holds no theme records under " + Resources::Root().string());
    }
    // These pointers reach into catalogue.themeConfigs, so they are taken only once that vector
    // has stopped growing; a later push_back could move the records and leave them dangling.
    // files[i] names the source of themeConfigs[i] because the loop above appends to both
    // together.
    std::vector<std::pair<const ThemeConfig*, std::string>> themesAndFiles;
    for (std::size_t i = 0; i < files.size(); ++i) {
        themesAndFiles.emplace_back(&catalogue.themeConfigs[i], files[i]);
    }
    CheckFirstTheme(std::move(themesAndFiles));
    catalogue.adMediationAppKey = AppSettings::Current().adMediationAppKey;
    catalogue.appVersion = Configs::ParseAppVersion(Configs::VersionText());
    return catalogue;
}

Catalogue& Loaded() {
    if (!loaded) {
        // Assigned only after the whole load has returned. If it throws, `loaded` stays empty and
        // the next read tries again from the start.
        loaded = LoadCatalogue();
        // A world reset forgets in-memory edits (picture unlocks) and reloads on the next read.
        World::AddStaticReset(&loaded, &Configs::ResetForTests);
    }
    return *loaded;
}

}  // namespace

const std::vector<ThemeConfig>& Configs::themeConfigs() {
    return Loaded().themeConfigs;
}

std::vector<ThemeConfig>& Configs::SortedThemeConfigs() {
    if (!sorted) {
        std::vector<ThemeConfig> list = Loaded().themeConfigs;
        // Stable, so themes of equal order keep their load order on every platform.
        SortByOrder(list, [](const ThemeConfig& theme) -> const ThemeConfig& { return theme; });
        sorted = std::move(list);
    }
    return *sorted;
}

int Configs::appVersion() {
    return Loaded().appVersion;
}

int Configs::termsOfUseVersion() {
    // Called for its errors alone: a broken catalogue fails this read like the others, although
    // the constant does not depend on it.
    Loaded();
    return TERMS_OF_USE_VERSION;
}

const std::string& Configs::adMediationAppKey() {
    return Loaded().adMediationAppKey;
}

int Configs::ParseAppVersion(const std::string& versionText) {
    std::string digits;
    bool inRun = false;
    for (const char c : versionText) {
        // Dots are skipped without ending a run, while any other character after the first digit
        // ends it: "v1.2-3" skips the "v", joins 1 and 2, stops at "-" and gives 12.
        if (c == '.') {
            continue;
        }
        const bool digit = c >= '0' && c <= '9';
        if (digit) {
            digits += c;
            inRun = true;
        } else if (inRun) {
            break;
        }
    }
    if (digits.empty()) {
        throw std::invalid_argument("version text \"" + versionText + "\" holds no digit");
    }
    // Leading zeros do not count against the range ("0.0.7" is 7).
    const auto first = digits.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
    // The length is tested first so that std::stoi sees at most five digits and cannot overflow an
    // int. "3.27.67" gives 32767 and passes; "3.27.68" gives 32768 and is refused.
    if (significant.size() > 5 || std::stoi(significant) > MAX_APP_VERSION) {
        throw std::invalid_argument("version text \"" + versionText + "\" gives " + digits +
                                    ", above the largest release number " +
                                    std::to_string(MAX_APP_VERSION));
    }
    return std::stoi(significant);
}

const char* Configs::VersionText() {
    return VISTALOOM_VERSION_TEXT;
}

// References handed out earlier by themeConfigs(), SortedThemeConfigs() or adMediationAppKey()
// dangle after this, so callers must read them again.
void Configs::ResetForTests() {
    loaded.reset();
    sorted.reset();
}

}  // namespace vistaloom
