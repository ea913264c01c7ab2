#include <gtest/gtest.h>

#include "sim/bots/brain/tactical_queries.h"
#include "sim/bots/sensors/safe_zone.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

FPVector2 At(int x, int y) { return {FP::FromInt(x), FP::FromInt(y)}; }

// A bronze blue bot in a frame of the given mode, bases at x = -10 and 10.
struct TacticalFixture : BotFixture {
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

    Hero& Ally(int x) {
        Hero& ally = *NotNull(frame->CreateHero());
        ally.Fields.TeamId = TeamId::BLUE;
        ally.Transform2D.Position = At(x, 0);
        for (AllyInformation& record : brain->BotSensor.listInfoAllies) {
            if (record.player == EntityRefHero::None) {
                record.player = RefCast<EntityRefHero>(ally.EntityRef());
                break;
            }
        }
        return ally;
    }
};

TEST(AlliesForwards, CountsLivingTeamMatesAheadOfTheBot) {
    TacticalFixture f;
    f.brain->BotSensor.listInfoAllies[0].player = RefCast<EntityRefHero>(f.hero->EntityRef());
    f.hero->Transform2D.Position = At(-4, 0);  // 6 from its base
    f.Ally(-2);                                // 8: ahead
    Hero& fallen = f.Ally(-1);                 // ahead, but dead
    fallen.HeroStats.IsDie = true;
    EXPECT_EQ(CheckAlliesForwardsMe(*f.frame, *f.hero, *f.brain, FP::_0), 1);
    EXPECT_EQ(CheckAlliesForwardsMe(*f.frame, *f.hero, *f.brain, FP::FromInt(3)), 0);
    fallen.HeroStats.IsDie = false;
    fallen.Transform2D.Position = At(0, 0);
    EXPECT_EQ(CheckAlliesForwardsMe(*f.frame, *f.hero, *f.brain, FP::_1), 2);
}

TEST(Destination, TheEnemyBaseOnlyPushesOutNearbyDestinationsWhileTheStarIsDown) {
    TacticalFixture f;
    f.frame->Global().gameController.isSuperStarDrop = true;
    f.hero->Transform2D.Position = At(3, 0);  // in the enemy half
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, At(0, 2)), At(0, 2)) << "the star in the middle stays reachable";
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, At(-8, 0)), At(-8, 0)) << "so does home";
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, At(9, 0)), At(7, 0));
}

TEST(Destination, ACarrierStopsThreeUnitsFromItsBase) {
    TacticalFixture f;
    f.hero->HeroScore.isHoldingSuper = true;
    f.hero->Transform2D.Position = At(0, 0);
    f.hero->Fields.botLevel = BotLevel::TUTORIAL;
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, At(-8, 0)), At(-7, 0));
    EXPECT_EQ(ClampDestination(*f.frame, *f.hero, At(-7, 0)), At(-7, 0));
}

TEST(Destination, EverySurvivalModeKeepsBotsInsideTheSafeZone) {
    for (InGameMode mode : {InGameMode::SOLO_SURVIVAL, InGameMode::DUAL_SURVIVAL, InGameMode::SQUAD_SURVIVAL}) {
        TacticalFixture f(mode);
        BaseZone& zone = *NotNull(f.frame->CreateBaseZone());
        zone.Fields.radius = FP::FromInt(10);
        f.frame->Global().SurvivalGameController.UpdateSafezoneType = SurvivalUpdateSafezoneType::SHRINKING;
        f.hero->Transform2D.Position = At(9, 0);
        EXPECT_EQ(ClampDestination(*f.frame, *f.hero, At(20, 0)), At(7, 0)) << static_cast<int>(mode);
        EXPECT_TRUE(IsOutSideSafezone(*f.frame, *f.hero));
        f.hero->Transform2D.Position = At(7, 0);
        EXPECT_FALSE(IsOutSideSafezone(*f.frame, *f.hero));
    }
    TacticalFixture king(InGameMode::KING);
    NotNull(king.frame->CreateBaseZone())->Fields.radius = FP::FromInt(10);
    EXPECT_EQ(ClampDestination(*king.frame, *king.hero, At(20, 0)), At(20, 0));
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
    other.Fields.IsBot = true;
    other.Fields.botLevel = BotLevel::GOLD;
    EXPECT_FALSE(CanDetectPlayer(&other, *f.hero));
    other.HeroScore.isHoldingSuper = true;
    EXPECT_TRUE(CanDetectPlayer(&other, *f.hero)) << "a carrier is seen by all";
    EXPECT_FALSE(CanDetectPlayer(nullptr, *f.hero));
}

}  // namespace
}  // namespace Lockstep::test
