/*
 * Checks the queries a bot's decisions rest on: who is ahead, where it may go, whom it can see,
 * how much damage it can deal and whether its team is winning. The fixture sets up one blue bot
 * between two bases, and each test then writes positions, flags and records straight into the
 * frame and the brain. No simulation tick runs, so a query sees exactly what was written. Queries
 * about team mates and enemies read the brain's lists, so a hero must be put in a slot there as
 * well as created in the frame.
 */
#include <gtest/gtest.h>

#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/safe_zone.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/records/constant.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

FPVector2 At(int x, int y) { return {FP::FromInt(x), FP::FromInt(y)}; }

// A bronze blue bot in a frame of the given mode, bases at x = -10 and 10.
struct TacticalFixture : BotFixture {
    // The mode asset is added before Start, and the frame and hero are touched only after it. The
    // default mode has no safe zone to heed, so the plain destination tests see only the rules
    // about bases.
    explicit TacticalFixture(InGameMode mode = InGameMode::TEAM_COLLECT_STAR) {
        auto data = std::make_unique<QuietMode>();
        data->gameMode = mode;
        const QuietMode& added = AddAsset(assets, std::move(data), "mode");
        Start(BotLevel::BRONZE);
        frame->Global().gameController._gameData = RefOf<BaseGameData>(&added);
        frame->Global().gameController.baseBluePosition = At(-10, 0);
        frame->Global().gameController.baseRedPosition = At(10, 0);
        hero->Fields.TeamId = TeamId::BLUE;
        hero->Fields.posSpawm = At(-10, 0);
    }

    // Creates a living blue hero at (x, 0) and records it in the first free ally slot. If every
    // slot is taken, the hero still exists in the frame but has no record. A test that wants the
    // bot itself in slot 0 must put it there before calling this.
    Hero& Ally(int x) {
        Hero& ally = *NotNull(frame->CreateHero());
        ally.Fields.TeamId = TeamId::BLUE;
        ally.Transform2D.Position = At(x, 0);
        for (AllyInformation& record : brain->BotSensor.listInfoAllies) {
            if (record.player == EntityRefHero::None) {
                record.player = RefCast<EntityRefHero>(ally.EntityRef());
                // Without the break, one ally would fill every free slot and be counted several
                // times.
                break;
            }
        }
        return ally;
    }
};

TEST(AlliesForwards, CountsLivingTeamMatesAheadOfTheBot) {
    TacticalFixture f;
    // The bot is in its own ally list, yet it must not count as being ahead of itself.
    f.brain->BotSensor.listInfoAllies[0].player = RefCast<EntityRefHero>(f.hero->EntityRef());
    f.hero->Transform2D.Position = At(-4, 0);  // 6 from its base
    f.Ally(-2);                                // 8: ahead
    Hero& fallen = f.Ally(-1);                 // ahead, but dead
    fallen.HeroStats.IsDie = true;
    EXPECT_EQ(CheckAlliesForwardsMe(*f.frame, *f.hero, *f.brain, FP::_0), 1);
    // The last argument is the lead an ally needs. The living ally is 8 from the base against the
    // bot's 6, a lead of 2, so it passes at 0 and fails at 3.
    EXPECT_EQ(CheckAlliesForwardsMe(*f.frame, *f.hero, *f.brain, FP::FromInt(3)), 0);
    fallen.HeroStats.IsDie = false;
    // At the origin this ally is 10 from the base, a lead of 4. With the other's lead of 2, both
    // pass a margin of 1.
    fallen.Transform2D.Position = At(0, 0);
    EXPECT_EQ(CheckAlliesForwardsMe(*f.frame, *f.hero, *f.brain, FP::_1), 2);
}

TEST(Destination, TheEnemyBaseOnlyPushesOutNearbyDestinationsWhileTheStarIsDown) {
    TacticalFixture f;
    f.frame->Global().gameController.isSuperStarDrop = true;
    f.hero->Transform2D.Position = At(3, 0);  // in the enemy half
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, At(0, 2)), At(0, 2)) << "the star in the middle stays reachable";
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, At(-8, 0)), At(-8, 0)) << "so does home";
    // (9, 0) is 1 from the red base and is pushed straight out to 3 from it, x = 7. The two
    // destinations above lie more than 10 from that base and come back unchanged.
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, At(9, 0)), At(7, 0));
}

