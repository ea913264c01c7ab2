// The custom battle's lobby of the built content on the game's canvas, at a 16:9 and at a wide phone's shape,
// over a lobby whose backend is held by the test: the places of both sides, the host's controls, a bot removed
// from its place and the player's own change of side, the bubbles of a tap on a place and of the share, and the
// invitation of recent players.
#include "client/party/custom_battle/custom_battle_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "client/app/screen_types.h"
#include "client/party/invitations/invite_friend_popup.h"
#include "client/party/lobby/find_room_panel.h"
#include "client/party/lobby/hero_choice_screen.h"
#include "client/party/lobby/party_lobby.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/engine/scene/object.h"
#include "tests/client/match/interface_world.h"
#include "tests/client/social/menu_lobby.h"
#include "tests/client/ui_kit/english_texts.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

using Lockstep::TeamId;

// One canvas shape for the whole suite; the instantiation at the end gives its values, and the
// fixture reads them through GetParam().
struct ScreenSize {
    int width, height;
};

// A successful reply with the given JSON as its body. The default empty object serves requests
// whose answer carries nothing the test needs.
Backend::Reply Ok(const std::string& json = "{}") { return Backend::Reply::Success(Base::ParseJson(json)); }

// A test drives the screen, the screen acts through `links` on `lobby`, and the lobby's requests
// pile up in `service.sent`. Nothing is answered until the test calls AnswerNext, so each test
// decides when a change is confirmed. The lobby then calls `changed`, which redraws the screen.
class CustomBattleScreenTest : public ::testing::TestWithParam<ScreenSize>, protected GameTest::InterfaceWorld {
protected:
    // The canvas takes its size from the test's parameter. The lambdas below capture `this` and
    // read the fixture when they are called, so a test may change `clock`, `recent` or
    // `links.lobby` after construction and the popups see it.
    CustomBattleScreenTest() : InterfaceWorld(GetParam().width, GetParam().height) {
        services.texts = english.Get();
        AddScreenTypes(types, services.screen);
        links.lobby = &lobby;
        links.hero = [](int32_t hero) {
            // The index wraps round, so hero 1 and hero 4 are both "Viper". Heroes 0 and 1 are the
            // ones whose names the hero choice test reads back from the labels.
            static const char* const kNames[] = {"Redemption", "Viper", "Ysolde"};
            return LobbyHero{kNames[hero % 3], hero == 1 ? "ui/icons/avatars/cat" : "ui/icons/avatars/fox",
                             "ui/icons/rarity/epic"};
        };
        links.skillIcon = [](int32_t) { return std::string("ui/icons/skills/grape_shot"); };
        links.arenaName = [](int32_t) { return std::string("Pebble Beach"); };
        links.text = [this](ELZel key) { return LocalizeZelMgr::GetWork(english.Get(), key); };
        links.now = [this] { return clock; };
        // One way of sharing is enough to show that a row is built from the action and runs it:
        // taking "Guild" leaves "guild" in `shared`.
        links.shareActions = [this] {
            ShareToastView::Action guild;
            guild.text = "Guild";
            guild.run = [this] { shared.push_back("guild"); };
            return std::vector<ShareToastView::Action>{guild};
        };
        // The bubble is loaded under the parent the screen hands in, and Bubble() and TakeRow()
        // later find it by the name "share_toast" below the screen's own object.
        links.makeShareToast = [this](Engine::Object& parent) -> Engine::Object& {
            return Load("share_toast", parent);
        };
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        // Registered factories build the popups by name. This one hands the screen a pointer to
        // the fixture's `links`, not a copy, which is why a test can put another lobby behind the
        // screen by setting `links.lobby`.
        screens->RegisterPopup(CustomBattleScreen::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& made = Load("custom_battle", parent);
            CustomBattleScreen& custom = made.Require<CustomBattleScreen>();
            custom.links = &links;
            custom.openProfile = [this](const std::string& id) { profiles.push_back(id); };
            // An empty place leads here: the screen only asks for the invitation, and the same
            // manager opens it over the lobby from the factory registered below.
            custom.inviteFriends = [this] { screens->ShowPopup(PInviteFriend::kPopupName); };
            return made;
        });
        // Only the Recent tab ever has players. This makes it the fullest tab whenever `recent` is
        // filled, and leaves the others to show their empty text.
        invites.players = [this](InviteTab tab) {
            return tab == InviteTab::Recent ? recent : std::vector<InviteCandidate>{};
        };
        // Before a party is open there is none to ask, so the null check comes first and the
        // answer is then no.
        invites.inParty = [this](const std::string& id) {
            return lobby.Party() && lobby.Party()->CheckIsInMyParty(id);
        };
        invites.invite = [this](const std::string& id) { lobby.Invite(id); };
        invites.text = links.text;
        // A copy of the same lambda, still bound to this fixture: the lobby and the invitation
        // share one `clock`.
        invites.now = links.now;
        screens->RegisterPopup(PInviteFriend::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& made = Load("invite_friend", parent);
            PInviteFriend& popup = made.Require<PInviteFriend>();
            popup.links = &invites;
            // The row the list is made from is loaded under the popup itself and handed over as a
            // reference.
            popup.itemTemplate = Engine::Ref<Engine::Object>(Load("invite_friend_item", made));
            return made;
        });
        screens->RegisterPopup(RBFindRoom::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& made = Load("find_room", parent);
            // The count is taken before the lobby is asked, so `searches` tells how many names got
            // past the panel's own check, whatever the backend later says.
            made.Require<RBFindRoom>().onFindEvent = [this](const std::string& name, std::function<void(bool)> result) {
                ++searches;
                lobby.FindRoom(name, std::move(result));
            };
            return made;
        });
        heroes.activeHeroes = [] { return std::vector<int32_t>{0, 1, 2}; };
        // Hero 2 is listed but locked, which gives the choice an icon that must not react to a
        // press.
        heroes.canUse = [](int32_t hero) { return hero != 2; };
        heroes.hero = links.hero;
        heroes.skillIcons = [](int32_t) {
            return std::array<std::string, 3>{"ui/icons/skills/black_hole", "ui/icons/skills/grape_shot",
                                              "ui/icons/skills/close_up"};
        };
        // The skills are fixed here, so a test can recognise them in the message: the 4 comes back
        // as "s1".
        heroes.choose = [this](int32_t hero) { lobby.ChangeHero(hero, 4, 5, 0); };
        screens->RegisterPopup(HeroChoiseScreen::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& made = Load("hero_choise", parent);
            made.Require<HeroChoiseScreen>().links = &heroes;
            return made;
        });
        // The lobby is opened and answered before a popup exists, so `screen` may still be null
        // when a change is reported.
        lobby.changed = [this] {
            if (screen) screen->Redraw();
        };
    }

    // The host's custom party: the player on blue, Mate (ready) on red, two bots a side.
    void HostAFullParty() {
        // The order matters: the held request must be answered with party P1, owned by "me",
        // before the screen is shown over it and before messages about P1 arrive. Mate joins with
        // team 2, which is red. Filling up then adds four bots: each side has three places and one
        // player.
        lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR, GameMode::CUSTOM_MODE);
        service.AnswerNext(Ok(R"({"teamId": "P1", "owner": "me"})"));
        screen = dynamic_cast<CustomBattleScreen*>(&screens->ShowPopup(CustomBattleScreen::kPopupName));
        ASSERT_NE(screen, nullptr);
        lobby.OnMessage({"JoinParty", Base::ParseJson(R"({"partyId": "P1", "playerId": "M", "displayName": "Mate",
            "data": {"heroUsing": 1}, "team": 2})")});
        lobby.OnMessage({"ChangeInfoParty", Base::ParseJson(R"({"partyId": "P1", "playerId": "M", "ready": true})")});
        lobby.Custom()->FillPartyWithBots();
        service.AnswerNext(Ok());
        // Runs the interface for a moment, so that the popup has opened and its redraws are in
        // place before a test looks at it.
        Play(0.3);
    }
    // A member's custom party: `joining` accepted into Ayla's, Ayla hosting on blue with a bot, the player on red.
    void JoinAylasParty(PartyLobby& joining) {
        // The player first gets a party of its own, P0, and only then accepts the invitation into
        // P1. The two replies must come in that order. The second one describes the whole room:
        // Ayla and one bot on blue, "me" alone on red, so red's places 1 and 2 are empty.
        joining.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR, GameMode::CUSTOM_MODE);
        service.AnswerNext(Ok(R"({"teamId": "P0", "owner": "me"})"));
        joining.Accept({.invitorId = "A", .invitorName = "Ayla", .partyId = "P1", .gameMode = GameMode::CUSTOM_MODE});
        service.AnswerNext(Ok(R"({"teamId": "P1", "owner": "A", "teamRegion": 1, "team": 2,
            "blueTeamBotsCount": 1, "redTeamBotsCount": 0, "blueTeamMembers": ["A"], "redTeamMembers": ["me"],
            "members": [{"id": "A", "displayName": "Ayla", "scriptData": {}},
                        {"id": "me", "displayName": "Sam", "scriptData": {}}]})"));
        screen = dynamic_cast<CustomBattleScreen*>(&screens->ShowPopup(CustomBattleScreen::kPopupName));
        ASSERT_NE(screen, nullptr);
        Play(0.3);
    }
    // Builds the path from the side, the place and the part: (RED, 0, "info/ready") becomes
    // back/red/slot0/info/ready, and an empty part means the place itself. A hidden ancestor hides
    // the part too, and a path that is not found counts as hidden.
    bool Shown(TeamId team, int32_t index, const std::string& part) const {
        const Engine::Object* slot = (team == TeamId::BLUE ? blue() : red())
                                         .Find("slot" + std::to_string(index) + (part.empty() ? "" : "/" + part));
        return slot && slot->ActiveInHierarchy();
    }
    // Both sides are reached through `screen`, so one of the two party helpers has to run first.
    Engine::Object& blue() const { return *screen->Owner().Find("back/blue"); }
    Engine::Object& red() const { return *screen->Owner().Find("back/red"); }
    bool Active(const std::string& path) const {
        const Engine::Object* o = screen->Owner().Find(path);
        return o && o->ActiveInHierarchy();
    }
    // Needs at least one request sent, since it reads the last entry. It names the newest request,
    // answered or not.
    std::string LastKey() const { return service.sent.back().EventKey(); }
    // The bubble's rows shown now, and a tap on one.
    std::vector<std::string> Bubble() const {
        // An empty result covers a bubble that was never made as well as one that is closed. Only
        // rows switched on are listed, as the bubble may hold others that are not in use.
        std::vector<std::string> rows;
        const Engine::Object* made = screen->Owner().Find("share_toast");
        const ShareToastView* toast = made ? made->Get<ShareToastView>() : nullptr;
        if (!toast || !toast->IsActive()) return rows;
        for (const Engine::Ref<ShareToastItemView>& row : toast->Rows())
            if (row->Owner().ActiveSelf()) rows.push_back(row->txtValue->text);
        return rows;
    }
    // The bubble must exist. The index counts all of its rows, hidden ones included, and at()
    // throws for one past the end. The short play afterwards lets the row's action and the closing
    // take effect.
    void TakeRow(std::size_t index) {
        screen->Owner().Find("share_toast")->Require<ShareToastView>().Rows().at(index)->btnClick->clicked.Emit();
        Play(0.1);
    }
    // The size is part of the name, as in custom_battle_host_1280x720.png, so the two shapes do
    // not overwrite each other's pictures.
    std::string Shot(const std::string& name) const {
        return name + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
    }

    GameTest::EnglishTexts english;
    // The service and the parties are declared before the lobby because the lobby is built from
    // them; members are constructed in this order and destroyed in reverse.
    GameTest::HeldService service;
    NewPartyManager parties;
    PartyLobby lobby{GameTest::SamsLobbyNeeds(service, parties)};
    PartyLobbyLinks links;
    HeroChoiceLinks heroes;
    InviteFriendLinks invites;
    std::vector<InviteCandidate> recent;
    UIScreenManager* screens = nullptr;
    CustomBattleScreen* screen = nullptr;
    int searches = 0;
    // Seconds, moved by hand only. Play() runs the interface but leaves this alone, so waiting
    // times can be checked to the exact second.
    double clock = 0.0;
    std::vector<std::string> profiles, shared;
};

