// The brain logic's rules for where a bot stands while it fights.
#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/actions/items/go_to_item.h"
#include "sim/bots/brain/brain_logic.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/hero/hero_health.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {
namespace {

constexpr FP kEnemySideBonus = FP::FromInt(3);
constexpr FP kBackOffStep = FP::_2;
// Floor for the standing distance, so a large bonus cannot put the point on or past the enemy.
constexpr FP kMinStandOff = FP::_0_50;
constexpr FP kBehindCloserThan = FP::_2;
constexpr FP kReachMargin = FP::_0_10;

FP Health(const Hero& hero) { return HealthRules::GetPercentHp(hero.EntityHealthComponent); }

bool Is(const Hero& hero, HeroRole role) { return hero.Fields.HeroRole == static_cast<uint8_t>(role); }

FPVector2 Turned(FPVector2 direction, FP radians) { return FPVector2::Rotate(direction, radians); }

// The way opposite the enemy's facing, a little turned either side.
FPVector2 BehindEnemy(Frame& frame, const Hero& enemy) {
    return Turned(-Facing(enemy), RandomAngle(frame, 20, 10, true));
}

}  // namespace

// Gives a point at a set distance from the enemy, and by the choice of direction decides on which
// side. The unnamed parameter is ignored.
FPVector2 QBotBrainLogicBase::GetBackwardAttackPosition(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain,
                                                        FP rangeToMove, FP, FP bonousRangeToMove) const {
    const FP hp = Health(hero);
    const bool tutorial = hero.Fields.botLevel == BotLevel::TUTORIAL;
    FPVector2 star;
    ItemInfo* info = nullptr;
    // A bot with at least half its health fights from the star itself if the star lies within
    // rangeToMove of the enemy and FindTeamFocusItem finds no team-mate after it. Tutorial bots
    // skip this.
    if (!tutorial && hp >= FP::_0_50 && ActionSteps::ItemOf(frame, brain.Fields.starFocus, star, info) &&
        FPVector2::DistanceSquared(star, enemy.Transform2D.Position) <= rangeToMove * rangeToMove &&
        !FindTeamFocusItem(frame, hero, brain, star)) {
        return star;
    }
    FP bonus = bonousRangeToMove;
    // The healthier bot stands one unit closer: a range of 6 without other bonus gives 5.
    if (hp > Health(enemy) || tutorial) bonus += FP::_1;
    const FP dist = FPMath::Max(rangeToMove - bonus, kMinStandOff);

    FPVector2 direction;
    const FPVector2 fromEnemy = hero.Transform2D.Position - enemy.Transform2D.Position;
    // Short-range bots above half health go behind the enemy, but only when they would stand
    // closer than 2 units.
    if (hero.Fields.HeroRange == HeroRange::SHORT_RANGE && hp > FP::_0_50 && dist < kBehindCloserThan) {
        direction = BehindEnemy(frame, enemy);
    } else {
        direction = fromEnemy.Normalized();
        const FPVector2 toEnemyBase = (GetEnemyBasePosition(frame, hero) - enemy.Transform2D.Position).Normalized();
        // A positive dot product means the bot stands on the side of the enemy's base. Keeping
        // that direction would hold it deep in enemy ground, so the direction is taken from a
        // point two units nearer its spawn.
        if (IsInEnemySide(frame, hero, kEnemySideBonus) && FPVector2::Dot(direction, toEnemyBase) > FP::_0) {
            const FPVector2 home = hero.Fields.posSpawm - hero.Transform2D.Position;
            const FPVector2 backOff = hero.Transform2D.Position + home.Normalized() * kBackOffStep;
            direction = (backOff - enemy.Transform2D.Position).Normalized();
        } else if (fromEnemy == FPVector2{}) {
            // Both stand on the same spot, so there is no direction between them to turn.
            direction = BehindEnemy(frame, enemy);
        } else {
            direction = Turned(direction, RandomAngle(frame, 5, 20, true));
        }
    }
    return enemy.Transform2D.Position + direction * dist;
}

// With the line blocked no distance is kept: the bot heads for the enemy itself.
FPVector2 QBotBrainLogicBase::GetBackwardAttackPositionWhenWasBlock(Frame&, Hero&, Hero& enemy, QHeroBrain&) const {
    return enemy.Transform2D.Position;
}

