// Clips everything below its object to the object's rectangle, for drawing and for the pointer
// (a scrolled-away row can neither be seen nor tapped).
#pragma once

#include "engine/scene/component.hpp"

namespace vistaloom {

class RectMask : public Cloneable<RectMask> {};

}  // namespace vistaloom
