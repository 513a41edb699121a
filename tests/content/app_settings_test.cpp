/*
 * Checks how AppSettings::Load reads settings.json from the current resource root. The authored
 * file under assets must load, a bad or absent field must raise an AssetError, and the endpoints
 * may be replaced. The fixture remembers the root and puts it back, so a test is free to point it
 * at assets or at a scratch folder. The failing cases start from the authored record and spoil one
 * field, so the error can be tied to that field.
 */
#include "content/app_settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/scratch_folder.hpp"

namespace vistaloom {
namespace {

// Climbs from tests/content/app_settings_test.cpp to tests/content, then to tests, then to the
// folder that holds both tests and assets. Moving this file to another depth needs a different
// number of steps.
const std::filesystem::path SOURCE_ASSETS =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";

class AppSettingsTest : public ::testing::Test {
protected:
    AppSettingsTest() : previousRoot(Resources::Root()) {}
    // The root is shared by the whole process, so later tests would otherwise read the settings
    // left here.
    ~AppSettingsTest() override { Resources::SetRoot(previousRoot); }

    // Writes record as settings.json in a scratch folder and makes that the resource root.
    void UseSettings(const nlohmann::json& record) {
        const auto folder = ScratchFolder();
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before anything loads it.
        std::ofstream(folder / "settings.json") << record.dump();
        Resources::SetRoot(folder);
    }

    nlohmann::json Authored() {
        std::ifstream in(SOURCE_ASSETS / "settings.json");
        return nlohmann::json::parse(in);
    }

    std::filesystem::path previousRoot;
};

TEST_F(AppSettingsTest, AuthoredSettingsLoad) {
    Resources::SetRoot(SOURCE_ASSETS);
    const AppSettings settings = AppSettings::Load();
    EXPECT_EQ(settings.adMediationAppKey.size(), 8u);
    // A released game fetches its tuning and delivers its events.
    EXPECT_TRUE(settings.houseAdsFill);
    for (const std::string* address :
         {&settings.remoteConfigAddress, &settings.analyticsEndpoint,
          &settings.privacyPolicyAddress, &settings.termsOfServiceAddress,
          &settings.dataProtectionAddress, &settings.storePageAddress,
          &settings.connectivityPublicAddress, &settings.connectivityMakerAddress,
          &settings.shareLink}) {
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the address has the prefix.
        EXPECT_EQ(address->rfind("https://", 0), 0u) << *address;
    }
}

TEST_F(AppSettingsTest, BadValuesNameTheField) {
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    const std::vector<Case> cases = {
        {"adMediationAppKey", "7e3f9a1"},      // 7 characters
        {"adMediationAppKey", "7e3f9a12a"},    // 9 characters
        {"adMediationAppKey", "7e3f9g12"},     // not hexadecimal
        {"adMediationAppKey", 12345678},       // not a text
        {"privacyPolicyAddress", ""},          // needed by the settings screen
        {"shareLink", "ftp://vistaloom.app"},  // not a web address
        {"remoteConfigAddress", "file:///etc/passwd"},
        {"houseAdsFill", "yes"},  // not a flag
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        // A fresh copy for each case, so the bad value of the case before does not linger.
        nlohmann::json record = Authored();
        record[c.field] = c.value;
        UseSettings(record);
        try {
            AppSettings::Load();
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.Field(), c.field);
            EXPECT_EQ(error.File(), "settings.json");
        }
    }

    nlohmann::json missing = Authored();
    missing.erase("connectivityMakerAddress");
    UseSettings(missing);
    EXPECT_THROW(AppSettings::Load(), AssetError);
}

TEST_F(AppSettingsTest, EndpointsMayBeSet) {
    nlohmann::json record = Authored();
    record["remoteConfigAddress"] = "https://tuning.vistaloom.app/config.json";
    // Plain http is accepted by Load; only the authored file is held to https, in
    // AuthoredSettingsLoad.
    record["analyticsEndpoint"] = "http://127.0.0.1:8080/events";
    UseSettings(record);
    const AppSettings settings = AppSettings::Load();
    EXPECT_EQ(settings.remoteConfigAddress, "https://tuning.vistaloom.app/config.json");
    EXPECT_EQ(settings.analyticsEndpoint, "http://127.0.0.1:8080/events");
}

}  // namespace
}  // namespace vistaloom
