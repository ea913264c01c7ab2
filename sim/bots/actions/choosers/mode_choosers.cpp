/*
 * Chooses the single goal a bot pursues next in the platinum, king and survival modes. Each
 * InitPerform marks its action finished, picks the enemy in focus, measures it once into a
 * ChooserView and then walks a fixed list of choices until one names a goal, so the order of the
 * tests is the priority. The three attack states share one routine, with an AttackRules value
 * selecting the differences. State passes between steps through the brain: the fuzzy state, the
 * focus references and nextSkillIndex are written here and read again further down. A helper that
 * returns false has named no goal, and the caller goes on to its next choice.
 */
#include "sim/bots/actions/choosers/mode_choosers.h"

#include "sim/bots/actions/goap_action_bases.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

// A fraction of full health, compared with HealthFraction: a dash needs the enemy above it, and a
// late switch away from the crown holder needs the holder at or above it.
constexpr FP kWeakEnemy = FP::_0_20;
constexpr FP kKingEndsSoon = FP::FromInt(5);
// The constants ending in Sqr are compared with squared distances, which avoids a square root: 9
// stands for 3 units, 64 for 8 and 25 for 5. Changing a range means squaring the new value.
constexpr FP kNearHolderSqr = FP::FromInt(9);
constexpr FP kFarHolderSqr = FP::FromInt(64);
constexpr FP kItemNearSqr = FP::FromInt(64);
constexpr FP kMiniHpNearSqr = FP::FromInt(25);

// Returns true in every case so that a caller can name a goal and report success in one return, or
// put it last in a chain of conditions.
bool Name(Frame& frame, QHeroBrain& brain, QGoal goal) {
    SetNextGoal(frame, brain, goal);
    return true;
}

// Marks the chooser done and casts the protect and heal skills of a bot in
// danger under attack (the fury button is never cast for protection).
void Opening(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) {
    // Both flags are set before any decision, so every early return in the choosers leaves the
    // action finished.
    action.QGoapActionData.wasInit = true;
    action.QGoapActionData.wasDone = true;
    QChooseGoalAction::CastProtection(frame, hero, brain);
}

// Takes the readings that the later tests share. The view is a snapshot for this one enemy and
// does not follow a later change of focus.
ChooserView Measure(Frame& frame, Hero& hero, QHeroBrain& brain, const Hero& enemy) {
    const QHeroBrainFields& fields = brain.Fields;
    ChooserView view;
    // A weapon already preparing its shot counts as able to fire, even when CanShoot says no.
    view.canFire = CanShoot(hero.Weapon) || hero.Weapon.IsPrepareFire;
    view.sqrDistance = SqrDistance(hero, enemy);
    FP reach = fields.WPRange;
    // Move weapons and this one hero type get one extra unit of close reach. With a WPRange of 3
    // the reach is 4, and sqrCloseReach becomes 16.
    if (fields.IsMoveWeapon || hero.Fields.HeroType == static_cast<uint8_t>(HeroType::RUSTBOLT_1c)) reach += FP::_1;
    view.sqrCloseReach = Sqr(reach);
    const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy.EntityRef()));
    // An obstacle matters only for attacks that are not projectiles. With no record of the enemy
    // the view counts as not blocked.
    view.blocked = !fields.IsProjectileAttack && record && record->WasBlockByObstacle;
    (void)frame;
    return view;
}

// A bot that must attack does so when it can fire, else dodges if it must.
bool MustAttack(const QChooseGoalAction& chooser, Frame& frame, Hero& hero, QHeroBrain& brain, bool canFire,
                bool& settled) {
    // The flag ends up equal to the return value. When the bot cannot fire and the dodge names
    // nothing, both are false and the caller continues with its ordinary choices.
    settled = false;
    if (brain.BotWorldState.AttkState != BotAttackState::MUST_ATK) return false;
    settled = canFire ? Name(frame, brain, QGoal::ATTACK_ENEMY) : chooser.DoChooseGoalDodge(frame, hero, brain);
    return settled;
}

