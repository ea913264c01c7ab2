// The invitations a player gets, through the built invitation popup on the game's canvas at a 16:9 and at a wide
// phone's shape, over a lobby whose backend is held by the test: the inviter's profile, the 15 seconds that run
// out into a decline, several open at once, joining one closing them all, the block on every close, and what a
// match and the inviter's side make of them.
#include "client/party/invitations/party_invitations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/screen_types.h"
#include "client/party/lobby/party_lobby.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/ui_text.h"
#include "rules/league.h"
#include "tests/client/match/interface_world.h"
#include "tests/client/social/menu_lobby.h"
#include "tests/client/ui_kit/english_texts.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

struct ScreenSize {
    int width, height;
};

constexpr double kServerTime = 1'800'000'000.0;

class PartyInvitationsTest : public ::testing::TestWithParam<ScreenSize>, protected GameTest::InterfaceWorld {
protected:
    PartyInvitationsTest() : InterfaceWorld(GetParam().width, GetParam().height) {
        services.texts = english.Get();
        AddScreenTypes(types, services.screen);
        league = Rules::ArenaConfig::FromJson(bundles.Read("tables/arenas.json"));
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        screens->RegisterPopup(PAcceptInvite::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            return Load("party_invitation", parent);
        });
        invitations.Prepare({.service = &service,
                             .screens = screens,
                             .lobby = &lobby,
                             .inMenu = [this] { return inMenu; },
                             .serverTime = [] { return kServerTime; },
                             .events = [] { return EventStanding{}; },
                             .revealInFront = [this] { return revealInFront; },
                             .texts = [this] { return english.Get(); },
                             .league = &league,
                             .avatarSprite = [](int32_t avatar) -> std::optional<std::string> {
                                 if (avatar == 2) return "ui/icons/avatars/cat";
                                 return std::nullopt;
                             },
                             .toast = [this](const std::string& text) { toasts.push_back(text); },
                             .openLobby = [this] { ++lobbiesOpened; }});
    }

    void Invite(const std::string& from, const std::string& name, const std::string& party, int gameMode = 0) {
        invitations.OnMessage({"InviteParty", Base::ParseJson(R"({"teamId": ")" + party + R"(", "from": ")" + from +
                                                              R"(", "fromName": ")" + name + R"(", "gameMode": )" +
                                                              std::to_string(gameMode) + R"(, "inGameMode": 0,
            "eventId": "ev1", "eventType": "hero_challenge", "teamType": "RANKED"})")});
    }
    // Answers the latest profile request of `id` with its arena, stars and avatar.
    void Profile(const std::string& id, int arena, int star, int avatar) {
        for (std::size_t i = service.sent.size(); i-- > 0;) {
            const Backend::AttributeValue* asked = service.sent[i].Find("id");
            if (service.sent[i].EventKey() != "GetPlayerProfile" || !asked || std::get<std::string>(*asked) != id)
                continue;
            service.Answer(i, Backend::Reply::Success(Base::ParseJson(
                                  R"({"playerProfile": {"profile": {"id": ")" + id + R"(", "playerName": ")" + id +
                                  R"(", "arena": )" + std::to_string(arena) + R"(, "star": )" + std::to_string(star) +
                                  R"(, "avatar": )" + std::to_string(avatar) + "}}}")));
            return;
        }
        ADD_FAILURE() << "no profile of " << id << " was asked for";
    }
    // The requests of that key sent since `mark`.
    std::vector<const Backend::EventRequest*> Sent(const std::string& key) const {
        std::vector<const Backend::EventRequest*> found;
        for (std::size_t i = mark; i < service.sent.size(); ++i)
            if (service.sent[i].EventKey() == key) found.push_back(&service.sent[i]);
        return found;
    }
    void AnswerLast(const std::string& key, const std::string& json) {
        for (std::size_t i = service.sent.size(); i-- > 0;)
            if (service.sent[i].EventKey() == key)
                return service.Answer(i, Backend::Reply::Success(Base::ParseJson(json)));
        ADD_FAILURE() << "no " << key << " was sent";
    }
    static std::string Text(const Backend::EventRequest& r, const std::string& name) {
        const Backend::AttributeValue* v = r.Find(name);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string();
    }
    static int64_t Number(const Backend::EventRequest& r, const std::string& name) {
        const Backend::AttributeValue* v = r.Find(name);
        return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : -1;
    }
    static std::string Shown(const PAcceptInvite& popup, const std::string& path) {
        const Engine::Object* o = popup.Owner().Find(path);
        if (!o || !o->ActiveInHierarchy()) return "(hidden)";
        const auto* text = o->Get<Engine::UiText>();
        return text ? text->text : "(no text)";
    }
    static void SetBlock(PAcceptInvite& popup) {
        popup.Owner().Find("panel/block/toglBlockInvite")->Get<Engine::UiToggle>()->SetOn(true);
    }
    std::string Shot(const std::string& name) const {
        return name + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
    }

    GameTest::EnglishTexts english;
    GameTest::HeldService service;
    Rules::ArenaConfig league;
    NewPartyManager parties;
    PartyLobby lobby{GameTest::SamsLobbyNeeds(service, parties)};
    PartyInvitations invitations;
    UIScreenManager* screens = nullptr;
    bool inMenu = true;
    // A box opening or a card reveal is the front popup.
    bool revealInFront = false;
    std::size_t mark = 0;
    std::vector<std::string> toasts;
    int lobbiesOpened = 0;
};

