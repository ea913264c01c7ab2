// The system lists of the modes, the tick order and signal dispatch.
#include <gtest/gtest.h>

#include "match_fixture.h"
#include "sim/core/systems/combat_systems.h"
#include "sim/core/systems/game_system.h"

namespace Lockstep {
namespace {

// Checks which systems a mode gets and how MatchSystems runs them. The first tests use the real
// lists and the setup's refusals. The others put recording systems such as Probe into a match and
// read from one shared log in which order updates and signals reached them. Signals are raised
// directly on a frame, without a tick, to look at dispatch alone.
std::vector<std::string> Names(const std::vector<std::unique_ptr<SystemBase>>& list) {
    std::vector<std::string> names;
    names.reserve(list.size());
    for (const auto& s : list) names.emplace_back(s->Name());
    // The names are copied into strings, so the result stays valid when the caller's list was a
    // temporary.
    return names;
}

TEST(SystemSetup, EachModeGetsItsListInOrder) {
    const std::vector<std::string> star = {
        "PhysicsStepSystem",   "HeroSystem",      "NavigationStepSystem", "EnviromentSystem", "BulletSystem",
        "HeroComponentSystem", "BaseItemSystem",  "BotControlSystem",     "EntityAttrSystem", "SkillSystem",
        "SkillButtonSystem",   "InvisibleSystem", "BaseZoneSystem",       "GameSystem",       "HandleCommandSystem"};
    // Compared with the star list, BaseZoneSystem is missing and BotControlSystem runs after
    // GameSystem. As systems run in list order, such a move changes the simulation and not just
    // the listing.
    const std::vector<std::string> king = {
        "PhysicsStepSystem",   "HeroSystem",     "NavigationStepSystem", "EnviromentSystem",   "BulletSystem",
        "HeroComponentSystem", "BaseItemSystem", "EntityAttrSystem",     "SkillSystem",        "SkillButtonSystem",
        "InvisibleSystem",     "GameSystem",     "BotControlSystem",     "HandleCommandSystem"};
    // Has no EnviromentSystem, but adds SurvivalBoomSystems and BoxItemSystem before the bots.
    const std::vector<std::string> survival = {
        "PhysicsStepSystem",   "HeroSystem",          "NavigationStepSystem", "BulletSystem",
        "HeroComponentSystem", "SurvivalBoomSystems", "BoxItemSystem",        "BotControlSystem",
        "BaseItemSystem",      "EntityAttrSystem",    "SkillSystem",          "SkillButtonSystem",
        "InvisibleSystem",     "BaseZoneSystem",      "GameSystem",           "HandleCommandSystem"};
    struct Case {
        int mode;
        const std::vector<std::string>* names;
    };
    // Modes 1 to 4 share one list, so the cases hold pointers to the expected names.
    for (auto [mode, names] :
         {Case{0, &star}, {5, &king}, {1, &survival}, {2, &survival}, {3, &survival}, {4, &survival}}) {
        EXPECT_EQ(Names(SystemSetup::CreateSystems(static_cast<InGameMode>(mode), {})), *names) << "mode " << mode;
    }
}

TEST(SystemSetup, MatchWithoutModeHeroOrMapDataIsRefused) {
    struct Case {
        const char* what;
        void (*spoil)(test::MatchFixture&);
    };
    // Two kinds of bad reference are covered: "nothing" names no asset at all, while "stats-hero"
    // exists but is not a map. The second shows that the type of the asset is checked along with
    // its Guid.
    for (auto [what, spoil] : {
             Case{"mode", [](test::MatchFixture& fx) { fx.config.gameConfig.Guid = "nothing"; }},
             Case{"hero", [](test::MatchFixture& fx) { fx.config.heroConfigs.clear(); }},
             Case{"map", [](test::MatchFixture& fx) { fx.config.Map.Guid = "stats-hero"; }},
         }) {
        test::MatchFixture fx;
        spoil(fx);
        EXPECT_THROW(fx.Match(), MatchSetupError) << what;
    }
    // One bot is enough to make the agent asset necessary.
    test::MatchFixture noAgent(InGameMode::TEAM_COLLECT_STAR, 1, 1, /*withBotAgent=*/false);
    EXPECT_THROW(noAgent.Match(), MatchSetupError) << "bots that could never be steered";
}

// A system that records its updates and signals, and can be told to throw.
struct Probe final : SystemBase, ISignalOnGameOver, ISignalOnHeroRespawn {
    std::string name;
    std::vector<std::string>* log;
    bool throws = false;
    std::function<void(Frame&)> onGameOver;

    Probe(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(&l) {}
    std::string_view Name() const override { return name; }
    void Update(Frame&) override {
        // Logged before throwing, so that a failing system still shows up in the order.
        log->push_back(name);
        if (throws) throw std::runtime_error("broken");
    }
    void OnGameOver(Frame& f) override {
        log->push_back(name + " over");
        // Called after the probe's own entry, so whatever the hook sets off appears behind it in
        // the log.
        if (onGameOver) onGameOver(f);
    }
    void OnHeroRespawn(Frame&, EntityRefHero) override { log->push_back(name + " respawn"); }
};

struct ProbeMatch {
    test::MatchFixture fx;
    // Declared before the match, whose probes write into it, and so destroyed after them.
    std::vector<std::string> log;
    std::vector<Probe*> probes;
    std::unique_ptr<MatchSystems> match;
    std::unique_ptr<Frame> frame;

