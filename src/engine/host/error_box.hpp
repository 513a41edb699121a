// A message the player sees when the game cannot start: a system dialog over the desktop, so a
// broken content pack or data folder never leaves an empty window behind.
#pragma once

#include <string>

namespace vistaloom {

// Shows title and text in a modal error dialog and returns when it is closed; false (nothing
// shown) where the system offers no dialog, as without a display.
bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace vistaloom
