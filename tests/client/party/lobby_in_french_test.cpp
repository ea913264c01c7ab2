// The party's screens in French, the longer of the shipped languages, from the built layouts and texts at a 16:9
// window, at a wide phone's shape and at a 4:3 tablet's: the lobby of a host and of a member, its wait while the
// party searches, the custom battle, the find-room panel and the hero choice. Every word shown is the language's
// own (none of the English texts is left), every shown text fits its box and the window, and each screen is kept
// as a picture where the test runs.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client/app/screen_types.h"
#include "client/party/custom_battle/custom_battle_screen.h"
#include "client/party/lobby/find_room_panel.h"
#include "client/party/lobby/hero_choice_screen.h"
#include "client/party/lobby/party_lobby.h"
#include "client/party/lobby/party_lobby_popup.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/fields.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/controls/ui_text_field.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/match/interface_world.h"
#include "tests/client/party/menu_heroes.h"
#include "tests/client/social/menu_lobby.h"
#include "tests/client/ui_kit/english_texts.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

struct ScreenSize {
    int width, height;
};

// Makes a successful reply from JSON text; the default is an empty object, for requests whose
// answer needs no content.
Backend::Reply Ok(const std::string& json = "{}") { return Backend::Reply::Success(Base::ParseJson(json)); }

