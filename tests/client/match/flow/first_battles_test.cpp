/*
 * Checks that a team star match among a player's first battles is switched to a template with its
 * own lengths, and that other matches keep their mode's data. UseFirstBattlesTemplate takes the
 * row for the number of matches played, writes its times into the template, points the match's
 * game config at it and returns whether it did. The test reads the result back through the match's
 * own assets.
 */
#include <gtest/gtest.h>

#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/match_scene.h"
#include "platform/engine/device/bundles.h"
#include "sim/core/modes/star_game_data.h"

namespace Game {
namespace {

using Lockstep::FP;
using Lockstep::InGameMode;

TEST(FirstBattles, ANewPlayersTeamStarPlaysTheRetimedTemplateAndEveryOtherMatchItsModesOwnData) {
    Engine::Bundles bundles;
    bundles.MountFolder(FRACAS_CONTENT_BUNDLES);
    // Each row holds the playing time, then the super star's time. Matches played index the rows
    // from 0: 3 gives 130 and 70, and 4 is past the end, so no template is used.
    const BattlesGameDataConfig battles{{{100, 40}, {110, 50}, {120, -1}, {130, 70}}, 0};
    struct Case {
        InGameMode mode;
        int32_t played;
        bool onTemplate;
        int32_t playing, superStar;  // on the template
    };
    for (const Case c :
         {Case{InGameMode::TEAM_COLLECT_STAR, 0, true, 100, 40}, Case{InGameMode::TEAM_COLLECT_STAR, 3, true, 130, 70},
          Case{InGameMode::TEAM_COLLECT_STAR, 4, false, 0, 0}, Case{InGameMode::KING, 0, false, 0, 0},
          Case{InGameMode::SOLO_SURVIVAL, 1, false, 0, 0}}) {
        // Every case reads a new assembly, because the call changes the template and the config in
        // place and would carry over to the next case.
        std::unique_ptr<Lockstep::MatchAssembly> match = ReadMatchAssembly(bundles, c.mode);
        const std::string own = match->Config().gameConfig.Guid;
        const FP ownLength = match->Config().gameConfig.Instance(match->Assets())->PlayingTime;
        EXPECT_EQ(UseFirstBattlesTemplate(*match, LockstepGameManager::kTempGameData, battles, c.played), c.onTemplate)
            << static_cast<int>(c.mode) << " after " << c.played;
        const Lockstep::BaseGameData* data = match->Config().gameConfig.Instance(match->Assets());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->gameMode, c.mode);
        if (!c.onTemplate) {
            EXPECT_EQ(match->Config().gameConfig.Guid, own);
            EXPECT_EQ(data->PlayingTime, ownLength) << "the mode's own data is not retimed";
            continue;
        }
        EXPECT_EQ(match->Config().gameConfig.Guid, LockstepGameManager::kTempGameData);
        EXPECT_EQ(data->PlayingTime, FP::FromInt(c.playing));
        EXPECT_EQ(dynamic_cast<const Lockstep::TeamSuperStarGameData&>(*data).TimeSpawnSuperStar,
                  FP::FromInt(c.superStar));
    }

    // A length that is not above 0 leaves the template's own.
    std::unique_ptr<Lockstep::MatchAssembly> match = ReadMatchAssembly(bundles, InGameMode::TEAM_COLLECT_STAR);
    // The pointer is taken before the call, and the new playing time is read through it
    // afterwards, which works because the template is retimed in place. Row 2 is 120 and -1, so
    // only the playing time changes.
    const auto* templ = match->Assets().FindByGuid<Lockstep::TeamSuperStarGameData>(LockstepGameManager::kTempGameData);
    ASSERT_NE(templ, nullptr);
    const FP superStar = templ->TimeSpawnSuperStar;
    EXPECT_TRUE(UseFirstBattlesTemplate(*match, LockstepGameManager::kTempGameData, battles, 2));
    EXPECT_EQ(templ->PlayingTime, FP::FromInt(120));
    EXPECT_EQ(templ->TimeSpawnSuperStar, superStar);
}

}  // namespace
}  // namespace Game
