// The hero choice of the shipped layout over links the test holds, with the heroes' models of the built bundles:
// the picked hero stands in the place's skin at its size, dressed again only for another hero and gone when the
// screen hides; a battle skill opens the skill chooser in front of the hero, whose pick keeps the pair, the hero
// standing again as it closes. And the hero button of a hero the player has.
#include "client/party/lobby/hero_choice_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/app/screen_types.h"
#include "client/party/lobby/fb_skill_change.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/sprite_configs.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/client/match/interface_world.h"
#include "tests/client/party/menu_heroes.h"
#include "tests/client/ui_kit/english_texts.h"

namespace Game {
namespace {

// Odd skills get one icon and even ones the other, so trading skill 2 (close_up) for skill 5
// (grape_shot) changes the texture a slot shows, while trading it for 4 or 6 would not.
std::string IconOf(int32_t skill) { return skill % 2 ? "ui/icons/skills/grape_shot" : "ui/icons/skills/close_up"; }

// The links below read and write the fixture's own `skills` and `saved`, so a pick made in the
// chooser comes back through `battleSkills` and `skillIcons` when the screen asks again. The tests
// check both the recorded call and what the screen then shows.
class HeroChoiceTest : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    HeroChoiceTest() {
        services.texts = english.Get();
        AddScreenTypes(types, services.screen);
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        links.activeHeroes = [] { return std::vector<int32_t>{0, 1, 2}; };
        links.canUse = [](int32_t) { return true; };
        links.hero = [](int32_t) { return LobbyHero{"Hero", "ui/icons/avatars/fox", "ui/icons/rarity/epic"}; };
        links.dressHero = heroes.Dresser();
        // The map's operator[] would add a pair of zeros for a hero it lacks; the heroes offered
        // above are just the three it holds.
        links.battleSkills = [this](int32_t hero) { return skills[hero]; };
        // The first icon is fixed and the other two follow the hero's current pair, so a saved
        // skill shows up in them.
        links.skillIcons = [this](int32_t hero) {
            return std::array<std::string, 3>{"ui/icons/skills/black_hole", IconOf(skills[hero][0]),
                                              IconOf(skills[hero][1])};
        };
        // All six skills are usable, so when the chooser refuses one here it is not because the
        // skill is locked.
        links.skillChoices = [] {
            std::vector<PickSkill> offered;
            for (int32_t skill = 1; skill <= 6; ++skill)
                offered.push_back(
                    {.skillType = skill, .name = "Skill", .icon = IconOf(skill), .usable = true, .level = "1"});
            return offered;
        };
        // The call is recorded first, then the old skill is replaced in the pair through the
        // reference: hero 0 with {1, 2}, old 2 and new 5 becomes {1, 5}.
        links.saveSkill = [this](int32_t hero, int32_t oldSkill, int32_t newSkill) {
            saved.push_back({hero, oldSkill, newSkill});
            for (int32_t& skill : skills[hero])
                if (skill == oldSkill) skill = newSkill;
        };
        // The chooser is shown, then told its slot, and then given the callback that tells the
        // hero choice it has closed. The cast to a reference throws if the popup shown under that
        // name is of another type.
        links.openSkills = [this](SkillSlots& slots, int slot, std::function<void()> closed) {
            auto& chooser = dynamic_cast<PFBSkillChange&>(screens->ShowPopup(PFBSkillChange::kPopupName));
            chooser.SetReferenceSkillChange(slots, slot);
            chooser.onCloseEvent = std::move(closed);
        };
        // The links are set while the popup is being made, so `Open` can call `SetRefHud` as soon
        // as `ShowPopup` returns.
        screens->RegisterPopup(HeroChoiseScreen::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& made = Load("hero_choise", parent);
            made.Require<HeroChoiseScreen>().links = &links;
            return made;
        });
        screens->RegisterPopup(PFBSkillChange::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            return Load("fb_skill_change", parent);
        });
    }
    // Shows the screen for a place's hero and skin, then plays a little time so that the tests
    // look at it settled.
    HeroChoiseScreen& Open(int32_t hero, int32_t skin) {
        auto& choice = dynamic_cast<HeroChoiseScreen&>(screens->ShowPopup(HeroChoiseScreen::kPopupName));
        choice.SetRefHud(hero, skin);
        Play(0.3);
        return choice;
    }
    // A path that leads to no object counts as not shown, and so does an active object below an
    // inactive one.
    bool Shown(const HeroChoiseScreen& choice, const char* path) const {
        const Engine::Object* o = choice.Owner().Find(path);
        return o && o->ActiveInHierarchy();
    }

    GameTest::EnglishTexts english;
    GameTest::MenuHeroes heroes{bundles};
    UIScreenManager* screens = nullptr;
    HeroChoiceLinks links;
    // Each offered skill sits in one hero's pair. Skill 5 is hero 2's, yet it is free for hero 0,
    // since a card counts as taken by the pair of the hero being dressed.
    std::map<int32_t, std::array<int32_t, 2>> skills{{0, {1, 2}}, {1, {3, 4}}, {2, {5, 6}}};
    std::vector<std::array<int32_t, 3>> saved;
};

