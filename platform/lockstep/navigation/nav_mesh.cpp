/*
 * Holds a walkable area as non-overlapping rectangles of grid cells and answers point and segment
 * queries on it. The constructor checks the rectangles, paints their indices into a per-cell
 * table, and then reads that table to cut the shared edges into portals. Point lookups turn a
 * position into a cell and read the same table, and the segment test uses it to jump from
 * rectangle to rectangle. ToBytes stores only the constructor's inputs plus a checksum. FromBytes
 * checks the data and goes through the constructor again, so the cell table and portals are
 * rebuilt, never loaded.
 */
#include "platform/lockstep/navigation/nav_mesh.h"

#include "platform/lockstep/serial/bit_stream.h"
#include "platform/lockstep/serial/crc64.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace Lockstep {

namespace {

constexpr uint32_t Magic = 0x4D56414E;  // "NAVM" read as little-endian bytes
// FromBytes accepts exactly this number, so a change to the field order or widths needs a new one.
constexpr uint16_t FormatVersion = 1;
constexpr uint32_t MaxNameLength = 256;

// The last sample k of a segment whose offset along one axis, |trunc(span * k / samples)|, stays within `room`: the
// offsets only grow with k, so the samples within `room` are those up to that one.
int64_t LastSampleWithin(int64_t span, int64_t room, int64_t samples) {
    // With span -10, room 4 and 5 samples, the offsets are 0, 2, 4, 6, 8, 10 and the result is (5
    // * 5 - 1) / 10 = 2, the last offset not above 4.
    const int64_t reach = span < 0 ? -span : span;
    // No movement on this axis: all samples share the coordinate, so it sets no limit, and the
    // division below would be by zero.
    if (reach == 0) return samples;
    // floor(reach * k / samples) <= room  <=>  reach * k < (room + 1) * samples
    return std::min(samples, ((room + 1) * samples - 1) / reach);
}

// Squared length in raw units, with no FP flooring, so that tiny distances still compare
// correctly. A component of 2^31 raw or more saturates the result; below that each square is under
// 2^62 and the sum cannot overflow.
uint64_t RawSquared(FPVector2 d) {
    const auto ax = static_cast<uint64_t>(d.X.RawValue < 0 ? -d.X.RawValue : d.X.RawValue);
    const auto ay = static_cast<uint64_t>(d.Y.RawValue < 0 ? -d.Y.RawValue : d.Y.RawValue);
    constexpr uint64_t limit = uint64_t{1} << 31;
    if (ax >= limit || ay >= limit) return std::numeric_limits<uint64_t>::max();
    return ax * ax + ay * ay;
}

}  // namespace

