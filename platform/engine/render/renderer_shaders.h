// The renderer's GLSL programs: the toon mesh (skinned or not, instanced, with its outline buffer), the
// outline's full-screen edge and reach passes, the glow outline's mask, blur and halo, the blob shadows and the
// batched sprites. Only the renderer includes this.
#pragma once

namespace Engine::RendererShaders {

inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;
layout(location = 9) in vec4 iParams;  // flash, outline scale
layout(location = 10) in vec4 aJoints;
layout(location = 11) in vec4 aWeights;
uniform mat4 uViewProjection;
uniform bool uSkinned;
uniform mat4 uJoints[MAX_JOINTS];
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out float vFlash;
out float vOutlineScale;
out float vFade;
out vec3 vWorld;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    if (uSkinned) {
        model = model * (uJoints[int(aJoints.x)] * aWeights.x + uJoints[int(aJoints.y)] * aWeights.y +
                         uJoints[int(aJoints.z)] * aWeights.z + uJoints[int(aJoints.w)] * aWeights.w);
    }
    vec3 normal = normalize(mat3(model) * aNormal);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vNormal = normal;
    vUv = aUv;
    vColour = aColour * iTint;
    vFlash = iParams.x;
    vOutlineScale = iParams.y;
    vFade = iTint.a;
    vWorld = world.xyz;
}
)";

// Two bands of light, a soft edge between them and a rim on the lit silhouette: the
// look of painted toys rather than of lit plastic. The second target tells the edge
// pass which ink to draw around this surface and how wide, in pixels over 16.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in float vFlash;
in float vOutlineScale;
in float vFade;
in vec3 vWorld;
uniform vec4 uColour;
uniform vec4 uShade;
uniform vec3 uLight;
uniform vec3 uViewForward;
uniform float uRim;
uniform float uOutlinePixels;
uniform vec4 uOutlineColour;
uniform sampler2D uTexture;
uniform vec4 uOpenings[12];
uniform int uOpeningCount;
layout(location = 0) out vec4 oColour;
layout(location = 1) out vec4 oOutline;
// How much of a surface stays in the middle of an opening.
const float kOpenFade = 0.3;
// A copy fading out (its tint's alpha below 1) drops a growing share of its pixels in an even pattern:
// see-through without sorting, and without an outline that would ink the gaps.
const float kBayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
void main() {
    // Openings thin the surface the same way, fully open in their inner part and closing towards their rim.
    float fade = vFade;
    for (int i = 0; i < uOpeningCount; ++i) {
        float d = distance(vWorld.xz, uOpenings[i].xz);
        fade = min(fade, mix(kOpenFade, 1.0, smoothstep(0.6 * uOpenings[i].w, uOpenings[i].w, d)));
    }
    bool fading = fade < 0.999;
    if (fading) {
        ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
        if ((kBayer[cell.y * 4 + cell.x] + 0.5) / 16.0 >= fade) discard;
    }
    vec3 n = normalize(vNormal);
    vec4 base = uColour * vColour * texture(uTexture, vUv);
    float light = smoothstep(0.0, 0.08, dot(n, uLight));
    vec3 colour = mix(base.rgb * uShade.rgb, base.rgb, light);
    float facing = 1.0 - clamp(dot(n, -uViewForward), 0.0, 1.0);
    colour += vec3(uRim * light * smoothstep(0.55, 0.9, facing));
    colour = mix(colour, vec3(1.0), vFlash);
    oColour = vec4(colour, 1.0);
    oOutline = vec4(uOutlineColour.rgb, fading ? 0.0 : clamp(uOutlinePixels * vOutlineScale / 16.0, 0.0, 1.0));
}
)";

// The lit surfaces go from their own buffers to the screen in one full-screen draw
// that also inks the outlines: a pixel becomes ink where an outlined surface lies
// within its width and clearly in front of it (its silhouette on what is behind, or
// one part of a hero over another). Depth goes along so later passes are hidden.
inline constexpr const char* kEdgeVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
void main() { gl_Position = vec4(aCorner, 0.0, 1.0); }
)";

inline constexpr const char* kEdgeFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uColour;
uniform sampler2D uOutline;
uniform highp sampler2D uDepth;
uniform vec2 uTexel;
uniform vec4 uArea;  // the viewport in buffer coordinates: min, max
uniform int uRadius;
uniform float uDepthStep;
uniform sampler2D uReach;
uniform int uBlock;
out vec4 oColour;
const vec2 kDirections[8] = vec2[8](vec2(1, 0), vec2(-1, 0), vec2(0, 1), vec2(0, -1),
                                     vec2(0.7071, 0.7071), vec2(-0.7071, 0.7071),
                                     vec2(0.7071, -0.7071), vec2(-0.7071, -0.7071));
