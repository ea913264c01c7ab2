// What the hero sight answers about the focus, for the goal choosers: attack
// it close by, go after it, dash at it, which skill to cast.
#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/actions/goap_action_bases.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/brain_logic.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/skills/skill_button_rules.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

using ActionSteps::Sqr;
using ActionSteps::SqrDistance;

// A share of full health, compared with HealthFraction.
constexpr FP kWeakHealth = FP::_0_20;
// A novice draws 1 to 99 and, below this, keeps its move skill from a bot its equal or better.
constexpr int32_t kDashAtEqualChance = 70;

// Uses the total damage the sensor last stored, not a fresh sum; damage that exactly matches the
// health left counts as a kill.
bool KillableNow(const QHeroBrain& brain, const Hero& enemy) {
    return GetHPLeftEnemyWhenAddDamage(brain.BotWorldState.TotalDamageCanDeal, enemy) <= FP::_0;
}

// With the weapon ready, a skill waits while more than half the magazine is
// loaded or while one volley would finish the enemy.
bool WeaponFirstPays(Frame& frame, const Hero& hero, const Hero& enemy) {
    // With the weapon unable to fire there is nothing to wait for, so the skill may go.
    if (!IsPlayerCanWeaponAttack(hero)) return false;
    const WeaponData* weapon = frame.FindAsset(hero.Weapon._WeaponDataRef);
    // With a TriggerTime of 6, four loaded triggers hold the skill back and three do not.
    if (weapon && FP::FromInt(GetCurrentTrigger(hero.Weapon)) > weapon->TriggerTime / FP::_2) return true;
    const FP volley = GetWeaponDamageCanDeal(frame, hero, hero.HeroStats.Damage);
    return GetHPLeftEnemyWhenAddDamage(volley, enemy) <= FP::_0;
}

bool SelfDeciding(const Hero& hero) {
    return static_cast<int>(hero.Fields.botLevel) >= static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL);
}

}  // namespace

// A kill is taken at any distance, so that test comes first. A bot at a fifth of its health with a
// reach of 5 and a close sight of 7 then refuses an enemy at 6, though the last line alone would
// accept it.
bool QBotSightHeroLogic::ShouldAgentAttkCloseSight(Frame&, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    if (GetHPLeftEnemyWhenAddDamage(brain.BotWorldState.TotalDamageCanDeal, enemy) < FP::_0) return true;
    const FP d2 = SqrDistance(hero, enemy);
    if (brain.Fields.IsMoveWeapon && HealthFraction(hero) <= kWeakHealth && d2 > Sqr(brain.Fields.WPRange)) {
        return false;
    }
    return d2 <= Sqr(brain.Fields.CloseSightRadius);
}

// The tests run from refusals to reasons, and their order decides the answer: an enemy within
// reach is accepted before the crowd is counted, and one farther off must pass the crowd test
// first.
bool QBotSightHeroLogic::ShouldAgentAttkFarSight(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);
    if (!logic || brain.Fields.IsAttackInRangeOnly || logic->IsInDanger(frame, hero)) return false;
    // A moving weapon may close in, so it gets a unit more; a WPRange of 5 becomes 6, or 4.5 for
    // other weapons.
    const FP reach = brain.Fields.IsMoveWeapon ? brain.Fields.WPRange + FP::_1 : brain.Fields.WPRange - FP::_0_50;
    if (!logic->ShouldAttack(brain, 5)) return false;
    if (SqrDistance(hero, enemy) <= Sqr(reach)) return true;
    // Stands before the kill test, so even an enemy the bot could finish does not draw it into a
    // crowd alone.
    if (PlayerInCloseAndFarSight(brain, true) >= 2 && brain.BotWorldState.TeamARound <= 1) return false;
    if (KillableNow(brain, enemy)) return true;
    const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy.EntityRef()));
    if (!record) return false;
    // Until the super star has spawned, an enemy close to its base is not chased; afterwards the
    // location no longer matters.
    if (!frame.Global().gameController.wasSpawnedSuper && record->locationState == LocationState::NEAR_BASE_ZONE) {
        return false;
    }
    if (GetTeamInForwardAndInAngleWithEnemy(frame, hero, enemy, brain, Constant::Cos20DegreeValue, true, FP::_2)) {
        return true;
    }
    return record->IsIsolate;
}