// With no party controller chosen yet the invitation shows; its profile fills in as it comes, and nobody answering
// declines it once the 15 seconds are out, not before, closing that invitation alone.
TEST_P(PartyInvitationsTest, AnInvitationShowsItsInviterAndRunsOutIntoADecline) {
    ASSERT_EQ(parties.GetCurrentPartyController(), nullptr);
    Invite("ann", "Ann", "P1");
    const std::vector<PAcceptInvite*> open = invitations.GetInvitationList();
    ASSERT_EQ(open.size(), 1u);
    PAcceptInvite& popup = *open[0];
    EXPECT_EQ(Shown(popup, "panel/inviter/txtPlayerInvite"), "Ann");
    EXPECT_EQ(Shown(popup, "panel/title"), "Party invite");
    EXPECT_EQ(Shown(popup, "panel/txtContent"), "invites you to a Ranked party!");
    EXPECT_EQ(Shown(popup, "panel/timer/txtTimer"), "15");
    EXPECT_FALSE(screens->Dimmer().interactable) << "a tap beside the invitation does not dismiss it";
    // Arena 3, seven stars of four a division: the second division from the top of three.
    Profile("ann", 3, 7, 2);
    EXPECT_EQ(Shown(popup, "panel/inviter/rank/txtPlayerRank"), "Brawler II");
    EXPECT_EQ(Shown(popup, "panel/inviter/champion/txtChampionStar"), "(hidden)");
    Play(0.5);
    Screenshot(Shot("invitation_one"));

    // A later invitation stands in front when the first runs out: the first closes, and only the first.
    Play(4.5);
    Invite("bo", "Bo", "P2");
    Play(9.0);
    ASSERT_EQ(invitations.GetInvitationList().size(), 2u) << "still open with a second to go";
    EXPECT_EQ(Shown(popup, "panel/timer/txtTimer"), "1");
    EXPECT_TRUE(Sent("SendPartyInvitationReply").empty());
    Play(1.2);
    const std::vector<PAcceptInvite*> left = invitations.GetInvitationList();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->InvitorId(), "bo");
    EXPECT_EQ(screens->PopupCount(), 1u);
    EXPECT_EQ(screens->GetTopPopup(), left[0]);
    const auto replies = Sent("SendPartyInvitationReply");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(Text(*replies[0], "invitorId"), "ann");
    EXPECT_EQ(Number(*replies[0], "replyCode"), 0);
    EXPECT_TRUE(Sent("BlockPlayer").empty()) << "the toggle was off";
}

