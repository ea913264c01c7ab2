/*
 * Settles what a bot does next, in one pass, and hands the result to SetNextGoal. InitPerform runs
 * a fixed list of tests, most pressing first; a step that returns true has named a goal and ends
 * the pass, and one that returns false lets the next be tried. The steps read the brain's sensed
 * state and may also change it, dropping refused team requests and stale dodge records, so their
 * order matters. The tanker chooser keeps that order and replaces single steps, while the test
 * chooser replaces the whole pass.
 */
#include "sim/bots/actions/goal_chooser.h"

#include <stdexcept>

#include "sim/bots/actions/items/go_to_item.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/lane_queries.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {
namespace {

// Ranges are squared here and held against squared distances, which spares a square root for every
// test.
constexpr FP Square(FP value) { return value * value; }

FP SqrDistance(const Hero& a, FPVector2 b) { return FPVector2::DistanceSquared(a.Transform2D.Position, b); }

// A hero with no maximum health reads as 0, the most wounded value, instead of dividing by zero.
FP HealthFraction(const Hero& hero) {
    const EntityHealthComponent& health = hero.EntityHealthComponent;
    return health.MaxHealth == FP::_0 ? FP::_0 : health.CurrentHealth / health.MaxHealth;
}

Hero* LiveHero(Frame& frame, EntityRefHero ref) { return frame.Get<Hero>(ref); }

// Items on the ground are either placed or dropped; a focus may be either.
struct ItemView {
    FPVector2 position;
    const ItemInfo* info = nullptr;
};

// Looks the reference up by its entity type, since placed and dropped items are separate entities.
// On false the view is left untouched. On true its info points into the item's own entity, so use
// it at once and don't keep it.
bool FindItem(Frame& frame, EntityRef ref, ItemView& view) {
    if (ref.Type() == EntityTypes::BaseItem) {
        const BaseItem* item = frame.Get<BaseItem>(RefCast<EntityRefBaseItem>(ref));
        if (!item) return false;
        view = {item->Transform2D.Position, &item->ItemInfo};
        return true;
    }
    if (ref.Type() == EntityTypes::BaseItemDynamic) {
        const BaseItemDynamic* item = frame.Get<BaseItemDynamic>(RefCast<EntityRefBaseItemDynamic>(ref));
        if (!item) return false;
        view = {item->Transform2D.Position, &item->ItemInfo};
        return true;
    }
    return false;
}

const SkillData* ButtonSkill(const Frame& frame, SkillButton& button) { return frame.FindAsset(button._SkillDataRef); }

}  // namespace

// The trigger timer counts up towards WpTimeTrigger, and reaching it exactly is enough. A weapon
// in the middle of a reload or a shot is not ready, whatever its timer says.
bool WeaponCanFireAndPrepare(const Weapon& weapon) {
    return weapon.CurrentTimeTrigger >= weapon.WpTimeTrigger && !weapon.IsReloading && !weapon.IsFiring;
}

// Returns the slot of the ready damage skill with the longest range, else the first ready move
// skill, else -1. With a move skill in slot 0 and damage skills of range 6 in slot 1 and range 8
// in slot 2, it gives 2; once both damage skills are spent it gives 0.
int32_t GetAvaiableSkill(const Frame& frame, Hero& hero) {
    int32_t longest = -1;
    FP longestRange{};
    int32_t firstMove = -1;
    for (int32_t i = 0; i < SkillButtonController::SkillsSize; ++i) {
        SkillButton& button = hero.SkillButtonController.Skills(i);
        const SkillData* data = ButtonSkill(frame, button);
        if (!data || button.SkillState != SkillState::READY) continue;
        // The move flag is tested before the damage flag, so a skill with both is kept as the
        // fallback and its range is not compared.
        if (data->BotSkillInfo.isMoveSkill) {
            if (firstMove < 0) firstMove = i;
            continue;
        }
        if (!data->BotSkillInfo.IsDamageSkill() || data->rangeType == RangeType::RANGE_AREA) continue;
        // The comparison is strict, so of two skills with equal range the lower slot wins.
        if (longest < 0 || data->Range > longestRange) {
            longest = i;
            longestRange = data->Range;
        }
    }
    return longest >= 0 ? longest : firstMove;
}

