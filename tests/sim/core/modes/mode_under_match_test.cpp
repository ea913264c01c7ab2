// The team star mode run by the real match systems on the team star map: the
// states pass, the map fills, the heroes start in their bases, the middle
// stars and the super star come, and a hero standing on a star takes it.
#include <gtest/gtest.h>

#include "sim/core/modes/match_mode_services.h"
#include "sim/core/modes/star_game_data.h"
#include "tests/sim/core/modes/mode_fixture.h"
#include "tests/sim/core/systems/match_fixture.h"

namespace Lockstep {
namespace {

// Builds the assets, configuration and match systems by hand and drives the frame through the real
// simulation. The frame and systems are declared after the fixture and services they use, so they
// are destroyed first.
struct TeamStarUnderMatch {
    test::MatchFixture fx{InGameMode::TEAM_COLLECT_STAR, 2, 4};
    // Hero, health and bot operations are faked here, while state changes, scores and events come
    // from the real MatchModeServices underneath.
    test::FakeHeroServices<MatchModeServices> services;
    std::unique_ptr<MatchSystems> match;
    std::unique_ptr<Frame> frame;
    // Member initialisers run before the constructor body, so the baked map is ready when its
    // spawners are copied there.
    BakedMap baked = BakeTextMap(test::ReadMapText("team_star.txt"), "team_star.txt");
    int32_t tick = 0;

