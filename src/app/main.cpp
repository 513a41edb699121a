/*
 * Passes the command line to RunGame, whose result becomes the exit code.
 */
#include "app/run_game.hpp"

int main(int argc, char** argv) {
    return vistaloom::RunGame(argc, argv);
}
