// The whole game as one call, so the executable and whole-game tests start it the same way.
#pragma once

namespace vistaloom {

// Parses the desktop options, runs the game until it quits and returns the process exit code.
int RunGame(int argc, char** argv);

}  // namespace vistaloom
