// Signed distance fields for glyphs: a coverage bitmap drawn at several times the
// field's size becomes a field at the field's size, 0.5 on the outline, higher inside,
// falling by 0.5 over `spread` field pixels on either side.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

struct DistanceField {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values{};
    int margin = 0;  // field pixels added around the source on every side
};

// `coverage` is width x height bytes, 128 and over counting as inside; `factor` is how
// many source pixels make one field pixel.
DistanceField MakeDistanceField(const std::uint8_t* coverage, int width, int height, int pitch, int factor, int spread);

}  // namespace Engine