// Selects the variations inside FuzzyAttack: who may recover, who checks the enemy's side of the
// map, and what happens when no attack fits.
enum class AttackRules { Platinum, King, Survival };

// The fuzzy attack state: a skill first, then the weapon close by, then
// (near enough or blocked) healing, a dash, a team request, breaking the
// obstacle, a far shot. The king and survival rules fall back on dodging.
bool FuzzyAttack(const QChooseGoalAction& chooser, const QChooseActionPlat* platinum, Frame& frame, Hero& hero,
                 QHeroBrain& brain, Hero& enemy, const ChooserView& view, AttackRules rules) {
    QHeroBrainFields& fields = brain.Fields;
    const BotWorldState& world = brain.BotWorldState;
    // A negative result means that no skill fits. A chosen index is stored before the goal is
    // named, so the attack goal comes with its skill.
    const int32_t skill = chooser.ShouldUseSkillToAttack(frame, hero, brain, enemy, view.sqrDistance);
    if (skill >= 0) {
        fields.nextSkillIndex = static_cast<int16_t>(skill);
        return Name(frame, brain, QGoal::ATTACK_ENEMY);
    }
    const bool platinumRules = rules == AttackRules::Platinum;
    if (view.canFire) {
        // A skill index already waiting in the brain is enough to attack, whatever the distance or
        // obstacle. The weapon alone needs close reach, a clear line and the brain's consent.
        if (fields.nextSkillIndex >= 0 ||
            (view.sqrDistance <= view.sqrCloseReach && !view.blocked && world.ShouldAgentAttkCloseSight)) {
            return Name(frame, brain, QGoal::ATTACK_ENEMY);
        }
        // A blocked enemy counts as near enough at any distance, which opens the dash and obstacle
        // choices below. Otherwise the limit is two units past weapon range: with a WPRange of 6,
        // a squared distance of up to 64.
        const bool nearEnough = view.sqrDistance <= Sqr(fields.WPRange + FP::_2) || view.blocked;
        // Platinum bots do not leave here; they drop to the dodge and team choices at the end.
        if (!nearEnough && !platinumRules) return chooser.DoChooseGoalDodge(frame, hero, brain);
        if (nearEnough) {
            // Survival bots skip this step, so being in danger does not turn them to recovery
            // inside the attack state.
            if (rules != AttackRules::Survival && InDanger(frame, hero, brain)) {
                return Name(frame, brain, QGoal::RECOVERY);
            }
            // The dash must bring the bot inside weapon range with a unit to spare. With a
            // RangeMove of 4 and a WPRange of 3 the limit is 6 units, or 36 squared. The null test
            // on the skill has to stay ahead of the range read.
            const SkillData* move = ButtonSkill(frame, hero, world.nextSkillMove);
            if (world.ShouldUseSkillMove && HealthFraction(enemy) > kWeakEnemy && move &&
                view.sqrDistance <= Sqr(move->BotSkillInfo.RangeMove + fields.WPRange - FP::_1)) {
                return Name(frame, brain, QGoal::SKILLMOVE_APPROACH);
            }
            // The pointer is null for king and survival, so only platinum bots consider a
            // teammate's request here.
            if (platinum && brain.TeamBotCommuncation.IsHighPriority &&
                platinum->DoChooseGoalAttackTeamFuzzy(frame, brain, hero, enemy)) {
                return true;
            }
            // Survival passes without asking about sides; the other rules refuse to break
            // obstacles for an enemy within this margin of its own side.
            const bool enemySideOk = rules == AttackRules::Survival || !IsInEnemySide(frame, enemy, FP::FromInt(4));
            // Breaking an obstacle is reserved for a blocked enemy that is not a tanker and is
            // within plain weapon range. The breaking skill must also reach it, with two units of
            // tolerance: a Range of 5 allows 49 squared.
            if (enemy.Fields.HeroRole != static_cast<uint8_t>(HeroRole::TANKER) && view.blocked && enemySideOk &&
                fields.HasSkillBreakObstacles && view.sqrDistance <= Sqr(fields.WPRange)) {
                const int32_t breaker = GetSkillBreakObstacles(frame, hero);
                const SkillData* data = ButtonSkill(frame, hero, breaker);
                if (data && view.sqrDistance <= Sqr(data->Range + FP::_2)) {
                    fields.nextSkillIndex = static_cast<int16_t>(breaker);
                    return Name(frame, brain, QGoal::ATTACK_ENEMY);
                }
            }
            if (world.ShouldAttkFarSight) return Name(frame, brain, QGoal::ATTACK_ENEMY);
            if (!platinumRules) return chooser.DoChooseGoalDodge(frame, hero, brain);
        }
    } else if (!platinumRules) {
        return chooser.DoChooseGoalDodge(frame, hero, brain);
    }
    // Only platinum rules arrive here, since every other path has already returned. A false result
    // from both calls lets the platinum chooser name its own fallback.
    if (chooser.DoChooseGoalDodge(frame, hero, brain)) return true;
    return chooser.DoChooseGoalTeam(frame, brain, hero);
}

}  // namespace