TEST_P(CustomBattleScreenTest, EachSideShowsItsPlayersThenItsBotsAndTheHostRunsTheLobby) {
    // Six places are taken: "me" and two bots on blue, Mate and two bots on red. That is why the
    // first checks expect no button for adding bots.
    HostAFullParty();
    Screenshot(Shot("custom_battle_host"));
    // Blue: the player (host), two bots; red: Mate, two bots.
    EXPECT_TRUE(screen->Slot(TeamId::BLUE, 0).IsMine());
    EXPECT_TRUE(Shown(TeamId::BLUE, 0, "info/crown"));
    EXPECT_TRUE(Shown(TeamId::BLUE, 0, "btnChangeTeam"));
    EXPECT_TRUE(Shown(TeamId::BLUE, 0, "info/skills")) << "the player's own skills";
    // Players come before bots on a side, so with one player the bots stand on places 1 and 2.
    for (int32_t i : {1, 2}) {
        EXPECT_TRUE(screen->Slot(TeamId::BLUE, i).IsBot()) << i;
        EXPECT_TRUE(Shown(TeamId::BLUE, i, "bot")) << i;
    }
    EXPECT_EQ(screen->Slot(TeamId::RED, 0).PlayerId(), "M");
    EXPECT_FALSE(Shown(TeamId::RED, 0, "info/skills")) << "an opponent's skills are hidden";
    EXPECT_TRUE(Shown(TeamId::RED, 0, "info/ready"));
    EXPECT_FALSE(Shown(TeamId::RED, 0, "btnChangeTeam"));
    EXPECT_FALSE(Active("back/btnAddBots")) << "no place left for a bot";
    EXPECT_TRUE(Active("back/btnFind"));
    EXPECT_FALSE(Active("back/btnReady"));
    EXPECT_TRUE(Active("back/arena/btnChangeArena"));

    // The host takes red's last bot out through the bubble of a tap on its place: that place invites again, and
    // bots may be added.
    screen->OnClickSlotRed2();
    // An assertion rather than an expectation, because the next line takes row 0 and needs it to
    // be there.
    ASSERT_EQ(Bubble(), (std::vector<std::string>{"Kick"}));
    TakeRow(0);
    EXPECT_EQ(LastKey(), "KickBotCustomBattle");
    service.AnswerNext(Ok());
    Play(0.1);
    EXPECT_TRUE(screen->Slot(TeamId::RED, 2).IsEmpty());
    EXPECT_TRUE(Shown(TeamId::RED, 2, "invite"));
    EXPECT_TRUE(Active("back/btnAddBots"));

    // The player crosses to red on the backend's word: now Mate is a mate and shows its skills.
    screen->OnClickChangeTeam();
    EXPECT_EQ(LastKey(), "ChangeCustomModeTeam");
    // The reply names the side, 2 for red, and the places are checked only after it.
    service.AnswerNext(Ok(R"({"team": 2})"));
    Play(0.1);
    // Red held Mate, a bot and an empty place. The player goes in after Mate and ahead of the bot,
    // on place 1. Blue keeps its two bots, which move up to places 0 and 1 and leave place 2
    // empty.
    EXPECT_TRUE(screen->Slot(TeamId::RED, 1).IsMine());
    EXPECT_TRUE(Shown(TeamId::RED, 0, "info/skills"));
    EXPECT_TRUE(screen->Slot(TeamId::BLUE, 0).IsBot());
    EXPECT_TRUE(screen->Slot(TeamId::BLUE, 2).IsEmpty());
    Screenshot(Shot("custom_battle_switched"));
}