FPVector2 QBotBrainLogicBase::AdvanceBackwardAttkPos(Frame& frame, Hero& hero, Hero& enemy, QHeroBrain& brain,
                                                     FP rangeToMove, FP threshHold, FP bonusRangeToMove) const {
    const FP distanceEnemy = FPVector2::Distance(hero.Transform2D.Position, enemy.Transform2D.Position);
    FP bonus = bonusRangeToMove;
    // Half the range is added by halving the raw fixed-point value, so a healthy bot stands much
    // closer.
    if (Health(hero) >= FP::_0_50) bonus += FP::FromRaw(rangeToMove.RawValue / 2);
    if (Is(hero, HeroRole::TANKER) || Is(hero, HeroRole::ASSASIN)) {
        FPVector2 destination;
        if (GetBackwardAttkForAssasin(brain, hero, enemy, distanceEnemy, threshHold, destination)) return destination;
    }
    // The bonus counts only while more than one unit remains. A healthy bot with range 6 and no
    // other bonus gets 3; with range 2 it would get 1, so it keeps the full 2.
    const FP r = rangeToMove - bonus > FP::_1 ? rangeToMove - bonus : rangeToMove;
    // Here the step is measured from the bot towards its spawn, not from the enemy. A bonus of -1
    // at low health makes a range of 6 into a step of 7.
    if (brain.Fields.IsAttackInRangeOnly || bonus < FP::_0) {
        const FPVector2 home = (hero.Fields.posSpawm - hero.Transform2D.Position).Normalized();
        return hero.Transform2D.Position + Turned(home, RandomAngle(frame, 20, 20, true)) * r;
    }
    const FPVector2 away = (hero.Transform2D.Position - enemy.Transform2D.Position).Normalized() * r;
    return enemy.Transform2D.Position + Turned(away, RandomAngle(frame, 20, 20, true));
}

// Serves tanks as well as assassins. For a long-range or weak bot it returns false without
// touching destination, and the caller goes on with its own rule.
bool QBotBrainLogicBase::GetBackwardAttkForAssasin(const QHeroBrain& brain, const Hero& hero, const Hero& enemy,
                                                   FP distanceEnemy, FP threshHold, FPVector2& destination) {
    if (hero.Fields.HeroRange != HeroRange::SHORT_RANGE || Health(hero) < FP::_0_50) return false;
    return UpdateMoveShortRangeAction(brain, hero, enemy, distanceEnemy, threshHold, destination);
}

bool QBotBrainLogicBase::UpdateMoveShortRangeAction(const QHeroBrain& brain, const Hero& hero, const Hero& enemy,
                                                    FP distanceEnemy, FP threshHold, FPVector2& destination) {
    // Slightly more than the threshold, so that a bot placed at this distance from the enemy is no
    // longer inside it: 2 becomes 2.1.
    const FP reach = threshHold + kReachMargin;
    const FPVector2 enemyAt = enemy.Transform2D.Position;
    // Without a move weapon and too close, the bot goes behind a standing enemy, but against a
    // moving one it steps from its own place opposite to the enemy's velocity.
    if (!brain.Fields.IsMoveWeapon && distanceEnemy < threshHold) {
        const FPVector2 velocity = enemy.DynamicBody.Velocity;
        if (velocity == FPVector2{}) {
            destination = enemyAt - Facing(enemy) * reach;
        } else {
            destination = hero.Transform2D.Position - velocity.Normalized() * reach;
        }
        return true;
    }
    // With fewer than two triggers left the bot closes in only on an enemy that cannot move or is
    // slowed.
    if (GetCurrentTrigger(hero.Weapon) < 2 && enemy.HeroStats.IsCanMove && enemy.HeroAttr.PercentSpeed >= FP::_0) {
        return false;
    }
    if (hero.Transform2D.Position != enemyAt) {
        destination = enemyAt + (hero.Transform2D.Position - enemyAt).Normalized() * reach;
        return true;
    }
    destination = enemyAt - Facing(enemy) * reach;
    return false;
}

}  // namespace Lockstep
