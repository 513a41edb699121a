// Addresses and keys the game needs from outside, read once from the authored resource
// "settings.json" (none of them is written in code):
//   remoteConfigAddress        GET of the remote tuning document; empty: remote tuning off
//   analyticsEndpoint          POST of analytics batches; empty: events only kept locally
//   adMediationAppKey          8 hexadecimal characters identifying the app to the ad service
//   privacyPolicyAddress, termsOfServiceAddress, dataProtectionAddress, storePageAddress
//                              pages opened in the browser
//   connectivityPublicAddress, connectivityMakerAddress
//                              the two pages the connectivity check polls
//   shareLink                  the store short link added to a shared picture
//   houseAdsFill               optional, default true: false makes the desktop's house adverts
//                              find no fill, so every advert fails to load and to show
// Every address is http(s); only the first two may be empty.
#pragma once

#include <string>

#include "engine/assets/resources.hpp"

namespace vistaloom {

struct AppSettings {
    static constexpr const char* FILE_NAME = "settings.json";

    std::string remoteConfigAddress;
    std::string analyticsEndpoint;
    std::string adMediationAppKey;
    std::string privacyPolicyAddress;
    std::string termsOfServiceAddress;
    std::string dataProtectionAddress;
    std::string storePageAddress;
    std::string connectivityPublicAddress;
    std::string connectivityMakerAddress;
    std::string shareLink;
    bool houseAdsFill = true;

    // Reads and checks the settings resource; throws AssetError naming the file and field.
    static AppSettings Load(const std::string& relativePath = FILE_NAME);
    // The settings of this run: those given to Use, else the resource's, loaded on the first call.
    static const AppSettings& Current();
    // Makes `settings` this run's from now on (tests put every address on loopback).
    static void Use(AppSettings settings);
};

}  // namespace vistaloom