// The result points into the brain's own list, so it must not outlive a change to that list.
// Callers have to cope with null, which means the enemy has no record.
const EnemyInformation* FindEnemyRecord(const QHeroBrain& brain, EntityRefHero enemy) {
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        // An empty reference equals the empty reference of an unfilled record, so it is ruled out
        // explicitly; otherwise "no enemy" would find a match.
        if (record.player == enemy && !(enemy == EntityRefHero{})) return &record;
    }
    return nullptr;
}

QChooseGoalAction::QChooseGoalAction() {
    AddEffect(QWorldState::THINKING_STATE, true);
    ActionType = GoapActionType::NONE;
}

// Returning true lets a step write "return Name(...)" to both store the goal and report that the
// choice is made.
bool QChooseGoalAction::Name(Frame& frame, QHeroBrain& brain, QGoal goal) {
    SetNextGoal(frame, brain, goal);
    return true;
}

// Casts on the side without naming a goal, so the choice goes on afterwards. Protection and heal
// are tested apart and can both go off in one call.
void QChooseGoalAction::CastProtection(Frame& frame, Hero& hero, QHeroBrain& brain) {
    const BotWorldState& world = brain.BotWorldState;
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    if (!logic || !world.IsInAttack || !logic->IsInDanger(frame, hero)) return;
    // The fury sits on button 0 and is not spent on protection; a heal may be.
    if (world.HasSkillProtect >= 1) {
        BotActiveSkill(frame, hero, hero.SkillButtonController, world.HasSkillProtect, FPVector2{});
    }
    // Slot 0 is a valid slot for a heal, so the test is against 0 here and not against 1 as for
    // the protection.
    if (world.HasSkillHeal >= 0)
        BotActiveSkill(frame, hero, hero.SkillButtonController, world.HasSkillHeal, FPVector2{});
}

