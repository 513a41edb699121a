// One glyph of the icon font as a decoration: unwrapped, and not a target of the pointer, so a
// press on it reaches the card or button beneath.
#pragma once

#include <glm/vec4.hpp>
#include <string>

namespace vistaloom {

class Transform;
class UiText;

UiText& IconGlyph(Transform& parent, const std::string& name, const char* glyph, float size,
                  glm::vec4 ink);

}  // namespace vistaloom
