/*
 * Drives the party controllers of the different game modes, and the manager that picks one,
 * through creating, joining, regrouping after a battle and leaving. Backend traffic goes through a
 * held service: a request waits there until the test answers it, so the state can be checked both
 * before and after the reply. Most tests first create a local party for the same player, "u1",
 * since a controller without a party ignores or refuses much of what follows. The rest cover the
 * rewards some modes book themselves and the rules for entering an event's party.
 */
#include "client/social/matchmaking/party_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "client/social/matchmaking/online_party.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

// The local player in most tests below. The id "u1" is what the host and member checks compare
// with.
PartyMember Me() {
    PartyMember me;
    me.id = "u1";
    me.displayName = "Sam";
    return me;
}

TEST(PartyController, ALocalPartyIsOneMemberWhoMaySearchAtOnce) {
    RankedBattlePartyController party;
    EXPECT_TRUE(party.CreateParty(Me()));
    EXPECT_FALSE(party.CreateParty(Me())) << "already in a party";
    EXPECT_EQ(party.GetPlayersCount(), 1);
    EXPECT_EQ(party.HostId(), "u1");
    // std::stoi would accept "0123" or "123x" as well, so the id is also turned back into text and
    // compared, which rules out leading zeros and trailing characters.
    const int32_t id = std::stoi(party.PartyId());
    EXPECT_GE(id, 1000) << party.PartyId();
    EXPECT_LE(id, 99999) << party.PartyId();
    EXPECT_EQ(party.PartyId(), std::to_string(id)) << "a plain number";
    EXPECT_TRUE(party.AbleToFindMatch());
    party.ResetData();
    EXPECT_TRUE(party.PartyId().empty());
    // A member without an id is a caller's error and throws, unlike a second create, which just
    // returns false. The party was reset first, so being in one already cannot be the reason.
    EXPECT_THROW(party.CreateParty(PartyMember{}), std::invalid_argument);
}

// A forced reset leaves the party, except one regrouping after a battle that is still loading, which stays
// unless it is a custom battle's.
TEST(PartyController, AForcedResetKeepsAPlayAgainPartyStillLoadingOutsideCustomBattles) {
    struct Case {
        bool playAgain, doneLoading, custom, kept;
    };
    // Only the third row is kept: playing again, not done loading and not custom. Each other row
    // breaks at least one of these conditions.
    for (const Case& c : {Case{false, false, false, false}, Case{true, true, false, false},
                          Case{true, false, false, true}, Case{true, false, true, false}}) {
        RankedBattlePartyController ranked;
        CustomModePartyController custom;
        // The cast gives both branches the base type; the two controllers are different classes
        // and the conditional could not otherwise yield one reference.
        PartyController& party = c.custom ? static_cast<PartyController&>(custom) : ranked;
        ASSERT_TRUE(party.CreateParty(Me()));
        party.IsPlayAgain = c.playAgain;
        // IsLoading is set in every row, so it cannot be what tells a kept party from a dropped
        // one; IsDoneLoading is.
        party.IsLoading = true;
        party.IsDoneLoading = c.doneLoading;
        party.ResetWhenDisconnected();
        EXPECT_EQ(!party.PartyId().empty(), c.kept) << c.playAgain << c.doneLoading << c.custom;
        EXPECT_EQ(party.IsPlayAgain, c.kept);
    }
}

