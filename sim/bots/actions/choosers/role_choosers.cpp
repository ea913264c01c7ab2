/*
 * Gives assassin and marksman bots their own answers to the questions the base chooser asks:
 * attack close by, attack from afar, collect an item or go for the super star. The methods
 * override steps of the base class and hand over to it where a role has no special rule. Most
 * return true once a goal is named and false to decline. They read what the brain has already
 * worked out, such as sight flags, focus references and the next move skill. Some also act at
 * once, by casting a move skill, preparing fire or storing the skill for the coming attack.
 */
#include "sim/bots/actions/choosers/role_choosers.h"

#include "sim/bots/actions/goap_action_bases.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

// Compared with squared distances, so 9 means 3 units. The two constants after it are plain
// distances and must not be squared.
constexpr FP kItemNearSqr = FP::FromInt(9);
constexpr FP kMateAtTarget = FP::_2;
constexpr FP kLongestJump = FP::FromInt(10);
// Button indices start at 0, so the third button is 2.
constexpr int32_t kThirdButton = 2;

// True only below level 2; a bot at exactly 2 is no longer held back by the rules that use this.
bool IsLowLevel(const Hero& hero) { return hero.HeroUpgrade.Level < FP::_2; }

bool ShouldAttack(const Frame& frame, QHeroBrain& brain) {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    // Without brain logic the answer is no, which makes the far-sight rule fall back instead of
    // advancing.
    return logic && logic->ShouldAttack(brain, 5);
}

// An enemy without a record counts as not blocked. Callers test IsProjectileAttack first, because
// obstacles matter only to other attacks.
bool RecordBlocked(const QHeroBrain& brain, const Hero& enemy) {
    const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy.EntityRef()));
    return record && record->WasBlockByObstacle;
}

}  // namespace

// ---- Assassin ----

bool QChooseGoalActionAssasin::DoChooseGoalAttackWhenInCloseSight(Frame& frame, Hero& hero, QHeroBrain& brain,
                                                                  Hero& enemy) const {
    return brain.Fields.IsMoveWeapon ? DoChooseGoalAttackWhenInCloseSightMelee(frame, hero, brain, enemy)
                                     : DoChooseGoalAttackWhenInCloseSightGunAssasin(frame, hero, brain, enemy);
}

// Within reach an isolated enemy is attacked directly, and any other makes the bot keep its
// distance or decline. Beyond reach, regeneration comes first, then a far attack or dash, then
// holding back.
bool QChooseGoalActionAssasin::DoChooseGoalAttackWhenInCloseSightMelee(Frame& frame, Hero& hero, QHeroBrain& brain,
                                                                       Hero& enemy) const {
    const BotWorldState& world = brain.BotWorldState;
    // Falls back only when the count for false is at most 1 and the count for true is at least 1;
    // otherwise it names nothing and returns false.
    const auto holdBack = [&] {
        if (PlayerInCloseSight(brain, false) > 1 || PlayerInCloseSight(brain, true) < 1) return false;
        return Name(frame, brain, QGoal::MOVE_FALL_BACK);
    };
    // One unit is added to the weapon range: a WPRange of 2 gives a reach of 3, compared as 9.
    const FP reach = brain.Fields.WPRange + FP::_1;
    if (SqrDistance(hero, enemy) <= Sqr(reach)) {
        if (!world.ShouldAgentAttkCloseSight) return false;
        const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy.EntityRef()));
        if (record && record->IsIsolate) {
            const SkillData* move = ButtonSkill(frame, hero, world.nextSkillMove);
            // This close, only a METEOR_SLAM justifies the dash goal; any other move skill leaves
            // a plain attack. The null test must precede the type read.
            const bool slam = world.ShouldUseSkillMove && move && move->skillType == SkillType::METEOR_SLAM;
            return Name(frame, brain, slam ? QGoal::SKILLMOVE_APPROACH : QGoal::ATTACK_ENEMY);
        }
        // A skill that is ready makes the method decline instead of backing away.
        if (GetAvaiableSkill(frame, hero) >= 0) return false;
        return holdBack();
    }
    if (DoChooseGoalRegen(frame, hero, brain)) return true;
    if (world.ShouldAttkFarSight) {
        const bool dash = brain.Fields.IsMoveWeapon && world.ShouldUseSkillMove;
        return Name(frame, brain, dash ? QGoal::SKILLMOVE_APPROACH : QGoal::ATTACK_ENEMY);
    }
    return holdBack();
}

bool QChooseGoalActionAssasin::DoChooseGoalAttackWhenInCloseSightGunAssasin(Frame& frame, Hero&, QHeroBrain& brain,
                                                                            Hero& enemy) const {
    const BotWorldState& world = brain.BotWorldState;
    if (!world.ShouldAgentAttkCloseSight) return false;
    // The dash is tested before the obstacle, so a blocked line does not prevent it. It needs an
    // enemy at half health or more; a weaker one is simply attacked if the line allows.
    if (world.ShouldUseSkillMove && HealthFraction(enemy) >= FP::_0_50) {
        return Name(frame, brain, QGoal::SKILLMOVE_APPROACH);
    }
    if (!brain.Fields.IsProjectileAttack && RecordBlocked(brain, enemy)) return false;
    return Name(frame, brain, QGoal::ATTACK_ENEMY);
}

