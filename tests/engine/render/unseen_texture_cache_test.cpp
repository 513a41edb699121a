#include "engine/render/unseen_texture_cache.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/gl_test_context.hpp"
#include "engine/render/texture.hpp"

namespace vistaloom {
namespace {

bool Holds(const std::vector<const Texture*>& textures, const Texture& texture) {
    return std::find(textures.begin(), textures.end(), &texture) != textures.end();
}

// A copy goes after its frames unseen; over the capacity the least recently drawn go first, but
// never one drawn in the frame just ended.
TEST(UnseenTextureCacheTest, LetsGoWhatWasNotSeenForLongOrLeastRecentlyWhenFull) {
    const Texture a(Image(1, 1));
    const Texture b(Image(1, 1));
    const Texture c(Image(1, 1));
    UnseenTextureCache cache(100, 3);
    cache.Drawn(a, 40);
    cache.Drawn(b, 40);
    EXPECT_TRUE(cache.EndFrame().empty());
    cache.Drawn(b, 40);
    EXPECT_TRUE(cache.EndFrame().empty());
    // Over capacity: a, drawn longest ago, goes; b and c stay.
    cache.Drawn(c, 40);
    const std::vector<const Texture*> full = cache.EndFrame();
    EXPECT_EQ(full, std::vector<const Texture*>{&a});
    EXPECT_EQ(cache.Bytes(), 80u);
    // b goes once three frames have ended since it was drawn.
    EXPECT_TRUE(cache.EndFrame().empty());
    const std::vector<const Texture*> unseen = cache.EndFrame();
    EXPECT_TRUE(Holds(unseen, b));
    EXPECT_FALSE(Holds(unseen, c));
    EXPECT_EQ(cache.Bytes(), 40u);

    // What is on screen stays even when it alone passes the capacity; a copy gone by other
    // means is no longer counted.
    cache.Drawn(a, 150);
    EXPECT_EQ(cache.EndFrame(), std::vector<const Texture*>{&c});
    EXPECT_EQ(cache.Bytes(), 150u);
    cache.Forget(a);
    cache.Forget(b);
    EXPECT_EQ(cache.Bytes(), 0u);
}

void DrawQuad(Renderer& renderer, const Texture* texture) {
    UiQuad quad;
    quad.min = {0, 0};
    quad.max = {8, 8};
    quad.texture = texture;
    renderer.BeginFrame({});
    if (texture != nullptr) {
        renderer.SubmitUi(quad);
    }
    renderer.EndFrame();
}

class UnseenTextureTest : public testing::GlTest {};

// A texture released when unseen loses its GPU copy after frames without it, and is drawn as
// before when it comes back, its pixels made again; a kept texture keeps its copy.
TEST_F(UnseenTextureTest, TheCopyGoesWhileUnseenAndComesBackWhenDrawn) {
    StartGl({8, 8});
    int made = 0;
    Texture unseen(8, 8, [&made] {
        ++made;
        return Image(8, 8, {20, 200, 40, 255}, PixelFormat::Rgb);
    });
    unseen.releasedWhenUnseen = true;
    unseen.mipmaps = false;
    const Texture kept(Image(4, 4, {255, 255, 255, 255}));
    DrawQuad(*renderer, &unseen);
    DrawQuad(*renderer, &kept);
    ASSERT_NE(unseen.Backend(), nullptr);
    EXPECT_EQ(renderer->TextureBytes(), 8u * 8u * 3u + (16u + 4u + 1u) * 4u)
        << "no mipmaps for the one, every level for the other";
    for (std::uint64_t frame = 0; frame < GlesRenderer::UNSEEN_TEXTURE_FRAMES; ++frame) {
        DrawQuad(*renderer, nullptr);
    }
    EXPECT_EQ(unseen.Backend(), nullptr);
    EXPECT_FALSE(unseen.HasPixels());
    EXPECT_NE(kept.Backend(), nullptr);
    EXPECT_EQ(renderer->TextureBytes(), (16u + 4u + 1u) * 4u);

    DrawQuad(*renderer, &unseen);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(testing::Near(renderer->CaptureFrame().At(4, 4), {20, 200, 40, 255}, 2));
    EXPECT_EQ(renderer->PeakTextureBytes(), 8u * 8u * 3u + (16u + 4u + 1u) * 4u);
}

}  // namespace
}  // namespace vistaloom