// The action is marked started and done before anything is decided, so every early return below
// leaves it finished. Moving a test up or down in this method changes which goal wins when several
// apply.
bool QChooseGoalAction::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    action.QGoapActionData.wasInit = true;
    action.QGoapActionData.wasDone = true;
    QHeroBrainFields& fields = brain.Fields;
    BotWorldState& world = brain.BotWorldState;

    CastProtection(frame, hero, brain);
    // While this skill runs its own goal holds, ahead of a missing enemy, danger or dodging.
    if (world.SkillUsing == static_cast<int32_t>(SkillType::SYMPHONY_OF_ROCK)) {
        return Name(frame, brain, QGoal::USING_SKILL_GOAL);
    }
    // The cleanse is cast in passing; the bot still goes on to choose a goal.
    if (world.IsBleeding) {
        const int32_t cleanse = GetSkillBuffClean(frame, hero.SkillButtonController);
        if (cleanse >= 0) BotActiveSkill(frame, hero, hero.SkillButtonController, cleanse, FPVector2{});
    }
    // Everything below measures against the focused enemy, so without one the bot falls back and
    // regen, team, star and dodge are not weighed.
    Hero* enemy = LiveHero(frame, fields.enemyFocus);
    if (!enemy) return Name(frame, brain, QGoal::MOVE_FALL_BACK);

    // A shot already being prepared counts as able to fire, but the hero's IsCanFire can still
    // veto it.
    const bool canFire =
        (WeaponCanFireAndPrepare(hero.Weapon) || hero.Weapon.IsPrepareFire) && hero.HeroStats.IsCanFire;
    // A forced attack ignores distance and danger. If the weapon can't fire and there is nothing
    // to dodge, the ordinary choice below takes over.
    if (world.AttkState == BotAttackState::MUST_ATK) {
        if (canFire) return Name(frame, brain, QGoal::ATTACK_ENEMY);
        if (DoChooseGoalDodge(frame, hero, brain)) return true;
    }

    const FP sqrDistance = SqrDistance(hero, enemy->Transform2D.Position);
    // reach bounds the far-sight chase and closeReach the close attack. With a weapon range of 6,
    // a moving weapon makes both 7; RUSTBOLT_1c with a weapon that doesn't move gets closeReach 7
    // while reach stays 6.
    FP reach = fields.WPRange + (fields.IsMoveWeapon ? FP::_1 : FP::_0);
    FP closeReach = reach;
    if (hero.Fields.HeroType == static_cast<uint8_t>(HeroType::RUSTBOLT_1c)) closeReach = fields.WPRange + FP::_1;

    const int32_t skill = ShouldUseSkillToAttack(frame, hero, brain, *enemy, sqrDistance);
    FP range = closeReach;
    bool canAttack = canFire;
    // A button without skill data is refused at load; should one slip through, the bot fights with its weapon.
    const SkillData* skillData = skill >= 0 ? ButtonSkill(frame, hero.SkillButtonController.Skills(skill)) : nullptr;
    // A chosen skill replaces the weapon's figures: its range serves for both the close and the
    // far test, and the bot may attack even while its weapon reloads.
    if (skillData) {
        fields.nextSkillIndex = static_cast<int16_t>(skill);
        reach = range = skillData->Range;
        canAttack = true;
    }

    const FP sqrRange = Square(range);
    // Both ways out of this branch return, so a carrier that gets here is not offered the regen,
    // team, dodge or item choices below.
    if (hero.HeroScore.isHoldingSuper) {
        // The carrier fights only what a team-mate already stands in front of.
        if (!fields.IsMoveWeapon && sqrDistance <= sqrRange && canAttack &&
            GetTeamInForwardAndInAngleWithEnemy(frame, hero, *enemy, brain, Constant::Cos20DegreeValue, true, FP::_1) &&
            DoChooseGoalAttackWhenInCloseSight(frame, hero, brain, *enemy)) {
            return true;
        }
        return Name(frame, brain, QGoal::TAKE_SUPERSTAR_GOAL);
    }
    if (DoChooseGoalRegen(frame, hero, brain)) return true;
    if (DoChooseGoalTeam(frame, brain, hero)) return true;
    if (DoChooseGoalSuperStar(frame, hero, brain)) return true;

    const EnemyInformation* record = FindEnemyRecord(brain, fields.enemyFocus);
    const bool recordBlocked = record && record->WasBlockByObstacle;
    // An obstacle matters to a weapon only if it doesn't fire projectiles. When a skill index is
    // set, the skill's own flag decides instead, so a projectile weapon's bot is still blocked if
    // the skill can be. An enemy without a record counts as unblocked.
    bool blocked = !fields.IsProjectileAttack && recordBlocked;
    if (fields.nextSkillIndex >= 0 && fields.nextSkillIndex < SkillButtonController::SkillsSize) {
        const SkillData* data = ButtonSkill(frame, hero.SkillButtonController.Skills(fields.nextSkillIndex));
        blocked = data && data->BotSkillInfo.isBlockByObstacle ? recordBlocked : false;
    }

    if (sqrDistance <= sqrRange && !blocked && canAttack &&
        DoChooseGoalAttackWhenInCloseSight(frame, hero, brain, *enemy)) {
        return true;
    }
    if (DoChooseGoalDodge(frame, hero, brain)) return true;
    if (DoChooseGoalCollectItem(frame, hero, brain, *enemy)) return true;

    // An enemy on our side of its own base is chased a little farther.
    const FP extraReach = IsEnemyInMySide(frame, hero, *enemy) ? FP::FromInt(3) : FP::_2;
    // Covers an enemy just out of range, or one in range behind an obstacle. With range and reach
    // both 6, an enemy on our side is taken up to 9 away (squared 81), any other up to 8 (squared
    // 64).
    if ((sqrDistance > sqrRange || blocked) && sqrDistance <= Square(reach + extraReach) && canAttack &&
        DoChooseGoalAttackWhenInFarSight(frame, hero, brain, *enemy, blocked)) {
        return true;
    }
    return DoChooseDefaultAction(frame, hero, brain, *enemy);
}

bool QChooseGoalAction::DoChooseGoalRegen(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    if (logic && logic->IsInDanger(frame, hero)) return Name(frame, brain, QGoal::RECOVERY);
    return false;
}

// An accepted request stays in the brain while the team goal is named. An action type not handled
// here is reset to NONE.
bool QChooseGoalAction::DoChooseGoalTeam(Frame& frame, QHeroBrain& brain, Hero& hero) const {
    TeamBotCommuncation& request = brain.TeamBotCommuncation;
    switch (request.actionType) {
        case TeamActionType::ATTACK_TOGETHER:
            return ShouldAgentDoAttackTogether(frame, hero, brain);
        case TeamActionType::COVER_ME:
            return ShouldAgentDoCover_Team(frame, hero, brain);
        default:
            request.actionType = TeamActionType::NONE;
            return false;
    }
}

