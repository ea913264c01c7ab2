/*
 * Holds the aim indicator's state and turns it into lines and triangles. ShowRange fixes the shape
 * and sizes, SetNewJoyAnchorPos stores the point the stick asks for, and Update glides the drawn
 * direction after it, recuts the line or cone against the walls and moves the alphas. Draw changes
 * none of that and shows what the last Update left. Initiate has to come before the rest, as it
 * supplies both colours and links the field of view to the wall query. The grey lock runs on its
 * own timer, whether or not an aim is showing.
 */
#include "client/match/controls/rank_skill_tank.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include <glm/geometric.hpp>

#include "platform/engine/render/line.h"
#include "platform/engine/render/renderer.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Game {
namespace {

// The cone stops this short of its range, so that its rim never pokes past the circle.
constexpr float kConeInset = 0.03f;
// Just above the ground, under the heroes' feet.
constexpr float kGroundLift = 0.05f;
constexpr float kRingWidth = 0.08f;
constexpr float kLineWidth = 0.55f;
constexpr float kOutlineWidth = 0.1f;
constexpr int kRingSegments = 48;

// The aim's ground direction (x, z) as the field of view counts angles: 0 along +z, clockwise from above.
float Facing(glm::vec2 direction) { return std::atan2(direction.x, direction.y) * 180.0f / std::numbers::pi_v<float>; }

void Ring(Engine::Renderer& renderer, glm::vec3 centre, float radius, glm::vec4 colour, float width) {
    if (radius <= 0.0f || colour.a <= 0.0f) return;
    Engine::Line ring{.width = width, .colour = colour};
    // One point more than there are segments: points lie 7.5 degrees apart and the last falls on
    // the first, which closes the ring.
    ring.points.reserve(kRingSegments + 1);
    for (int i = 0; i <= kRingSegments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRingSegments;
        ring.points.push_back(centre + glm::vec3(std::sin(a) * radius, 0.0f, std::cos(a) * radius));
    }
    renderer.DrawLine(ring);
}

}  // namespace

// Copies all the sizes whatever the type; ShowRange later picks the ones that count, the radius
// for an area and the range for the other shapes, with the radius as a marker's size.
AimShape AimShape::Of(const Lockstep::SkillData& skill) {
    return {.rangeType = skill.rangeType,
            .range = skill.Range.AsFloat(),
            .radius = skill.Radius.AsFloat(),
            .angle = skill.SkillAngle.AsFloat(),
            // The skill's data says whether an obstacle in the way blocks it: a lobbed shell or a leap
            // goes over the stones that stop a straight shot.
            .throughStones = !skill.BotSkillInfo.isBlockByObstacle};
}

void RankSkillTank::Initiate(glm::vec4 enableColour, glm::vec4 disableColour, WallQuery walls) {
    RangeColor[RankColorConfig::DISABLE] = disableColour;
    RangeColor[RankColorConfig::ENABLE] = enableColour;
    // The callback below captures `this` and reads walls_ at each call, so this object must stay
    // at the same address while its field of view is in use.
    walls_ = std::move(walls);
    // The field of view's rays stop where the wall query says the shot would.
    fieldOfView_.rayCast = [this](glm::vec3 origin, glm::vec3 direction, float range,
                                  uint32_t mask) -> std::optional<glm::vec3> {
        if (!walls_ || range <= 0.0f) return std::nullopt;
        const glm::vec2 along(direction.x, direction.z);
        // A mask without the obstacle layer means the shot flies over stones.
        const float reach = walls_(glm::vec2(origin.x, origin.z), along, range, (mask & kLayerObstacle) == 0);
        // No value means the ray ran its full length. With a range of 8, a reach of 8 returns
        // nothing and a reach of 5 returns the point 5 units along.
        if (reach >= range) return std::nullopt;
        return origin + direction * std::max(0.0f, reach);
    };
    fieldOfView_.HideRange();
    coneAlpha_ = lineAlpha_ = markerAlpha_ = alpha_ = 0.0f;
    isShowingRange = false;
    curentDirection = glm::vec2(0.0f);
    // Set directly, since RangeEnableColor would skip the change if the flag were already true and
    // keep an earlier colour.
    ChangeColor(enableColour);
    isEnableColor = true;
}

