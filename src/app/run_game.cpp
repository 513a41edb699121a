#include "app/run_game.hpp"

#include <exception>
#include <iostream>

#include "app/demo_scene.hpp"
#include "app/desktop_options.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/host/sdl_host.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/world.hpp"
#include "platform/paths.hpp"

namespace vistaloom {

int RunGame(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "vistaloom";
    DesktopOptions options;
    try {
        options = DesktopOptions::Parse(argc, argv);
    } catch (const OptionsError& error) {
        std::cerr << program << ": " << error.what() << "\n" << DesktopOptions::Usage(program);
        return 2;
    }
    if (options.help) {
        std::cout << DesktopOptions::Usage(program);
        return 0;
    }
    if (!options.assetsDir.empty()) {
        Resources::SetRoot(options.assetsDir);
    }

    try {
        const Paths paths =
            options.dataDir.empty() ? Paths::FromEnvironment() : Paths::UnderRoot(options.dataDir);
        if (!SetLogFile(paths.LogFile().string())) {
            LogWarning("cannot open the log file ", paths.LogFile().string());
        }
        WindowOptions window;
        window.size = options.windowSize;
        window.headless = options.headless;
        SdlHost host(window);
        World world;
        DemoScene::Build(world);
        const long frames = host.Run(world, options.frames);
        Log("quit after ", frames, " frames");
        if (!options.captureFile.empty()) {
            WritePng(options.captureFile, host.GetRenderer().CaptureFrame());
        }
    } catch (const std::exception& error) {
        std::cerr << program << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace vistaloom
