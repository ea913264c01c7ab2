// The lobby's skill chooser and the find battle's deadline dialogs, built from the shipped layouts and texts on
// the game's own window size and drawn: every card's words fit their places, the dialogs say the seconds and
// minutes the lobby gives them, and each is kept as a picture where the test runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/screen_types.h"
#include "client/social/matchmaking/fb_hero_manager.h"
#include "client/social/matchmaking/fb_skill_change.h"
#include "client/social/party/party_lobby.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screens/back_key_panels.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/match/interface_world.h"
#include "tests/client/social/menu_lobby.h"
#include "tests/client/ui_kit/english_texts.h"
#include "tests/platform/backend/held_service.h"

namespace Game {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own interface, popups
// and texts, and nothing a test shows or clicks reaches the next.
class LobbyPictures : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    // The texts and the screen types are set before the first Load, so they are in place when the
    // layouts are built. The chooser is registered as a function under its popup name, which lets
    // ShowPopup build it from its own layout beneath the parent it is given.
    LobbyPictures() {
        services.texts = english.Get();
        AddScreenTypes(types, services.screen);
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        screens->RegisterPopup(PFBSkillChange::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            return Load("fb_skill_change", parent);
        });
    }
    // Every shown text below `root` fits its box (a text that shrinks to its box is left to shrink), and its box the
    // window.
    void ExpectTextsFit(const Engine::Object& root, const std::string& what) {
        // The canvas of the interface's root stands for the window. The checks are EXPECTs, so one
        // run reports each text that does not fit instead of stopping at the first.
        const Engine::Rect screen = interfaceRoot.Require<Engine::UiNode>().CanvasRect();
        const auto* text = root.Get<Engine::UiText>();
        if (text && !text->autoSize && root.ActiveInHierarchy() && !text->text.empty()) {
            const Engine::Rect box = root.Require<Engine::UiNode>().CanvasRect();
            // The text is measured with the box's width, so the height compared below is the one
            // it needs inside that box. Half a unit of rounding is allowed: in a box 200 wide,
            // 200.5 passes and 200.6 does not.
            const glm::vec2 size = text->Measure(display.Text(), canvas.textStyle, box.width);
            EXPECT_LE(size.x, box.width + 0.5f) << what << ": '" << text->text << "'";
            EXPECT_LE(size.y, box.height + 0.5f) << what << ": '" << text->text << "' is cut off";
            EXPECT_GE(box.x, screen.x) << what << ": '" << text->text << "'";
            EXPECT_LE(box.y + box.height, screen.y + screen.height + 0.5f) << what << ": '" << text->text << "'";
        }
        // The walk goes on below objects that have no text or were skipped, since a label may sit
        // at any depth. Children of a hidden object are visited too, but ActiveInHierarchy keeps
        // them out of the checks.
        for (const Engine::Object* child : root.Children()) ExpectTextsFit(*child, what);
    }

    GameTest::EnglishTexts english;
    // Points into the loaded "popups" layout and is set once by the constructor; the fixture does
    // not own it.
    UIScreenManager* screens = nullptr;
};

// The chooser of a hero's second slot: sixteen skills, owned and trial ones first, the hero's two marked, one on
// trial, the rest locked.
TEST_F(LobbyPictures, TheSkillChooserShowsEverySkillWithinItsCard) {
    // Icon names only. The last two repeat earlier ones, so sixteen cards share fourteen pictures,
    // while each skill keeps a type of its own from its place in the list.
    const std::vector<std::string> skills = {"shield",         "grape_shot",    "timer_bomb",  "ghost_fade",
                                             "angry_shot",     "beyond_god",    "black_hole",  "bullet_volley",
                                             "close_up",       "crazy_charge",  "deadly_beam", "dual_arena",
                                             "eye_of_tempest", "flame_thrower", "angry_shot",  "black_hole"};
    LobbyPickLinks links;
    // Types 1 and 2 are the hero's skills whatever hero is asked for. As types are numbered from
    // one, they are the cards at index 0 and 1, which are checked as equipped below.
    links.battleSkills = [](int32_t) { return std::array<int32_t, 2>{1, 2}; };
    links.skillChoices = [&skills] {
        std::vector<PickSkill> out;
        for (std::size_t i = 0; i < skills.size(); ++i) {
            PickSkill s;
            s.skillType = static_cast<int32_t>(i + 1);
            // The seventh skill gets a long name of three words, so the fit check also meets a
            // title much wider than "Skill 7".
            s.name = i == 6 ? "Super Falling Rocket" : "Skill " + std::to_string(i + 1);
            s.icon = "ui/icons/skills/" + skills[i];
            s.usable = i < 6;
            // Indexes 0 to 4 read "Lv 7", index 5 "Trial" and 6 to 15 "Locked", so all three
            // labels are drawn. The trial skill counts as usable along with the five owned ones.
            s.level = i == 5 ? "Trial" : i < 5 ? "Lv 7" : "Locked";
            out.push_back(std::move(s));
        }
        return out;
    };
    Engine::Object& holder = scene.Create("picks");
    FBHeroManager& picks = holder.Add<FBHeroManager>();
    // The manager holds only a pointer, so the links, and the skills list their function captures
    // by reference, must live as long as the chooser may ask for them. Here all are locals of the
    // test.
    picks.links = &links;
    auto* chooser = dynamic_cast<PFBSkillChange*>(&screens->ShowPopup(PFBSkillChange::kPopupName));
    ASSERT_TRUE(chooser);
    chooser->SetReferenceSkillChange(picks, 1);
    Play(0.5);  // popped in
    // An ASSERT, because the next lines index the first two cards and must not run on a shorter
    // list.
    ASSERT_EQ(chooser->Cards().size(), skills.size());
    EXPECT_TRUE(chooser->Cards()[0]->equipped);
    EXPECT_TRUE(chooser->Cards()[1]->equipped);
    ExpectTextsFit(chooser->Owner(), "the skill chooser");
    Screenshot("skill_chooser.png");
}