// SetPartyController returns false for a mode without parties and leaves the earlier choice
// standing, which the pointer comparison shows. Before any choice there is no controller at all,
// so callers have to expect null.
TEST(PartyManager, ModesWithoutPartiesKeepTheCurrentController) {
    NewPartyManager manager;
    EXPECT_EQ(manager.GetCurrentPartyController(), nullptr);
    ASSERT_TRUE(manager.SetPartyController(GameMode::KING));
    PartyController* king = manager.GetCurrentPartyController();
    EXPECT_EQ(king->MaxPlayers(), 1);
    EXPECT_FALSE(manager.SetPartyController(GameMode::DEATH_MATCH));
    EXPECT_EQ(manager.GetCurrentPartyController(), king);
    // Event properties belong to the special event's controller; giving them to another mode's
    // throws instead of being ignored. The event's own controller starts with type none until they
    // are set.
    EXPECT_THROW(king->SetSpecialEventProperties("e", SpecialEventType::esport), std::logic_error);
    ASSERT_TRUE(manager.SetPartyController(GameMode::SPECIAL_EVENT));
    PartyController* event = manager.GetCurrentPartyController();
    EXPECT_EQ(event->EventType(), SpecialEventType::none);
    event->SetSpecialEventProperties("e", SpecialEventType::hero_challenge);
    EXPECT_EQ(event->EventId(), "e");
    EXPECT_EQ(event->EventType(), SpecialEventType::hero_challenge);
    EXPECT_EQ(PartyModeOf(Lockstep::InGameMode::SQUAD_SURVIVAL), GameMode::SURVIVAL);
}

// The arena outlives ResetData but not the joining of another party: 7 is chosen, kept on leaving,
// then replaced by the first arena once party "p9" is joined.
TEST(CustomModeParty, ALocalPartyTakesItsArenaAtOnceABackendPartyAsksForIt) {
    CustomModePartyController party;
    party.ChangeArena(7);
    EXPECT_EQ(party.GetMapId(), CustomModePartyController::kFirstArena) << "no party, no change";
    ASSERT_TRUE(party.CreateParty(Me()));
    party.ChangeArena(7);
    party.ResetData();
    EXPECT_EQ(party.GetMapId(), 7) << "leaving keeps the arena";
    ASSERT_TRUE(party.JoinParty(Me(), "p9", "u2", {}));
    EXPECT_EQ(party.GetMapId(), CustomModePartyController::kFirstArena) << "a new party starts on arena 3";
    // A backend party's arena is the backend's: it is asked, and nothing changes until it answers.
    std::vector<int32_t> asked;
    // The hook only records the wish. The arena stays at the first one afterwards, so ChangeArena
    // must not set it itself when the backend decides.
    party.sendArena = [&](int32_t mapId) { asked.push_back(mapId); };
    party.ChangeArena(4);
    EXPECT_EQ(asked, std::vector<int32_t>{4});
    EXPECT_EQ(party.GetMapId(), CustomModePartyController::kFirstArena);

    // Modes differ in how they take an arena change: ranked treats it as an error and throws,
    // while survival accepts the call without complaint.
    RankedBattlePartyController ranked;
    EXPECT_THROW(ranked.ChangeArena(4), std::logic_error);
    SurvivalBattlePartyController survival;
    EXPECT_NO_THROW(survival.ChangeArena(4));
}

// The match takes the party over from the lobby: a custom battle's party comes back from it with the host it
// had and the arena it chose, and an arena out of range is not taken.
TEST(CustomModeParty, APartyTakenIntoItsMatchKeepsItsHostAndArena) {
    // Each pair is the arena given and the arena kept. 1 and 9 are taken as they are; 0 and 12
    // fall outside the range and leave the party on arena 3.
    for (const auto& [given, kept] : {std::pair{1, 1}, std::pair{9, 9}, std::pair{0, 3}, std::pair{12, 3}}) {
        SCOPED_TRACE(given);
        CustomModePartyController party;
        OnlineParty online;
        online.userId = "u1";
        online.name = "room";
        online.partyId = "p9";
        online.hostId = "u2";
        online.size = 2;
        PartyMember host;
        host.id = "u2";
        // Only the host is listed as a member; the local player comes in separately through Me().
        // Both have a side below, so blue counts two players although the list holds one.
        online.members = {host};
        online.custom = true;
        online.sides = {{"u1", Lockstep::TeamId::BLUE}, {"u2", Lockstep::TeamId::BLUE}};
        online.redBots = 3;
        online.mapId = given;
        ASSERT_TRUE(JoinOnlineParty(party, Me(), online));
        EXPECT_EQ(party.HostId(), "u2");
        EXPECT_EQ(party.GetMapId(), kept);
        EXPECT_EQ(party.GetTeamPlayerCount(Lockstep::TeamId::BLUE), 2);
        EXPECT_EQ(party.GetTeamBotCount(Lockstep::TeamId::RED), 3);
    }
}

