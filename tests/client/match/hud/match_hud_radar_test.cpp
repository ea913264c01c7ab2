#include "tests/client/match/hud/match_hud_world.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// The map's two health pick-ups on the minimap: flagged while the radar is not up yet, seen once play starts,
// kept inside the radar, and shown exactly while the pick-up can be taken.
TEST_F(MatchHudTest, HealthPickUpsShowOnTheRadarFromTheStartOfPlayAndOnlyWhileTheyCanBeTaken) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    std::vector<MiniHPEntity*> pickUps;
    auto offered = [&] { return pickUps.size() == 2 && pickUps[0]->CanGetItem && pickUps[1]->CanGetItem; };
    while (!offered() && match->Controller().MatchState() < Lockstep::GameState::PLAYING) {
        Play(0.1);
        pickUps.clear();
        for (MiniHPEntity* view : scene.FindAll<MiniHPEntity>())
            if (match->World().Items().GetBaseItem(view->entityRef) == view) pickUps.push_back(view);
    }
    ASSERT_TRUE(offered());
    ASSERT_LT(match->Controller().MatchState(), Lockstep::GameState::PLAYING) << "the pick-ups are there first";
    for (const MiniHPEntity* view : pickUps) {
        ASSERT_TRUE(view->mapMarker) << "each has its own marker";
        EXPECT_TRUE(view->mapMarker->IsShown()) << "flagged";
        EXPECT_FALSE(view->mapMarker->IsSeen()) << "but not seen before play";
    }
    EXPECT_NE(&*pickUps[0]->mapMarker, &*pickUps[1]->mapMarker);
    while (match->Controller().MatchState() < Lockstep::GameState::PLAYING) Play(0.1);
    Play(0.1);
    const MapCanvasController& map = match->Hud()->Minimap();
    const float rim = map.Radius_Detect() * map.PercentMap();
    int hidden = 0, mismatched = 0;
    for (int step = 0; step < 30 * 120 && match->Controller().MatchState() == Lockstep::GameState::PLAYING; ++step) {
        Play(1.0 / 30.0);
        for (const MiniHPEntity* view : pickUps) {
            ASSERT_TRUE(view->mapMarker);
            const NewMapMarker& marker = *view->mapMarker;
            mismatched += marker.IsSeen() == view->CanGetItem ? 0 : 1;
            hidden += view->CanGetItem ? 0 : 1;
            EXPECT_LE(glm::length(marker.Position()), rim + 0.01f) << "on the radar";
        }
    }
    EXPECT_GT(hidden, 0) << "somebody took one";
    EXPECT_EQ(mismatched, 0) << "frames a marker showed a pick-up that was not there, or hid one that was";
    EXPECT_EQ(log.errors, 0);
}

// The super star's marker shows once it has come down and can be taken, as its gem does, and not while it
// falls; taken, it leaves the radar to its holder's marker.
TEST_F(MatchHudTest, TheSuperStarIsOnTheRadarExactlyWhileItLiesOnTheMapToBeTaken) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    auto lying = [&] {
        Lockstep::Frame& frame = *match->Controller().CurrentFrame();
        const Lockstep::BaseItemDynamic* star = frame.GetBaseItemDynamic(frame.Global().gameController.SuperStar);
        return star ? std::optional<bool>(star->ItemInfo.canTakeItem && !star->ItemInfo.isDestroy) : std::nullopt;
    };
    int falling = 0, takeable = 0, mismatched = 0;
    for (int step = 0; step < 30 * 110 && match->Controller().MatchState() <= Lockstep::GameState::PLAYING; ++step) {
        Play(1.0 / 30.0);
        if (match->Controller().MatchState() != Lockstep::GameState::PLAYING) continue;
        const std::optional<bool> star = lying();
        const bool seen = !match->Hud()->FixedMarkers(NewMapMarkerType::SUPER_STAR).empty();
        falling += star && !*star ? 1 : 0;
        takeable += star && *star ? 1 : 0;
        mismatched += seen == (star && *star) ? 0 : 1;
    }
    EXPECT_GT(falling, 0) << "the super star came down";
    EXPECT_GT(takeable, 0) << "and lay there to be taken";
    EXPECT_EQ(mismatched, 0) << "frames the radar disagreed with the map";
    EXPECT_EQ(log.errors, 0);
}