// Every refusal wipes the request, so it isn't weighed again on the next pass.
bool QChooseGoalAction::ShouldAgentDoAttackTogether(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    TeamBotCommuncation& request = brain.TeamBotCommuncation;
    const auto refuse = [&request] {
        request.actionType = TeamActionType::NONE;
        return false;
    };
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    if ((logic && logic->IsInDanger(frame, hero)) || hero.HeroScore.isHoldingSuper) return refuse();
    if (hero.Fields.HeroRole == static_cast<uint8_t>(HeroRole::ASSASIN) && hero.HeroUpgrade.Level < FP::_2) {
        return refuse();
    }
    const Hero* target = LiveHero(frame, request.enemyFocus);
    if (!target || target->HeroAttr.IsInBaseZone) return refuse();
    // Refuses a distant target only while some enemy is already close. With a close-sight radius
    // of 8 and a target 12 away, the bot joins if no enemy is in close sight and refuses if there
    // is one.
    if (SqrDistance(hero, target->Transform2D.Position) <= Square(brain.Fields.CloseSightRadius) ||
        brain.Fields.enemiesInCloseSight < 1) {
        return Name(frame, brain, QGoal::COMMUNICATE_TEAM);
    }
    return refuse();
}

// There are two kinds of no. Danger, carrying the super star, or a caller who needs no cover wipes
// the request; a caller or enemy that can't be found, or an enemy too near, leaves it standing for
// a later pass.
bool QChooseGoalAction::ShouldAgentDoCover_Team(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    TeamBotCommuncation& request = brain.TeamBotCommuncation;
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    if ((logic && logic->IsInDanger(frame, hero)) || hero.HeroScore.isHoldingSuper) {
        request.actionType = TeamActionType::NONE;
        return false;
    }
    const Hero* caller = LiveHero(frame, request.team_Source);
    if (!caller) return false;
    // A caller already ahead of us and within reach needs no cover.
    if (IsAgentForwardAndStayNearPlayer(frame, *caller, hero, FP::FromInt(3))) {
        request.actionType = TeamActionType::NONE;
        return false;
    }
    // A caller who holds the super star is covered even when enemies are close; for anyone else
    // the bot's own fight can come first.
    if (!caller->HeroScore.isHoldingSuper && brain.Fields.enemiesInCloseSight >= 1) {
        const Hero* enemy = LiveHero(frame, brain.Fields.enemyFocus);
        if (!enemy) return false;
        // The margin is 0.3 inside weapon range. With a range of 6, an enemy at 5.5 is under 5.7
        // and keeps the bot where it is, while one at 5.8 lets it go and cover.
        const FP keep = brain.Fields.WPRange - 3 * FP::_0_10;
        if (SqrDistance(hero, enemy->Transform2D.Position) < Square(keep)) return false;
    }
    return Name(frame, brain, QGoal::COMMUNICATE_TEAM);
}

bool QChooseGoalAction::DoChooseGoalCollectItem(Frame& frame, Hero& hero, QHeroBrain& brain, Hero&) const {
    ItemView item;
    // The lookup must come first in this test, because item.info is null until FindItem succeeds.
    if (!FindItem(frame, brain.Fields.starFocus, item) || item.info->isDestroy) return false;
    if (FindTeamFocusItem(frame, hero, brain, item.position)) return false;
    // The 9 is a squared distance, so only items within 3 units are worth the detour.
    if (SqrDistance(hero, item.position) > FP::FromInt(9)) return false;
    const QHeroBrainFields& fields = brain.Fields;
    // Being outnumbered stops the pickup only below half health. With one team-mate against two
    // enemies, a bot at 40% leaves the item and a bot at exactly 50% takes it.
    if (fields.teamInCloseSight + fields.teamInFarSight < fields.enemiesInCloseSight &&
        HealthFraction(hero) < FP::_0_50) {
        return false;
    }
    return Name(frame, brain, QGoal::TAKE_ITEM);
}

namespace {

// Once the super star is out, a bot deep in the enemy's zone stays to fight
// through some attacks rather than dodge every one.
bool IsInEnemyZone(Frame& frame, const Hero& hero, const QHeroBrain& brain) {
    return frame.Global().gameController.wasSpawnedSuper && IsPlayerInDefendsiveZone(frame, brain, hero, FP::_0, false);
}

}  // namespace

