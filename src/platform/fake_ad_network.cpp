/*
 * Turns each command to the ad network into a line of text appended to `calls`, and does nothing
 * else, so a test can check both what was asked and in which order. The lines are the contract
 * with the tests: changing a name, a separator or a spelling here changes what CountOf and Calls
 * must be compared with.
 */
#include "platform/fake_ad_network.hpp"

#include <algorithm>

namespace vistaloom {
namespace {

const char* Text(bool value) {
    return value ? "true" : "false";
}

const char* SizeName(EBannerSize size) {
    switch (size) {
        case EBannerSize::Standard:
            return "Standard";
        case EBannerSize::Large:
            return "Large";
        case EBannerSize::Rectangle:
            return "Rectangle";
        case EBannerSize::Smart:
            return "Smart";
    }
    // Reached only by a value outside the named sizes.
    return "?";
}

}  // namespace

void FakeAdNetwork::SetClientSideCallbacks(bool enabled) {
    calls.push_back(std::string("SetClientSideCallbacks(") + Text(enabled) + ")");
}

void FakeAdNetwork::SetConsent(bool consent) {
    calls.push_back(std::string("SetConsent(") + Text(consent) + ")");
}

void FakeAdNetwork::SetMetaData(const std::string& key, const std::string& value) {
    calls.push_back("SetMetaData(" + key + ", " + value + ")");
}

void FakeAdNetwork::Init(const std::string& appKey) {
    calls.push_back("Init(" + appKey + ")");
}

void FakeAdNetwork::ValidateIntegration() {
    calls.push_back("ValidateIntegration()");
}

void FakeAdNetwork::SetPaused(bool paused) {
    calls.push_back(std::string("SetPaused(") + Text(paused) + ")");
}

void FakeAdNetwork::LoadInterstitial() {
    calls.push_back("LoadInterstitial()");
}

// Recorded whether or not `interstitialReady` is set; readiness is the caller's to check.
void FakeAdNetwork::ShowInterstitial() {
    calls.push_back("ShowInterstitial()");
}

void FakeAdNetwork::ShowRewardedVideo(const std::string& placement) {
    calls.push_back("ShowRewardedVideo(" + placement + ")");
}

void FakeAdNetwork::LoadBanner(EBannerSize size, EBannerPosition position) {
    calls.push_back(std::string("LoadBanner(") + SizeName(size) + ", " +
                    (position == EBannerPosition::Bottom ? "Bottom" : "Top") + ")");
}

void FakeAdNetwork::DisplayBanner() {
    calls.push_back("DisplayBanner()");
}

void FakeAdNetwork::HideBanner() {
    calls.push_back("HideBanner()");
}

// Compares whole lines, arguments included: "LoadBanner(Standard, Bottom)" matches that call,
// while "LoadBanner" alone matches nothing.
int FakeAdNetwork::CountOf(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace vistaloom
