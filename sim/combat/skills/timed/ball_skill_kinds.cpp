/*
 * Carries a thrown ball from the aimed point to its effect on the enemies around it. The shared
 * activation puts the skill where the ball will land and starts the boot phase, and the timed base
 * class then calls the active and end hooks that the kinds override. The black hole and the smoke
 * bomb keep enemies in one list in the skill's fields, with currentIndex as the number of entries.
 * The ActiveTime and EndTime overrides call the parent version first, since that moves the phase
 * on.
 */
#include "sim/combat/skills/timed/ball_skill_kinds.h"

#include <string>

#include "sim/combat/hero/hero_attr_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_kind_helpers.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {
namespace {

constexpr int kHeldLimit = 11;
constexpr FP kPullSpeed = FP::_1;  // units a second

// Gives null for an empty entry or one of another type, as the type is tested before the cast. The
// caller keeps index inside the list.
Hero* HeldHero(Frame& f, Skill& skill, int index) {
    const EntityRef ref = skill.Fields.listEntityStickyExplosion(index);
    return ref._type == EntityTypes::Hero ? f.GetHero(RefCast<EntityRefHero>(ref)) : nullptr;
}

bool IsListed(Skill& skill, EntityRef ref) {
    for (int i = 0; i <= skill.Fields.currentIndex && i < SkillFields::listEntityStickyExplosionSize; ++i) {
        if (skill.Fields.listEntityStickyExplosion(i) == ref) return true;
    }
    return false;
}

// Reads the skill's position, so it has to run after BallSkillData::ActiveSkill has moved the
// skill to the landing point.
void WarnBots(const SkillData& data, Frame& f, Hero* hero, Skill& skill) {
    if (hero) data.CheckDangerousZone(f, *hero, skill.Transform2D.Position, FP::_1, FP::FromInt(3), skill, true);
}

}  // namespace

// Replaces the timed base activation instead of calling it: the skill starts directly in the boot
// phase, because the step from NONE would reset the time to bootTime alone. With a flight of 0.5 s
// and a bootTime of 0.2 s, the boot phase lasts 0.7 s.
void BallSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    SkillFields& fields = skill.Fields;
    fields.IsDoneSkill = false;
    fields.IsActiveSkill = true;
    const BulletData* ball = ballData.Instance(*f.Assets());
    if (hero) {
        // A ball cannot fly through a wall.
        const FPVector2 from = hero->Transform2D.Position;
        HitBuffer hits;
        SceneOf(f).LineCast(from, fields.posFire, TagManager::Mask(TagManager::WALL), hits, HitStatics);
        if (!hits.Empty()) fields.posFire = hits[0].Point;
    }
    fields.stepSkill = StepSkill::BOOT_TIME;
    // Has to follow the wall test, which may have moved posFire back to the wall.
    skill.Transform2D.Position = fields.posFire;
    fields.ActivationTime = (ball ? ball->TimeToTarget : FP::_0) + bootTime;
    if (!hero) return;
    fields.LayerTrigger = hero->Fields.layerEnemy;
    Signals(f).OnCreateBullet(skill._entity._ref, hero->Transform2D.Position, fields.posFire, hero->Weapon.AngleFire,
                              ball, Range, FP::_1, 0);
}

void BallSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    skill->Fields.IsDoneSkill = true;
    if (Hero* hero = CasterOf(f, *skill)) RemoveDangerousZone(f, *hero, *skill);
    ExtraTimeSkillData::DeactiveSkill(f, skill);
}

// --- Black hole ----------------------------------------------------------------

void BlackHoleSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    BallSkillData::ActiveSkill(f, hero, skill);
    WarnBots(*this, f, hero, skill);
}