bool QChooseGoalActionAssasin::DoChooseGoalAttackWhenInFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero&,
                                                                bool) const {
    if (IsLowLevel(hero)) return Name(frame, brain, QGoal::MOVE_FALL_BACK);
    const BotWorldState& world = brain.BotWorldState;
    // With no far attack possible, the brain logic decides between advancing and falling back, so
    // this branch always names a goal.
    if (!world.ShouldAttkFarSight) {
        return Name(frame, brain, ShouldAttack(frame, brain) ? QGoal::MOVE_ATTACK : QGoal::MOVE_FALL_BACK);
    }
    if (world.ShouldUseSkillMove) return Name(frame, brain, QGoal::SKILLMOVE_APPROACH);
    if (HealthFraction(hero) < FP::_0_50) return false;
    // A move weapon needs at least one ready skill, for attack or protection, before it goes in
    // from afar; both lookups are negative when there is none.
    if (brain.Fields.IsMoveWeapon && GetAvaiableSkill(frame, hero) < 0 && GetSkillProtect(frame, hero) < 0)
        return false;
    return Name(frame, brain, QGoal::ATTACK_ENEMY);
}

bool QChooseGoalActionAssasin::DoChooseGoalCollectItem(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    // Only move weapons get the short 3-unit star rule below; the others keep the base behaviour.
    if (!brain.Fields.IsMoveWeapon) return QChooseGoalAction::DoChooseGoalCollectItem(frame, hero, brain, enemy);
    FPVector2 at;
    ItemInfo* info = nullptr;
    if (ItemOf(frame, brain.Fields.starFocus, at, info) && SqrDistance(hero, at) <= kItemNearSqr) {
        return Name(frame, brain, QGoal::TAKE_ITEM);
    }
    return false;
}

// Returns the button of a move skill that can carry the bot to the star, or -1 when none
// qualifies.
int32_t QChooseGoalActionAssasin::UseSkillMoveToTakeSuper(const Frame& frame, const QHeroBrain& brain, const Hero& hero,
                                                          FP sqrDistance) {
    const int32_t move = GetLongestRangeSkillMove(frame, hero.SkillButtonController, kLongestJump);
    const SkillData* skill = ButtonSkill(frame, hero, move);
    // The skill may fall one unit short. With a RangeMove of 6 the limit is 7 units, so a squared
    // distance of 49 passes and 64 fails.
    if (!skill || Sqr(skill->BotSkillInfo.RangeMove + FP::_1) < sqrDistance) return -1;
    const bool usable = brain.BotWorldState.nextSkillMove == kThirdButton || skill->skillType == SkillType::GHOST_FADE;
    return usable ? move : -1;
}

bool QChooseGoalActionAssasin::DoCollectSuperStarGoal(Frame& frame, Hero& hero, QHeroBrain& brain,
                                                      BaseItemDynamic& superStar) const {
    // Too far to step onto: a move skill that reaches the star jumps for it
    // now, and the walk to the star follows.
    const FPVector2 at = superStar.Transform2D.Position;
    const FP d = SqrDistance(hero, at);
    if (d > Sqr(distanceToGetSuper)) {
        const int32_t move = UseSkillMoveToTakeSuper(frame, brain, hero, d);
        // The cast happens only when the chosen button yields skill data. The aim point is scaled
        // by the skill's RangeMove, not by the distance to the star.
        if (const SkillData* skill = ButtonSkill(frame, hero, move)) {
            Cast(frame, hero, move,
                 hero.Transform2D.Position + Toward(hero.Transform2D.Position, at) * skill->BotSkillInfo.RangeMove);
        }
    }
    return Name(frame, brain, QGoal::TAKE_SUPERSTAR_GOAL);
}

bool QChooseGoalActionAssasin::DoChooseDefaultAction(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    if (IsLowLevel(hero)) return Name(frame, brain, QGoal::MOVE_FALL_BACK);
    return QChooseGoalAction::DoChooseDefaultAction(frame, hero, brain, enemy);
}

bool QChooseGoalActionAssasin::ShouldAgentDoAttackTogether(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    const TeamBotCommuncation& request = brain.TeamBotCommuncation;
    Hero* target = Living(frame, request.enemyFocus);
    // The base decides only if the request is urgent, has no living target, has a target in its
    // base zone, or has someone already counted within 2 units of it. The null test must stay
    // ahead of the two that read the target.
    const bool answers =
        request.IsHighPriority || !target || IsEnemyInBasezone(brain, *target) ||
        CheckPlayerNearPosition(frame, hero, brain, target->Transform2D.Position, kMateAtTarget, false, true) > 0;
    return answers && QChooseGoalAction::ShouldAgentDoAttackTogether(frame, hero, brain);
}

