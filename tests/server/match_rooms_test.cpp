/*
 * Runs whole match rooms in memory, with real room logic, a relay and a verifier that plays each
 * match again, on a clock the tests move by hand. The room tests step a shared world: a step
 * updates the host, ticks the rooms and drains the verifier, and the test then looks at the seats,
 * the leave messages and the reported result. The verifier tests skip rooms and relay: they begin
 * a verification from configuration bytes, feed it ticks and read its state. That state and the
 * reports are to be read only after a drain.
 */
#include "server/realtime/match_rooms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>

#include "platform/realtime/input_codec.h"
#include "rules/bot_rows.h"
#include "server/realtime/verify/match_outcome.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/match/match_tables.h"
#include "tests/tools/sim/small_roster.h"
#include "tools/sim/sim_match.h"

namespace Server {
namespace {

using namespace Realtime;

// Room and verifier tests use the same name; the content's record lookup is asked for a match by
// it.
constexpr const char* kRoom = "CrossLobbyTEAM_COLLECT_STARm1";
// Slots count from 0 and actors from 1, so slot 0 is actor 1 and slot 1 is actor 2.
constexpr int32_t kPlayers = 2;

// Swallows the simulation's errors, so a test learns of a failure only from the verification's
// state and its Failure() text.
struct QuietLog final : Lockstep::SimLog {
    void Error(std::string_view) override {}
};

// Matches made from these options are taken to come out alike: several tests read a hero, a skill
// or a team from one match and rely on it in another.
Lockstep::SimOptions TeamStar() {
    return Lockstep::test::SmallRosterMatch(Lockstep::InGameMode::TEAM_COLLECT_STAR, 5, kPlayers);
}

// Leaves the backend hooks (matchRecord, matchStarted, matchTables) as loaded. A test that needs
// one sets it on its own copy before moving the content into a verifier.
VerifierContent SmallContent() {
    return VerifierContent::Load(Lockstep::test::kSmallRoster, Lockstep::test::kMapFolder);
}

// Counts what the room host and the relay send, by peer, keeping nothing else.
struct CountingSink final : HostSink {
    // Reading a peer that was sent nothing gives 0, since the map's operator[] adds a zero entry.
    std::map<PeerId, int> leftRoom, packets;
    void Send(PeerId peer, const ServerMessage& m, bool) override {
        if (std::holds_alternative<Msg::LeftRoom>(m)) ++leftRoom[peer];
        if (std::holds_alternative<Msg::ConfirmedTicks>(m)) ++packets[peer];
    }
};

// Two players in a match room on the server's room logic and relay, with the match re-simulated on a real
// verifier (or on none); the test drives the clock.
struct MatchWorld {
    // Ends with the match started and the first inputs in, the clock still at 0. With verified
    // false the verifier stays null, which the rooms take as verification being off.
    explicit MatchWorld(MatchEndSettings end = {}, bool verified = true) {
        if (verified)
            verifier = std::make_shared<MatchVerifier>(SmallContent(), [this](const VerifiedMatch& m) {
                // The tests read the list under this same mutex, so it holds whichever thread the
                // verifier reports from.
                std::lock_guard lock(mutex);
                reported.push_back(m);
            });
        rooms = std::make_unique<MatchRooms>(host, sink, RelaySettings{}, end, verifier);
        // Ties the two lifetimes together: once the host removes a room, its match is forgotten
        // too. That is why the tests expect TheRoom() to be null and Count() to be 0 at the same
        // moment.
        host.OnRoomRemoved = [this](const std::string& name) { rooms->Forget(name); };
        // The peers enter in order, so peer 1 becomes actor 1 and peer 2 actor 2; the tests use
        // the numbers interchangeably.
        for (PeerId peer = 1; peer <= kPlayers; ++peer) {
            host.Connect(peer, "player" + std::to_string(peer), "P" + std::to_string(peer));
            Msg::EnterRoom enter;
            enter.Name = kRoom;
            // 240 s is longer than the mode's 180 s window, so a dropped player's seat that goes
            // earlier goes because of the match and not because its time ran out.
            enter.Options.PlayerTtlMs = enter.Options.EmptyRoomTtlMs = 240000;
            host.Handle(peer, ClientMessage{enter});
        }
        QuietLog log;
        // Never played here: it only supplies the configuration and the players' data that the
        // clients would send.
        Lockstep::HeadlessMatch match(TeamStar(), log);
        Msg::StartMatch start{kPlayers, Lockstep::RuntimeConfig::ToByteArray(match.Config()), {1, 2}};
        // An empty result means the match was accepted; the loop below needs that, as it uses what
        // Find returns without a check.
        EXPECT_FALSE(rooms->Start(*host.FindRoom(kRoom), 1, start, now));
        // Each player's data takes its hero on the first tick.
        for (int32_t slot = 0; slot < kPlayers; ++slot) {
            Lockstep::PlayerInput input;
            input.Data = match.PlayerData(slot);
            const std::vector<Lockstep::PlayerInput> inputs{input};
            // Meant for tick 1, so it has to arrive before the first Step: the relay does not
            // change a tick it has fixed. The zeros acknowledge nothing, as no tick has been sent
            // yet.
            rooms->Find(kRoom)->OnInputs(slot + 1, Msg::MatchInputs{1, EncodeInputs(inputs), 0, 0});
        }
    }
    // The order matters: the rooms tick at the new time and after the host, and the drain comes
    // last, so the verifier has worked through what this tick gave it when Step returns. What the
    // rooms do about an end found in that drain shows in a later step, hence the extra Step(100)
    // in several tests.
    void Step(int64_t ms) {
        now += ms;
        host.Update(now);
        rooms->Tick(now);
        if (verifier) verifier->Drain();
    }
    // Plays on until the re-simulation has seen the end; false when it never comes.
    bool PlayToEnd(int mostSteps = 20 * 60 * 10) {
        // By default 12000 steps of 100 ms, which is 20 minutes of match time. The loop also stops
        // when the match is gone from the rooms, since Ended could then never turn true.
        for (int i = 0; i < mostSteps && rooms->Count() == 1; ++i) {
            Step(100);
            if (rooms->Ended(kRoom)) return true;
        }
        return false;
    }
    // Null once the room is removed. Ask again after each Step and keep no pointer across one, as
    // the step may remove the room.
    const Room* TheRoom() const { return host.FindRoom(kRoom); }

