// Small builders for the game's widgets in the house style: panels, texts, icon buttons and
// labelled pill buttons, each placed in its parent by anchors. Sizes are canvas units.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace vistaloom {

class Button;
class GameObject;
class UiImage;
class UiText;
class World;

class UiKit {
public:
    // A child of `parent` stretched over it, inset by the margins (left, bottom), (right, top).
    static GameObject& Stretched(World& world, GameObject& parent, const std::string& name,
                                 glm::vec2 marginMin = {0, 0}, glm::vec2 marginMax = {0, 0});
    // A child of fixed size at `anchor` of `parent` (pivot on the same point).
    static GameObject& Placed(World& world, GameObject& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0});
    // A rounded panel image on `object`.
    static UiImage& Panel(GameObject& object, glm::vec4 color, float cornerRadius, bool withShadow);
    // A text on `object` in one of the style's fonts.
    static UiText& Text(GameObject& object, const std::string& fontFile, const std::string& text,
                        float size, glm::vec4 color);
    // A round icon button at `anchor` of `parent`; `icon` receives the glyph text.
    static Button& IconButton(World& world, GameObject& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 position, float diameter,
                              const std::string& glyph, float glyphSize, glm::vec4 fill,
                              glm::vec4 ink, UiText** icon = nullptr);
    // A pill button with a label; `label` receives its text.
    static Button& PillButton(World& world, GameObject& parent, const std::string& name,
                              glm::vec2 size, const std::string& text, UiText** label = nullptr);
};

}  // namespace vistaloom
