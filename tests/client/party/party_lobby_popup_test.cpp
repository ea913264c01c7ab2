// The party lobby's popup from the shipped layout and texts, over a lobby whose backend is held by the test: the
// words a member's ready button says come from the game's texts, before and after the member readies.
#include "client/party/lobby/party_lobby_popup.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/app/screen_types.h"
#include "client/party/invitations/invite_friend_popup.h"
#include "client/party/lobby/party_lobby.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/sprite_configs.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/match/interface_world.h"
#include "tests/client/party/menu_heroes.h"
#include "tests/client/social/menu_lobby.h"
#include "tests/client/ui_kit/english_texts.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

// With no argument this is an empty success, which is what AnswerRest is given to settle the
// requests a test leaves open.
Backend::Reply Ok(const std::string& json = "{}") { return Backend::Reply::Success(Base::ParseJson(json)); }

// The popup is built only when ShowPopup runs, so a test sets its hooks on `links` and picks its
// lobby with Follow first. The service is held: a party exists only once the test has answered the
// requests that make it.
class PartyLobbyPopupTest : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    PartyLobbyPopupTest() {
        services.texts = english.Get();
        AddScreenTypes(types, services.screen);
        links.text = [this](ELZel key) { return LocalizeZelMgr::GetWork(english.Get(), key); };
        links.now = [] { return 0.0; };
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        // The popup keeps a pointer to the fixture's `links`, not a copy, so hooks and lobby set
        // after this registration still reach it.
        screens->RegisterPopup(PartyLobbyPopup::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& made = Load("party_lobby", parent);
            made.Require<PartyLobbyPopup>().links = &links;
            return made;
        });
        Follow(lobby);
    }
    // The popup shows `party` and is drawn again on each change of it.
    void Follow(PartyLobby& party) {
        // Both halves are needed: the link tells the popup what to draw, and `changed` tells it
        // when. A test with its own PartyLobby must call this before opening it, or the popup
        // would go on showing the fixture's.
        links.lobby = &party;
        party.changed = [this] {
            // The lobby already changes while a party is opened and joined, before ShowPopup has
            // set `popup`, hence the null check.
            if (popup) popup->Redraw();
        };
    }
    // A fatal assertion in a helper returns from that helper alone, so callers wrap this and
    // JoinAylasParty in ASSERT_NO_FATAL_FAILURE to stop the test before it uses a null popup.
    void ShowPopup() {
        popup = dynamic_cast<PartyLobbyPopup*>(&screens->ShowPopup(PartyLobbyPopup::kPopupName));
        ASSERT_NE(popup, nullptr);
        Play(0.3);
    }
    // Sam, through `party`, takes Ayla's invitation to her ranked party of two (her script data as given), and
    // the popup shows it.
    void JoinAylasParty(PartyLobby& party, const std::string& aylasData = "{}") {
        // Sam first owns P0, then accepts the way into P1. Each reply is given right after the
        // step that waits for it, so the order of these lines matters.
        party.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR, GameMode::RANKED);
        service.AnswerNext(Ok(R"({"teamId": "P0", "owner": "me"})"));
        party.Accept({.invitorId = "A", .invitorName = "Ayla", .partyId = "P1", .gameMode = GameMode::RANKED});
        // `aylasData` is spliced in as raw JSON, so it has to be a whole object.
        const std::string ayla = R"({"id": "A", "displayName": "Ayla", "scriptData": )" + aylasData + "}";
        // The owner is A, which makes Sam a plain member with a ready button. Sam is listed second
        // and with empty script data, yet the popup puts him in slot 0.
        service.AnswerNext(Ok(R"({"teamId": "P1", "owner": "A", "teamRegion": 1, "members": [)" + ayla +
                              R"(, {"id": "me", "displayName": "Sam", "scriptData": {}}]})"));
        ShowPopup();
    }
    std::string ReadyLabel() const {
        return popup->Owner().Find("panel/btnReady/label")->Require<Engine::UiText>().text;
    }

    GameTest::EnglishTexts english;
    GameTest::HeldService service;
    NewPartyManager parties;
    // Built from `service` and `parties`, so it must stay declared after both: members are
    // initialised in order of declaration.
    PartyLobby lobby{GameTest::SamsLobbyNeeds(service, parties)};
    PartyLobbyLinks links;
    UIScreenManager* screens = nullptr;
    PartyLobbyPopup* popup = nullptr;
};

TEST_F(PartyLobbyPopupTest, AMembersReadyButtonSaysTheGamesWordsForEitherState) {
    ASSERT_NO_FATAL_FAILURE(JoinAylasParty(lobby));
    ASSERT_TRUE(popup->Owner().Find("panel/btnReady")->ActiveInHierarchy());
    EXPECT_EQ(ReadyLabel(), LocalizeZelMgr::GetWork(english.Get(), ELZel::FB_FINDBTN_READY));
    // No reply is given between this click and the checks, so the readiness and the new label may
    // not wait for the backend.
    popup->OnClickReady();
    Play(0.1);
    ASSERT_TRUE(lobby.IsReady());
    EXPECT_EQ(ReadyLabel(), LocalizeZelMgr::GetWork(english.Get(), ELZel::FB_FINDBTN_CANCEL))
        << "a ready member's button takes the readiness back";
    EXPECT_NE(ReadyLabel(), "Not ready");
}

