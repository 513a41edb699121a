/*
 * Remaps a clone's partner and marks its tag, so "a" logs as "a'".
 */
#include "lifecycle_recorder.hpp"

#include "engine/scene/clone_map.hpp"

namespace vistaloom {

void LifecycleRecorder::OnCloned(const CloneMap& map) {
    partner = map.Remap(partner);
    tag += "'";
}

}  // namespace vistaloom
