// The hero sights by role: the novice's, the assassin's and the tank's, and
// the focus rules they share with the base sight once the super star is out.
#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/actions/goap_action_bases.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/lane_queries.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

using ActionSteps::Sqr;
using ActionSteps::SqrDistance;

constexpr FP kThirty = FP::FromInt(30);
// The super star weighs as much as five ordinary stars at 10 points each.
constexpr FP kCarrierBonus = FP::FromInt(50);
constexpr FP kStarPoint = FP::FromInt(10);
// Points per unit of distance in the tank's view of its team: a mate 5 away gains 20.
constexpr FP kAllyDistanceWeight = FP::FromInt(4);
// An invisible player is still made out this near.
constexpr FP kMadeOutDistance = FP::_2;
constexpr FP kNoviceShieldBonus = FP::FromInt(10);
// A tank does not count an enemy this weak among those in close sight.
constexpr FP kHardlyStanding = FP::_0_20;
constexpr FP kNearlyDead = FP::_0_10;
// Health points the tank takes off a team-mate outside its close sight, with a floor of zero.
constexpr int32_t kFarHpCut = 20;
constexpr FP kTwenty = FP::FromInt(20);
// A marksman of the platinum class makes out an invisible player nearer than this.
constexpr FP kSharpMadeOutDistance = FP::FromInt(4);
// A marksman does not go after an enemy behind an obstacle this near its own
// defensive zone, nor into this many enemies with no team-mate ahead.
constexpr FP kDefendsiveBonus = FP::_2;
constexpr int32_t kCrowd = 3;
constexpr FP kCoverRange = FP::FromInt(5);
// Out of 1 to 99, the draws below this still cast at a stronger bot.
constexpr int32_t kSkillOnStrongerChance = 20;
// A dash waits while the super star is at most this long from spawning.
constexpr FP kStarSoon = FP::FromInt(22);
// What the bot can deal now finishes the enemy but for this much health.
constexpr FP kNearKillMargin = FP::FromInt(100);

// Turns the level into a number so that two bots can be ranked with < and >.
int Level(const Hero& hero) { return static_cast<int>(hero.Fields.botLevel); }
bool IsRole(const Hero& hero, HeroRole role) { return hero.Fields.HeroRole == static_cast<uint8_t>(role); }
FP Carry(const Hero& hero) { return hero.HeroScore.isHoldingSuper ? kCarrierBonus : FP::_0; }
FP Stars(const Hero& hero) { return kStarPoint * FP::FromInt(hero.HeroScore.currentStars); }
FP Distance(const Hero& a, const Hero& b) {
    return FPVector2::Distance(a.Transform2D.Position, b.Transform2D.Position);
}

// The move skill the sensor picked for the bot, or null.
const SkillData* NextMoveSkill(const Frame& frame, const Hero& hero, const QHeroBrain& brain) {
    // A negative index means no move skill was picked, and it must not reach ButtonSkill.
    const int16_t k = brain.BotWorldState.nextSkillMove;
    return k >= 0 ? ActionSteps::ButtonSkill(frame, hero, k) : nullptr;
}

// The first checks of every dash: a recorded focus outside its base, a move
// skill ready, the super star not in the bot's hands.
const EnemyInformation* DashRecord(const Frame& frame, const Hero& hero, const QHeroBrain& brain, const Hero& enemy,
                                   const SkillData*& skill) {
    // skill is written only once the record and state checks pass, and may then be null. Callers
    // must test the returned record before they touch skill.
    const BotWorldState& world = brain.BotWorldState;
    const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy.EntityRef()));
    if (!record || world.numberSkillMove < 1 || hero.HeroScore.isHoldingSuper || world.nextSkillMove < 0 ||
        record->locationState == LocationState::IN_BASE_ZONE) {
        return nullptr;
    }
    skill = NextMoveSkill(frame, hero, brain);
    return skill ? record : nullptr;
}