    TeamStarUnderMatch() {
        auto mode = std::make_unique<TeamSuperStarGameData>();
        // Four one-second phases keep the run up to PLAYING short.
        mode->beforeLoadingDelay = FP::_1;
        mode->beforeStartDelay = FP::_1;
        mode->beforePlayingDelay = FP::_1;
        mode->WaitToPlayingDelayTime = FP::_1;
        mode->PlayingTime = FP::FromInt(180);
        mode->TimeRespawn = FP::FromInt(3);
        // Counted from the start of play, the first middle stars are due after 4 seconds and the
        // super star after 10. The test's waits of 4 and then 6 seconds follow these values.
        mode->TimeSpawMiddleItem = FP::FromInt(4);
        mode->TimeSpawnSuperStar = FP::FromInt(10);
        mode->StarSpawnAtTime = {2};
        mode->baseZoneInMap.Guid = "zone";
        const char* kinds[] = {"star", "super", "exp", "hp"};
        const ItemType types[] = {ItemType::NORMAL_STAR, ItemType::SUPER_STAR, ItemType::EXP, ItemType::NORMAL_HP};
        // The two arrays are read in step, and each name is used both as the asset's guid and as
        // the mode's link to it.
        for (int i = 0; i < 4; ++i) {
            test::AddAsset(fx.assets, test::MakeSpec<CommomItemSpec>(types[i]), kinds[i]);
            mode->itemsInMaps.push_back({kinds[i]});
        }
        auto zone = std::make_unique<BaseZoneSpec>();
        zone->ShapeConfig = Shape2D::Circle(FP::FromText("2.5"));
        test::AddAsset(fx.assets, std::move(zone), "zone");
        test::AddAsset(fx.assets, std::move(mode), "mode-team-star");
        test::AddAsset(fx.assets, std::make_unique<SpawnersData>(baked.spawners), "spawners-team-star");
        auto map = std::make_unique<MapAsset>();
        map->UserAsset.Guid = "spawners-team-star";
        test::AddAsset(fx.assets, std::move(map), "map-team-star");
        fx.config.gameConfig.Guid = "mode-team-star";
        fx.config.Map.Guid = "map-team-star";
        MatchSetup setup = fx.Setup();
        // The services have to be put into the setup before the match systems are built from it.
        setup.Modes = &services;
        match = std::make_unique<MatchSystems>(setup, fx.assets);
        frame = match->CreateFrame(fx.context);
    }
    // Ticks are numbered from 1 without gaps, and the frame is reset before each one.
    void Tick() {
        frame->Reset();
        frame->Simulate(test::TickBuilder(++tick, fx.context.PlayerCount).tick, true);
    }
    GameState State() const { return frame->Global().gameController.State; }
    // The extra tick makes up for the tick length being cut short: at 30 ticks a second, 4 seconds
    // run 121 ticks, as 120 would end just before the mark.
    void RunSeconds(int seconds) {
        for (int i = 0; i < seconds * fx.context.TickRate + 1; ++i) Tick();
    }
    std::vector<BaseItemDynamic*> Live(ItemType type) {
        std::vector<BaseItemDynamic*> out;
        for (auto it = frame->GetAllBaseItemDynamics(false); it.Next();) {
            const ItemSpec* spec = frame->FindAsset(it.Current->ItemInfo._itemSpec);
            if (spec && spec->ItemType == type && !it.Current->ItemInfo.isDestroy) out.push_back(it.Current);
        }
        return out;
    }
};

TEST(TeamStarUnderMatch, PlaysFromLoadingToPlayingWithStarsThatCanBeTaken) {
    TeamStarUnderMatch m;
    // The guard ends the wait after 2000 ticks, so a match stuck in an earlier state fails the
    // assertion below instead of hanging.
    for (int guard = 0; m.State() != GameState::PLAYING && guard < 2000; ++guard) m.Tick();
    ASSERT_EQ(m.State(), GameState::PLAYING) << (m.fx.log.errors.empty() ? "" : m.fx.log.errors.front());
    int zones = 0;
    for (auto z = m.frame->GetAllBaseZones(false); z.Next();) ++zones;
    EXPECT_EQ(zones, 2);
    for (auto h = m.frame->GetAllHeroes(false); h.Next();) {
        const Hero& hero = *h.Current;
        const FP x = hero.Transform2D.Position.X;
        // Blue starts on the negative side and red on the positive one, each more than 7 from the
        // middle.
        EXPECT_TRUE(hero.Fields.TeamId == TeamId::BLUE ? x < -FP::FromInt(7) : x > FP::FromInt(7))
            << "hero " << hero.Fields.index << " starts in its base";
    }

    m.RunSeconds(4);
    auto stars = m.Live(ItemType::NORMAL_STAR);
    // An assertion that stops the test, because a star is taken from this list by position further
    // down.
    ASSERT_EQ(stars.size(), 2u);
    m.RunSeconds(6);
    EXPECT_EQ(m.Live(ItemType::SUPER_STAR).size(), 1u);

    // A red hero steps onto a middle star once it can be taken.
    Hero* red = nullptr;
    for (auto h = m.frame->GetAllHeroes(false); h.Next();) {
        if (h.Current->Fields.TeamId == TeamId::RED) red = h.Current;
    }
    ASSERT_NE(red, nullptr);
    BaseItemDynamic* star = m.Live(ItemType::NORMAL_STAR).at(0);
    const int16_t before = red->HeroScore.totalStar;
    // A star can't be taken as soon as it appears, so the match runs on for at most three seconds
    // until the flag is set.
    for (int i = 0; i < 3 * m.fx.context.TickRate && star->ItemInfo.canTakeItem == false; ++i) m.Tick();
    ASSERT_TRUE(star->ItemInfo.canTakeItem);
    // The hero is only placed on the star. The real item systems have to notice the overlap and
    // collect it within five ticks, unlike ModeMatch::Touch, which calls the spec directly.
    red->Transform2D.Position = star->Transform2D.Position;
    for (int i = 0; i < 5 && !star->ItemInfo.isDestroy; ++i) m.Tick();
    EXPECT_TRUE(star->ItemInfo.isDestroy);
    EXPECT_EQ(red->HeroScore.totalStar, before + 1);
    EXPECT_EQ(m.frame->Global().gameController.gameScore.teamRedScore, FP::_1);
}

}  // namespace
}  // namespace Lockstep
