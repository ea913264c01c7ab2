/*
 * Derives the column count from a width and then the block's outer size from that count.
 */
#include "platform/engine/ui/arrange/ui_grid.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int UiGrid::ColumnsFor(float room) const {
    if (columns > 0) return columns;
    const float inner = room - padding.x - padding.z;
    const float stride = cellSize.x + spacing.x;
    if (stride <= 0.0f) return 1;
    // Three cells have only two gaps, so one gap is added before dividing: cells of 96 with gaps
    // of 8 in 304 give 312 / 104 = 3. The small term keeps rounding error from losing a column.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / stride + 1e-4f)));
}

glm::vec2 UiGrid::SizeFor(int count, float room) const {
    const int across = ColumnsFor(room);
    const int used = std::min(count, across);
    const int rows = count == 0 ? 0 : (count + across - 1) / across;
    auto span = [](int n, float cell, float gap) { return n == 0 ? 0.0f : n * cell + (n - 1) * gap; };
    return {span(used, cellSize.x, spacing.x) + padding.x + padding.z,
            span(rows, cellSize.y, spacing.y) + padding.y + padding.w};
}

}  // namespace Engine