// ---- Platinum ----

bool QChooseActionPlat::DoCollectSuperStarGoal(Frame& frame, Hero&, QHeroBrain& brain, BaseItemDynamic&) const {
    // The goal is named only once the star has fallen, because the right side of the condition is
    // not evaluated before that.
    return brain.BotWorldState.SuperstarHasFallen && Name(frame, brain, QGoal::TAKE_SUPERSTAR_GOAL);
}

// A forced attack outranks the star, and the star outranks the fuzzy state. Each state ends in a
// fallback goal or in the default action.
bool QChooseActionPlat::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    Opening(frame, hero, action, brain);
    Hero* enemy = frame.GetHero(brain.Fields.enemyFocus);
    // This return has to come before Measure, which takes the enemy by reference.
    if (!enemy) return Name(frame, brain, QGoal::MOVE_FALL_BACK);
    const ChooserView view = Measure(frame, hero, brain, *enemy);
    bool settled = false;
    if (MustAttack(*this, frame, hero, brain, view.canFire, settled)) return true;
    if (DoChooseGoalSuperStar(frame, hero, brain)) return true;
    if (hero.HeroScore.isHoldingSuper) return Name(frame, brain, QGoal::TAKE_SUPERSTAR_GOAL);

    FuzzyLogic& fuzzy = brain.BotWorldState.FuzzyLogic;
    // Handles the attack state, and also the collect state when it turns into an attack. If
    // attacking is unwise, the brain itself is switched to retreat, so the change outlasts this
    // call.
    const auto attack = [&] {
        if (ShouldDoAttackSate(frame, hero, *enemy, brain)) {
            if (DoChooseFuzzyLogicAttackState(frame, hero, brain, *enemy, view)) return true;
            return Name(frame, brain, QGoal::MOVE_ATTACK);
        }
        fuzzy.currentFuzzyLogicState = FuzzyBotState::RETREAT_STATE;
        fuzzy.highestRetreatPoint = FuzzyPointType::NEAR_ENEMY_BASE_POINT;
        return Name(frame, brain, QGoal::MOVE_FALL_BACK);
    };
    const auto retreat = [&] {
        if (DoChooseFuzzyLogicRetreatState(frame, hero, brain, view)) return true;
        return Name(frame, brain, QGoal::MOVE_FALL_BACK);
    };
    switch (fuzzy.currentFuzzyLogicState) {
        case FuzzyBotState::ATTACK_STATE:
            return attack();
        case FuzzyBotState::RETREAT_STATE:
            return retreat();
        case FuzzyBotState::COLLECT_STAR_STATE:
            if (DoChooseGoalCollectItem(frame, hero, brain, *enemy)) return true;
            // With no item to collect, the scores decide, and a tie goes to retreat: 40 against 40
            // retreats, 41 against 40 attacks. The new state is stored before its handler runs.
            if (fuzzy.attackPoint > fuzzy.retreatPoint) {
                fuzzy.currentFuzzyLogicState = FuzzyBotState::ATTACK_STATE;
                return attack();
            }
            fuzzy.currentFuzzyLogicState = FuzzyBotState::RETREAT_STATE;
            return retreat();
        case FuzzyBotState::COLLECT_EXP_STATE:
            if (DoChooseCollectExp(frame, brain)) return true;
            return DoChooseDefaultAction(frame, hero, brain, *enemy);
        default:
            return DoChooseDefaultAction(frame, hero, brain, *enemy);
    }
}

