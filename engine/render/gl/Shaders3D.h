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
out vec3 vLight;
out vec2 vUV;
out float vDepth;
out vec4 vColor;
out vec2 vFog;  // fogged, fades to black (additive)
void main() {
    vec4 eye = uView * (aModel * vec4(aPosition, 1.0));
    gl_Position = uProjection * eye;
    vLight = vec3(1.0);
    if (aFlags.x > 0.5) {
        // Full precision here: a very flat object's normal matrix is huge.
        vec3 n = normalize(aNormalWorld * aNormal);
        vLight = uAmbient + uLightColor * max(dot(n, uLightDir), 0.0);
    }
    vUV = aUV;
    vDepth = eye.z;
    vColor = aColor;
    vFog = aFlags.yz;
}
)";

inline constexpr const char* kFragment3D = R"(#version 300 es
precision mediump float;
in vec3 vLight;
in vec2 vUV;
in float vDepth;
in vec4 vColor;
in vec2 vFog;
uniform sampler2D uTexture;
uniform float uTextured;   // 0: the draw has no texture (white)
uniform vec3 uFogColor;
uniform vec2 uFogRange;    // start, end
out vec4 fragColor;
void main() {
    vec4 base = uTextured > 0.5 ? texture(uTexture, vUV) * vColor : vColor;
    vec3 rgb = base.rgb * vLight;
    if (vFog.x > 0.5) {
        float span = max(uFogRange.y - uFogRange.x, 1e-4);
        float visible = clamp((uFogRange.y - vDepth) / span, 0.0, 1.0);
        // Additive surfaces fade out rather than towards the fog colour, or they would paint it on.
        vec3 fogRgb = mix(uFogColor, vec3(0.0), vFog.y);
        rgb = mix(fogRgb, rgb, visible);
    }
    fragColor = vec4(rgb, base.a);
}
)";

}  // namespace engine::gl::shaders
