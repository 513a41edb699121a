/*
 * Tests the app version parser, the loading and sorting of the theme catalogue, and the errors
 * raised for bad records. Catalogue tests call UseFixture, which moves the resource root to a
 * small folder and drops what Configs holds, so the next accessor loads from there. TearDown
 * undoes both, as they are shared by the whole process. The reader tests skip files altogether and
 * pass JSON straight to CatalogueReader. Failures are matched on the file and the field path that
 * AssetError carries.
 */
#include "content/configs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/app_settings.hpp"
#include "content/catalogue_reader.hpp"
#include "engine/assets/resources.hpp"

namespace vistaloom {
namespace {

const std::filesystem::path FIXTURES = std::filesystem::path(__FILE__).parent_path() / "fixtures";

class ConfigsTest : public ::testing::Test {
protected:
    void SetUp() override { previousRoot = Resources::Root(); }
    void TearDown() override {
        Resources::SetRoot(previousRoot);
        Configs::ResetForTests();
    }
    void UseFixture(const std::string& name) {
        Resources::SetRoot(FIXTURES / name);
        // Moving the root is not enough, because Configs would go on handing out the catalogue it
        // had already loaded.
        Configs::ResetForTests();
    }

    std::filesystem::path previousRoot;
};

TEST(AppVersionTest, JoinsTheDigitGroupsOfTheVersionText) {
    // The digits are put side by side and read as one number, so 1.0.12 gives 1012, and a letter
    // or a leading zero drops out. The results do not follow version order: 1.10 gives 110, below
    // the 199 of 1.9.9. 32767 is the largest number accepted.
    const struct {
        const char* text;
        int version;
    } cases[] = {{"1.0.12", 1012}, {"3.10", 310}, {"2.5.1b", 251},   {"1.10", 110},
                 {"1.9.9", 199},   {"v0.0.7", 7}, {"3.2.767", 32767}};
    for (const auto& c : cases) {
        EXPECT_EQ(Configs::ParseAppVersion(c.text), c.version) << c.text;
    }
}

TEST(AppVersionTest, RejectsTextsWithoutAUsableNumber) {
    // "beta" and "..." hold no digits, 3.2.768 gives 32768, one past the limit, and the twenty
    // nines do not fit even a 64-bit integer.
    for (const char* text : {"", "beta", "...", "3.2.768", "99999999999999999999"}) {
        EXPECT_THROW(Configs::ParseAppVersion(text), std::invalid_argument) << text;
    }
}

TEST_F(ConfigsTest, LoadsEveryFieldAndSortsByOrderWhateverTheLoadOrder) {
    UseFixture("catalogue");
    const auto& loaded = Configs::themeConfigs();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].themeName, "Garden");  // a_garden.json lists first

    const auto& sorted = Configs::SortedThemeConfigs();
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0].themeName, "Farm");
    EXPECT_EQ(sorted[1].themeName, "Garden");
    // The same address on a second call shows that the sorted list is kept, so references into it,
    // such as garden below, stay good until a reset.
    EXPECT_EQ(&Configs::SortedThemeConfigs(), &sorted);

    const ThemeConfig& garden = sorted[1];
    EXPECT_EQ(garden.themeUnlockType, EThemeUnlockType::Completion);
    EXPECT_EQ(garden.unlockCount, 4);
    EXPECT_EQ(garden.winAudio.size(), 2u);
    // Farm sorts first, so it has to meet the minimum of four pictures that the short_first case
    // below trips over. Garden loads with a single picture because it comes second.
    EXPECT_EQ(sorted[0].pictures.size(), 4u);
    ASSERT_EQ(garden.pictures.size(), 1u);
    const PictureConfig& rose = garden.pictures[0];
    EXPECT_EQ(rose.thumbnail, "Pictures/garden/rose_thumb.png");
    EXPECT_EQ(static_cast<int>(rose.unlockType), 7);  // kept for its users to reject
    const PictureTemplate& t = rose.template_;
    EXPECT_EQ(t.name, "Rose");
    EXPECT_EQ(t.spriteSize, glm::vec2(8, 6));
    // Exact comparison is fine here, since 0.5 and -0.25 have exact binary forms.
    EXPECT_EQ(t.boxOffset, glm::vec2(0.5f, -0.25f));
    ASSERT_EQ(t.outlinePath.size(), 3u);
    EXPECT_EQ(t.outlinePath[1], glm::vec2(0, 3));
    EXPECT_EQ(t.extraPoints, 12);
    EXPECT_EQ(t.seed, 42);
    EXPECT_EQ(t.shatterType, EShatterType::Voronoi);
    EXPECT_EQ(t.scale, glm::vec3(1, 1, 1));
    EXPECT_EQ(t.fragmentLayer, "Default");

    EXPECT_EQ(Configs::termsOfUseVersion(), 1);
    // Compared with the source of the value instead of a literal, so a new key or version does not
    // break the test.
    EXPECT_EQ(Configs::adMediationAppKey(), AppSettings::Current().adMediationAppKey);
    EXPECT_EQ(Configs::appVersion(), Configs::ParseAppVersion(Configs::VersionText()));
}

