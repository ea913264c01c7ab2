#pragma once
// Where a hero's skills leave its model: for each skill an entry with a height, and for those that fire from
// the weapon a point on the model, the muzzle. Shots fly at that height and flash at that point, so they come
// out of the gun the skin holds rather than out of the hero's middle. A skill with no entry leaves from the
// default height. One on each hero view, set up from its skin's model.

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/scene/component.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Engine {
struct SkinnedModel;
}

namespace Game {

struct PosEffect {
    Lockstep::SkillType type = Lockstep::SkillType::NONE;
    float spawmTransY = 0.4f;
    std::optional<glm::vec3> posSpawn;  // the point on the model, in the hero's own space (forward is +z)
};

class PlayerPosSpawnEffect : public Engine::Component {
public:
    static constexpr float PLAYER_POSITION_Y_DEFAULT = 0.4f;

    std::vector<PosEffect> listSkilPos;
    bool usingTranFormPos = true;

    // The height a skill's effect or shot starts at: the first entry of its type gives its point's height when
    // it has one and points are used, else its own height; no entry gives the default.
    float GetSpawmSkillTrans(Lockstep::SkillType type) const;
    // The first entry of the type with a point, as a world position on the hero view; zero when none has one.
    glm::vec3 GetSkillPos(Lockstep::SkillType type) const;

    // The muzzle of a model: the farthest-forward point of what its weapon joint carries, in the model's
    // space; none for a model without a weapon joint or nothing on it.
    static std::optional<glm::vec3> MuzzleOf(const Engine::SkinnedModel& model);
    // The entry of the weapon, at the muzzle of `model`; without a muzzle, no entries.
    void SetUp(const Engine::SkinnedModel& model);
    // A skill that fires from the weapon: an entry at the weapon's point, once, when the weapon has one.
    void AddShot(Lockstep::SkillType type);
};

}  // namespace Game
