/*
 * Plays a team match over an in-process relay, saves its replay in a temporary folder and plays it
 * back through the replay scene, where the first test holds both ends against each other. The
 * fixture keeps the order: PlayAndSave records a match and enters it in the history under a key,
 * then Watch looks that key up, has the match rebuilt and starts the replay manager. The tests
 * read counters that callbacks raise: errors for a load that went back, opened for a scene that
 * was asked for, finished for a replay watched to its end. The last two tests alter the saved file
 * between recording and loading and expect a refusal.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "client/data/save/replay_history.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/match_road.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/flow/replay/lockstep_replay_manager.h"
#include "client/match/flow/replay/replay_controller.h"
#include "client/match/flow/replay/replay_match_manager.h"
#include "client/match/match_scene.h"
#include "platform/base/file_io.h"
#include "platform/lockstep/runner/replay.h"
#include "sim/core/frame/config/runtime_config.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/globals/input.h"
#include "sim/match/match_assembly.h"
#include "sim/match/match_tables.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

// The relay of a match with one real player: each tick is confirmed as soon as the player's input for it is
// sent, its participant data carrying the sender's actor id, as the match server appends it.
class LoopbackRelay final : public Lockstep::Transport {
public:
    explicit LoopbackRelay(int32_t players) : players_(players) {}
    void SendInput(int32_t tick, int player, const Lockstep::PlayerInput& input) override {
        // Every slot starts as a default PlayerInput and only the sender's is filled, so the other
        // players are confirmed with empty input. The player index is used unchecked and must lie
        // below players_.
        Lockstep::TickInput confirmed{tick, std::vector<Lockstep::PlayerInput>(static_cast<size_t>(players_))};
        Lockstep::PlayerInput& fixed = confirmed.Players[static_cast<size_t>(player)] = input;
        // The four bytes are actor id 1, lowest byte first. Empty inputs and commands pass through
        // without them.
        if (!fixed.Data.empty() && !fixed.IsCommand()) fixed.Data.insert(fixed.Data.end(), {1, 0, 0, 0});
        ready_.push_back(std::move(confirmed));
    }
    void ReceiveConfirmed(std::vector<Lockstep::TickInput>& out) override {
        // Ticks leave in the order they were sent, each once. The entries are moved from, so
        // without the clear the next call would hand out emptied ticks again.
        for (auto& tick : ready_) out.push_back(std::move(tick));
        ready_.clear();
    }

private:
    int32_t players_;
    std::vector<Lockstep::TickInput> ready_;
};

// A player who runs in a new direction every second and fires twice a second.
class RunningShooter final : public Lockstep::InputProvider {
public:
    Lockstep::PolledInput PollInput(int) override {
        // Counts polls and ignores the tick passed in. It is raised before use, so the first poll
        // is number 1.
        ++tick_;
        Lockstep::Input input{};
        // The integer division holds the angle for 60 polls: poll 130 gives 130 / 60 = 2, 2 * 67 =
        // 134 and so 135. The modulo wraps it, as poll 360 gives 402 % 360 = 42 and so 43. Adding
        // 1 keeps the result within 1 to 360, never 0.
        input.angleToMove = static_cast<int16_t>(1 + (tick_ / 60 * 67) % 360);
        input.positionFire = Lockstep::FP::FromInt(-1);
        if (tick_ % 30 == 0) input.buttonType = Lockstep::CodeByte(Lockstep::ButtonCode::Fire);
        Lockstep::BitStream out;
        Lockstep::Input::Write(out, input);
        // A poll that presses fire goes out without the Repeatable flag, which the 29 movement
        // polls around it carry.
        return {out.TakeBytes(), input.buttonType ? Lockstep::InputFlags::None : Lockstep::InputFlags::Repeatable};
    }

private:
    int32_t tick_ = 0;
};

// Dereferences the verified frame unchecked, so the runner must already have one. A frame of
// another type throws std::bad_cast, since a reference cast has no null to return.
const Lockstep::Frame& FrameOf(const Lockstep::Runner& runner) {
    return dynamic_cast<const Lockstep::Frame&>(*runner.Verified());
}

// How a match ended, as the verified frame tells it.
struct MatchEnd {
    int32_t tick = 0;
    uint64_t checksum = 0;
    Lockstep::GameState state{};
    int32_t blue = 0;
    int32_t red = 0;
    // Compares tick, checksum, state and both scores, so one EXPECT_EQ covers the whole end of a
    // match.
    friend bool operator==(const MatchEnd&, const MatchEnd&) = default;
};

MatchEnd EndOf(const Lockstep::Runner& runner) {
    const Lockstep::Frame& frame = FrameOf(runner);
    const auto& controller = frame.Global().gameController;
    return {runner.VerifiedTick(), frame.CalculateChecksum(), controller.State,
            controller.gameScore.teamBlueScore.AsInt32(), controller.gameScore.teamRedScore.AsInt32()};
}

// A match walked through the offline road and played over the relay, as an online match records its inputs;
// then exported, chosen from the history and played again in the replay scene's runner.
class ReplayTest : public ::testing::Test, protected GameTest::MatchWorld {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's files.
        folder = fs::temp_directory_path() / ("fracas-replay-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        history = std::make_unique<UserReplaysDataManager>(folder, "1.0");
        // Needs history to exist already. The tables hook reads the fixture's field at each call,
        // so a test can change `tables` after this and the manager sees the new value.
        matches =
            std::make_unique<ReplayMatchManager>(*history, bundles,
                                                 ReplayMatchManager::Hooks{.despawnGameOverWorld = nullptr,
                                                                           .shutDownRunner = nullptr,
                                                                           .loadingStart = [this] { ++errors; },
                                                                           .loadingMenuToReplay = [this] { ++opened; },
                                                                           .tables = [this] { return tables; }});
    }
    void TearDown() override { fs::remove_all(folder); }

    // Plays a team star match for at most `seconds`, or to its end, and saves its replay under `key`.
    MatchEnd PlayAndSave(double seconds, bool toTheEnd, const std::string& key) {
        MatchChoice choice;
        // A fixed seed, given to both the choice and the road, keeps the match the same from run
        // to run.
        choice.seed = 11;
        std::unique_ptr<Lockstep::MatchAssembly> match = ReadMatchAssembly(bundles, choice.mode);
        MatchRoad road(static_cast<uint32_t>(choice.seed));
        const Lockstep::RuntimePlayer local = road.Enter(*match, choice);
        const auto players = static_cast<int32_t>(match->Config().players.size());
        LoopbackRelay relay(players);
        RunningShooter hand;
        Engine::Object& root = scene.Create("Match");
        LockstepGameManager& manager = root.Add<LockstepGameManager>();
        NewGameController& controller = root.Add<NewGameController>();
        // The configuration is serialised, and the players counted above, before the match is
        // moved into the manager; afterwards `match` is null.
        std::vector<uint8_t> config = Lockstep::RuntimeConfig::ToByteArray(match->Config());
        manager.Prepare(std::move(match), hand, local);
        EXPECT_TRUE(manager.StartGameMulti(log, relay, local.index, players, std::move(config), nullptr));
        manager.GetRunner()->AddCallbacks(controller);
        // Quarter-second steps let the game-over check stop the match soon after its end. Without
        // toTheEnd the loop plays the full time, so 5 seconds make 20 steps.
        for (double t = 0; t < seconds; t += 0.25) {
            Play(0.25, 0.25);
            if (toTheEnd &&
                FrameOf(*manager.GetRunner()).Global().gameController.State == Lockstep::GameState::GameOver)
                break;
        }
        // Read while the runner still exists, since destroying the root below takes the manager
        // with it.
        const MatchEnd end = EndOf(*manager.GetRunner());
        controller.SaveReplayMatch(*history, key);
        // The entry uses the same key as the saved file, which is how the two are found together
        // later. It names the local player alone, by player index.
        history->AddHistoryReplayMatch(key, 1, static_cast<uint8_t>(local.teamId), {{local.index, "Ysolde"}},
                                       local.index);
        // The manager was given relay and hand, which are locals. The match is destroyed and one
        // more frame played before they go out of scope.
        scene.Destroy(root);
        Play(1.0 / 60);
        return end;
    }

    // Chooses `key` from the history and starts watching it in a new replay scene.
    LockstepReplayManager& Watch(const std::string& key) {
        const MatchReplayInfo* entry = history->GetMatchReplayByID(key);
        // EXPECT does not stop the function, so the check below still guards the dereference. The
        // fatal ASSERT macros work only in functions returning void.
        EXPECT_NE(entry, nullptr);
        if (entry) matches->SetMatchToReplay(*entry);
        EXPECT_TRUE(matches->TestLoadSceneReplay());
        Engine::Object& root = scene.Create("Replay");
        watching = &root.Add<NewGameController>();
        controls = &root.Add<ReplayController>();
        LockstepReplayManager& replays = root.Add<LockstepReplayManager>();
        replays.Prepare({.matches = matches.get(),
                         .log = &log,
                         .controller = watching,
                         .replayController = controls,
                         .runnerExists = nullptr,
                         .now = nullptr});
        // Connected before the first frame is played, so that no end of the replay can go
        // uncounted.
        replays.OnFinishWatchReplay.Connect(replays, [this] { ++finished; });
        Play(1.0 / 60);
        return replays;
    }

    fs::path folder;
    std::unique_ptr<UserReplaysDataManager> history;
    int errors = 0;
    int opened = 0;
    // Declared after history, from which it is built, so it is destroyed first.
    std::unique_ptr<ReplayMatchManager> matches;
    // The match tables the game holds; none: the built content's rows alone.
    const Lockstep::MatchTables* tables = nullptr;
    // Set by Watch and null before it; the scene's "Replay" object owns the component, as it does
    // the controls.
    NewGameController* watching = nullptr;
    ReplayController* controls = nullptr;
    int finished = 0;
};

TEST_F(ReplayTest, AWholeMatchPlayedBackEndsWithTheSameScoresAndChecksum) {
    // A room name a player chose: it names a file of the data folder all the same.
    const std::string key = "../../x";
    const MatchEnd live = PlayAndSave(400.0, /*toTheEnd=*/true, key);
    ASSERT_EQ(live.state, Lockstep::GameState::GameOver) << "the match ends within its window";
    ASSERT_TRUE(history->ReplayPath(key));
    EXPECT_EQ(history->ReplayPath(key)->parent_path(), folder);
    EXPECT_TRUE(fs::exists(*history->ReplayPath(key)));
    // Joined to the folder as it stands, the key would climb two levels: /tmp/f/../../x.bytes is
    // /x.bytes, the path checked here.
    EXPECT_FALSE(fs::exists(folder.parent_path().parent_path() / "x.bytes"));

    LockstepReplayManager& replays = Watch(key);
    ASSERT_NE(replays.GetRunner(), nullptr);
    EXPECT_EQ(opened, 1) << "the replay scene is loaded once its match is built";
    EXPECT_EQ(watching->gamePlayType, GameplayType::WATCHING_REPLAY);
    EXPECT_EQ(controls->SpeedLabel(), "x1") << "watching starts at speed 1";
    EXPECT_EQ(replays.GetPlayerNameByIndex(watching->localPlayerIndex), "Ysolde");
    // An index the history entry does not name gives the placeholder instead of failing.
    EXPECT_EQ(replays.GetPlayerNameByIndex(99), "??????");
    EXPECT_EQ(replays.GetPlayerLength(), 1);
    ASSERT_NE(replays.GetRuntimPlayerByIndex(watching->localPlayerIndex), nullptr);
    EXPECT_FALSE(replays.GetRuntimPlayerByIndex(watching->localPlayerIndex)->isBot);
    // From x1 the first press gives x2 and the second x4.
    for (int i = 0; i < 2; ++i) controls->IncreaseSpeed();
    EXPECT_EQ(replays.GetRunner()->ReplaySpeed(), 4.0);
    // Ticks run at 60 a second and playback at four times that, so 7200 ticks would need 7200 / 60
    // / 4 = 30 seconds. The 2 seconds on top cover the start and would also show an end that is
    // told twice.
    Play(live.tick / 60.0 / 4 + 2.0, 0.25);

    EXPECT_EQ(finished, 1) << "the end of the replay is told once";
    EXPECT_FALSE(matches->Replay()) << "the replay is let go at its end";
    EXPECT_EQ(replays.GetRunner()->ReplayMismatchTick(), std::nullopt);
    // The runner keeps its last verified frame after the replay has been let go, so the end can
    // still be read from it.
    EXPECT_EQ(EndOf(*replays.GetRunner()), live);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(log.errors, 0);
}