// The `throughStones` argument decides what cuts the aim; the field of the same name in `shape` is
// not read here.
bool RankSkillTank::ShowRange(const AimShape& shape, bool isWeapon, bool throughStones, bool heroDead) {
    if (isShowingRange || heroDead) return false;
    if (!isWeapon) {
        // Marks the aim as a skill's, which keeps Update from greying it or resizing its circle. A
        // skill shows in the enabled colour even while the weapon is locked.
        isSkillRange = true;
        RangeEnableColor();
    } else {
        RangeEnableColorForWeapon();
    }
    FireThrowStone = throughStones;
    currentRangeType = shape.rangeType;
    if (shape.rangeType == Lockstep::RangeType::RANGE_AREA || shape.rangeType == Lockstep::RangeType::NONE) {
        // An area around the hero: the circle is the area, and the auto-target keeps the weapon's reach.
        circleSize_ = 2.0f * shape.radius;
    } else {
        // A weapon without a range of its own keeps the one it was given.
        if (!isWeapon || shape.range > 0.0f) CurentRangeUsing = shape.range;
        // Sizes are kept as diameters: a range of 7 gives 14, and Draw halves it again.
        circleSize_ = 2.0f * CurentRangeUsing;
    }
    angleSkill = shape.angle;
    // A shape without a radius keeps the marker size already set.
    if (shape.rangeType == Lockstep::RangeType::POSITION && shape.radius > 0.0f) markerSize_ = 2.0f * shape.radius;
    isShowingRange = true;
    alpha_ = 1.0f;
    return true;
}

// Scales by the range in use at the time of the call, so a range changed later counts from the
// next call. A direction of (0.3, 0.4) with a range of 10 asks for the point (3, 4), 5 units from
// the hero.
void RankSkillTank::SetNewJoyAnchorPos(glm::vec2 direction) {
    // The drawn direction snaps back at once, so that the next drag glides out from the hero and
    // not from the old aim.
    if (direction == glm::vec2(0.0f)) curentDirection = glm::vec2(0.0f);
    newAchorPos = direction * CurentRangeUsing;
}

void RankSkillTank::HideRange() {
    if (!isShowingRange) return;
    isSkillRange = false;
    // From here GetStickPosition gives the hero's own point, so a release has to read its aim
    // before hiding the range.
    SetNewJoyAnchorPos(glm::vec2(0.0f));
    curentDirection = glm::vec2(0.0f);
    markerAlpha_ = lineAlpha_ = coneAlpha_ = 0.0f;
    isShowingRange = false;
    alpha_ = 0.0f;
    // Undoes the range of a skill or of a charge, so that the circle and the auto-target are back
    // on the weapon's own.
    CurentRangeUsing = weaponRange;
    fieldOfView_.HideRange();
}

// Takes the aim from the stored stick point and must run before Draw for the cut to match the
// hero's present position.
void RankSkillTank::Update(float deltaTime, glm::vec3 hero) {
    const float fade = kFadeSpeed * deltaTime;
    if (isShowingRange && newAchorPos != glm::vec2(0.0f)) {
        // Each step covers a share of the remaining gap: 0.4 of it for a frame of 0.02 s. From
        // 0.05 s on the share is capped at 1, so a slow frame lands on the point without
        // overshooting.
        if (curentDirection != newAchorPos)
            curentDirection += (newAchorPos - curentDirection) * std::min(1.0f, kSmoothStartSpeed * deltaTime);
        switch (currentRangeType) {
            case Lockstep::RangeType::POSITION:
                markerAlpha_ = std::min(1.0f, markerAlpha_ + fade);
                break;
            case Lockstep::RangeType::DIRECTION_SIMPLE:
                lineAlpha_ = std::min(1.0f, lineAlpha_ + fade);
                // The field of view answers in its own units, so the length is divided back to
                // world units. It is measured along the smoothed direction, the one that is drawn.
                lineLength_ = std::max(0.0f, fieldOfView_.GetRangeSimpleDirect(hero, Facing(curentDirection),
                                                                               CurentRangeUsing, FireThrowStone) /
                                                 FieldOfView::kGuiUnitsPerWorld);
                break;
            case Lockstep::RangeType::CUSTOM_ANGLE:
                fieldOfView_.MakingField(hero, Facing(curentDirection), angleSkill,
                                         std::max(0.0f, CurentRangeUsing - kConeInset), FireThrowStone);
                coneAlpha_ = std::min(1.0f, coneAlpha_ + fade);
                break;
            // These have no shape beyond the circle, so there is nothing to turn or fade.
            case Lockstep::RangeType::RANGE_AREA:
            case Lockstep::RangeType::NONE:
                break;
        }
    } else if (isShowingRange) {
        // With the stick at the centre the shape's alpha sinks again and the walls are not asked.
        switch (currentRangeType) {
            case Lockstep::RangeType::POSITION:
                markerAlpha_ = std::max(0.0f, markerAlpha_ - fade);
                break;
            case Lockstep::RangeType::DIRECTION_SIMPLE:
                lineAlpha_ = std::max(0.0f, lineAlpha_ - fade);
                break;
            case Lockstep::RangeType::CUSTOM_ANGLE:
                coneAlpha_ = std::max(0.0f, coneAlpha_ - fade);
                break;
            default:
                break;
        }
    }
    // Skills are left out because ShowRange has already sized their circle, and an area's radius
    // would be overwritten by the range here.
    if (isShowingRange && CurentRangeUsing != cachedCircleRange_ && !isSkillRange) {
        // A charging weapon's reach grows while it charges.
        cachedCircleRange_ = CurentRangeUsing;
        circleSize_ = 2.0f * CurentRangeUsing;
    }
    if (triggerTime > 0.0f) {
        triggerTime -= deltaTime;
        // The timer also runs during a skill aim, but the lock waits: if time is left when that
        // aim is hidden, the next update greys the weapon.
        if (!isLock && !isSkillRange) {
            RangeDisableColor();
            isLock = true;
        }
    } else if (isLock && !isSkillRange && !IsReloading) {
        RangeEnableColor();
        isLock = false;
    }
}

