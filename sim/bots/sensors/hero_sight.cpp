/*
 * Scores the heroes a bot knows of and picks the enemy and, in two of the three sights, the
 * team-mate to focus on. Each OnUpdateSight clears the counters, runs the heroes through
 * CaculateEnemyPoint or CaculateAlliesPoint, keeps the best score and then calls
 * PostUpdateHighestEnemy. Scoring has a side effect: SightBand also counts heroes in close and far
 * sight, so a hero should be scored once per update, after the counters are cleared. The radii it
 * compares with are set by InitBotSight and must be there first.
 */
#include "platform/lockstep/math/fp_math.h"
#include "sim/bots/brain/brain_goap.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/bot_sensor_ops.h"
#include "sim/bots/sensors/dangerous_zone.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {
namespace {

// An enemy about to respawn already counts as alive.
constexpr FP kSoonBack = FP::_2;
constexpr FP kInvisiblePenalty = FP::FromInt(30);
constexpr FP kShieldPenalty = FP::FromInt(30);
constexpr FP kStuckInReachBonus = FP::FromInt(30);
constexpr FP kCarrierBonus = FP::FromInt(50);
constexpr FP kTankerBonus = FP::FromInt(20);
constexpr FP kStarPoint = FP::FromInt(10);
constexpr FP kBaseGapPoint = FP::FromInt(30);
// Health points taken off outside close sight: 35 becomes 15, and 20 or less becomes 0.
constexpr int32_t kFarHpCut = 20;
// For allies the table value is subtracted from this, which turns the scale round: a value of 50
// gives an enemy 50 points but an ally 20.
constexpr int32_t kAllyHpTop = 70;
constexpr FP kCloseWeight = FP::FromInt(4);

// Farther heroes count less, and their health only past a threshold.
FP FarHp(int32_t hp) { return FP::FromInt(hp < kFarHpCut + 1 ? 0 : hp - kFarHpCut); }
FP Carry(const Hero& hero) { return hero.HeroScore.isHoldingSuper ? kCarrierBonus : FP::_0; }
FP Stars(const Hero& hero) { return kStarPoint * FP::FromInt(hero.HeroScore.currentStars); }

// Read-only counterpart of GetPlayerInfoEnemy. It needs no test for None, because it starts from a
// hero that exists.
const EnemyInformation* RecordOf(const QHeroBrain& brain, const Hero& hero) {
    const EntityRefHero ref = RefCast<EntityRefHero>(hero.EntityRef());
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        if (record.player == ref) return &record;
    }
    return nullptr;
}

}  // namespace

FP HealthFraction(const Hero& hero) {
    const EntityHealthComponent& health = hero.EntityHealthComponent;
    // A maximum of zero counts as no health, which avoids a division by zero.
    return health.MaxHealth == FP::_0 ? FP::_0 : health.CurrentHealth / health.MaxHealth;
}

// The first bound is exclusive and the others inclusive: 0.10 gives 1, 0.50 gives 2, 0.75 gives 3,
// and anything above gives 4.
int32_t QBotSightHeroLogic::HpPercentToColIndex(FP p) {
    if (p < FP::_0_10) return 0;
    if (p <= FP::_0_33) return 1;
    if (p <= FP::_0_50) return 2;
    if (p <= FP::_0_75) return 3;
    return 4;
}

int32_t QBotSightHeroLogic::CaculatePointWithHP(const Hero& mine, const Hero& target) const {
    const size_t e = static_cast<size_t>(HpPercentToColIndex(HealthFraction(target)));
    const size_t m = static_cast<size_t>(HpPercentToColIndex(HealthFraction(mine)));
    if (e >= ChallengeBot_HPPoint_CloseSight.size() || m >= ChallengeBot_HPPoint_CloseSight[0].size()) return 0;
    // Rows go by the bot's own health and columns by the target's: a bot at 0.6 looking at a
    // target at 0.2 reads row 3, column 1.
    return ChallengeBot_HPPoint_CloseSight[m][e];
}

