/*
 * Builds the drawn map from text maps and probes the resulting meshes from above, checking heights
 * and colours at chosen ground points instead of comparing vertices. HeightAt does the probing,
 * ColourAt builds on it, and CellWorld turns a column and row into the point to probe. The first
 * tests work on plain mesh data. The last two put a MapView on a headless display driven by a
 * virtual clock, where a frame is drawn only after the draw handler is connected, the clock
 * advanced and the loop run; the counters and the screenshot are read after that.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "client/match/view/map/map_view.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/frame_stats.h"
#include "platform/engine/render/image.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "tests/sim/core/map/map_text.h"

namespace Game {
namespace {

// The top of the mesh straight above a ground point (-1 when nothing is over it).
float HeightAt(const Engine::MeshData& mesh, float x, float z) {
    // The start value doubles as the answer for empty space, so the tests read a result under -0.9
    // as no surface here. A surface lower than -1 would also be reported as -1.
    float top = -1.0f;
    // Three indices make a triangle. Writing the bound as i + 2 < size keeps an empty mesh from
    // wrapping the unsigned size below zero and drops an incomplete last triangle.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
        // Twice the signed area of the triangle as seen from above. An upright face has none, and
        // dividing by it would give meaningless weights, so the sides of walls are skipped and
        // only tops and slopes count.
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::fabs(d) < 1e-9f) continue;
        // The weights of the corners at the point, measured on the ground plane. With a at (0, 0),
        // b at (1, 0), c at (0, 1) and the point (0.25, 0.25), d is 1, u is 0.5, and v and w are
        // 0.25 each. Dividing by the signed d makes the result the same for either winding.
        const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        const float w = 1.0f - u - v;
        // A negative weight puts the point outside that edge. A weight of zero is on the edge and
        // still counts.
        if (u < 0 || v < 0 || w < 0) continue;
        // The same weights blend the corner heights, which gives the height of a sloping face at
        // the point itself.
        top = std::max(top, u * a.y + v * b.y + w * c.y);
    }
    return top;
}

TEST(MapView, WallsStandExactlyWhereTheSimulationsWallsAre) {
    for (const char* file : {"team_star.txt", "king.txt", "survival.txt"}) {
        SCOPED_TRACE(file);
        const std::string text = Lockstep::test::ReadMapText(file);
        const Lockstep::TextMap map = Lockstep::ParseTextMap(text, file);
        const Lockstep::BakedMap baked = Lockstep::BakeTextMap(text, file);
        const MapMeshes meshes = BuildMapMeshes(map, MapThemeOf(file));
        int wallCells = 0;
        for (const Lockstep::StaticColliderData& c : baked.colliders) {
            if (c.Tag != "Wall") continue;
            // Simulation numbers are fixed point with 16 fractional bits, so a raw 98304 is 1.5.
            // The simulation's flat Y is the view's z, with its sign kept.
            const float cx = static_cast<float>(c.Position.X.RawValue) / 65536.0f;
            const float cz = static_cast<float>(c.Position.Y.RawValue) / 65536.0f;
            const float half = static_cast<float>(c.Shape.BoxExtents.X.RawValue) / 65536.0f;
            // Probes the middle of each one-unit cell along the collider's x extent: a centre of 2
            // and a half width of 1.5 give 1, 2 and 3. The depth is probed only on the centre
            // line.
            for (float x = cx - half + 0.5f; x < cx + half; x += 1.0f, ++wallCells)
                EXPECT_GT(HeightAt(meshes.solid, x, cz), 1.2f) << "no wall drawn at " << x << ", " << cz;
        }
        // Without this, a map whose colliders carried no "Wall" tag would pass with nothing
        // probed.
        EXPECT_GT(wallCells, 0);
        // Open ground is flat: nothing drawn there reaches knee height.
        for (int row = 0; row < map.Height(); ++row)
            for (int col = 0; col < map.Width(); ++col)
                if (map.At(col, row) == '.') {
                    const glm::vec3 p = CellWorld(map, col, row);
                    // The centre and two points towards opposite corners, so that a piece leaning
                    // in from a neighbouring cell is caught as well. Ground with no mesh over it
                    // reads -1 and passes too.
                    for (glm::vec2 d : {glm::vec2(0.0f), glm::vec2(0.3f, 0.3f), glm::vec2(-0.3f, -0.3f)})
                        EXPECT_LT(HeightAt(meshes.solid, p.x + d.x, p.z + d.y), 0.3f) << "at " << col << ", " << row;
                }
    }
}

// Each kind of cell becomes its own piece: a grid with one of each, and where each piece went.
TEST(MapView, EachCellKindBecomesItsPiece) {
    // The middle row is the one under test: column 1 is a stone, 2 a bush, 3 water, 4 a wall and 5
    // a base. A half-size of 3 by 1 means 7 columns and 3 rows, the centre cell included.
    const Lockstep::TextMap map = Lockstep::ParseTextMap(
        "name: Fixture\nhalf-size: 3 1\nmap:\n"
        "#######\n"
        "#o\"~#B#\n"
        "#######\n",
        "fixture.txt");
    const MapMeshes meshes = BuildMapMeshes(map);
    auto at = [&](int col) { return CellWorld(map, col, 1); };
    const float stone = HeightAt(meshes.solid, at(1).x, at(1).z);
    EXPECT_GT(stone, 0.8f) << "a stone stands at its cell";
    EXPECT_LT(stone, 1.2f) << "lower than a wall";
    EXPECT_LT(HeightAt(meshes.solid, at(2).x, at(2).z), 0.3f) << "a bush is not solid";
    EXPECT_GT(HeightAt(meshes.bushes, at(2).x, at(2).z), 0.5f) << "a bush clump stands at its cell";
    // Below zero here means the -1 of no surface, since leaves are kept in a mesh apart from the
    // solid one.
    EXPECT_LT(HeightAt(meshes.bushes, at(1).x, at(1).z), 0.0f) << "no leaves over the stone";
    EXPECT_LT(HeightAt(meshes.solid, at(3).x, at(3).z), 0.05f) << "a lone water cell lies flat";
    EXPECT_GT(HeightAt(meshes.water, at(3).x, at(3).z), HeightAt(meshes.solid, at(3).x, at(3).z))
        << "and its surface is over it";
    EXPECT_GT(HeightAt(meshes.solid, at(4).x, at(4).z), 1.2f) << "a wall cell inside the map";
    EXPECT_GT(HeightAt(meshes.solid, at(5).x, at(5).z), 0.2f) << "the base stands a little proud";
    EXPECT_LT(HeightAt(meshes.solid, at(5).x, at(5).z), 0.4f);
    // The water surface must not spread past its own cell: these columns have to read the -1 of no
    // surface.
    for (int col : {1, 2, 4, 5}) EXPECT_LT(HeightAt(meshes.water, at(col).x + 0.01f, at(col).z), -0.9f) << col;
}

// A pool sinks into the ground inside a kerb along every edge that meets dry ground, and none between its own
// cells; a lone cell is a round puddle; the court's fountains carry posts where the kerb turns.
TEST(MapView, PoolsHaveBanksAndALoneCellIsAPuddle) {
    const std::string text =
        "name: Fixture\nhalf-size: 3 3\nmap:\n"
        "#######\n"
        "#.....#\n"
        "#.~~..#\n"
        "#.....#\n"
        "#...~.#\n"
        "#.....#\n"
        "#######\n";
    const Lockstep::TextMap map = Lockstep::ParseTextMap(text, "fixture.txt");
    // The two-cell pool and the single cell are far enough apart that neither shares an edge with
    // the other. Cells are one unit wide, so the offsets of 0.5 below land exactly on a cell's
    // border.
    const glm::vec3 left = CellWorld(map, 2, 2), right = CellWorld(map, 3, 2), puddle = CellWorld(map, 4, 4);
    for (const MapTheme theme : {MapTheme::Garden, MapTheme::Court, MapTheme::Isle}) {
        SCOPED_TRACE(static_cast<int>(theme));
        const MapMeshes meshes = BuildMapMeshes(map, theme);
        EXPECT_LT(HeightAt(meshes.solid, left.x, left.z), -0.2f) << "the basin is sunk";
        EXPECT_GT(HeightAt(meshes.water, left.x, left.z), HeightAt(meshes.solid, left.x, left.z));
        // The border shared by the two water cells, which must be as deep as the basin itself.
        EXPECT_LT(HeightAt(meshes.solid, left.x + 0.5f, left.z), -0.2f) << "no kerb between two water cells";
        const float bank = HeightAt(meshes.solid, right.x + 0.5f, right.z);
        EXPECT_GT(bank, 0.08f) << "a kerb stands where the pool meets dry ground";
        EXPECT_LT(bank, 0.3f) << "and stays low";
        EXPECT_GT(HeightAt(meshes.solid, right.x, right.z - 0.5f), 0.08f) << "on the near side too";
        EXPECT_GT(HeightAt(meshes.water, puddle.x, puddle.z), HeightAt(meshes.solid, puddle.x, puddle.z));
        // A point 0.45 off on both axes is about 0.64 from the centre, outside the largest circle
        // that fits a cell, 0.5 in radius, yet still within the cell's square.
        EXPECT_LT(HeightAt(meshes.water, puddle.x + 0.45f, puddle.z + 0.45f), -0.9f) << "a puddle is round";
        EXPECT_GT(HeightAt(meshes.solid, puddle.x + 0.45f, puddle.z + 0.45f), -0.01f) << "with ground at its corners";
        // An outer corner of the pool, where two kerbs meet. The height is compared with the plain
        // kerb and not with a fixed number, so each theme may choose its own kerb height.
        const float corner = HeightAt(meshes.solid, right.x + 0.5f, right.z + 0.5f);
        if (theme == MapTheme::Court)
            EXPECT_GT(corner, bank + 0.1f) << "a marble post where the fountain's kerb turns";
        else
            EXPECT_LT(corner, bank + 0.05f);
    }
}

// The colour of the topmost face of the mesh straight above a ground point.
glm::u8vec4 ColourAt(const Engine::MeshData& mesh, float x, float z) {
    float top = -1.0f;
    glm::u8vec4 colour{};
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Engine::Vertex& a = mesh.vertices[mesh.indices[i]];
        Engine::MeshData face;
        // A mesh of this single face lets HeightAt decide whether the point is under it, so both
        // helpers agree on edges and upright faces.
        face.vertices = {a, mesh.vertices[mesh.indices[i + 1]], mesh.vertices[mesh.indices[i + 2]]};
        face.indices = {0, 1, 2};
        const float height = HeightAt(face, x, z);
        // The face takes its first corner's colour, so the answer is exact only for faces of one
        // colour. Between faces of equal height the earlier one wins, and with no face above the
        // point the colour stays zero.
        if (height > top) top = height, colour = a.colour;
    }
    return colour;
}

TEST(MapView, EachSideSeesItsOwnBaseBlue) {
    const Lockstep::TextMap map = Lockstep::ParseTextMap(
        "name: Fixture\nhalf-size: 4 1\nmap:\n"
        "#########\n"
        "#B.....R#\n"
        "#########\n",
        "fixture.txt");
    const glm::vec3 blue = CellWorld(map, 1, 1), red = CellWorld(map, 7, 1);
    for (bool fromRed : {false, true}) {
        SCOPED_TRACE(fromRed ? "seen from red" : "seen from blue");
        const MapMeshes meshes = BuildMapMeshes(map, MapTheme::Garden, true, fromRed);
        // Beside the white mark in the middle of each pad.
        const glm::u8vec4 ours = ColourAt(meshes.solid, (fromRed ? red.x : blue.x) + 0.4f, 0.4f);
        const glm::u8vec4 theirs = ColourAt(meshes.solid, (fromRed ? blue.x : red.x) + 0.4f, 0.4f);
        EXPECT_GT(ours.b, ours.r) << "one's own base is blue";
        EXPECT_GT(theirs.r, theirs.b) << "the other side's is red";
    }
}

TEST(MapView, PointsAndBushViewers) {
    const Lockstep::TextMap map = Lockstep::ParseTextMap(Lockstep::test::ReadMapText("team_star.txt"), "team_star.txt");
    MapPoints points = MapPoints::FromTextMap(map);
    // Both bases are optional and are dereferenced below, so a map without them must stop the test
    // here.
    ASSERT_TRUE(points.baseBlue && points.baseRed);
    EXPECT_LT(points.baseBlue->x, 0.0f);
    EXPECT_EQ(*points.baseRed, -*points.baseBlue);  // the halves mirror each other
    points.FlipLockBase();
    EXPECT_EQ(points.lockBasePosition, *points.baseRed);
    EXPECT_EQ(points.lockBaseYawDegrees, 180.0f);

    // An invisible enemy opens no bush; an invisible teammate does; no more than the shader holds.
    std::vector<BushViewer> heroes = {{{1, 0, 1}, false, true}, {{2, 0, 2}, true, true}, {{3, 0, 3}, false, false}};
    std::vector<glm::vec3> out;
    EXPECT_EQ(CollectBushPositions(heroes, out), 2u);
    EXPECT_EQ(out[0], glm::vec3(2, 0, 2));
    // Twenty viewers on one spot still fill the list to its limit, so equal positions are counted
    // separately.
    heroes.assign(20, BushViewer{{0, 0, 0}, true, false});
    EXPECT_EQ(CollectBushPositions(heroes, out), kMaxBushPositions);
}

TEST(MapView, ADestroyedBushIsNoLongerDrawnUntilItGrowsBack) {
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Engine::Display display{loop, {.width = 64, .height = 64, .headless = true}};
    const Lockstep::TextMap map = Lockstep::ParseTextMap(
        "name: Fixture\nhalf-size: 3 1\nmap:\n"
        "#######\n"
        "#\".\"..#\n"
        "#######\n",
        "fixture.txt");
    MapView view(map);
    const std::size_t whole = view.TriangleCount();
    const std::size_t oneBush = BuildMapMeshes(map).bushClumps.at(0).leaves.TriangleCount();
    Engine::Camera camera;
    camera.target = {0.0f, 0.0f, 0.0f};
    camera.viewHeight = 8.0f;
    // The handler holds the camera and the view by reference and runs inside RunFrame, so both
    // must be alive whenever a frame is run.
    display.drawWorld.Connect([&](Engine::Renderer& r) {
        r.BeginWorld(camera);
        view.Draw(r, 0.0f);
        r.EndWorld();
    });
    // Runs one whole frame and returns the draw calls of that frame, so a change to the view shows
    // up only in a call made after it.
    auto drawCalls = [&] {
        display.RequestScreenshot((std::filesystem::temp_directory_path() / "bushes.png").string());
        clock.Advance(0.016);
        loop.RunFrame();
        return display.LastFrame().drawCalls;
    };
    const int allDraws = drawCalls();

    // The return value tells whether a bush stands at the point. Column 2 is open ground between
    // the two bushes.
    EXPECT_FALSE(view.SetBushGone(CellWorld(map, 2, 1), true)) << "no bush on that cell";
    ASSERT_TRUE(view.SetBushGone(CellWorld(map, 1, 1), true));
    EXPECT_EQ(view.TriangleCount(), whole - oneBush);
    ASSERT_TRUE(view.SetBushGone(CellWorld(map, 3, 1), true));
    // Nor is the mask of where their outline reaches: nothing else here is outlined.
    EXPECT_EQ(drawCalls(), allDraws - 2) << "with every bush gone the bushes are not drawn";
    ASSERT_TRUE(view.SetBushGone(CellWorld(map, 1, 1), false));
    ASSERT_TRUE(view.SetBushGone(CellWorld(map, 3, 1), false));
    EXPECT_EQ(view.TriangleCount(), whole);
    EXPECT_EQ(drawCalls(), allDraws);
}

TEST(MapView, TheTeamStarMapRendersWithinBudgetAndFillsTheScreen) {
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Engine::Display display{loop, {.width = 1280, .height = 720, .headless = true}};
    display.background = {1.0f, 0.0f, 1.0f, 1.0f};  // a colour no part of the map uses
    const Lockstep::TextMap map = Lockstep::ParseTextMap(Lockstep::test::ReadMapText("team_star.txt"), "team_star.txt");
    MapView view(map);
    Engine::Camera camera;
    camera.target = {0.0f, 0.0f, -0.6f};
    camera.viewHeight = 15.5f;
    display.drawWorld.Connect([&](Engine::Renderer& r) {
        r.BeginWorld(camera);
        view.Draw(r, 0.4f);
        r.EndWorld();
    });
    const char* out = std::getenv("FRACAS_SCREENSHOT_DIR");
    const std::filesystem::path path =
        std::filesystem::path(out ? out : std::filesystem::temp_directory_path().string()) / "team_star_map.png";
    display.RequestScreenshot(path.string());
    clock.Advance(0.016);
    loop.RunFrame();
    // Checked before loading, since a picture left at the same path by an earlier run would
    // otherwise be read as this one.
    ASSERT_EQ(display.ScreenshotsSaved(), 1);
    EXPECT_TRUE(display.LastFrame().WithinBudget())
        << display.LastFrame().drawCalls << " draws, " << display.LastFrame().triangles << " triangles";
    // The map takes a small share of a busy frame's triangles, leaving the rest to heroes and shots.
    EXPECT_LT(view.TriangleCount(), 20000u);
    const Engine::Image shot = Engine::LoadImage(path.string());
    int background = 0;
    // Every eighth pixel each way is enough for a gap of any size worth seeing: 160 by 90 samples
    // at 1280 by 720. A gap narrower than that can slip between them.
    for (int y = 0; y < shot.height; y += 8)
        for (int x = 0; x < shot.width; x += 8)
            if (shot.At(x, y) == glm::u8vec4(255, 0, 255, 255)) ++background;
    EXPECT_EQ(background, 0) << "the void shows beyond the map";
}

}  // namespace
}  // namespace Game