// While the super star is out, an enemy carrier the bot may fight stands
// within the dash's reach, and the focus is somebody else: the bot stays.
bool CarrierCloserThanFocus(Frame& frame, const Hero& hero, const Hero& enemy, FP rm) {
    const GameController& game = frame.Global().gameController;
    if (!game.wasSpawnedSuper) return false;
    const Hero* carrier = frame.GetHero(game.HeroHolding);
    // A focus that itself holds the super star ends the question, since the dash then already goes
    // for the carrier.
    if (!carrier || ActionSteps::SameTeam(*carrier, hero) || enemy.HeroScore.isHoldingSuper) return false;
    // A carrier that is a bot of higher level is not worth staying for; a human carrier counts at
    // any level.
    if (carrier->Fields.IsBot && Level(*carrier) > Level(hero)) return false;
    return SqrDistance(*carrier, hero) <= Sqr(rm);
}

// A moving-weapon enemy with shots loaded would meet the dash head on.
bool MeetsLoadedMovingWeapon(const EnemyInformation& record, bool canAttack, const Hero& enemy) {
    // canAttack comes from the caller, so a loaded enemy that the bot cannot attack from here does
    // not stop the dash.
    return record.IsMoveWeapon && canAttack && GetCurrentTrigger(enemy.Weapon) > 0;
}

}  // namespace

// ---- Shared focus rules ----

void QBotSightHeroLogic::DoUpdateHeroSightLateGame(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    // Works only while the bot's own side holds the super star, the bot itself included. The focus
    // goes to an enemy that can reach the holder, and one that faces the holder comes before one
    // that does not.
    const Hero* holder = frame.GetHero(frame.Global().gameController.HeroHolding);
    if (!holder || !ActionSteps::SameTeam(*holder, hero)) return;
    const Hero* last = nullptr;
    bool found = false;
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        const Hero* enemy = frame.GetHero(record.player);
        if (!CanDetectPlayer(enemy, hero)) continue;
        const FP reach = GetRangeCanAttkEnemy(brain, record.player);
        // Reach is looked up per enemy and measured from the holder, not from this bot.
        if (SqrDistance(*holder, *enemy) > Sqr(reach)) continue;
        last = enemy;
        const FPVector2 toHolder = (holder->Transform2D.Position - enemy->Transform2D.Position).Normalized();
        // The larger the dot product, the more directly the enemy faces the holder. The loop does
        // not stop at a match, so the last matching record wins.
        if (FPVector2::Dot(Facing(*enemy), toHolder) >= Constant::Cos20DegreeValue) {
            brain.Fields.enemyFocus = record.player;
            found = true;
        }
    }
    // Nobody in reach faces the holder: take the last enemy in reach. With none in reach the old
    // focus stays.
    if (!found && last) brain.Fields.enemyFocus = RefCast<EntityRefHero>(last->EntityRef());
}

// Replaces a focus that is out of reach by the nearest enemy, if that one is within reach;
// otherwise the focus stays. toTemp chooses the field written, and with it set this swap leaves
// enemyFocus alone.
void QBotSightHeroLogic::FocusWithinReach(Frame& frame, Hero& hero, QHeroBrain& brain, FP reach, bool toTemp) const {
    if (const Hero* focus = LivingHero(frame, brain.Fields.enemyFocus)) {
        if (SqrDistance(hero, *focus) > Sqr(reach)) {
            const Hero* nearest = FindNearestPlayer(frame, hero, brain, true);
            if (nearest && SqrDistance(hero, *nearest) <= Sqr(reach)) {
                (toTemp ? brain.Fields.tempFocusEnemy : brain.Fields.enemyFocus) =
                    RefCast<EntityRefHero>(nearest->EntityRef());
            }
        }
        // Runs after the swap, so the rule for guarding the holder can overwrite the enemy just
        // chosen. Without a living focus neither step runs.
        if (frame.Global().gameController.wasSpawnedSuper) DoUpdateHeroSightLateGame(frame, hero, brain);
    }
    // Stands outside the focus test: a self-deciding holder looks for cover even with no living
    // focus.
    if (hero.HeroScore.isHoldingSuper && ActionSteps::SelfDeciding(hero)) FindObstacleToHide(frame, hero, brain);
}

// ---- Novice ----