using GameTest::HeldService;

// Builds a JSON object from key and value pairs, so that replies can be written inline and nested
// in one another.
Base::JsonValue Object(std::initializer_list<std::pair<const char*, Base::JsonValue>> members) {
    Base::JsonValue value = Base::JsonValue::MakeObject();
    for (const auto& [key, member] : members) value.Set(key, member);
    return value;
}

// Each row expects either a notice or a dialog, and comparing the optionals also checks that the
// other one is absent. The last row sends an error without a code, which has to end in the
// unknown-error notice.
TEST(PartyController, APlayAgainErrorSaysWhyAndLeavesThePartyKeepingWhereItWasToRegroup) {
    struct Case {
        std::optional<int64_t> code;
        std::optional<ELZel> notice;
        std::optional<EDialogType> dialog;
    };
    for (const Case& c :
         {Case{-8, ELZel::PARTY_JOIN_ERROR_EVENT_MAX_BATTLE, {}}, Case{-11, ELZel::SE_CHALLENGE_ROUND_END, {}},
          Case{-12, {}, EDialogType::DIALOG_609}, Case{{}, ELZel::PARTY_ERROR_UNKNOWN, {}}}) {
        HeldService service;
        RankedBattlePartyController party;
        party.CreateParty(Me());
        party.IsPlayAgain = true;
        party.playAgainPartyId = "m7-BLUE";
        party.waitingForPartyTimeLeft = 12;
        std::optional<PlayAgainAnswer> answer;
        // KING is passed on purpose while the party is a ranked one, so the request shows which of
        // the two modes is sent.
        party.JoinPlayAgainParty("m7-BLUE", GameMode::KING, service, [&](const PlayAgainAnswer& a) { answer = a; });
        // Loading is set as soon as the request goes out, before any reply, and the failed reply
        // has to clear it again.
        EXPECT_TRUE(party.IsLoading);
        ASSERT_EQ(service.sent.size(), 1u);
        const Backend::EventRequest& sent = service.sent[0];
        EXPECT_EQ(sent.EventKey(), "PlayFindMatchAgain");
        // The attributes are compared as text, so their order counts too. A party outside events
        // sends "none" for both event fields.
        EXPECT_EQ(sent.ToJson().Find("attributes")->ToText(),
                  R"({"partyId":"m7-BLUE","teamType":"RANKED","eventId":"none","eventType":"none"})")
            << "the party's own mode goes, not the one passed";
        Base::JsonValue errors = Object({{"error", "refused"}});
        if (c.code) errors.Set("errorCode", *c.code);
        service.AnswerNext(Backend::Reply::Error(errors));
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->joined);
        EXPECT_EQ(answer->notice, c.notice);
        EXPECT_EQ(answer->dialog, c.dialog);
        EXPECT_FALSE(party.IsLoading || party.IsDoneLoading || party.IsPlayAgain);
        EXPECT_TRUE(party.PartyId().empty());
        // The party id and the seconds left survive the reset, so the player can still try to
        // regroup with the same party.
        EXPECT_EQ(party.playAgainPartyId, "m7-BLUE");
        EXPECT_EQ(party.waitingForPartyTimeLeft, 12);
    }
}

