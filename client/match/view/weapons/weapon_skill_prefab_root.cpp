/*
 * Builds a ring of pieces for a skill entity and draws it turning about the view's owner until the
 * skill goes active. ActingWithEntity looks up the skill, its hero's view and the held template,
 * and has SpawnWeaponObjectByType make the object. After that OnUpdate advances the age and runs
 * Sync, which copies the owner's place and heading into the object. Draw changes nothing and works
 * from what the last Sync left. An empty skillEffectprefab means there is nothing to show, and
 * both Sync and Draw return at once on it.
 */
#include "client/match/view/weapons/weapon_skill_prefab_root.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "client/bundles/loaders/skill_loader.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/view/bullets/bullet_looks.h"
#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "sim/combat/weapons/gun_skill_data.h"
#include "sim/core/frame/assets/bullet_data.h"
#include "sim/core/frame/frame.h"

namespace Game {
namespace {

// How far back along its circle a spinning piece draws its streak, in degrees.
constexpr float kStreakDegrees = 70.0f;
// Draw divides by one less than this and takes the last three points of the streak, so it must
// stay at 3 or more. With 8 points over 70 degrees, neighbours lie 10 degrees apart.
constexpr int kStreakPoints = 8;
constexpr float kPieceHeight = 0.6f;  // about the hero's waist
// The pieces turn a little wider than the muzzles they leave from, so that the hero's body hides none of them.
constexpr float kShownReach = 0.3f;
constexpr float kPieceScale = 1.3f;

// Heading about the vertical axis in degrees, from the turned forward vector: 0 along +z, 90 along
// +x. The vector's height is ignored.
float YawOf(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

std::optional<WeaponSkillObject> SpawnWeaponObjectByType(const Lockstep::SkillData& skill, const Lockstep::Frame& frame,
                                                         ShotSide side, const SkillPieceTemplate* held) {
    const auto* ring = dynamic_cast<const Lockstep::GunArena*>(&skill);
    // A ring without angles has no piece to place, and one without a positive delay counts as
    // holding nothing.
    if (!ring || ring->arrAngle.empty() || ring->timeDelay <= Lockstep::FP::_0) return std::nullopt;
    if (!held || !held->bullet) return std::nullopt;
    WeaponSkillObject object;
    for (Lockstep::FP angle : ring->arrAngle) object.angles.push_back(angle.AsFloat());
    object.distance = ring->offetFromCenterSkill.AsFloat();
    object.side = side;
    // The size the blades' colliders give, worn in the template's look.
    if (const Lockstep::BulletData* bullet = frame.Assets() ? ring->bulletData.Instance(*frame.Assets()) : nullptr)
        object.look = ShotLookOf(bullet->PrefabName, bullet->ShapeConfig.CircleRadius.AsFloat(), 0);
    // This must follow the ShotLookOf assignment, which replaces the whole look. The size is
    // multiplied, not replaced: 0.5 from the collider and 1.2 from the template give 0.6.
    const BulletTemplate& look = *held->bullet;
    object.look.head = look.head;
    object.look.flash = look.flash;
    object.look.burst = look.burst;
    object.look.shade = look.shade;
    object.look.size *= look.size;
    return object;
}

const SkillPieceTemplate* HeldWeapon(const SkillAssetBundleLoader& looks, Lockstep::HeroType hero, bool ally,
                                     int32_t skin) {
    const auto& weapons = looks.Weapons();
    if (const auto exact = weapons.find({hero, ally, skin}); exact != weapons.end() && exact->second)
        return exact->second;
    // An entry with a null template counts as missing in both passes. Among several other skins,
    // the map's own order decides which one is returned.
    for (const auto& [key, held] : weapons)
        if (key.heroType == hero && key.isAlly == ally && held) return held;
    return nullptr;
}

void WeaponSkillPrefabRoot::ActingWithEntity(Lockstep::EntityRef ref, Lockstep::Frame& frame) {
    // Clearing first means that each early return below leaves the view empty instead of showing
    // the last use's object.
    DoDestroy();
    entityRef = ref;
    const Lockstep::Skill* skill =
        ref.Type() == Lockstep::EntityTypes::Skill ? frame.GetSkill({ref._index, ref._version}) : nullptr;
    if (!skill || !controller) return;
    auto found = controller->characterViewDictionary.find(Lockstep::EntityRef(skill->Fields.HeroRef));
    if (found == controller->characterViewDictionary.end() || !found->second) return;
    const Lockstep::SkillData* data = frame.FindAsset(skill->Fields._SkillDataRef);
    if (!data) return;
    PlayerEntity& hero = *found->second;
    heroType = hero.heroType;
    playerUseskill = found->second;
    const SkillPieceTemplate* held =
        looks ? HeldWeapon(*looks, hero.heroType, hero.isTeamWithMain, hero.SkinID) : nullptr;
    skillEffectprefab =
        SpawnWeaponObjectByType(*data, frame, hero.isTeamWithMain ? ShotSide::Ally : ShotSide::Enemy, held);
    if (!skillEffectprefab) return;
    // Placed here as well as in Sync, so that a Draw before the first update does not show the
    // ring at the origin.
    skillEffectprefab->position = Owner().Position();
    skillEffectprefab->yawDegrees = YawOf(Owner().Rotation());
    skillEffectprefab->active = prefabIsActive = true;
}

void WeaponSkillPrefabRoot::Sync(Lockstep::Frame* frame) {
    if (!skillEffectprefab || !frame) return;
    const Lockstep::Skill* skill = frame->GetSkill({entityRef._index, entityRef._version});
    if (!skill) return;
    // Hiding is one-way: Sync never sets the flag again, so the ring stays hidden even if the
    // skill leaves this step.
    if (skill->Fields.stepSkill == Lockstep::StepSkill::ACTIVE_SKILL && prefabIsActive) {
        skillEffectprefab->active = false;
        prefabIsActive = false;
    }
    skillEffectprefab->position = Owner().Position();
    skillEffectprefab->yawDegrees = YawOf(Owner().Rotation());
}

// entityRef keeps its old value, but Sync returns before using it while there is no object.
void WeaponSkillPrefabRoot::DoDestroy() {
    skillEffectprefab.reset();
    prefabIsActive = false;
    playerUseskill = {};
    age_ = 0.0f;
}

void WeaponSkillPrefabRoot::OnUpdate() {
    age_ += static_cast<float>(GetTime().Delta());
    // Without a controller Sync gets a null frame and leaves the object as it stands.
    Sync(controller ? controller->CurrentFrame() : nullptr);
}

void WeaponSkillPrefabRoot::Draw(const ShotEffects& shots, Engine::Renderer& renderer) const {
    if (!skillEffectprefab || !skillEffectprefab->active) return;
    const WeaponSkillObject& object = *skillEffectprefab;
    // An invisible enemy's blades would give it away.
    if (playerUseskill && !playerUseskill->isTeamWithMain && playerUseskill->heroViewStats.IsInvisible) return;
    const glm::vec3 centre = object.position;
    const float reach = object.distance + kShownReach;
    const EffectPainter painter(shots, renderer);
    painter.Disc({centre.x, kGroundLift, centre.z}, reach, EffectPainter::Tone(object.side, 0.16f));
    painter.Ring({centre.x, kGroundLift, centre.z}, reach, EffectPainter::Tone(object.side, 0.55f));
    ShotLook look = object.look;
    look.size *= kPieceScale;
    for (float angle : object.angles) {
        // Each piece streaks round the circle behind it, the way the ring turns, fading towards its tail.
        std::vector<glm::vec3> streak;
        // Runs from the tail to the piece, so the newest point comes last. At a yaw of 90 and a
        // piece angle of 30, the points go from 130 degrees down to 60, where the piece itself is.
        for (int k = kStreakPoints - 1; k >= 0; --k) {
            const float yaw = object.yawDegrees - angle + kStreakDegrees * static_cast<float>(k) / (kStreakPoints - 1);
            streak.push_back(centre + GroundDirection(yaw) * reach + glm::vec3(0.0f, kPieceHeight, 0.0f));
        }
        painter.Path(streak, 0.22f, EffectPainter::Tone(object.side, 0.75f), false);
        // The bright core covers only the last three points, the 20 degrees nearest the piece.
        painter.Path({streak.end() - 3, streak.end()}, 0.1f, EffectPainter::Core(object.side, 0.9f), false);
        shots.DrawBody(renderer, object.side, look, {streak.end() - 2, streak.end()}, false, age_);
    }
}

}  // namespace Game