// A recorded skill comes before weapon dodges. Once that skill no longer exists its record is
// cleared, and the weapon and ghost-fade checks decide.
bool QChooseGoalAction::DoChooseGoalDodge(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    const Skill* threat = frame.Get<Skill>(brain.SkillDodgeInfo.skillToDodge);
    if (!threat) {
        brain.SkillDodgeInfo.skillToDodge = {};
        return DoChooseDodgeWeapon(frame, hero, brain);
    }
    // In the enemy zone a laser fan is not dodged for its own sake. The weapon check also ignores
    // gun skills there, so only a ghost fade can still lead to a dodge.
    if (IsInEnemyZone(frame, hero, brain)) {
        const SkillData* data = frame.FindAsset(threat->Fields._SkillDataRef);
        if (data && data->skillType == SkillType::LAZER_FAN) return DoChooseDodgeWeapon(frame, hero, brain);
    }
    return Name(frame, brain, QGoal::DODGE);
}

bool QChooseGoalAction::DoChooseDodgeWeapon(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    GunSkillDodgeInfo& gun = brain.GunSkillDodgeInfo;
    if (!IsInEnemyZone(frame, hero, brain) && frame.Get<Skill>(gun.skillToDodge)) {
        return Name(frame, brain, QGoal::DODGE);
    }
    for (int32_t i = 0; i < SkillButtonController::SkillsSize; ++i) {
        SkillButton& button = hero.SkillButtonController.Skills(i);
        const SkillData* data = ButtonSkill(frame, button);
        if (!data || data->skillType != SkillType::GHOST_FADE || button.SkillState != SkillState::USING_SKILL) continue;
        const Skill* fade = frame.Get<Skill>(button.SkillUsing);
        const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
        // A running fade is ended early when the bot is in danger or at most 1 of its time
        // remains. The slot is stored in skillReActive so that the dodge knows which button to
        // press.
        if (fade && ((logic && logic->IsInDanger(frame, hero)) || fade->Fields.TimeRemain <= FP::_1)) {
            gun.skillReActive = static_cast<int16_t>(i);
            return Name(frame, brain, QGoal::DODGE);
        }
        // The first fade in use settles the matter; later slots are not searched.
        break;
    }
    // With no dodge chosen both fields are reset, so a gun skill ignored in the enemy zone is
    // forgotten and doesn't linger for the next pass.
    gun.skillReActive = -1;
    gun.skillToDodge = {};
    return false;
}

// A fallen star is collected while its entity exists, and if that is gone the step passes. A star
// that hasn't fallen is left to DoSuperStarGoal.
bool QChooseGoalAction::DoChooseGoalSuperStar(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    const GameController& game = frame.Global().gameController;
    if (!game.wasSpawnedSuper) return false;
    if (brain.BotWorldState.SuperstarHasFallen) {
        BaseItemDynamic* star = frame.Get<BaseItemDynamic>(game.SuperStar);
        return star && DoCollectSuperStarGoal(frame, hero, brain, *star);
    }
    return DoSuperStarGoal(frame, hero, brain);
}

// The last resort names a goal either way, so a pass that reaches it doesn't end empty-handed.
// Without brain logic the bot falls back.
bool QChooseGoalAction::DoChooseDefaultAction(Frame& frame, Hero&, QHeroBrain& brain, Hero&) const {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    const bool attack = logic && logic->ShouldAttack(brain, 5);
    return Name(frame, brain, attack ? QGoal::MOVE_ATTACK : QGoal::MOVE_FALL_BACK);
}

