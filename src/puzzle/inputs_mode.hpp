// How a drag turns the picture: free, one axis locked, or both axes driven by one value (the
// lessons). Stored as an integer.
#pragma once

namespace vistaloom {

enum class EInputsMode : int { Normal = 0, LockX = 1, LockY = 2, SynchronizeAxes = 3 };

}  // namespace vistaloom