NavMesh::NavMesh(std::string name, FPVector2 origin, FP cellSize, FP agentRadius, int32_t width, int32_t height,
                 std::vector<NavRect> rects)
    : name_(std::move(name)),
      origin_(origin),
      cellSize_(cellSize),
      agentRadius_(agentRadius),
      width_(width),
      height_(height),
      rects_(std::move(rects)) {
    if (cellSize_ <= FP::_0) throw NavMeshFormatError("navigation mesh cell size must be positive");
    const auto rawSize = static_cast<uint64_t>(cellSize_.RawValue);
    // A power-of-two cell size lets FloorCell and ExactCell use a shift and a mask. A size of 1.0
    // is 2^32 raw and gives 32; -1 selects the division path.
    cellShift_ = std::has_single_bit(rawSize) ? std::countr_zero(rawSize) : -1;
    if (width_ < 1 || height_ < 1 || width_ > MaxGridSide || height_ > MaxGridSide) {
        throw NavMeshFormatError("navigation mesh grid of " + std::to_string(width_) + " x " + std::to_string(height_) +
                                 " cells");
    }
    // -1 marks a cell that no rectangle covers.
    cellRect_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), -1);
    for (size_t i = 0; i < rects_.size(); ++i) {
        const NavRect& r = rects_[i];
        // X1 and Y1 are exclusive, so they may equal the grid size, and an empty rectangle is
        // refused. This has to precede the painting below, which indexes the table unchecked.
        if (r.X0 < 0 || r.Y0 < 0 || r.X1 > width_ || r.Y1 > height_ || r.X0 >= r.X1 || r.Y0 >= r.Y1) {
            throw NavMeshFormatError("navigation rectangle " + std::to_string(i) + " lies outside the grid");
        }
        for (int32_t y = r.Y0; y < r.Y1; ++y) {
            for (int32_t x = r.X0; x < r.X1; ++x) {
                int32_t& cell = cellRect_[static_cast<size_t>(y * width_ + x)];
                // A cell belongs to one rectangle at most; the lookups return a single index and
                // depend on that.
                if (cell >= 0)
                    throw NavMeshFormatError("navigation rectangles " + std::to_string(cell) + " and " +
                                             std::to_string(i) + " overlap");
                cell = static_cast<int32_t>(i);
            }
        }
    }

    // Portals: walk the four sides of every rectangle and cut them where the
    // neighbouring rectangle changes.
    portalStart_.reserve(rects_.size() + 1);
    // A separate pass, because the neighbour lookups need the cells of all rectangles painted
    // first.
    for (size_t i = 0; i < rects_.size(); ++i) {
        portalStart_.push_back(static_cast<int32_t>(portals_.size()));
        const NavRect& r = rects_[i];
        // Emits one portal for each run of cells facing the same neighbour. Neighbours 3, 3, -1, 5
        // from cell 0 give a portal to 3 over [0, 2) and one to 5 over [3, 4); the run of -1 is a
        // wall and gives none.
        auto emitRuns = [&](int32_t from, int32_t to, auto neighbourAt, auto makePortal) {
            int32_t runStart = from;
            int32_t runRect = neighbourAt(from);
            for (int32_t k = from + 1; k <= to; ++k) {
                // -2 is neither an index nor the -1 of a wall, so the step past the end always
                // closes the last run.
                const int32_t next = k < to ? neighbourAt(k) : -2;
                if (next == runRect) continue;
                if (runRect >= 0) portals_.push_back(makePortal(runRect, runStart, k));
                runStart = k;
                runRect = next;
            }
        };
        // Right side: walking +x, the left hand points to +y.
        emitRuns(
            r.Y0, r.Y1, [&](int32_t y) { return CellRect(r.X1, y); },
            [&](int32_t to, int32_t a, int32_t b) {
                return NavPortal{to, CellCorner(r.X1, b), CellCorner(r.X1, a)};
            });
        // Top side: walking +y, the left hand points to -x.
        emitRuns(
            r.X0, r.X1, [&](int32_t x) { return CellRect(x, r.Y1); },
            [&](int32_t to, int32_t a, int32_t b) {
                return NavPortal{to, CellCorner(a, r.Y1), CellCorner(b, r.Y1)};
            });
        // Left side: walking -x, the left hand points to -y.
        emitRuns(
            r.Y0, r.Y1, [&](int32_t y) { return CellRect(r.X0 - 1, y); },
            [&](int32_t to, int32_t a, int32_t b) {
                return NavPortal{to, CellCorner(r.X0, a), CellCorner(r.X0, b)};
            });
        // Bottom side: walking -y, the left hand points to +x.
        emitRuns(
            r.X0, r.X1, [&](int32_t x) { return CellRect(x, r.Y0 - 1); },
            [&](int32_t to, int32_t a, int32_t b) {
                return NavPortal{to, CellCorner(b, r.Y0), CellCorner(a, r.Y0)};
            });
    }
    // The closing entry lets Portals read the end of rectangle i at i + 1, for the last rectangle
    // too.
    portalStart_.push_back(static_cast<int32_t>(portals_.size()));
}