void QBotSightHeroNovice::InitBotSight(Hero&, QHeroBrain& brain) const {
    // WPRange must be set before this call. With a weapon range of 4, below MIN_CLOSE_SIGHT, the
    // close radius is 3 and the far one 5, unless MIN_FAR_SIGHT is smaller.
    QHeroBrainFields& fields = brain.Fields;
    fields.CloseSightRadius = FPMath::Min(Constant::MIN_CLOSE_SIGHT - FP::_1, fields.WPRange - FP::_1);
    fields.FarSightRadius = FPMath::Min(fields.CloseSightRadius + FP::_2, Constant::MIN_FAR_SIGHT);
}

// Adds up bonuses and penalties into one score. The total can be negative, and the early returns
// give a plain zero instead of the points gathered so far.
FP QBotSightHeroNovice::CaculateEnemyPoint(Frame&, const Hero& mine, const Hero& enemy, QHeroBrain& brain) const {
    if (enemy.HeroStats.IsDie) return FP::_0;
    const FP d = Distance(mine, enemy);
    FP p{};
    // A tutorial opponent goes easy on the player.
    if (mine.Fields.botLevel == BotLevel::TUTORIAL && !enemy.Fields.IsBot) p = -kThirty;
    if (enemy.HeroStats.IsInvisible) {
        // At exactly 2 the enemy is still made out. A tutorial bot facing a hidden player that
        // near starts from -60, being -30 for each rule.
        if (d > kMadeOutDistance) return FP::_0;
        p -= kThirty;
    }
    const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy.EntityRef()));
    if (record && record->IsUsingShield) p += kNoviceShieldBonus;
    if (!enemy.HeroStats.IsCanMove && d <= GetWPRangeEnemy(brain, RefCast<EntityRefHero>(enemy.EntityRef()))) {
        p += kThirty;
    }
    FP h{};
    // h goes into SightBand at zero and is read in the sum below, so this call has to come first.
    p += SightBand(brain, d, CaculatePointWithHP(mine, enemy), true, h);
    // An enemy with the super star and three stars gets 50 + 30 here, before h and p.
    return Carry(enemy) + Stars(enemy) + h + p;
}

FP QBotSightHeroNovice::CaculateAlliesPoint(Frame&, const Hero& mine, const Hero& ally, QHeroBrain& brain) const {
    if (ally.HeroStats.IsDie) return FP::_0;
    // The bot is recognised by address, so mine and ally must refer to the frame's own heroes and
    // not to copies.
    if (&ally == &mine || ally.HeroAttr.IsInBaseZone) {
        ++brain.Fields.teamInCloseSight;
        return FP::_0;
    }
    FP p = ally.HeroStats.IsInvisible ? -kThirty : FP::_0;
    // A tank that is not in danger loses 30, one in danger loses nothing. A hidden tank in good
    // shape therefore starts from -60.
    if (IsRole(ally, HeroRole::TANKER) && !HeroStatsRules::IsInDanger(ally)) p -= kThirty;
    if (IsRole(ally, HeroRole::MARKSMAN)) p += kThirty;
    FP h{};
    p += SightBand(brain, Distance(mine, ally), CaculatePointWithHP(mine, ally), false, h);
    return Carry(ally) + Stars(ally) + h + p;
}

// ---- Assassin ----

FP QBotSightAssasin::CaculateEnemyPoint(Frame& frame, const Hero& mine, const Hero& enemy, QHeroBrain& brain) const {
    // Leaving here also skips RecordLineOfFire, so nothing is recorded in this pass for a dead
    // enemy or one at its base.
    if (enemy.HeroStats.IsDie || IsEnemyInBasezone(brain, enemy)) return FP::_0;
    const FP d = Distance(mine, enemy);
    FP p{};
    // A hidden holder of the super star is scored like a visible enemy. Other hidden bots score
    // zero at any distance, and hidden players from 2 outward, the limit itself included.
    if (enemy.HeroStats.IsInvisible && !enemy.HeroScore.isHoldingSuper) {
        if (enemy.Fields.IsBot || d >= kMadeOutDistance) return FP::_0;
        p = -kThirty;
    }
    p += ShieldAndStuckPoints(brain, enemy, d);
    // Any human earns the bonus, a bot only if its level is strictly lower; one of equal level
    // gets nothing.
    if (!enemy.Fields.IsBot || Level(enemy) < Level(mine)) p += kThirty;
    if (IsRole(enemy, HeroRole::TANKER) && !HeroStatsRules::IsInDanger(enemy)) p -= kThirty;
    FP h{};
    p += SightBand(brain, d, CaculatePointWithHP(mine, enemy), true, h);
    // The assassin passes on whether the enemy stands alone; the marksman and the tank pass false.
    RecordLineOfFire(frame, mine, enemy, brain, d, IsEnemyInIsolate(frame, mine, enemy));
    return Carry(enemy) + Stars(enemy) + h + p;
}

