#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <glm/geometric.hpp>

#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/match_road.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/effects/match_effects.h"
#include "client/match/view/entity_view_updater.h"
#include "client/match/view/view_frame.h"
#include "client/match/view/world/world_views.h"
#include "platform/engine/scene/object.h"
#include "platform/lockstep/runner/runner.h"
#include "platform/lockstep/runner/transport.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/globals/input.h"
#include "sim/match/match_assembly.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

constexpr int32_t kLagTicks = 6;     // how long the relay takes to confirm a tick: the prediction runs this far ahead
constexpr int32_t kBurstTicks = 10;  // and it confirms them in bursts, as a jittery link does
// The ticks whose input the relay fills in as a late one, the other way round: a rollback of the local hero that
// pulls it back by a whole burst's run at once.
constexpr int32_t kForcedFrom = 560, kForcedTo = 580;

std::vector<uint8_t> Encoded(const Lockstep::Input& input) {
    Lockstep::BitStream out;
    Lockstep::Input::Write(out, input);
    return out.TakeBytes();
}

// A relay that confirms what it is sent a few ticks late, as a match server over the air does, except that
// for a stretch of ticks it takes the local hero's input as late and confirms a run the other way instead.
class LateRelay final : public Lockstep::Transport {
public:
    explicit LateRelay(int32_t players) : players_(players) {}
    void SendInput(int32_t tick, int player, const Lockstep::PlayerInput& input) override {
        Lockstep::TickInput confirmed{tick, std::vector<Lockstep::PlayerInput>(static_cast<size_t>(players_))};
        Lockstep::PlayerInput& fixed = confirmed.Players[static_cast<size_t>(player)] = input;
        if (tick >= kForcedFrom && tick < kForcedTo && !fixed.IsCommand()) {
            Lockstep::Input back{};
            back.angleToMove = 181;  // the runner below runs along 1 degree
            back.positionFire = Lockstep::FP::FromInt(-1);
            fixed.Record = Encoded(back);
            fixed.Flags = fixed.Flags | Lockstep::InputFlags::ReplacedByServer;
        }
        if (!fixed.Data.empty() && !fixed.IsCommand()) fixed.Data.insert(fixed.Data.end(), {1, 0, 0, 0});
        newest_ = std::max(newest_, tick);
        held_.push_back(std::move(confirmed));
    }
    void ReceiveConfirmed(std::vector<Lockstep::TickInput>& out) override {
        if (newest_ - kLagTicks < released_ + kBurstTicks) return;
        released_ = newest_ - kLagTicks;
        auto due = std::stable_partition(held_.begin(), held_.end(),
                                         [this](const Lockstep::TickInput& t) { return t.Tick <= released_; });
        for (auto it = held_.begin(); it != due; ++it) out.push_back(std::move(*it));
        held_.erase(held_.begin(), due);
    }

private:
    int32_t players_;
    int32_t newest_ = 0, released_ = 0;
    std::vector<Lockstep::TickInput> held_;
};

// The local hero runs one way and fires now and then, so that shots come and go through the rollbacks too.
class RunningHand final : public Lockstep::InputProvider {
public:
    Lockstep::PolledInput PollInput(int) override {
        ++tick_;
        Lockstep::Input input{};
        input.angleToMove = 1;
        input.positionFire = Lockstep::FP::FromInt(-1);
        if (tick_ % 40 == 0) input.buttonType = Lockstep::CodeByte(Lockstep::ButtonCode::Fire);
        return {Encoded(input), input.buttonType ? Lockstep::InputFlags::None : Lockstep::InputFlags::Repeatable};
    }

private:
    int32_t tick_ = 0;
};

struct Smoothness {
    // A view's largest step in a drawn frame over a top-speed run's in that time (or its hero's own step, when
    // larger, for heroes other than the local one).
    float worstLocalStep = 0.0f, worstOtherStep = 0.0f;
    float worstLocalJump = 0.0f;  // the local hero's largest step in the predicted frame, in strides
    int doubledFrames = 0;        // frames where two entities shared a view or a view outlived its entity
    int framesChecked = 0;
    int64_t rollbacks = 0;
};

// The match's own views over a real match played on a relay that confirms late, drawn at `fps`: the match
// scene's views, templates and pools, with the runner in the mode of a match over the air, so that its
// predicted frame runs ahead and is rebuilt whenever the relay confirms an input other than the guess.
class ViewSmoothnessMatchTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    Smoothness PlayAt(double fps) {
        MatchChoice choice;
        choice.mode = Lockstep::InGameMode::KING;
        choice.hero = Lockstep::HeroType::VIPER_0b;
        choice.seed = 5;
        auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
        // The scene's own runner plays offline and is never rolled back: it stands still, and the views follow
        // a runner over the relay instead, on the same line-up.
        Lockstep::Runner& offline = *match->Manager().GetRunner();
        offline.RemoveCallbacks(match->Controller());
        offline.SetTimeScale(0);

