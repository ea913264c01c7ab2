/*
 * Bakes a map drawn as text into colliders, spawners and a navigation mesh. ParseTextMap reads the
 * settings and the grid and checks size and border; BuildMapScene turns cells into static
 * colliders and spawn points; BakeTextMap joins these steps, calls the spawner baker and adds the
 * star spawners itself. Spawners refer to colliders by their place in the list, so BuildMapScene
 * has to finish before the baker runs and the list must not be reordered later.
 */
#include "sim/core/map/editor/text_map.h"

#include <charconv>
#include <sstream>

#include "platform/lockstep/navigation/nav_mesh_baker.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

namespace {

// The cells a grid may hold. A new symbol needs an entry here and a case in BuildMapScene; with
// the entry alone it would pass the parser and be treated as ground. A semicolon is not among
// them, so comment lines work only above the grid.
constexpr std::string_view kCells = "#~o\".0123456789abBRzeEhsSxX";

// Carriage returns are stripped too, so text with Windows line ends parses the same.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

[[noreturn]] void Fail(std::string_view file, int line, const std::string& what) {
    throw MapFormatError(std::string(file) + ":" + std::to_string(line) + ": " + what);
}

int32_t ParseInt(std::string_view file, int line, std::string_view text) {
    int32_t value = 0;
    const std::string t = Trim(text);
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars stops at the first character it can't use, so the end pointer is checked as well:
    // "12x" is refused, "-3" accepted. Empty and overflowing numbers set ec.
    if (ec != std::errc{} || ptr != t.data() + t.size()) Fail(file, line, "not a whole number: '" + t + "'");
    return value;
}

// '0' to '9' give 0 to 9, 'a' gives 10 and 'b' 11; -1 tells BuildMapScene that the cell is no hero
// start.
int32_t PlayerIndex(char c) { return c >= '0' && c <= '9' ? c - '0' : c == 'a' ? 10 : c == 'b' ? 11 : -1; }

StaticColliderData Collider(std::string tag, std::string_view layer, FPVector2 position, Shape2D shape, bool trigger) {
    StaticColliderData c;
    // Copied before the next line moves the tag away.
    c.Name = tag;
    c.Tag = std::move(tag);
    c.Position = position;
    c.Shape = shape;
    c.Layer = TagManager::Layer(layer);
    c.IsTrigger = trigger;
    return c;
}

// Runs of one character along a row become one box, which keeps long walls to a few colliders.
void AddRuns(const TextMap& map, char cell, std::string_view tag, std::string_view layer,
             std::vector<StaticColliderData>& colliders) {
    for (int32_t row = 0; row < map.Height(); ++row) {
        // The loop header has no step, since col jumps past a whole run at once. Runs are not
        // joined across rows: a wall one cell wide and five high becomes five boxes.
        for (int32_t col = 0; col < map.Width();) {
            if (map.At(col, row) != cell) {
                ++col;
                continue;
            }
            int32_t end = col;
            while (end < map.Width() && map.At(end, row) == cell) ++end;
            const FPVector2 first = map.CellCentre(col, row);
            const FP length = FP::FromInt(end - col);
            // CellCentre gives the middle of the first cell, hence the half taken off. Four cells
            // from x = -3 to 0 give length 4 and centre -3 + 2 - 0.5 = -1.5, so the box spans -3.5
            // to 0.5.
            const FPVector2 centre{first.X + length / 2 - FP::_0_50, first.Y};
            colliders.push_back(
                Collider(std::string(tag), layer, centre, Shape2D::Box({length / 2, FP::_0_50}), false));
            col = end;
        }
    }
}

}  // namespace