// The player's own name is in the configured green; a member's keeps the layout's colour.
TEST_F(PartyLobbyPopupTest, ThePlayersOwnNameIsGreen) {
    SpriteConfigs sprites;
    sprites.GreenText = {0.3f, 0.85f, 0.4f, 1.0f};
    // Set before the popup is shown, so its first drawing already finds the green.
    services.sprites = &sprites;
    ASSERT_NO_FATAL_FAILURE(JoinAylasParty(lobby));
    const auto name = [this](int slot) -> const Engine::UiText& {
        return popup->Owner().Find(fmt::format("panel/slots/slot{}/filled/name", slot))->Require<Engine::UiText>();
    };
    ASSERT_EQ(name(0).text, "Sam");
    EXPECT_EQ(name(0).colour, sprites.GreenText);
    ASSERT_EQ(name(1).text, "Ayla");
    EXPECT_NE(name(1).colour, sprites.GreenText);
    // Being different from the green is not enough: a colour left fully transparent would pass
    // that check too.
    EXPECT_GT(name(1).colour.a, 0.0f);
    service.AnswerRest(Ok());
}

// An empty place's "+" opens the friends to invite; once the member is ready it refuses with the ready notice
// and its sound, and opens nothing.
TEST_F(PartyLobbyPopupTest, AnEmptyPlacesPlusInvitesFriendsUnlessThePlayerIsReady) {
    std::vector<ELZel> notices;
    std::vector<LobbySound> sounds;
    // The hooks are replaced before the needs are moved into the lobby, so this test runs a lobby
    // of its own on the fixture's service and parties.
    PartyLobbyNeeds needs = GameTest::SamsLobbyNeeds(service, parties);
    needs.notice = [&](ELZel key) { notices.push_back(key); };
    needs.sound = [&](LobbySound sound) { sounds.push_back(sound); };
    PartyLobby member(std::move(needs));
    Follow(member);
    InviteFriendLinks invites;
    invites.text = links.text;
    invites.now = links.now;
    screens->RegisterPopup(PInviteFriend::kPopupName, [&](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = Load("invite_friend", parent);
        PInviteFriend& friends = made.Require<PInviteFriend>();
        friends.links = &invites;
        friends.itemTemplate = Engine::Ref<Engine::Object>(Load("invite_friend_item", made));
        return made;
    });
    links.inviteFriends = [this] { screens->ShowPopup(PInviteFriend::kPopupName); };
    ASSERT_NO_FATAL_FAILURE(JoinAylasParty(member));
    // Sam and Ayla fill slots 0 and 1, so slot 2 is the first empty one.
    const char* plus = "panel/slots/slot2/empty/invite/btnInvitePlace";
    Engine::Object* button = popup->Owner().Find(plus);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy()) << "the third place is empty";
    button->Require<Engine::UiButton>().clicked.Emit();
    Play(0.4);
    auto* friends = dynamic_cast<PInviteFriend*>(screens->GetTopPopup());
    ASSERT_NE(friends, nullptr) << "the tap opens the friends to invite";
    EXPECT_TRUE(notices.empty());
    // The friends popup has to go first, or the later check that the lobby is on top could not
    // tell a refused tap from this earlier opening.
    screens->HidePopup(*friends);
    Play(0.4);
    ASSERT_EQ(screens->GetTopPopup(), popup);

    popup->OnClickReady();
    Play(0.1);
    ASSERT_TRUE(member.IsReady());
    // Drops whatever sounded up to and including the ready click, so the list compared below holds
    // the refused tap's sound alone. The notices are not cleared, so readying must have raised
    // none.
    sounds.clear();
    button->Require<Engine::UiButton>().clicked.Emit();
    Play(0.4);
    EXPECT_EQ(screens->GetTopPopup(), popup) << "a ready player invites nobody";
    EXPECT_EQ(notices, std::vector<ELZel>{ELZel::PARTY_ACTIONS_ERROR_READY});
    EXPECT_EQ(sounds, std::vector<LobbySound>{LobbySound::Refused});
    service.AnswerRest(Ok());
}

