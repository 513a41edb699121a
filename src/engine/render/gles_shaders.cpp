#include "engine/render/gles_shaders.hpp"

namespace vistaloom {

const char* const SCENE_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
}
)";

const char* const SCENE_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Every quad parameter travels as a vertex attribute so a run of quads sharing a texture is one
// draw call (text is hundreds of glyph quads).
const char* const UI_VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aUvRect;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aBorderColor;
layout(location = 6) in vec4 aShadowColor;
layout(location = 7) in vec4 aExtra;
layout(location = 8) in vec4 aClip;
uniform vec2 uScreenSize;
out vec2 vPixel;
out vec2 vScreen;
flat out vec4 vRect;
flat out vec4 vUvRect;
flat out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vBorderColor;
flat out vec4 vShadowColor;
flat out vec4 vExtra;
flat out vec4 vClip;
void main() {
    // The quad turns about its centre; the shape is computed in its own, unturned frame.
    vec2 centre = (aRect.xy + aRect.zw) * 0.5;
    vec2 d = aPosition - centre;
    float c = cos(aExtra.w);
    float s = sin(aExtra.w);
    vScreen = centre + vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    gl_Position = vec4(vScreen / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
    vPixel = aPosition;
    vRect = aRect;
    vUvRect = aUvRect;
    vColor = aColor;
    vShape = aShape;
    vBorderColor = aBorderColor;
    vShadowColor = aShadowColor;
    vExtra = aExtra;
    vClip = aClip;
}
)";

// aShape = (corner radius, border width, shadow size, texture mode)
// aExtra = (shadow offset x, shadow offset y, sdf smoothing, rotation in radians)
// Texture modes: 0 none, 1 colour, 2 coverage in red, 3 signed distance in red. The GPU copy is
// premultiplied, so a mask stored as (v, v, v, v) or (255, 255, 255, v) reads back v in alpha
// and one stored as (v, *, *, 255) reads v in red: alpha below one means alpha holds the value.
const char* const UI_FRAGMENT_SHADER = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
in vec2 vPixel;
in vec2 vScreen;
flat in vec4 vRect;
flat in vec4 vUvRect;
flat in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vBorderColor;
flat in vec4 vShadowColor;
flat in vec4 vExtra;
flat in vec4 vClip;
out vec4 fragColor;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

vec4 Premultiply(vec4 c) { return vec4(c.rgb * c.a, c.a); }

void main() {
    if (vScreen.x < vClip.x || vScreen.y < vClip.y || vScreen.x > vClip.z || vScreen.y > vClip.w) {
        discard;
    }
    vec2 size = vRect.zw - vRect.xy;
    vec2 halfSize = max(size * 0.5, vec2(0.0));
    vec2 centre = (vRect.xy + vRect.zw) * 0.5;
    float radius = clamp(vShape.x, 0.0, min(halfSize.x, halfSize.y));
    float border = max(vShape.y, 0.0);
    float shadowSize = max(vShape.z, 0.0);
    int mode = int(vShape.w + 0.5);

    vec4 fill = Premultiply(vColor);
    if (mode != 0) {
        vec2 t = clamp((vPixel - vRect.xy) / max(size, vec2(1e-6)), 0.0, 1.0);
        vec4 texel = texture(uTexture, mix(vUvRect.xy, vUvRect.zw, t));
        float stored = texel.a < 0.999 ? texel.a : texel.r;
        if (mode == 1) {
            fill = texel * fill;
        } else if (mode == 2) {
            fill *= stored;
        } else {
            float smoothing = max(vExtra.z, 1e-4);
            fill *= smoothstep(0.5 - smoothing, 0.5 + smoothing, stored);
        }
    }

    float distance = RoundedBox(vPixel - centre, halfSize, radius);
    float coverage = clamp(0.5 - distance, 0.0, 1.0);
    vec4 shape = fill;
    if (border > 0.0) {
        float inBorder = clamp(0.5 + distance + border, 0.0, 1.0);
        shape = mix(fill, Premultiply(vBorderColor), inBorder);
    }
    shape *= coverage;

    if (shadowSize > 0.0 && vShadowColor.a > 0.0) {
        float shadowDistance = RoundedBox(vPixel - centre - vExtra.xy, halfSize, radius);
        float shadow = 1.0 - smoothstep(-shadowSize * 0.5, shadowSize, shadowDistance);
        shape += Premultiply(vShadowColor) * shadow * (1.0 - shape.a);
    }
    fragColor = shape;
}
)";

}  // namespace vistaloom