TextMap ParseTextMap(std::string_view text, std::string_view file) {
    TextMap map;
    bool halfGiven = false;
    bool inGrid = false;
    int gridLine = 0;
    std::istringstream in{std::string(text)};
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        const std::string s = Trim(raw);
        if (inGrid) {
            // After 'map:' every line that isn't blank is a row; there is no way back to settings,
            // so all keys must come first.
            if (s.empty()) continue;
            if (map.rows.empty()) gridLine = line;
            for (size_t i = 0; i < s.size(); ++i) {
                if (kCells.find(s[i]) == std::string_view::npos) {
                    Fail(file, line, "column " + std::to_string(i + 1) + ": unknown cell '" + s.substr(i, 1) + "'");
                }
            }
            if (!map.rows.empty() && s.size() != map.rows.front().size()) {
                Fail(file, line,
                     "row of " + std::to_string(s.size()) + " cells, the first has " +
                         std::to_string(map.rows.front().size()));
            }
            map.rows.push_back(s);
            continue;
        }
        if (s.empty() || s[0] == ';') continue;
        if (s == "map:") {
            inGrid = true;
            continue;
        }
        // Splitting at the first colon lets a value hold further colons.
        const size_t colon = s.find(':');
        if (colon == std::string::npos) Fail(file, line, "expected 'key: value', got '" + s + "'");
        const std::string key = Trim(std::string_view(s).substr(0, colon));
        const std::string value = Trim(std::string_view(s).substr(colon + 1));
        if (key == "name") {
            map.name = value;
        } else if (key == "half-size") {
            // The two numbers must be parted by a space; a tab alone is refused. Extra spaces are
            // trimmed by ParseInt.
            const size_t space = value.find(' ');
            if (space == std::string::npos) Fail(file, line, "half-size needs two numbers");
            map.halfWidth = ParseInt(file, line, std::string_view(value).substr(0, space));
            map.halfHeight = ParseInt(file, line, std::string_view(value).substr(space + 1));
            halfGiven = true;
        } else if (key == "zone-radius") {
            map.zoneRadius = ParseInt(file, line, value);
        } else if (key == "sides") {
            if (value != "x") Fail(file, line, "sides must be 'x'");
            map.redRightSide = true;
        } else if (key == "player-groups") {
            map.playerGroups = ParseInt(file, line, value);
        } else {
            Fail(file, line, "unknown key '" + key + "'");
        }
    }
    if (map.rows.empty()) Fail(file, 0, "no grid after 'map:'");
    if (!halfGiven) Fail(file, 0, "no half-size");
    const auto w = static_cast<int32_t>(map.rows.front().size());
    const auto h = static_cast<int32_t>(map.rows.size());
    // An odd count in each direction puts a cell on the origin: half-size 10 15 needs 21 x 31
    // cells. Negative values fail here too, as the grid has at least one row and column.
    if (w != 2 * map.halfWidth + 1 || h != 2 * map.halfHeight + 1) {
        Fail(file, gridLine,
             "grid of " + std::to_string(w) + " x " + std::to_string(h) + " cells, half-size " +
                 std::to_string(map.halfWidth) + " " + std::to_string(map.halfHeight) + " needs " +
                 std::to_string(2 * map.halfWidth + 1) + " x " + std::to_string(2 * map.halfHeight + 1));
    }
    if (map.halfWidth >= kMaxMapExtent || map.halfHeight >= kMaxMapExtent) {
        Fail(file, gridLine, "the map reaches beyond " + std::to_string(kMaxMapExtent) + " units");
    }
    for (int32_t r = 0; r < h; ++r) {
        for (int32_t c = 0; c < w; ++c) {
            const bool border = r == 0 || c == 0 || r == h - 1 || c == w - 1;
            if (border && map.At(c, r) != '#') {
                Fail(file, gridLine + r, "column " + std::to_string(c + 1) + ": the border must be wall");
            }
        }
    }
    return map;
}

void BuildMapScene(const TextMap& map, std::vector<StaticColliderData>& colliders, std::vector<SpawnPoint>& points) {
    AddRuns(map, '#', "Wall", TagManager::WALL, colliders);
    AddRuns(map, '~', "Water", TagManager::WATER, colliders);
    const FP half = FP::_0_50;
    int32_t playerCount = 0;
    for (int32_t row = 0; row < map.Height(); ++row) {
        for (int32_t col = 0; col < map.Width(); ++col) {
            const char c = map.At(col, row);
            const FPVector2 at = map.CellCentre(col, row);
            SpawnPoint p;
            p.position = at;
            // A marker at x = 0 counts as not inverted. The base and experience cells overwrite
            // this with the side given by their own letter.
            p.isInverted = map.redRightSide && at.X > FP::_0 ? 1 : 0;
            // Neighbouring objects stand one unit apart, inside the baker's match distance:
            // a tag of their own keeps each spawner on its own collider.
            auto onCollider = [&](std::string_view kind, std::string_view layer, Shape2D shape, bool trigger) {
                std::string tag = std::string(kind) + " " + std::to_string(col) + "," + std::to_string(row);
                p.tag = tag;
                colliders.push_back(Collider(std::move(tag), layer, at, shape, trigger));
            };
            switch (c) {
                case 'o':
                    p.spawnType = SpawnType::Enviroment;
                    p.envirType = EnvirType::Stone;
                    // The index comes from the cell's place, so a map bakes alike each time:
                    // column 4, row 3 gives 7 % 3 = 1.
                    p.environmentIndex = (col + row) % 3;
                    // Always set, since the baker refuses a stone without a sprite. Mirroring
                    // follows the half of the map whether or not 'sides' is given, and the row
                    // serves as sorting order.
                    p.sprite = std::pair<bool, int16_t>{at.X > FP::_0, static_cast<int16_t>(row)};
                    onCollider("Stone", TagManager::OBTACLES, Shape2D::Box({half, half}), false);
                    break;
                case '"':
                    p.spawnType = SpawnType::Enviroment;
                    p.envirType = EnvirType::Bush;
                    p.environmentIndex = (col * 7 + row) % 4;
                    onCollider("Bush", TagManager::GRASS, Shape2D::Box({half, half}), true);
                    break;
                case 'B':
                case 'R':
                    p.spawnType = SpawnType::BASEZONE;
                    p.isInverted = c == 'R' ? 1 : 0;
                    break;
                case 'z':
                    p.spawnType = SpawnType::BASEZONE;
                    p.fixedIndex = map.zoneRadius;
                    break;
                case 'e':
                case 'E':
                    p.spawnType = SpawnType::EXP;
                    p.isInverted = c == 'E' ? 1 : 0;
                    onCollider("Exp", TagManager::ITEM, Shape2D::Circle(half), true);
                    break;
                case 'h':
                    p.spawnType = SpawnType::MINIHP;
                    onCollider("Health", TagManager::ITEM, Shape2D::Circle(half), true);
                    break;
                case 's':
                    // No collider here, and OnBake ignores star points; BakeTextMap collects them
                    // afterwards.
                    p.spawnType = SpawnType::NORMALSTAR;
                    break;
                case 'S':
                    p.spawnType = SpawnType::SUPERSTAR;
                    break;
                case 'x':
                    p.spawnType = SpawnType::BOX_ITEM;
                    onCollider("Box", TagManager::INTERACTIVE, Shape2D::Box({half, half}), false);
                    break;
                case 'X':
                    p.spawnType = SpawnType::BIG_BOX_ITEM;
                    onCollider("BigBox", TagManager::INTERACTIVE, Shape2D::Box({half, half}), false);
                    break;
                default: {
                    const int32_t index = PlayerIndex(c);
                    // Continues the column loop, not the switch, so push_back is skipped and these
                    // cells leave no spawn point.
                    if (index < 0) continue;  // ground, wall and water
                    p.spawnType = SpawnType::Player;
                    p.fixedIndex = index;
                    // With three player groups, starts 0, 1 and 2 keep their index as the group
                    // and 3 upwards fall into group 0.
                    p.grassCrossGroup = index < map.playerGroups ? index : 0;
                    ++playerCount;
                    break;
                }
            }
            points.push_back(p);
        }
    }
    if (static_cast<int32_t>(colliders.size()) > StaticColliderSet::MaxColliders) {
        throw MapBakeError(map.name + ": " + std::to_string(colliders.size()) + " static colliders, at most " +
                           std::to_string(StaticColliderSet::MaxColliders));
    }
    (void)playerCount;
}

