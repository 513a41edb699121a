// Runs the whole game from a test exactly as the executable does, with what it printed. Its
// studio is a loopback server that knows none of the game's pages (each request gets a 404), so
// the game plays offline, as on a machine without a network, whatever this one has.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_game.hpp"
#include "content/app_settings.hpp"
#include "support/loopback_http_server.hpp"

namespace vistaloom::testing {

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output
};

// `address` with its scheme, host and port replaced by the studio's (empty stays empty).
inline std::string OnLoopback(const std::string& address, const LoopbackHttpServer& studio) {
    if (address.empty()) {
        return address;
    }
    const std::size_t host = address.find("://");
    const std::size_t path = address.find('/', host == std::string::npos ? 0 : host + 3);
    return studio.Url(path == std::string::npos ? "/" : address.substr(path));
}

// The authored settings with every address on the studio.
inline AppSettings LoopbackSettings(const LoopbackHttpServer& studio) {
    AppSettings settings = AppSettings::Load();
    for (std::string* address : {&settings.remoteConfigAddress, &settings.analyticsEndpoint,
                                 &settings.privacyPolicyAddress, &settings.termsOfServiceAddress,
                                 &settings.dataProtectionAddress, &settings.storePageAddress,
                                 &settings.connectivityPublicAddress,
                                 &settings.connectivityMakerAddress, &settings.shareLink}) {
        *address = OnLoopback(*address, studio);
    }
    return settings;
}

// RunGame with the program name "vistaloom" followed by `arguments`.
inline GameRun RunGameAsExecutable(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "vistaloom");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    const AppSettings before = AppSettings::Current();
    LoopbackHttpServer studio;
    AppSettings::Use(LoopbackSettings(studio));
    GameRun run;
    ::testing::internal::CaptureStdout();
    run.exitCode = RunGame(static_cast<int>(argv.size()), argv.data());
    run.output = ::testing::internal::GetCapturedStdout();
    AppSettings::Use(before);
    return run;
}

}  // namespace vistaloom::testing