TEST_F(ReplayTest, SpeedCyclesAndPauseStopsTheReplayAndTheSceneTime) {
    PlayAndSave(5.0, /*toTheEnd=*/false, "Room-1");
    LockstepReplayManager& replays = Watch("Room-1");
    ASSERT_NE(replays.GetRunner(), nullptr);
    struct Step {
        const char* label;
        double speed;
    };
    // Watching starts at x1, so the four presses walk the whole cycle and come back to it.
    for (auto [label, speed] : {Step{"x2", 2.0}, {"x4", 4.0}, {"x1/2", 0.5}, {"x1", 1.0}}) {
        controls->IncreaseSpeed();
        EXPECT_EQ(controls->SpeedLabel(), label);
        EXPECT_EQ(replays.GetRunner()->ReplaySpeed(), speed) << label;
    }
    // Moves on to x2 before pausing, so that resuming at 2.0 can be told apart from a reset to the
    // starting speed.
    controls->IncreaseSpeed();
    controls->Pause();
    EXPECT_EQ(replays.GetRunner()->ReplaySpeed(), 0.0);
    EXPECT_EQ(scene.GetTime().Scale(), 0.0);
    const int32_t paused = replays.GetRunner()->VerifiedTick();
    Play(1.0);
    EXPECT_EQ(replays.GetRunner()->VerifiedTick(), paused) << "a paused replay keeps still";
    controls->Pause();
    EXPECT_EQ(replays.GetRunner()->ReplaySpeed(), 2.0) << "resuming gives back the speed chosen";
    // The scene's time returns to 1 and not to 2: the chosen speed belongs to the runner alone.
    EXPECT_EQ(scene.GetTime().Scale(), 1.0);
    Play(1.0);
    EXPECT_GT(replays.GetRunner()->VerifiedTick(), paused);
}

