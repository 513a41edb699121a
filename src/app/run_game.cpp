#include "app/run_game.hpp"

namespace vistaloom {

int RunGame(int, char**) {
    return 0;
}

}  // namespace vistaloom