// One popup an inviter, however many invite: an inviter's newer invitation stands in place of the older. Joining
// one closes every other (all of them, answering none) and joins the party it names.
TEST_P(PartyInvitationsTest, StackedInvitationsAreOneAnInviterAndJoiningOneClosesThemAll) {
    Invite("ann", "Ann", "P1");
    Invite("bo", "Bo", "P2");
    Invite("cy", "Cyrielle of the Northern Marches", "P3");
    Invite("dee", "Dee", "P4");
    Play(3.0);
    Invite("ann", "Ann", "P5");
    const std::vector<PAcceptInvite*> open = invitations.GetInvitationList();
    ASSERT_EQ(open.size(), 4u);
    EXPECT_EQ(open.back()->Invitation().partyId, "P5");
    EXPECT_FLOAT_EQ(open.back()->SecondsLeft(), 15.0f) << "the newer invitation has its whole time";
    EXPECT_EQ(screens->PopupCount(), 4u);
    // The front one counts those under it; the oldest has none under it.
    EXPECT_EQ(Shown(*open.back(), "panel/more/txtMore"), "+3");
    EXPECT_EQ(Shown(*open.front(), "panel/more/txtMore"), "(hidden)");
    // A champion shows the rank name alone and the stars.
    Profile("ann", 9, 42, 2);
    EXPECT_EQ(Shown(*open.back(), "panel/inviter/rank/txtPlayerRank"), "Champion");
    EXPECT_EQ(Shown(*open.back(), "panel/inviter/champion/txtChampionStar"), "42");
    Play(0.5);
    Screenshot(Shot("invitation_stacked"));

    PAcceptInvite* bo = nullptr;
    for (PAcceptInvite* p : open)
        if (p->InvitorId() == "bo") bo = p;
    ASSERT_NE(bo, nullptr);
    bo->OnClickYes();
    EXPECT_TRUE(invitations.GetInvitationList().empty());
    EXPECT_EQ(screens->PopupCount(), 0u);
    const auto joins = Sent("JoinParty");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(Text(*joins[0], "teamId"), "P2");
    EXPECT_EQ(lobbiesOpened, 1);
    EXPECT_TRUE(Sent("SendPartyInvitationReply").empty()) << "the others were closed, not declined";
    // Their time no longer runs.
    Play(16.0);
    EXPECT_TRUE(Sent("SendPartyInvitationReply").empty());
}

// With the toggle on, every way an invitation closes blocks its inviter until the server's time plus five
// minutes; the decline goes too where the close is one (the back key is the close button).
TEST_P(PartyInvitationsTest, TheBlockToggleBlocksTheInviterWhateverClosesTheInvitation) {
    enum class Close { No, Button, BackKey, TimeOut, Yes };
    struct Case {
        const char* how;
        Close close;
        bool declines;
    };
    for (const Case& c : {Case{"no", Close::No, true}, Case{"close button", Close::Button, true},
                          Case{"back key", Close::BackKey, true}, Case{"time out", Close::TimeOut, true},
                          Case{"yes", Close::Yes, false}}) {
        mark = service.sent.size();
        const std::string from = std::string("p-") + c.how;
        Invite(from, "Someone", "party-" + from);
        ASSERT_EQ(invitations.GetInvitationList().size(), 1u) << c.how;
        PAcceptInvite& popup = *invitations.GetInvitationList()[0];
        SetBlock(popup);
        switch (c.close) {
            case Close::No:
                popup.OnClickNo();
                break;
            case Close::Button:
                popup.OnClickClose();
                break;
            case Close::BackKey:
                screens->OnKeyDown("Escape");
                break;
            case Close::TimeOut:
                Play(15.5);
                break;
            case Close::Yes:
                popup.OnClickYes();
                break;
        }
        Play(0.1);
        EXPECT_TRUE(invitations.GetInvitationList().empty()) << c.how;
        const auto blocks = Sent("BlockPlayer");
        ASSERT_EQ(blocks.size(), 1u) << c.how;
        EXPECT_EQ(Text(*blocks[0], "blockId"), from) << c.how;
        EXPECT_EQ(Number(*blocks[0], "timeExpired"), static_cast<int64_t>(kServerTime) + 300) << c.how;
        EXPECT_EQ(Sent("SendPartyInvitationReply").size(), c.declines ? 1u : 0u) << c.how;
    }
}