// ---- Marksman ----

bool QChooseGoalActionMarksman::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    // Fire is prepared before the base chooser runs, so its decisions already see the weapon in
    // that state. This needs level 2, a weapon that can shoot, a living enemy and at least one
    // counted player in sight.
    if (!IsLowLevel(hero) && CanShoot(hero.Weapon) && brain.BotWorldState.EnemiesAliveInMap > 0 &&
        PlayerInCloseAndFarSight(brain, true) >= 1) {
        PrepareFire(frame, hero);
    }
    return QChooseGoalAction::InitPerform(frame, hero, action, brain);
}

bool QChooseGoalActionMarksman::DoChooseGoalAttackWhenInCloseSight(Frame& frame, Hero&, QHeroBrain& brain,
                                                                   Hero& enemy) const {
    if (!brain.BotWorldState.ShouldAgentAttkCloseSight) return false;
    if (!brain.Fields.IsProjectileAttack && RecordBlocked(brain, enemy)) return false;
    return Name(frame, brain, QGoal::ATTACK_ENEMY);
}

bool QChooseGoalActionMarksman::DoChooseGoalAttackWhenInFarSight(Frame& frame, Hero& hero, QHeroBrain& brain,
                                                                 Hero& enemy, bool blocked) const {
    QHeroBrainFields& fields = brain.Fields;
    // Two or more counted in close sight, with no teammate ahead within the range of 5, drives the
    // marksman back before any attack is weighed.
    if (PlayerInCloseSight(brain, true) >= 2 &&
        CheckTeamStayForwardAndNearAgent(frame, hero, brain, FP::FromInt(5)) <= 0) {
        return Name(frame, brain, QGoal::MOVE_FALL_BACK);
    }
    const FP d = SqrDistance(hero, enemy);
    // The break needs an enemy off its own side's margin, within weapon range and within the
    // skill's range plus 2: a Range of 5 allows 49 squared. The index is stored before the goal is
    // named.
    if (blocked && enemy.Fields.HeroRole != static_cast<uint8_t>(HeroRole::TANKER) &&
        !IsInEnemySide(frame, enemy, FP::FromInt(4)) && fields.HasSkillBreakObstacles && d <= Sqr(fields.WPRange)) {
        const int32_t breaker = GetSkillBreakObstacles(frame, hero);
        const SkillData* data = ButtonSkill(frame, hero, breaker);
        if (data && d <= Sqr(data->Range + FP::_2)) {
            fields.nextSkillIndex = static_cast<int16_t>(breaker);
            return Name(frame, brain, QGoal::ATTACK_ENEMY);
        }
    }
    if (brain.BotWorldState.ShouldAttkFarSight) return Name(frame, brain, QGoal::ATTACK_ENEMY);
    FPVector2 at;
    ItemInfo* info = nullptr;
    // The lookup must succeed before the position it fills in is read.
    if (IsLowLevel(hero) && ItemOf(frame, fields.expFocus, at, info) &&
        IsPositionInEnemySide(frame, at, hero, FP::_0)) {
        return Name(frame, brain, QGoal::TAKE_EXP);
    }
    if (enemy.HeroUpgrade.Level > hero.HeroUpgrade.Level) return Name(frame, brain, QGoal::MOVE_FALL_BACK);
    return false;
}

bool QChooseGoalActionMarksman::DoChooseGoalCollectItem(Frame& frame, Hero& hero, QHeroBrain& brain, Hero&) const {
    FPVector2 at;
    ItemInfo* info = nullptr;
    if (ItemOf(frame, brain.Fields.starFocus, at, info) && SqrDistance(hero, at) <= kItemNearSqr) {
        // A star under threat ends the choice here; the experience item below is not considered as
        // a substitute.
        if (CheckPlayerCanAttackNearPosition(frame, hero, brain, at, true) > 0) return false;
        return Name(frame, brain, QGoal::TAKE_ITEM);
    }
    // Level 2 itself still collects experience, unlike the low-level test above, which stops just
    // short of it. The lookup comes first because it supplies both the position and the info read
    // after it.
    if (ItemOf(frame, brain.Fields.expFocus, at, info) && hero.HeroUpgrade.Level <= FP::_2 && !info->isDestroy &&
        CheckPlayerCanAttackNearPosition(frame, hero, brain, at, true) == 0) {
        return Name(frame, brain, QGoal::TAKE_EXP);
    }
    return false;
}

// Walks to the star without trying a move skill first, unlike the assassin.
bool QChooseGoalActionMarksman::DoCollectSuperStarGoal(Frame& frame, Hero&, QHeroBrain& brain, BaseItemDynamic&) const {
    return Name(frame, brain, QGoal::TAKE_SUPERSTAR_GOAL);
}

}  // namespace Lockstep