void QBotSightAssasin::PostUpdateHighestEnemy(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    FP reach = brain.Fields.CloseSightRadius;
    const SkillData* move = NextMoveSkill(frame, hero, brain);
    // The reach grows to the move skill's range only when the world state also says to use that
    // skill; otherwise close sight limits the focus.
    if (move && brain.BotWorldState.ShouldUseSkillMove) reach = move->BotSkillInfo.RangeMove;
    FocusWithinReach(frame, hero, brain, reach, false);
}

bool QBotSightAssasin::ShouldUseSkilMove(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    const SkillData* skill = nullptr;
    const EnemyInformation* record = DashRecord(frame, hero, brain, enemy, skill);
    if (!record) return false;
    const FP rm = skill->BotSkillInfo.RangeMove;
    const FP d2 = SqrDistance(hero, enemy);
    // The outer limit is the dash range plus 3, and a DIRECTION_SIMPLE skill also has an inner one
    // of range minus 1. With a range of 6 that skill is considered from 5 to 9, other kinds from 0
    // to 9.
    if (d2 > Sqr(rm + FP::FromInt(3))) return false;
    if (skill->rangeType == RangeType::DIRECTION_SIMPLE && d2 < Sqr(rm - FP::_1)) return false;
    // A ranged enemy alone is the assassin's best prey.
    if (enemy.Fields.HeroRange != HeroRange::SHORT_RANGE && record->IsIsolate) return true;
    const FPVector2 at = enemy.Transform2D.Position;
    // Both counts are taken at the enemy's position, where the dash would end, not where the bot
    // stands now.
    const int32_t allies = FindNumberPlayerCanAttackToPosition(frame, at, brain, false);
    const int32_t enemies = FindNumberPlayerCanAttackToPosition(frame, at, brain, true);
    const bool canAttack = IsAgentCanAttackOtherPlayers(frame, hero, enemy);
    // With one ally and two enemies the dash is dropped if the bot can already attack from here.
    // With three allies and two enemies it is dropped if the near check round the target finds
    // nobody. Against a single enemy neither rule applies.
    if (allies == 1 && enemies >= 2) {
        if (canAttack) return false;
    } else if (enemies >= 2 && CheckPlayerNearPosition(frame, hero, brain, at, FP::_2, false, true) == 0) {
        return false;
    }
    if (CarrierCloserThanFocus(frame, hero, enemy, rm)) return false;
    if (MeetsLoadedMovingWeapon(*record, canAttack, enemy)) return false;
    if (!IsRole(enemy, HeroRole::TANKER) || enemy.HeroScore.isHoldingSuper) return true;
    // Past a tank only when no weaker enemy is about, or it waits at home.
    const Hero* weaker = FindWeakerEnemy(frame, hero, brain);
    return !weaker || weaker->HeroStats.IsDie || IsEnemyInBasezone(brain, *weaker);
}

// ---- Marksman ----