// Returns the distance points and sets h to the health points. With a pointViewPoint of 30, a hero
// at 5 in close sight earns (30 - 5) * 4 = 100, while one at 15 beyond far sight earns 15 and is
// not counted. Past pointViewPoint the result is negative. countClose turns off only the close
// counter.
FP QBotSightHeroLogic::SightBand(QHeroBrain& brain, FP d, int32_t hp, bool isEnemy, FP& h, bool countClose) const {
    QHeroBrainFields& fields = brain.Fields;
    if (d <= fields.CloseSightRadius) {
        if (countClose) ++(isEnemy ? fields.enemiesInCloseSight : fields.teamInCloseSight);
        h = FP::FromInt(hp);
        return (pointViewPoint - d) * kCloseWeight;
    }
    h = FarHp(hp);
    if (d <= fields.FarSightRadius) {
        ++(isEnemy ? fields.enemiesInFarSight : fields.teamInFarSight);
        return (pointViewPoint - d) * kCloseWeight;
    }
    return pointViewPoint - d;
}

// The two parts are independent: a shielded enemy that cannot move and is within reach gets -30
// and +30, so 0. The shield costs nothing once the enemy is in danger.
FP QBotSightHeroLogic::ShieldAndStuckPoints(const QHeroBrain& brain, const Hero& enemy, FP d) {
    const EntityRefHero ref = RefCast<EntityRefHero>(enemy.EntityRef());
    FP p{};
    if (GetIsUsingShieldInfoEnemy(brain, ref) && !HeroStatsRules::IsInDanger(enemy)) p -= kShieldPenalty;
    if (!enemy.HeroStats.IsCanMove && d <= GetWPRangeEnemy(brain, ref)) p += kStuckInReachBonus;
    return p;
}

FP QBotSightHeroLogic::CaculateEnemyPoint(Frame&, const Hero& mine, const Hero& enemy, QHeroBrain& brain) const {
    // Leaving before SightBand keeps dead enemies out of the sight counters.
    if (enemy.HeroStats.IsDie) return FP::_0;
    const FP d = FPVector2::Distance(mine.Transform2D.Position, enemy.Transform2D.Position);
    FP p{};
    // Carrying the super cancels the penalty for being invisible; such an enemy still gets the 50
    // points from Carry.
    if (enemy.HeroStats.IsInvisible && !enemy.HeroScore.isHoldingSuper) p = -kInvisiblePenalty;
    p += ShieldAndStuckPoints(brain, enemy, d);
    FP h{};
    p += SightBand(brain, d, CaculatePointWithHP(mine, enemy), true, h);
    return Carry(enemy) + Stars(enemy) + h + p;
}

FP QBotSightHeroLogic::CaculateAlliesPoint(Frame& frame, const Hero& mine, const Hero& ally, QHeroBrain& brain) const {
    if (ally.HeroStats.IsDie) return FP::_0;
    // The bot counts itself as a close team-mate but earns no points. The test compares addresses,
    // so mine has to be the frame's own hero and not a copy.
    if (&ally == &mine) {
        ++brain.Fields.teamInCloseSight;
        return FP::_0;
    }
    const FP d = FPVector2::Distance(mine.Transform2D.Position, ally.Transform2D.Position);
    const FP role = ally.Fields.HeroRole == static_cast<uint8_t>(HeroRole::TANKER) ? kTankerBonus : FP::_0;
    const FPVector2 base = GetMyTeamBasePosition(frame, mine);
    // This compares how far each of the two is from their base, not how far apart they are. An
    // ally at 12 and a bot at 8 give a gap of 4, worth 120 points; being ahead or behind makes no
    // difference.
    const FP gap = FPMath::Abs(FPVector2::Distance(ally.Transform2D.Position, base) -
                               FPVector2::Distance(mine.Transform2D.Position, base));
    FP h{};
    const FP p =
        role + kBaseGapPoint * gap + SightBand(brain, d, kAllyHpTop - CaculatePointWithHP(mine, ally), false, h);
    return Carry(ally) + Stars(ally) + h + p;
}

void QBotSightHeroLogic::OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    QHeroBrainFields& fields = brain.Fields;
    BotWorldState& world = brain.BotWorldState;
    world.EnemiesAliveInMap = 0;
    world.AlliesAliveInMap = 0;
    fields.enemiesInCloseSight = fields.enemiesInFarSight = fields.teamInCloseSight = fields.teamInFarSight = 0;

    // -1 stands for nothing scored yet, so the first enemy is taken even with a score such as -20.
    // If no record leads to a hero, enemyFocus keeps its earlier value.
    FP best = -FP::_1;
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        const Hero* enemy = frame.GetHero(record.player);
        if (!enemy) continue;
        if (!enemy->HeroStats.IsDie || enemy->HeroStats.TimeRespawm <= kSoonBack) ++world.EnemiesAliveInMap;
        const FP p = CaculateEnemyPoint(frame, hero, *enemy, brain);
        if (best == -FP::_1 || p > best) {
            fields.enemyFocus = record.player;
            best = p;
        }
    }
    best = -FP::_1;
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        const Hero* ally = frame.GetHero(record.player);
        if (!ally) continue;
        // Allies count only while alive, without the allowance for a near respawn that enemies
        // get.
        if (!ally->HeroStats.IsDie) ++world.AlliesAliveInMap;
        const FP p = CaculateAlliesPoint(frame, hero, *ally, brain);
        if (best == -FP::_1 || p > best) {
            fields.teamFocus = record.player;
            best = p;
        }
    }
    PostUpdateHighestEnemy(frame, hero, brain);
}

