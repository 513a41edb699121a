// A photo import while the game draws on: the game launched with a 7000 x 7000 photo to import,
// headless, and the longest frame it reports after its first (which builds the scene). The photo
// is made once, a smooth colour field, as a camera's JPEG.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_run.hpp"
#include "engine/render/image.hpp"

namespace vistaloom {
namespace {

constexpr int PHOTO_SIDE = 7000;
// Frames the run lasts: the import is done long before the end.
constexpr int FRAMES = 900;

std::filesystem::path MakePhoto(const std::filesystem::path& folder) {
    Image photo(PHOTO_SIDE, PHOTO_SIDE, {0, 0, 0, 255}, PixelFormat::Rgb);
    for (int y = 0; y < PHOTO_SIDE; ++y) {
        for (int x = 0; x < PHOTO_SIDE; ++x) {
            photo.Set(x, y,
                      {static_cast<std::uint8_t>(x * 255 / PHOTO_SIDE),
                       static_cast<std::uint8_t>(y * 255 / PHOTO_SIDE),
                       static_cast<std::uint8_t>((x + y) % 256), 255});
        }
    }
    const std::filesystem::path file = folder / "photo.jpg";
    const std::vector<std::uint8_t> bytes = EncodeJpeg(photo, 90);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file;
}

void BM_ImportingA7000PixelPhoto(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("vistaloom-import-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path photo = MakePhoto(folder);
    const std::filesystem::path profile = folder / "profile";
    double longest = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(profile);
        const ChildRun game =
            RunChild(VISTALOOM_GAME, {"--headless", "--import", photo.string(), "--frames",
                                      std::to_string(FRAMES), "--data-dir", profile.string()});
        if (game.exitCode != 0 || game.longestFrameMs < 0 ||
            !std::filesystem::exists(profile / "data" / "my_pictures" / "1.png")) {
            state.SkipWithError("the game did not import the photo");
            break;
        }
        longest = std::max(longest, game.longestFrameMs);
    }
    std::filesystem::remove_all(folder);
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_ImportingA7000PixelPhoto)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistaloom
