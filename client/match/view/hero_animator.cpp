/*
 * Maps each skill to the motion it is cast in and builds the animator's state graph for one model
 * from the clips it has. CastMotionOf gives the parameter that picks a motion;
 * HeroAnimatorController declares the same parameter and a state for it, but only when the model
 * has the clip. Both draw on one set of motion constants, so the names agree. The order in which
 * transitions are added matters, with the end of the match first, then cast motions, then the
 * plain skill, charging, firing and movement.
 */
#include "client/match/view/hero_animator.h"

#include <algorithm>
#include <string_view>

namespace Game {
namespace {

using Lockstep::SkillType;

constexpr CastMotion kBlast{"isSkillBlast", "skill_blast"}, kThrow{"isSkillThrow", "skill_throw"},
    kGuard{"isSkillGuard", "skill_guard"}, kVanish{"isSkillVanish", "skill_vanish"},
    kPower{"isSkillPower", "skill_power"}, kSummon{"isSkillSummon", "skill_summon"}, kBeam{"isSkillBeam", "skill_beam"},
    kDash{"isSkillDash", "skill_dash"}, kSlam{"isSkillSlam", "skill_slam"}, kSpin{"isSkillSpin", "skill_spin"},
    kSwing{"isSkillSwing", "skill_swing"};
// Holds copies of the constants above, while kCasts refers to the constants themselves. A pointer
// from CastMotionOf therefore never equals the address of an element here; compare the two by
// parameter or clip name.
constexpr CastMotion kMotions[] = {kBlast, kThrow, kGuard, kVanish, kPower, kSummon,
                                   kBeam,  kDash,  kSlam,  kSpin,   kSwing};

// The motion is a reference, so it must name an object that lives as long as the table, as the
// constants above do.
struct SkillCast {
    SkillType skill;
    const CastMotion& motion;
};
// What the hero does as it casts: big shots are braced blasts, bombs and potions thrown, areas called down...
constexpr SkillCast kCasts[] = {
    {SkillType::GRAPE_SHOT, kBlast},
    {SkillType::SUPER_ROCKET, kBlast},
    {SkillType::BULLET_VOLLEY, kBlast},
    {SkillType::SPREAD_SHOT, kBlast},
    {SkillType::MULTI_BIG_SHOT, kBlast},
    {SkillType::TIMER_BOMB, kThrow},
    {SkillType::REAPER_SALIVA, kThrow},
    {SkillType::ICE_BALL, kThrow},
    {SkillType::SMOKE_BOMB, kThrow},
    {SkillType::SUPER_TRIPEBOMB, kThrow},
    {SkillType::HAM_THROW, kThrow},
    {SkillType::SHIELD, kGuard},
    {SkillType::NEUTRON_SHIELD, kGuard},
    {SkillType::INVISIBLE, kVanish},
    {SkillType::GHOST_FADE, kVanish},
    {SkillType::BURROW, kVanish},
    {SkillType::ILLUSION_CLONE, kVanish},
    {SkillType::BEYOND_GOD, kPower},
    {SkillType::BLOOD_SUCKING, kPower},
    {SkillType::ANGRY_SHOT, kPower},
    {SkillType::SUPER_FALLING_ROCKET, kSummon},
    {SkillType::HEALING_TURRET, kSummon},
    {SkillType::DUAL_ARENA, kSummon},
    {SkillType::SYMPHONY_OF_ROCK, kSummon},
    {SkillType::EYE_OF_TEMPEST, kSummon},
    {SkillType::BLACK_HOLE, kSummon},
    {SkillType::GALAXY_TOXIC, kSummon},
    {SkillType::LASER, kBeam},
    {SkillType::DEADLY_BEAM, kBeam},
    {SkillType::JUGEMENTSHOT, kBeam},
    {SkillType::FLAME_THROWER, kBeam},
    {SkillType::CRAZY_CHARGE, kDash},
    {SkillType::CLOSE_UP, kDash},
    {SkillType::METEOR_SLAM, kSlam},
    {SkillType::LAZER_FAN, kSpin},
    {SkillType::ROLLING_SHOT, kSpin},
    {SkillType::ROLLING_PLANET, kSpin},
    {SkillType::UPPER_CUT, kSwing},
    {SkillType::ROCKET_HOOK, kSwing},
};

// The whole name must match, case included; an empty clip list gives false for every motion.
bool HasClip(const std::vector<Engine::AnimationClip>& clips, std::string_view name) {
    return std::ranges::any_of(clips, [&](const Engine::AnimationClip& c) { return c.name == name; });
}

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const CastMotion> CastMotions() { return kMotions; }

// Scans the table from the top and takes the first match. A skill not listed gives null, so
// callers check before reading the parameter; the pointer refers to a static constant and must not
// be freed.
const CastMotion* CastMotionOf(SkillType skill) {
    for (const SkillCast& c : kCasts)
        if (c.skill == skill) return &c.motion;
    return nullptr;
}

// Collects parameters, states and transitions into one value, in three passes: the fixed part, a
// block for each motion the model has, then the shared transitions. A missing cast clip is dropped
// quietly, but the eight fixed states are added without looking for their clips.
Engine::AnimatorController HeroAnimatorController(const std::vector<Engine::AnimationClip>& clips) {
    using Kind = Engine::ParameterKind;
    using Test = Engine::AnimatorCondition::Test;
    namespace P = AnimParameter;
    Engine::AnimatorController c;
    for (const char* name : {P::IS_MOVE, P::IS_SHOOT, P::IS_SHOOT_SPECIAL, P::DIRECT_SHOOT, P::IS_SPECIAL_MOVE,
                             P::SkILLSTEP, P::IS_USE_SKILL, P::IS_CHARGING, P::IS_VICTORY, P::IS_DEFEAT})
        c.parameters.push_back({name, Kind::Bool});
    for (const char* name : {P::ACCELERATION, P::ACCELERATION_SKILL, P::STEP_ATTACK, P::MOVE_SPEED})
        c.parameters.push_back({name, Kind::Float});

    // Transitions refer to these states by name, so a rename has to be made there too. No
    // transition names the death state: a skill, shot or move flag set on a fallen hero does not
    // pull it out of that pose.
    c.states = {
        {"idle", "idle", true, ""},     {"run", "run", true, P::MOVE_SPEED}, {P::ATTACK_STATE, "attack", false, ""},
        {"charge", "charge", true, ""}, {kSkillState, "skill", false, ""},   {"victory", "victory", true, ""},
        {"defeat", "defeat", true, ""}, {kDeathState, "death", false, ""},
    };
    auto is = [](const char* p) { return Engine::AnimatorCondition{p, Test::IsTrue}; };
    auto isNot = [](const char* p) { return Engine::AnimatorCondition{p, Test::IsFalse}; };
    c.transitions = {
        // The end of the match overrides everything; a winner has both flags.
        {"", "victory", {is(P::IS_VICTORY)}, 0.2f},
        {"", "defeat", {is(P::IS_DEFEAT), isNot(P::IS_VICTORY)}, 0.2f},
    };
    // A skill's own motion before the plain skill state, out of everything but the end of the match.
    for (const CastMotion& m : kMotions) {
        // Without the clip the motion gets no parameter, state or transition. A model with only
        // skill_blast and skill_throw gains two of each parameter and state, and eight transitions
        // per motion: five from the shared states, one from the other motion and two back out.
        if (!HasClip(clips, m.clip)) continue;
        c.parameters.push_back({m.parameter, Kind::Bool});
        // The state takes the clip's name, which is what the transitions below use for both ends.
        c.states.push_back({m.clip, m.clip, false, ""});
        for (const char* from : {"idle", "run", P::ATTACK_STATE, "charge", kSkillState})
            c.transitions.push_back({from, m.clip, {is(P::IS_USE_SKILL), is(m.parameter)}, 0.08f});
        // A skill cast while another's motion plays; the view clears the other's parameter first.
        for (const CastMotion& other : kMotions)
            if (&other != &m && HasClip(clips, other.clip))
                c.transitions.push_back({other.clip, m.clip, {is(P::IS_USE_SKILL), is(m.parameter)}, 0.08f});
        // The way out looks at isUseSkill, not at the motion's own parameter, so clearing that
        // parameter alone does not end the motion. The isMove test makes this exit and the next
        // exclude each other. Charging and firing are reached again through idle or run.
        c.transitions.push_back({m.clip, "idle", {isNot(P::IS_USE_SKILL), isNot(P::IS_MOVE)}, 0.15f});
        c.transitions.push_back({m.clip, "run", {isNot(P::IS_USE_SKILL), is(P::IS_MOVE)}, 0.15f});
    }
    // Added after the motions on purpose of order: a GRAPE_SHOT cast from idle sets isUseSkill and
    // isSkillBlast, which satisfies both idle to skill_blast and idle to skill, and the blast
    // stands first. The same holds within this list: an idle hero with isShoot and isMove both set
    // meets the attack transition before the one to run.
    c.transitions.insert(
        c.transitions.end(),
        {
            // Skills, then charging, then firing, each over movement.
            {"idle", "skill", {is(P::IS_USE_SKILL)}, 0.08f},
            {"run", "skill", {is(P::IS_USE_SKILL)}, 0.08f},
            {P::ATTACK_STATE, "skill", {is(P::IS_USE_SKILL)}, 0.08f},
            {"charge", "skill", {is(P::IS_USE_SKILL)}, 0.08f},
            {"skill", "idle", {isNot(P::IS_USE_SKILL), isNot(P::IS_MOVE)}, 0.15f},
            {"skill", "run", {isNot(P::IS_USE_SKILL), is(P::IS_MOVE)}, 0.15f},
            {"idle", "charge", {is(P::IS_CHARGING)}, 0.1f},
            {"run", "charge", {is(P::IS_CHARGING)}, 0.1f},
            {"charge", P::ATTACK_STATE, {is(P::IS_SHOOT)}, 0.05f},
            {"charge", "idle", {isNot(P::IS_CHARGING), isNot(P::IS_MOVE)}, 0.12f},
            {"charge", "run", {isNot(P::IS_CHARGING), is(P::IS_MOVE)}, 0.12f},
            {"idle", P::ATTACK_STATE, {is(P::IS_SHOOT)}, 0.05f},
            {"run", P::ATTACK_STATE, {is(P::IS_SHOOT)}, 0.05f},
            {"idle", P::ATTACK_STATE, {is(P::IS_SHOOT_SPECIAL)}, 0.05f},
            {"run", P::ATTACK_STATE, {is(P::IS_SHOOT_SPECIAL)}, 0.05f},
            {P::ATTACK_STATE, "idle", {isNot(P::IS_SHOOT), isNot(P::IS_SHOOT_SPECIAL), isNot(P::IS_MOVE)}, 0.15f},
            {P::ATTACK_STATE, "run", {isNot(P::IS_SHOOT), isNot(P::IS_SHOOT_SPECIAL), is(P::IS_MOVE)}, 0.15f},
            {"idle", "run", {is(P::IS_MOVE)}, 0.1f},
            {"run", "idle", {isNot(P::IS_MOVE)}, 0.15f},
            // Back from the end pose when a new round resets the flags.
            {"victory", "idle", {isNot(P::IS_VICTORY), isNot(P::IS_DEFEAT)}, 0.2f},
            {"defeat", "idle", {isNot(P::IS_VICTORY), isNot(P::IS_DEFEAT)}, 0.2f},
        });
    return c;
}

}  // namespace Game