// Each filled place stands its member's hero in the member's skin, the player's own larger than the others', on a
// holo disc in place of the portrait; a place is dressed again only when its member changes hero or skin.
TEST_F(PartyLobbyPopupTest, EachPlaceStandsItsMembersHeroInItsSkinThePlayersOwnLarger) {
    // The models are handed pointers to this object's material and loaded meshes, and the dresser
    // captures it, so it has to live while the popup is drawn.
    GameTest::MenuHeroes heroes(bundles);
    links.dressHero = heroes.Dresser();
    ASSERT_NO_FATAL_FAILURE(JoinAylasParty(lobby, R"({"heroUsing": 3, "skinUsing": 1})"));
    // Sam's empty script data gives hero 0 in skin 0; Ayla's gives hero 3 in skin 1.
    const std::vector<std::pair<int32_t, int32_t>> firstDressed = {{0, 0}, {3, 1}};
    EXPECT_EQ(heroes.dressed, firstDressed) << "Sam's place first, then Ayla's";
    const Engine::UiModel* mine = popup->SlotModel(0);
    const Engine::UiModel* hers = popup->SlotModel(1);
    ASSERT_TRUE(mine && hers);
    ASSERT_TRUE(mine->mesh && hers->mesh) << "both heroes have models";
    // The ratio is upside down on purpose: the more height a view takes in, the smaller its hero
    // looks. Were the local scale twice the other, her view would be twice as high as his.
    EXPECT_NEAR(hers->viewHeight / mine->viewHeight,
                PartyLobbyPopup::kLocalModelScale / PartyLobbyPopup::kOtherModelScale, 1e-4)
        << "the player's own hero stands larger";
    auto shown = [this](const char* path) { return popup->Owner().Find(path)->ActiveInHierarchy(); };
    for (const char* slot : {"panel/slots/slot0", "panel/slots/slot1"}) {
        const std::string at = slot;
        EXPECT_TRUE(shown((at + "/filled/holo").c_str())) << slot;
        EXPECT_FALSE(shown((at + "/filled/portrait").c_str())) << slot << ": the model stands in its place";
    }
    EXPECT_EQ(popup->SlotModel(2), nullptr) << "the empty place has no hero";

    popup->Redraw();
    EXPECT_EQ(heroes.dressed, firstDressed) << "nothing changed: nobody is dressed again";
    // Ayla goes from hero 3 in skin 1 to hero 5 in skin 2. However often the message and the call
    // after it redraw the popup, only one dressing may be added, making three, so Sam's place is
    // left alone.
    lobby.OnMessage({"ChangeInfoParty", Base::ParseJson(R"({"partyId": "P1", "playerId": "A", "hero": 5, "s1": 1,
                                                          "s2": 2, "skin": 2})")});
    popup->Redraw();
    Play(0.1);
    ASSERT_EQ(heroes.dressed.size(), 3u);
    EXPECT_EQ(heroes.dressed.back(), (std::pair<int32_t, int32_t>{5, 2})) << "Ayla's new hero in its skin";
    Screenshot("lobby_models.png");
    service.AnswerRest(Ok());
}

// The find button of a special event's lobby: an event that ends within 300 s shows DIALOG_604 with "5" and asks for
// no search, its OK leaving the party; with a second more the click searches.
TEST_F(PartyLobbyPopupTest, AnEventsLastFiveMinutesStopItsFindButton) {
    // The two sides of the limit: 300 is not above kEventLastSeconds and is stopped, 301 is above
    // it and searches.
    for (const int32_t left : {300, 301}) {
        SCOPED_TRACE(left);
        std::vector<std::pair<EDialogType, std::vector<std::string>>> shown;
        // Keeps the dialog's OK action so the test can press it later, after checking that the
        // dialog alone sent nothing.
        std::function<void()> ok;
        PartyLobbyNeeds needs = GameTest::SamsLobbyNeeds(service, parties);
        needs.eventSecondsLeft = [left](const std::string&) { return std::optional<int32_t>(left); };
        needs.dialog = [&](EDialogType type, const std::vector<std::string>& params, std::function<void()> then) {
            shown.emplace_back(type, params);
            ok = std::move(then);
        };
        PartyLobby eventLobby(std::move(needs));
        Follow(eventLobby);
        eventLobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR, GameMode::SPECIAL_EVENT);
        service.AnswerNext(Ok(R"({"teamId": "E1", "owner": "me"})"));
        ASSERT_NO_FATAL_FAILURE(ShowPopup());
        // The count before the click is also the index of the first request sent after it, which
        // is how `sent[sent]` is read below, once the size has been checked.
        const std::size_t sent = service.sent.size();
        popup->OnClickFind();
        if (left > PartyLobby::kEventLastSeconds) {
            EXPECT_TRUE(shown.empty());
            ASSERT_GT(service.sent.size(), sent);
            EXPECT_EQ(service.sent[sent].EventKey(), "CallForMatchmaking");
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].first, EDialogType::DIALOG_604);
            // 300 seconds are five minutes, passed to the dialog as text.
            EXPECT_EQ(shown[0].second, std::vector<std::string>{"5"});
            EXPECT_EQ(service.sent.size(), sent) << "no search is asked for";
            // Pressing OK sends one LeaveParty, and the lobby is closed at once, before that
            // request is answered.
            ok();
            ASSERT_EQ(service.sent.size(), sent + 1);
            EXPECT_EQ(service.sent[sent].EventKey(), "LeaveParty");
            EXPECT_EQ(eventLobby.GetState(), PartyLobby::State::Closed);
        }
        service.AnswerRest(Ok());
        // The popup goes before its lobby does.
        screens->HidePopup(*popup);
        // The next pass opens its lobby before showing a popup, and `changed` would otherwise
        // redraw the one just hidden.
        popup = nullptr;
        Play(0.1);
        // `eventLobby` ends with this pass, so the link goes back to the fixture's lobby, which
        // outlives the loop.
        links.lobby = &lobby;
    }
}

}  // namespace
}  // namespace Game