// Decides whether a platinum bot may press this enemy. A base zone or a missing record forbids it
// first; after that a spawned super star permits it without looking at role or location.
bool QChooseActionPlat::ShouldDoAttackSate(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain) const {
    if (IsEnemyInBasezone(brain, enemy)) return false;
    const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy.EntityRef()));
    if (!record) return false;
    if (frame.Global().gameController.wasSpawnedSuper) return true;
    const bool nearBase = record->locationState == LocationState::NEAR_BASE_ZONE;
    // A marksman holds off only when the enemy is both near its base and behind an obstacle;
    // either one alone does not stop the attack.
    if (hero.Fields.HeroRole == static_cast<uint8_t>(HeroRole::MARKSMAN))
        return !(nearBase && record->WasBlockByObstacle);
    if (!nearBase) return true;
    // Other roles follow an enemy near its base only with a move skill index above 0 and when the
    // damage the bot can deal would leave the enemy no health.
    return brain.BotWorldState.nextSkillMove > 0 &&
           GetHPLeftEnemyWhenAddDamage(brain.BotWorldState.TotalDamageCanDeal, enemy) <= FP::_0;
}

bool QChooseActionPlat::DoChooseFuzzyLogicAttackState(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy,
                                                      const ChooserView& view) const {
    return FuzzyAttack(*this, this, frame, hero, brain, enemy, view, AttackRules::Platinum);
}

// Returns false when nothing better than falling back is found, and InitPerform then names
// MOVE_FALL_BACK.
bool QChooseActionPlat::DoChooseFuzzyLogicRetreatState(Frame& frame, Hero& hero, QHeroBrain& brain,
                                                       const ChooserView& view) const {
    if (InDanger(frame, hero, brain)) return Name(frame, brain, QGoal::RECOVERY);
    // With the focused enemy out of reach or behind cover, the bot may join the team, but only at
    // half health or more. Below that the result is false without asking the team.
    if (view.sqrDistance > view.sqrCloseReach || view.blocked) {
        return HealthFraction(hero) >= FP::_0_50 && DoChooseGoalTeam(frame, brain, hero);
    }
    // The nearest player may be a different hero from the one the view was measured for, so its
    // record and distance are looked up afresh.
    Hero* nearest = FindNearestPlayer(frame, hero, brain, true);
    if (!nearest) return false;
    const EntityRefHero ref = RefCast<EntityRefHero>(nearest->EntityRef());
    const EnemyInformation* record = FindEnemyRecord(brain, ref);
    if (!record || IsEnemyInBasezone(brain, *nearest) || record->locationState == LocationState::NEAR_BASE_ZONE) {
        return false;
    }
    // A retreating bot strikes back only when it already stands strictly inside this enemy's
    // weapon range. Only the temporary focus changes; enemyFocus keeps its value.
    if (SqrDistance(hero, *nearest) < Sqr(GetWPRangeEnemy(brain, ref))) {
        brain.Fields.tempFocusEnemy = ref;
        return Name(frame, brain, QGoal::ATTACK_ENEMY);
    }
    return false;
}

// Finds the focused experience item in either of its two forms. The type is tested before each
// cast, and an empty, vanished or untakeable item gives false. It is static because the king-mode
// chooser calls it too.
bool QChooseActionPlat::DoChooseCollectExp(Frame& frame, QHeroBrain& brain) {
    const EntityRef ref = brain.Fields.expFocus;
    const ItemInfo* info = nullptr;
    if (ref.Type() == EntityTypes::BaseItem) {
        if (const BaseItem* item = frame.Get<BaseItem>(RefCast<EntityRefBaseItem>(ref))) info = &item->ItemInfo;
    } else if (ref.Type() == EntityTypes::BaseItemDynamic) {
        if (const auto* item = frame.Get<BaseItemDynamic>(RefCast<EntityRefBaseItemDynamic>(ref))) {
            info = &item->ItemInfo;
        }
    }
    return info && info->canTakeItem && Name(frame, brain, QGoal::TAKE_EXP);
}

