// The originals-to-copies map of one Instantiate. A cloned component uses it in OnCloned to point
// its references into the copied tree; references to anything outside the tree stay as they are.
#pragma once

#include <type_traits>
#include <unordered_map>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"

namespace vistaloom {

class CloneMap {
public:
    // Records that `copy` is the clone of `original`.
    void Add(const void* original, void* copy) { copies[original] = copy; }

    // The copy of a GameObject, Transform or Component of the cloned tree; the pointer itself
    // when it lies outside the tree (or is null).
    template <class T>
    T* Remap(T* original) const {
        if (original == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>) {
            const Component* base = original;
            auto found = copies.find(base);
            if (found == copies.end()) {
                return original;
            }
            return static_cast<T*>(static_cast<Component*>(found->second));
        } else {
            static_assert(std::is_same_v<std::remove_cv_t<T>, GameObject> ||
                              std::is_same_v<std::remove_cv_t<T>, Transform>,
                          "CloneMap remaps GameObject, Transform and Component pointers");
            auto found = copies.find(original);
            return found == copies.end() ? original : static_cast<T*>(found->second);
        }
    }

private:
    std::unordered_map<const void*, void*> copies;
};

}  // namespace vistaloom