BakedMap BakeTextMap(std::string_view text, std::string_view fileName) {
    const TextMap map = ParseTextMap(text, fileName);
    BakedMap baked;
    baked.name = map.name;
    baked.halfSize = {FP::FromInt(map.halfWidth), FP::FromInt(map.halfHeight)};
    BuildMapScene(map, baked.colliders, baked.points);
    // The baker gets views of both vectors, so they must be complete: a later push_back could move
    // their storage.
    SpawnersMapBaker::OnBake({&baked.spawners, baked.colliders, baked.points});

    // Text maps carry their star spawners themselves; each one the map names is live.
    baked.spawners.NormalStarSpawners.clear();
    baked.spawners.SuperStarSpawners.clear();
    for (const SpawnPoint& p : baked.points) {
        if (p.spawnType != SpawnType::NORMALSTAR && p.spawnType != SpawnType::SUPERSTAR) continue;
        Spawner s{};
        s.SpawnType = p.spawnType;
        s.position = p.position;
        s.IsActive = true;
        (p.spawnType == SpawnType::NORMALSTAR ? baked.spawners.NormalStarSpawners : baked.spawners.SuperStarSpawners)
            .push_back(s);
    }
    if (baked.spawners.NormalStarSpawners.size() > 5 || baked.spawners.SuperStarSpawners.size() > 1) {
        throw MapBakeError(map.name + ": at most 5 star spawners and 1 super star spawner");
    }

    NavMeshBakeSettings settings;
    settings.Name = "Navmesh";
    // Navigation cells centred on the whole-unit points, where the map's markers stand.
    const FP margin = FP::_0_50 + FP::_0_25 / 2;
    // The margin is 0.5 + 0.125 = 0.625. For a half-width of 10 the bounds run from -10.625 to
    // 10.625, which is 85 cells of 0.25; the third cell then spans -10.125 to -9.875 and is
    // centred on -10.
    settings.BoundsMin = -baked.halfSize - FPVector2{margin, margin};
    settings.BoundsMax = baked.halfSize + FPVector2{margin, margin};
    settings.AgentRadius = FP::FromText("0.4");
    settings.CellSize = FP::_0_25;
    // Boxes lie on INTERACTIVE and bushes on GRASS, so neither blocks the mesh and paths may lead
    // through a cell with a box on it.
    settings.BlockingLayers = TagManager::Mask(TagManager::WALL) | TagManager::Mask(TagManager::WATER) |
                              TagManager::Mask(TagManager::OBTACLES);
    baked.navMesh = BakeNavMesh(StaticColliderSet(baked.colliders), settings);
    return baked;
}

}  // namespace Lockstep