TEST_F(ConfigsTest, CatalogueErrorsNameTheFileAndField) {
    // Each row pairs a fixture folder with the error it must give. Where no single record is to
    // blame, as in the empty folder, the file is the folder itself and the field is blank.
    const struct {
        const char* fixture;
        const char* file;
        const char* field;
    } cases[] = {
        {"broken", "Configs/Themes/theme.json", "pictures[1].template.seed"},
        {"duplicate", "Configs/Themes/two.json", "themeName"},
        {"empty", "Configs/Themes/", ""},
        // Sorted first although it loads second, and too short for the lessons.
        {"short_first", "Configs/Themes/b_lessons.json", "pictures"},
    };
    for (const auto& c : cases) {
        UseFixture(c.fixture);
        try {
            // The sorted list is asked first and the unsorted one at the end of the loop. Both
            // must throw, so the check on the first theme does not depend on which accessor runs
            // first.
            Configs::SortedThemeConfigs();
            ADD_FAILURE() << c.fixture << " loaded";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.File(), c.file) << c.fixture;
            EXPECT_EQ(error.Field(), c.field) << c.fixture;
            // The field is a plain character pointer, so one side is made a string to compare the
            // text and not the addresses.
            if (c.field == std::string("pictures")) {
                EXPECT_NE(std::string(error.what()).find("has 2 pictures but needs at least 4"),
                          std::string::npos)
                    << error.what();
            }
        }
        // A failed load leaves nothing behind: the next read tries again and fails the same way.
        EXPECT_THROW(Configs::themeConfigs(), AssetError) << c.fixture;
    }
}

TEST(CatalogueReaderTest, ThemeNamesMustFitTheSavedProgress) {
    // The smallest record the reader accepts: winAudio and pictures may be left out, while these
    // three are given every time.
    const auto record = [](const std::string& name) {
        return nlohmann::json{{"themeName", name}, {"order", 1}, {"themeUnlockType", 0}};
    };
    // 255 units fit, whatever their bytes: "é" is one unit in two bytes.
    std::string accented;
    for (int i = 0; i < 255; ++i) {
        accented += "\xC3\xA9";
    }
    // 255 two-byte letters make 510 bytes and still pass, so the limit cannot be a count of bytes.
    EXPECT_NO_THROW(CatalogueReader::ReadTheme(record(accented), "t.json"));
    EXPECT_NO_THROW(CatalogueReader::ReadTheme(record(std::string(255, 'a')), "t.json"));
    // U+1D11E takes two units: 128 of them are 256.
    std::string clefs;
    for (int i = 0; i < 128; ++i) {
        clefs += "\xF0\x9D\x84\x9E";
    }
    // The clefs are only 128 characters, yet they fail like 256 plain letters, so the limit is not
    // a count of characters either. It counts UTF-16 units, where a character above U+FFFF takes
    // two.
    for (const std::string& name : {std::string(256, 'a'), clefs}) {
        try {
            CatalogueReader::ReadTheme(record(name), "t.json");
            ADD_FAILURE() << "a name of " << name.size() << " bytes was read";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.Field(), "themeName");
        }
    }
}

TEST(CatalogueReaderTest, MalformedRecordsNameTheField) {
    // Each text is valid JSON and sound up to the field it names. The order 4294967296 is 2^32,
    // which would turn into 0 if it were cut to 32 bits instead of refused. Indexes in the paths
    // start at 0, so outlinePath[1] is the second point, the one with a single coordinate.
    const struct {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"order": 1, "themeUnlockType": 0})", "themeName"},
        {R"({"themeName": "A", "order": "1", "themeUnlockType": 0})", "order"},
        {R"({"themeName": "A", "order": 1.5, "themeUnlockType": 0})", "order"},
        {R"({"themeName": "A", "order": 4294967296, "themeUnlockType": 0})", "order"},
        {R"({"themeName": "A", "order": 1, "themeUnlockType": true})", "themeUnlockType"},
        {R"({"themeName": "A", "order": 1, "themeUnlockType": 0, "winAudio": "x.ogg"})",
         "winAudio"},
        {R"({"themeName": "A", "order": 1, "themeUnlockType": 0, "pictures": {}})", "pictures"},
        {R"({"themeName": "A", "order": 1, "themeUnlockType": 0, "pictures": [{"sprite": "s"}]})",
         "pictures[0].template"},
        {R"({"themeName": "A", "order": 1, "themeUnlockType": 0,
             "pictures": [{"sprite": "s", "template": {"name": "n", "image": "i"}}]})",
         "pictures[0].template.boxSize"},
        {R"({"themeName": "A", "order": 1, "themeUnlockType": 0,
             "pictures": [{"sprite": "s", "template":
                 {"name": "n", "image": "i", "boxSize": [1, 2, 3]}}]})",
         "pictures[0].template.boxSize"},
        {R"({"themeName": "A", "order": 1, "themeUnlockType": 0,
             "pictures": [{"sprite": "s", "template":
                 {"name": "n", "image": "i", "boxSize": [1, 1], "outlinePath": [[0, 0], [1]]}}]})",
         "pictures[0].template.outlinePath[1]"},
        {R"({"themeName": "A", "order": 1, "themeUnlockType": 0,
             "pictures": [{"sprite": "s", "template":
                 {"name": "n", "image": "i", "boxSize": [1, 1], "subshatterSteps": 1}}]})",
         "pictures[0].template.subshatterSteps"},
    };
    for (const auto& c : cases) {
        try {
            // No file is opened: "t.json" is just the name the reader must repeat in its error.
            CatalogueReader::ReadTheme(nlohmann::json::parse(c.json), "t.json");
            ADD_FAILURE() << c.json << " was read";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.File(), "t.json");
            EXPECT_EQ(error.Field(), c.field) << c.json;
        }
    }
}

}  // namespace
}  // namespace vistaloom
