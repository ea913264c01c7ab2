// The five modes as the content build made them: each mode's data is where its
// GUID says, of its own mode, fits its rejoin window and its map, gives every
// level an experience need, and links one
// item spec a type, static map points coming back and dropped items vanishing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sim/core/map/editor/text_map.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/core/modes/survival_game_data.h"
#include "sim/match/match_assets.h"

namespace Lockstep {
namespace {

// Both tests walk this list, so a mode that is not in it goes unchecked.
constexpr InGameMode kModes[] = {InGameMode::TEAM_COLLECT_STAR, InGameMode::KING, InGameMode::SOLO_SURVIVAL,
                                 InGameMode::DUAL_SURVIVAL, InGameMode::SQUAD_SURVIVAL};

// Throws with the path when the file cannot be opened, so a missing file fails the test by name
// instead of being parsed as empty text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Loaded on the first call and shared by both tests; item links are resolved against it too. If
// loading throws, the static stays uninitialised and the next call tries again.
const AssetDatabase& Bundle() {
    static const AssetDatabase db = [] {
        AssetRegistry registry;
        RegisterMatchAssets(registry);
        AssetDatabase d;
        d.LoadBundle(registry, ReadFile(FRACAS_CONTENT_FILES "/sim/assets.json"));
        return d;
    }();
    return db;
}

TEST(ModeContent, EveryModeFitsItsWindowAndItsMap) {
    for (InGameMode mode : kModes) {
        // Adds the mode's number to each failure message inside the loop, as most checks do not
        // name the mode themselves.
        SCOPED_TRACE(static_cast<int>(mode));
        const ModePreset p = MakeModePreset(mode);
        const auto* data = Bundle().FindByGuid<BaseGameData>(p.modeGuid);
        ASSERT_NE(data, nullptr) << p.modeGuid;
        const BaseGameData& m = *data;
        EXPECT_EQ(m.gameMode, mode);
        // All the phases from loading to the end of play count towards the rejoin window, so
        // lengthening any one of them can break the limit. A total equal to the window still fits.
        const FP total =
            m.beforeLoadingDelay + m.beforeStartDelay + m.beforePlayingDelay + m.WaitToPlayingDelayTime + m.PlayingTime;
        EXPECT_LE(total, FP::FromInt(WindowSecondsOf(mode)));

        const BakedMap map = BakeTextMap(ReadFile(FRACAS_SOURCE_DIR "/content/maps/" + p.mapFile), p.mapFile);
        const ModeLineUp lineUp = LineUpOf(mode);
        EXPECT_GE(static_cast<int32_t>(map.spawners.PlayerSpawners.size()), lineUp.places);
        EXPECT_EQ(map.halfSize, (FPVector2{m.MapHalfLeght, m.MapHalfHeight}));
        // Compares two truths, so it fails both for a survival mode with plain data and for
        // another mode with survival data.
        EXPECT_EQ(dynamic_cast<const BasicSurvivalGameData*>(&m) != nullptr, IsSurvival(mode));
        // Every level below the top needs some experience, else a hero could not take any.
        EXPECT_GE(static_cast<int32_t>(m.ExpLevel.size()) + 1, m.HeroMaxLevel.AsInt());
        // With a top level of 10, nine entries are enough. A longer list is allowed, and its extra
        // entries must be above zero too.
        for (FP need : m.ExpLevel) EXPECT_GT(need, FP::_0);
        if (const auto* s = dynamic_cast<const BasicSurvivalGameData*>(&m)) {
            EXPECT_EQ(s->playerPerTeam, lineUp.teamSize);
            EXPECT_NE(s->BoxItemsSpec.Instance(Bundle()), nullptr);
            EXPECT_NE(s->BigBoxItemsSpec.Instance(Bundle()), nullptr);
            // Sums the wait and the shrinking time of each phase. The sum must stay strictly below
            // the playing time.
            FP schedule;
            for (const auto& phase : s->ShrinkingInfo) schedule += phase.timeWaitNextShrinking + phase.timeShriking;
            EXPECT_LT(schedule, m.PlayingTime) << "the circle closes before the time runs out";
            // Teams are numbered from 0 and matched with the grassGroup of a start: 12 places in
            // teams of 3 need groups 0 to 3. The second condition skips the loop for teams of one.
            for (int team = 0; team < lineUp.places / lineUp.teamSize && lineUp.teamSize > 1; ++team) {
                bool found = false;
                for (const Spawner& start : map.spawners.PlayerSpawners) found |= start.grassGroup == team;
                EXPECT_TRUE(found) << "team " << team << " has a start";
            }
        }
    }
    // A number that is no mode must be refused with an exception, not answered with some default
    // preset.
    EXPECT_THROW(MakeModePreset(static_cast<InGameMode>(4)), std::invalid_argument);
    EXPECT_THROW(LineUpOf(static_cast<InGameMode>(4)), std::invalid_argument);
}

TEST(ModeContent, DroppedItemsVanishOnceTakenAndMapItemsComeBack) {
    for (InGameMode mode : kModes) {
        const auto* data = Bundle().FindByGuid<BaseGameData>(MakeModePreset(mode).modeGuid);
        ASSERT_NE(data, nullptr);
        const BaseGameData& m = *data;
        // Begun anew for each mode, so two modes may link specs of the same type, but one mode may
        // not.
        std::vector<ItemType> seen;
        for (const ItemSpecLink& link : m.itemsInMaps) {
            const ItemSpec* spec = link.Instance(Bundle());
            ASSERT_NE(spec, nullptr) << link.Guid;
            for (ItemType t : seen) EXPECT_NE(t, spec->ItemType) << "one spec a type";
            seen.push_back(spec->ItemType);
            // An EXP spec, for example, must stay after being collected in a mode that is not
            // survival, and must be destroyed in one that is.
            const bool staticPoint =
                !IsSurvival(mode) && (spec->ItemType == ItemType::EXP || spec->ItemType == ItemType::NORMAL_HP);
            EXPECT_EQ(spec->isDestroyAfterCollect, !staticPoint) << link.Guid;
        }
    }
}

}  // namespace
}  // namespace Lockstep
