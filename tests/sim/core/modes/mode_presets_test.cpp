/*
 * Checks that every mode preset agrees with its time window, its map and its item specs. The first
 * test adds up the phases of a preset, bakes the map it names and compares starts, size and, for
 * survival modes, teams and circle schedule. The second moves the preset's assets into a database
 * so that the item links can be resolved, then checks each spec's type and whether it is destroyed
 * once collected. Both walk the same list of modes.
 */
#include <gtest/gtest.h>

#include "sim/core/map/editor/text_map.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/core/modes/survival_game_data.h"
#include "tests/sim/core/modes/mode_fixture.h"

namespace Lockstep {
namespace {

// Both tests cover just the modes listed here, so a new mode has to be added to be checked.
constexpr InGameMode kModes[] = {InGameMode::TEAM_COLLECT_STAR, InGameMode::KING, InGameMode::SOLO_SURVIVAL,
                                 InGameMode::DUAL_SURVIVAL, InGameMode::SQUAD_SURVIVAL};

TEST(ModePresets, EveryModeFitsItsWindowAndItsMap) {
    for (InGameMode mode : kModes) {
        SCOPED_TRACE(static_cast<int>(mode));
        ModePreset p = MakeModePreset(mode);
        ASSERT_NE(p.mode, nullptr);
        EXPECT_EQ(p.mode->gameMode, mode);
        const BaseGameData& m = *p.mode;
        // The waiting phases count as well as the play itself, so lengthening any delay can push a
        // mode past its window.
        const FP total =
            m.beforeLoadingDelay + m.beforeStartDelay + m.beforePlayingDelay + m.WaitToPlayingDelayTime + m.PlayingTime;
        const int32_t window = mode == InGameMode::TEAM_COLLECT_STAR ? kTeamStarWindowSeconds : kRejoinWindowSeconds;
        EXPECT_LE(total, FP::FromInt(window));

        const BakedMap map = BakeTextMap(test::ReadMapText(p.mapFile), p.mapFile);
        const ModeLineUp lineUp = LineUpOf(mode);
        EXPECT_GE(static_cast<int32_t>(map.spawners.PlayerSpawners.size()), lineUp.places);
        // The mode carries its own half extents, and they have to equal those baked from the map
        // text exactly.
        EXPECT_EQ(map.halfSize, (FPVector2{m.MapHalfLeght, m.MapHalfHeight}));
        // The cast gives null for modes that aren't survival modes, which skips the team and
        // circle checks.
        if (const auto* s = dynamic_cast<const BasicSurvivalGameData*>(&m)) {
            EXPECT_EQ(s->playerPerTeam, lineUp.teamSize);
            FP schedule;
            for (const auto& phase : s->ShrinkingInfo) schedule += phase.timeWaitNextShrinking + phase.timeShriking;
            EXPECT_LT(schedule, m.PlayingTime) << "the circle closes before the time runs out";
            // Eight places in teams of two, for example, would need starts for teams 0 to 3. A
            // team size of 1 skips the loop. A start names its team through grassGroup.
            for (int team = 0; team < lineUp.places / lineUp.teamSize && lineUp.teamSize > 1; ++team) {
                bool found = false;
                for (const Spawner& start : map.spawners.PlayerSpawners) found |= start.grassGroup == team;
                EXPECT_TRUE(found) << "team " << team << " has a start";
            }
        }
    }
}

TEST(ModePresets, DroppedItemsVanishOnceTakenAndMapItemsComeBack) {
    for (InGameMode mode : kModes) {
        ModePreset p = MakeModePreset(mode);
        AssetDatabase db;
        for (auto& [guid, asset] : p.assets) test::AddAsset(db, std::move(asset), guid);
        std::vector<ItemType> seen;
        for (const ItemSpecLink& link : p.mode->itemsInMaps) {
            const ItemSpec* spec = link.Instance(db);
            ASSERT_NE(spec, nullptr) << link.Guid;
            // Specs are looked up by item type, so two specs of one type in a mode would be
            // ambiguous.
            for (ItemType t : seen) EXPECT_NE(t, spec->ItemType) << "one spec a type";
            seen.push_back(spec->ItemType);
            // Only experience and health in the star and king modes lie on fixed points and return
            // after a pick-up. In survival modes the same types are dropped items and must go for
            // good, like everything else.
            const bool staticPoint = mode != InGameMode::SOLO_SURVIVAL && mode != InGameMode::DUAL_SURVIVAL &&
                                     mode != InGameMode::SQUAD_SURVIVAL &&
                                     (spec->ItemType == ItemType::EXP || spec->ItemType == ItemType::NORMAL_HP);
            EXPECT_EQ(spec->isDestroyAfterCollect, !staticPoint) << link.Guid;
        }
    }
    // The value 4 isn't a preset mode and must be refused with an exception, not answered with an
    // empty preset.
    EXPECT_THROW(MakeModePreset(static_cast<InGameMode>(4)), std::invalid_argument);
}

}  // namespace
}  // namespace Lockstep
