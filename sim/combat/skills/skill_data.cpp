// The base behaviour of every skill kind: the cast and its wind-up, effects on
// the caster and on targets, the end of the skill, and the bots' warnings.
#include "sim/core/frame/assets/skill_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/weapons/combat_geometry.h"
#include "sim/combat/weapons/hero_services.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep {

// Starts a cast. A skill with no casting effect, or one whose kind is not CASTING_PREPARE, becomes
// active within this call; a CASTING_PREPARE skill waits, and UpdateSkill activates it when
// CastingTime runs out.
void SkillData::CastingSkill(Frame& f, Hero& hero, Skill& skill) const {
    skill.Fields.IsDoneSkill = false;
    skill.Fields.IsActiveSkill = false;
    const BaseGameData* mode = GameDataOf(f);
    const AttrCastingEffect* casting = mode ? mode->GetCastingEffect(f, castingEffectData.type) : nullptr;
    const HeroServices& heroes = HeroServicesOf(f);
    heroes.ResetAutoRegen(f, hero);
    if (!casting) {
        skill.Fields.IsCastingSkill = false;
        // The namespace must be named: inside the class, a plain ActiveSkill would find the member
        // function and hide the free one.
        Lockstep::ActiveSkill(f, skill);
    } else {
        // The casting kind is read from the skill's own data; the shared asset is never written.
        heroes.AddCasting(f, hero, RefCast<EntityRefSkill>(skill._entity._ref), castingEffectData);
        if (castingEffectData.typeCasting != TypeCasting::CASTING_PREPARE) {
            skill.Fields.IsCastingSkill = false;
            Lockstep::ActiveSkill(f, skill);
        } else {
            skill.Fields.IsCastingSkill = true;
            skill.Fields.CastingTime = castingEffectData.expireTime;
        }
        // These two kinds root the hero, whether the skill is already active or still winding up.
        // Nothing here gives canMove back.
        if (castingEffectData.type == AttrCastingEffectType::EF_CASTING_NORMAL ||
            castingEffectData.type == AttrCastingEffectType::EF_CASTING_FIXED) {
            hero.Fields.canMove = false;
        }
    }
    Events(f).PlayAimOfSKill(skill.Fields.HeroRef, static_cast<uint8_t>(skillType), 1);
}

namespace {

void ApplyEach(Frame& f, const std::vector<AttrEffectData>& effects, Entity& entity, Skill& skill, FP deduct) {
    // An entity without health gets none of the effects, so callers need not filter their targets.
    if (!HealthOf(entity)) return;
    const HeroServices& heroes = HeroServicesOf(f);
    for (const AttrEffectData& effect : effects) heroes.ApplyEffectForEntity(f, entity, skill, effect, deduct);
}

}  // namespace

void SkillData::ApplyEffectForPlayer(Frame& f, Entity& entity, Skill& skill) const {
    // A deduct of 1 applies the effects at full strength.
    ApplyEach(f, effectDataForMine, entity, skill, FP::_1);
}

void SkillData::ApplyEffectForOther(Frame& f, Entity& entity, Skill& skill) const {
    ApplyEach(f, effectDataForEnemy, entity, skill, FP::_1);
}

void SkillData::ApplyEffectForOther(Frame& f, Entity& entity, Skill& skill, FP deduct) const {
    ApplyEach(f, effectDataForEnemy, entity, skill, deduct);
}

void SkillData::UpdateSkill(Frame& f, Skill& skill, Hero*) const {
    SkillFields& fields = skill.Fields;
    if (!fields.IsCastingSkill) return;
    fields.CastingTime = fields.CastingTime - f.DeltaTime();
    // The skill becomes active in the frame in which the time reaches zero; any overshoot is
    // dropped.
    if (fields.CastingTime > FP::_0) return;
    fields.IsCastingSkill = false;
    Lockstep::ActiveSkill(f, skill);
}

// A live skill ends whatever its culling, so that predicted frames end it too.
void SkillData::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    f.DestroySkill(skill);
}