bool QChooseActionPlat::DoChooseGoalAttackTeamFuzzy(Frame& frame, QHeroBrain& brain, Hero& hero, Hero& enemy) const {
    // Taken by reference so that cancelling the request below changes the brain and not a copy.
    TeamBotCommuncation& request = brain.TeamBotCommuncation;
    Hero* target = frame.GetHero(request.enemyFocus);
    if (!target) return false;
    // A dead target, or one inside its base zone, cancels the request for good. A target that
    // cannot be found leaves the request as it is.
    if (target->HeroStats.IsDie || IsEnemyInBasezone(brain, *target)) {
        request.actionType = TeamActionType::NONE;
        return false;
    }
    // A marksman target is accepted at once. Any other target must be closer to the bot's own base
    // than the current enemy, measured along X only: with the base at 0, a target at 10 wins over
    // an enemy at 14, while equal distances refuse.
    if (target->Fields.HeroRole != static_cast<uint8_t>(HeroRole::MARKSMAN)) {
        const FP baseX = GetMyTeamBasePosition(frame, hero).X;
        const FP targetFromBase = FPMath::Abs(target->Transform2D.Position.X - baseX);
        if (!(targetFromBase < FPMath::Abs(enemy.Transform2D.Position.X - baseX))) return false;
    }
    return Name(frame, brain, QGoal::COMMUNICATE_TEAM);
}

// ---- King ----

bool QChooseActionKingMode::CheckCanFocusNearest(Frame& frame, const Hero* nearest, const Hero& hero,
                                                 const Hero& holder, FP attackRange) const {
    // Two cases turn the bot from the holder to the nearest enemy. In the first, little hold time
    // remains and a holder who is not weak is at least 3 units away. In the second, a living human
    // player is within attack range while the holder is more than 8 units away.
    const GameController& game = frame.Global().gameController;
    const FP toHolder = SqrDistance(hero, holder);
    if (game.IsGotKing && game.KingHoldTime <= kKingEndsSoon && toHolder >= kNearHolderSqr &&
        HealthFraction(holder) >= kWeakEnemy) {
        return true;
    }
    return nearest && SqrDistance(hero, *nearest) <= Sqr(attackRange) && toHolder > kFarHolderSqr &&
           !nearest->HeroStats.IsDie && !nearest->Fields.IsBot;
}

Hero* QChooseActionKingMode::ForceUpdateEnemyFocus(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    Hero* holder = frame.GetHero(frame.Global().gameController.HeroHolding);
    // A bot that holds the crown itself gets null here, and so keeps the focus its brain already
    // has.
    if (!holder || holder->HeroStats.IsDie || holder == &hero) return nullptr;
    Hero* nearest = frame.GetHero(brain.BotWorldState.nearestEnemy);
    if (CheckCanFocusNearest(frame, nearest, hero, *holder, brain.Fields.WPRange + FP::_1)) return nearest;
    return holder;
}