TEST(Destination, ACarrierStopsThreeUnitsFromItsBase) {
    TacticalFixture f;
    f.hero->HeroScore.isHoldingSuper = true;
    f.hero->Transform2D.Position = At(0, 0);
    f.hero->Fields.botLevel = BotLevel::TUTORIAL;
    // (-8, 0) is only 2 from the blue base at -10, so the carrier is stopped at 3 from it. A
    // destination already at that distance, as in the next check, stays where it is.
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, At(-8, 0)), At(-7, 0));
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, At(-7, 0)), At(-7, 0));
}

TEST(Destination, OnlySoloSurvivalKeepsBotsInsideTheSafeZone) {
    struct Case {
        InGameMode mode;
        bool heeded;
    };
    for (const Case c : {Case{InGameMode::SOLO_SURVIVAL, true}, Case{InGameMode::DUAL_SURVIVAL, false},
                         Case{InGameMode::SQUAD_SURVIVAL, false}, Case{InGameMode::KING, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TacticalFixture f(c.mode);
        BaseZone& zone = *NotNull(f.frame->CreateBaseZone());
        zone.Fields.radius = FP::FromInt(10);
        f.frame->Global().SurvivalGameController.UpdateSafezoneType = SurvivalUpdateSafezoneType::SHRINKING;
        f.hero->Transform2D.Position = At(9, 0);
        // The radius is 10, but the clamp brings the bot to 7, three units short of the edge. The
        // same margin decides who is outside: a bot at 9 is within the circle and still counts as
        // outside, while at 7 it does not. In the other modes the destination passes through
        // unchanged.
        EXPECT_EQ(ClampDestination(*f.frame, *f.hero, At(20, 0)), c.heeded ? At(7, 0) : At(20, 0));
        EXPECT_EQ(ClampPosOutsideSafezone(*f.frame, At(20, 0)), c.heeded ? At(7, 0) : At(20, 0));
        EXPECT_EQ(IsOutSideSafezone(*f.frame, *f.hero), c.heeded);
        f.hero->Transform2D.Position = At(7, 0);
        EXPECT_FALSE(IsOutSideSafezone(*f.frame, *f.hero));
    }
}

TEST(Detection, InvisibleHeroesBySightLevel) {
    TacticalFixture f;
    Hero& other = *NotNull(f.frame->CreateHero());
    other.Fields.TeamId = TeamId::RED;
    other.HeroStats.IsInvisible = true;
    f.hero->Fields.IsBot = true;
    f.hero->Fields.botLevel = BotLevel::PRIVATE;
    EXPECT_FALSE(CanDetectPlayer(&other, *f.hero)) << "an invisible player hides from a private";
    f.hero->Fields.botLevel = BotLevel::BRONZE;
    EXPECT_TRUE(CanDetectPlayer(&other, *f.hero));
    // The same invisible hero, now a gold bot, is hidden from the bronze bot that could see it as
    // a player. The target's own kind and level matter, not just the viewer's.
    other.Fields.IsBot = true;
    other.Fields.botLevel = BotLevel::GOLD;
    EXPECT_FALSE(CanDetectPlayer(&other, *f.hero));
    other.HeroScore.isHoldingSuper = true;
    EXPECT_TRUE(CanDetectPlayer(&other, *f.hero)) << "a carrier is seen by all";
    // A null target is a valid question and the answer is no, so callers may pass a lookup that
    // found nobody.
    EXPECT_FALSE(CanDetectPlayer(nullptr, *f.hero));
}

TEST(EnemyRecords, ShieldAndMovingWeaponLookupsDefaultToFalse) {
    TacticalFixture f;
    Hero& enemy = *NotNull(f.frame->CreateHero());
    const EntityRefHero ref = RefCast<EntityRefHero>(enemy.EntityRef());
    EXPECT_FALSE(GetIsUsingShieldInfoEnemy(*f.brain, ref)) << "no record";
    EXPECT_FALSE(GetIsWeaponMoveEnemy(*f.brain, ref));
    EnemyInformation& empty = f.brain->BotSensor.listInfoEnemies[0];
    // An empty slot's player equals None, so a lookup that only compared references would match it
    // and return these flags.
    empty.IsUsingShield = empty.IsMoveWeapon = true;  // an empty slot answers for nobody
    EXPECT_FALSE(GetIsUsingShieldInfoEnemy(*f.brain, EntityRefHero::None));
    EXPECT_FALSE(GetIsWeaponMoveEnemy(*f.brain, EntityRefHero::None));
    // Slot 3 rather than the first, with empty slots before it, so the lookup has to search by
    // reference and go past the gaps.
    EnemyInformation& record = f.brain->BotSensor.listInfoEnemies[3];
    record.player = ref;
    record.IsUsingShield = true;
    EXPECT_TRUE(GetIsUsingShieldInfoEnemy(*f.brain, ref));
    // The two flags are read separately: a shield in use does not make the weapon a moving one.
    EXPECT_FALSE(GetIsWeaponMoveEnemy(*f.brain, ref));
    record.IsMoveWeapon = true;
    EXPECT_TRUE(GetIsWeaponMoveEnemy(*f.brain, ref));
}

TEST(Counts, PlayersNearAPositionAreTheDetectableOnesInRange) {
    TacticalFixture f;
    f.brain->BotSensor.listInfoAllies[0].player = RefCast<EntityRefHero>(f.hero->EntityRef());
    f.hero->Transform2D.Position = At(0, 0);
    f.Ally(5);                         // on the edge: counted
    f.Ally(2).HeroStats.IsDie = true;  // dead
    // The slot is passed in so that the enemies can lie apart, in slots 0, 4 and 5. A count that
    // stopped at the first empty slot would miss the later ones.
    const auto enemyAt = [&f](int x, int slot) -> Hero& {
        Hero& enemy = *NotNull(f.frame->CreateHero());
        enemy.Fields.TeamId = TeamId::RED;
        enemy.Transform2D.Position = At(x, 0);
        f.brain->BotSensor.listInfoEnemies[slot].player = RefCast<EntityRefHero>(enemy.EntityRef());
        return enemy;
    };
    enemyAt(2, 0);
    enemyAt(-2, 4);
    enemyAt(3, 5).HeroStats.IsInvisible = true;  // a private's sight misses an invisible player
    // The fixture starts at bronze, a level that does see an invisible player, so the sight is
    // lowered here to keep the enemy at 3 out of the counts.
    f.hero->Fields.botLevel = BotLevel::PRIVATE;
    const FPVector2 at = At(0, 0);
    // The first flag picks enemies over team mates, the second whether the bot itself counts. Here
    // that gives the bot and the ally at exactly 5; without the bot, the ally alone; and for
    // enemies, those at 2 and -2.
    EXPECT_EQ(FindNumberPlayerNearPosition(*f.frame, *f.hero, *f.brain, at, FP::FromInt(5), false, true), 2);
    EXPECT_EQ(FindNumberPlayerNearPosition(*f.frame, *f.hero, *f.brain, at, FP::FromInt(5), false, false), 1);
    EXPECT_EQ(FindNumberPlayerNearPosition(*f.frame, *f.hero, *f.brain, at, FP::FromInt(5), true, true), 2);
    // Around (2, 0) with range 1 only the enemy standing there counts. The one at 3 is on the
    // edge, and so in range, but invisible.
    EXPECT_EQ(FindNumberPlayerNearPosition(*f.frame, *f.hero, *f.brain, At(2, 0), FP::_1, true, true), 1);
}

TEST(CastPoint, TheCastOffsetLeansUpByItsHeight) {
    // A direction of (1, 0) is tilted to (1, sin 10°) and brought back to length 1, about (0.985,
    // 0.171), before it is added to the position.
    const FPVector2 lean = FPVector2{FP::_1, Constant::Sin10DegreeValue}.Normalized();
    EXPECT_EQ(GetPosFireTiltedHero({FP::_1, FP::_0}, At(2, 3), FP::_1), At(2, 3) + lean);
    // The offset has length 2 while the last argument is 4. The result is still 2 long, so the
    // length comes from the direction passed in and not from that argument.
    EXPECT_EQ(GetPosFireTiltedHero({FP::_0, FP::_2}, At(0, 0), FP::FromInt(4)), At(0, 2))
        << "straight up keeps its direction and length";
}

// A skill's hit as cast: its damage effect levelled by the caster's upgrade
// and the skill's level; nothing without a skill, an agent or a damage effect.
TEST(SkillDamage, TheHitIsLevelledAsCast) {
    TacticalFixture f;
    auto owned = std::make_unique<InertSkill>();
    owned->upgradeData.dmg = FP::_0_10;
    const InertSkill& harmless = AddAsset(f.assets, std::make_unique<InertSkill>(), "harmless");
    // Bound before the move below. The object lives on in the asset store, which lets the damage
    // effect be added to it later.
    InertSkill& blast = *owned;
    AddAsset(f.assets, std::move(owned), "blast");
    Skill& skill = *NotNull(f.frame->CreateSkill());
    skill.Fields._SkillDataRef = RefOf<SkillData>(&harmless);
    skill.Fields.LevelSkill = FP::FromInt(3);
    skill.Fields.SkillUpgrade.PercentDamage = FP::_0_50;
    // The level and the upgrade are already set, so the zero comes from the missing effect and not
    // from missing factors.
    EXPECT_EQ(GetSkillDamageCanDeal(*f.frame, &skill, f.hero), FP::_0) << "no damage effect";

    AttrEffectData hit;
    hit.type = AttrEffectType::EF_DAMAGED;
    hit.amount = FP::FromInt(100);
    blast.effectDataForEnemy.push_back(hit);
    skill.Fields._SkillDataRef = RefOf<SkillData>(&blast);
    // The caster's upgrade gives 100 * 1.5 = 150. Level 3 is two steps above the first at a tenth
    // each, so 150 * 1.2 = 180. The grouping is kept explicit because each fixed-point product
    // rounds and the comparison is exact.
    const FP expected = (FP::FromInt(100) * (FP::_1 + FP::_0_50)) * (FP::_1 + FP::_0_10 * FP::_2);
    EXPECT_EQ(GetSkillDamageCanDeal(*f.frame, &skill, f.hero), expected);
    EXPECT_EQ(GetSkillDamageCanDeal(*f.frame, &skill, nullptr), FP::_0);
    EXPECT_EQ(GetSkillDamageCanDeal(*f.frame, static_cast<const Skill*>(nullptr), f.hero), FP::_0);
}

TEST(SkillDamage, TheTotalCountsReadyDamageButtonsAtTheirLevel) {
    TacticalFixture f;
    auto owned = std::make_unique<InertSkill>();
    owned->upgradeData.dmg = FP::_0_10;
    AttrEffectData hit;
    hit.type = AttrEffectType::EF_DAMAGED;
    hit.amount = FP::FromInt(100);
    owned->effectDataForEnemy.push_back(hit);
    const InertSkill& blast = AddAsset(f.assets, std::move(owned), "blast");
    SkillButton& button = f.hero->SkillButtonController.Skills(1);
    button._SkillDataRef = RefOf<SkillData>(&blast);
    button.LevelUpgrade = FP::FromInt(3);
    button.SkillState = SkillState::READY;
    // A button carries its own level, and no percentage upgrade is set here, so the total is 100 *
    // 1.2 = 120. The hero's other buttons add nothing.
    EXPECT_EQ(GetTotalDamageCanDeal(*f.frame, *f.hero), FP::FromInt(100) * (FP::_1 + FP::_0_10 * FP::_2));
    // Only the state changes, so the drop to zero shows that readiness alone decides whether the
    // button counts.
    button.SkillState = SkillState::COOL_DOWN;
    EXPECT_EQ(GetTotalDamageCanDeal(*f.frame, *f.hero), FP::_0) << "a button cooling down";
}

TEST(Score, ATeamWinsOnAnyLeadUntilTheSuperStarIsOutThenOnFive) {
    TacticalFixture f;
    GameController& game = f.frame->Global().gameController;
    struct Case {
        int blue;
        int red;
        bool spawned;
        bool winning;
    };
    // Before the super star spawns, even a 0:0 tie counts as winning, and only being behind does
    // not. Once it has spawned, a lead of 4 is too little and 5 is enough.
    for (auto [blue, red, spawned, winning] :
         {Case{0, 0, false, true}, Case{2, 3, false, false}, Case{4, 0, true, false}, Case{5, 0, true, true}}) {
        // Each case overwrites all three values, so one frame can serve every case with nothing
        // carried over.
        game.gameScore.teamBlueScore = FP::FromInt(blue);
        game.gameScore.teamRedScore = FP::FromInt(red);
        game.wasSpawnedSuper = spawned;
        EXPECT_EQ(IsMyScoreTeamWinning(*f.frame, *f.hero), winning) << blue << ":" << red << " spawned " << spawned;
    }
}

}  // namespace
}  // namespace Lockstep::test
