// The lobby's skill chooser and the find battle's deadline dialogs, built from the shipped layouts and texts on
// the game's own window size and drawn: every card's words fit their places, the dialogs say the seconds and
// minutes the lobby gives them, and each is kept as a picture where the test runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/screen_types.h"
#include "client/party/lobby/fb_hero_manager.h"
#include "client/party/lobby/fb_skill_change.h"
#include "client/party/lobby/party_lobby.h"
#include "client/party/lobby/party_lobby_popup.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screens/back_key_panels.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/match/interface_world.h"
#include "tests/client/social/menu_lobby.h"
#include "tests/client/ui_kit/english_texts.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

// The tests share the window, the English texts and the two popups; each builds the links or the
// lobby it needs for itself. What a popup shows comes from those links, so most tests fill them
// with plain values and then read the drawn objects back.
class LobbyPictures : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    LobbyPictures() {
        services.texts = english.Get();
        AddScreenTypes(types, services.screen);
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        screens->RegisterPopup(PFBSkillChange::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            return Load("fb_skill_change", parent);
        });
        // Unlike the chooser, which is told its picks by `SetReferenceSkillChange`, this popup
        // needs links. Each test that shows it sets them afterwards and redraws.
        screens->RegisterPopup(PartyLobbyPopup::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            return Load("party_lobby", parent);
        });
    }
    // Every shown text below `root` fits its box (a text that shrinks to its box is left to shrink), and its box the
    // window.
    void ExpectTextsFit(const Engine::Object& root, const std::string& what) {
        const Engine::Rect screen = interfaceRoot.Require<Engine::UiNode>().CanvasRect();
        const auto* text = root.Get<Engine::UiText>();
        // A text that shrinks to its box is left out of all the checks here, those against the
        // window included.
        if (text && !text->autoSize && root.ActiveInHierarchy() && !text->text.empty()) {
            const Engine::Rect box = root.Require<Engine::UiNode>().CanvasRect();
            // Measured at the width of the box: the height then tells whether all the lines have
            // room.
            const glm::vec2 size = text->Measure(display.Text(), canvas.textStyle, box.width);
            // Half a unit of rounding is let through, so a box 40 high takes 40.5 but not 41.
            EXPECT_LE(size.x, box.width + 0.5f) << what << ": '" << text->text << "'";
            EXPECT_LE(size.y, box.height + 0.5f) << what << ": '" << text->text << "' is cut off";
            EXPECT_GE(box.x, screen.x) << what << ": '" << text->text << "'";
            EXPECT_LE(box.y + box.height, screen.y + screen.height + 0.5f) << what << ": '" << text->text << "'";
        }
        // The walk goes on below objects that have no text or are hidden, since the texts sit deep
        // in the layout.
        for (const Engine::Object* child : root.Children()) ExpectTextsFit(*child, what);
    }

    // The lobby's picks over `links`, and the skill chooser opened from them for the second slot and popped in.
    FBHeroManager& Picks(LobbyPickLinks& links) {
        FBHeroManager& picks = scene.Create("picks").Add<FBHeroManager>();
        // The picks keep a pointer to the caller's links, so these have to last as long as the
        // picks are used.
        picks.links = &links;
        return picks;
    }
    PFBSkillChange* OpenChooser(FBHeroManager& picks) {
        auto* chooser = dynamic_cast<PFBSkillChange*>(&screens->ShowPopup(PFBSkillChange::kPopupName));
        // Returns null instead of asserting, because the framework's fatal checks work just in
        // functions that return nothing; the tests assert on the result.
        if (!chooser) return nullptr;
        // Slots count from zero, so 1 is the second.
        chooser->SetReferenceSkillChange(picks, 1);
        Play(0.5);
        return chooser;
    }

    GameTest::EnglishTexts english;
    UIScreenManager* screens = nullptr;
};