// In a match nothing shows and the inviter hears that the invitation could not reach the player, as when the
// player sets out for one with invitations open; an invitation into the player's own party, or an event one the
// player may not play, changes nothing.
TEST_P(PartyInvitationsTest, InAMatchOrForAPartyThePlayerCannotJoinNothingOpens) {
    inMenu = false;
    Invite("ann", "Ann", "P1");
    EXPECT_EQ(screens->PopupCount(), 0u);
    auto replies = Sent("SendPartyInvitationReply");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(Text(*replies[0], "invitorId"), "ann");
    EXPECT_EQ(Number(*replies[0], "replyCode"), 1);

    inMenu = true;
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    AnswerLast("CreateParty", R"({"teamId": "MINE", "owner": "me"})");
    Invite("bo", "Bo", "MINE");
    EXPECT_EQ(screens->PopupCount(), 0u);

    // An event the player has not joined: a notice and an error answer, and no join.
    mark = service.sent.size();
    Invite("cy", "Cy", "EV", static_cast<int>(GameMode::SPECIAL_EVENT));
    ASSERT_EQ(invitations.GetInvitationList().size(), 1u);
    invitations.GetInvitationList()[0]->OnClickYes();
    EXPECT_EQ(toasts,
              std::vector<std::string>{LocalizeZelMgr::GetWork(english.Get(), ELZel::PARTY_JOIN_ERROR_EVENT_NOT_IN)});
    EXPECT_TRUE(Sent("JoinParty").empty());
    replies = Sent("SendPartyInvitationReply");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(Number(*replies[0], "replyCode"), 1);
    EXPECT_EQ(lobbiesOpened, 0);

    // Setting out for a match puts every popup away: the invitations open then could not reach the player.
    mark = service.sent.size();
    Invite("dee", "Dee", "P4");
    Invite("eli", "Eli", "P5");
    screens->HideAllPopups();
    Play(16.0);
    EXPECT_TRUE(invitations.GetInvitationList().empty());
    replies = Sent("SendPartyInvitationReply");
    ASSERT_EQ(replies.size(), 2u) << "one answer each, and no decline when their time would have run out";
    for (const Backend::EventRequest* r : replies) EXPECT_EQ(Number(*r, "replyCode"), 1);
}

// Invitations that come while a reveal is in front wait behind it, an inviter's newer one in place of its older,
// and open oldest first as the reveal closes; one into the party the player has joined meanwhile does not. The words
// of the mode follow the party's: ranked for the modes that move trophies.
TEST_P(PartyInvitationsTest, InvitationsWaitBehindARevealAndOpenAsItCloses) {
    revealInFront = true;
    Invite("ann", "Ann", "P1");
    Invite("bo", "Bo", "MINE", static_cast<int>(GameMode::KING));
    Invite("cy", "Cy", "P3", static_cast<int>(GameMode::CUSTOM_MODE));
    Invite("ann", "Ann", "P4", static_cast<int>(GameMode::SURVIVAL));
    EXPECT_EQ(screens->PopupCount(), 0u);
    ASSERT_EQ(invitations.PendingInvitations().size(), 3u);
    EXPECT_TRUE(Sent("SendPartyInvitationReply").empty()) << "a held invitation is not answered";

    revealInFront = false;
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    AnswerLast("CreateParty", R"({"teamId": "MINE", "owner": "me"})");
    invitations.ShowPendingInvitations();
    EXPECT_TRUE(invitations.PendingInvitations().empty());
    const std::vector<PAcceptInvite*> open = invitations.GetInvitationList();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->Invitation().partyId, "P3");
    EXPECT_EQ(Shown(*open[0], "panel/txtContent"), "invites you to a Custom party!");
    EXPECT_EQ(open[1]->Invitation().partyId, "P4");
    EXPECT_EQ(Shown(*open[1], "panel/txtContent"), "invites you to a Ranked party!");
    EXPECT_FLOAT_EQ(open[1]->SecondsLeft(), 15.0f) << "its time starts as it shows";
}

// The inviter's side: a decline names who declined, an error says the invitation did not get through; neither
// shows in a match, and an unknown answer shows nothing.
TEST_P(PartyInvitationsTest, TheInviterHearsAnAnswerInTheMenuOnly) {
    auto reply = [this](int code) {
        return invitations.OnMessage({"InvitationReply", Base::ParseJson(R"({"playerName": "Bo <b>", "replyCode": )" +
                                                                         std::to_string(code) + "}")});
    };
    inMenu = false;
    EXPECT_TRUE(reply(0));
    EXPECT_TRUE(toasts.empty());
    inMenu = true;
    reply(0);
    reply(1);
    reply(7);
    EXPECT_EQ(toasts, (std::vector<std::string>{"Bo <b> declined your invite", "The invite could not be sent"}));
    EXPECT_FALSE(invitations.OnMessage({"JoinParty", Base::ParseJson("{}")})) << "the lobby's, not these";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PartyInvitationsTest, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2340, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& shape) {
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
}  // namespace Game
