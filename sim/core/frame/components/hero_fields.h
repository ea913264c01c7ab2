// The hero's own fields: team, controlling player or bot, role, idle timers,
// spawn position, its brain and the layer masks its shots use.
#pragma once

#include "sim/core/frame/components/move_path.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/player_ref.h"
#include "sim/core/frame/records/record_fields.h"

namespace Lockstep {

// Plain data held by value: copying the struct also copies the move path, while the brain and the
// skill data are held as references, so a copy still refers to the same ones.
struct HeroFields {
    FP rotateDefault{};
    // The type is qualified because the field takes the same name; inside this struct a plain
    // TeamId means the field from here on, not the enumeration. HeroRange below follows the same
    // pattern.
    Lockstep::TeamId TeamId{};
    int32_t index{};
    PlayerRef Player{};
    FP curTimeSetDestination{};
    bool needToForceRotateWhenHitObstacle{};
    bool IsBot{};
    BotLevel botLevel{};
    bool canMove{};
    MovePath linearMovePath{};
    FPVector2 posSpawm{};
    // HeroType and HeroRole are raw bytes, unlike botLevel and HeroRange, so the type system does
    // not tie them to an enumeration.
    uint8_t HeroType{};
    uint8_t HeroRole{};
    Lockstep::HeroRange HeroRange{};
    FP AfkTime{};
    bool WasControlledByBot{};
    bool WasWarned{};
    bool WasWarned2ndTime{};
    AssetRefHeroPosSkillData _posKillConfig{};
    EntityRefQHeroBrain BrainInControl{};
    int32_t layerEnemy{};
    int32_t layerBulletTrigger{};
    int32_t layerBulletEnvTrigger{};
    bool forceRotationMove{};
    FP heroRadius{};

    // Names the fields above in declaration order. A new field has to be added here too, or the
    // record code does not know of it.
    LOCKSTEP_VALUES_FIRST_RECORD(HeroFields, 269, rotateDefault, TeamId, index, Player, curTimeSetDestination,
                                 needToForceRotateWhenHitObstacle, IsBot, botLevel, canMove, linearMovePath, posSpawm,
                                 HeroType, HeroRole, HeroRange, AfkTime, WasControlledByBot, WasWarned,
                                 WasWarned2ndTime, _posKillConfig, BrainInControl, layerEnemy, layerBulletTrigger,
                                 layerBulletEnvTrigger, forceRotationMove, heroRadius)
};

}  // namespace Lockstep
