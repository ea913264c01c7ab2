/*
 * Describes skill effects as data and draws their glyphs. A constant table gives each listed skill
 * its look and signature, and SkillFxOf finds a row by type; SkillAreaRadius leans on it when the
 * skill's own data has no radius. Glyphs are polylines in a square from -1 to 1, built by Make
 * from the small arc and polar helpers. GlyphStrokes builds them all on its first call and keeps
 * them, so DrawGlyph only has to scale and orient the cached points and pass them to the painter
 * in three layers.
 */
#include "client/match/view/effects/skills/skill_fx.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "client/match/view/effects/effect_painter.h"

namespace Game {
namespace {

using Lockstep::SkillType;
using G = SkillGlyph;
using M = SkillMotion;
using A = SkillAnchor;
using L = SkillLook;

// One row a skill. Looks are shared by skills that act alike; glyph, motion, pace and count are each skill's
// own, so that no two skills read the same on the ground.
constexpr SkillFxRow kRows[] = {
    // The guns.
    {SkillType::GRAPE_SHOT, {L::GunCast, true}, G::Grapes, M::Scatter, A::AimMid, 2.2f, 5, 0.8f},
    {SkillType::SUPER_ROCKET, {L::GunCast, true}, G::Rocket, M::Travel, A::AimEnd, 0.9f, 1, 1.0f, true},
    {SkillType::BULLET_VOLLEY, {L::GunCast, true}, G::Barrels, M::Orbit, A::Caster, 0.6f, 5, 1.0f},
    {SkillType::SPREAD_SHOT, {L::GunCast, true}, G::Barrels, M::Scatter, A::Caster, 1.4f, 7, 1.0f},
    {SkillType::MULTI_BIG_SHOT, {L::GunCast, true}, G::Bomb, M::Travel, A::AimEnd, 1.2f, 3, 0.9f},
    {SkillType::SUPER_FALLING_ROCKET, {L::TargetArea, true}, G::Rocket, M::Rain, A::Area, 1.3f, 6, 0.45f},
    // The grenades spread over about their reach's sine of 15 degrees either side of the aim.
    {SkillType::SUPER_TRIPEBOMB, {L::TargetArea, true}, G::Bomb, M::Bounce, A::Area, 0.8f, 3, 0.45f, false, 1.8f},
    // The caster's own.
    {SkillType::SHIELD, {L::Bubble}, G::Hexagon, M::Spin, A::Caster, 0.15f, 1, 1.15f},
    {SkillType::INVISIBLE, {L::Veil}, G::DashedRing, M::Flicker, A::Caster, 0.5f, 1, 1.0f},
    {SkillType::BEYOND_GOD, {L::Aura}, G::Star, M::Rise, A::Caster, 0.7f, 4, 1.3f},
    {SkillType::NEUTRON_SHIELD, {L::WallShield, true}, G::Atom, M::Spin, A::AimMid, 0.8f, 1, 0.95f},
    // Areas at the aim.
    {SkillType::TIMER_BOMB, {L::TargetArea, true, true}, G::Clock, M::Tick, A::Area, 2.0f, 1, 0.6f},
    {SkillType::REAPER_SALIVA, {L::TargetArea, true}, G::Drop, M::Rise, A::Area, 0.9f, 5, 0.5f},
    {SkillType::HEALING_TURRET, {L::TargetArea, true}, G::Plus, M::Rise, A::Area, 0.6f, 3, 0.5f},
    {SkillType::ICE_BALL, {L::TargetArea, true}, G::Snowflake, M::Spin, A::Area, 0.25f, 1, 0.65f},
    {SkillType::SMOKE_BOMB, {L::TargetArea, true}, G::Cloud, M::Drift, A::Area, 0.12f, 5, 0.55f},
    {SkillType::BLACK_HOLE, {L::Vortex, true, true}, G::Spiral, M::Converge, A::Area, 0.9f, 3, 0.7f},
    // Areas around the caster.
    {SkillType::DUAL_ARENA, {L::CasterArea, true}, G::Swords, M::Pulse, A::Area, 1.0f, 1, 0.35f},
    {SkillType::SYMPHONY_OF_ROCK, {L::CasterArea, true}, G::Note, M::Ripple, A::Area, 0.8f, 3, 0.35f},
    {SkillType::EYE_OF_TEMPEST, {L::CasterArea, true}, G::Eye, M::Storm, A::Area, 0.35f, 3, 0.35f},
    {SkillType::LAZER_FAN, {L::Spinner, true}, G::None, M::Ripple, A::Area, 0.5f, 2, 0.5f},
    // Beams and cones.
    {SkillType::LASER, {L::Beam, true}, G::None, M::Travel, A::AimEnd, 2.5f, 5, 0.3f},
    {SkillType::DEADLY_BEAM, {L::Beam, true}, G::Bolt, M::Flicker, A::AimMid, 4.0f, 1, 0.8f, true},
    {SkillType::JUGEMENTSHOT, {L::Beam, true}, G::Crosshair, M::Converge, A::AimEnd, 1.0f, 1, 0.7f},
    {SkillType::FLAME_THROWER, {L::Fan, true}, G::Flame, M::Flicker, A::AimMid, 2.5f, 3, 0.45f},
    {SkillType::UPPER_CUT, {L::Fan, true}, G::Swoosh, M::Rise, A::AimMid, 1.2f, 2, 0.85f, true},
    {SkillType::ANGRY_SHOT, {L::Markers, true}, G::Angry, M::Converge, A::Marker, 2.0f, 1, 0.55f},
    // Moves.
    {SkillType::GHOST_FADE, {L::Dash, true}, G::Ghost, M::Trail, A::Caster, 1.0f, 3, 0.75f},
    {SkillType::CRAZY_CHARGE, {L::Dash, true}, G::Chevrons, M::Travel, A::Caster, 2.0f, 2, 0.6f, true},
    {SkillType::CLOSE_UP, {L::Dash, true}, G::Brackets, M::Converge, A::AimEnd, 1.5f, 1, 1.0f},
    {SkillType::ROLLING_SHOT, {L::Dash, true}, G::None, M::Ripple, A::Caster, 1.5f, 3, 1.6f},
    {SkillType::METEOR_SLAM, {L::Leap, true, true}, G::Crater, M::Converge, A::Area, 1.2f, 2, 0.7f},
    {SkillType::ROCKET_HOOK, {L::Rope, true}, G::Hook, M::Chain, A::Head, 1.0f, 6, 0.75f, true},
    {SkillType::HAM_THROW, {L::Orb, true}, G::Drumstick, M::Spin, A::Head, 1.5f, 1, 1.0f, false, 0.0f, true},
};

// SkillFxOf hands this out by reference for an unlisted type, so it has to live as long as the
// table does.
constexpr SkillFxRow kNoRow{};

using Stroke = std::vector<glm::vec2>;
using Strokes = std::vector<Stroke>;

// Angles run clockwise from the top, hence sine for x and cosine for y: 0 degrees gives (0, r) and
// 90 gives (r, 0).
glm::vec2 Polar(float degrees, float r) {
    const float a = glm::radians(degrees);
    return {r * std::sin(a), r * std::cos(a)};
}

// An arc from `from` to `to` degrees (clockwise from the top), or a whole circle.
Stroke Arc(glm::vec2 centre, glm::vec2 radii, float from = 0.0f, float to = 360.0f, int points = 20) {
    // `points` counts segments, so the stroke has one point more, and a whole circle ends on its
    // starting point. It is also the divisor below and must be at least 1. Angles may pass 360 or
    // run backwards: 270 to 450 goes from the left over the top to the right, and 270 to 90 goes
    // from the left under the bottom to the right.
    Stroke s;
    for (int i = 0; i <= points; ++i) {
        const float a = glm::radians(from + (to - from) * static_cast<float>(i) / static_cast<float>(points));
        s.push_back(centre + glm::vec2(radii.x * std::sin(a), radii.y * std::cos(a)));
    }
    return s;
}
Stroke Circle(glm::vec2 centre, float r, int points = 20) { return Arc(centre, {r, r}, 0.0f, 360.0f, points); }

// The same stroke turned by `degrees` about the middle of the square.
Stroke Turned(const Stroke& stroke, float degrees) {
    // Positive degrees turn clockwise, as in Polar: (0, 1) turned by 90 becomes (1, 0).
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    Stroke out;
    for (glm::vec2 p : stroke) out.push_back({p.x * c + p.y * s, -p.x * s + p.y * c});
    return out;
}

// Builds one glyph's strokes from scratch on each call; GlyphStrokes is what keeps the result.
// Closed outlines repeat their first point, as a stroke is just a run of points with no flag to
// close it.
Strokes Make(SkillGlyph glyph) {
    switch (glyph) {
        // No strokes, which makes DrawGlyph return before it draws.
        case G::None:
        case G::Count:
            return {};
        case G::Hexagon: {
            Stroke hex;
            // Seven points for six corners: the last, at 360 degrees, closes the outline. The
            // inner hexagon starts at 30 degrees, so its corners face the middles of the outer
            // edges.
            for (int i = 0; i <= 6; ++i) hex.push_back(Polar(60.0f * static_cast<float>(i), 1.0f));
            Stroke inner;
            for (int i = 0; i <= 6; ++i) inner.push_back(Polar(30.0f + 60.0f * static_cast<float>(i), 0.45f));
            return {hex, inner};
        }
        case G::Grapes:
            return {Circle({-0.42f, 0.05f}, 0.36f),
                    Circle({0.42f, 0.05f}, 0.36f),
                    Circle({0.0f, -0.6f}, 0.36f),
                    {{0.0f, 0.42f}, {0.15f, 0.95f}},
                    {{0.15f, 0.8f}, {0.55f, 0.95f}}};
        case G::Clock:
            return {Circle({0, 0}, 1.0f, 28),  {{0, 0.78f}, {0, 1.0f}},   {{0.78f, 0}, {1.0f, 0}},
                    {{0, -0.78f}, {0, -1.0f}}, {{-0.78f, 0}, {-1.0f, 0}}, {{0, 0}, {0.45f, 0.2f}}};
        case G::Rocket:
            return {{{0, 1.0f}, {0.32f, 0.5f}, {0.32f, -0.55f}, {-0.32f, -0.55f}, {-0.32f, 0.5f}, {0, 1.0f}},
                    {{0.32f, -0.2f}, {0.62f, -0.75f}, {0.32f, -0.6f}},
                    {{-0.32f, -0.2f}, {-0.62f, -0.75f}, {-0.32f, -0.6f}},
                    {{0, -0.7f}, {0, -1.0f}}};
        case G::DashedRing: {
            Strokes dashes;
            // Each dash covers 26 of its 45 degrees and leaves a gap of 19: the first runs from 0
            // to 26, the second starts at 45.
            for (int i = 0; i < 8; ++i) dashes.push_back(Arc({0, 0}, {1, 1}, 45.0f * i, 45.0f * i + 26.0f, 5));
            return dashes;
        }
        case G::Flame:
            // The outline is left open at the base. The arc after it starts where the outline
            // ends, at (0.5, -0.55), dips to -0.97 and returns to the outline's first point, so
            // the two must change together.
            return {{{-0.5f, -0.55f},
                     {-0.62f, 0.1f},
                     {-0.32f, 0.45f},
                     {-0.22f, 0.05f},
                     {0.0f, 1.0f},
                     {0.22f, 0.05f},
                     {0.32f, 0.45f},
                     {0.62f, 0.1f},
                     {0.5f, -0.55f}},
                    Arc({0, -0.55f}, {0.5f, 0.42f}, 90.0f, 270.0f, 10),
                    {{-0.18f, -0.55f}, {0.0f, 0.1f}, {0.18f, -0.55f}}};
        case G::Drop: {
            Stroke drop{{0, 1.0f}, {0.35f, 0.45f}};
            // The arc leaves out the top 110 degrees and runs clockwise round the bottom, from
            // about (0.51, 0.11) to (-0.51, 0.11). The points before and after it carry the sides
            // up to the tip, so the whole drop is one stroke.
            Stroke round = Arc({0, -0.25f}, {0.62f, 0.62f}, 55.0f, 305.0f, 16);
            drop.insert(drop.end(), round.begin(), round.end());
            drop.push_back({-0.35f, 0.45f});
            drop.push_back({0, 1.0f});
            return {drop,
                    Circle({-0.2f, -0.2f}, 0.12f, 8),
                    Circle({0.22f, -0.2f}, 0.12f, 8),
                    {{-0.18f, -0.55f}, {0.18f, -0.55f}}};
        }
        case G::Snowflake: {
            Strokes flake;
            for (int i = 0; i < 6; ++i) {
                const float a = 60.0f * static_cast<float>(i);
                flake.push_back({{0, 0}, Polar(a, 1.0f)});
                // A V with its point on the arm at 0.55 and its tips 30 degrees to either side.
                // Neighbouring arms are 60 degrees apart, so their tips coincide and the six Vs
                // join into a closed zigzag.
                flake.push_back({Polar(a - 30.0f, 0.78f), Polar(a, 0.55f), Polar(a + 30.0f, 0.78f)});
            }
            return flake;
        }
        case G::Crater: {
            Strokes crater{Circle({0, 0}, 0.38f, 16)};
            for (int i = 0; i < 7; ++i) {
                // Seven steps of 51.4 degrees come to 359.8, close enough to a full turn for even
                // spacing. Each jag starts just outside the inner circle, at 0.42 against 0.38,
                // and kinks 12 degrees one way and then back past its start.
                const float a = 51.4f * static_cast<float>(i) + 10.0f;
                crater.push_back({Polar(a, 0.42f), Polar(a + 12.0f, 0.7f), Polar(a - 6.0f, 1.0f)});
            }
            return crater;
        }
        case G::Spiral: {
            Strokes arms;
            for (int arm = 0; arm < 3; ++arm) {
                Stroke s;
                for (int i = 0; i <= 16; ++i) {
                    const float t = static_cast<float>(i) / 16.0f;
                    // Angle and radius grow together: each arm turns 300 degrees while its radius
                    // goes from 0.12 to 1. The arm starting at 120 degrees therefore ends at 420,
                    // which is 60 on the rim.
                    s.push_back(Polar(120.0f * static_cast<float>(arm) + 300.0f * t, 0.12f + 0.88f * t));
                }
                arms.push_back(s);
            }
            return arms;
        }
        case G::Chevrons:
            return {{{-0.7f, -1.0f}, {0, -0.45f}, {0.7f, -1.0f}},
                    {{-0.7f, -0.3f}, {0, 0.25f}, {0.7f, -0.3f}},
                    {{-0.7f, 0.4f}, {0, 0.95f}, {0.7f, 0.4f}}};
        case G::Hook: {
            Stroke hook{{-0.25f, 0.74f}, {-0.25f, -0.2f}};
            // Runs backwards from 270 to 90 degrees so that the bend passes under the bottom. Its
            // first point is the shaft's lower end, (-0.25, -0.2), which lets both be joined into
            // one stroke.
            const Stroke curve = Arc({0.15f, -0.2f}, {0.4f, 0.55f}, 270.0f, 90.0f, 12);
            hook.insert(hook.end(), curve.begin(), curve.end());
            hook.push_back({0.55f, 0.3f});
            // The eyelet's centre at 0.86 less its radius of 0.12 gives 0.74, the top of the
            // shaft, so the two touch.
            return {hook, {{0.55f, 0.3f}, {0.3f, 0.05f}}, Circle({-0.25f, 0.86f}, 0.12f, 8)};
        }
        case G::Brackets: {
            Strokes marks{Circle({0, 0}, 0.22f, 12)};
            for (int i = 0; i < 4; ++i) {
                const float a = 45.0f + 90.0f * static_cast<float>(i);
                // A closed triangle on each diagonal, its tip pointing inwards at 0.55 and its
                // base 24 degrees wide on the rim.
                marks.push_back(
                    {Polar(a - 12.0f, 1.0f), Polar(a, 0.55f), Polar(a + 12.0f, 1.0f), Polar(a - 12.0f, 1.0f)});
            }
            return marks;
        }
        case G::Crosshair:
            return {Circle({0, 0}, 0.7f, 24),  Circle({0, 0}, 0.12f, 8), {{0, 0.35f}, {0, 1.0f}},
                    {{0, -0.35f}, {0, -1.0f}}, {{0.35f, 0}, {1.0f, 0}},  {{-0.35f, 0}, {-1.0f, 0}}};
        case G::Atom: {
            // One narrow ellipse used three times; turning it by 60 degrees each way spaces the
            // orbits evenly.
            const Stroke orbit = Arc({0, 0}, {0.38f, 1.0f}, 0.0f, 360.0f, 24);
            return {Turned(orbit, 60.0f), Turned(orbit, -60.0f), orbit, Circle({0, 0}, 0.16f, 8)};
        }
        case G::Star: {
            Stroke star;
            // Even points lie on the rim and odd ones at 0.42. The eleventh, number 10, is even
            // and at 360 degrees, so it falls on the first and closes the star.
            for (int i = 0; i <= 10; ++i) star.push_back(Polar(36.0f * static_cast<float>(i), i % 2 ? 0.42f : 1.0f));
            return {star};
        }
        case G::Cloud:
            // The three arcs run clockwise over the left, top and right. The base line joins the
            // outer arcs' lower ends, at -0.6 and -0.57; it slopes slightly because their radii
            // differ.
            return {Arc({-0.5f, -0.15f}, {0.45f, 0.45f}, 180.0f, 360.0f, 10),
                    Arc({0.05f, 0.2f}, {0.55f, 0.55f}, 270.0f, 450.0f, 12),
                    Arc({0.55f, -0.15f}, {0.42f, 0.42f}, 0.0f, 180.0f, 10),
                    {{-0.5f, -0.6f}, {0.55f, -0.57f}}};
        case G::Swoosh: {
            // Taking the arrowhead's tip from the arc's last point, about (0.37, 0.78), keeps it
            // attached if the arc's angles or radii change. The other two arrowhead points are
            // fixed and would need moving by hand.
            Stroke arc = Arc({0.6f, -0.6f}, {1.3f, 1.4f}, 270.0f, 350.0f, 12);
            return {
                arc, {{0.05f, 0.98f}, arc.back(), {0.12f, 0.5f}}, Arc({0.6f, -0.6f}, {0.8f, 0.85f}, 275.0f, 345.0f, 8)};
        }
        case G::Plus:
            return {{{-0.3f, 1.0f},
                     {0.3f, 1.0f},
                     {0.3f, 0.3f},
                     {1.0f, 0.3f},
                     {1.0f, -0.3f},
                     {0.3f, -0.3f},
                     {0.3f, -1.0f},
                     {-0.3f, -1.0f},
                     {-0.3f, -0.3f},
                     {-1.0f, -0.3f},
                     {-1.0f, 0.3f},
                     {-0.3f, 0.3f},
                     {-0.3f, 1.0f}}};
        case G::Swords:
            return {{{-0.85f, -0.85f}, {0.85f, 0.85f}},
                    {{0.85f, -0.85f}, {-0.85f, 0.85f}},
                    {{-0.85f, -0.35f}, {-0.35f, -0.85f}},
                    {{0.85f, -0.35f}, {0.35f, -0.85f}}};
        case G::Angry:
            // The mouth is the top of an ellipse: it peaks at y -0.4 and its ends drop to about
            // -0.58, which makes it a frown.
            return {Circle({0, 0}, 1.0f, 24),
                    {{-0.6f, 0.45f}, {-0.15f, 0.2f}},
                    {{0.6f, 0.45f}, {0.15f, 0.2f}},
                    Arc({0, -0.75f}, {0.45f, 0.35f}, 300.0f, 420.0f, 8)};
        case G::Note:
            return {Arc({-0.55f, -0.65f}, {0.3f, 0.22f}),
                    Arc({0.45f, -0.45f}, {0.3f, 0.22f}),
                    {{-0.27f, -0.62f}, {-0.27f, 0.8f}, {0.73f, 1.0f}, {0.73f, -0.42f}},
                    {{-0.27f, 0.5f}, {0.73f, 0.7f}}};
        case G::Eye:
            // Each lid belongs to a circle centred on the opposite side of the eye. They meet near
            // x -1 and 1, with ends only about 0.05 apart in y.
            return {Arc({0, -0.6f}, {1.15f, 1.15f}, 300.0f, 420.0f, 14),
                    Arc({0, 0.6f}, {1.15f, 1.15f}, 120.0f, 240.0f, 14), Circle({0, 0}, 0.28f, 12)};
        case G::Drumstick:
            // The arc covers 310 degrees, ending at 560, which is 200. The gap from 200 to 250 is
            // at the lower left, where the two lines of the bone come in.
            return {Arc({0.25f, 0.3f}, {0.6f, 0.6f}, 250.0f, 560.0f, 18),
                    {{-0.2f, -0.05f}, {-0.6f, -0.5f}},
                    {{0.0f, -0.25f}, {-0.4f, -0.7f}},
                    Circle({-0.75f, -0.5f}, 0.18f, 8),
                    Circle({-0.5f, -0.82f}, 0.18f, 8)};
        case G::Bolt:
            return {{{0.25f, 1.0f}, {-0.35f, 0.05f}, {0.15f, 0.05f}, {-0.25f, -1.0f}}};
        case G::Bomb:
            return {Circle({-0.1f, -0.2f}, 0.7f, 20),
                    {{0.35f, 0.35f}, {0.6f, 0.75f}, {0.85f, 0.7f}},
                    {{0.85f, 0.7f}, {1.0f, 1.0f}},
                    {{0.85f, 0.7f}, {1.0f, 0.55f}}};
        case G::Ghost: {
            // The dome ends on the right at (0.7, 0.2). The loop then walks the hem from right to
            // left, alternating between -1 and -0.75, and the copy of the first point closes the
            // left side.
            Stroke ghost = Arc({0, 0.2f}, {0.7f, 0.75f}, 270.0f, 450.0f, 12);
            for (int i = 0; i <= 6; ++i) {
                const float x = 0.7f - 1.4f * static_cast<float>(i) / 6.0f;
                ghost.push_back({x, i % 2 ? -0.75f : -1.0f});
            }
            ghost.push_back(ghost.front());
            return {ghost, Circle({-0.25f, 0.3f}, 0.12f, 8), Circle({0.25f, 0.3f}, 0.12f, 8)};
        }
        case G::Barrels: {
            Strokes guns;
            // The centres at 0.8 plus a radius of 0.2 just reach the edge of the square.
            for (int i = 0; i < 6; ++i) guns.push_back(Circle(Polar(60.0f * static_cast<float>(i), 0.8f), 0.2f, 8));
            return guns;
        }
    }
    // Reached only for a value outside the enumerators. With no default label above, a compiler
    // that checks enum switches can point out a new glyph that has no case.
    return {};
}

}  // namespace

std::span<const SkillFxRow> SkillFxRows() { return kRows; }

float SkillAreaRadius(SkillType type, float dataRadius, float dataRange) {
    // The first positive value wins: the data's radius, then the row's, then the range. With no
    // data radius and a range of 7, SUPER_TRIPEBOMB gets its row's 1.8, while ICE_BALL, whose row
    // sets none, gets 7.
    if (dataRadius > 0.0f) return dataRadius;
    const float own = SkillFxOf(type).areaRadius;
    return own > 0.0f ? own : dataRange;
}

const SkillFxRow& SkillFxOf(SkillType type) {
    // A linear search in table order, so a second row for the same type would never be found.
    for (const SkillFxRow& row : kRows)
        if (row.type == type) return row;
    return kNoRow;
}

const std::vector<std::vector<glm::vec2>>& GlyphStrokes(SkillGlyph glyph) {
    // Filled on the first call, with glyph g at index g. Count sets the array's size, so it must
    // stay the last enumerator and new glyphs go before it.
    static const std::array<Strokes, static_cast<std::size_t>(G::Count)> strokes = [] {
        std::array<Strokes, static_cast<std::size_t>(G::Count)> all;
        for (std::size_t g = 0; g < all.size(); ++g) all[g] = Make(static_cast<SkillGlyph>(g));
        return all;
    }();
    static const Strokes none;
    const auto index = static_cast<std::size_t>(glyph);
    // Count and anything above it get the shared empty list, which is static because a reference
    // to it is returned.
    return index < strokes.size() ? strokes[index] : none;
}

void DrawGlyph(const EffectPainter& painter, SkillGlyph glyph, const GlyphPlacement& at, glm::vec4 core,
               glm::vec4 tone) {
    const Strokes& strokes = GlyphStrokes(glyph);
    if (strokes.empty() || at.size <= 0.0f) return;
    const float turn = glm::radians(at.yawDegrees);
    // Standing glyphs lie in the world's x-y plane, where a yaw of 0 puts the top towards +y and
    // 90 turns it clockwise to +x. Flat ones take their top from the ground direction of the yaw
    // and their right side from 90 degrees further on.
    const glm::vec3 up = at.standing ? glm::vec3(std::sin(turn), std::cos(turn), 0) : GroundDirection(at.yawDegrees);
    const glm::vec3 right =
        at.standing ? glm::vec3(std::cos(turn), -std::sin(turn), 0) : GroundDirection(at.yawDegrees + 90.0f);
    // Strokes thick enough to read at match size, thinner on a small glyph; under them a soft band of the
    // house ink, so that the light reads on bright ground as well as dark.
    const float glow = std::clamp(at.size * 0.5f, 0.3f, 0.7f), line = glow * 0.45f;
    // Scaled by the core's alpha, so the dark band fades out with the glyph instead of lingering
    // after it.
    const glm::vec4 ink{kGlyphInk.r, kGlyphInk.g, kGlyphInk.b, 0.6f * core.a};
    std::vector<std::vector<glm::vec3>> placed;
    for (const Stroke& stroke : strokes) {
        std::vector<glm::vec3>& points = placed.emplace_back();
        points.reserve(stroke.size());
        // The square reaches 1 from its middle, so multiplying by the size makes it the half size
        // in world units.
        for (glm::vec2 p : stroke) points.push_back(at.centre + (right * p.x + up * p.y) * at.size);
    }
    // One pass over all strokes for each layer, widest first, so that where strokes cross, the ink
    // of one is not submitted after the bright core of another. At size 1 the widths are 0.7, 0.5
    // and 0.225.
    for (const auto& points : placed) painter.Path(points, glow * 1.4f, ink, !at.standing);
    for (const auto& points : placed) painter.Path(points, glow, tone, !at.standing);
    for (const auto& points : placed) painter.Path(points, line, core, !at.standing);
}

}  // namespace Game
