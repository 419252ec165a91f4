#pragma once
// The mesh shader: one directional light plus ambient, optional texture, linear fog by camera
// depth. Everything that differs between objects (pose, colour, lit/fog switches) comes per
// instance, so many objects share one draw call: a software rasteriser pays dearly per call.
// It pays per pixel as well, so the light is worked out per vertex (the meshes are low-poly
// with flat faces, where that is the same picture) and untextured draws skip the texture.

namespace engine::gl::shaders {

inline constexpr const char* kVertex3D = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in mat4 aModel;        // locations 3-6
layout(location = 7) in mat3 aNormalWorld;  // locations 7-9
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec3 aFlags;       // lit, fogged, fades to black (additive)
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uLightDir;    // towards the light, world space
uniform vec3 uLightColor;  // colour times intensity; black when the scene has no light
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;    // start, end
out vec3 vShade;           // colour times light
out vec2 vUV;
out float vVisible;        // fog: 1 clear, 0 all fog; unclamped, as it is linear in depth
flat out vec3 vFogRgb;
flat out float vAlpha;
void main() {
    vec4 eye = uView * (aModel * vec4(aPosition, 1.0));
    gl_Position = uProjection * eye;
    vec3 light = vec3(1.0);
    if (aFlags.x > 0.5) {
        // Full precision here: a very flat object's normal matrix is huge.
        vec3 n = normalize(aNormalWorld * aNormal);
        light = uAmbient + uLightColor * max(dot(n, uLightDir), 0.0);
    }
    vShade = aColor.rgb * light;
    vAlpha = aColor.a;
    vUV = aUV;
    // Linear fog is linear in eye depth, so working it out here and interpolating it is exact
    // once the clamp is left to the fragment; the rasteriser pays per pixel, not per vertex.
    float span = max(uFogRange.y - uFogRange.x, 1e-4);
    vVisible = aFlags.y > 0.5 ? (uFogRange.y - eye.z) / span : 1.0;
    // Additive surfaces fade out rather than towards the fog colour, or they would paint it on.
    vFogRgb = mix(uFogColor, vec3(0.0), aFlags.z);
}
)";

// Two fragment programs, so that the many untextured draws never pay for a texture fetch.
inline constexpr const char* kFragment3D = R"(#version 300 es
precision mediump float;
in vec3 vShade;
in float vVisible;
flat in vec3 vFogRgb;
flat in float vAlpha;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vFogRgb, vShade, clamp(vVisible, 0.0, 1.0)), vAlpha);
}
)";

inline constexpr const char* kFragment3DTextured = R"(#version 300 es
precision mediump float;
in vec3 vShade;
in vec2 vUV;
in float vVisible;
flat in vec3 vFogRgb;
flat in float vAlpha;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    fragColor = vec4(mix(vFogRgb, t.rgb * vShade, clamp(vVisible, 0.0, 1.0)), t.a * vAlpha);
}
)";

}  // namespace engine::gl::shaders