TEST(PartyController, TheFirstBackHostsTheRegroupedPartyAndTheOthersReadItsMembers) {
    HeldService service;
    RankedBattlePartyController creator;
    creator.CreateParty(Me());
    creator.playAgainPartyId = "m7-BLUE";
    bool joined = false;
    creator.JoinPlayAgainParty(creator.playAgainPartyId, GameMode::RANKED, service,
                               [&](const PlayAgainAnswer& a) { joined = a.joined; });
    // The reply carries nothing but isCreator, so the party's id has to come from the request and
    // its host from the local player.
    service.AnswerNext(Backend::Reply::Success(Object({{"isCreator", true}})));
    EXPECT_TRUE(joined);
    EXPECT_EQ(creator.PartyId(), "m7-BLUE");
    EXPECT_EQ(creator.HostId(), "u1");

    RankedBattlePartyController member;
    member.CreateParty(Me());
    member.playAgainPartyId = "m7-BLUE";
    // The callback is empty here, and the reply must still be applied to the party. The local
    // party created above gives way to the regrouped one.
    member.JoinPlayAgainParty(member.playAgainPartyId, GameMode::RANKED, service, {});
    Base::JsonValue members = Base::JsonValue::MakeArray();
    // The backend lists the local player among the members as well. The reader has to skip "u1",
    // or the player would show up as their own team mate.
    members.Push(Object({{"id", "u1"}, {"displayName", "Sam"}}));
    members.Push(Object({{"id", "u2"},
                         {"displayName", "Kit"},
                         {"scriptData", Object({{"heroUsing", int64_t{3}}, {"status", int64_t{4}}})}}));
    service.AnswerNext(Backend::Reply::Success(
        Object({{"isCreator", false}, {"teamId", "m7-BLUE"}, {"owner", "u2"}, {"members", members}})));
    // The host is the reply's owner, u2, and not the local player who had hosted the party created
    // before.
    EXPECT_EQ(member.HostId(), "u2");
    ASSERT_EQ(member.GetOtherPlayers().size(), 1u) << "the local player is no other member";
    EXPECT_EQ(member.GetOtherPlayers().at("u2").displayName, "Kit");
    EXPECT_EQ(member.GetOtherPlayers().at("u2").heroUsing, static_cast<Lockstep::HeroType>(3))
        << "a regrouped member shows the hero its profile names";
    // The ready state comes from the status in the member's scriptData; with the value sent here,
    // u2 counts as ready.
    EXPECT_EQ(member.GetReadyPlayers(), std::vector<std::string>{"u2"});
}

// A party dropped while its play-again request is out (the player left the menu) hears nothing of the reply.
TEST(PartyController, APlayAgainReplyAfterThePartyWentDoesNothing) {
    HeldService service;
    int answered = 0;
    // Held by a unique_ptr so that it can be destroyed in the middle of the test. The service
    // outlives it and still holds the request, so the late reply must not touch the destroyed
    // controller or call its callback.
    auto party = std::make_unique<RankedBattlePartyController>();
    party->CreateParty(Me());
    party->JoinPlayAgainParty("m7-BLUE", GameMode::RANKED, service, [&](const PlayAgainAnswer&) { ++answered; });
    party.reset();
    service.AnswerNext(Backend::Reply::Success(Object({{"isCreator", true}})));
    EXPECT_EQ(answered, 0);
}

TEST(PartyController, ThePlayAgainCountdownDropsASecondAtATimeAndStopsBelowOne) {
    SurvivalBattlePartyController party;
    party.waitingForPartyTimeLeft = 2;
    // Five seconds pass before the timer is started. They must not be saved up either, or the
    // first 0.6 after the start would already take a second off.
    party.UpdatePlayAgain(5.0f);
    EXPECT_EQ(party.waitingForPartyTimeLeft, 2) << "not started";
    party.startPlayAgainTimer = true;
    party.UpdatePlayAgain(0.6f);
    EXPECT_EQ(party.waitingForPartyTimeLeft, 2);
    // 0.6 and 0.6 add up to 1.2, which passes a whole second and takes the count from 2 to 1.
    party.UpdatePlayAgain(0.6f);
    EXPECT_EQ(party.waitingForPartyTimeLeft, 1);
    // One call takes off one second at most, however long the frame was: 1.5 brings the count from
    // 1 to 0, and the timer still runs.
    party.UpdatePlayAgain(1.5f);
    EXPECT_EQ(party.waitingForPartyTimeLeft, 0) << "what passed a whole second is dropped";
    EXPECT_TRUE(party.startPlayAgainTimer);
    // With the count at zero, the next full second switches the timer off instead of counting
    // further down.
    party.UpdatePlayAgain(1.0f);
    EXPECT_FALSE(party.startPlayAgainTimer);
}