// A blow lights the radar on both sides of it: the ring of a teammate who deals or takes it, red for 2 s;
// in star mode the enemy who deals or takes it shows for 2 s. In the king mode enemies stay hidden.
class RadarBlowTest : public MatchHudTest, public ::testing::WithParamInterface<Lockstep::InGameMode> {};

TEST_P(RadarBlowTest, ABlowDealtOrTakenLightsTheRadar) {
    auto match = Start(GetParam());
    Play(14.0);
    NewGameController& controller = match->Controller();
    ASSERT_EQ(controller.MatchState(), Lockstep::GameState::PLAYING);
    const Lockstep::EntityRef mine = controller.localPlayer->entityRef;
    std::vector<Lockstep::EntityRef> mates, enemies;
    for (const auto& [ref, view] : controller.characterViewDictionary) {
        const Lockstep::Hero* hero = HeroOf(*match, ref);
        // A holder of the super star or the crown shows anyway.
        if (!view || ref == mine || hero->HeroStats.IsDie || hero->HeroScore.isHoldingSuper) continue;
        (view->isTeamWithMain ? mates : enemies).push_back(ref);
    }
    const bool star = GetParam() == Lockstep::InGameMode::TEAM_COLLECT_STAR;
    ASSERT_EQ(mates.empty(), !star) << "the king mode is every hero for itself";
    ASSERT_GE(enemies.size(), 2u);
    auto hit = [&](Lockstep::EntityRef victim, Lockstep::EntityRef by) {
        Lockstep::EventOnHeroTakeDamage e;
        e.HeroRef = {victim._index, victim._version};
        e.AttackerRef = {by._index, by._version};
        e.Damage = Lockstep::FP::_1;
        controller.GetRunner()->Events().Notify(Lockstep::EventOnHeroTakeDamage::kId, e);
    };
    PlayerMapMarker& dealer = *match->Hud()->MarkerOf(enemies[0]);
    PlayerMapMarker& taker = *match->Hud()->MarkerOf(enemies[1]);
    ASSERT_FALSE(dealer.IsShown());
    ASSERT_FALSE(taker.IsShown());
    hit(mine, enemies[0]);  // the enemy deals
    Play(1.0 / 60.0);
    EXPECT_EQ(dealer.IsShown(), star) << "the enemy who dealt the blow";
    EXPECT_FALSE(taker.IsShown());
    hit(enemies[1], star ? mates[0] : mine);  // the teammate (or the local hero) deals, the other enemy takes
    Play(1.0 / 60.0);
    if (star) {
        EXPECT_EQ(match->Hud()->MarkerOf(mates[0])->State(), RadarState::ALLY_DEAL_OR_TAKEN_DAMGE)
            << "the teammate who dealt the blow";
    }
    EXPECT_EQ(taker.IsShown(), star) << "the enemy who took it";
}

INSTANTIATE_TEST_SUITE_P(StarAndKing, RadarBlowTest,
                         ::testing::Values(Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::InGameMode::KING));