TEST_P(CustomBattleScreenTest, AMemberSeesNoHostControls) {
    // An ASSERT inside a helper leaves only the helper. This wrapper ends the test as well, so
    // that a null `screen` is not used below.
    ASSERT_NO_FATAL_FAILURE(JoinAylasParty(lobby));
    Screenshot(Shot("custom_battle_member"));
    EXPECT_TRUE(Shown(TeamId::BLUE, 0, "info/crown"));
    EXPECT_TRUE(screen->Slot(TeamId::BLUE, 1).IsBot());
    EXPECT_TRUE(screen->Slot(TeamId::RED, 0).IsMine());
    for (const char* hostOnly : {"back/btnAddBots", "back/btnFind", "back/arena/btnChangeArena", "back/btnShareRoom"})
        EXPECT_FALSE(Active(hostOnly)) << hostOnly;
    EXPECT_TRUE(Active("back/btnReady"));
    // Looks the label up on each call, so the same path gives the new text after the button has
    // changed.
    const auto textOf = [&](const char* path) { return screen->Owner().Find(path)->Require<Engine::UiText>().text; };
    EXPECT_EQ(textOf("back/btnReady/label"), "Ready");
    EXPECT_EQ(textOf("back/arena/room"), "Room P1") << "the game's words, not the code's";
    // Ready, the player keeps its side: the switch goes, and the button takes the readiness back.
    screen->OnClickReady();
    // The request for readiness is left unanswered, yet the checks below expect the new state:
    // unlike a change of side, it shows without waiting for a reply.
    Play(0.1);
    EXPECT_FALSE(Shown(TeamId::RED, 0, "btnChangeTeam"));
    EXPECT_EQ(textOf("back/btnReady/label"), "Cancel");
}