// The season's last seconds and the event's last minutes, as a find battle meets them.
TEST_F(LobbyPictures, TheDeadlineDialogsSayWhatTheLobbyGivesThem) {
    BackKeyPanels panels;
    DialogSystem& dialog = Load("dialog", interfaceRoot).Require<DialogSystem>();
    DialogEntity table = Base::ReadJson<DialogEntity>(bundles.Read("texts/dialogs/en.json"));
    table.InitDic();
    dialog.SetDataAsset(table);
    dialog.SetPanels(&panels);
    GameTest::HeldService service;
    NewPartyManager parties;
    PartyLobbyNeeds needs = GameTest::SamsLobbyNeeds(service, parties);
    // The lobby's functions capture these two by reference, so each case changes the time left
    // without building a new lobby.
    std::optional<int32_t> season, event;
    needs.seasonSecondsLeft = [&] { return season; };
    needs.eventSecondsLeft = [&](const std::string&) { return event; };
    // 299 seconds give 299 / 60 = 4 and 299 % 60 = 59, hence the "4m 59s" that the season's case
    // looks for.
    needs.formatDuration = [](int32_t seconds) {
        return std::to_string(seconds / 60) + "m " + std::to_string(seconds % 60) + "s";
    };
    // The lobby's request goes to the real dialog, and its OK action is stored there until
    // OnClickOk runs it. That is how the click below reaches the lobby.
    needs.dialog = [&](EDialogType type, const std::vector<std::string>& params, std::function<void()> ok) {
        dialog.ShowDialog(type, params).SetEvent(std::move(ok));
    };
    PartyLobby lobby(std::move(needs));
    struct Case {
        GameMode mode;
        std::optional<int32_t> seasonLeft, eventLeft;
        const char* shot;
        const char* says;
    };
    // The first case has 299 seconds of season and no event time. The second has 9000 seconds of
    // season, two and a half hours, so that the event's 200 seconds bring up the dialog. Its text
    // says "5 minutes", not the "3m 20s" that formatDuration would make of 200.
    for (const Case& c : {Case{GameMode::RANKED, 299, std::nullopt, "deadline_season.png", "4m 59s"},
                          Case{GameMode::SPECIAL_EVENT, 9000, 200, "deadline_event.png", "5 minutes"}}) {
        season = c.seasonLeft;
        event = c.eventLeft;
        lobby.Open(Lockstep::InGameMode::TEAM_COLLECT_STAR, c.mode);
        // Opening waits for the backend's party, so this answer has to come before FindBattle. It
        // names "me" as the owner.
        service.AnswerNext(Backend::Reply::Success(Base::ParseJson(R"({"teamId": "A", "owner": "me"})")));
        lobby.FindBattle(0);
        Play(0.5);
        ASSERT_TRUE(dialog.IsShown()) << c.shot;
        std::string words;
        // The shown texts are joined with spaces, as the expected words may stand in any one of
        // them.
        for (const Engine::UiText* text : dialog.ShownTexts()) words += text->text + " ";
        EXPECT_NE(words.find(c.says), std::string::npos) << words;
        ExpectTextsFit(dialog.Owner(), c.shot);
        Screenshot(c.shot);
        dialog.OnClickOk();
        Play(0.5);
        EXPECT_EQ(lobby.GetState(), PartyLobby::State::Closed) << "the OK leaves the party";
        // Answers whatever requests are still held, so that the next case's AnswerNext meets the
        // request of its own Open and not one left over from this round.
        service.AnswerRest(Backend::Reply::Success(Base::ParseJson("{}")));
    }
}

}  // namespace
}  // namespace Game