TEST_F(MatchHudTest, TheRadarMarksEveryHealthPickUpAndEachHerosArrowPointsWhereItFaces) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    Play(16.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    Lockstep::Frame& frame = *match->Controller().CurrentFrame();
    const size_t pickUps = CountOnRadar(frame, NewMapMarkerType::HP);
    ASSERT_GT(pickUps, 0u) << "the star map has health pick-ups";
    const std::vector<const NewMapMarker*> shown = match->Hud()->FixedMarkers(NewMapMarkerType::HP);
    EXPECT_EQ(shown.size(), pickUps);
    const float rim = match->Hud()->Minimap().Radius_Detect() * match->Hud()->Minimap().PercentMap();
    for (const NewMapMarker* marker : shown) EXPECT_LE(glm::length(marker->Position()), rim + 0.01f);
    EXPECT_TRUE(match->Hud()->FixedMarkers(NewMapMarkerType::BIG_BOX).empty()) << "no big box in team star";

    int checked = 0;
    for (const auto& [ref, view] : match->Controller().characterViewDictionary) {
        const PlayerMapMarker* marker = match->Hud()->MarkerOf(ref);
        if (!view || !marker) continue;
        const glm::vec3 forward = view->Owner().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        // Up the radar is north at 0 degrees, counter-clockwise; east lies to the right.
        const float expected = glm::degrees(std::atan2(-forward.x, forward.z));
        EXPECT_NEAR(std::remainder(marker->FacingDegrees() - expected, 360.0f), 0.0f, 0.5f);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The red side of team star sees its picture mirrored left to right, and its radar with it: a pick-up that
// lies left of the hero on screen lies left of it on the radar, and one above it on screen is above it there.
class RadarSideTest : public MatchHudTest, public ::testing::WithParamInterface<Lockstep::TeamId> {};

TEST_P(RadarSideTest, TheRadarIsMirroredAsThePictureIs) {
    auto match = Start(Lockstep::InGameMode::TEAM_COLLECT_STAR, GetParam());
    Play(16.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    EXPECT_EQ(match->Hud()->Minimap().Flip(), match->Camera().reverseCamera);
    const Engine::Camera& camera = match->Camera().camera;
    const glm::ivec2 screen = display.GetDevice().Size();
    const Lockstep::Hero* local = HeroOf(*match, match->Controller().localPlayer->entityRef);
    ASSERT_NE(local, nullptr);
    const glm::vec3 hero{local->Transform2D.Position.X.AsFloat(), 0.0f, local->Transform2D.Position.Y.AsFloat()};
    int checked = 0;
    for (const NewMapMarker* marker : match->Hud()->FixedMarkers(NewMapMarkerType::HP)) {
        const glm::vec2 at = marker->FixedPos();
        const glm::vec2 onScreen =
            camera.WorldToScreen({at.x, 0.0f, at.y}, screen) - camera.WorldToScreen(hero, screen);
        const glm::vec2 onRadar = marker->Position();
        // Only a clear offset has a side.
        if (std::abs(at.x - hero.x) > 1.0f) {
            EXPECT_EQ(onScreen.x > 0.0f, onRadar.x > 0.0f) << "left and right";
            ++checked;
        }
        if (std::abs(at.y - hero.z) > 1.0f) {
            EXPECT_EQ(onScreen.y > 0.0f, onRadar.y > 0.0f) << "up and down";
        }
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(BothSides, RadarSideTest, ::testing::Values(Lockstep::TeamId::BLUE, Lockstep::TeamId::RED));

// A big box's radar marker beats once a second, up to 1.7 times its size and back.
TEST_F(MatchHudTest, ABigBoxsRadarMarkerBeatsOnceASecond) {
    auto match = Start(Lockstep::InGameMode::SOLO_SURVIVAL);
    Play(14.0);
    ASSERT_EQ(match->Controller().MatchState(), Lockstep::GameState::PLAYING);
    // The first big box would come 45 s into play; the local run brings it now.
    Lockstep::Frame& frame = *match->Controller().CurrentFrame();
    frame.Global().SurvivalGameController.currentTimeBigBoxCountDown = Lockstep::FP::_0;
    Play(0.5);
    const std::vector<const NewMapMarker*> bigBoxes = match->Hud()->FixedMarkers(NewMapMarkerType::BIG_BOX);
    ASSERT_FALSE(bigBoxes.empty());
    const auto* node = bigBoxes.front()->Owner().Get<Engine::UiNode>();
    ASSERT_NE(node, nullptr);
    float biggest = 0.0f, smallest = 2.0f;
    for (int i = 0; i < 60; ++i) {
        Play(1.0 / 30.0);
        biggest = std::max(biggest, node->scale.x);
        smallest = std::min(smallest, node->scale.x);
    }
    EXPECT_GT(biggest, 1.5f);
    EXPECT_LT(smallest, 1.1f);
    EXPECT_LE(biggest, 1.7f + 1e-4f);
}

}  // namespace
}  // namespace Game
