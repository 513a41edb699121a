// Runs one of the project's programs as a child process, the way a player's launch runs it:
// how long it took from the spawn to its "first frame presented" line on stderr (the launch frame)
// and to its "first scene frame presented" line (the game's first drawn frame), and its peak
// resident memory when it ended, with what the game reports of its textures and frames as it
// closes.
#pragma once

#include <string>
#include <vector>

namespace vistaloom {

struct ChildRun {
    double firstPresentMs = -1;     // -1 when the line never came
    double firstSceneFrameMs = -1;  // -1 when the line never came (the floor draws no scene)
    double peakResidentMiB = 0;
    double texturePeakMiB = -1;  // -1 when the line never came (the floor keeps no textures)
    double longestFrameMs = -1;  // the longest frame after the first; -1 when not told
    int exitCode = -1;
};

// Spawns `program` with `arguments`, reads its stderr to the end and waits for it.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace vistaloom