// The flag tells which colour is on, so repeated calls change nothing.
void RankSkillTank::RangeDisableColor() {
    if (isEnableColor) ChangeColor(RangeColor[RankColorConfig::DISABLE]);
    isEnableColor = false;
}

void RankSkillTank::RangeEnableColor() {
    if (!isEnableColor) ChangeColor(RangeColor[RankColorConfig::ENABLE]);
    isEnableColor = true;
}

// Leaves the colour as it is during a lock or a reload, so that showing the aim again does not
// clear the grey early.
void RankSkillTank::RangeEnableColorForWeapon() {
    if (!isLock && !IsReloading) RangeEnableColor();
}

void RankSkillTank::ChangeColor(glm::vec4 c) { color = c; }

void RankSkillTank::Draw(Engine::Renderer& renderer, glm::vec3 hero) const {
    if (!isShowingRange || alpha_ <= 0.0f) return;
    // Lifted a little, so that the shapes do not lie in the same plane as the ground.
    const glm::vec3 ground = hero + glm::vec3(0.0f, kGroundLift, 0.0f);
    const glm::vec4 c = color;
    Ring(renderer, ground, circleSize_ / 2.0f, {c.r, c.g, c.b, c.a * 0.7f * alpha_}, kRingWidth);
    const glm::vec2 aim = curentDirection;
    switch (currentRangeType) {
        case Lockstep::RangeType::DIRECTION_SIMPLE:
            // A zero aim has no direction to normalise. Only the direction is taken from it; the
            // length is the one Update cut.
            if (lineAlpha_ > 0.0f && aim != glm::vec2(0.0f)) {
                const glm::vec2 tip = glm::normalize(aim) * lineLength_;
                renderer.DrawLine({.points = {ground, ground + glm::vec3(tip.x, 0.0f, tip.y)},
                                   .width = kLineWidth,
                                   .colour = {c.r, c.g, c.b, c.a * 0.85f * lineAlpha_}});
            }
            break;
        case Lockstep::RangeType::CUSTOM_ANGLE:
            // The outline is empty until a field has been built, and then there is no fan to draw.
            if (coneAlpha_ > 0.0f && aim != glm::vec2(0.0f) && !fieldOfView_.Outline().empty()) {
                // The fan as the walls cut it, lightly filled, and a clear rim round it with its two edges.
                fanPoints_.clear();
                // The fan is stored relative to the hero, so moving it here lets it follow the
                // hero without being rebuilt.
                for (const glm::vec3& v : fieldOfView_.Vertices()) fanPoints_.push_back(ground + v);
                renderer.DrawTriangles(fanPoints_, fieldOfView_.Triangles(), {c.r, c.g, c.b, c.a * 0.3f * coneAlpha_});
                Engine::Line outline{.width = kOutlineWidth, .colour = {c.r, c.g, c.b, c.a * 0.85f * coneAlpha_}};
                outline.points = fanPoints_;
                // The hero's point goes last, so that the rim runs back to the hero.
                outline.points.push_back(ground);
                renderer.DrawLine(outline);
            }
            break;
        case Lockstep::RangeType::POSITION:
            // Stands at the smoothed aim, so it can trail the point from GetStickPosition for a
            // few frames.
            if (markerAlpha_ > 0.0f)
                Ring(renderer, ground + glm::vec3(aim.x, 0.0f, aim.y), markerSize_ / 2.0f,
                     {c.r, c.g, c.b, c.a * markerAlpha_}, kOutlineWidth * 1.5f);
            break;
        // Areas are fully shown by the circle drawn above.
        default:
            break;
    }
}

}  // namespace Game
