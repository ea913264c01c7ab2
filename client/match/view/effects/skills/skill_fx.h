#pragma once
// What makes each skill's effect its own. Every skill type has one row: the look it shares with skills that
// act alike (an area at the aim, a beam, a dash), and over it a signature of its own: a glyph drawn in light,
// after the skill's icon (a snowflake for the ice ball, a clock for the timer bomb, a note for the rock
// turret), where it stands, and a motion with its own pace and count (rings that ripple out, pluses that
// rise, shells that rain down). One painter reads the rows; a skill is changed by changing its row.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "sim/core/frame/enums/combat_enums.h"

namespace Game {

class EffectPainter;

inline constexpr glm::vec4 kGlyphInk{0.106f, 0.122f, 0.231f, 1.0f};  // the interface's outline ink, #1B1F3B

enum class SkillLook : uint8_t {
    None,
    GunCast,     // a charge at the caster; the fan or target area of the shots first
    Bubble,      // a shell around the caster
    Veil,        // the caster fades out: rings only its own side sees
    Aura,        // a bright crown of rays around the caster
    WallShield,  // an arc wall in front of the caster
    TargetArea,  // a circle at the aimed point, filled once active
    CasterArea,  // a circle around the caster
    Vortex,      // a swirling circle at the aimed point
    Beam,        // a line from the caster along the aim, thin while booting, wide once active
    Fan,         // a wedge in front of the caster
    Markers,     // circles that step from angle to angle in front of the caster
    Spinner,     // rays turning around the caster
    Dash,        // a streak behind the caster along its run
    Leap,        // the landing circle first, a blast on landing
    Rope,        // a line from the caster to the flying hook
    Orb,         // a spinning ball where the skill is, hidden near the caster
};

// The skill's picture, drawn in strokes of light on the ground (or standing, for what rises).
enum class SkillGlyph : uint8_t {
    None,
    Hexagon,     // shield
    Grapes,      // grape shot
    Clock,       // timer bomb
    Rocket,      // super rocket, rocket rain
    DashedRing,  // invisible
    Flame,       // flamethrower
    Drop,        // reaper goo
    Snowflake,   // ice ball
    Crater,      // meteor slam
    Spiral,      // black hole
    Chevrons,    // crazy charge
    Hook,        // rocket hook
    Brackets,    // close up
    Crosshair,   // judgement shot
    Atom,        // neutron shield
    Star,        // beyond godlike
    Cloud,       // smoke bomb
    Swoosh,      // uppercut
    Plus,        // healing turret
    Swords,      // dual arena
    Angry,       // angry shot
    Note,        // symphony of rock
    Eye,         // eye of the tempest
    Drumstick,   // ham throw
    Bolt,        // deadly beam
    Bomb,        // triple bomb, the big shells
    Ghost,       // ghost fade
    Barrels,     // bullet volley, spread shot: the ring of guns
    Count,
};

// How the signature moves over the skill's life; `rate` is its pace in cycles a second, `count` its pieces.
enum class SkillMotion : uint8_t {
    Still,
    Spin,      // the glyph turns
    Pulse,     // the glyph beats and sends out a ring on each beat
    Orbit,     // small rings circle the anchor
    Rise,      // small standing copies of the glyph float up and fade
    Converge,  // rings and sparks close in on the anchor
    Ripple,    // rings spread out from the anchor
    Travel,    // pieces run along the aim from the caster
    Rain,      // streaks fall onto the area and splash
    Flicker,   // the glyph wavers in and out
    Bounce,    // balls hop from the caster to the area
    Trail,     // fading copies of the glyph along the run
    Tick,      // a clock hand steps round and the fuse ring closes
    Drift,     // soft puffs wander about the area
    Chain,     // links along the line to the head
    Scatter,   // pellets fly out through the fan
    Storm,     // arms swirl round the area and a bolt strikes within it
};

// Where the signature stands.
enum class SkillAnchor : uint8_t {
    Area,    // the skill's area (its aim, or its caster for an area around the caster)
    Caster,  // the caster's feet
    Head,    // the flying part (a hook, a thrown ham)
    AimEnd,  // the far end of the aim
    AimMid,  // halfway along the aim
    Marker,  // the marker shown (an arena's blasts)
};

struct SkillLookRow {
    SkillLook look = SkillLook::None;
    bool areaFirst = false;  // the area shows while the skill boots
    bool endBurst = false;   // a blast where the area was when the skill ends
};

struct SkillFxRow {
    Lockstep::SkillType type = Lockstep::SkillType::NONE;
    SkillLookRow base;
    SkillGlyph glyph = SkillGlyph::None;
    SkillMotion motion = SkillMotion::Still;
    SkillAnchor anchor = SkillAnchor::Area;
    float rate = 1.0f;        // cycles a second
    int count = 1;            // pieces of the motion
    float size = 0.8f;        // the glyph's half size: world units, or a share of the area's radius at an area
    bool alongAim = false;    // the glyph points along the aim; otherwise it stands upright on screen
    float areaRadius = 0.0f;  // the area drawn, for a skill whose data gives none of its own (0: its reach)
    bool aloft = false;       // the glyph stands in the air over its anchor, turning in its own plane
};

std::span<const SkillFxRow> SkillFxRows();
// The row of `type`, or an empty row (look None) for a type no skill uses.
const SkillFxRow& SkillFxOf(Lockstep::SkillType type);
inline SkillLookRow SkillLookOf(Lockstep::SkillType type) { return SkillFxOf(type).base; }
// The radius a skill's area is drawn with, from its data's radius and range.
float SkillAreaRadius(Lockstep::SkillType type, float dataRadius, float dataRange);

// A glyph's strokes in its own square, -1..1 on both axes, y towards the top of the picture.
const std::vector<std::vector<glm::vec2>>& GlyphStrokes(SkillGlyph glyph);

struct GlyphPlacement {
    glm::vec3 centre{0.0f};
    float size = 0.8f;        // half size, world units
    float yawDegrees = 0.0f;  // the picture's top points this way on the ground (standing: its turn)
    bool standing = false;    // stands up facing the camera instead of lying on the ground
};
// The glyph in a bright core over a wider glow.
void DrawGlyph(const EffectPainter& painter, SkillGlyph glyph, const GlyphPlacement& at, glm::vec4 core,
               glm::vec4 tone);

}  // namespace Game
