/*
 * Copies a simulated skill into view coordinates and puts its lasting effects on the caster's hero
 * view. ActingWithEntity has to run first: it wipes the previous use and sets bound only once the
 * skill, its data and the caster's view are all found. After that OnUpdate feeds Sync from the
 * current frame, while a slam's leap is stepped apart from it through OnSkillUpdate. DoDestroy
 * takes back what binding gave the caster, so a lasting effect added at binding needs its
 * counterpart there. SkillPieceEntity only settles a side and counts its age.
 */
#include "client/match/view/effects/skills/skill_entity.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "client/match/flow/new_game_controller.h"
#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/effects/match_effects.h"
#include "client/match/view/effects/new_effect_controller.h"
#include "client/match/view/effects/skin_materials.h"
#include "client/match/view/hero/hero_view_context.h"
#include "client/match/view/hero_models.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/weapons/weapon_entity.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/combat/skills/moves/leap_skill_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"

namespace Game {
namespace {

using Lockstep::SkillType;
using Lockstep::StepSkill;

// The simulation's flat Y becomes the view's Z and the height is zero: (3, 4) turns into (3, 0,
// 4).
glm::vec3 Ground(Lockstep::FPVector2 p) { return {p.X.AsFloat(), 0.0f, p.Y.AsFloat()}; }

// A slam's rise speeds up as it goes; its landing shakes the camera.
constexpr float kLeapAcceleration = 3.0f;
constexpr auto kSlamShake = static_cast<uint8_t>(Lockstep::ShakeType::METEOR_SLAM);
constexpr auto kGodShake = static_cast<uint8_t>(Lockstep::ShakeType::BEYOND_GOD);
constexpr auto kUpperCutShake = static_cast<uint8_t>(Lockstep::ShakeType::HERO_1A_FURRY);

constexpr float kSkinCoreShare = 0.45f;  // how far a skin's colour takes a skill's white-hot middle
}  // namespace

// Blends only red, green and blue; the alpha stays that of the side's core. With a share of 0.45,
// a core channel of 1.0 and a template channel of 0.2 give 0.64. No template, or a colour that
// does not parse, leaves the core as it is.
glm::vec4 SkinCore(ShotSide side, const SkillEffectTemplate* look, float alpha) {
    const glm::vec4 core = EffectPainter::Core(side, alpha);
    const std::optional<glm::vec4> own = look ? ParseCoreColour(look->core) : std::nullopt;
    if (!own) return core;
    return {glm::mix(glm::vec3(core), glm::vec3(*own), kSkinCoreShare), core.a};
}

SkillEntity::~SkillEntity() = default;

// Can be called repeatedly, since the reference is emptied after the first removal. It relies on
// registeredWith_ instead of playerUseskill, so the hero that was actually joined is the one left.
// Dropping the connection keeps a reused view from answering an earlier hero's ghost fade.
void SkillEntity::Unregister() {
    if (registeredWith_) registeredWith_->RemoveSkillUsing(*this);
    registeredWith_ = {};
    ghostReturn_.Disconnect();
}

void SkillEntity::PlaySoundReturn() {
    if (!bound || !playerUseskill || !controller || !controller->heroContext) return;
    const HeroViewServices& services = controller->heroContext->services;
    if (services.skillReturnSound) services.skillReturnSound(skillType, here, *playerUseskill);
}

void SkillEntity::OnDestroyed() { Unregister(); }

// Setting the age to zero starts the clock: Sync advances it only from zero upwards, and -1 means
// nothing has been struck yet.
void SkillEntity::OnDealDamage(PlayerEntity& hit) {
    struckAt = hit.Owner().Position();
    struckAge = 0.0f;
}

void SkillEntity::ActingWithEntity(Lockstep::EntityRef ref, Lockstep::Frame& frame) {
    // The view is pooled and may still be listed with its last caster, so it leaves that one
    // before any state is overwritten.
    Unregister();
    entityRef = ref;
    struckAge = -1.0f;
    bound = false;
    age = stepAge = 0.0f;
    markerIndex = -1;
    markerTime = 0.0f;
    markerAngles_.clear();
    hidden = false;
    playerUseskill = {};
    skinID = 0;
    skinLook = nullptr;
    data_ = nullptr;
    const Lockstep::Skill* skill =
        ref.Type() == Lockstep::EntityTypes::Skill ? frame.GetSkill({ref._index, ref._version}) : nullptr;
    // From here on, each early return leaves bound false, which makes Sync do nothing and
    // DoDestroy skip the burst.
    if (!skill || !controller) return;
    data_ = frame.FindAsset(skill->Fields._SkillDataRef);
    if (!data_) return;
    skillType = data_->skillType;
    isFury = data_->IsFurrySkill;
    pos = here = Ground(skill->Transform2D.Position);
    target = Ground(skill->Fields.posFire);
    stepSkill = skill->Fields.stepSkill;
    radius = SkillAreaRadius(skillType, data_->Radius.AsFloat(), data_->Range.AsFloat());
    range = data_->Range.AsFloat();
    angleDegrees = data_->SkillAngle.AsFloat();
    activeSeconds = data_->ActivationTime.AsFloat() > 0 ? data_->ActivationTime.AsFloat() : 1.5f;
    // The yaw is measured from +Z towards +X, so an aim of (1, 0, 1) gives 45 degrees. An aim of
    // 0.05 units or less has no dependable direction.
    const glm::vec3 aim = target - pos;
    // The skill's own turn, as the views' convention reads a simulated rotation, when the aim is no help.
    yawDegrees = glm::length(aim) > 0.05f ? glm::degrees(std::atan2(aim.x, aim.z))
                                          : 90.0f - glm::degrees(-skill->Transform2D.Rotation.AsFloat());
    casterYawDegrees = yawDegrees;
    if (const Lockstep::Hero* casting = frame.GetHero(skill->Fields.HeroRef))
        casterYawDegrees = -glm::degrees(casting->Transform2D.Rotation.AsFloat());
    if (const auto* arena = dynamic_cast<const Lockstep::DamageArenaSkillData*>(data_)) {
        std::vector<float> angles;
        for (Lockstep::FP a : arena->listArenaAngle) angles.push_back(a.AsFloat());
        const float circle = arena->shapeConfig.CircleRadius.AsFloat();
        SetMarkers(std::move(angles), arena->intervalEffectFromArenaToAnother.AsFloat(),
                   arena->distanceFromPlayer.AsFloat(), circle > 0 ? circle : 1.0f);
    }

    auto found = controller->characterViewDictionary.find(Lockstep::EntityRef(skill->Fields.HeroRef));
    if (found == controller->characterViewDictionary.end() || !found->second) return;
    PlayerEntity& hero = *found->second;
    playerUseskill = found->second;
    skinID = hero.SkinID;
    bellong = hero.IsMainPlayer ? BellongTo::PLAYER : hero.isTeamWithMain ? BellongTo::ALLY : BellongTo::ENEMY;
    // Only a fury skill looks up its skin; others use id 0. The player and allies share one key,
    // enemies have another. An entry that is missing or has no effect leaves skinLook null, and
    // SkinCore then falls back to the side's own core.
    if (looks) {
        SkillAssetBundleKeyType key;
        key.SetData(skillType, bellong != BellongTo::ENEMY, isFury ? looks->GetSkillID(skinID, hero.heroType) : 0);
        const auto foundLook = looks->Effects().find(key);
        skinLook = foundLook != looks->Effects().end() && foundLook->second && foundLook->second->effect
                       ? &*foundLook->second->effect
                       : nullptr;
    }
    caster = hero.Owner().Position();
    bound = true;
    hero.AddSkillUsing(*this);
    registeredWith_ = found->second;
    if (isFury) MatchEffects::WeaponOf(hero).ShowMuzzleFury();
    // Only the local player can turn its own ghost back, so only its own ghost listens for the word.
    if (skillType == SkillType::GHOST_FADE && hero.IsMainPlayer)
        ghostReturn_ = hero.OnGhostFadeReturn.Connect(*this, [this] { PlaySoundReturn(); });
    // A slam leaps: the simulation moves the hero on the ground while the view lifts its model.
    if (const auto* slam = dynamic_cast<const Lockstep::MeteorSlamSkillData*>(data_)) {
        leap_.acceleration = kLeapAcceleration;
        leap_.SetupInfo(slam->h.AsFloat(), slam->hInStage2.AsFloat(), slam->timeDown.AsFloat(), slam->timeUp.AsFloat(),
                        slam->timeToWait.AsFloat());
        // The leap starts at the origin, not at the hero, because StepLeap takes only the height
        // from this path and ignores its ground movement.
        leap_.SetupWithForward(glm::vec3(0.0f), target - pos, 1.0f, glm::vec3(0.0f, 1.0f, 0.0f));
        leaping_ = true;
    }
    // God mode lights the caster's skin for as long as the buff lives, and the camera feels it come on.
    if (skillType == SkillType::BEYOND_GOD) {
        // Stays on after this call; DoDestroy hands the same material to ChangeDefaultSkinMaterial
        // when the skill ends.
        hero.ChangeSkinMaterial(&GodMaterial(), true);
        hero.ShakeCamera(kGodShake);
    }
    // The ghost fade leaves the caster's likeness where it began.
    if (skillType == SkillType::GHOST_FADE) hero.SpawnModelGhostFast();
}

glm::vec3 SkillEntity::AreaCentre() const {
    switch (SkillLookOf(skillType).look) {
        case SkillLook::TargetArea:
        case SkillLook::Vortex:
        case SkillLook::Leap:
            return target;
        case SkillLook::CasterArea:
        case SkillLook::Spinner:
            return caster;
        default:
            return here;
    }
}

// A skill absent from the frame returns before the ages advance, so the view holds its last state
// in full, clocks included.
void SkillEntity::Sync(Lockstep::Frame* frame, float deltaTime) {
    if (!bound || !frame) return;
    const Lockstep::Skill* skill = frame->GetSkill({entityRef._index, entityRef._version});
    if (!skill) return;
    age += deltaTime;
    stepAge += deltaTime;
    if (struckAge >= 0.0f) struckAge += deltaTime;
    // Comparing with the stored phase makes this block run once per change, so stepAge restarts
    // and the upper cut shakes the camera a single time.
    if (skill->Fields.stepSkill != stepSkill) {
        stepSkill = skill->Fields.stepSkill;
        stepAge = 0.0f;
        // The upper cut's blow lands as it ends.
        if (stepSkill == StepSkill::END_SKILL && skillType == SkillType::UPPER_CUT && playerUseskill)
            playerUseskill->ShakeCamera(kUpperCutShake);
    }
    here = Ground(skill->Transform2D.Position);
    // A leap or ball lands where the simulation last aims it.
    target = Ground(skill->Fields.posFire);
    // If the hero view is gone, the last known position is kept, so effects centred on the caster
    // stay in place.
    if (playerUseskill) caster = playerUseskill->Owner().Position();
    // An invisible enemy's own effects would show where it hides; areas it left on the map still show.
    const Lockstep::Hero* hero = frame->GetHero(skill->Fields.HeroRef);
    const bool enemyHidden = bellong == BellongTo::ENEMY && hero && hero->HeroStats.IsInvisible;
    if (hero) casterYawDegrees = -glm::degrees(hero->Transform2D.Rotation.AsFloat());
    const SkillLook look = SkillLookOf(skillType).look;
    hidden = enemyHidden && look != SkillLook::TargetArea && look != SkillLook::Vortex;
    if (look == SkillLook::Markers) StepMarkers(deltaTime);
}

void SkillEntity::SetMarkers(std::vector<float> angles, float interval, float distance, float markerRadius) {
    markerAngles_ = std::move(angles);
    // The floor of 0.05 seconds keeps a zero or negative interval from moving to another marker on
    // each frame.
    markerInterval_ = std::max(0.05f, interval);
    markerDistance_ = distance;
    markerRadius_ = markerRadius;
    markerIndex = -1;
    // With no time left and the index at -1, the first StepMarkers call shows marker 0 at once.
    markerTime = 0.0f;
}

// One marker at a time, each for the interval, stepping through the angles and round again.
void SkillEntity::StepMarkers(float deltaTime) {
    if (markerAngles_.empty()) return;
    markerTime -= deltaTime;
    if (markerTime > 0.0f) return;
    // The timer restarts at the full interval and a call moves on by one marker at most, so a long
    // frame does not skip any.
    markerTime = markerInterval_;
    // With three angles the index runs from -1 to 0, 1, 2 and back to 0.
    markerIndex = (markerIndex + 1) % static_cast<int>(markerAngles_.size());
}

void SkillEntity::ShowStill(const SkillStill& still) {
    // Cuts the ties to any earlier caster first. With playerUseskill empty, the steps that touch a
    // hero view are skipped, although bound is true so that the still counts as shown.
    Unregister();
    entityRef = {};
    data_ = nullptr;
    playerUseskill = {};
    skinID = 0;
    hidden = false;
    bound = true;
    skillType = still.type;
    bellong = still.side;
    isFury = false;
    stepSkill = still.step;
    stepAge = still.stepAge;
    age = still.age;
    caster = still.caster;
    yawDegrees = casterYawDegrees = still.yawDegrees;
    range = still.range;
    radius = still.radius;
    angleDegrees = still.angleDegrees;
    activeSeconds = 1.5f;
    const glm::vec3 forward = GroundDirection(yawDegrees);
    const bool acting = still.step == StepSkill::ACTIVE_SKILL || still.step == StepSkill::END_SKILL;
    // Places the aim inside the reach: a range of 4.5 puts the target 3.375 units ahead of the
    // caster.
    target = caster + forward * (range * 0.75f);
    // A run starts behind the caster; a hook or a thrown ham is on its way out.
    pos = SkillFxOf(still.type).base.look == SkillLook::Dash && acting ? caster - forward * (range * 0.6f) : caster;
    here = acting ? caster + forward * (range * 0.65f) : caster;
    struckAt = target + GroundDirection(yawDegrees + 60.0f) * (radius * 0.4f);
    struckAge = still.struck && acting ? 0.1f : -1.0f;
    markerAngles_.clear();
    markerIndex = -1;
    if (SkillFxOf(still.type).base.look == SkillLook::Markers) {
        SetMarkers(still.markerAngles, 0.5f, still.markerDistance, still.markerRadius);
        // A zero step is enough to show marker 0, because SetMarkers left no time on the timer.
        // The 0.5 step below then uses up the whole interval and moves on to marker 1.
        if (acting) StepMarkers(0.0f);
        if (acting && still.stepAge > 0.5f) StepMarkers(0.5f);
    }
}

// For a leap, a radius of 5 gives a mark of 2, while a radius of 1.8 would give 0.72 and is raised
// to 1.2.
float SkillEntity::AreaRadius() const {
    // A leap's mark is where the caster comes down, not the whole reach of the leap.
    return SkillLookOf(skillType).look == SkillLook::Leap ? std::max(1.2f, radius * 0.4f) : radius;
}

glm::vec3 SkillEntity::MarkerPoint() const {
    // Before the first marker is shown the index is -1, and the point falls straight ahead of the
    // caster.
    const float a = markerIndex >= 0 && markerIndex < static_cast<int>(markerAngles_.size())
                        ? markerAngles_[static_cast<std::size_t>(markerIndex)]
                        : 0.0f;
    return caster + GroundDirection(casterYawDegrees - a) * markerDistance_;
}

void SkillEntity::OnUpdate() {
    if (controller) Sync(controller->CurrentFrame(), static_cast<float>(GetTime().Delta()));
}

void SkillEntity::OnSkillUpdate() {
    if (leaping_) StepLeap(static_cast<float>(GetTime().Delta()));
}

void SkillEntity::StepLeap(float deltaTime) {
    if (!playerUseskill) {
        leaping_ = false;
        return;
    }
    glm::vec3 at(0.0f);
    // The landing frame skips the path's height and writes exactly zero, so the model cannot be
    // left slightly off the ground. Clearing leaping_ makes the shake happen once.
    const bool landed = leap_.UpdateMove(deltaTime, at);
    if (!landed) {
        playerUseskill->SetSkillLift(std::max(0.0f, at.y));
        return;
    }
    leaping_ = false;
    playerUseskill->SetSkillLift(0.0f);
    playerUseskill->ShakeCamera(kSlamShake);
}

// The order matters: the burst and the hero's clean-up read bound, playerUseskill and the skill's
// positions, so those are cleared last. Since bound ends up false, a second call has nothing left
// to undo.
void SkillEntity::DoDestroy() {
    if (bound && effects && SkillLookOf(skillType).endBurst && !hidden)
        effects->ActiveEffectInGame(NewEffectType::EXPLOSION_4A_EXPLORE, AreaCentre(), Side());
    if (bound && isFury && playerUseskill) MatchEffects::WeaponOf(*playerUseskill).HideMuzzleFury();
    if (bound && skillType == SkillType::BEYOND_GOD && playerUseskill)
        playerUseskill->ChangeDefaultSkinMaterial(&GodMaterial(), true);
    // A skill can end in mid-leap, before StepLeap has seen the landing; without this the hero's
    // model would keep its last height.
    if (leaping_ && playerUseskill) playerUseskill->SetSkillLift(0.0f);
    if (bound && skillType == SkillType::GHOST_FADE && playerUseskill) playerUseskill->DespawnModelGhostFast();
    leaping_ = false;
    Unregister();
    bound = false;
    playerUseskill = {};
    data_ = nullptr;
}

void SkillPieceEntity::ActingWithEntity(Lockstep::EntityRef ref, Lockstep::Frame& frame) {
    entityRef = ref;
    age = 0.0f;
    // Enemy is the starting value, so a piece whose skill or caster cannot be found is shown in
    // enemy colours.
    side = ShotSide::Enemy;
    const Lockstep::SkillPiece* piece = frame.GetSkillPiece({ref._index, ref._version});
    const Lockstep::Skill* skill = piece ? frame.GetSkill(piece->Fields.SkillRef) : nullptr;
    if (!skill || !controller) return;
    auto found = controller->characterViewDictionary.find(Lockstep::EntityRef(skill->Fields.HeroRef));
    if (found != controller->characterViewDictionary.end() && found->second && found->second->isTeamWithMain)
        side = ShotSide::Ally;
}

void SkillPieceEntity::OnUpdate() { age += static_cast<float>(GetTime().Delta()); }

}  // namespace Game
