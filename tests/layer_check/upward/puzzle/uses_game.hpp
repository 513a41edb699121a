// A puzzle header that reaches up into the game layer.
#pragma once
#include "game/game.hpp"
#include "puzzle/explodable.hpp"