// The tests play the backend's part: the lobby sends a request, the test answers it or hands over
// a party message, and the popups draw the lobby's new state through `links`. Every test runs once
// for each window size of the suite at the end.
class LobbyInFrench : public ::testing::TestWithParam<ScreenSize>, protected GameTest::InterfaceWorld {
protected:
    // The window's size goes to the base class, which is built before the members and before any
    // layout is loaded below.
    LobbyInFrench() : InterfaceWorld(GetParam().width, GetParam().height) {
        services.texts = french.Get();
        // The lookup set on the next line outlives this constructor, so it shares ownership of the
        // table instead of referring to a local.
        auto frenchFile = std::make_shared<const TextFile>(Base::ReadJson<TextFile>(bundles.Read("texts/fr.json")));
        env.text = [frenchFile](std::string_view key) { return FindText(*frenchFile, key); };
        // The English words of every key, which the French screens must not show.
        const TextFile english = Base::ReadJson<TextFile>(bundles.Read("texts/en.json"));
        // Words that read the same in both languages are left out, or a right French text would be
        // reported as English. The set holds whole texts, so a shown text matches when all of it
        // equals one of them; a text put together from several parts does not.
        Base::ForEachField(english, [&](std::string_view, const auto& table) {
            for (const auto& [key, words] : table)
                if (FindText(*frenchFile, key) != words) englishOnly.insert(words);
        });
        AddScreenTypes(types, services.screen);
        links.lobby = &lobby;
        links.hero = [](int32_t hero) {
            // The names repeat after three: heroes 0, 3 and 6 share the first, heroes 1 and 4 the
            // second. The index needs a hero of zero or more.
            static const char* const kNames[] = {"Rédemption", "Vipère", "Ysolde"};
            return LobbyHero{kNames[hero % 3], "ui/icons/avatars/fox", "ui/icons/rarity/epic"};
        };
        links.skillIcon = [](int32_t) { return std::string("ui/icons/skills/grape_shot"); };
        links.arenaName = [](int32_t) { return std::string("Plage de galets"); };
        links.text = [this](ELZel key) { return LocalizeZelMgr::GetWork(french.Get(), key); };
        // The clock stands still, so the pictures of a wait do not depend on how long the test
        // takes.
        links.now = [] { return 0.0; };
        links.modeName = [](Lockstep::InGameMode) { return std::string("Étoiles en équipe"); };
        links.subModeName = [this](Lockstep::InGameMode) {
            return LocalizeConfigMgr::GetWork(french.Get(), ELConfig::GAMEMODE_SUBMODE_NAME_TEAM);
        };
        links.dressHero = heroes.Dresser();
        links.tip = [this] { return LocalizeSorlMgr::GetWork(french.Get(), "LT_BATTLE_TANK_SOAK_DAMAGE"); };
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        // The links are put in while the popup is made, so it has them by the time `ShowPopup`
        // returns to a test.
        screens->RegisterPopup(PartyLobbyPopup::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& made = Load("party_lobby", parent);
            made.Require<PartyLobbyPopup>().links = &links;
            return made;
        });
        screens->RegisterPopup(CustomBattleScreen::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& made = Load("custom_battle", parent);
            made.Require<CustomBattleScreen>().links = &links;
            return made;
        });
        screens->RegisterPopup(RBFindRoom::kPopupName,
                               [this](Engine::Object& parent) -> Engine::Object& { return Load("find_room", parent); });
        choice.activeHeroes = [] { return std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}; };
        // One of the seven heroes cannot be used, so the picture has both kinds of icon in it.
        choice.canUse = [](int32_t hero) { return hero != 2; };
        // This has to come after `links.hero` is set above, as it takes what that holds now;
        // `dressHero` below depends on the same order.
        choice.hero = links.hero;
        choice.skillIcons = [](int32_t) {
            return std::array<std::string, 3>{"ui/icons/skills/black_hole", "ui/icons/skills/grape_shot",
                                              "ui/icons/skills/close_up"};
        };
        choice.dressHero = links.dressHero;
        screens->RegisterPopup(HeroChoiseScreen::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& made = Load("hero_choise", parent);
            made.Require<HeroChoiseScreen>().links = &choice;
            return made;
        });
    }

    // Every shown text below `root` is French and fits its box (a text that shrinks to its box is left to shrink),
    // and its box the window.
    void ExpectFrenchThatFits(const Engine::Object& root, const std::string& what) {
        // The window is measured through the root's rectangle on the canvas, in the same units as
        // the boxes it is compared with.
        const Engine::Rect screen = interfaceRoot.Require<Engine::UiNode>().CanvasRect();
        const auto* text = root.Get<Engine::UiText>();
        // Hidden and empty texts are passed over, but the walk below still goes on to their
        // children.
        if (text && root.ActiveInHierarchy() && !text->text.empty()) {
            EXPECT_FALSE(englishOnly.contains(text->text)) << what << ": '" << text->text << "' is English";
            const Engine::Rect box = root.Require<Engine::UiNode>().CanvasRect();
            // A text that shrinks to its box is not measured, yet it is still checked for English
            // words and for lying within the window.
            if (!text->autoSize) {
                // The text is measured at its box's width. Too many lines then show up as height,
                // and a word too long for a line as width.
                const glm::vec2 size = text->Measure(display.Text(), canvas.textStyle, box.width);
                // Half a unit is allowed for rounding: a box 100 wide takes a text of 100.5 and
                // fails one of 100.6.
                EXPECT_LE(size.x, box.width + 0.5f) << what << ": '" << text->text << "'";
                EXPECT_LE(size.y, box.height + 0.5f) << what << ": '" << text->text << "' is cut off";
            }
            EXPECT_GE(box.x, screen.x) << what << ": '" << text->text << "'";
            EXPECT_LE(box.x + box.width, screen.x + screen.width + 0.5f) << what << ": '" << text->text << "'";
            EXPECT_LE(box.y + box.height, screen.y + screen.height + 0.5f) << what << ": '" << text->text << "'";
        }
        // This stands outside the condition, since most of a layout's objects are containers
        // without a text of their own.
        for (const Engine::Object* child : root.Children()) ExpectFrenchThatFits(*child, what);
    }
    // The size is part of the name, so the runs of one test do not overwrite each other's
    // pictures: "lobby_host" becomes "lobby_host_fr_1280x720.png".
    std::string Shot(const std::string& name) const {
        return name + "_fr_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
    }
    std::string Word(ELZel key) { return LocalizeZelMgr::GetWork(french.Get(), key); }
    // The path must exist and carry a text, as the found object is used without a check.
    std::string Text(const Engine::Object& root, const std::string& path) const {
        return root.Find(path)->Require<Engine::UiText>().text;
    }

    GameTest::FrenchTexts french;
    std::set<std::string> englishOnly;
    GameTest::MenuHeroes heroes{bundles};
    // Requests wait here until a test answers them, which lets a test decide when the lobby hears
    // back.
    GameTest::HeldService service;
    NewPartyManager parties;
    // The lobby is built from the service and the party manager, so it has to be declared after
    // both; it is then also destroyed before them.
    PartyLobby lobby{GameTest::SamsLobbyNeeds(service, parties)};
    PartyLobbyLinks links;
    HeroChoiceLinks choice;
    UIScreenManager* screens = nullptr;
};