TEST_P(CustomBattleScreenTest, AnotherRoomIsFoundByItsNameOrTheFindRoomPanelSaysWhy) {
    HostAFullParty();
    auto& panel = dynamic_cast<RBFindRoom&>(screens->ShowPopup(RBFindRoom::kPopupName));
    Play(0.3);
    auto& input = panel.Owner().Find("panel/ifInput")->Require<Engine::UiTextField>();
    // Spaces are no name: nothing is asked for.
    input.SetText("   ");
    // Taken after the party is set up, so the comparison below covers the press on the find button
    // alone.
    const std::size_t sent = service.sent.size();
    panel.OnClickFind();
    EXPECT_EQ(panel.Status(), RBFindRoom::kEmptyInput);
    EXPECT_EQ(searches, 0);
    EXPECT_EQ(service.sent.size(), sent);

    // A room the backend does not have keeps the panel open, the player in its own party.
    input.SetText("  R9  ");
    panel.OnClickFind();
    ASSERT_EQ(LastKey(), "JoinParty");
    // A copy of the message's attributes, so the checks do not depend on the list of sent
    // requests, which grows.
    const Base::JsonValue asked = *service.sent.back().ToJson().Find("attributes");
    EXPECT_EQ(asked.Find("teamId")->AsString(), "R9") << "the name trimmed";
    EXPECT_EQ(asked.Find("gameMode")->AsString(), "CUSTOM_MODE") << "only a custom battle's room";
    // The reply is an error, and its code "-4" is the one the panel reports as kNotFound.
    service.AnswerNext(Backend::Reply::Error(Base::ParseJson(R"({"error": "-4"})")));
    Play(0.1);
    Screenshot(Shot("find_room_not_found"));
    EXPECT_EQ(panel.Status(), RBFindRoom::kNotFound);
    EXPECT_TRUE(panel.Owner().ActiveInHierarchy());
    EXPECT_EQ(lobby.Party()->PartyId(), "P1");

    // One it has: the panel closes (a closed popup is gone at the frame's end) and the lobby is that room's.
    input.SetText("R7");
    // The panel goes away after closing, so `panel` must not be touched then. This reference can
    // still be asked: it tests false once the object is gone, and the check below accepts either a
    // vanished or a hidden panel.
    const Engine::Ref<Engine::Object> shown(panel.Owner());
    panel.OnClickFind();
    service.AnswerNext(Ok(R"({"teamId": "R7", "owner": "Z", "teamRegion": 1, "team": 2,
        "blueTeamBotsCount": 0, "redTeamBotsCount": 0, "blueTeamMembers": ["Z"], "redTeamMembers": ["me"],
        "members": [{"id": "Z", "displayName": "Zed", "scriptData": {}},
                    {"id": "me", "displayName": "Sam", "scriptData": {}}]})"));
    Play(0.5);
    // The names R9 and R7; the blank one never reached the lobby.
    EXPECT_EQ(searches, 2);
    EXPECT_FALSE(shown && shown->ActiveInHierarchy());
    EXPECT_EQ(lobby.Party()->PartyId(), "R7");
    EXPECT_TRUE(screen->Slot(TeamId::RED, 0).IsMine());
}