// Returns the button slot to attack with, or -1 to use the weapon. The first test gates the rest:
// with no ready damage or move skill, the hook, silence and control choices aren't considered
// either.
int32_t QChooseGoalAction::ShouldUseSkillToAttack(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy,
                                                  FP sqrDistance) const {
    const int32_t available = GetAvaiableSkill(frame, hero);
    if (available < 0) return -1;
    const BotWorldState& world = brain.BotWorldState;
    const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy.EntityRef()));
    // A skill that gains from a casting or controlled enemy is used at once, before asking whether
    // the enemy can be finished.
    if (record && world.HasSkillHigherDamageWhenInCC >= 0 && (record->IsCastingSkill || record->IsUnderCrowndControl)) {
        return world.HasSkillHigherDamageWhenInCC;
    }
    // Skills are saved for a kill: the bot's total damage must leave the enemy at 0 or less. A
    // super star carrier is the exception and draws the available skill regardless.
    const bool lethal = GetHPLeftEnemyWhenAddDamage(world.TotalDamageCanDeal, enemy) <= FP::_0;
    if (!lethal) return enemy.HeroScore.isHoldingSuper ? available : -1;

    const bool beyondWeapon = Square(brain.Fields.WPRange) < sqrDistance;
    // A finisher out of a short gun's reach is reeled in first.
    if (hero.Fields.HeroRange != HeroRange::LONG_RANGE && world.HasSkillHook >= 0 && beyondWeapon) {
        return world.HasSkillHook;
    }
    if (record) {
        // An enemy that would win the exchange is interrupted before it can.
        if (world.HasSilentSkill && GetHPLeftEnemyWhenAddDamage(record->TotalDamageCanDeal, hero) <= FP::_0) {
            const int32_t silence = GetSkillCancleOtherSkill(frame, hero.SkillButtonController);
            if (silence >= 0) return silence;
        }
        // A casting or dashing enemy is held still: from afar by what lands on
        // a cast, up close by what lands at once.
        if (record->IsCastingSkill || record->numberSkillMove > 0) {
            const BotCrowdControlType kind = beyondWeapon ? BotCrowdControlType::CASTING_CROWD_CONTROL
                                                          : BotCrowdControlType::IMMEDIATELY_CROWD_CONTROL;
            const int32_t control = GetCrowdControlSkill(frame, hero.SkillButtonController, kind);
            if (control >= 0) return control;
        }
    }
    // If the only skill available is a move skill, it is spent on a super star carrier; against
    // anyone else the weapon finishes the job.
    const SkillData* data = ButtonSkill(frame, hero.SkillButtonController.Skills(available));
    if (data && !data->BotSkillInfo.isMoveSkill) return available;
    return enemy.HeroScore.isHoldingSuper ? available : -1;
}

// Runs none of the priority tests, so the goal is the same whatever the state of the bot, its
// enemy or its team.
bool QChooseGoalActionForTest::InitPerform(Frame& frame, Hero&, QGoapActionEntity& action, QHeroBrain& brain) const {
    action.QGoapActionData.wasInit = true;
    action.QGoapActionData.wasDone = true;
    return Name(frame, brain, QGoal::MOVE_ATTACK);
}

// Dodges whatever is live: a recorded skill (a laser fan is borne in the
// enemy zone), else any gun skill, else a ghost fade about to end. Stale
// records are cleared first; the fade's button is not queued for renewal.
bool QChooseGoalActionForTest::DoChooseGoalDodge(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    SkillDodgeInfo& skillInfo = brain.SkillDodgeInfo;
    GunSkillDodgeInfo& gun = brain.GunSkillDodgeInfo;
    const Skill* threat = frame.Get<Skill>(skillInfo.skillToDodge);
    if (!threat) skillInfo.skillToDodge = {};
    const Skill* shot = frame.Get<Skill>(gun.skillToDodge);
    if (!shot) gun.skillToDodge = {};
    if (threat) {
        const SkillData* data = frame.FindAsset(threat->Fields._SkillDataRef);
        // A skill whose data can't be found is not borne, so it is dodged even in the enemy zone.
        const bool borne = data && data->skillType == SkillType::LAZER_FAN && IsInEnemyZone(frame, hero, brain);
        if (!borne) return Name(frame, brain, QGoal::DODGE);
    }
    // Unlike the base chooser, this one dodges a live gun skill in the enemy zone too.
    if (shot) return Name(frame, brain, QGoal::DODGE);
    const int32_t ghost = GetSkillGhostFadeInUsing(frame, hero.SkillButtonController);
    if (ghost < 0) return false;
    const Skill* fade = frame.Get<Skill>(hero.SkillButtonController.Skills(ghost).SkillUsing);
    if (!fade) return false;
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    if ((logic && logic->IsInDanger(frame, hero)) || fade->Fields.TimeRemain <= FP::_1) {
        return Name(frame, brain, QGoal::DODGE);
    }
    return false;
}