    // Declaration order counts from here on: the host is built on the sink, and members die in
    // reverse, so the rooms go before the verifier, and the list and its mutex outlive the
    // verifier whose callback fills them.
    CountingSink sink;
    RoomHost host{sink};
    std::mutex mutex;
    std::vector<VerifiedMatch> reported;
    std::shared_ptr<MatchVerifier> verifier;
    std::unique_ptr<MatchRooms> rooms;
    int64_t now = 0;
};

TEST(MatchRooms, KeepASeatOnlyWhileTheMatchRunsAndCloseWithTheLastPlayer) {
    MatchWorld world;
    world.Step(5000);
    world.host.Disconnect(1);
    world.Step(100);
    ASSERT_NE(world.TheRoom(), nullptr);
    const Actor* dropped = world.TheRoom()->FindActor(1);
    ASSERT_NE(dropped, nullptr) << "a player who drops mid-match keeps its seat";
    EXPECT_FALSE(dropped->Active);

    ASSERT_TRUE(world.PlayToEnd()) << "the re-simulation never saw the match end";
    // Gives the rooms a tick in which to act on the end that the last drain found.
    world.Step(100);
    ASSERT_NE(world.TheRoom(), nullptr) << "a player is still in it";
    EXPECT_EQ(world.TheRoom()->FindActor(1), nullptr) << "the ended match keeps no seat";
    {
        std::lock_guard lock(world.mutex);
        ASSERT_EQ(world.reported.size(), 1u);
        const VerifiedMatch& m = world.reported[0];
        EXPECT_EQ(m.room, kRoom);
        ASSERT_EQ(m.players.size(), 2u) << "both players' heroes, by their accounts";
        // player1 dropped after five seconds and is still reported: the result covers those who
        // started the match, not those left at its end.
        EXPECT_EQ(m.players[0].playerId, "player1");
        EXPECT_EQ(m.players[1].playerId, "player2");
        for (const VerifiedPlayer& p : m.players) {
            // Team 1 is blue. With blue at 10 and red at 7, a player of team 1 has own 10 and
            // other 7 and must get 1, one of the other team -1; equal scores give 0.
            const int32_t own = p.team == 1 ? m.scoreBlue : m.scoreRed;
            const int32_t other = p.team == 1 ? m.scoreRed : m.scoreBlue;
            EXPECT_EQ(p.result, own > other ? 1 : own < other ? -1 : 0) << p.playerId;
        }
    }
    // The relay fixes a few ticks past the end for the clients' end effect, then nothing more.
    const int32_t fixed = world.rooms->Find(kRoom)->FixedTick();
    // Ten seconds would be 600 more ticks at 60 a second if the relay went on. The room has to
    // outlast them, as the next line looks its match up again.
    for (int i = 0; i < 100; ++i) world.Step(100);
    EXPECT_LE(world.rooms->Find(kRoom)->FixedTick(), fixed + MatchEndSettings{}.AfterEndTicks);
    world.host.Disconnect(2);
    world.Step(100);
    EXPECT_EQ(world.TheRoom(), nullptr) << "the room goes with its last player";
    EXPECT_EQ(world.rooms->Count(), 0u);
}

TEST(MatchRooms, AReportedMatchClosesItsRoomAfterTheResultScreen) {
    // Shortened so the closing falls between two steps: 1000 ms after the end is inside the 2000,
    // and 2100 ms is past it.
    MatchWorld world(MatchEndSettings{.AfterEndMs = 2000});
    ASSERT_TRUE(world.PlayToEnd());
    world.Step(1000);
    ASSERT_NE(world.TheRoom(), nullptr) << "the players are on the result screen";
    world.Step(1100);
    EXPECT_EQ(world.TheRoom(), nullptr);
    EXPECT_EQ(world.rooms->Count(), 0u);
    EXPECT_EQ(world.sink.leftRoom[1], 1) << "each player is told";
    EXPECT_EQ(world.sink.leftRoom[2], 1);
}

TEST(MatchRooms, AMatchItsPlayersLeaveEndsAndGoes) {
    MatchWorld world;
    world.Step(1000);
    // Both drop before the next step, so the rest of the match runs with nobody connected.
    world.host.Disconnect(1);
    world.host.Disconnect(2);
    world.Step(100);
    ASSERT_NE(world.TheRoom(), nullptr) << "both keep their seats while the match runs";
    ASSERT_TRUE(world.PlayToEnd()) << "the bots play the match to its end";
    // One step is enough here: with no player connected there is no result screen to wait for,
    // unlike in the test above.
    world.Step(100);
    EXPECT_EQ(world.TheRoom(), nullptr);
    EXPECT_EQ(world.rooms->Count(), 0u);
}

// A re-simulation that differs from the players' decides nothing, and its room is not kept for ever: it closes
// past its mode's window (team star: 180 s) and the margin, with the player still in it told.
TEST(MatchRooms, AReSimulationThatDiffersFromThePlayersDecidesNothingAndClosesPastTheWindow) {
    MatchWorld world;
    world.Step(1000);
    // One player's checksum for a tick already played is enough to make the re-simulation count as
    // differing; nobody else has to send one.
    world.rooms->Find(kRoom)->OnChecksum(1, Msg::MatchChecksum{10, 42});
    world.host.Disconnect(2);
    // Counted from 0, the clock's value when the world started the match.
    const int64_t closesAt = (Lockstep::kTeamStarWindowSeconds * 1000) + MatchEndSettings{}.UnverifiedMarginMs;
    while (world.now < closesAt - 200) world.Step(100);
    // The loop stops 100 to 200 ms before closesAt, so the 300 ms step below lands 100 to 200 ms
    // after it.
    ASSERT_NE(world.TheRoom(), nullptr) << "closed before its time";
    // Peer 2 dropped at 1 s and its seat lasts 240 s, so this check needs a closing time below
    // about 241 s. A much larger margin would break it.
    EXPECT_NE(world.TheRoom()->FindActor(2), nullptr) << "the seat stays while the match may still run";
    world.Step(300);
    EXPECT_EQ(world.TheRoom(), nullptr);
    EXPECT_EQ(world.rooms->Count(), 0u);
    EXPECT_EQ(world.sink.leftRoom[1], 1);
    std::lock_guard lock(world.mutex);
    EXPECT_TRUE(world.reported.empty());
}

// With verification off, a match whose players have all gone closes a while after, not at their first drop.
TEST(MatchRooms, AnUnverifiedMatchClosesWhenItsPlayersHaveGone) {
    MatchWorld world(MatchEndSettings{}, false);
    world.Step(1000);
    world.host.Disconnect(1);
    world.host.Disconnect(2);
    world.Step(100);
    // Leaves at least 100 ms of the wait, whether it is counted from the drop or from the tick
    // that first saw the room empty.
    world.Step(MatchEndSettings{}.UnverifiedEmptyMs - 200);
    ASSERT_NE(world.TheRoom(), nullptr) << "a player may still come back";
    // A new connection under the first player's account, which is how a returning player looks to
    // the host.
    world.host.Connect(7, "player1", "P1");
    Msg::EnterRoom back;
    back.Name = kRoom;
    world.host.Handle(7, ClientMessage{back});
    world.Step(100);
    // A full wait on top of the one nearly used up: had the return not cancelled the first, the
    // room would be gone by now.
    world.Step(MatchEndSettings{}.UnverifiedEmptyMs);
    ASSERT_NE(world.TheRoom(), nullptr) << "a player came back";
    world.host.Disconnect(7);
    world.Step(100);
    world.Step(MatchEndSettings{}.UnverifiedEmptyMs);
    EXPECT_EQ(world.TheRoom(), nullptr);
    EXPECT_EQ(world.rooms->Count(), 0u);
}

// Plays a whole match into a verifier from its configuration bytes, the slots' data on the first tick and empty
// inputs after it, until the verifier has settled it or the mode's window has passed.
void PlayInto(MatchVerifier& verifier, Verification& match, const Lockstep::RuntimeConfig& config) {
    // The slots' data is taken from the configuration passed in and not from a fresh match, so
    // after a forgery the first tick still agrees with the configuration.
    Lockstep::TickInput first = Lockstep::HeadlessMatch::Input(1);
    first.Players.resize(kPlayers);
    for (int32_t slot = 0; slot < kPlayers; ++slot)
        first.Players[static_cast<size_t>(slot)].Data = config.players[static_cast<size_t>(slot)].ToByteArray();
    std::vector<Lockstep::TickInput> batch{first};
    // (180 + 30) * 60 = 12600 ticks, half a minute past the window, so a match that never settles
    // still ends the loop.
    const int32_t last = (Lockstep::kTeamStarWindowSeconds + 30) * 60;
    for (int32_t tick = 2; tick <= last && match.Now() == Verification::State::Running; ++tick) {
        batch.push_back(Lockstep::HeadlessMatch::Input(tick));
        batch.back().Players.resize(kPlayers);
        // Feeds 600 ticks at a time, first 1 to 600, then 601 to 1200; the second condition sends
        // off whatever is left at the last tick. The state moves on in the drain, so the loop
        // notices an end or a failure at a batch's edge.
        if (batch.size() < 600 && tick < last) continue;
        verifier.Feed(match, batch);
        batch.clear();
        verifier.Drain();
    }
}

// The master writes the configuration, but the backend's record of the match decides its mode and who plays on
// which side: a configuration that disagrees is verified for nobody, whatever it plays.
TEST(MatchVerifier, TheBackendsRecordDecidesTheModeAndTheLineUp) {
    // Both accounts share the party pa and so must stand on one side. Each other record below is a
    // copy of this one with one thing changed.
    const MatchRecord honest{.inGameMode = 0, .custom = false, .partyOf = {{"a", "pa"}, {"b", "pa"}}};
    // The refusal is a fragment looked for in Failure(), so a forgery should break one rule only,
    // or another refusal may come first.
    struct Case {
        const char* name;
        std::optional<MatchRecord> record;
        std::function<void(Lockstep::RuntimeConfig&)> forge;
        const char* refusal;  // none: verified
    };
    auto strangers = honest;
    strangers.partyOf.erase("b");
    auto king = honest;
    king.inGameMode = 5;
    auto custom = honest;
    custom.custom = true;
    // The second player owns its hero at level 9.
    QuietLog drawLog;
    // The hero type is read from a match of the same options as the one each case builds, so the
    // owned level belongs to the hero the second player really plays.
    auto levelled = honest;
    levelled.heroLevels["b"][static_cast<int32_t>(
        Lockstep::HeadlessMatch(TeamStar(), drawLog).Config().players[1].heroType)] = 9;
    // It owns its first skill at level 4.
    levelled.skillLevels["b"][static_cast<int32_t>(
        Lockstep::HeadlessMatch(TeamStar(), drawLog).Config().players[1].skillType1)] = 4;
    // Both players are past their first battles with bots, or one is not.
    auto veterans = honest;
    // The limit itself already counts as past the first battles; one battle fewer, as for the
    // newcomer, does not.
    veterans.battles = {{"a", Rules::kBattlesWithBotsOnly}, {"b", 40}};
    auto newcomer = veterans;
    newcomer.battles["b"] = Rules::kBattlesWithBotsOnly - 1;
    const auto bronzeBots = [](Lockstep::RuntimeConfig& c) {
        for (auto& bot : c.bots) bot.BotLevel = Lockstep::BotLevel::BRONZE;
    };
    // A single tutorial bot among bronze ones, to show that one is enough for the refusal.
    const auto oneTutorialBot = [&](Lockstep::RuntimeConfig& c) {
        bronzeBots(c);
        c.bots.back().BotLevel = Lockstep::BotLevel::TUTORIAL;
    };
    const Rules::BotRow top = Rules::BotTopLevels();
    // The second player changes sides with a bot.
    const auto swapSides = [](Lockstep::RuntimeConfig& c) {
        // An exchange keeps the size of both sides, so only the party rule is broken. The same
        // forgery passes under the custom record.
        c.players[1].teamId = Lockstep::TeamId::RED;
        c.bots.back().teamId = Lockstep::TeamId::BLUE;
    };
    const std::vector<Case> cases = {
        {"honest", honest, nullptr, nullptr},
        {"no record", std::nullopt, nullptr, "the backend matched no match"},
        {"another mode", king, nullptr, "plays mode 0, the backend matched mode 5"},
        {"a player not matched", strangers, nullptr, "driven by b, whom the backend did not match"},
        {"a party split", honest, swapSides, "the party pa is split"},
        {"a custom battle's sides", custom, swapSides, nullptr},
        {"a team too large", honest,
         [](Lockstep::RuntimeConfig& c) {
             // The two players are already on blue, so the four bots bring it to the 6 heroes the
             // refusal names.
             for (auto& bot : c.bots) bot.teamId = Lockstep::TeamId::BLUE;
         },
         "team 1 holds 6 heroes"},
        {"a hero above its owned level", honest, [](Lockstep::RuntimeConfig& c) { c.players[1].heroLevel = 9; },
         "b plays hero"},
        {"a hero at its owned level", levelled, [](Lockstep::RuntimeConfig& c) { c.players[1].heroLevel = 9; },
         nullptr},
        {"a skill above its owned level", levelled, [](Lockstep::RuntimeConfig& c) { c.players[1].skill1Level = 5; },
         "b plays skill"},
        {"a skill not owned above level 1", honest, [](Lockstep::RuntimeConfig& c) { c.players[1].skill2Level = 2; },
         "at level 2, above the 1 it owns"},
        {"skills at their owned levels", levelled,
         [](Lockstep::RuntimeConfig& c) {
             // Level 4 is just what the record grants for the first skill. The second has no entry
             // and counts as owned at level 1, so 1 passes here and 2 is refused in the case
             // before.
             c.players[1].skill1Level = 4;
             c.players[1].skill2Level = 1;
         },
         nullptr},
        {"bots at the top of the bots' rows", honest,
         [&](Lockstep::RuntimeConfig& c) {
             // Levels equal to the top pass; the next two cases raise a single bot by one step to
             // find the edge.
             for (auto& bot : c.bots) {
                 bot.heroLevel = static_cast<uint8_t>(top.heroLevel);
                 bot.skill1Level = static_cast<uint8_t>(top.skill1Level);
                 bot.skill2Level = static_cast<uint8_t>(top.skill2Level);
             }
         },
         nullptr},
        {"a bot's hero above the bots' rows", honest,
         [&](Lockstep::RuntimeConfig& c) { c.bots[0].heroLevel = static_cast<uint8_t>(top.heroLevel + 1); },
         "above the bots' top"},
        {"a bot's skill above the bots' rows", honest,
         [&](Lockstep::RuntimeConfig& c) { c.bots[0].skill2Level = static_cast<uint8_t>(top.skill2Level + 1); },
         "plays its skills at levels"},
        {"bronze bots against players past their first battles", veterans, bronzeBots, nullptr},
        {"a tutorial bot against players past their first battles", veterans, oneTutorialBot, "below bronze"},
        {"a tutorial bot beside a newcomer", newcomer, oneTutorialBot, nullptr},
        {"a custom battle's tutorial bot",
         [&] {
             // The veterans' record that refuses a tutorial bot above; only the custom mark
             // differs, so that alone lifts the rule.
             auto r = veterans;
             r.custom = true;
             return std::optional<MatchRecord>(r);
         }(),
         oneTutorialBot, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case because the verifier takes it by move. Its hook refers to the
        // case, which outlives the verifier made in the same pass.
        VerifierContent content = SmallContent();
        content.matchRecord = [&](const std::string& room) {
            EXPECT_EQ(room, kRoom);
            return c.record;
        };
        std::vector<VerifiedMatch> reported;
        MatchVerifier verifier(std::move(content), [&](const VerifiedMatch& m) { reported.push_back(m); });
        QuietLog log;
        Lockstep::HeadlessMatch match(TeamStar(), log);
        Lockstep::RuntimeConfig config = match.Config();
        // A case with nullptr holds an empty function, and calling that would throw.
        if (c.forge) c.forge(config);
        // The accounts are in slot order: a drives slot 0 and b slot 1. Begin gives back a
        // verification even for a forged configuration; the refusal shows in its state later.
        auto verification = verifier.Begin(kRoom, Lockstep::RuntimeConfig::ToByteArray(config), kPlayers, {"a", "b"});
        PlayInto(verifier, *verification, config);
        if (!c.refusal) {
            EXPECT_EQ(verification->Now(), Verification::State::Ended) << verification->Failure();
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_EQ(reported[0].players.size(), 2u);
        } else {
            EXPECT_EQ(verification->Now(), Verification::State::Failed);
            EXPECT_NE(verification->Failure().find(c.refusal), std::string::npos) << verification->Failure();
            EXPECT_TRUE(reported.empty());
        }
    }
}

// As a matched match begins, the backend is told the side each of its players starts on, by account.
TEST(MatchVerifier, TellsTheSidesOfTheMatchedPlayersAsTheMatchBegins) {
    VerifierContent content = SmallContent();
    content.matchRecord = [](const std::string&) {
        // Two parties, so the players may stand on different sides in a match that is not custom.
        return MatchRecord{.inGameMode = 0, .custom = false, .partyOf = {{"a", "pa"}, {"b", "pb"}}};
    };
    std::vector<std::pair<std::string, std::map<std::string, int32_t>>> told;
    content.matchStarted = [&](const std::string& room, const std::map<std::string, int32_t>& teamOf) {
        told.emplace_back(room, teamOf);
    };
    MatchVerifier verifier(std::move(content), [](const VerifiedMatch&) {});
    QuietLog log;
    Lockstep::HeadlessMatch match(TeamStar(), log);
    Lockstep::RuntimeConfig config = match.Config();
    // Puts the two accounts on different sides, so a mix-up of slots or accounts would show in the
    // map.
    config.players[1].teamId = Lockstep::TeamId::RED;
    auto verification = verifier.Begin(kRoom, Lockstep::RuntimeConfig::ToByteArray(config), kPlayers, {"a", "b"});
    PlayInto(verifier, *verification, config);
    ASSERT_EQ(told.size(), 1u) << "once, at the start";
    EXPECT_EQ(told[0].first, kRoom);
    const std::map<std::string, int32_t> sides{{"a", static_cast<int32_t>(config.players[0].teamId)},
                                               {"b", static_cast<int32_t>(Lockstep::TeamId::RED)}};
    EXPECT_EQ(told[0].second, sides);
}

// The titles' runs of kills: each kill within six seconds of the one before goes on with the run, a later one
// starts anew; two kills in one frame are both in it.
TEST(MatchVerifier, CountsTheLongestRunOfQuickKillsOfEachSlot) {
    constexpr int32_t kRate = 60;
    KillRuns runs;
    struct Seen {
        // Kills is the slot's total so far, not the number made on that tick.
        int32_t slot, kills, tick;
    };
    // Slot 0: the kill at 460 comes exactly 360 ticks after the one at 100 and makes a run of 2;
    // the one at 821 is 361 later and starts again at 1; at 880 the total jumps from 3 to 5, so
    // the run grows to 3. Slot 1: 411 is 361 after 50, so the run stays at 1, and the unchanged
    // total at 9000 adds nothing.
    for (const Seen& seen :
         {Seen{0, 1, 100}, Seen{0, 2, 100 + 6 * kRate}, Seen{0, 3, 100 + 12 * kRate + 1}, Seen{0, 5, 100 + 13 * kRate},
          Seen{1, 1, 50}, Seen{1, 2, 50 + 6 * kRate + 1}, Seen{1, 2, 9000}})
        runs.Saw(seen.slot, seen.kills, seen.tick, kRate);
    EXPECT_EQ(runs.Longest(0), 3) << "two at once after a gap of six seconds and a frame";
    EXPECT_EQ(runs.Longest(1), 1) << "a frame too late";
    EXPECT_EQ(runs.Longest(7), 0) << "a slot that never killed";
}

TEST(MatchVerifier, GivesUpAMatchItCannotPlay) {
    std::vector<VerifiedMatch> reported;
    MatchVerifier verifier(SmallContent(), [&](const VerifiedMatch& m) { reported.push_back(m); });
    // Three bytes that are no configuration: Begin still returns an object that can be fed, and
    // only its state tells of the failure.
    auto garbage = verifier.Begin("r1", {1, 2, 3}, 2, {"a", "b"});
    verifier.Feed(*garbage, std::vector<Lockstep::TickInput>{Lockstep::HeadlessMatch::Input(1)});
    QuietLog log;
    Lockstep::HeadlessMatch match(TeamStar(), log);
    auto skipping = verifier.Begin("r2", Lockstep::RuntimeConfig::ToByteArray(match.Config()), 2, {"a", "b"});
    // The configuration is good, but ticks must come without a gap from 1, and this first one is
    // 5.
    Lockstep::TickInput late = Lockstep::HeadlessMatch::Input(5);
    late.Players.resize(2);
    verifier.Feed(*skipping, std::vector<Lockstep::TickInput>{late});
    verifier.Drain();
    EXPECT_EQ(garbage->Now(), Verification::State::Failed);
    EXPECT_EQ(skipping->Now(), Verification::State::Failed);
    EXPECT_NE(skipping->Failure().find("tick 5"), std::string::npos) << skipping->Failure();
    EXPECT_TRUE(reported.empty());
}

// A match plays the hero rows of the tables version its configuration names, as the server kept them; a version
// the server never gave out is not played by the rows of another.
TEST(MatchVerifier, PlaysTheTablesVersionOfTheMatch) {
    std::ifstream in(FRACAS_CONTENT_FILES "/tables/hero_stats.json", std::ios::binary);
    const std::string heroes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    VerifierContent content = SmallContent();
    std::vector<uint32_t> asked;
    content.matchTables = [&](uint32_t version) -> std::optional<Lockstep::MatchTables> {
        // Notes each lookup, so the test can tell that both versions were asked for, once each and
        // in the order the matches began.
        asked.push_back(version);
        if (version != 3) return std::nullopt;
        return Lockstep::MatchTables{
            .version = 3, .heroes = Lockstep::ReadMatchHeroRows(heroes), .skills = {}, .heroUpgrades = {}};
    };
    MatchVerifier verifier(std::move(content), [](const VerifiedMatch&) {});
    std::vector<std::shared_ptr<Verification>> matches;
    // Both matches carry the same hero rows and differ only in the version number, so the second
    // can fail for nothing but its version.
    for (uint32_t version : {3u, 4u}) {
        Lockstep::SimOptions options = TeamStar();
        options.tables = {
            .version = version, .heroes = Lockstep::ReadMatchHeroRows(heroes), .skills = {}, .heroUpgrades = {}};
        QuietLog log;
        Lockstep::HeadlessMatch match(options, log);
        matches.push_back(verifier.Begin("v" + std::to_string(version),
                                         Lockstep::RuntimeConfig::ToByteArray(match.Config()), 2, {"a", "b"}));
        Lockstep::TickInput first = Lockstep::HeadlessMatch::Input(1);
        first.Players.resize(2);
        verifier.Feed(*matches.back(), std::vector<Lockstep::TickInput>{first});
    }
    // One drain settles both matches, and the failure of the second leaves the first running.
    verifier.Drain();
    EXPECT_EQ(asked, (std::vector<uint32_t>{3, 4}));
    EXPECT_EQ(matches[0]->Now(), Verification::State::Running) << matches[0]->Failure();
    // Just the one tick fed above has been played.
    EXPECT_EQ(matches[0]->SimulatedTick(), 1);
    EXPECT_EQ(matches[1]->Now(), Verification::State::Failed);
    EXPECT_NE(matches[1]->Failure().find("tables of version 4, which this server never gave out"), std::string::npos)
        << matches[1]->Failure();
}

}  // namespace
}  // namespace Server