TEST_P(CustomBattleScreenTest, ThePlayersOwnPlaceTakesTheHeroChosenAndTheOthersAreTold) {
    HostAFullParty();
    EXPECT_TRUE(Shown(TeamId::BLUE, 0, "info/btnHero")) << "the own place opens the choice";
    EXPECT_FALSE(Shown(TeamId::RED, 0, "info/btnHero"));
    auto& choice = dynamic_cast<HeroChoiseScreen&>(screens->ShowPopup(HeroChoiseScreen::kPopupName));
    // Hero 1 stands for the one the place has now, so the choice should open with the item of
    // index 1 picked, named "Viper".
    choice.SetRefHud(1);
    Play(0.3);
    // The locked hero is listed too: three items, in the order 0, 1, 2 of `activeHeroes`.
    ASSERT_EQ(choice.Items().size(), 3u);
    ASSERT_NE(choice.Selected(), nullptr);
    EXPECT_EQ(choice.Selected()->HeroType(), 1) << "the place's hero is picked at once";
    EXPECT_EQ(choice.Owner().Find("back/picked/name")->Require<Engine::UiText>().text, "Viper");
    EXPECT_TRUE(choice.Items()[2]->Owner().Find("lock")->ActiveSelf());
    Screenshot(Shot("hero_choise"));

    // The picked icon and a locked one ignore presses; another icon is picked.
    HeroChoiseItem& picked = *choice.Items()[1];
    picked.OnPointerDown();
    choice.Items()[2]->OnPointerDown();
    EXPECT_EQ(choice.Selected(), &picked);
    choice.Items()[0]->OnPointerDown();
    EXPECT_EQ(choice.Selected()->HeroType(), 0);
    EXPECT_FALSE(picked.Owner().Find("selected")->ActiveSelf());

    // Picking icons only moves the mark. Confirming must send exactly one message, so the count is
    // taken just before it.
    const std::size_t sent = service.sent.size();
    const Engine::Ref<Engine::Object> shown(choice.Owner());
    choice.OnConfirmData();
    Play(0.3);
    ASSERT_EQ(service.sent.size(), sent + 1);
    EXPECT_EQ(LastKey(), "ChangeInfoParty");
    const Base::JsonValue told = *service.sent.back().ToJson().Find("attributes");
    // Hero 0 is the icon pressed last, and the 4 is the fixed skill from `heroes.choose`.
    EXPECT_EQ(told.Find("hero")->AsInt(), 0);
    EXPECT_EQ(told.Find("s1")->AsInt(), 4);
    EXPECT_FALSE(shown && shown->ActiveInHierarchy()) << "the choice closes";
    // No reply was given, so the player's own place shows the new hero as soon as the message is
    // out.
    EXPECT_EQ(screen->Owner().Find("back/blue/slot0/info/hero")->Require<Engine::UiText>().text, "Redemption");
}

