#include "client/match/view/effects/match_effects.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/effects/new_effect_controller.h"
#include "client/match/view/effects/skill_entity.h"
#include "client/match/view/player_entity.h"
#include "platform/base/enum_names.h"
#include "platform/engine/scene/object.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/match/match_assembly.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

// Whole offline matches on the built content, stepped a frame at a time.
class MatchEffectsTest : public ::testing::Test, public GameTest::MatchWorld {
protected:
    template <class EachFrame>
    void Run(double seconds, EachFrame each) {
        for (double t = 0; t < seconds; t += kFrame) {
            Play(kFrame, kFrame);
            each();
        }
    }
    static constexpr double kFrame = 1.0 / 30.0;
};

TEST_F(MatchEffectsTest, EverySkillOfTheContentHasAViewWithALook) {
    MatchScene match(scene, display, bundles, MatchChoice{}, log);
    const Lockstep::AssetDatabase& assets = match.Manager().Match()->Assets();
    int skills = 0;
    for (const Lockstep::SkillData* data : assets.AllOf<Lockstep::SkillData>()) {
        if (data->skillType == Lockstep::SkillType::WEAPON_SKILL) continue;
        ++skills;
        const auto* prefab = assets.FindByPath<Lockstep::EntityPrefab>(data->PrefabName);
        ASSERT_NE(prefab, nullptr) << Base::EnumToString(data->skillType) << " names no view: '" << data->PrefabName
                                   << "'";
        EXPECT_TRUE(match.Effects().Owns(prefab->Id())) << data->PrefabName;
        EXPECT_NE(SkillLookOf(data->skillType).look, SkillLook::None) << Base::EnumToString(data->skillType);
    }
    EXPECT_GE(skills, 30);
    for (const Lockstep::SkillPieceData* piece : assets.AllOf<Lockstep::SkillPieceData>()) {
        const auto* prefab = assets.FindByPath<Lockstep::EntityPrefab>(piece->PrefabName);
        ASSERT_NE(prefab, nullptr) << piece->PrefabName;
        EXPECT_TRUE(match.Effects().Owns(prefab->Id())) << piece->PrefabName;
    }
}

TEST_F(MatchEffectsTest, SkillViewsShowWhileTheirSkillsLiveAndASecondMatchStartsClean) {
    {
        MatchChoice choice;
        choice.skills = {Lockstep::SkillType::TIMER_BOMB, Lockstep::SkillType::SHIELD};
        MatchScene match(scene, display, bundles, choice, log);
        std::size_t mostShown = 0;
        int strays = 0, unlisted = 0, stale = 0;
        Run(50.0, [&] {
            Lockstep::Frame* frame = match.Controller().CurrentFrame();
            if (!frame) return;
            mostShown = std::max(mostShown, match.Effects().ActiveSkillViews());
            // A bound view whose skill is gone from the frame was not handed back.
            for (SkillEntity* view : match.Root().GetAllInChildren<SkillEntity>()) {
                if (view->bound && !frame->GetSkill({view->entityRef._index, view->entityRef._version})) ++strays;
                // A bound view is among its caster's skills in use, so that hits reach it.
                if (view->bound && view->playerUseskill &&
                    std::ranges::find(view->playerUseskill->skillInUsing, view) ==
                        view->playerUseskill->skillInUsing.end())
                    ++unlisted;
            }
            // A caster lists no view that has ended.
            for (const auto& [ref, hero] : match.Controller().characterViewDictionary)
                if (hero)
                    for (HeroSkillView* used : hero->skillInUsing)
                        if (const auto* view = dynamic_cast<const SkillEntity*>(used); !view || !view->bound) ++stale;
        });
        EXPECT_GT(mostShown, 0u) << "the bots cast skills in fifty seconds of play";
        EXPECT_EQ(strays, 0);
        EXPECT_EQ(unlisted, 0);
        EXPECT_EQ(stale, 0);
        // The common effects and the map's own.
        EXPECT_EQ(match.Effects().Effects()->ModelCount(),
                  NewEffectController::CommonEffects().size() + NewEffectController::EnvironmentEffects().size());
    }
    Play(0.1);
    MatchScene second(scene, display, bundles, MatchChoice{}, log);
    // Only the map's effects preloaded, none of them shown.
    EXPECT_EQ(second.Effects().Effects()->SpawnedCount(),
              NewEffectController::EnvironmentEffects().size() * NewEffectController::kMapPreload);
    EXPECT_EQ(second.Effects().Effects()->ActiveCount(), 0u);
    EXPECT_EQ(second.Effects().ActiveSkillViews(), 0u);
    Play(1.0);
    EXPECT_EQ(second.Effects().ActiveSkillViews(), 0u) << "no skill is cast before play starts";
}

}  // namespace
}  // namespace Game