bool QChooseActionKingMode::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action, QHeroBrain& brain) const {
    Opening(frame, hero, action, brain);
    Hero* enemy = nullptr;
    // The comparison with a default reference asks whether anyone holds the crown at all.
    if (!(frame.Global().gameController.HeroHolding == EntityRefHero{})) {
        if (Hero* forced = ForceUpdateEnemyFocus(frame, hero, brain)) {
            const EntityRefHero ref = RefCast<EntityRefHero>(forced->EntityRef());
            // All three references are written together, so later steps that read any of them
            // agree on the same hero.
            brain.BotWorldState.nearestEnemy = ref;
            brain.Fields.enemyFocus = ref;
            brain.Fields.tempFocusEnemy = ref;
            enemy = forced;
        }
    }
    // Reached with null when nobody holds the crown or no focus was forced; the stored focus then
    // serves.
    if (!enemy) enemy = frame.GetHero(brain.Fields.enemyFocus);
    if (!enemy) return Name(frame, brain, QGoal::MOVE_ATTACK);
    const ChooserView view = Measure(frame, hero, brain, *enemy);
    bool settled = false;
    if (MustAttack(*this, frame, hero, brain, view.canFire, settled)) return true;
    if (hero.HeroScore.isHoldingSuper) return Name(frame, brain, QGoal::TAKE_SUPERSTAR_GOAL);

    FuzzyLogic& fuzzy = brain.BotWorldState.FuzzyLogic;
    const auto attack = [&] {
        // Without a record the state switches to retreat, yet the goal is still MOVE_ATTACK: in
        // this mode the retreat state keeps the bot moving at the enemy.
        if (FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy->EntityRef()))) {
            if (DoChooseFuzzyLogicAttackState(frame, hero, brain, *enemy, view)) return true;
        } else {
            fuzzy.currentFuzzyLogicState = FuzzyBotState::RETREAT_STATE;
            fuzzy.highestRetreatPoint = FuzzyPointType::NEAR_ENEMY_BASE_POINT;
        }
        return Name(frame, brain, QGoal::MOVE_ATTACK);
    };
    switch (fuzzy.currentFuzzyLogicState) {
        case FuzzyBotState::ATTACK_STATE:
            return attack();
        case FuzzyBotState::RETREAT_STATE:
            return Name(frame, brain, QGoal::MOVE_ATTACK);
        case FuzzyBotState::COLLECT_STAR_STATE:
            if (DoChooseGoalCollectItem(frame, hero, brain, *enemy)) return true;
            // A tie counts as retreat here too, as in the platinum chooser, but the goal it leads
            // to is MOVE_ATTACK.
            if (fuzzy.attackPoint <= fuzzy.retreatPoint) {
                fuzzy.currentFuzzyLogicState = FuzzyBotState::RETREAT_STATE;
                return Name(frame, brain, QGoal::MOVE_ATTACK);
            }
            fuzzy.currentFuzzyLogicState = FuzzyBotState::ATTACK_STATE;
            return attack();
        case FuzzyBotState::COLLECT_EXP_STATE:
            if (QChooseActionPlat::DoChooseCollectExp(frame, brain)) return true;
            return DoChooseDefaultAction(frame, hero, brain, *enemy);
        default:
            return DoChooseDefaultAction(frame, hero, brain, *enemy);
    }
}

bool QChooseActionKingMode::DoChooseFuzzyLogicAttackState(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy,
                                                          const ChooserView& view) const {
    // The null pointer leaves out the team request step, which belongs to the platinum chooser.
    return FuzzyAttack(*this, nullptr, frame, hero, brain, enemy, view, AttackRules::King);
}

// ---- Survival ----

bool QChooseGoalActionSurvival::ShouldDoAttackSate(Frame& frame, Hero&, Hero& enemy, QHeroBrain& brain) const {
    const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy.EntityRef()));
    // The opposite of the platinum rule: an enemy without a record may be attacked. Otherwise it
    // takes equal or better points, the late game, or a record that has the bot in attack range.
    if (!record) return true;
    if (FP::FromInt(brain.BotWorldState.AttackPoint) >= record->curEnemyPoint) return true;
    if (frame.Global().SurvivalGameController.IsLateGame) return true;
    return record->AgentInRangeAttk;
}

bool QChooseGoalActionSurvival::DoChooseAttackState(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy,
                                                    const ChooserView& view) const {
    return FuzzyAttack(*this, nullptr, frame, hero, brain, enemy, view, AttackRules::Survival);
}

namespace {

// The position of a live item focus (placed or dropped), if any.
bool ItemPosition(Frame& frame, EntityRef ref, FPVector2& position) {
    // The position is written only when the result is true, so callers must test the result before
    // they read it.
    if (ref.Type() == EntityTypes::BaseItem) {
        if (const BaseItem* item = frame.Get<BaseItem>(RefCast<EntityRefBaseItem>(ref))) {
            position = item->Transform2D.Position;
            return true;
        }
    } else if (ref.Type() == EntityTypes::BaseItemDynamic) {
        if (const auto* item = frame.Get<BaseItemDynamic>(RefCast<EntityRefBaseItemDynamic>(ref))) {
            position = item->Transform2D.Position;
            return true;
        }
    }
    return false;
}

}  // namespace