// A tap on a place offers what may be done there: the host sees a member's profile and kick, a member sees the
// host's profile alone and nothing on a bot; the player's own place offers nothing, and a ready player's taps
// are refused with the ready notice.
TEST_P(CustomBattleScreenTest, ATapOnAPlaceOffersItsProfileAndTheHostsKick) {
    HostAFullParty();
    screen->OnClickSlotBlue0();
    EXPECT_TRUE(Bubble().empty()) << "the player's own place";
    screen->OnClickSlotRed0();
    // The order of the rows is checked as well, since TakeRow works by position: 0 is the profile,
    // 1 the kick.
    ASSERT_EQ(Bubble(), (std::vector<std::string>{"View profile", "Kick"}));
    Play(0.3);
    Screenshot(Shot("custom_battle_place_bubble"));
    TakeRow(0);
    EXPECT_EQ(profiles, (std::vector<std::string>{"M"}));
    EXPECT_TRUE(Bubble().empty()) << "a row taken closes the bubble";
    // Taking the first row closed the bubble, so the place is tapped again before the kick.
    screen->OnClickSlotRed0();
    TakeRow(1);
    EXPECT_EQ(LastKey(), "KickPlayerFromParty");
    EXPECT_EQ(service.sent.back().ToJson().Find("attributes")->Find("kickedPlayerId")->AsString(), "M");

    // The share of the room: the host's ways, under the button.
    ASSERT_TRUE(Active("back/btnShareRoom"));
    // The share uses the same bubble object as the places, filled this time from
    // `links.shareActions`.
    screen->OnClickShareRoom();
    ASSERT_EQ(Bubble(), (std::vector<std::string>{"Guild"}));
    TakeRow(0);
    EXPECT_EQ(shared, (std::vector<std::string>{"guild"}));
}

