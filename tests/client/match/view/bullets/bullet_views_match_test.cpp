#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/bullets/bullet_views.h"
#include "client/match/view/world/envir_event_listener.h"
#include "client/match/view/world/world_views.h"
#include "platform/engine/scene/object.h"
#include "sim/core/frame/frame.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

// Whole offline matches on the built content, bots shooting all the while: what the bullet views report.
class BulletViewsMatchTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    static int SkillNullLines(const EnvirEventListener& listener) {
        return static_cast<int>(std::count_if(listener.loggedLines.begin(), listener.loggedLines.end(),
                                              [](const std::string& line) { return line.starts_with("Skill null"); }));
    }
};

// Shots that hit in the tick they were fired end before their views come, and their skill goes with them.
TEST_F(BulletViewsMatchTest, BulletsThatEndedBeforeTheirViewCameAreNoFault) {
    for (Lockstep::InGameMode mode : {Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::InGameMode::SOLO_SURVIVAL}) {
        MatchChoice choice;
        choice.mode = mode;
        auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
        Play(60.0, 1.0 / 30.0);
        const EnvirEventListener& listener = match->World().Listener();
        EXPECT_EQ(SkillNullLines(listener), 0) << static_cast<int>(mode);
        EXPECT_FALSE(scene.FindAll<BulletWP>(true).empty()) << "the bots' shots were shown";
        match.reset();
        Play(0.1);
    }
    EXPECT_EQ(log.errors, 0);
}

// A bullet still flying whose skill is not in the frame is a fault: told once for that skill, however many
// of its bullets come, and the bullet shows no view.
TEST_F(BulletViewsMatchTest, AFlyingBulletWithoutItsSkillIsReportedOncePerSkill) {
    MatchChoice choice;
    auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
    EnvirEventListener& listener = match->World().Listener();
    Lockstep::Bullet* flying = nullptr;
    for (int i = 0; i < 600 && !flying; ++i) {
        Play(0.05);
        Lockstep::Frame* frame = listener.CurrentFrame();
        ASSERT_TRUE(frame);
        Lockstep::BulletIterator it = frame->GetAllBullets(false);
        while (it.Next() && !flying) {
            Lockstep::Bullet& bullet = *it.Current;
            if (!bullet.Fields.wasDestroyed && frame->GetSkill(bullet.Fields.SkillSource) &&
                match->Controller().characterViewDictionary.contains(bullet.Fields.Source))
                flying = &bullet;
        }
    }
    ASSERT_TRUE(flying) << "some hero fires within the match's first half minute";
    const int before = SkillNullLines(listener);
    ASSERT_EQ(before, 0);

    Lockstep::Frame& frame = *listener.CurrentFrame();
    const Lockstep::EntityRefSkill own = flying->Fields.SkillSource;
    std::vector<BulletEntityPrefabRoot*> roots;
    auto bind = [&](Lockstep::EntityRefSkill skill) {
        flying->Fields.SkillSource = skill;
        Engine::Object& o = scene.Create("root " + std::to_string(roots.size()));
        auto& root = o.Add<BulletEntityPrefabRoot>();
        root.entityRef = flying->_entity._ref;
        root.ActingWithEntity(listener, frame);
        roots.push_back(&root);
    };
    const Lockstep::EntityRefSkill gone{own._index, own._version + 1};  // the slot's next use
    bind(gone);
    bind(gone);
    bind(Lockstep::EntityRefSkill{});  // none at all
    flying->Fields.SkillSource = own;

    EXPECT_EQ(SkillNullLines(listener), 2) << "one line for each skill, not for each bullet";
    EXPECT_EQ(listener.loggedLines.back(), "Skill null la the eo nao ne" + std::string(36, '`') + "NONE");
    for (const BulletEntityPrefabRoot* root : roots) EXPECT_EQ(root->bulletWP, nullptr);

    // Its own skill found again, the same bullet shows as before.
    bind(own);
    EXPECT_NE(roots.back()->bulletWP, nullptr);
    EXPECT_EQ(SkillNullLines(listener), 2);
}

}  // namespace
}  // namespace Game