bool QChooseGoalActionSurvival::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                            QHeroBrain& brain) const {
    Opening(frame, hero, action, brain);
    BotWorldState& world = brain.BotWorldState;
    // The safe zone comes before everything but the protective casts, so no enemy, however weak,
    // keeps the bot outside it.
    if (world.IsOutSideSafezone) return Name(frame, brain, QGoal::MOVE_IN_SAFE_ZONE);
    Hero* enemy = Living(frame, brain.Fields.enemyFocus);
    // The record stays null both for a missing or dead enemy and for an unrecorded one. The single
    // test below therefore also guarantees a valid enemy for the rest of the method.
    const EnemyInformation* record = enemy ? FindEnemyRecord(brain, brain.Fields.enemyFocus) : nullptr;
    if (!record) return Name(frame, brain, QGoal::MOVE_FLANKER_FIND_TARGET);
    // With two teams or fewer left, a bot that is at least as strong is forced to attack: 12
    // points against 10 qualifies, and so does 10 against 10. This must precede MustAttack, which
    // reads the state set here.
    if (frame.Global().SurvivalGameController.TeamLeftInMaps <= 2 &&
        FP::FromInt(world.AttackPoint) >= record->curEnemyPoint) {
        world.AttkState = BotAttackState::MUST_ATK;
    }
    const ChooserView view = Measure(frame, hero, brain, *enemy);
    bool settled = false;
    if (MustAttack(*this, frame, hero, brain, view.canFire, settled)) return true;
    if (ShouldDoAttackSate(frame, hero, *enemy, brain) && DoChooseAttackState(frame, hero, brain, *enemy, view)) {
        return true;
    }

    if (Hero* nearest = Living(frame, world.nearestEnemy)) {
        const FP c = SqrDistance(hero, *nearest);
        FPVector2 star;
        // Where this is false the star position may be unset, so every later use of it is guarded
        // by this flag.
        const bool starNear =
            ItemPosition(frame, brain.Fields.starFocus, star) && SqrDistance(hero, star) <= kItemNearSqr;
        // The comparison is strict, so equal points take the cautious branch.
        if (FP::FromInt(world.FuzzyLogic.attackPoint) > record->curEnemyPoint) {
            if (DoChooseAttackState(frame, hero, brain, *nearest, view)) return true;
            if (starNear) return Name(frame, brain, QGoal::TAKE_ITEM);
        } else {
            // Keeps two units beyond the recorded weapon range: with a WPRange of 5 the bot falls
            // back at a squared distance of 49 or less.
            if (c <= Sqr(record->WPRange + FP::_2)) return Name(frame, brain, QGoal::MOVE_FALL_BACK);
            if (starNear && SqrDistance(hero, star) >= c) return Name(frame, brain, QGoal::TAKE_ITEM);
        }
    }
    // Exactly half health does not pass this test and goes on to look for a health item.
    if (HealthFraction(hero) > FP::_0_50) return Name(frame, brain, QGoal::MOVE_FLANKER_FIND_TARGET);
    const auto* miniHp = frame.Get<BaseItemDynamic>(RefCast<EntityRefBaseItemDynamic>(brain.Fields.miniHPFocus));
    // The type and null tests come before the item's position is read. If any condition fails, the
    // search goal below still applies, so this method never ends without a goal.
    if (brain.Fields.miniHPFocus.Type() == EntityTypes::BaseItemDynamic && miniHp &&
        SqrDistance(hero, miniHp->Transform2D.Position) <= kMiniHpNearSqr) {
        return Name(frame, brain, QGoal::MOVE_FALL_BACK);
    }
    return Name(frame, brain, QGoal::MOVE_FLANKER_FIND_TARGET);
}

}  // namespace Lockstep