// The view points into portals_, so it must not outlive the mesh. An index out of range gives an
// empty view.
std::span<const NavPortal> NavMesh::Portals(int32_t rect) const {
    if (rect < 0 || static_cast<size_t>(rect) >= rects_.size()) return {};
    const auto begin = static_cast<size_t>(portalStart_[static_cast<size_t>(rect)]);
    const auto end = static_cast<size_t>(portalStart_[static_cast<size_t>(rect) + 1]);
    return std::span<const NavPortal>(portals_).subspan(begin, end - begin);
}

// Outside the grid counts as uncovered. The portal pass relies on this when it asks for cells just
// beyond a rectangle at the grid's border.
int32_t NavMesh::CellRect(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return cellRect_[static_cast<size_t>(y * width_ + x)];
}

int64_t NavMesh::FloorCell(FP offset) const {
    const int64_t raw = offset.RawValue;
    // An arithmetic shift is the floor already.
    if (cellShift_ >= 0) return raw >> cellShift_;
    // FP division truncates toward zero; cells need the floor.
    const int64_t size = cellSize_.RawValue;
    // With size 3, raw -4 divides to -1 and is corrected to -2, while raw -3 divides evenly and
    // stays -1.
    int64_t q = raw / size;
    if (raw % size != 0 && raw < 0) --q;
    return q;
}

// True when the offset lies exactly on a grid line. The mask holds for negative offsets as well,
// as they are two's complement.
bool NavMesh::ExactCell(FP offset) const {
    if (cellShift_ >= 0) return (offset.RawValue & ((int64_t{1} << cellShift_) - 1)) == 0;
    return offset.RawValue % cellSize_.RawValue == 0;
}