FP QBotSightMarkman::CaculateEnemyPoint(Frame& frame, const Hero& mine, const Hero& enemy, QHeroBrain& brain) const {
    // As with the assassin, this exit comes before RecordLineOfFire.
    if (enemy.HeroStats.IsDie || IsEnemyInBasezone(brain, enemy)) return FP::_0;
    const FP d = Distance(mine, enemy);
    FP p{};
    if (enemy.HeroStats.IsInvisible && !enemy.HeroScore.isHoldingSuper) {
        // The best marksmen make out a hidden player a little farther off.
        const bool madeOut =
            Level(mine) >= static_cast<int>(BotLevel::PLATINUM) ? d < kSharpMadeOutDistance : d <= kMadeOutDistance;
        if (enemy.Fields.IsBot || !madeOut) return FP::_0;
        p = -kThirty;
    }
    // Being human is worth 20 here whatever the bot's level, and a tank not in danger costs 20, so
    // a healthy human tank gets nothing from the two together.
    if (!enemy.Fields.IsBot) p += kTwenty;
    p += ShieldAndStuckPoints(brain, enemy, d);
    if (IsRole(enemy, HeroRole::TANKER) && !HeroStatsRules::IsInDanger(enemy)) p -= kTwenty;
    FP h{};
    p += SightBand(brain, d, CaculatePointWithHP(mine, enemy), true, h);
    RecordLineOfFire(frame, mine, enemy, brain, d, false);
    return Carry(enemy) + Stars(enemy) + h + p;
}

FP QBotSightMarkman::CaculateAlliesPoint(Frame& frame, const Hero& mine, const Hero& ally, QHeroBrain& brain) const {
    if (ally.HeroStats.IsDie) return FP::_0;
    QHeroBrainFields& fields = brain.Fields;
    // Must come before the scoring: the bot counts itself once in close sight and earns no points
    // for itself.
    if (&ally == &mine) {
        ++fields.teamInCloseSight;
        return FP::_0;
    }
    const bool atHome = ally.HeroAttr.IsInBaseZone;
    if (atHome && !ally.Fields.IsBot && ally.Fields.AfkTime > FP::_1) {
        // A player idling at home still stands by in the far sight.
        ++fields.teamInFarSight;
        return FP::_0;
    }
    FP p = atHome ? -kThirty : FP::_0;
    if (IsRole(ally, HeroRole::TANKER)) {
        p += kTwenty;
        // A negative index means no protecting skill. A tank that has one is worth 40 to the
        // marksman, one without it 20.
        if (ActionSteps::GetSkillProtect(frame, ally) >= 0) p += kTwenty;
    }
    FP h{};
    // Also needed for a team-mate at home, because h stays in the sum: one at home with two stars
    // scores 20 + h.
    p += SightBand(brain, Distance(mine, ally), CaculatePointWithHP(mine, ally), false, h);
    // A team-mate at home counts only for what it carries and its health.
    if (atHome) p = FP::_0;
    return Carry(ally) + Stars(ally) + h + p;
}

void QBotSightMarkman::PostUpdateHighestEnemy(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    // Unlike the assassin and the tank, the marksman does not swap its focus here. It only looks
    // for cover, and only with a projectile attack or as one of these two hero types.
    const bool fightsFromCover = hero.Fields.HeroType == static_cast<uint8_t>(HeroType::THUNDER_0d) ||
                                 hero.Fields.HeroType == static_cast<uint8_t>(HeroType::YSOLDE_3a);
    if (brain.Fields.IsProjectileAttack || fightsFromCover) FindObstacleToHide(frame, hero, brain);
}

bool QBotSightMarkman::ShouldAgentAttkCloseSight(Frame&, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    // Tested first, so an enemy at a tenth of its health or less is attacked even at its base,
    // behind an obstacle or beyond close sight.
    if (HealthFraction(enemy) <= kNearlyDead) return true;
    if (IsEnemyInBasezone(brain, enemy)) return false;
    if (!brain.Fields.IsProjectileAttack && GetWasBlockInListInfoEnemy(brain, ActionSteps::HeroRef(enemy))) {
        return false;
    }
    return SqrDistance(hero, enemy) <= Sqr(brain.Fields.CloseSightRadius);
}

