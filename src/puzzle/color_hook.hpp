// Read and write access to a colour of something drawn (a sprite, a button image), so puzzle
// animations can fade widgets they do not know. `subject` is the object written to: tweens die
// with it.
#pragma once

#include <functional>
#include <glm/vec4.hpp>

namespace vistaloom {

struct ColorHook {
    std::function<glm::vec4()> get;
    std::function<void(glm::vec4)> set;
    const void* subject = nullptr;

    // Access to the public `color` of a drawn component (a sprite renderer).
    template <class Drawn>
    requires requires(Drawn& d) { d.color = glm::vec4(d.color); }
    static ColorHook Of(Drawn& drawn) {
        return {[&drawn] { return glm::vec4(drawn.color); },
                [&drawn](glm::vec4 c) { drawn.color = c; }, &drawn};
    }
    // Access to a widget's Color / SetColor (a UI image or text).
    template <class Widget>
    requires requires(Widget& w) { w.SetColor(glm::vec4(w.Color())); }
    static ColorHook Of(Widget& widget) {
        return {[&widget] { return glm::vec4(widget.Color()); },
                [&widget](glm::vec4 c) { widget.SetColor(c); }, &widget};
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
