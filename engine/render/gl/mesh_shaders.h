#pragma once
// GLSL ES 3.00 sources of the mesh and sky programs.
namespace kr {

inline constexpr const char* kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vWorldPos = world.xyz;
    // Inverse transpose keeps normals right under non-uniform scale.
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vColor = aColor;
    vUv = aUv * uTexST.xy + uTexST.zw;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uFlags;  // lit, textured, fogged
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = vColor * uColor;
    if (uFlags.y > 0.5) c *= texture(uTex, vUv);
    if (uFlags.x > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float sun = max(dot(n, -uLightDir), 0.0);
        vec3 hemi = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
        c.rgb *= uAmbient + hemi + uLightColor * sun;
    }
    if (uFlags.z > 0.5) {
        float d = length(vWorldPos - uCamPos);
        float f = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = c;
}
)";

// A triangle covering the screen; each pixel's view direction picks the gradient colour.
inline constexpr const char* kSkyVertexShader = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = dir.y;
    vec3 c = up >= 0.0 ? mix(uHorizon, uTop, pow(clamp(up, 0.0, 1.0), 0.55))
                       : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace kr