bool QBotSightMarkman::ShouldAgentAttkFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    const EntityRefHero ref = ActionSteps::HeroRef(enemy);
    if (IsEnemyInBasezone(brain, enemy) || !GetCanTargetEnemy(brain, ref)) return false;
    // An obstacle matters only to attacks that are not projectiles, and here only when the enemy
    // also stands in or near the defensive zone.
    if (!brain.Fields.IsProjectileAttack && GetWasBlockInListInfoEnemy(brain, ref) &&
        IsPlayerInDefendsiveZone(frame, brain, enemy, kDefendsiveBonus, true)) {
        return false;
    }
    // Two enemies in close sight pass without this test; from three on a team-mate has to be ahead
    // towards the enemy.
    if (PlayerInCloseSight(brain, true) >= kCrowd &&
        !GetTeamInForwardAndInAngleWithEnemy(frame, hero, enemy, brain, Constant::Cos20DegreeValue, true, FP::_2)) {
        return false;
    }
    // A team-mate ahead within 5 settles it without asking the brain logic. With neither a mate
    // nor a logic asset the answer is no.
    if (CheckTeamStayForwardAndNearAgent(frame, hero, brain, kCoverRange) > 0) return true;
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    return logic && logic->ShouldAttack(brain, 5);
}

int16_t QBotSightMarkman::GetNextSkillIndex(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    // Returns the button index of the skill to cast, or -1 for none. The tests below can only turn
    // down the available skill; they do not look for another one.
    const int32_t index = GetAvaiableSkill(frame, hero);
    if (index < 0) return -1;
    const auto none = int16_t{-1};
    const auto chosen = static_cast<int16_t>(index);
    const bool selfDeciding = ActionSteps::SelfDeciding(hero);
    const GameController& game = frame.Global().gameController;
    // carrier stays null until the super star has spawned, so the carrier rules below drop out
    // before that.
    const Hero* carrier = game.wasSpawnedSuper ? frame.GetHero(game.HeroHolding) : nullptr;
    const bool mateCarries = carrier && carrier != &hero && ActionSteps::SameTeam(*carrier, hero);
    // While a team-mate carries the star, a stronger bot is mostly left to the weapon.
    if (selfDeciding && mateCarries && enemy.Fields.IsBot && Level(enemy) > Level(hero) &&
        frame.RNG().Next(1, 100) >= kSkillOnStrongerChance) {
        // Draws of 20 and up end here, 1 to 19 go on. The draw is the last test of the condition,
        // so the frame's random sequence advances only if the others hold; reordering them would
        // shift later draws.
        return none;
    }
    const SkillData* skill = ActionSteps::ButtonSkill(frame, hero, index);
    if (!skill) return none;
    const BotSkillInfo& info = skill->BotSkillInfo;
    if (selfDeciding) {
        if (skill->skillType == SkillType::SMOKE_BOMB && IsFocusBotLevelGreaterThanAgent(hero, enemy)) return none;
        // A skill that obstacles stop is not spent on an enemy whose shield is up.
        if (info.isBlockByObstacle && GetIsUsingShieldInfoEnemy(brain, ActionSteps::HeroRef(enemy))) return none;
    }
    if (info.isMoveSkill) {
        // A self-deciding hero gets no move skill from this method; the rules below serve the
        // other heroes.
        if (selfDeciding) return none;
        if (!game.wasSpawnedSuper && game.currentTimeSpawnSuperStar <= kStarSoon) return none;
        const bool enemyCarries = carrier && !ActionSteps::SameTeam(*carrier, hero);
        // With the super star in enemy hands, a dash is kept for the carrier itself.
        if (enemyCarries && carrier != &enemy) return none;
        if (IsEnemyHasSkillToApproachMe(frame, brain)) return none;
        // With two or more enemies alive a team-mate must be ahead within 2; against the last one
        // the bot may go alone.
        if (CheckTeamStayForwardAndNearAgent(frame, hero, brain, FP::_2) <= 0 &&
            brain.BotWorldState.EnemiesAliveInMap >= 2) {
            return none;
        }
        const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
        return logic && logic->ShouldAttack(brain, 5) ? chosen : none;
    }
    // Damage 950 against 1000 health out of 4000 counts: 950 is above 900, and a quarter is above
    // 0.20. At 700 out of 4000 it does not, as the fraction is only 0.175.
    const bool nearKill =
        GetTotalDamageCanDeal(frame, hero) > enemy.EntityHealthComponent.CurrentHealth - kNearKillMargin &&
        HealthFraction(enemy) >= kHardlyStanding;
    if (info.IsCrowdControlSkill != BotCrowdControlType::NONE) {
        if (selfDeciding) return none;
        if (nearKill) return chosen;
        // Without a near kill, a crowd-control skill needs at least two of the bot's own side able
        // to attack at the enemy's position.
        return FindNumberPlayerCanAttackToPosition(frame, enemy.Transform2D.Position, brain, false) >= 2 ? chosen
                                                                                                         : none;
    }
    // A skill that hits harder on a held enemy waits, against one that can
    // move, until it is blind.
    if (info.IsHigherDamageWhenInCrownControl && enemy.HeroAttr.IsCanMove) {
        return enemy.HeroAttr.IsBlind ? chosen : none;
    }
    return chosen;
}