// Unlike the base sight, this one walks the frame's living enemies and finds or assigns a record
// for each. It scores no allies, so teamFocus is not written here.
void QBotRangedSight::OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    QHeroBrainFields& fields = brain.Fields;
    brain.BotWorldState.EnemiesAliveInMap = 0;
    brain.BotWorldState.AlliesAliveInMap = 0;
    fields.enemiesInCloseSight = fields.enemiesInFarSight = fields.teamInCloseSight = fields.teamInFarSight = 0;
    const QBotBrainLogic* logic = BrainLogicOf(frame, brain);

    FP best = -FP::_1;
    const Hero* nearest = nullptr;
    FP nearestDistance{};
    uint8_t taken = 0;
    for (auto it = frame.GetAllHeroes(false); it.Next();) {
        Hero& enemy = *it.Current;
        if (enemy.Fields.TeamId == hero.Fields.TeamId || enemy.HeroStats.IsDie) continue;
        const EntityRefHero ref = RefCast<EntityRefHero>(enemy.EntityRef());
        // Each enemy keeps its own record, weapon reach and flags included; a
        // newcomer takes a record that holds nobody still in the match.
        EnemyInformation* record = GetPlayerInfoEnemy(brain, ref);
        if (!record) {
            for (EnemyInformation& free : brain.BotSensor.listInfoEnemies) {
                // A record is free when its hero no longer exists. A dead hero waiting to respawn
                // still exists and keeps its record.
                if (frame.GetHero(free.player)) continue;
                InitEnemyInfo(frame, enemy, free);
                record = &free;
                break;
            }
        }
        // With every record held by another hero, this enemy is left out of the scores, the count
        // and the search for the nearest.
        if (!record) continue;
        ++taken;
        const FP p = CaculateEnemyPoint(frame, hero, enemy, brain);
        if (best == -FP::_1 || p > best) {
            fields.enemyFocus = ref;
            best = p;
        }
        const FP distance = FPVector2::DistanceSquared(hero.Transform2D.Position, enemy.Transform2D.Position);
        // Squared distances are enough to compare, and testing nearest first means the initial
        // zero is never compared.
        if (!nearest || distance < nearestDistance) {
            nearest = &enemy;
            nearestDistance = distance;
        }
        record->curEnemyPoint = logic ? logic->CalculatePoint(frame, brain, enemy, hero) : FP::_0;
    }
    if (nearest) brain.BotWorldState.nearestEnemy = RefCast<EntityRefHero>(nearest->EntityRef());
    // Replaces the close count built up by SightBand with the number of enemies handled at any
    // distance: three scored enemies give 3 even if one is close. It must follow the loop, since
    // scoring raises the same counter.
    fields.enemiesInCloseSight = taken;
    PostUpdateHighestEnemy(frame, hero, brain);
}

}  // namespace Lockstep

