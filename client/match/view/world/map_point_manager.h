#pragma once
// The registry of a map's fixed tables and points: which model each environment variant shows (with its
// rubble, shadow and break effect), the extra objects some variants carry, the lock-base marker, and the
// pools of world-object models. One per map; the match scene owns it.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "client/match/view/effects/new_effect_controller.h"
#include "client/match/view/world/envir_event_listener.h"
#include "client/match/view/world/world_models.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

struct EnvSprite {
    Lockstep::EnvirType envType = Lockstep::EnvirType::Stone;
    int EnvirIndex = 0;  // variant number
    bool isHasSpecial = false;
    WorldModel envImage = WorldModel::Stone;
    WorldModel debrisImage = WorldModel::StoneRubble;
    bool hasShadow = true;
    NewEffectType effectExplosionType = NewEffectType::PAR_EFFECT_DESTROY_STONE;
};

struct EnvSpriteSpecial {
    WorldModel ObjectSpecial = WorldModel::Decoration;
    int EnvirIndex = 0;
    glm::vec3 localPos{0.0f};
};

struct EnvSpriteMatch {
    const EnvSprite* sprite = nullptr;
    const EnvSpriteSpecial* special = nullptr;
};

class MapPointManager {
public:
    std::vector<EnvSprite> EnvSprites;
    std::vector<EnvSpriteSpecial> EnvSpecialObject;
    // The map's own effects by type, which the effect controller adds to the common ones.
    std::vector<BulletEffectPrefabByType> listEffectPrefabs;
    std::optional<glm::vec3> lockBase;  // where the lock-base marker stands, when the map has one
    bool lockBaseShown = false;

    // The first record of that kind and variant; its extra object is the last special record of the
    // variant (of any kind) when the record has one.
    EnvSpriteMatch GetEnvSpriteByType(Lockstep::EnvirType envirType, int envirIndex) const;
    // The distinct kinds of the sprite table in first-seen order.
    std::vector<Lockstep::EnvirType> GetAllEnvTypeInMap() const;
    // Mirrors the lock base through the world origin, for the red side's mirrored picture.
    void FlipLockBase();

    // The tables every map of this game uses: one stone variant per DifferType 0..3, and the breaking of
    // stones, bushes and boxes.
    static MapPointManager Default();
};

}  // namespace Game
