#include "client/match/view/hero_animator.h"

namespace Game {

Engine::AnimatorController HeroAnimatorController() {
    using Kind = Engine::ParameterKind;
    using Test = Engine::AnimatorCondition::Test;
    namespace P = AnimParameter;
    Engine::AnimatorController c;
    for (const char* name : {P::IS_MOVE, P::IS_SHOOT, P::IS_SHOOT_SPECIAL, P::DIRECT_SHOOT, P::IS_SPECIAL_MOVE,
                             P::SkILLSTEP, P::IS_USE_SKILL, P::IS_CHARGING, P::IS_VICTORY, P::IS_DEFEAT})
        c.parameters.push_back({name, Kind::Bool});
    for (const char* name : {P::ACCELERATION, P::ACCELERATION_SKILL, P::STEP_ATTACK, P::MOVE_SPEED})
        c.parameters.push_back({name, Kind::Float});

    c.states = {
        {"idle", "idle", true, ""},     {"run", "run", true, P::MOVE_SPEED}, {P::ATTACK_STATE, "attack", false, ""},
        {"charge", "charge", true, ""}, {"skill", "skill", false, ""},       {"victory", "victory", true, ""},
        {"defeat", "defeat", true, ""}, {kDeathState, "death", false, ""},
    };
    auto is = [](const char* p) { return Engine::AnimatorCondition{p, Test::IsTrue}; };
    auto isNot = [](const char* p) { return Engine::AnimatorCondition{p, Test::IsFalse}; };
    c.transitions = {
        // The end of the match overrides everything; a winner has both flags.
        {"", "victory", {is(P::IS_VICTORY)}, 0.2f},
        {"", "defeat", {is(P::IS_DEFEAT), isNot(P::IS_VICTORY)}, 0.2f},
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
    };
    return c;
}

}  // namespace Game