namespace Lockstep {
namespace {

// Keeps an enemy's score for the second pass of the markman's sight. Calling CaculateEnemyPoint
// again would count the hero twice in SightBand.
struct ScoredEnemy {
    EntityRefHero hero{};
    FP point{};
};

// Only the first count entries are searched, as the rest are unused defaults. A hero that is not
// among them gets 0.
FP findPointInDict(const std::array<ScoredEnemy, QBotSightMarkman::kHeroPointSize>& dict, int32_t count,
                   EntityRefHero hero) {
    for (int32_t i = 0; i < count; ++i) {
        if (dict[static_cast<size_t>(i)].hero == hero) return dict[static_cast<size_t>(i)].point;
    }
    return FP::_0;
}

}  // namespace

// Works in two passes: it first takes the best score among all recorded enemies, then narrows the
// choice to living ones in close sight. If the second pass finds nobody, the first choice stands.
void QBotSightMarkman::OnUpdateSight(Frame& frame, Hero& hero, QHeroBrain& brain) const {
    QHeroBrainFields& fields = brain.Fields;
    BotWorldState& world = brain.BotWorldState;
    world.EnemiesAliveInMap = 0;
    fields.enemiesInCloseSight = fields.enemiesInFarSight = fields.teamInCloseSight = fields.teamInFarSight = 0;
    world.nearestEnemy = EntityRefHero::None;

    // Filled at most once per enemy record without a bounds test, so kHeroPointSize must be no
    // less than the number of those records.
    std::array<ScoredEnemy, kHeroPointSize> points{};
    int32_t pointCount = 0;
    std::array<const Hero*, kHeroPointSize> close{};
    int32_t closeCount = 0;
    FP best = -FP::_1;
    const Hero* nearest = nullptr;
    FP nearestDsq{};
    const FP closeSq = fields.CloseSightRadius * fields.CloseSightRadius;
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        const Hero* enemy = frame.GetHero(record.player);
        if (!enemy) continue;
        if (!enemy->HeroStats.IsDie || enemy->HeroStats.TimeRespawm <= kSoonBack) ++world.EnemiesAliveInMap;
        const FP p = CaculateEnemyPoint(frame, hero, *enemy, brain);
        const FP dsq = FPVector2::DistanceSquared(hero.Transform2D.Position, enemy->Transform2D.Position);
        // Compared as squares to match dsq: a radius of 9 admits enemies up to 81.
        if (dsq <= closeSq && !enemy->HeroStats.IsDie) close[static_cast<size_t>(closeCount++)] = enemy;
        if (!nearest || dsq < nearestDsq) {
            nearest = enemy;
            nearestDsq = dsq;
        }
        if (best == -FP::_1 || p > best) {
            fields.enemyFocus = record.player;
            best = p;
        }
        points[static_cast<size_t>(pointCount++)] = {record.player, p};
    }
    if (nearest) world.nearestEnemy = RefCast<EntityRefHero>(nearest->EntityRef());

    FP bestAlly = -FP::_1;
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        const Hero* ally = frame.GetHero(record.player);
        if (!ally) continue;
        const FP p = CaculateAlliesPoint(frame, hero, *ally, brain);
        if (bestAlly < FP::_0 || p > bestAlly) {
            fields.teamFocus = record.player;
            bestAlly = p;
        }
    }
    const Hero* focus = frame.GetHero(fields.enemyFocus);
    // Without a living focus the update ends here; there is no narrowing and no call to
    // PostUpdateHighestEnemy.
    if (!focus || focus->HeroStats.IsDie) return;

    // Bots below this level take the best score in close sight, whether or not the enemy can be
    // seen or is behind an obstacle.
    if (static_cast<int>(hero.Fields.botLevel) < static_cast<int>(Constant::BOT_SELF_DECIDE_GOAL)) {
        FP closeBest = -FP::_1;
        for (int32_t i = 0; i < closeCount; ++i) {
            const EntityRefHero ref = RefCast<EntityRefHero>(close[static_cast<size_t>(i)]->EntityRef());
            const FP p = findPointInDict(points, pointCount, ref);
            if (closeBest == -FP::_1 || p > closeBest) {
                fields.enemyFocus = ref;
                closeBest = p;
            }
        }
    } else {
        // From this level up the nearest close enemy that can be seen and is not blocked wins,
        // whatever its score. With scores of 90 at distance 6 and 40 at distance 3, the one at 3
        // is chosen.
        const Hero* aim = nullptr;
        FP aimDsq{};
        for (int32_t i = 0; i < closeCount; ++i) {
            const Hero* enemy = close[static_cast<size_t>(i)];
            const EnemyInformation* record = RecordOf(brain, *enemy);
            // An enemy without a record counts as not blocked.
            if (!CanDetectPlayer(enemy, hero) || (record && record->WasBlockByObstacle)) continue;
            const FP dsq = FPVector2::DistanceSquared(hero.Transform2D.Position, enemy->Transform2D.Position);
            if (!aim || dsq < aimDsq) {
                aim = enemy;
                aimDsq = dsq;
            }
        }
        if (aim) fields.enemyFocus = RefCast<EntityRefHero>(aim->EntityRef());
    }
    // Called after the narrowing, so that enemyFocus already holds the final choice.
    PostUpdateHighestEnemy(frame, hero, brain);
}

}  // namespace Lockstep