void SkillData::DeactiveSkillByEffect(Frame& f, Skill* skill) const {
    // Weapon skills are not ended by effects. For the rest the virtual DeactiveSkill is called, so
    // a derived kind's own ending runs as well.
    if (skill && !IsWeaponSkill(*this)) DeactiveSkill(f, skill);
}

void SkillData::CheckDangerousZone(Frame& f, Hero& caster, FPVector2 position, FP bonusImpactZone, FP bonusCheckZone,
                                   Skill& skill, bool isNeedToChangeGoal) const {
    if (!f.Global().gameController.IsHasBotLevelInter) return;
    const FP r = GetImpactRadius();
    // Both radii are squared to be compared with a squared distance. With r 2, an impact bonus of
    // 1 and a check bonus of 3 the limits are 9 and 25: a bot 4 away (16) notes the danger but is
    // not told to dodge.
    const FP impact = (bonusImpactZone + r) * (bonusImpactZone + r);
    const FP check = (bonusCheckZone + r) * (bonusCheckZone + r);
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& bot = *it.Current;
        if (!bot.Fields.IsBot || bot.HeroStats.IsDie || bot.Fields.TeamId == caster.Fields.TeamId) continue;
        QHeroBrain* brain = f.GetQHeroBrain(bot.Fields.BrainInControl);
        if (!brain) continue;
        const FP d2 = FPVector2::DistanceSquared(position, bot.Transform2D.Position);
        if (d2 <= check) AddDangerousSkill(f, *brain, RefCast<EntityRefSkill>(skill._entity._ref));
        if (isNeedToChangeGoal && d2 <= impact) {
            // This overwrites whatever the bot was dodging before, so the latest warning wins.
            brain->SkillDodgeInfo.posToDodge = position;
            brain->SkillDodgeInfo.skillToDodge = RefCast<EntityRefSkill>(skill._entity._ref);
            brain->SkillDodgeInfo.isMustToDodge = true;
            if (static_cast<uint8_t>(bot.Fields.botLevel) >= static_cast<uint8_t>(Constant::BOT_SELF_DECIDE_GOAL)) {
                // Dropping the plan makes bots of this level and above plan again with the danger
                // known; lower levels keep their plan.
                brain->QGoapAgent.isHasPlan = false;
            }
        }
    }
}

void SkillData::RemoveDangerousZone(Frame& f, Hero& caster, Skill& skill) const {
    const EntityRefSkill ref = RefCast<EntityRefSkill>(skill._entity._ref);
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& bot = *it.Current;
        // Unlike the warning, this does not pass over dead bots, so one that died after being
        // warned loses its reference to the skill too.
        if (!bot.Fields.IsBot || bot.Fields.TeamId == caster.Fields.TeamId) continue;
        QHeroBrain* brain = f.GetQHeroBrain(bot.Fields.BrainInControl);
        if (!brain) continue;
        // Cleared only if it names this skill; a dodge from another skill stays.
        if (brain->SkillDodgeInfo.skillToDodge == ref) brain->SkillDodgeInfo.skillToDodge = EntityRefSkill{};
        RemoveDangerousSkill(*brain, ref);
    }
}

void ByTimeSkillData::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    SkillData::ActiveSkill(f, hero, skill);
    // The skill keeps its own countdown, as the data object is const and holds just the starting
    // value.
    skill.Fields.ActivationTime = ActivationTime;
}

void ByTimeSkillData::UpdateSkill(Frame& f, Skill& skill, Hero* hero) const {
    SkillData::UpdateSkill(f, skill, hero);
    SkillFields& fields = skill.Fields;
    // No time is spent during the wind-up, before the skill is active, nor once it is done.
    if (fields.IsDoneSkill || !fields.IsActiveSkill) return;
    fields.ActivationTime = fields.ActivationTime - f.DeltaTime();
    if (fields.ActivationTime <= FP::_0) {
        // The per-frame step is skipped in the frame that ends the skill, because DeactiveSkill
        // may already have destroyed the entity.
        DeactiveSkill(f, &skill);
    } else {
        UpdateSkillByTime(f, skill, hero);
    }
}

void ByTimeSkillData::UpdateSkillByTime(Frame&, Skill& skill, Hero* hero) const {
    // Follows the hero's position but not its rotation; without a hero the skill stays where it
    // is.
    if (hero && isStickWithPlayer) skill.Transform2D.Position = hero->Transform2D.Position;
}

// --- Shared arithmetic ------------------------------------------------------

DamageDetail GetDamageDetail(const SkillData& data, const Skill& skill, FP dmg, FP deduct) {
    const SkillUpgradeData& up = data.upgradeData;
    const SkillUpgradeLevel& lv = skill.Fields.SkillUpgrade;
    // Levels count from one, so a level 1 skill gets no in-match bonus.
    const FP k = skill.Fields.LevelSkill - FP::_1;
    DamageDetail detail{};
    // Damage bonuses multiply while the critical and armour values add. Damage 100, PercentDamage
    // 0.1, dmg 0.2 and level 3 give 100 * 1.1 * 1.4 = 154, and a deduct of 0.5 halves that to 77.
    detail.SetData(skill.Fields.HeroRef, deduct * ((dmg * (FP::_1 + lv.PercentDamage)) * (FP::_1 + up.dmg * k)),
                   lv.PercentCriticalChance + up.criticalChance * k, lv.PercentCriticalDmg + up.criticalDmg * k,
                   lv.PercentArmorPiece + up.armorPen * k, data.DmgRateForFurry);
    return detail;
}

FP GetDamageAmount(const SkillData& data, const Skill& skill, FP dmg, FP deduct) {
    return GetDamageDetail(data, skill, dmg, deduct).Damage;
}

FP GetLastingAtLevel(const SkillData& data, const Skill& skill, FP time) {
    // The profile bonus comes first and the level bonus grows from its result: time 4 with
    // PercentEffectTime 0.25 is 5, and effectTime 0.1 at level 3 makes it 5 + 5 * 0.2 = 6.
    const FP profiled = time * (FP::_1 + skill.Fields.SkillUpgrade.PercentEffectTime);
    return profiled + profiled * (data.upgradeData.effectTime * (skill.Fields.LevelSkill - FP::_1));
}

FP GetAmountAtLevel(const SkillData& data, const Skill& skill, FP amount) {
    // Amount 10 with PercentEffectValue 0.1 is 11, and effectValue 0.5 at level 2 makes it 16.5.
    const FP profiled = amount * (FP::_1 + skill.Fields.SkillUpgrade.PercentEffectValue);
    return profiled + profiled * (data.upgradeData.effectValue * (skill.Fields.LevelSkill - FP::_1));
}

FP GetCoundDown(const SkillData& data, int32_t level) {
    const FP reload = data.ReloadTime;
    const FP coolDown = data.upgradeData.coolDown;
    // For fury skills the bonus raises the rate of recovery, so further levels save less and less
    // time. With ReloadTime 20, coolDown 0.05 and level 1 this gives 1 / (0.05 + 0.05) = 10, where
    // the linear form below gives 19.
    if (data.IsFurrySkill && level >= 0) {
        return SafeDivide(FP::_1, SafeDivide(FP::_1, reload) + coolDown * level);
    }
    return reload - (reload * coolDown) * level;
}

FPVector2 GetPosFireTiltedHero(Frame& f, FPVector2 offset, FPVector2 origin, FP posHigh) {
    const BaseGameData* mode = GameDataOf(f);
    const FP a = offset.Magnitude();
    const FP t = DegToRad(mode ? mode->AngleTiltedHero : FP::_0);
    // Raises the direction but keeps the offset's length. Offset (3, 0) with posHigh 8 and a tilt
    // of 30 degrees becomes (3, 4), then (0.6, 0.8), and lands at origin + (1.8, 2.4), still 3
    // away. With no game mode the tilt is zero and the direction is unchanged.
    const FPVector2 v = FPVector2{offset.X, offset.Y + posHigh * FPMath::Sin(t)}.Normalized();
    return origin + FPVector2{v.X * a, v.Y * a};
}

}  // namespace Lockstep
