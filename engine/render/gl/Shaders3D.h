#pragma once
// The mesh shader: one directional light plus ambient, optional texture, linear fog by camera
// depth. Unlit and fogless materials switch those parts off by uniform, so every mesh shares one
// program and the draw loop never changes programs.

namespace engine::gl::shaders {

inline constexpr const char* kVertex3D = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModelView;
uniform mat4 uProjection;
uniform mat3 uNormalWorld;
out vec3 vNormal;
out vec2 vUV;
out float vDepth;
void main() {
    vec4 eye = uModelView * vec4(aPosition, 1.0);
    gl_Position = uProjection * eye;
    vNormal = uNormalWorld * aNormal;
    vUV = aUV;
    vDepth = eye.z;
}
)";

inline constexpr const char* kFragment3D = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUV;
in float vDepth;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uLit;          // 1 lit, 0 unlit
uniform vec3 uLightDir;      // towards the light, world space
uniform vec3 uLightColor;    // colour times intensity; black when the scene has no light
uniform vec3 uAmbient;
uniform vec4 uFogColor;      // a = 0 turns fog off for this draw
uniform vec2 uFogRange;      // start, end
uniform float uFogToBlack;   // additive surfaces fade out rather than towards the fog colour
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUV) * uColor;
    vec3 light = vec3(1.0);
    if (uLit > 0.5) {
        float diffuse = max(dot(normalize(vNormal), uLightDir), 0.0);
        light = uAmbient + uLightColor * diffuse;
    }
    vec3 rgb = base.rgb * light;
    if (uFogColor.a > 0.0) {
        float span = max(uFogRange.y - uFogRange.x, 1e-4);
        float visible = clamp((uFogRange.y - vDepth) / span, 0.0, 1.0);
        vec3 fogRgb = mix(uFogColor.rgb, vec3(0.0), uFogToBlack);
        rgb = mix(fogRgb, rgb, visible);
    }
    fragColor = vec4(rgb, base.a);
}
)";

}  // namespace engine::gl::shaders