int32_t NavMesh::RectAt(FPVector2 point) const {
    const int64_t x = FloorCell(point.X - origin_.X);
    const int64_t y = FloorCell(point.Y - origin_.Y);
    // Compared in 64 bits before narrowing, so a far-off point cannot wrap back onto the grid.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return CellRect(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

// Scans all rectangles when the point is in none. The strict comparison keeps the lowest index on
// a tie, which makes the choice deterministic. A saturated distance never beats the starting
// value, so the result is -1 when every distance saturates or there are no rectangles.
int32_t NavMesh::NearestRect(FPVector2 point) const {
    const int32_t at = RectAt(point);
    if (at >= 0) return at;
    int32_t best = -1;
    uint64_t bestDistance = std::numeric_limits<uint64_t>::max();
    for (size_t i = 0; i < rects_.size(); ++i) {
        const NavRect& r = rects_[i];
        const FPVector2 lo = CellCorner(r.X0, r.Y0);
        const FPVector2 hi = CellCorner(r.X1, r.Y1);
        const FPVector2 q{std::clamp(point.X, lo.X, hi.X), std::clamp(point.Y, lo.Y, hi.Y)};
        const uint64_t d = RawSquared(point - q);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

FPVector2 NavMesh::NearestWalkable(FPVector2 point) const {
    if (RectAt(point) >= 0) return point;
    const int32_t rect = NearestRect(point);
    // Without a rectangle to move to, the point comes back unchanged, so callers cannot take the
    // result as walkable in every case.
    if (rect < 0) return point;
    const NavRect& r = rects_[static_cast<size_t>(rect)];
    const FPVector2 lo = CellCorner(r.X0, r.Y0);
    const FPVector2 hi = CellCorner(r.X1, r.Y1);
    // One raw unit inside the far edges, so that the point lies in this rectangle.
    const FP inside = FP::FromRaw(1);
    return {std::clamp(point.X, lo.X, hi.X - inside), std::clamp(point.Y, lo.Y, hi.Y - inside)};
}

// Treats cells as closed, unlike RectAt, which gives a shared edge to the higher cell. A point on
// a grid line is tested against the cells on both sides: with cell size 1, offset (2, 0.5) tests
// cells (1, 0) and (2, 0), and a grid corner tests four.
bool NavMesh::PointWalkable(FPVector2 p) const {
    const FP ox = p.X - origin_.X;
    const FP oy = p.Y - origin_.Y;
    const int64_t x = FloorCell(ox);
    const int64_t y = FloorCell(oy);
    const int64_t x0 = ExactCell(ox) ? x - 1 : x;
    const int64_t y0 = ExactCell(oy) ? y - 1 : y;
    for (int64_t cy = y0; cy <= y; ++cy) {
        for (int64_t cx = x0; cx <= x; ++cx) {
            if (cx >= 0 && cy >= 0 && cx < width_ && cy < height_ &&
                IsCellWalkable(static_cast<int32_t>(cx), static_cast<int32_t>(cy))) {
                return true;
            }
        }
    }
    return false;
}

bool NavMesh::SegmentWalkable(FPVector2 from, FPVector2 to) const {
    const FPVector2 d = to - from;
    const FP quarter = cellSize_ / 4;
    const int64_t span =
        std::max(d.X.RawValue < 0 ? -d.X.RawValue : d.X.RawValue, d.Y.RawValue < 0 ? -d.Y.RawValue : d.Y.RawValue);
    // The + 1 keeps the step below a quarter cell on the longer axis: 3 units over cells of size 1
    // give 12 + 1 = 13 samples. The inner maximum avoids a zero divisor for tiny cells. Beyond the
    // cap of 65536 samples the steps grow longer.
    const int64_t samples = std::clamp<int64_t>(span / std::max<int64_t>(quarter.RawValue, 1) + 1, 1, 1 << 16);
    // Every point of a rectangle's closed box is walkable, edges included, and the samples march one way along
    // each axis: once a sample lies in a rectangle, all up to the last one still in its box are walkable too.
    for (int64_t k = 0; k <= samples;) {
        // Computed from the start each time, so rounding does not add up and the last sample is
        // exactly `to`. LastSampleWithin assumes this same truncated formula; change both
        // together.
        const FPVector2 p{from.X + FP::FromRaw(d.X.RawValue * k / samples),
                          from.Y + FP::FromRaw(d.Y.RawValue * k / samples)};
        if (!PointWalkable(p)) return false;
        const int32_t rect = RectAt(p);
        // A walkable point on a far edge can belong to no rectangle here. There is no box to skip
        // through, so only one sample is passed.
        if (rect < 0) {
            ++k;
            continue;
        }
        const NavRect& r = rects_[static_cast<size_t>(rect)];
        const FPVector2 lo = CellCorner(r.X0, r.Y0);
        const FPVector2 hi = CellCorner(r.X1, r.Y1);
        // Room is measured from the segment's start, not from p, because the sample offsets are
        // too. From x = 0.5 to 3.5 in a box ending at 2 with 13 samples, room is 1.5 and the last
        // sample inside is 6, so k jumps to 7.
        const int64_t roomX = (d.X.RawValue < 0 ? from.X - lo.X : hi.X - from.X).RawValue;
        const int64_t roomY = (d.Y.RawValue < 0 ? from.Y - lo.Y : hi.Y - from.Y).RawValue;
        const int64_t last =
            std::min(LastSampleWithin(d.X.RawValue, roomX, samples), LastSampleWithin(d.Y.RawValue, roomY, samples));
        // The maximum guarantees progress by at least one sample.
        k = std::max(k, last) + 1;
    }
    return true;
}

std::vector<uint8_t> NavMesh::ToBytes() const {
    // The same Serialize calls write here and read in FromBytes, through their argument, so this
    // const method passes copies. The field order must match FromBytes exactly.
    BitStream stream;
    uint32_t magic = Magic;
    uint16_t version = FormatVersion;
    std::vector<uint8_t> name(name_.begin(), name_.end());
    FPVector2 origin = origin_;
    FP cellSize = cellSize_;
    FP agentRadius = agentRadius_;
    int32_t width = width_;
    int32_t height = height_;
    auto count = static_cast<uint32_t>(rects_.size());
    stream.Serialize(magic);
    stream.Serialize(version);
    stream.SerializeBytes(name, MaxNameLength);
    stream.Serialize(origin);
    stream.Serialize(cellSize);
    stream.Serialize(agentRadius);
    stream.Serialize(width);
    stream.Serialize(height);
    stream.Serialize(count);
    for (NavRect r : rects_) {
        stream.Serialize(r.X0);
        stream.Serialize(r.Y0);
        stream.Serialize(r.X1);
        stream.Serialize(r.Y1);
    }
    std::vector<uint8_t> bytes = stream.TakeBytes();
    const uint64_t crc = Crc64(bytes);
    // The checksum covers everything before it and is appended lowest byte first, as FromBytes
    // reassembles it.
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    return bytes;
}

NavMesh NavMesh::FromBytes(std::span<const uint8_t> bytes) {
    if (bytes.size() < 8) throw NavMeshFormatError("navigation mesh data is truncated");
    const auto body = bytes.first(bytes.size() - 8);
    uint64_t stored = 0;
    for (int i = 0; i < 8; ++i) stored |= uint64_t{bytes[body.size() + static_cast<size_t>(i)]} << (8 * i);
    // Checked before parsing, so damaged data is reported as such and not as a strange field
    // value.
    if (Crc64(body) != stored) throw NavMeshFormatError("navigation mesh data is corrupted (checksum mismatch)");
    try {
        BitStream stream(body);
        uint32_t magic = 0;
        uint16_t version = 0;
        std::vector<uint8_t> name;
        FPVector2 origin;
        FP cellSize;
        FP agentRadius;
        int32_t width = 0;
        int32_t height = 0;
        uint32_t count = 0;
        stream.Serialize(magic);
        if (magic != Magic) throw NavMeshFormatError("not navigation mesh data");
        stream.Serialize(version);
        if (version != FormatVersion) {
            throw NavMeshFormatError("navigation mesh format " + std::to_string(version) + " is not supported");
        }
        stream.SerializeBytes(name, MaxNameLength);
        stream.Serialize(origin);
        stream.Serialize(cellSize);
        stream.Serialize(agentRadius);
        stream.Serialize(width);
        stream.Serialize(height);
        stream.Serialize(count);
        // The sides are checked first, so the product is taken only of values in range. Rectangles
        // cover at least one cell each and may not overlap, so there cannot be more of them than
        // cells.
        if (width < 1 || height < 1 || width > MaxGridSide || height > MaxGridSide ||
            count > static_cast<uint32_t>(width) * static_cast<uint32_t>(height)) {
            throw NavMeshFormatError("navigation mesh sizes are out of range");
        }
        // A rectangle takes 64 bits in the stream. Testing this before the vector is sized makes a
        // wrong count fail without a large allocation.
        if (stream.BitsLeft() < static_cast<size_t>(count) * 64)
            throw NavMeshFormatError("navigation mesh data is truncated");
        std::vector<NavRect> rects(count);
        for (NavRect& r : rects) {
            stream.Serialize(r.X0);
            stream.Serialize(r.Y0);
            stream.Serialize(r.X1);
            stream.Serialize(r.Y1);
        }
        if (!stream.AtEnd()) throw NavMeshFormatError("navigation mesh data has trailing bytes");
        // The constructor still checks the cell size and each rectangle's bounds and overlap,
        // which are not checked here.
        return NavMesh(std::string(name.begin(), name.end()), origin, cellSize, agentRadius, width, height,
                       std::move(rects));
    } catch (const StreamError& e) {
        // Reads that fail inside the stream are translated, so callers get the mesh's own error
        // type for them.
        throw NavMeshFormatError(std::string("navigation mesh data is truncated: ") + e.what());
    }
}

}  // namespace Lockstep