// The chooser of a hero's second slot: sixteen skills, owned and trial ones first, the hero's two marked, one on
// trial, the rest locked.
TEST_F(LobbyPictures, TheSkillChooserShowsEverySkillWithinItsCard) {
    // Sixteen entries from fourteen icons: the last two repeat earlier ones, which is harmless as
    // a card is known by its skill number.
    const std::vector<std::string> skills = {"shield",         "grape_shot",    "timer_bomb",  "ghost_fade",
                                             "angry_shot",     "beyond_god",    "black_hole",  "bullet_volley",
                                             "close_up",       "crazy_charge",  "deadly_beam", "dual_arena",
                                             "eye_of_tempest", "flame_thrower", "angry_shot",  "black_hole"};
    LobbyPickLinks links;
    // Skill numbers start at 1, so the pair {1, 2} is the first two cards, the ones expected to be
    // marked below.
    links.battleSkills = [](int32_t) { return std::array<int32_t, 2>{1, 2}; };
    links.skillChoices = [&skills] {
        std::vector<PickSkill> out;
        for (std::size_t i = 0; i < skills.size(); ++i) {
            PickSkill s;
            s.skillType = static_cast<int32_t>(i + 1);
            // One card gets a long name to try the width of its place; it is a locked one, the
            // seventh.
            s.name = i == 6 ? "Super Falling Rocket" : "Skill " + std::to_string(i + 1);
            s.icon = "ui/icons/skills/" + skills[i];
            // The first six can be used, the one on trial among them.
            s.usable = i < 6;
            // Index 0 to 4 reads "Lv 7", index 5 "Trial" and index 6 to 15 "Locked", so one
            // picture has all three kinds of label.
            s.level = i == 5 ? "Trial" : i < 5 ? "Lv 7" : "Locked";
            out.push_back(std::move(s));
        }
        return out;
    };
    FBHeroManager& picks = Picks(links);
    PFBSkillChange* chooser = OpenChooser(picks);
    ASSERT_TRUE(chooser);
    // Locked skills get a card as well, so the count must equal that of the whole offer. The check
    // also guards the two lookups by index after it.
    ASSERT_EQ(chooser->Cards().size(), skills.size());
    EXPECT_TRUE(chooser->Cards()[0]->equipped);
    EXPECT_TRUE(chooser->Cards()[1]->equipped);
    ExpectTextsFit(chooser->Owner(), "the skill chooser");
    Screenshot("skill_chooser.png");
}

// Thirty skills are more rows than the chooser's view holds: the view scrolls down to the last card, and the
// next opening starts at the top again.
TEST_F(LobbyPictures, TheSkillChooserScrollsDownToItsLastSkill) {
    const std::vector<std::string> icons = {"shield", "grape_shot", "timer_bomb", "ghost_fade", "angry_shot"};
    LobbyPickLinks links;
    links.battleSkills = [](int32_t) { return std::array<int32_t, 2>{1, 2}; };
    links.skillChoices = [&icons] {
        // The thirty entries are made at once and filled in place; the icons go round in fives, so
        // index 7 has the third, timer_bomb.
        std::vector<PickSkill> out(30);
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i].skillType = static_cast<int32_t>(i + 1);
            out[i].name = "Skill " + std::to_string(i + 1);
            out[i].icon = "ui/icons/skills/" + icons[i % icons.size()];
            out[i].usable = true;
            out[i].level = "Lv 1";
        }
        return out;
    };
    FBHeroManager& picks = Picks(links);
    PFBSkillChange* chooser = OpenChooser(picks);
    ASSERT_TRUE(chooser);
    ASSERT_EQ(chooser->Cards().size(), 30u);
    Engine::Object* skills = chooser->Owner().Find("panel/skills");
    ASSERT_TRUE(skills);
    auto* view = skills->Get<Engine::UiScrollView>();
    ASSERT_TRUE(view);
    // The view's own rectangle is taken once, as scrolling moves the cards and not the view. The
    // cards' rectangles are read again at each check.
    const Engine::Rect window = skills->Require<Engine::UiNode>().CanvasRect();
    auto rectOf = [](const FBSkillCard* card) { return card->Owner().Require<Engine::UiNode>().CanvasRect(); };
    // A card counts as shown when its whole height is inside the view. With a view from 100 to
    // 500, a card from 450 to 550 is partly visible and still counts as not shown.
    auto shown = [&window](const Engine::Rect& r) {
        return r.y >= window.y - 0.5f && r.y + r.height <= window.y + window.height + 0.5f;
    };
    EXPECT_TRUE(shown(rectOf(chooser->Cards().front())));
    // Five rows for thirty cards means six to a row. Without this check the scrolling below would
    // prove nothing, as the last card might have been in view from the start.
    EXPECT_FALSE(shown(rectOf(chooser->Cards().back()))) << "five rows are more than the view holds";

    // Zero is the bottom end of the scroll range; the checks after it hold the view to that.
    view->SetVerticalNormalizedPosition(0.0f);
    Play(0.5);
    EXPECT_TRUE(shown(rectOf(chooser->Cards().back()))) << "the bottom of the view shows the last card";
    EXPECT_FALSE(shown(rectOf(chooser->Cards().front())));
    ExpectTextsFit(chooser->Owner(), "the scrolled skill chooser");
    Screenshot("skill_chooser_scrolled.png");

    // The chooser is not closed in between: being given its slot again is what counts as a new
    // opening and must bring the view back up from the bottom.
    chooser->SetReferenceSkillChange(picks, 0);
    Play(0.2);
    EXPECT_TRUE(shown(rectOf(chooser->Cards().front()))) << "a new opening starts at the top";
}

