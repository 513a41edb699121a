// Read and write access to a colour of something drawn (a sprite, a button image), so puzzle
// animations can fade widgets they do not know. `subject` is the object written to: tweens die
// with it.
#pragma once

#include <functional>
#include <glm/vec4.hpp>

#include "engine/render/sprite_renderer.hpp"

namespace vistaloom {

struct ColorHook {
    std::function<glm::vec4()> get;
    std::function<void(glm::vec4)> set;
    const void* subject = nullptr;

    // Access to a sprite renderer's colour.
    static ColorHook Of(SpriteRenderer& sprite) {
        return {[&sprite] { return sprite.color; }, [&sprite](glm::vec4 c) { sprite.color = c; },
                &sprite};
    }
    // True when both accessors are set.
    explicit operator bool() const { return get && set; }
    // Sets the alpha, keeping red, green and blue.
    void SetAlpha(float alpha) const {
        glm::vec4 color = get();
        color.a = alpha;
        set(color);
    }
};

}  // namespace vistaloom