TEST_P(CustomBattleScreenTest, AMembersTapsOfferTheProfileAloneAndAReadyMembersAreRefused) {
    // Declared before the lobby that reports into it, so it outlives the callback holding a
    // reference to it.
    std::vector<ELZel> notices;
    PartyLobbyNeeds needs = GameTest::SamsLobbyNeeds(service, parties);
    needs.notice = [&notices](ELZel key) { notices.push_back(key); };
    // A second lobby over the same held service, needed because the notice callback is given at
    // construction. `links.lobby` is switched before the popup is made, and the new lobby needs
    // its own `changed` to redraw the screen.
    PartyLobby member{std::move(needs)};
    links.lobby = &member;
    member.changed = [this] {
        if (screen) screen->Redraw();
    };
    ASSERT_NO_FATAL_FAILURE(JoinAylasParty(member));
    screen->OnClickSlotBlue1();
    EXPECT_TRUE(Bubble().empty()) << "a member removes no bot";
    screen->OnClickSlotBlue0();
    EXPECT_EQ(Bubble(), (std::vector<std::string>{"View profile"}));
    screen->OnClickReady();
    Play(0.1);
    const std::size_t sent = service.sent.size();
    // Place 0 is Ayla's and place 2 is empty. Without readiness the first would offer a profile
    // and the second the invitation, so both ways have to be refused: one notice each, two in all.
    for (int32_t place : {0, 2}) {
        screen->OnClickPlayerItem(TeamId::BLUE, place);
        Play(0.1);
    }
    EXPECT_EQ(notices, (std::vector<ELZel>{ELZel::PARTY_ACTIONS_ERROR_READY, ELZel::PARTY_ACTIONS_ERROR_READY}));
    EXPECT_EQ(screens->GetTopPopup(), screen) << "no invitation opens while ready";
    EXPECT_EQ(service.sent.size(), sent);
    // `member` ends with this test body while the links and the screen live on in the fixture, so
    // the pointer goes back to the fixture's lobby.
    links.lobby = &lobby;
}