TEST_F(HeroChoiceTest, ThePickedHeroStandsInThePlacesSkinAndGoesWithTheScreen) {
    HeroChoiseScreen& choice = Open(1, 2);
    EXPECT_EQ(heroes.dressed, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}})) << "the place's hero at once";
    ASSERT_NE(choice.Model(), nullptr);
    EXPECT_NE(choice.Model()->mesh, nullptr);
    // The view height is divided by the scale, so a larger scale gives a smaller view height: a
    // scale of 2 would halve it.
    EXPECT_FLOAT_EQ(choice.Model()->viewHeight, HeroChoiseScreen::kModelViewHeight / HeroChoiseScreen::kModelScale);
    EXPECT_FALSE(Shown(choice, "back/picked/portrait")) << "the model stands in the picture's place";
    EXPECT_TRUE(Shown(choice, "back/picked/stage"));
    Screenshot("hero_choice_model.png");

    // The items stand in the order of `activeHeroes`, so item 1 is hero 1, already picked. That
    // the dresser's list keeps its one entry is the proof that the press did nothing.
    choice.Items()[1]->OnPointerDown();
    EXPECT_EQ(heroes.dressed.size(), 1u) << "the picked icon ignores the press";
    choice.Items()[0]->OnPointerDown();
    EXPECT_EQ(heroes.dressed.back(), (std::pair<int32_t, int32_t>{0, 2})) << "another hero, in the place's skin";

    // The screen object is still read after it hides: its model stays, and just the mesh is taken
    // from it.
    screens->HidePopup(choice);
    EXPECT_EQ(choice.Model()->mesh, nullptr) << "the model goes as the screen hides";
}

TEST_F(HeroChoiceTest, ABattleSkillOpensTheChooserInFrontOfTheHeroAndItsPickKeepsThePair) {
    HeroChoiseScreen& choice = Open(0, 0);
    // The image is held by reference for the whole test; the new icon must appear on this same
    // object after the pick.
    const Engine::UiImage& second = choice.Owner().Find("back/picked/skills/skill2/icon")->Require<Engine::UiImage>();
    EXPECT_EQ(second.texture, sprites.Find(IconOf(2)));
    // Slots count from zero, so the second skill's button must open the chooser on slot 1.
    choice.OnClickSkill2();
    Play(0.3);
    EXPECT_FALSE(Shown(choice, "back/picked/stage")) << "the hero stands down behind the chooser";
    // The last popup of the stack is the one in front; the cast gives null if that is something
    // other than the chooser.
    auto* chooser = dynamic_cast<PFBSkillChange*>(screens->GetStackPopup().back());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->Slot(), 1);
    const FBSkillCard* taken = nullptr;
    const FBSkillCard* free = nullptr;
    // The cards are found by skill, so the test does not lean on their order. Skill 1 is in hero
    // 0's other slot and skill 5 in neither.
    for (const FBSkillCard* card : chooser->Cards()) {
        if (card->skillType == 1) taken = card;
        if (card->skillType == 5) free = card;
    }
    ASSERT_TRUE(taken && free);
    EXPECT_TRUE(taken->equipped);
    chooser->OnCardClick(*taken);
    EXPECT_TRUE(saved.empty()) << "a skill in a slot already is not taken again";
    // Nothing here closes the chooser by hand: the accepted pick has to save, close it and run the
    // callback that brings the hero back.
    chooser->OnCardClick(*free);
    Play(0.3);
    EXPECT_EQ(saved, (std::vector<std::array<int32_t, 3>>{{0, 2, 5}})) << "skill 5 in skill 2's place";
    EXPECT_TRUE(Shown(choice, "back/picked/stage")) << "the hero stands again once the chooser closed";
    EXPECT_EQ(second.texture, sprites.Find(IconOf(5)));
    EXPECT_EQ(choice.PickedSkills(), (std::array<int32_t, 2>{1, 5}));
}

