/*
 * Finds the muzzle of a hero's weapon from the model's vertices and answers where each skill's
 * shot starts. SetUp comes first: it empties the list and puts the weapon's row in front, which
 * AddShot then copies for other skills. Points are stored in the model's own space, and the
 * getters apply the owner's transform at each call, so they follow the hero.
 */
#include "client/match/view/hero/animation/player_pos_spawn_effect.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/engine/render/model_loader.h"
#include "platform/engine/scene/object.h"

namespace Game {
namespace {

constexpr std::string_view kWeaponJoint = "weapon";
constexpr std::uint8_t kMostlyCarried = 128;  // a vertex at least half on the weapon joint is part of the weapon
constexpr float kFaceDepth = 0.05f;

}  // namespace

// A stored point is scaled while spawmTransY is returned as it is: a height of 0.8 on an owner
// scaled by 2 gives 1.6 from the point, 0.8 from the field.
float PlayerPosSpawnEffect::GetSpawmSkillTrans(Lockstep::SkillType type) const {
    const auto entry = std::find_if(listSkilPos.begin(), listSkilPos.end(),
                                    [type](const PosEffect& candidate) { return candidate.type == type; });
    if (entry == listSkilPos.end()) return PLAYER_POSITION_Y_DEFAULT;
    if (entry->posSpawn && usingTranFormPos) return entry->posSpawn->y * Owner().LossyScale().y;
    return entry->spawmTransY;
}

// Scales, then rotates, then moves the point into the world. A zero vector also means that the
// type has no point.
glm::vec3 PlayerPosSpawnEffect::GetSkillPos(Lockstep::SkillType type) const {
    for (const PosEffect& entry : listSkilPos)
        if (entry.type == type && entry.posSpawn)
            return Owner().Position() + Owner().Rotation() * (*entry.posSpawn * Owner().LossyScale());
    return glm::vec3(0.0f);
}

std::optional<glm::vec3> PlayerPosSpawnEffect::MuzzleOf(const Engine::SkinnedModel& model) {
    const auto& names = model.skeleton.names;
    const auto joint = std::find(names.begin(), names.end(), kWeaponJoint);
    if (joint == names.end()) return std::nullopt;
    const auto index = static_cast<std::uint8_t>(joint - names.begin());
    const auto carried = [index](const Engine::Vertex& v) {
        for (int k = 0; k < 4; ++k)
            if (v.joints[k] == index && v.weights[k] >= kMostlyCarried) return true;
        return false;
    };
    // The middle of the weapon's front face: what lies within a sliver of its farthest point forward.
    std::optional<float> front;
    for (const Engine::Vertex& v : model.mesh.vertices)
        if (carried(v) && (!front || v.position.z > *front)) front = v.position.z;
    if (!front) return std::nullopt;
    glm::vec3 sum(0.0f);
    int count = 0;
    for (const Engine::Vertex& v : model.mesh.vertices) {
        // With the front at 1.20, a vertex at 1.16 counts and one at 1.10 does not. The foremost
        // vertex passes its own test, so count is at least 1 for the division.
        if (!carried(v) || v.position.z < *front - kFaceDepth) continue;
        sum += v.position;
        ++count;
    }
    return sum / static_cast<float>(count);
}

void PlayerPosSpawnEffect::SetUp(const Engine::SkinnedModel& model) {
    listSkilPos.clear();
    if (const std::optional<glm::vec3> muzzle = MuzzleOf(model))
        listSkilPos.push_back({Lockstep::SkillType::WEAPON_SKILL, muzzle->y, muzzle});
}

// Does nothing if SetUp found no muzzle; a type already listed keeps its row.
void PlayerPosSpawnEffect::AddShot(Lockstep::SkillType type) {
    if (listSkilPos.empty() || listSkilPos.front().type != Lockstep::SkillType::WEAPON_SKILL) return;
    for (const PosEffect& entry : listSkilPos)
        if (entry.type == type) return;
    PosEffect shot = listSkilPos.front();
    shot.type = type;
    listSkilPos.push_back(shot);
}

}  // namespace Game