// This chooser's InitPerform calls none of the attack or star steps, so arriving in one means it
// was called from the wrong path, and it throws rather than name a goal.
bool QChooseGoalActionForTest::DoChooseGoalAttackWhenInFarSight(Frame&, Hero&, QHeroBrain&, Hero&, bool) const {
    throw std::logic_error("the test chooser makes no attack choice");
}
bool QChooseGoalActionForTest::DoChooseGoalAttackWhenInCloseSight(Frame&, Hero&, QHeroBrain&, Hero&) const {
    throw std::logic_error("the test chooser makes no attack choice");
}
bool QChooseGoalActionForTest::DoCollectSuperStarGoal(Frame&, Hero&, QHeroBrain&, BaseItemDynamic&) const {
    throw std::logic_error("the test chooser makes no super-star choice");
}

}  // namespace Lockstep

namespace Lockstep {
namespace {

bool IsLowLevel(const Hero& hero) { return hero.HeroUpgrade.Level < FP::_2; }

}  // namespace

// Returning false isn't a retreat: the shared pass goes on to dodging, items and the default, or
// for a carrier to the super star goal.
bool QChooseGoalActionTanker::DoChooseGoalAttackWhenInCloseSight(Frame& frame, Hero&, QHeroBrain& brain, Hero&) const {
    const BotWorldState& world = brain.BotWorldState;
    if (!world.ShouldAgentAttkCloseSight) return false;
    return Name(frame, brain, world.ShouldUseSkillMove ? QGoal::SKILLMOVE_APPROACH : QGoal::ATTACK_ENEMY);
}

// A low-level tanker backs off from distant enemies before its health or attack flags are looked
// at.
bool QChooseGoalActionTanker::DoChooseGoalAttackWhenInFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy,
                                                               bool) const {
    if (IsLowLevel(hero)) return Name(frame, brain, QGoal::MOVE_FALL_BACK);
    const BotWorldState& world = brain.BotWorldState;
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    const bool winning = logic && logic->ShouldAttack(brain, 5);
    // Half health counts as hurt: 500 of 1000 gives 0.5 and sends the tanker to recover, unless
    // ShouldAttack favours the fight.
    if (HealthFraction(hero) <= 5 * FP::_0_10 && !winning) return Name(frame, brain, QGoal::RECOVERY);
    if (world.ShouldAttkFarSight) {
        return Name(frame, brain, world.ShouldUseSkillMove ? QGoal::SKILLMOVE_APPROACH : QGoal::ATTACK_ENEMY);
    }
    // False hands over to the default step, which asks ShouldAttack the same question. A winning
    // tanker thus ends with MOVE_ATTACK, and one that merely has a move skill to use ends with
    // MOVE_FALL_BACK.
    if (world.ShouldUseSkillMove || winning) return false;
    if (SqrDistance(hero, enemy.Transform2D.Position) <= Square(brain.Fields.WPRange)) return false;
    return Name(frame, brain, QGoal::MOVE_FALL_BACK);
}

// Goes by whether the star entity exists rather than by SuperstarHasFallen. A star that can't be
// taken yet makes the step pass, leaving the tanker free to fight or dodge.
bool QChooseGoalActionTanker::DoChooseGoalSuperStar(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    const GameController& game = frame.Global().gameController;
    if (!game.wasSpawnedSuper) return false;
    BaseItemDynamic* star = frame.Get<BaseItemDynamic>(game.SuperStar);
    if (!star) return DoSuperStarGoal(frame, hero, brain);
    return star->ItemInfo.canTakeItem && DoCollectSuperStarGoal(frame, hero, brain, *star);
}

bool QChooseGoalActionTanker::DoCollectSuperStarGoal(Frame& frame, Hero&, QHeroBrain& brain, BaseItemDynamic&) const {
    return Name(frame, brain, QGoal::TAKE_SUPERSTAR_GOAL);
}

// Below level 2 the tanker falls back without asking ShouldAttack; from level 2 on it shares the
// base default.
bool QChooseGoalActionTanker::DoChooseDefaultAction(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    if (IsLowLevel(hero)) return Name(frame, brain, QGoal::MOVE_FALL_BACK);
    return QChooseGoalAction::DoChooseDefaultAction(frame, hero, brain, enemy);
}

}  // namespace Lockstep