TEST_F(HeroChoiceTest, AHeroButtonShowsItsHeroOnItsRaritysCardAndIsSelectedOnce) {
    // The three backgrounds differ, so a wrong choice by rarity would show as another texture.
    // `services` keeps a pointer to this local.
    SpriteConfigs look;
    look.sprBackgroundByRare = {"ui/icons/rarity/common", "ui/icons/rarity/epic", "ui/icons/rarity/legendary"};
    services.sprites = &look;
    Engine::Object& button = scene.Create("heroButton", &interfaceRoot);
    button.Add<Engine::UiNode>().size = {204, 204};
    button.Add<Engine::UiButton>();
    // The parts carry the names that the checks below look up, and are stretched over the 204 by
    // 204 button.
    for (const char* part : {"bgAvatar", "avatar"}) {
        Engine::Object& image = scene.Create(part, &button);
        image.Add<Engine::UiNode>().Stretch();
        image.Add<Engine::UiImage>();
    }
    scene.Create("selected", &button).Add<Engine::UiNode>().Stretch();
    HeroButtonView& view = button.Add<HeroButtonView>();
    view.services = &services.ui;
    // Hero 3 is the one with a portrait, so the cat on the button proves that the view asked for
    // the hero of its data. The card behind it comes from the config's rarity, as the rarity here
    // is left empty.
    view.look = [](int32_t hero) { return LobbyHero{"", hero == 3 ? "ui/icons/avatars/cat" : "", ""}; };
    int raised = 0;
    view.onSelected = [&](HeroButtonView& selected) {
        EXPECT_EQ(&selected, &view);
        ++raised;
    };
    HeroItemConfig config;
    config.heroType = 3;
    config.heroRare = Rare::LEGENDARY;
    DTPlayerHeroModel record;
    record.typeID = 3;
    HeroDataModel model;
    const Rules::UpgradeItemConfig costs;
    model.LoadData(config, record, false, false, costs, SkillDataConfig{});
    view.SetData(model);
    Play(0.1);
    EXPECT_EQ(view.DataModel(), &model);
    EXPECT_EQ(button.Find("avatar")->Require<Engine::UiImage>().texture, sprites.Find("ui/icons/avatars/cat"));
    EXPECT_EQ(button.Find("bgAvatar")->Require<Engine::UiImage>().texture, sprites.Find("ui/icons/rarity/legendary"));
    EXPECT_FALSE(button.Find("selected")->ActiveSelf());

    // The first press selects the button and raises the event; the second finds it selected and
    // must leave the count at 1.
    button.Require<Engine::UiButton>().clicked.Emit();
    button.Require<Engine::UiButton>().clicked.Emit();
    EXPECT_EQ(raised, 1) << "a selected button ignores further presses";
    EXPECT_TRUE(button.Find("selected")->ActiveSelf());
    // Clearing the selection makes the button answer again. This press goes straight to the view
    // instead of through the button's signal.
    view.SetSeleceted(false);
    view.OnPointerDown();
    EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace Game