// ---- Tank ----

FP QBotSightTanker::CaculateEnemyPoint(Frame& frame, const Hero& mine, const Hero& enemy, QHeroBrain& brain) const {
    // Leaves before the line of fire is recorded, so such an enemy adds nothing to this pass.
    if (enemy.HeroStats.IsDie || IsEnemyInBasezone(brain, enemy)) return FP::_0;
    const FP d = Distance(mine, enemy);
    FP p{};
    if (enemy.HeroStats.IsInvisible) {
        if (enemy.Fields.IsBot || d > kMadeOutDistance) return FP::_0;
        p = -kThirty;
    }
    // Equal level is enough here, while the assassin asks for a strictly lower one.
    if (!enemy.Fields.IsBot || Level(enemy) <= Level(mine)) p += kThirty;
    if (GetIsUsingShieldInfoEnemy(brain, RefCast<EntityRefHero>(enemy.EntityRef())) &&
        !HeroStatsRules::IsInDanger(enemy)) {
        p -= kThirty;
    }
    // Both bonuses need the enemy within this range and they add up: a marksman that cannot move
    // gives 60.
    if (d <= GetWPRangeEnemy(brain, RefCast<EntityRefHero>(enemy.EntityRef()))) {
        if (!enemy.HeroStats.IsCanMove) p += kThirty;
        if (IsRole(enemy, HeroRole::ASSASIN) || IsRole(enemy, HeroRole::MARKSMAN)) p += kThirty;
    }
    FP h{};
    // The comparison is strict, so an enemy at exactly 0.20 of its health is not counted.
    p += SightBand(brain, d, CaculatePointWithHP(mine, enemy), true, h, HealthFraction(enemy) > kHardlyStanding);
    RecordLineOfFire(frame, mine, enemy, brain, d, false);
    return Carry(enemy) + Stars(enemy) + h + p;
}

FP QBotSightTanker::CaculateAlliesPoint(Frame&, const Hero& mine, const Hero& ally, QHeroBrain& brain) const {
    if (ally.HeroStats.IsDie) return FP::_0;
    QHeroBrainFields& fields = brain.Fields;
    if (&ally == &mine) {
        ++fields.teamInCloseSight;
        return FP::_0;
    }
    FP p = ally.HeroStats.IsInvisible ? -kThirty : FP::_0;
    if (IsRole(ally, HeroRole::TANKER) && !HeroStatsRules::IsInDanger(ally)) p -= kThirty;
    // The farther the team-mate, the more it needs its tank.
    const FP d = Distance(mine, ally);
    p += kAllyDistanceWeight * d;
    const int32_t hp = CaculatePointWithHP(mine, ally);
    // Outside close sight 20 health points give 0, 21 give 1 and 35 give 15. Close sight below
    // puts the full value back.
    FP h = FP::FromInt(hp < kFarHpCut + 1 ? 0 : hp - kFarHpCut);
    if (d <= fields.CloseSightRadius) {
        ++fields.teamInCloseSight;
        // Here the sight counters are raised by hand. Both radii are inclusive, and a mate beyond
        // the far one is not counted but still scores.
        h = FP::FromInt(hp);
    } else if (d <= fields.FarSightRadius) {
        ++fields.teamInFarSight;
    }
    return Carry(ally) + Stars(ally) + h + p;
}

