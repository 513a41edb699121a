/*
 * Writes small PNG files to a temporary folder, makes that folder the resource root, and checks
 * what TextureLoader returns or throws for paths relative to it. The root is shared static state,
 * so each test saves the previous one and puts it back at the end.
 */
#include "engine/assets/texture_loader.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace vistaloom {
namespace {

TEST(TextureLoader, LoadsPngsAndNamesBadFiles) {
    const auto root = std::filesystem::temp_directory_path() / "vistaloom_texture_loader";
    std::filesystem::create_directories(root / "Pictures");
    Image image(3, 2, {10, 20, 30, 255});
    // A half-transparent pixel away from the origin shows that rows keep their order and that
    // colour stays unpremultiplied: 200 must not come back as 100.
    image.Set(2, 1, {200, 100, 50, 128});
    WritePng(root / "Pictures" / "tile.png", image);
    std::ofstream(root / "Pictures" / "broken.png") << "PNG? no";
    const auto previous = Resources::Root();
    Resources::SetRoot(root);

    const auto texture = TextureLoader::Load("Pictures/tile.png");
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels().At(2, 1), glm::u8vec4(200, 100, 50, 128));
    EXPECT_EQ(TextureLoader::LoadImage("Pictures/tile.png").At(2, 1),
              glm::u8vec4(200, 100, 50, 128));
    // This absolute path and the one climbing through ".." both lead to the valid tile, so they
    // must be refused for how they are written, not for a missing file. The error has to carry the
    // path exactly as requested.
    const std::string outside = (root / "Pictures" / "tile.png").string();
    for (const std::string& bad :
         {std::string("Pictures/broken.png"), std::string("Pictures/missing.png"),
          std::string("../vistaloom_texture_loader/Pictures/tile.png"), outside}) {
        try {
            TextureLoader::Load(bad);
            ADD_FAILURE() << bad << " loaded";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.File(), bad);
        }
        try {
            TextureLoader::LoadImage(bad);
            ADD_FAILURE() << bad << " decoded";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.File(), bad);
        }
    }
    Resources::SetRoot(previous);
}

// A prefetched picture loads with the same pixels as a plain load; a prefetch of a file that is
// not there changes nothing, and the load still names it.
TEST(TextureLoader, APrefetchedLoadGivesThePicture) {
    const auto root = std::filesystem::temp_directory_path() / "vistaloom_texture_prefetch";
    std::filesystem::create_directories(root / "Pictures");
    Image image(4, 3, {10, 20, 30, 255});
    image.Set(1, 2, {200, 100, 50, 128});
    WritePng(root / "Pictures" / "first.png", image);
    const auto previous = Resources::Root();
    Resources::SetRoot(root);

    TextureLoader::Prefetch("Pictures/first.png");
    const auto texture = TextureLoader::Load("Pictures/first.png");
    EXPECT_EQ(texture->Pixels().bytes, image.bytes);
    EXPECT_EQ(TextureLoader::Load("Pictures/first.png")->Pixels().bytes, image.bytes);

    // An exception escaping from this call would fail the test; the error is expected from Load
    // alone.
    TextureLoader::Prefetch("Pictures/missing.png");
    EXPECT_THROW(TextureLoader::Load("Pictures/missing.png"), AssetError);
    Resources::SetRoot(previous);
}

}  // namespace
}  // namespace vistaloom
