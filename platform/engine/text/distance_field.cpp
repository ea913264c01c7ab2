/*
 * Turns an 8-bit coverage bitmap into a smaller signed distance field, one byte for each block of
 * `factor` by `factor` source pixels. MakeDistanceField pads the bitmap, seeds one grid with the
 * inside pixels and one with the outside, runs Transform2D on both and averages the signed
 * distances per block. The edge lands near 128, higher values lie inside, and the range ends
 * `spread` field pixels to either side.
 */
#include "platform/engine/text/distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Stands for "no seed here". It is finite because subtracting two infinities in Transform1D would
// give NaN.
constexpr float kFar = 1e20f;

// The exact squared distance transform of one row or column (Felzenszwalb and
// Huttenlocher): the lower envelope of the parabolas rooted at each sample.
void Transform1D(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
    v.resize(n);
    z.resize(n + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1; q < n; ++q) {
        float s;
        for (;;) {
            int p = v[k];
            // Where the parabolas of p and q cross: with both samples 0 at p = 0 and q = 4 this is
            // 16 / 8 = 2, halfway. If that lies before p's own range starts, p is never lowest and
            // is dropped.
            s = ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) / (2.0f * (q - p));
            if (s > z[k] || k == 0) break;
            --k;
        }
        if (s <= z[k]) s = z[k];
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    // The second pass only moves k forward, as q grows; the kFar bound after the last parabola
    // stops it.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

// Columns first, then rows over their result. For a seed 3 across and 4 down, the column pass
// leaves 16 and the row pass adds 9, giving 25.
void Transform2D(std::vector<float>& grid, int width, int height) {
    std::vector<float> f(std::max(width, height)), d(std::max(width, height));
    std::vector<int> v;
    std::vector<float> z;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) f[y] = grid[std::size_t(y) * width + x];
        Transform1D(f.data(), d.data(), height, v, z);
        for (int y = 0; y < height; ++y) grid[std::size_t(y) * width + x] = d[y];
    }
    for (int y = 0; y < height; ++y) {
        Transform1D(&grid[std::size_t(y) * width], d.data(), width, v, z);
        std::copy(d.begin(), d.begin() + width, &grid[std::size_t(y) * width]);
    }
}

}  // namespace

// `factor` and `spread` must be positive, as both are divisors. A width of 10 with spread 2 and
// factor 4 is padded by 8 on each side to 26 and rounded up to 28, so the field is 7 wide.
DistanceField MakeDistanceField(const std::uint8_t* coverage, int width, int height, int pitch, int factor,
                                int spread) {
    DistanceField field;
    field.margin = spread;
    int pad = spread * factor;
    // Whole field pixels: round the padded source up to a multiple of the factor.
    field.width = (width + 2 * pad + factor - 1) / factor;
    field.height = (height + 2 * pad + factor - 1) / factor;
    int w = field.width * factor, h = field.height * factor;
    // Every pixel, padding included, starts as outside; those with coverage of 128 or more are
    // switched below.
    std::vector<float> toInside(std::size_t(w) * h, kFar), toOutside(std::size_t(w) * h, 0.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (coverage[std::size_t(y) * pitch + x] >= 128) {
                std::size_t i = std::size_t(y + pad) * w + (x + pad);
                toInside[i] = 0.0f;
                toOutside[i] = kFar;
            }
    Transform2D(toInside, w, h);
    Transform2D(toOutside, w, h);
    field.values.resize(std::size_t(field.width) * field.height);
    float scale = 1.0f / (static_cast<float>(factor) * factor);
    for (int fy = 0; fy < field.height; ++fy) {
        for (int fx = 0; fx < field.width; ++fx) {
            float sum = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    std::size_t i = std::size_t(fy * factor + dy) * w + (fx * factor + dx);
                    // Half a pixel either way puts the edge between the last pixel in and the first out.
                    sum += toInside[i] > 0 ? std::sqrt(toInside[i]) - 0.5f : -(std::sqrt(toOutside[i]) - 0.5f);
                }
            float outside = sum * scale / static_cast<float>(factor);  // field pixels, positive outside
            // With a spread of 4, a point 2 field pixels outside gives 0.5 - 2 / 8 = 0.25, stored
            // as 64.
            float value = 0.5f - outside / (2.0f * static_cast<float>(spread));
            field.values[std::size_t(fy) * field.width + fx] =
                static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
        }
    }
    return field;
}

}  // namespace Engine