void QBotSightTanker::PostUpdateHighestEnemy(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    // Any picked move skill sets the reach, without the ShouldUseSkillMove test of the assassin.
    // The swap goes to tempFocusEnemy, though the rule for guarding the holder can still change
    // enemyFocus.
    const SkillData* move = NextMoveSkill(frame, hero, brain);
    FocusWithinReach(frame, hero, brain, move ? move->BotSkillInfo.RangeMove : brain.Fields.CloseSightRadius, true);
}

bool QBotSightTanker::ShouldUseSkilMove(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    const SkillData* skill = nullptr;
    const EnemyInformation* record = DashRecord(frame, hero, brain, enemy, skill);
    if (!record) return false;
    const FP rm = skill->BotSkillInfo.RangeMove;
    const FPVector2 at = enemy.Transform2D.Position;
    const bool canAttack = IsAgentCanAttackOtherPlayers(frame, hero, enemy);
    // One ally against two or more enemies at the target: the tank stays if it can already attack
    // from where it is.
    if (canAttack && FindNumberPlayerCanAttackToPosition(frame, at, brain, false) == 1 &&
        FindNumberPlayerCanAttackToPosition(frame, at, brain, true) >= 2) {
        return false;
    }
    if (MeetsLoadedMovingWeapon(*record, canAttack, enemy)) return false;
    if (CarrierCloserThanFocus(frame, hero, enemy, rm)) return false;
    const FP d2 = SqrDistance(hero, enemy);
    // With a range of 6 the dash reaches out to 7. Against enemies of level PRIVATE and up, a
    // DIRECTION_SIMPLE skill also needs a distance of at least 4; below that level the inner limit
    // does not apply.
    if (d2 > Sqr(rm + FP::_1)) return false;
    if (Level(enemy) >= static_cast<int>(BotLevel::PRIVATE)) {
        if (skill->rangeType == RangeType::DIRECTION_SIMPLE && d2 < Sqr(rm - FP::_2)) return false;
        if (IsRole(enemy, HeroRole::TANKER) && !enemy.HeroScore.isHoldingSuper) {
            // A living weaker enemy keeps the tank from dashing at another tank, unless that one
            // holds the super star.
            if (const Hero* weaker = FindWeakerEnemy(frame, hero, brain)) return weaker->HeroStats.IsDie;
        }
    }
    return true;
}

bool QBotSightTanker::ShouldAgentAttkCloseSight(Frame&, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    // Has to precede the base test, so that a nearly dead enemy is attacked there too.
    if (HealthFraction(enemy) <= kNearlyDead) return true;
    if (IsEnemyInBasezone(brain, enemy)) return false;
    return SqrDistance(hero, enemy) <= Sqr(brain.Fields.CloseSightRadius);
}

bool QBotSightTanker::ShouldAgentAttkFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    if (!logic || IsEnemyInBasezone(brain, enemy) || brain.Fields.IsAttackInRangeOnly ||
        logic->IsInDanger(frame, hero)) {
        return false;
    }
    // When the logic advises against attacking, the tank needs at least half its health and an
    // enemy unable to move or unable to fire.
    if (!logic->ShouldAttack(brain, 5)) {
        if (HealthFraction(hero) < FP::_0_50) return false;
        // Worth it only against an enemy that cannot hit back or run.
        return !enemy.HeroStats.IsCanMove || !enemy.HeroStats.IsCanFire;
    }
    // Once the super star has spawned, distance no longer matters at this point.
    if (SqrDistance(hero, enemy) <= Sqr(brain.Fields.WPRange) || frame.Global().gameController.wasSpawnedSuper) {
        return true;
    }
    const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy.EntityRef()));
    if (record && record->locationState == LocationState::NEAR_BASE_ZONE) return false;
    // Compares the bot's side in close and far sight with the enemies in close sight; equal
    // numbers are enough.
    return PlayerInCloseAndFarSight(brain, false) >= PlayerInCloseSight(brain, true);
}

}  // namespace Lockstep
