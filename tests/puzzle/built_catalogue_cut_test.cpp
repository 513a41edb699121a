// Every picture of the built catalogue cuts into pieces the way a start cuts it. The picture's
// image is replaced by a small stand-in texture: the cut depends only on the template, and the
// catalogue check already makes sure every image is there.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/configs.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "puzzle/explodable.hpp"
#include "puzzle/picture_factory.hpp"
#include "puzzle/register_as_parent.hpp"
#include "puzzle_scene.hpp"

namespace vistaloom {
namespace {

TEST(BuiltCatalogueCut, EveryPictureCutsIntoPiecesAndLessonsIntoTheFewest) {
    Configs::ResetForTests();
    // A copy: each scene's world resets the catalogue when it ends.
    const std::vector<ThemeConfig> themes = Configs::SortedThemeConfigs();
    ASSERT_FALSE(themes.empty());
    auto texture = std::make_shared<Texture>(Image(4, 4, {255, 255, 255, 255}));

    size_t mostLessonPieces = 0;
    size_t fewestOtherPieces = SIZE_MAX;
    for (size_t themeId = 0; themeId < themes.size(); ++themeId) {
        for (size_t pictureId = 0; pictureId < themes[themeId].pictures.size(); ++pictureId) {
            const PictureTemplate& picture = themes[themeId].pictures[pictureId].template_;
            SCOPED_TRACE(themes[themeId].themeName + std::to_string(pictureId));
            PuzzleScene scene;
            GameObject& root = PictureFactory::Create(scene.world, picture, texture);
            root.GetComponent<RegisterAsParent>()->Init();
            auto& explodable = *root.GetComponent<Explodable>();
            explodable.fragmentInEditor();

            const size_t pieces = explodable.Fragments().size();
            EXPECT_GE(pieces, 2u);
            EXPECT_EQ(PlayerInputs::billboards.size(), pieces);
            if (themeId == 0 && pictureId < 3) {
                mostLessonPieces = std::max(mostLessonPieces, pieces);
            } else {
                fewestOtherPieces = std::min(fewestOtherPieces, pieces);
            }
        }
    }
    EXPECT_LT(mostLessonPieces, fewestOtherPieces) << "lessons should be the easiest pictures";
    Configs::ResetForTests();
}

}  // namespace
}  // namespace vistaloom
