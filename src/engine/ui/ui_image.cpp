/*
 * Turns one image widget into a single quad in pixels and submits it. Draw scales the laid-out
 * rectangle, fits it to the sprite's proportions if asked, folds the canvas alpha into the colours
 * and converts the lengths. It leaves early when the quad has no area, is fully transparent or,
 * while unrotated, misses its clip.
 */
#include "engine/ui/ui_image.hpp"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/renderer.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vistaloom {

namespace {

// The quad, its shadow included, lies wholly outside its clip rectangle.
bool OutsideClip(const UiQuad& quad) {
    // One margin serves all four sides, so the test errs towards drawing: size 8 with offset (2,
    // -6) gives 14 everywhere.
    const float reach =
        quad.shadowSize + std::max(std::abs(quad.shadowOffset.x), std::abs(quad.shadowOffset.y));
    return quad.max.x + reach < quad.clip.x || quad.max.y + reach < quad.clip.y ||
           quad.min.x - reach > quad.clip.z || quad.min.y - reach > quad.clip.w;
}

}  // namespace

void UiImage::Draw(const UiDrawContext& context, const RectTransform& rect) const {
    const float unit = context.scale * rect.MapScale().y;
    UiQuad quad;
    quad.min = rect.Rect().min * context.scale;
    quad.max = rect.Rect().max * context.scale;
    if (preserveAspect && sprite && sprite->Rect().w > 0.0f) {
        const glm::vec2 size = quad.max - quad.min;
        const float aspect = sprite->Rect().z / sprite->Rect().w;
        glm::vec2 fitted = size;
        // A 200x100 sprite (aspect 2) in a 300x100 box is limited by height and becomes 200x100;
        // in a 100x100 box it becomes 100x50.
        if (size.x / size.y > aspect) {
            fitted.x = size.y * aspect;
        } else {
            fitted.y = size.x / aspect;
        }
        const glm::vec2 centre = (quad.min + quad.max) * 0.5f;
        quad.min = centre - fitted * 0.5f;
        quad.max = centre + fitted * 0.5f;
    }
    if (quad.max.x - quad.min.x <= 0.0f || quad.max.y - quad.min.y <= 0.0f) {
        return;
    }
    quad.color = DrawnColor();
    quad.color.a *= context.alpha;
    quad.borderColor = borderColor;
    // Border and shadow keep their own colours and take only the tint's alpha, so they fade
    // together with the widget.
    quad.borderColor.a *= context.alpha * Tint().a;
    quad.shadowColor = shadowColor;
    quad.shadowColor.a *= context.alpha * Tint().a;
    if (quad.color.a <= 0.0f && quad.borderColor.a <= 0.0f && quad.shadowColor.a <= 0.0f) {
        return;
    }
    if (sprite && sprite->GetTexture()) {
        quad.texture = sprite->GetTexture().get();
        quad.uvMin = sprite->UvMin();
        quad.uvMax = sprite->UvMax();
    }
    quad.cornerRadius = cornerRadius * unit;
    quad.borderWidth = borderWidth * unit;
    quad.shadowSize = shadowSize * unit;
    quad.shadowOffset = shadowOffset * unit;
    quad.clip = context.clip;
    // Turned about its centre by its own rotation about the view axis.
    const glm::quat turn = GetTransform().LocalRotation();
    // For a turn about z, the quaternion holds the sine and cosine of half the angle, hence the
    // doubling.
    quad.rotation = 2.0f * std::atan2(turn.z, turn.w);
    // The corners are those before turning, so the clip test holds only for an unrotated quad.
    if (quad.rotation == 0.0f && OutsideClip(quad)) {
        return;  // scrolled out of its list: nothing of it would show
    }
    context.renderer->SubmitUi(quad);
}

}  // namespace vistaloom