// An empty place opens the invitation, on the tab with the most players (recent here; friends and guild have
// none and say so). A player invited waits five seconds before being invited again; a player in the party
// cannot be invited.
TEST_P(CustomBattleScreenTest, AnEmptyPlaceInvitesRecentPlayersOnceEveryFiveSeconds) {
    // Rook is in twice and Mate will be in the party: four entries, three different players. It is
    // filled before the popup opens, as the first tab is chosen by the number of players.
    recent = {{"R1", "Rook"}, {"M", "Mate"}, {"R1", "Rook"}, {"R2", "Rain"}};
    HostAFullParty();
    // The party starts full, so red's last bot is kicked first to gain an empty place. The second
    // tap on the same place then opens the invitation instead of a bubble.
    screen->OnClickSlotRed2();
    TakeRow(0);
    service.AnswerNext(Ok());
    Play(0.1);
    ASSERT_TRUE(screen->Slot(TeamId::RED, 2).IsEmpty());
    screen->OnClickSlotRed2();
    Play(0.4);
    auto* popup = dynamic_cast<PInviteFriend*>(screens->GetTopPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Tab(), InviteTab::Recent);
    ASSERT_EQ(popup->Listed().size(), 3u) << "each player once";
    Screenshot(Shot("invite_friend"));
    // Finds a row by its player each time it is called, instead of keeping a pointer across
    // redraws. Cells switched off are passed over, and a player without a row gives null.
    const auto row = [&](const std::string& id) -> InviteFriendItemView* {
        for (Engine::Object* cell : popup->Owner().Find("panel/list/content")->Children())
            if (auto* view = cell->Get<InviteFriendItemView>(); view && cell->ActiveSelf() && view->PlayerId() == id)
                return view;
        return nullptr;
    };
    ASSERT_NE(row("M"), nullptr);
    const auto text = [&](InviteFriendItemView* view, const char* path) {
        return view->Owner().Find(path)->Require<Engine::UiText>().text;
    };
    EXPECT_EQ(text(row("M"), "txtStats"), "In your party");
    const std::size_t sent = service.sent.size();
    row("M")->OnClickInvite();
    EXPECT_EQ(service.sent.size(), sent) << "a member is not invited";

    // The clock stands at 0.0 here, which starts the five seconds. The second press comes at the
    // same time and must send nothing.
    row("R1")->OnClickInvite();
    ASSERT_EQ(service.sent.size(), sent + 1);
    EXPECT_EQ(LastKey(), "InviteParty");
    row("R1")->OnClickInvite();
    EXPECT_EQ(service.sent.size(), sent + 1) << "the button waits";
    // One of the five seconds has passed, so the button counts 5 - 1 = 4. At exactly 5.0 the wait
    // is over and the same button invites again.
    clock = 1.0;
    Play(0.1);
    EXPECT_EQ(text(row("R1"), "btnInvite/txtInviteBtn"), "Invited 4s");
    clock = 5.0;
    Play(0.1);
    EXPECT_EQ(text(row("R1"), "btnInvite/txtInviteBtn"), "Invite");
    row("R1")->OnClickInvite();
    // Three presses on Rook's button, two of them sent.
    EXPECT_EQ(service.sent.size(), sent + 2);

    // The other tabs say they have nobody.
    popup->OnTabChange(static_cast<int>(InviteTab::Friends));
    Play(0.1);
    EXPECT_TRUE(popup->Listed().empty());
    EXPECT_TRUE(popup->Owner().Find("panel/txtNoPlayer")->ActiveInHierarchy());
    EXPECT_EQ(popup->Owner().Find("panel/txtNoPlayer")->Require<Engine::UiText>().text,
              "No friends online yet. Add some!");
}

// Runs each test twice: 1280 by 720 is a ratio of about 1.78, 2340 by 1080 about 2.17.
INSTANTIATE_TEST_SUITE_P(Shapes, CustomBattleScreenTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2340, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& shape) {
                             // The name becomes part of the test's own, such as 1280x720 in place
                             // of a bare index. It must be unique and made of letters, digits or
                             // underscores, hence the "x".
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
}  // namespace Game
