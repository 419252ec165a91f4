/*
 * Holds the GLSL ES text for flat, textured, tinted triangles.
 */
#pragma once
// The 2D batch's shaders: position in framebuffer pixels, texture times vertex colour.

namespace engine::gl::shaders {

// Pixel y runs down and clip y up, hence the flip: at height 600 uScale.y is 1/300, so y = 0 gives
// 1 and y = 600 gives -1.
inline constexpr const char* kVertex2D = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;  // 2 / framebuffer size
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x * uScale.x - 1.0, 1.0 - aPosition.y * uScale.y, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

inline constexpr const char* kFragment2D = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)";

}  // namespace engine::gl::shaders