// Takes in new enemies, pulls the listed ones, then frees those outside the circle. A hero is held
// on the tick it is listed and pulled from the next one on. Without a caster nothing happens here,
// but EndTime and DeactiveSkill still empty the list.
void BlackHoleSkillData::UpdateActiveTime(Frame& f, Skill& skill, Hero* hero) const {
    if (!hero) return;
    SkillFields& fields = skill.Fields;
    const FPVector2 center = skill.Transform2D.Position;
    const EntityRefSkill self = RefCast<EntityRefSkill>(skill._entity._ref);
    HitBuffer hits;
    SceneOf(f).OverlapCircle(center, Radius, fields.LayerTrigger, hits);
    for (const PhysicsHit& hit : hits) {
        Entity* entity = EntityOfHit(f, hit);
        if (!entity || !IsEnemyHero(f, *hero, *entity)) continue;
        Hero& enemy = reinterpret_cast<Hero&>(*entity);
        QHeroBrain* brain = BotBrainOf(f, enemy);
        if (brain && IsBotOfLevel(enemy, Constant::BOT_SELF_DECIDE_GOAL) &&
            (brain->BotWorldState.nextSkillMove >= 0 || brain->Fields.IsMoveWeapon)) {
            brain->SkillDodgeInfo.skillToDodge = self;
            brain->SkillDodgeInfo.posToDodge = fields.posFire;
        }
        // An immune hero is neither listed nor pulled. One that was listed before stays on the
        // list until it is outside the circle or the hole ends.
        if (enemy.HeroAttr.IsImmunity) {
            f.Log().Info("IsImmunity");
            continue;
        }
        if (!enemy.HeroAttr.IsCanTakeAdverseEffect) continue;
        if (!IsListed(skill, enemy._entity._ref)) {
            // With the list full, a further hero is neither held nor pulled until an entry comes
            // free.
            if (fields.currentIndex >= kHeldLimit) {
                f.LogError("Add more than list " + std::to_string(fields.currentIndex));
                continue;
            }
            fields.listEntityStickyExplosion(fields.currentIndex) = enemy._entity._ref;
            fields.currentIndex = static_cast<uint8_t>(fields.currentIndex + 1);
            HeroAttrRules::SetHoldPlayer(f, enemy, true);
            Events(f).OnForceMoveUp(RefCast<EntityRefHero>(enemy._entity._ref), 0, FP::_0, true);
        } else {
            const FPVector2 pull = (center - enemy.Transform2D.Position).Normalized();
            enemy.Transform2D.Position = enemy.Transform2D.Position + pull * (kPullSpeed * f.DeltaTime());
        }
    }
    // Heroes that got out of the circle go free.
    for (int i = fields.currentIndex; i >= 0; --i) {
        if (i >= SkillFields::listEntityStickyExplosionSize) continue;
        Hero* held = HeldHero(f, skill, i);
        if (!held || FPVector2::DistanceSquared(held->Transform2D.Position, center) <= Radius * Radius) continue;
        fields.currentIndex = static_cast<uint8_t>(fields.currentIndex - 1);
        HeroAttrRules::SetHoldPlayer(f, *held, false);
        // Later entries move down a slot, and the backward loop has already checked them. With A,
        // B and C listed and B outside, B at 1 is freed, C moves from 2 to 1, and the loop goes on
        // with A at 0.
        RemoveHeroStickySkill(skill, i);
    }
}

// The held heroes are let go before the blast, and also when there is no caster; only the blast
// needs one.
void BlackHoleSkillData::EndTime(Frame& f, Skill& skill, Hero* hero) const {
    BallSkillData::EndTime(f, skill, hero);
    ReleaseAll(f, skill);
    if (hero) EndingBlast(f, *this, skill, *hero, Radius);
}

// A hole that ends before its blast lets its heroes go as well.
void BlackHoleSkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    ReleaseAll(f, *skill);
    BallSkillData::DeactiveSkill(f, skill);
}

