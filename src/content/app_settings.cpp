/*
 * Loads the game's outside settings from JSON, checks them, and decides which set is in force.
 * Load fills a local record field by field and throws at the first bad one, so a caller never gets
 * a partly filled record. Current prefers the record stored by Use and otherwise falls back to the
 * one read from the resource.
 */
#include "content/app_settings.hpp"

#include <cctype>
#include <optional>
#include <utility>

namespace vistaloom {
namespace {

bool IsWebAddress(const std::string& text) {
    return text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0;
}

std::string Address(const nlohmann::json& record, const char* field, bool mayBeEmpty,
                    const std::string& file) {
    const auto value = RequireField<std::string>(record, field, file, "");
    // When empty is not allowed, an empty value goes on to the check below and fails there.
    if (value.empty() && mayBeEmpty) {
        return value;
    }
    if (!IsWebAddress(value)) {
        throw AssetError(file, field, "is not an http(s) address");
    }
    return value;
}

std::string AppKey(const nlohmann::json& record, const char* field, const std::string& file) {
    const auto value = RequireField<std::string>(record, field, file, "");
    bool hex = value.size() == 8;
    for (const char c : value) {
        // The cast matters because isxdigit is undefined for negative char values. One bad
        // character settles the result: "12ab34cg" fails at its "g".
        hex = hex && std::isxdigit(static_cast<unsigned char>(c)) != 0;
    }
    if (!hex) {
        throw AssetError(file, field, "is not 8 hexadecimal characters");
    }
    return value;
}

}  // namespace

AppSettings AppSettings::Load(const std::string& relativePath) {
    const nlohmann::json record = Resources::ReadJson(relativePath);
    if (!record.is_object()) {
        throw AssetError(relativePath, "", "is not a JSON object");
    }
    AppSettings settings;
    settings.remoteConfigAddress = Address(record, "remoteConfigAddress", true, relativePath);
    settings.analyticsEndpoint = Address(record, "analyticsEndpoint", true, relativePath);
    settings.adMediationAppKey = AppKey(record, "adMediationAppKey", relativePath);
    settings.privacyPolicyAddress = Address(record, "privacyPolicyAddress", false, relativePath);
    settings.termsOfServiceAddress = Address(record, "termsOfServiceAddress", false, relativePath);
    settings.dataProtectionAddress = Address(record, "dataProtectionAddress", false, relativePath);
    settings.storePageAddress = Address(record, "storePageAddress", false, relativePath);
    settings.connectivityPublicAddress =
        Address(record, "connectivityPublicAddress", false, relativePath);
    settings.connectivityMakerAddress =
        Address(record, "connectivityMakerAddress", false, relativePath);
    settings.shareLink = Address(record, "shareLink", false, relativePath);
    settings.houseAdsFill = OptionalField<bool>(record, "houseAdsFill", true, relativePath, "");
    return settings;
}

namespace {

// A static inside a function is built on first use, so Use can be called at any time, even during
// static initialisation.
std::optional<AppSettings>& Chosen() {
    static std::optional<AppSettings> chosen;
    return chosen;
}

}  // namespace

const AppSettings& AppSettings::Current() {
    // Checked on every call, so Use takes effect even after the resource was loaded.
    if (Chosen()) {
        return *Chosen();
    }
    // Reached only when nothing was chosen. If Load throws, the static stays unbuilt and the next
    // call tries again.
    static const AppSettings authored = Load();
    return authored;
}

void AppSettings::Use(AppSettings settings) {
    Chosen() = std::move(settings);
}

}  // namespace vistaloom
