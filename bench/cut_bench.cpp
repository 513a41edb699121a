// The cut: 1,000 random points inside a 4 x 3 box make 2,002 pieces, measured against the
// triangulation library doing the Delaunay part alone (bulk insert, the fastest way it offers);
// then every picture of the built catalogue cut into piece objects as the game does it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "content/configs.hpp"
#include "delaunay_baseline.hpp"
#include "engine/assets/texture_loader.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/cut_geometry.hpp"
#include "puzzle/delaunay_triangulation.hpp"
#include "puzzle/explodable.hpp"
#include "puzzle/picture_factory.hpp"
#include "puzzle/register_as_parent.hpp"

namespace vistaloom {
namespace {

constexpr int POINTS = 1000;
constexpr glm::vec2 BOX{4.0f, 3.0f};

RangeDraw SeededDraw(std::uint64_t& state) {
    return [&state](float a, float b) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return a + (b - a) * static_cast<float>(state >> 40) / static_cast<float>(1 << 24);
    };
}

CutSource BoxSource() {
    CutSource source;
    source.boxSize = BOX;
    source.outline = CutGeometry::OutlinePoints(BOX, {0, 0}, {});
    source.boundsMin = -BOX * 0.5f;
    source.boundsSize = BOX;
    source.extraPoints = POINTS;
    return source;
}

void BM_Cut1000PointsInto2002Pieces(benchmark::State& state) {
    const CutSource source = BoxSource();
    std::size_t pieces = 0;
    for (auto _ : state) {
        std::uint64_t seed = 12345;
        const auto result = CutGeometry::Cut(source, SeededDraw(seed));
        pieces = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_Cut1000PointsInto2002Pieces)->Unit(benchmark::kMillisecond);

// The same points as the cut above triangulates.
void BM_DelaunayAlone1000PointsBaseline(benchmark::State& state) {
    std::uint64_t seed = 12345;
    const std::vector<glm::vec2> points =
        CutGeometry::TriangulationPoints(BoxSource().outline, BOX, POINTS, SeededDraw(seed));
    std::size_t faces = 0;
    for (auto _ : state) {
        faces = DelaunayBaseline::BulkInsertFaces(points);
        benchmark::DoNotOptimize(faces);
    }
    state.counters["triangles"] = static_cast<double>(faces);
}
BENCHMARK(BM_DelaunayAlone1000PointsBaseline)->Unit(benchmark::kMillisecond);

// The triangulation the cut itself does: the same points one at a time in their order, which
// fixes the pieces' order (and the pinned hash), so the bulk insert's spatial sort is not open to
// the cut; each located from a nearby vertex, as corner indices.
void BM_DelaunayInCutOrder1000Points(benchmark::State& state) {
    std::uint64_t seed = 12345;
    const std::vector<glm::vec2> points =
        CutGeometry::TriangulationPoints(BoxSource().outline, BOX, POINTS, SeededDraw(seed));
    std::size_t triangles = 0;
    for (auto _ : state) {
        triangles = DelaunayTriangulation::Triangulate(points).size();
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_DelaunayInCutOrder1000Points)->Unit(benchmark::kMillisecond);

// Every catalogue picture cut into piece objects with their meshes, outlines and billboards.
void BM_CutEveryCataloguePicture(benchmark::State& state) {
    // A copy: a world that ends resets the catalogue it was read from.
    const std::vector<ThemeConfig> themes = Configs::SortedThemeConfigs();
    // Every built picture has the same size, and the cut reads only the size.
    std::shared_ptr<Texture> texture =
        TextureLoader::Load(themes.front().pictures.front().template_.image);
    std::size_t pieces = 0;
    std::size_t pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        pieces = 0;
        pictures = 0;
        for (const ThemeConfig& theme : themes) {
            for (const PictureConfig& picture : theme.pictures) {
                GameObject& root = PictureFactory::Create(*world, picture.template_, texture);
                root.GetComponent<RegisterAsParent>()->Init();
                Explodable& explodable = *root.GetComponent<Explodable>();
                explodable.fragmentInEditor();
                pieces += explodable.Fragments().size();
                ++pictures;
            }
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_CutEveryCataloguePicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistaloom
