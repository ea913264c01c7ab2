/*
 * Delivers a single delayed strike through a box or a circle. Activation stores the enemy layers
 * and warns the bots, the timed base class then waits out the boot and active phases, and the step
 * into the end phase looks for targets and applies the effects. A skill ended early never reaches
 * that step, so DeactiveSkill withdraws the warning too.
 */
#include "sim/combat/skills/timed/strike_skill_kinds.h"

#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/combat/hero/math_utility.h"
#include "sim/combat/skills/skill_data_rules.h"
#include "sim/combat/skills/skill_entity.h"
#include "sim/combat/skills/skill_kind_helpers.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

constexpr FP kPathMargin = FP::FromRaw(13107);  // 0.2
constexpr FP kNearBeam = FP::FromInt(25);       // 5 units, squared

void WithdrawWarning(const SkillData& data, Frame& f, Skill& skill) {
    if (Hero* hero = CasterOf(f, skill)) data.RemoveDangerousZone(f, *hero, skill);
}

}  // namespace

// The skill's position is the near end of the box, not its middle. With a half-length of 4 the
// centre lies 4 units ahead and the box covers 0 to 8.
FPVector2 DeadlyBeam::BeamCenter(const Skill& skill, FP halfLength) {
    return skill.Transform2D.Position + DirFromAngle_V2(skill.Transform2D.Rotation) * halfLength;
}

void DeadlyBeam::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    ExtraTimeSkillData::ActiveSkill(f, hero, skill);
    if (!hero) return;
    skill.Fields.LayerTrigger = hero->Fields.layerEnemy;
    // Must come before the warning, which works out the beam's centre from this position.
    skill.Transform2D.Position = PlaceMuzzle(f, skill, *hero, skillType, hero->Weapon.AngleFire);
    CheckDanagerousZoneByMath(f, *hero, skill);
}

void DeadlyBeam::CheckDanagerousZoneByMath(Frame& f, Hero& caster, Skill& skill) const {
    if (!f.Global().gameController.IsHasBotLevelInter) return;
    const FP l = botDetectColliderData.BoxExtents.Y;
    const FP w = botDetectColliderData.BoxExtents.X + kPathMargin;
    const FPVector2 c = BeamCenter(skill, l);
    const EntityRefSkill self = RefCast<EntityRefSkill>(skill._entity._ref);
    HeroIterator it = f.GetAllHeroes(false);
    while (it.Next()) {
        Hero& bot = *it.Current;
        if (&bot == &caster || !bot.Fields.IsBot || bot.HeroStats.IsDie) continue;
        if (bot.Fields.TeamId == TeamId::NONE || bot.Fields.TeamId == caster.Fields.TeamId) continue;
        QHeroBrain* brain = BotBrainOf(f, bot);
        const FPVector2 at = bot.Transform2D.Position;
        const FP d2 = FPVector2::DistanceSquared(at, c);
        if (d2 <= l * l) {
            FPVector2 p;
            if (MyMathUtility::ProjectPositionOntoSkillDirForBoxCollider(skill, at, p) &&
                FPVector2::DistanceSquared(p, at) <= w * w && brain) {
                brain->SkillDodgeInfo = SkillDodgeInfo{self, p, true};
                // Bots that fail this level test still get the dodge point but keep their goal and
                // plan.
                if (IsBotOfLevel(bot, Constant::BOT_SELF_DECIDE_GOAL)) {
                    SetNextGoal(f, *brain, QGoal::DODGE);
                    brain->QGoapAgent.isHasPlan = false;
                }
                return;
            }
        }
        // Both sides are squared distances, measured to the beam's centre: a bot 3 across and 4
        // along gives 25 and still counts.
        if (d2 <= kNearBeam && brain) AddDangerousSkill(f, *brain, RefCast<EntityRefSkill>(skill._entity._ref), c);
    }
}

void DeadlyBeam::EndTime(Frame& f, Skill& skill, Hero* hero) const {
    ExtraTimeSkillData::EndTime(f, skill, hero);
    if (!hero) return;
    ShakeForMoment(f, *this, skill, TimeToShake::SHAKE_WHEN_DEAL_DAMAGE);
    // The strike uses its own box, so its length can differ from the one used for the warning.
    const FP l = colliderData.BoxExtents.Y;
    HitBuffer hits;
    SceneOf(f).OverlapShape(colliderData, BeamCenter(skill, l), skill.Transform2D.Rotation, skill.Fields.LayerTrigger,
                            hits);
    ForEachHitEntity(f, hits, false, [&](Entity& target) {
        if (!IsAlliedHero(f, *hero, target)) ApplyEffectForOther(f, target, skill);
    });
    RemoveDangerousZone(f, *hero, skill);
}

void DeadlyBeam::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    WithdrawWarning(*this, f, *skill);
    ExtraTimeSkillData::DeactiveSkill(f, skill);
}

void TimerBoom::ActiveSkill(Frame& f, Hero* hero, Skill& skill) const {
    ExtraTimeSkillData::ActiveSkill(f, hero, skill);
    if (!hero) return;
    skill.Fields.LayerTrigger = hero->Fields.layerEnemy;
    // The warned circle lies around the caster's position at the moment of activation.
    CheckDangerousZone(f, *hero, hero->Transform2D.Position, colliderData.CircleRadius, FP::_1, skill, true);
}

void TimerBoom::EndTime(Frame& f, Skill& skill, Hero* hero) const {
    ExtraTimeSkillData::EndTime(f, skill, hero);
    if (hero) EndingBlast(f, *this, skill, *hero, colliderData.CircleRadius);
}

void TimerBoom::DeactiveSkill(Frame& f, Skill* skill) const {
    if (!skill || !skill->_entity.IsLive()) return;
    // The caster is looked up from the skill, so this comes before the base call that ends it.
    WithdrawWarning(*this, f, *skill);
    ExtraTimeSkillData::DeactiveSkill(f, skill);
}

}  // namespace Lockstep