        std::unique_ptr<Lockstep::MatchAssembly> assembly = ReadMatchAssembly(bundles, choice.mode);
        MatchRoad road(static_cast<uint32_t>(choice.seed));
        const Lockstep::RuntimePlayer local = road.Enter(*assembly, choice);
        const auto players = static_cast<int32_t>(assembly->Config().players.size());
        std::vector<uint8_t> config = Lockstep::RuntimeConfig::ToByteArray(assembly->Config());
        LateRelay relay(players);
        RunningHand hand;
        Engine::Object& root = scene.Create("Over the air");
        LockstepGameManager& manager = root.Add<LockstepGameManager>();
        manager.Prepare(std::move(assembly), hand, local);
        EXPECT_TRUE(manager.StartGameMulti(log, relay, local.index, players, std::move(config), nullptr));
        Lockstep::Runner& live = *manager.GetRunner();
        live.AddCallbacks(match->Controller());
        match->World().Subscribe(live.Events());

        Smoothness result;
        const EntityPrefabViewUpdater& updater = *match->Controller().Updater();
        const double frameSeconds = 1.0 / fps;
        std::map<Lockstep::EntityRef, glm::vec3, EntityRefOrder> lastView, lastSim;
        for (int frame = 0; frame * frameSeconds < 12.0; ++frame) {
            Play(frameSeconds, frameSeconds);
            auto* predicted = dynamic_cast<Lockstep::Frame*>(const_cast<Lockstep::FrameBase*>(live.Predicted()));
            auto* verified = dynamic_cast<Lockstep::Frame*>(const_cast<Lockstep::FrameBase*>(live.Verified()));
            if (!predicted || !verified) continue;
            ViewFrame now, certain;
            now.ReadFrom(*predicted);
            certain.ReadFrom(*verified);

            // One view to an entity, and none for an entity gone from both frames.
            std::set<Lockstep::EntityRef, EntityRefOrder> refs;
            for (const ViewFrame* f : {&now, &certain})
                for (const ViewEntity& e : f->entities) refs.insert(e.ref);
            std::set<const Engine::Object*> views;
            std::size_t withView = 0;
            for (Lockstep::EntityRef ref : refs)
                if (const Engine::Object* view = updater.GetPrefab(ref)) {
                    ++withView;
                    views.insert(view);
                }
            if (views.size() != withView || updater.ActiveCount() != withView) ++result.doubledFrames;
            ++result.framesChecked;

            // Each hero's view steps no further in a frame than a hero runs in that time. The local hero is the
            // one the rollbacks pull back, and it only runs; the others may dash, and their views may follow.
            const float stride = kHeroTopSpeed * static_cast<float>(frameSeconds);
            for (const auto& [ref, hero] : match->Controller().characterViewDictionary) {
                const ViewEntity* entity = now.Find(ref);
                const Engine::Object* view = updater.GetPrefab(ref);
                if (!hero || !entity || !entity->pose || !view) continue;
                const glm::vec3 sim = entity->pose->position, shown = view->Position();
                auto seen = lastView.find(ref);
                auto was = lastSim.find(ref);
                if (seen != lastView.end() && was != lastSim.end() && frame * frameSeconds > 8.0) {
                    const bool ours = hero->IsMainPlayer;
                    const float allowed = ours ? stride : std::max(stride, glm::distance(was->second, sim));
                    float& worst = ours ? result.worstLocalStep : result.worstOtherStep;
                    worst = std::max(worst, glm::distance(seen->second, shown) / allowed);
                    if (ours)
                        result.worstLocalJump =
                            std::max(result.worstLocalJump, glm::distance(was->second, sim) / stride);
                }
                lastView[ref] = shown;
                lastSim[ref] = sim;
            }
        }
        result.rollbacks = live.Rollbacks();
        // The match's views let go of the runner's events while it still stands.
        live.RemoveCallbacks(match->Controller());
        match.reset();
        Play(1.0 / 60);
        scene.Destroy(root);
        Play(1.0 / 60);
        return result;
    }

    // Faster than any hero of the content runs, dashes aside (units a second).
    static constexpr float kHeroTopSpeed = 7.0f;
};

TEST_F(ViewSmoothnessMatchTest, ViewsMoveWithoutJumpsOrDoublesAt30_60And144FramesThroughRollbacks) {
    for (double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        const Smoothness s = PlayAt(fps);
        // The relay's late fill-in really made the prediction go back: the simulated hero was pulled back by
        // more than three frames' run in one frame.
        EXPECT_GT(s.rollbacks, 0);
        EXPECT_GT(s.worstLocalJump, 3.0f);
        ASSERT_GT(s.framesChecked, 100);
        EXPECT_EQ(s.doubledFrames, 0);
        // The view eases the correction in over several frames, taking well under half of it in any one: a view
        // that snapped to the corrected frame would step by the whole pull-back.
        EXPECT_LT(s.worstLocalStep, 1.5f + 0.4f * s.worstLocalJump);
        EXPECT_LT(s.worstOtherStep, 1.5f);
        std::printf(
            "%.0f fps: largest view step %.2f strides (local), %.2f (others); largest simulated pull-back %.2f; "
            "%lld rollbacks\n",
            fps, s.worstLocalStep, s.worstOtherStep, s.worstLocalJump, static_cast<long long>(s.rollbacks));
    }
    EXPECT_EQ(log.errors, 0);
}

}  // namespace
}  // namespace Game