// Returns -1 at the first reason to hold the skill. The weapon check comes early, so none of the
// later rules can make a skill go ahead of a weapon that pays better.
int16_t QBotSightHeroLogic::GetNextSkillIndex(Frame& frame, Hero& hero, QHeroBrain& brain, Hero& enemy) const {
    const int32_t index = GetAvaiableSkill(frame, hero);
    if (index < 0) return -1;
    if (WeaponFirstPays(frame, hero, enemy)) return -1;
    const SkillData* skill = ActionSteps::ButtonSkill(frame, hero, index);
    if (!skill) return -1;
    const BotSkillInfo& info = skill->BotSkillInfo;
    const EnemyInformation* record = FindEnemyRecord(brain, RefCast<EntityRefHero>(enemy.EntityRef()));
    // A shielded enemy would waste a blockable skill; bots below the self-deciding level cast it
    // regardless.
    if (SelfDeciding(hero) && info.isBlockByObstacle && record && record->IsUsingShield) return -1;
    if (info.isMoveSkill) {
        // The self-deciding bots dash only when their sight says so; the
        // others think twice before dashing at a bot their equal or better.
        if (SelfDeciding(hero)) return -1;
        // Draws 1 to 69 hold the dash, leaving 30 chances in 99. The draw happens only after the
        // level test holds, and it advances the frame's shared generator, so reordering the two
        // would change later random results in the match.
        if (IsFocusBotLevelGreaterThanAgent(hero, enemy) && frame.RNG().Next(1, 100) < kDashAtEqualChance) return -1;
    }
    // Must precede the crowd control refusal below: a skill that hits harder on a held or slowed
    // enemy is cast even by a self-deciding bot that would otherwise keep it.
    if (info.IsHigherDamageWhenInCrownControl && (!enemy.HeroAttr.IsCanMove || enemy.HeroAttr.PercentSpeed < FP::_0)) {
        return static_cast<int16_t>(index);
    }
    if (info.IsCrowdControlSkill != BotCrowdControlType::NONE && SelfDeciding(hero)) return -1;
    return static_cast<int16_t>(index);
}

// Asks the brain's sight asset about the focus and stores the answers for the goal choosers.
// Without a focus or a sight the four answers keep their previous values, so readers must check
// the focus themselves.
void QBotBrainLogicBase::OnUpdateStateValue(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    Hero* enemy = frame.GetHero(brain.Fields.enemyFocus);
    const AssetRefQBotSightHero sightRef = brain.BotSensor._botSightHero;
    const auto* sight = frame.Assets() ? frame.Assets()->FindById<QBotSightHeroLogic>(sightRef.Id) : nullptr;
    BotWorldState& world = brain.BotWorldState;
    if (enemy && sight) {
        world.ShouldUseSkillMove = sight->ShouldUseSkilMove(frame, hero, brain, *enemy);
        world.ShouldAgentAttkCloseSight = sight->ShouldAgentAttkCloseSight(frame, hero, brain, *enemy);
        world.ShouldAttkFarSight = sight->ShouldAgentAttkFarSight(frame, hero, brain, *enemy);
        // A hero barred from using skills gets -1 without the sight being asked, which also spares
        // the random draw.
        world.NextSkillIndexToUse =
            hero.HeroAttr.IsCanUseSkill ? sight->GetNextSkillIndex(frame, hero, brain, *enemy) : int16_t{-1};
    }
    const GameController& game = frame.Global().gameController;
    if (!game.wasSpawnedSuper) return;
    if (const BaseItemDynamic* star = frame.Get<BaseItemDynamic>(game.SuperStar)) {
        const Hero* taker = FindHighestCollectSuperPointToProtect(frame, hero, brain, *star);
        // When no one qualifies the reference is cleared to None; when the star itself cannot be
        // found, the earlier choice stays.
        world.highestTeamToGetSuperStar = taker ? ActionSteps::HeroRef(*taker) : EntityRefHero::None;
    }
}

// Scores the living team-mates that could take the star and returns the best, or null when none
// qualifies. The bot itself can be chosen if its own record is in the list.
const Hero* QBotBrainLogicBase::FindHighestCollectSuperPointToProtect(Frame& frame, const Hero&,
                                                                      const QHeroBrain& brain,
                                                                      const BaseItemDynamic& star) const {
    const FPVector2 at = star.Transform2D.Position;
    const Hero* kept = nullptr;
    // A negative score stands for no one kept yet, so the first candidate is taken whatever it
    // scores.
    FP keptScore = -FP::_1;
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        const Hero* ally = frame.GetHero(record.player);
        if (!ally || ally->HeroStats.IsDie) continue;
        if (ally->Fields.IsBot) {
            if (!ActionSteps::SelfDeciding(*ally)) continue;
        } else {
            // A player counts only while walking toward the star.
            const FPVector2 toStar = (at - ally->Transform2D.Position).Normalized();
            // Both vectors are normalized, so the dot product is the cosine of the angle between
            // them: a player heading 30 degrees off the star gives about 0.87, too little for a 20
            // degree cone.
            if (FPVector2::Dot(ally->DynamicBody.Velocity.Normalized(), toStar) < Constant::Cos20DegreeValue) continue;
        }
        const FP d2 = SqrDistance(*ally, at);
        // Distance enters squared, and health in thousands: 3500 health adds 3.5 times POINT_HP.
        FP score = POINT_DISTANCE * d2 + FP::FromInt(POINT_WEAPON_MOVE) +
                   FP::FromInt(POINT_HP) * (ally->EntityHealthComponent.CurrentHealth / FP::FromInt(1000));
        const int32_t move = GetLongestRangeSkillMove(frame, ally->SkillButtonController, FP::FromInt(10));
        const SkillData* skill = ActionSteps::ButtonSkill(frame, *ally, move);
        // The bonus needs a move skill that covers the whole way: a range of 6 reaches a star 5
        // away, as 36 is at least 25. No skill means no bonus.
        if (skill && Sqr(skill->Range) >= d2) score += d2 * FP::FromInt(POINT_SKILL_MOVE_INRANGE);
        // On equal scores the team-mate listed first is kept, so the choice does not flicker
        // between equals.
        if (keptScore < FP::_0 || score > keptScore) {
            kept = ally;
            keptScore = score;
        }
    }
    return kept;
}

}  // namespace Lockstep