// The host's lobby with a member in it, then its wait once the host looks for a match.
TEST_P(LobbyInFrench, TheHostsLobbyAndItsWait) {
    // The stack is searched at each change because the lobby changes before its popup is shown;
    // until then the loop finds nothing to redraw.
    lobby.changed = [this] {
        for (PopupBase* shown : screens->GetStackPopup())
            if (auto* popup = dynamic_cast<PartyLobbyPopup*>(shown)) popup->Redraw();
    };
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR);
    // The reply names the party "A" and makes the player its owner. The messages below carry the
    // same party id, so they must come after it.
    service.AnswerNext(Ok(R"({"teamId": "A", "owner": "me"})"));
    // Mara takes the second place, slot1, and the next message makes her ready. Slot2 stays empty
    // and so keeps its invitation.
    lobby.OnMessage({"JoinParty", Base::ParseJson(R"({"partyId": "A", "playerId": "m1", "displayName": "Mara",
                                                     "data": {"heroUsing": 3, "skinUsing": 1}})")});
    lobby.OnMessage({"ChangeInfoParty", Base::ParseJson(R"({"partyId": "A", "playerId": "m1", "ready": true})")});
    auto* popup = dynamic_cast<PartyLobbyPopup*>(&screens->ShowPopup(PartyLobbyPopup::kPopupName));
    ASSERT_NE(popup, nullptr);
    // The join and the ready message came before the popup was there, so it is drawn from the
    // lobby's present state here.
    popup->Redraw();
    Play(0.5);
    const Engine::Object& root = popup->Owner();
    EXPECT_EQ(Text(root, "panel/btnFind/label"), Word(ELZel::FB_FINDMATCH_FINDBTN_FIND));
    // Some labels are compared with words written out here and others with the language's table.
    // The first kind pins the wording itself, the second that the right key is used.
    EXPECT_EQ(Text(root, "panel/slots/slot2/empty/invite/label"), "Invite un joueur à cette place");
    EXPECT_EQ(Text(root, "panel/slots/slot1/filled/ready/label"), Word(ELZel::FB_HUD_READY));
    ExpectFrenchThatFits(root, "the host's lobby");
    Screenshot(Shot("lobby_host"));

    popup->OnClickFind();
    // The search request is held like the others, so it is answered before the state is checked.
    service.AnswerNext(Ok());
    Play(0.5);
    ASSERT_EQ(lobby.GetState(), PartyLobby::State::Searching);
    EXPECT_EQ(Text(root, "panel/findWait/back/title"), "Recherche de joueurs");
    EXPECT_EQ(Text(root, "panel/findWait/back/txtWaitHint"), "Recherche d'adversaires");
    // The place that offered an invitation a moment ago now says that a player is being looked
    // for.
    EXPECT_EQ(Text(root, "panel/slots/slot2/empty/searching/label"), "À la recherche d'un joueur");
    ExpectFrenchThatFits(root, "the host's wait");
    Screenshot(Shot("lobby_wait"));
    // Answers whatever requests the lobby still has waiting, so that none is left open at the end.
    service.AnswerRest(Ok());
}

// A member's lobby: the ready button, and the wait told of the host's search.
TEST_P(LobbyInFrench, AMembersLobbyAndItsWait) {
    lobby.changed = [this] {
        for (PopupBase* shown : screens->GetStackPopup())
            if (auto* popup = dynamic_cast<PartyLobbyPopup*>(shown)) popup->Redraw();
    };
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR, GameMode::RANKED);
    // The player first owns a party, P0, and leaves it for the invitation to P1. The second reply
    // names A as owner, which is what makes the player a member.
    service.AnswerNext(Ok(R"({"teamId": "P0", "owner": "me"})"));
    lobby.Accept({.invitorId = "A", .invitorName = "Ayla", .partyId = "P1", .gameMode = GameMode::RANKED});
    service.AnswerNext(Ok(R"({"teamId": "P1", "owner": "A", "teamRegion": 1,
        "members": [{"id": "A", "displayName": "Ayla", "scriptData": {"heroUsing": 1}},
                    {"id": "me", "displayName": "Sam", "scriptData": {}}]})"));
    auto* popup = dynamic_cast<PartyLobbyPopup*>(&screens->ShowPopup(PartyLobbyPopup::kPopupName));
    ASSERT_NE(popup, nullptr);
    Play(0.5);
    const Engine::Object& root = popup->Owner();
    EXPECT_EQ(Text(root, "panel/btnReady/label"), Word(ELZel::FB_FINDBTN_READY));
    // The reply lists the player second, after the host, yet the player's own place is the first
    // slot.
    EXPECT_EQ(Text(root, "panel/slots/slot0/filled/you"), "Toi");
    ExpectFrenchThatFits(root, "a member's lobby");
    Screenshot(Shot("lobby_member"));

    // A member starts no search: the wait begins with this message from the party, and its hint
    // speaks of the host instead of the player.
    lobby.OnMessage({"StartMatchmaking", Base::ParseJson(R"({"partyId": "P1"})")});
    popup->Redraw();
    Play(0.5);
    ASSERT_EQ(lobby.GetState(), PartyLobby::State::Searching);
    EXPECT_EQ(Text(root, "panel/findWait/back/txtWaitHint"), "L'hôte cherche des adversaires");
    ExpectFrenchThatFits(root, "a member's wait");
    Screenshot(Shot("lobby_member_wait"));
    service.AnswerRest(Ok());
}

