/*
 * Draws a mesh into a square picture with plain loops on the CPU. RenderPortrait turns the
 * vertices into view space, fits their bounds and the feet's shadow to an enlarged square, and
 * fills a depth-tested grid of samples from the triangles. A second pass reads that grid to pick
 * ink, surface colour or shadow for each sample, and a third averages blocks of samples into
 * pixels. The passes can't be merged: the outlines look at the depth and coverage of neighbours,
 * which are final only after the last triangle. RenderPortraitPng encodes the result.
 */
#include "tools/content/models/portrait.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Content {

namespace {

// Drawn this many times larger and averaged down, so that edges come out smooth.
constexpr int kSupersample = 3;
// The figure is turned this far about the vertical and looked at from this far above.
constexpr float kTurnDegrees = -24.0f;
constexpr float kTiltDegrees = 14.0f;
constexpr float kMargin = 0.06f;  // of the side, kept clear around the figure
// In view space, like the turned normals it is compared with, so the light stays at the upper left
// in front whatever the turn and tilt are.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.55f, 0.75f, 0.45f));
constexpr float kLitFrom = 0.2f;                  // n.l above which a surface is in the light band
const glm::vec3 kShadeBand(0.70f, 0.72f, 0.86f);  // the shaded band: darker and a little cooler
constexpr float kOutlinePixels = 2.2f;            // in output pixels, around the figure
constexpr float kInnerOutlinePixels = 1.1f;       // along edges within it
constexpr float kInnerDepthStep = 0.12f;          // model units of depth that make an inner edge
const glm::vec3 kInk(0x1B / 255.0f, 0x1F / 255.0f, 0x3B / 255.0f);
constexpr float kShadowAlpha = 0.28f;

struct Sample {
    // Minus infinity lets the first surface that reaches a sample pass the depth test.
    float depth = -std::numeric_limits<float>::infinity();  // towards the viewer is larger
    glm::vec3 colour{0.0f};
    bool covered = false;
};

// Twice the signed area of the triangle a, b, p; the sign says on which side of the line a-b the
// point lies. With a (0,0), b (4,0) and p (0,3) it is 4 * 3 - 0 = 12.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

Engine::Image RenderPortrait(const Engine::MeshData& mesh, int pixels) {
    if (mesh.indices.empty()) throw std::invalid_argument("a portrait needs a model with triangles");
    // The right-hand rotation applies first: the figure turns about its own vertical, then tilts.
    // Swapped, it would lean sideways. A positive tilt lowers what is nearer the viewer, which is
    // the look from above.
    const glm::mat4 view = glm::rotate(glm::mat4(1.0f), glm::radians(kTiltDegrees), {1, 0, 0}) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(kTurnDegrees), {0, 1, 0});
    // The view holds rotations alone, so its 3x3 part turns normals correctly without an inverse
    // transpose.
    const glm::mat3 turnNormals(view);
    std::vector<glm::vec3> placed(mesh.vertices.size());
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        placed[i] = glm::vec3(view * glm::vec4(mesh.vertices[i].position, 1.0f));
        low = glm::min(low, glm::vec2(placed[i]));
        high = glm::max(high, glm::vec2(placed[i]));
    }
    // The feet's shadow is part of the picture, so it is inside the frame too.
    const float feet = low.y;
    const float shadowRadius = 0.5f * (high.x - low.x) * 0.7f;
    const glm::vec2 middle = 0.5f * (low + high);
    // The frame is lowered after `feet` was read, so the shadow stays centred on the figure's
    // lowest point and not on the frame's edge.
    low.y -= shadowRadius * 0.25f;

    const int side = pixels * kSupersample;
    const float span = std::max(high.x - low.x, high.y - low.y);
    // One scale for both axes keeps the proportions. At 256 pixels the side is 768 samples, of
    // which 0.88 or about 676 are usable; a span of 2 units gives about 338 samples a unit.
    const float scale = side * (1.0f - 2.0f * kMargin) / span;
    const glm::vec2 centre = 0.5f * (low + high);
    auto toScreen = [&](glm::vec3 p) {
        return glm::vec2((p.x - centre.x) * scale + side * 0.5f, (centre.y - p.y) * scale + side * 0.5f);
    };

    std::vector<Sample> samples(static_cast<std::size_t>(side) * side);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
        const glm::vec2 a = toScreen(placed[ia]), b = toScreen(placed[ib]), c = toScreen(placed[ic]);
        const float area = Edge(a, b, c);
        // A triangle seen edge-on covers nothing, and its area is the divisor of the weights
        // below.
        if (std::abs(area) < 1e-6f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        const Engine::Vertex &va = mesh.vertices[ia], &vb = mesh.vertices[ib], &vc = mesh.vertices[ic];
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 p(x + 0.5f, y + 0.5f);
                // Dividing by the signed area makes the three weights positive inside for either
                // winding, so triangles are drawn whichever way they face and the depth test picks
                // the nearer. The weights add up to 1.
                const float wa = Edge(b, c, p) / area, wb = Edge(c, a, p) / area, wc = Edge(a, b, p) / area;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const float depth = wa * placed[ia].z + wb * placed[ib].z + wc * placed[ic].z;
                Sample& s = samples[static_cast<std::size_t>(y) * side + x];
                if (depth <= s.depth) continue;
                const glm::vec3 normal =
                    glm::normalize(turnNormals * (wa * va.normal + wb * vb.normal + wc * vc.normal));
                const glm::vec3 albedo =
                    (wa * glm::vec3(va.colour) + wb * glm::vec3(vb.colour) + wc * glm::vec3(vc.colour)) / 255.0f;
                s.depth = depth;
                s.covered = true;
                s.colour = glm::dot(normal, kLight) > kLitFrom ? albedo : albedo * kShadeBand;
            }
        }
    }

    // Ink where the figure meets the background, and where a nearer surface stands in front of a farther one.
    auto at = [&](int x, int y) -> const Sample* {
        if (x < 0 || y < 0 || x >= side || y >= side) return nullptr;
        return &samples[static_cast<std::size_t>(y) * side + x];
    };
    // In samples: 2.2 pixels become 6.6 with a reach of 7, and 1.1 become 3.3 with a reach of 4.
    const float outer = kOutlinePixels * kSupersample, inner = kInnerOutlinePixels * kSupersample;
    const int reach = static_cast<int>(std::ceil(outer)), innerReach = static_cast<int>(std::ceil(inner));
    // How far along its row each pixel is from the nearest covered one, so that the outer outline looks along
    // columns only.
    constexpr int kFar = 1 << 20;
    std::vector<int> rowDistance(samples.size(), kFar);
    for (int y = 0; y < side; ++y) {
        int* row = &rowDistance[static_cast<std::size_t>(y) * side];
        const Sample* cells = &samples[static_cast<std::size_t>(y) * side];
        // `last` starts so far left that a row with nothing covered yet gives at least kFar. The
        // second sweep does the same from the right: with columns 3 and 9 covered, column 5 gets
        // 2, then min(2, 4) = 2.
        for (int x = 0, last = -kFar; x < side; ++x) {
            if (cells[x].covered) last = x;
            row[x] = x - last;
        }
        for (int x = side - 1, next = 2 * kFar; x >= 0; --x) {
            if (cells[x].covered) next = x;
            row[x] = std::min(row[x], next - x);
        }
    }
    std::vector<glm::vec4> drawn(samples.size(), glm::vec4(0.0f));
    const glm::vec2 shadowCentre = toScreen({middle.x, feet, 0.0f});
    const float shadowX = shadowRadius * scale, shadowY = shadowRadius * scale * 0.28f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Sample& s = samples[static_cast<std::size_t>(y) * side + x];
            bool ink = false;
            if (!s.covered) {
                for (int dy = -reach; dy <= reach && !ink; ++dy) {
                    if (y + dy < 0 || y + dy >= side) continue;
                    // A float before it is squared, since kFar squared would overflow an int.
                    const float across = static_cast<float>(rowDistance[static_cast<std::size_t>(y + dy) * side + x]);
                    // A disc test: 5 across and 4 down give 41, within 6.6 squared (43.56), while
                    // 6 and 3 give 45 and stay clear. The row distances cut this to 15 lookups
                    // instead of 225.
                    ink = across * across + static_cast<float>(dy * dy) <= outer * outer;
                }
            } else {
                for (int dy = -innerReach; dy <= innerReach && !ink; ++dy) {
                    for (int dx = -innerReach; dx <= innerReach && !ink; ++dx) {
                        if (static_cast<float>(dx * dx + dy * dy) > inner * inner) continue;
                        const Sample* n = at(x + dx, y + dy);
                        // Ink goes on the nearer surface, as a sample looks for neighbours farther
                        // away than itself. Background and the picture's edge count as farther, so
                        // the figure's rim is inked inwards too.
                        ink = !n || !n->covered || n->depth < s.depth - kInnerDepthStep;
                    }
                }
            }
            glm::vec4& out = drawn[static_cast<std::size_t>(y) * side + x];
            if (ink) {
                out = glm::vec4(kInk, 1.0f);
            } else if (s.covered) {
                out = glm::vec4(s.colour, 1.0f);
            } else {
                const glm::vec2 d((x + 0.5f - shadowCentre.x) / shadowX, (y + 0.5f - shadowCentre.y) / shadowY);
                // 1 at the shadow's centre and 0 on its ellipse. Doubled and capped, it keeps full
                // strength until it drops below 0.5: a falloff of 0.25 gives an alpha of 0.28 *
                // 0.5 = 0.14.
                const float falloff = 1.0f - glm::dot(d, d);
                if (falloff > 0.0f) out = glm::vec4(kInk, kShadowAlpha * std::min(1.0f, falloff * 2.0f));
            }
        }
    }

    Engine::Image image(pixels, pixels);
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            glm::vec3 colour(0.0f);
            float alpha = 0.0f;
            for (int sy = 0; sy < kSupersample; ++sy) {
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const glm::vec4& d =
                        drawn[static_cast<std::size_t>(y * kSupersample + sy) * side + x * kSupersample + sx];
                    // Colours are weighted by alpha and divided by its sum, so clear samples don't
                    // darken the edges. Three ink samples and six clear ones give pure ink at
                    // alpha 3/9, stored as 85.
                    colour += glm::vec3(d) * d.a;
                    alpha += d.a;
                }
            }
            const float n = static_cast<float>(kSupersample * kSupersample);
            const glm::vec3 straight = alpha > 0.0f ? colour / alpha : glm::vec3(0.0f);
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            image.Set(x, y, {byte(straight.r), byte(straight.g), byte(straight.b), byte(alpha / n)});
        }
    }
    return image;
}

std::string RenderPortraitPng(const Engine::MeshData& mesh, int pixels) {
    return Engine::EncodePng(RenderPortrait(mesh, pixels));
}

}  // namespace Content