// Resets the count as well, so a second call finds nothing to do. A normal cast makes two, from
// EndTime and later from DeactiveSkill.
void BlackHoleSkillData::ReleaseAll(Frame& f, Skill& skill) {
    for (int i = 0; i < skill.Fields.currentIndex && i < SkillFields::listEntityStickyExplosionSize; ++i) {
        if (Hero* held = HeldHero(f, skill, i)) HeroAttrRules::SetHoldPlayer(f, *held, false);
        skill.Fields.listEntityStickyExplosion(i) = EntityRef{};
    }
    skill.Fields.currentIndex = 0;
}

// The last slot is cleared because the shift leaves a copy there. Removing index 1 from A, B, C
// gives A, C; an index outside the list changes nothing.
void BlackHoleSkillData::RemoveHeroStickySkill(Skill& skill, int index) {
    constexpr int kSize = SkillFields::listEntityStickyExplosionSize;
    if (index < 0 || index >= kSize) return;
    for (int i = index; i + 1 < kSize; ++i) {
        skill.Fields.listEntityStickyExplosion(i) = skill.Fields.listEntityStickyExplosion(i + 1);
    }
    skill.Fields.listEntityStickyExplosion(kSize - 1) = EntityRef{};
}

// --- Ice ball ---------------------------------------------------------------------

void IceBallSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    BallSkillData::ActiveSkill(f, hero, skill);
    WarnBots(*this, f, hero, skill);
}

// Strikes on the step into the end phase, with the layers stored at activation. Without a caster
// there is no strike.
void IceBallSkillData::EndTime(Frame& f, Skill& skill, Hero* hero) const {
    BallSkillData::EndTime(f, skill, hero);
    if (!hero) return;
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_DEAL_DAMAGE);
    HitBuffer hits;
    SceneOf(f).OverlapCircle(skill.Transform2D.Position, Radius, skill.Fields.LayerTrigger, hits);
    ForEachHitEntity(f, hits, false, [&](Entity& target) {
        if (!IsAlliedHero(f, *hero, target)) ApplyEffectForOther(f, target, skill);
    });
    RemoveDangerousZone(f, *hero, skill);
}

// --- Smoke bomb ---------------------------------------------------------------------

void SmokeBombSKillData::ActiveTime(Frame& f, Skill& skill, Hero* hero) const {
    BallSkillData::ActiveTime(f, skill, hero);
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_ACTIVE_SKILL);
}

// Counts down to the next pass and restarts from the full interval, dropping any overshoot. With
// 0.1 s and ticks of 0.04 s the rest runs 0.06, 0.02, -0.02, so the pass comes on the third tick.
void SmokeBombSKillData::UpdateActiveTime(Frame& f, Skill& skill, Hero* hero) const {
    SkillFields& fields = skill.Fields;
    fields.CurrentInterval = fields.CurrentInterval - f.DeltaTime();
    if (fields.CurrentInterval > FP::_0) return;
    fields.CurrentInterval = overLapInterval;
    if (!hero) return;
    HitBuffer hits;
    SceneOf(f).OverlapCircle(skill.Transform2D.Position, Radius, hero->Fields.layerEnemy, hits);
    for (const PhysicsHit& hit : hits) {
        Entity* entity = EntityOfHit(f, hit);
        if (!entity || !IsEnemyHero(f, *hero, *entity)) continue;
        Hero& enemy = reinterpret_cast<Hero&>(*entity);
        if (!enemy.HeroAttr.IsCanTakeAdverseEffect) continue;
        ApplyEffectForOther(f, *entity, skill);
        if (IsListed(skill, entity->_ref)) continue;
        // Eleven entries are the limit. An enemy beyond it gets one application per pass, without
        // the extra one, and is tried again on the next pass.
        if (fields.currentIndex > 10) {
            f.LogError("Add more than list " + std::to_string(fields.currentIndex));
        } else {
            AddEntityStickSkill(f, skill, entity->_ref);
            ApplyEffectForOther(f, *entity, skill);
        }
    }
}

}  // namespace Lockstep
