// What a run of the game sets up once for every scene it builds, the same on the desktop and in
// the page: the buttons' click, the music tracks and the house adverts' network.
#pragma once

#include <memory>
#include <vector>

namespace vistaloom {

class AudioClip;
class HouseAdNetwork;
class World;

// The click of every button, loaded once for the run; a missing clip leaves buttons silent.
std::shared_ptr<const AudioClip> LoadClickSound();
// The music tracks in name order, loaded once for the run (their bytes; each is streamed while
// it plays); a track that cannot be read is left out.
std::vector<std::shared_ptr<const AudioClip>> LoadMusic();
// The house adverts of a scene: the catalogue's promotions, filling unless the settings say not.
HouseAdNetwork& OpenHouseAds(World& world);

}  // namespace vistaloom