TEST_F(ReplayTest, AMissingOrDamagedReplayFileGoesBackToTheStartUp) {
    PlayAndSave(2.0, /*toTheEnd=*/false, "Room-2");
    const fs::path file = *history->ReplayPath("Room-2");
    std::string text = *Base::ReadFile(file);
    // Changes one character in the middle and keeps the length. The choice between 'A' and 'B'
    // makes sure the text differs whatever stood there.
    text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
    ASSERT_TRUE(Base::WriteFileAtomic(file, text));
    matches->SetMatchToReplay(*history->GetMatchReplayByID("Room-2"));
    EXPECT_FALSE(matches->TestLoadSceneReplay());
    EXPECT_EQ(errors, 1);

    fs::remove(file);
    EXPECT_FALSE(matches->TestLoadSceneReplay());
    matches->SetMatchToReplay(std::nullopt);
    EXPECT_FALSE(matches->TestLoadSceneReplay());
    // One each for the damaged file, the removed file and no match chosen; the scene was opened
    // for none of them.
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(matches->Replay());
}

// A replay is played by the rows it was recorded under or not at all: one of tables the game no longer holds, or
// of another file format, is refused with the reason, never played as another match.
TEST_F(ReplayTest, AReplayOfOtherTablesOrAnotherFormatIsRefusedWithItsReason) {
    PlayAndSave(2.0, /*toTheEnd=*/false, "Room-3");
    const fs::path file = *history->ReplayPath("Room-3");
    Lockstep::Replay replay = Lockstep::ReplayFromJson(*Base::ReadFile(file));
    Lockstep::RuntimeConfig config = Lockstep::RuntimeConfig::FromByteArray(replay.RuntimeConfig);
    // The match was recorded while `tables` was null, which is written as version 0.
    ASSERT_EQ(config.tablesVersion, 0u);
    config.tablesVersion = 7;
    replay.RuntimeConfig = Lockstep::RuntimeConfig::ToByteArray(config);
    // Written out again as a well-formed replay, so loading gets as far as comparing table
    // versions instead of stopping at the file itself.
    ASSERT_TRUE(Base::WriteFileAtomic(file, Lockstep::ReplayToJson(replay)));
    matches->SetMatchToReplay(*history->GetMatchReplayByID("Room-3"));

    Lockstep::MatchTables held{.version = 3, .heroes = {}, .skills = {}, .heroUpgrades = {}};
    struct Case {
        const Lockstep::MatchTables* tables;
        const char* reason;
    };
    for (const Case& c : {Case{nullptr,
                               "the replay was played by the tables of version 7 and this game holds those of "
                               "version 0"},
                          Case{&held,
                               "the replay was played by the tables of version 7 and this game holds those of "
                               "version 3"}}) {
        tables = c.tables;
        EXPECT_FALSE(matches->LoadAssetInGame());
        EXPECT_EQ(matches->LoadError(), c.reason);
        // A refused load leaves no match behind to be taken.
        EXPECT_EQ(matches->TakeMatch(), nullptr);
    }
    // Holding those tables, the match is rebuilt under them.
    held.version = 7;
    held.heroes = Lockstep::ReadMatchHeroRows(bundles.Read("tables/hero_stats.json"));
    EXPECT_TRUE(matches->LoadAssetInGame());
    // A successful load also clears the reason left by the refusal before it.
    EXPECT_EQ(matches->LoadError(), "");
    EXPECT_EQ(matches->TakeMatch()->Config().tablesVersion, 7u);

    // A file of another format version says so.
    std::string text = Lockstep::ReplayToJson(replay);
    const std::size_t at = text.find("\"version\":1");
    ASSERT_NE(at, std::string::npos) << text.substr(0, 80);
    // The searched text is 11 characters long, quotes and colon included, and its replacement is
    // just as long.
    text.replace(at, 11, "\"version\":0");
    ASSERT_TRUE(Base::WriteFileAtomic(file, text));
    EXPECT_FALSE(matches->LoadAssetInGame());
    EXPECT_EQ(matches->LoadError(), "replay: written in format version 0, this game reads version 1");
    // Two refusals for the tables and one for the format; the load that succeeded in between added
    // none.
    EXPECT_EQ(errors, 3);
}

}  // namespace
}  // namespace Game