    ProbeMatch() {
        std::vector<std::unique_ptr<SystemBase>> list;
        for (const char* n : {"a", "b", "c"}) {
            auto p = std::make_unique<Probe>(n, log);
            // The pointer is kept before ownership moves into the list. It stays valid as long as
            // the match holds the systems.
            probes.push_back(p.get());
            list.push_back(std::move(p));
        }
        match = std::make_unique<MatchSystems>(fx.Setup(), std::move(list));
        frame = match->CreateFrame(fx.context);
    }
};

TEST(TickOrder, EnabledSystemsRunInListOrderAndAFailureIsLoggedBeforeTheNext) {
    ProbeMatch m;
    // Probe a throws and b is switched off, which leaves c to show that the tick goes on after a
    // failure.
    m.probes[0]->throws = true;
    m.match->SetEnabled(*m.frame, *m.probes[1], false);
    m.frame->Simulate(test::TickBuilder(1, 2).tick, true);
    EXPECT_EQ(m.log, (std::vector<std::string>{"a", "c"}));
    ASSERT_EQ(m.fx.log.errors.size(), 1u);
    // The message is put together from the system's name, the tick number and the exception's
    // text.
    EXPECT_EQ(m.fx.log.errors[0], "a failed in tick 1: broken");
}

TEST(TickOrder, PlayerDataArrivesBeforeTheSystemsAndDestroyedEntitiesAreFreedAfter) {
    test::MatchFixture fx(InGameMode::TEAM_COLLECT_STAR, 2, 0);
    std::vector<std::string> log;
    struct Watch final : SystemBase, ISignalOnPlayerDataSet, ISignalOnEntityDestroy {
        std::vector<std::string>* log;
        explicit Watch(std::vector<std::string>& l) : log(&l) {}
        std::string_view Name() const override { return "watch"; }
        void Update(Frame& f) override {
            log->push_back("update");
            // Creates and destroys a bullet within one update. The check skips the destroy when no
            // bullet could be created.
            if (Bullet* b = f.CreateBullet()) f.DestroyBullet(b);
        }
        void OnPlayerDataSet(Frame&, PlayerRef p) override { log->push_back("data " + std::to_string(p.Slot())); }
        void OnEntityDestroy(Frame&, Entity& e) override {
            // Tells whether the entity still counted as live when the signal came.
            log->push_back(std::string("free ") + (e.IsLive() ? "live" : "pending"));
        }
    };
    std::vector<std::unique_ptr<SystemBase>> list;
    list.push_back(std::make_unique<Watch>(log));
    MatchSystems match(fx.Setup(), std::move(list));
    auto frame = match.CreateFrame(fx.context);
    frame->Simulate(test::TickBuilder(1, 2).Data(1, fx.config.players[1]).tick, true);
    // The data of player 1 is handled before the first update. The bullet is freed after the
    // update and is no longer live by then, although it still exists for the receiver to look at.
    EXPECT_EQ(log, (std::vector<std::string>{"data 1", "update", "free pending"}));
}

TEST(Signals, ReceiversRunInListOrderAndADisabledOneIsPassedOverAtItsTurn) {
    ProbeMatch m;
    // The first receiver switches the third off before its turn comes.
    m.probes[0]->onGameOver = [&](Frame& f) { m.match->SetEnabled(f, *m.probes[2], false); };
    Signals(*m.frame).OnGameOver();
    EXPECT_EQ(m.log, (std::vector<std::string>{"a over", "b over"}));
}

TEST(Signals, ASignalRaisedByAReceiverRunsToItsEndFirst) {
    ProbeMatch m;
    // Raises a second signal from inside the first. It reaches all three probes, a included,
    // before b and c get the outer one.
    m.probes[0]->onGameOver = [&](Frame& f) { Signals(f).OnHeroRespawn({}); };
    Signals(*m.frame).OnGameOver();
    EXPECT_EQ(m.log, (std::vector<std::string>{"a over", "a respawn", "b respawn", "c respawn", "b over", "c over"}));
}

TEST(Signals, DisablingTheBulletSystemRemovesItFromItsSignals) {
    test::MatchFixture fx(InGameMode::TEAM_COLLECT_STAR, 1, 0);
    auto match = fx.Match();
    auto frame = match->CreateFrame(fx.context);
    Skill* skill = frame->CreateSkill();
    ASSERT_NE(skill, nullptr);
    match->SetEnabled<BulletSystem>(*frame, false);
    // The same call is made twice with the same arguments. The error that the enabled system logs
    // serves as the sign that it was asked, so an empty log means it was passed over.
    Signals(*frame).OnCreateBullet(skill->EntityRef(), {}, {}, FP::_0, nullptr, FP::_1, FP::_1, 0);
    EXPECT_TRUE(fx.log.errors.empty()) << "a disabled bullet system is not even asked";
    // Switching the system on again proves that the silence before came from disabling it and not
    // from the arguments.
    match->SetEnabled<BulletSystem>(*frame, true);
    Signals(*frame).OnCreateBullet(skill->EntityRef(), {}, {}, FP::_0, nullptr, FP::_1, FP::_1, 0);
    EXPECT_EQ(fx.log.errors, (std::vector<std::string>{"Skill is null or out of bullet entity to create"}));
}

}  // namespace
}  // namespace Lockstep
