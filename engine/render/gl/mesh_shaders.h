#pragma once
// GLSL ES 3.00 sources of the mesh program (the sky is a mesh too).
namespace kr {

// Light is worked out per vertex: the meshes are flat-shaded, so the three corners of a face
// share its normal and per-vertex light equals per-pixel light, at a fraction of the cost on
// software rasterisers. Fog uses the depth along the view direction, which interpolates
// exactly across even the largest ground triangles.
// Both bodies are compiled once per combination of TEXTURED, FOG and FLAT (defined 0 or 1
// in front of them). FLAT takes the colour from each triangle's last corner (meshes welded
// as flat_weld.h describes) instead of blending the three.
inline constexpr const char* kMeshVertexShaderBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aInstanceColor;
uniform mat4 uViewProj;
uniform vec4 uTexST;
uniform float uLit;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform float uAtFarPlane;  // 1: pinned to the far plane (the sky)
#if FLAT
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
out vec2 vUv;
out float vDepth;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vec4 c = aColor * aInstanceColor;
    if (uLit > 0.5) {
        // Inverse transpose keeps normals right under non-uniform scale.
        vec3 n = normalize(transpose(inverse(mat3(aModel))) * aNormal);
        float sun = max(dot(n, -uLightDir), 0.0);
        vec3 hemi = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
        c.rgb *= uAmbient + hemi + uLightColor * sun;
    }
    vColor = c;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vDepth = dot(world.xyz - uCamPos, uCamForward);
    gl_Position = uViewProj * world;
    if (uAtFarPlane > 0.5) gl_Position.z = gl_Position.w;
}
)";

// A software rasteriser runs both sides of a branch, so unused work is left out by the
// defines instead.
inline constexpr const char* kMeshFragmentShaderBody = R"(
precision mediump float;
#if FLAT
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
in highp vec2 vUv;
in highp float vDepth;
uniform sampler2D uTex;
uniform vec3 uFogColor;
uniform highp vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#if TEXTURED
    c *= texture(uTex, vUv);
#endif
#if FOG
    float f = clamp((vDepth - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f);
#endif
    fragColor = c;
}
)";

}  // namespace kr