// The tutorial's party is a local custom battle: the player on blue with two bots, three against it, always able
// to start, and a win of 80 battle keys, 30 trophies and 9 experience whatever the battle's result.
TEST(TutorialParty, StartsWithItsBotsAndBooksItsOwnWin) {
    NewPartyManager parties;
    ASSERT_TRUE(parties.SetPartyController(GameMode::TUTORIAL));
    // The manager hands out the base type; the cast also proves that the tutorial mode has a
    // controller class of its own.
    auto* tutorial = dynamic_cast<TutorialPartyController*>(parties.GetCurrentPartyController());
    ASSERT_NE(tutorial, nullptr);
    PartyMember me;
    me.id = "me";
    ASSERT_TRUE(tutorial->CreateParty(me));
    EXPECT_EQ(tutorial->gameMode(), GameMode::TUTORIAL);
    EXPECT_EQ(tutorial->LocalTeam(), Lockstep::TeamId::BLUE);
    EXPECT_EQ(tutorial->GetTeamBotCount(Lockstep::TeamId::BLUE), 2);
    EXPECT_EQ(tutorial->GetTeamBotCount(Lockstep::TeamId::RED), 3);
    // The mate is added with default values and so is not ready. The tutorial has to stay
    // startable all the same.
    PartyMember mate;
    mate.id = "mate";
    tutorial->AddOtherPlayer(mate);
    EXPECT_TRUE(tutorial->AbleToFindMatch()) << "even with a member not ready";
    // The flag asks for the tutorial's fake data. This controller gives the same win either way,
    // whereas the custom one below depends on it.
    for (bool fake : {false, true})
        EXPECT_EQ(tutorial->OwnBattleEndReward(fake),
                  (RewardBattleEnd{.result = 1, .exp = 9, .trophieChange = 30, .battleKey = 80}));

    // A custom battle books its own reward only on the tutorial's fake data; the paid modes never do.
    CustomModePartyController custom;
    // No reward of its own comes back as an empty result, not as a reward of zeros, so callers can
    // tell the two apart.
    EXPECT_FALSE(custom.OwnBattleEndReward(false));
    EXPECT_EQ(custom.OwnBattleEndReward(true), (RewardBattleEnd{.exp = 10, .battleKey = 100}));
    EXPECT_FALSE(RankedBattlePartyController().OwnBattleEndReward(true));
}

TEST(PartyManager, AnEventPartyIsOpenToPlayersOfTheEventWhoseRunIsNotOver) {
    EventStanding standing;
    standing.joined = {"hc", "es"};
    // Writes the wins and losses into the shared standing and asks again. Both numbers are
    // overwritten on each call, so the calls do not add up.
    auto hero = [&](int32_t wins, int32_t losses) {
        standing.heroChallenges["hc"].winCount = wins;
        standing.heroChallenges["hc"].loseCount = losses;
        return NewPartyManager::IsAbleToJoinEventParty("hc", SpecialEventType::hero_challenge, standing);
    };
    // Twelve wins or three losses end the run, each on its own. 11 wins with 2 losses is one short
    // of both and still gets in, with 0 meaning no objection.
    EXPECT_EQ(hero(12, 0), kEventRoundEnded);
    EXPECT_EQ(hero(0, 3), kEventRoundEnded);
    EXPECT_EQ(hero(11, 2), 0);
    // Esport events go by the battles left instead: none left refuses entry with the battle-count
    // code, and a single one is enough to be let in.
    standing.esportBattlesLeft["es"] = 0;
    EXPECT_EQ(NewPartyManager::IsAbleToJoinEventParty("es", SpecialEventType::esport, standing), kEventMaxBattleCount);
    standing.esportBattlesLeft["es"] = 1;
    EXPECT_EQ(NewPartyManager::IsAbleToJoinEventParty("es", SpecialEventType::esport, standing), 0);
    // The event has to be among the joined ones. "other" is not, and the empty standing below has
    // joined nothing, so even "hc" is refused there.
    EXPECT_EQ(NewPartyManager::IsAbleToJoinEventParty("other", SpecialEventType::hero_challenge, standing),
              kNotInSpecialEvent);
    EXPECT_EQ(NewPartyManager::IsAbleToJoinEventParty("hc", SpecialEventType::hero_challenge, EventStanding{}),
              kNotInSpecialEvent);
}

}  // namespace
}  // namespace Game