// The custom battle of a host with a ready member and bots, its find-room panel saying an empty name is none, and
// the hero choice of the host's place standing its hero.
TEST_P(LobbyInFrench, TheCustomBattleItsRoomSearchAndTheHeroChoice) {
    lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR, GameMode::CUSTOM_MODE);
    // The party must exist before the screen is shown and before `Custom()` is used below.
    service.AnswerNext(Ok(R"({"teamId": "P1", "owner": "me"})"));
    auto* screen = dynamic_cast<CustomBattleScreen*>(&screens->ShowPopup(CustomBattleScreen::kPopupName));
    ASSERT_NE(screen, nullptr);
    // Set once the screen is known to exist, as the callback uses the pointer without a check.
    lobby.changed = [screen] { screen->Redraw(); };
    // The mate comes with a team, 2, and is ready before the bots fill the places left.
    lobby.OnMessage({"JoinParty", Base::ParseJson(R"({"partyId": "P1", "playerId": "M", "displayName": "Mate",
            "data": {"heroUsing": 1}, "team": 2})")});
    lobby.OnMessage({"ChangeInfoParty", Base::ParseJson(R"({"partyId": "P1", "playerId": "M", "ready": true})")});
    lobby.Custom()->FillPartyWithBots();
    // Filling the party sends a request too, and this is its answer.
    service.AnswerNext(Ok());
    Play(0.5);
    ExpectFrenchThatFits(screen->Owner(), "the custom battle");
    Screenshot(Shot("custom_battle"));

    auto& panel = dynamic_cast<RBFindRoom&>(screens->ShowPopup(RBFindRoom::kPopupName));
    Play(0.3);
    // Nothing was typed, so the click has an empty name to search for and the panel answers with
    // its own status.
    panel.OnClickFind();
    EXPECT_EQ(panel.Status(), RBFindRoom::kEmptyInput) << "the panel's own words, as it has them";
    EXPECT_EQ(Text(panel.Owner(), "panel/title"), "Trouver un salon");
    ExpectFrenchThatFits(panel.Owner(), "the find-room panel");
    Screenshot(Shot("find_room"));
    // The panel is closed and given time to go, so that it does not stand in the hero choice's
    // picture.
    panel.OnClickClose();
    Play(0.3);

    auto& hero = dynamic_cast<HeroChoiseScreen&>(screens->ShowPopup(HeroChoiseScreen::kPopupName));
    hero.SetRefHud(1, 1);
    Play(0.5);
    // The model is checked before its mesh is read; the mesh is what tells that the hero was
    // really dressed.
    ASSERT_NE(hero.Model(), nullptr);
    EXPECT_NE(hero.Model()->mesh, nullptr) << "the picked hero stands";
    EXPECT_EQ(Text(hero.Owner(), "back/title"), "Choisis ton héros");
    ExpectFrenchThatFits(hero.Owner(), "the hero choice");
    Screenshot(Shot("hero_choise"));
    service.AnswerRest(Ok());
}

// The three shapes have ratios of about 1.78, 2.17 and 1.33, so texts are tried in both wider and
// narrower layouts than the first.
INSTANTIATE_TEST_SUITE_P(Shapes, LobbyInFrench,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2340, 1080}, ScreenSize{1024, 768}),
                         [](const ::testing::TestParamInfo<ScreenSize>& shape) {
                             // The test framework takes letters, digits and underscores in these
                             // names and needs each to be different, hence "1280x720" with a plain
                             // x.
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
}  // namespace Game