// The lobby offers the players met in the last matches who are not in the party, newest first; a tap on one
// invites that player, whoever the rows before it skipped.
TEST_F(LobbyPictures, ARecentPlayerIsInvitedFromItsRow) {
    GameTest::HeldService service;
    NewPartyManager parties;
    // The lobby uses the service and the party manager, so both are declared before it and outlive
    // it.
    PartyLobby lobby(GameTest::SamsLobbyNeeds(service, parties));
    PartyLobbyLinks links;
    links.lobby = &lobby;
    links.modeName = [](Lockstep::InGameMode) { return std::string("Team Star"); };
    links.hero = [](int32_t) { return LobbyHero{"Redemption", "", ""}; };
    links.now = [] { return 0.0; };
    // The header's sub-mode line, chat and the host's share, as the game wires them.
    links.subModeName = [](Lockstep::InGameMode) { return std::string("Squad"); };
    int chats = 0;
    links.openChat = [&chats] { ++chats; };
    links.shareActions = [] { return std::vector<ShareToastView::Action>{}; };
    // Mara stands between the other two on purpose of the check: once she is skipped, the second
    // row no longer matches the second entry of this list.
    links.recentPlayers = [] {
        return std::vector<std::pair<std::string, std::string>>{{"r1", "Rook"}, {"m1", "Mara"}, {"r2", "Rain"}};
    };
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    service.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"teamId": "A", "owner": "me"})")));
    // Mara joins under the id "m1", the same as in the recent list, which is how she can be told
    // to be in the party.
    lobby.OnMessage({"JoinParty", Base::ParseJson(R"({"partyId": "A", "playerId": "m1", "displayName": "Mara",
                                                     "data": {"heroUsing": 3}})")});
    auto* popup = dynamic_cast<PartyLobbyPopup*>(&screens->ShowPopup(PartyLobbyPopup::kPopupName));
    ASSERT_TRUE(popup);
    // The popup was made without links, so they are set now and the redraw brings the lobby, the
    // header and the recent players onto it.
    popup->links = &links;
    popup->Redraw();
    Play(0.5);
    Engine::Object* rows = popup->Owner().Find("panel/recent");
    ASSERT_TRUE(rows);
    std::vector<std::string> shown;
    for (const char* row : {"recent0", "recent1", "recent2"}) {
        const Engine::Object* o = rows->Find(row);
        ASSERT_TRUE(o);
        // A row without a player is switched off, not removed, so it is still found and has to be
        // skipped here.
        if (!o->ActiveSelf()) continue;
        for (const Engine::UiText* text : o->GetAllInChildren<Engine::UiText>()) shown.push_back(text->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Rook", "Rain"})) << "Mara is in the party already";
    for (const char* header : {"panel/btnLobbyChat", "panel/btnShareRoom", "panel/subMode"}) {
        const Engine::Object* o = popup->Owner().Find(header);
        ASSERT_TRUE(o) << header;
        // Chat and share each have a link set above, and the player owns this party.
        EXPECT_TRUE(o->ActiveInHierarchy()) << header << " shows to the host of a team mode";
    }
    ExpectTextsFit(popup->Owner(), "the lobby");
    Screenshot("lobby_recent.png");

    // Opening the lobby has sent requests already, so the invitation is counted from here.
    const std::size_t before = service.sent.size();
    // The second row is Rain's although the second entry of the list is Mara. A popup that used
    // the row number as an index into the list would invite "m1" instead of "r2".
    popup->OnClickRecent1();
    ASSERT_EQ(service.sent.size(), before + 1);
    EXPECT_EQ(service.sent.back().EventKey(), "InviteParty");
    const Base::JsonValue invite = service.sent.back().ToJson();
    const Base::JsonValue* attributes = invite.Find("attributes");
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->Find("otherId")->AsString(), "r2") << "the second row shown is Rain's";
    EXPECT_EQ(attributes->Find("teamId")->AsString(), "A");
    // Two of three rows are in use, so a press on the third must send nothing, and the count stays
    // one above the start.
    popup->OnClickRecent2();
    EXPECT_EQ(service.sent.size(), before + 1) << "a row not shown invites nobody";
    service.AnswerRest(Backend::Reply::Success(Base::ParseJson("{}")));
}

// A king lobby is the player's own place alone: no places for others, no invitation, no share.
TEST_F(LobbyPictures, ASoloLobbyShowsThePlayersPlaceAlone) {
    GameTest::HeldService service;
    NewPartyManager parties;
    PartyLobby lobby(GameTest::SamsLobbyNeeds(service, parties));
    PartyLobbyLinks links;
    links.lobby = &lobby;
    links.modeName = [](Lockstep::InGameMode) { return std::string("King"); };
    links.subModeName = [](Lockstep::InGameMode) { return std::string("Solo"); };
    links.hero = [](int32_t) { return LobbyHero{"Redemption", "", ""}; };
    links.now = [] { return 0.0; };
    links.openChat = [] {};
    links.shareActions = [] { return std::vector<ShareToastView::Action>{}; };
    // There is a recent player to offer, and a share link above. That both stay hidden is then
    // down to the mode and not to a lack of data.
    links.recentPlayers = [] { return std::vector<std::pair<std::string, std::string>>{{"r1", "Rook"}}; };
    lobby.Open(Lockstep::InGameMode::KING);
    service.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"teamId": "K", "owner": "me"})")));
    auto* popup = dynamic_cast<PartyLobbyPopup*>(&screens->ShowPopup(PartyLobbyPopup::kPopupName));
    ASSERT_TRUE(popup);
    popup->links = &links;
    popup->Redraw();
    Play(0.5);
    // A missing object also counts as not shown.
    auto shown = [&](const char* path) {
        const Engine::Object* o = popup->Owner().Find(path);
        return o && o->ActiveInHierarchy();
    };
    EXPECT_TRUE(shown("panel/slots/slot0"));
    for (const char* hidden :
         {"panel/slots/slot1", "panel/slots/slot2", "panel/invite", "panel/recent", "panel/btnShareRoom"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    // Chat is the exception among the header's buttons: it stays for a player alone.
    EXPECT_TRUE(shown("panel/btnLobbyChat"));
    ExpectTextsFit(popup->Owner(), "the king lobby");
    Screenshot("lobby_king.png");
    service.AnswerRest(Backend::Reply::Success(Base::ParseJson("{}")));
}

// The season's last seconds and the event's last minutes, as a find battle meets them.
TEST_F(LobbyPictures, TheDeadlineDialogsSayWhatTheLobbyGivesThem) {
    BackKeyPanels panels;
    DialogSystem& dialog = Load("dialog", interfaceRoot).Require<DialogSystem>();
    // The dialogs come from the shipped English table, so the words searched for below are the
    // real ones.
    DialogEntity table = Base::ReadJson<DialogEntity>(bundles.Read("texts/dialogs/en.json"));
    table.InitDic();
    dialog.SetDataAsset(table);
    dialog.SetPanels(&panels);
    GameTest::HeldService service;
    NewPartyManager parties;
    PartyLobbyNeeds needs = GameTest::SamsLobbyNeeds(service, parties);
    // The lobby's needs refer to these two, so each case can set new times and the same lobby
    // reads them.
    std::optional<int32_t> season, event;
    needs.seasonSecondsLeft = [&] { return season; };
    needs.eventSecondsLeft = [&](const std::string&) { return event; };
    // Whole minutes and the seconds left over: 299 gives 4 and 59, "4m 59s".
    needs.formatDuration = [](int32_t seconds) {
        return std::to_string(seconds / 60) + "m " + std::to_string(seconds % 60) + "s";
    };
    // The lobby's request for a dialog goes to the real dialog system, and the action it wants on
    // OK is attached to the dialog just shown.
    needs.dialog = [&](EDialogType type, const std::vector<std::string>& params, std::function<void()> ok) {
        dialog.ShowDialog(type, params).SetEvent(std::move(ok));
    };
    // The needs are moved into the lobby and not used again; the values they refer to were
    // declared earlier and outlive it.
    PartyLobby lobby(std::move(needs));
    struct Case {
        GameMode mode;
        std::optional<int32_t> seasonLeft, eventLeft;
        const char* shot;
        const char* says;
    };
    // The ranked case has 299 seconds of season left and no event. The event case has 200 seconds
    // of event left and 9000 of season, two and a half hours, so it is the event that brings up
    // the dialog. It is expected to speak of "5 minutes", not of the 3m 20s that 200 seconds would
    // format to.
    for (const Case& c : {Case{GameMode::RANKED, 299, std::nullopt, "deadline_season.png", "4m 59s"},
                          Case{GameMode::SPECIAL_EVENT, 9000, 200, "deadline_event.png", "5 minutes"}}) {
        // The times are set before the lobby opens and looks for a battle, so that it meets this
        // case's values.
        season = c.seasonLeft;
        event = c.eventLeft;
        lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR, c.mode);
        service.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"teamId": "A", "owner": "me"})")));
        // The party is open and owned by the player at this point; looking for a battle must now
        // bring up the dialog.
        lobby.FindBattle(0);
        Play(0.5);
        ASSERT_TRUE(dialog.IsShown()) << c.shot;
        // The texts are joined with spaces, so the words are found whichever of the dialog's texts
        // holds them.
        std::string words;
        for (const Engine::UiText* text : dialog.ShownTexts()) words += text->text + " ";
        EXPECT_NE(words.find(c.says), std::string::npos) << words;
        ExpectTextsFit(dialog.Owner(), c.shot);
        Screenshot(c.shot);
        // OK has to hide this dialog as well as run its action, or the next case could take the
        // old one for its own.
        dialog.OnClickOk();
        Play(0.5);
        // The next case opens the same lobby again, so it has to be back in its closed state.
        EXPECT_EQ(lobby.GetState(), PartyLobby::State::Closed) << "the OK leaves the party";
        // Requests still waiting, such as any sent on leaving, are answered here. Otherwise the
        // next case's `AnswerNext` could answer one of them instead of its own opening.
        service.AnswerRest(Backend::Reply::Success(Base::ParseJson("{}")));
    }
}

}  // namespace
}  // namespace Game
