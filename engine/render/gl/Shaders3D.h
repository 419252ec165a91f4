#pragma once
// The mesh shader: one directional light plus ambient, optional texture, linear fog by camera
// depth. Everything that differs between objects (pose, colour, lit/fog switches) comes per
// instance, so many objects share one draw call: a software rasteriser pays dearly per call.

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
out vec3 vNormal;
out vec2 vUV;
out float vDepth;
out vec4 vColor;
out vec3 vFlags;
void main() {
    vec4 eye = uView * (aModel * vec4(aPosition, 1.0));
    gl_Position = uProjection * eye;
    // Unit length here, at full precision: a very flat object's normal matrix is huge, and its
    // square overflows the fragment stage's half floats.
    vNormal = normalize(aNormalWorld * aNormal);
    vUV = aUV;
    vDepth = eye.z;
    vColor = aColor;
    vFlags = aFlags;
}
)";

inline constexpr const char* kFragment3D = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUV;
in float vDepth;
in vec4 vColor;
in vec3 vFlags;
uniform sampler2D uTexture;
uniform vec3 uLightDir;    // towards the light, world space
uniform vec3 uLightColor;  // colour times intensity; black when the scene has no light
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;    // start, end
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUV) * vColor;
    vec3 light = vec3(1.0);
    if (vFlags.x > 0.5) {
        float diffuse = max(dot(normalize(vNormal), uLightDir), 0.0);
        light = uAmbient + uLightColor * diffuse;
    }
    vec3 rgb = base.rgb * light;
    if (vFlags.y > 0.5) {
        float span = max(uFogRange.y - uFogRange.x, 1e-4);
        float visible = clamp((uFogRange.y - vDepth) / span, 0.0, 1.0);
        // Additive surfaces fade out rather than towards the fog colour, or they would paint it on.
        vec3 fogRgb = mix(uFogColor, vec3(0.0), vFlags.z);
        rgb = mix(fogRgb, rgb, visible);
    }
    fragColor = vec4(rgb, base.a);
}
)";

}  // namespace engine::gl::shaders