void main() {
    // The buffers are the size of the screen, the viewport a part of it.
    vec2 vUv = gl_FragCoord.xy * uTexel;
    vec4 colour = texture(uColour, vUv);
    float depth = colour.a > 0.0 ? texture(uDepth, vUv).r : 1.0;
    bool nearInk = texelFetch(uReach, ivec2(gl_FragCoord.xy) / uBlock, 0).r > 0.0;
    for (int r = 1; nearInk && r <= uRadius; ++r) {
        for (int k = 0; k < 8; ++k) {
            vec2 at = vUv + kDirections[k] * float(r) * uTexel;
            // Beyond the viewport the buffers hold another camera's picture.
            if (any(lessThan(at, uArea.xy)) || any(greaterThan(at, uArea.zw))) continue;
            vec4 outline = texture(uOutline, at);
            if (outline.a * 16.0 < float(r) - 0.5) continue;
            float near = texture(uDepth, at).r;
            if (near < depth - uDepthStep) {
                oColour = vec4(outline.rgb, 1.0);
                gl_FragDepth = near;
                return;
            }
        }
    }
    if (colour.a <= 0.0) discard;
    oColour = vec4(colour.rgb, 1.0);
    gl_FragDepth = depth;
}
)";

// Which blocks of the screen have an outlined surface within reach: one texel for every kReachBlock x kReachBlock
// pixels, set where any pixel of the block, widened by the outline radius, carries outline ink. The edge pass
// searches its neighbourhood only in such blocks and copies every other pixel as it is. Each linear sample reads
// the four pixels around a corner, so a step of two pixels misses none.
constexpr int kReachBlock = 8;
inline constexpr const char* kReachFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uOutline;
uniform vec2 uTexel;
uniform int uRadius;
uniform int uBlock;
out vec4 oReach;
void main() {
    ivec2 low = ivec2(gl_FragCoord.xy) * uBlock - ivec2(uRadius);
    int span = uBlock + 2 * uRadius;
    for (int y = 0; y < span; y += 2) {
        for (int x = 0; x < span; x += 2) {
            if (texture(uOutline, (vec2(low + ivec2(x, y)) + 1.0) * uTexel).a > 0.0) {
                oReach = vec4(1.0);
                return;
            }
        }
    }
    oReach = vec4(0.0);
}
)";

// The glow outline's passes, each drawn with the mesh vertex program or over the whole viewport. The mask holds
// the glow layer's silhouettes in one channel; a copy that fades out leaves a fainter one.
inline constexpr const char* kGlowMaskFragment = R"(#version 300 es
precision highp float;
in float vFade;
layout(location = 0) out vec4 oMask;
void main() { oMask = vec4(clamp(vFade, 0.0, 1.0)); }
)";

// One direction of a Gaussian blur of five taps, `uOffsets` pixels apart.
inline constexpr const char* kGlowBlurFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform vec4 uOffsets;
out vec4 oMask;
void main() {
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec2 step = uOffsets.xy * uTexel;
    float sum = texture(uSource, uv).r * 0.4026;
    sum += (texture(uSource, uv + step).r + texture(uSource, uv - step).r) * 0.2442;
    sum += (texture(uSource, uv + 2.0 * step).r + texture(uSource, uv - 2.0 * step).r) * 0.0545;
    oMask = vec4(sum);
}
)";

// The halo: the blur where it spills past the silhouettes, blended over the picture in the glow's colour.
inline constexpr const char* kGlowHaloFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uBlurred;
uniform sampler2D uGlowObjectTex;
uniform float uGlowIntensity;
uniform vec4 uGlowColour;
uniform vec2 uTexel;
out vec4 oColour;
void main() {
    vec2 uv = gl_FragCoord.xy * uTexel;
    float halo = clamp((texture(uBlurred, uv).r - texture(uGlowObjectTex, uv).r) * uGlowIntensity, 0.0, 1.0);
    if (halo <= 0.0) discard;
    oColour = vec4(uGlowColour.rgb, uGlowColour.a * halo);
}
)";

inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreRadius;
layout(location = 2) in float iStrength;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vStrength;
void main() {
    vec3 world = iCentreRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iCentreRadius.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
    vCorner = aCorner;
    vStrength = iStrength;
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in float vStrength;
uniform vec4 uColour;
out vec4 oColour;
void main() {
    float d = length(vCorner);
    float a = (1.0 - smoothstep(0.35, 1.0, d)) * vStrength;
    oColour = vec4(uColour.rgb, a);
}
)";

inline constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aSlot;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColour;
flat out int vSlot;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColour = aColour;
    vSlot = int(aSlot + 0.5);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColour;
flat in int vSlot;
uniform sampler2D uTexture0, uTexture1, uTexture2, uTexture3, uTexture4, uTexture5, uTexture6, uTexture7;
out vec4 oColour;
// A quad's slot is the same over all of it, so each quad samples one texture as a plain draw would.
vec4 Sample() {
    if (vSlot == 0) return texture(uTexture0, vUv);
    if (vSlot == 1) return texture(uTexture1, vUv);
    if (vSlot == 2) return texture(uTexture2, vUv);
    if (vSlot == 3) return texture(uTexture3, vUv);
    if (vSlot == 4) return texture(uTexture4, vUv);
    if (vSlot == 5) return texture(uTexture5, vUv);
    if (vSlot == 6) return texture(uTexture6, vUv);
    return texture(uTexture7, vUv);
}
void main() { oColour = Sample() * vColour; }
)";

}  // namespace Engine::RendererShaders
