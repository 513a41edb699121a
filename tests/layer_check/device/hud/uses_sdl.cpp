#include <SDL2/SDL.h>

// A HUD source that talks to SDL itself.
