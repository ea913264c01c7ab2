// The lobby's pick panels on a small tree of their parts: which heroes come first, how many skin places there
// are, when the backend is asked for a skin, and that a ready player changes nothing.
#include "client/party/lobby/fb_hero_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {
namespace {

// The playable heroes 4, 2 and 5 have rarities 0, 1 and 1, and the equal pair keeps its given
// order. The others follow, 3 with rarity 0 before 1 with rarity 2: being playable counts before
// rarity, and the lower rarity comes first.
TEST(LobbyPicks, PlayableHeroesComeFirstEachByRarity) {
    const std::vector<PickHero> ordered = OrderHeroCards({{.heroType = 1, .rarity = 2, .playable = false},
                                                          {.heroType = 2, .rarity = 1, .playable = true},
                                                          {.heroType = 3, .rarity = 0, .playable = false},
                                                          {.heroType = 4, .rarity = 0, .playable = true},
                                                          {.heroType = 5, .rarity = 1, .playable = true}});
    std::vector<int32_t> types;
    for (const PickHero& h : ordered) types.push_back(h.heroType);
    EXPECT_EQ(types, (std::vector<int32_t>{4, 2, 5, 3, 1}));
    // Up to 12 skins there are 12 places. Above that, 13 skins get 14 places, while 14 need no
    // more.
    struct Case {
        int32_t skins, places;
    };
    for (auto [skins, places] : {Case{0, 12}, Case{3, 12}, Case{12, 12}, Case{13, 14}, Case{14, 14}})
        EXPECT_EQ(SkinPlaces(skins), places) << skins << " skins";
}

// The panel runs without the built content: the constructor makes the few objects it needs, and
// `links` stands in for the player's data and the backend. Choices are written to `chosen`, skin
// requests to `asked`, and refused actions are counted.
class FBHeroManagerTest : public ::testing::Test {
protected:
    FBHeroManagerTest() {
        Engine::Object& root = scene.Create("picks");
        Engine::Object& tabs = Node("tabs", root);
        Node("btnTabHeroes", tabs).Add<Engine::UiButton>();
        Node("btnTabSkins", tabs).Add<Engine::UiButton>();
        Engine::Object& heroes = Node("heroes", root);
        // Each grid starts with a single card. The panel shows three heroes and twelve skin places
        // from it, so the parts of this card are the parts of all.
        Card(Node("grid", heroes));
        Engine::Object& picked = Node("picked", heroes);
        Node("name", picked).Add<Engine::UiText>();
        for (const char* slot : {"skill0", "skill1"}) {
            Engine::Object& button = Node(slot, picked);
            button.Add<Engine::UiButton>();
            Node("icon", button).Add<Engine::UiImage>();
        }
        Card(Node("grid", Node("skins", root)));
        // Hero 8 has the lowest rarity but is locked, so the cards come out as 7, 9, 8. Tests that
        // use HeroCards() by index rely on this order.
        links.heroes = [] {
            return std::vector<PickHero>{{.heroType = 7, .rarity = 1, .playable = true},
                                         {.heroType = 8, .rarity = 0, .playable = false},
                                         {.heroType = 9, .rarity = 2, .playable = true}};
        };
        // Hero 7 has the skills 70 and 71. This first form is copied into `saveSkill` below as the
        // starting pair, and only then replaced by one that also knows saved pairs; the order of
        // these assignments has to stay.
        links.battleSkills = [](int32_t hero) { return std::array<int32_t, 2>{hero * 10, hero * 10 + 1}; };
        // Three skins a hero, the first two owned: hero 7 has 700 and 701, while 702 is locked.
        links.skins = [](int32_t hero) {
            std::vector<PickSkin> skins(3);
            for (int32_t i = 0; i < 3; ++i) {
                skins[i].skinId = hero * 100 + i;
                skins[i].unlocked = i < 2;
            }
            return skins;
        };
        // Without a saved skin the hero's first one counts, 700 for hero 7. The check with
        // contains() keeps operator[] from adding a zero entry.
        links.selectedSkin = [this](int32_t hero) { return saved.contains(hero) ? saved[hero] : hero * 100; };
        links.requestSkin = [this](int32_t hero, int32_t skin, std::function<void()> done) {
            asked.push_back(skin);
            // The request is only written down here. The skin is saved and the panel told when the
            // test calls answer(), which plays the backend's confirmation; a later request
            // replaces an unanswered one.
            answer = [this, hero, skin, done] {
                saved[hero] = skin;
                done();
            };
        };
        links.currentHero = [this] { return current; };
        links.choose = [this](int32_t hero, int32_t s1, int32_t s2, int32_t skin) {
            current = hero;
            chosen.push_back({hero, s1, s2, skin});
        };
        links.ready = [this] { return ready; };
        links.refuse = [this] { ++refusals; };
        // The hero table's pair follows a skill put into a slot.
        links.saveSkill = [this, battle = links.battleSkills](int32_t hero, int32_t oldSkill, int32_t newSkill) {
            // Starts from the pair saved last, so changes add up. Putting 5 in place of 71 turns
            // {70, 71} into {70, 5}; putting 71 in place of 70 then gives {71, 5}.
            std::array<int32_t, 2> pair = pairs.contains(hero) ? pairs[hero] : battle(hero);
            std::replace(pair.begin(), pair.end(), oldSkill, newSkill);
            pairs[hero] = pair;
        };
        links.battleSkills = [this](int32_t hero) {
            return pairs.contains(hero) ? pairs[hero] : std::array<int32_t, 2>{hero * 10, hero * 10 + 1};
        };
        links.skillChoices = [] {
            auto skill = [](int32_t type, const char* name, bool usable) {
                PickSkill s;
                s.skillType = type;
                s.name = name;
                s.usable = usable;
                return s;
            };
            // For hero 7 this holds one locked skill, the two already in its slots and a free one.
            // The locked one comes first, so the chooser has to reorder them.
            return std::vector<PickSkill>{skill(3, "Locked", false), skill(70, "In slot 0", true),
                                          skill(5, "Free", true), skill(71, "In slot 1", true)};
        };
        links.openSkills = [this](FBHeroManager&, int slot) { opened.push_back(slot); };
        panel = &root.Add<FBHeroManager>();
        // Set after the panel is added but before a test calls LoadData(), which is the first to
        // need it.
        panel->links = &links;
    }
    Engine::Object& Node(const char* name, Engine::Object& parent) {
        Engine::Object& o = scene.Create(name, &parent);
        o.Add<Engine::UiNode>().size = {96, 96};
        return o;
    }
    void Card(Engine::Object& grid) {
        Engine::Object& card = Node("card", grid);
        card.Add<Engine::UiButton>();
        for (const char* part : {"frame", "portrait", "selected", "lock"}) Node(part, card).Add<Engine::UiImage>();
        Node("name", card).Add<Engine::UiText>();
    }
    // Finds a skin's card by its id. With three skins in twelve places most cards are empty, and
    // these are passed over first. A missing skin throws, which fails the test instead of
    // returning a card that is not there.
    FBPickCard& SkinCard(int32_t skinId) {
        for (FBPickCard* card : panel->SkinCards())
            if (!card->empty && card->id == skinId) return *card;
        throw std::logic_error("no card of skin " + std::to_string(skinId));
    }

    Engine::Scene scene;
    LobbyPickLinks links;
    FBHeroManager* panel = nullptr;
    // Starts on the locked hero, so a test that wants the panel to open quietly sets 7 first.
    int32_t current = 8;
    bool ready = false;
    int refusals = 0;
    std::map<int32_t, int32_t> saved;
    std::vector<int32_t> asked;
    // Empty until a skin was requested, so a test makes sure of the request before it calls this.
    std::function<void()> answer;
    std::vector<std::array<int32_t, 4>> chosen;
    std::map<int32_t, std::array<int32_t, 2>> pairs;
    std::vector<int> opened;
};

// A hero the player may not play is not kept: the first playable card stands in, with its skills and skin.
TEST_F(FBHeroManagerTest, AnUnplayableHeroGivesWayAndAPickTakesTheHerosSkillsAndSkin) {
    // The party's hero 8 is locked, so loading alone already makes a choice: hero 7 with its
    // skills 70 and 71 and its first skin 700.
    panel->LoadData();
    ASSERT_EQ(panel->HeroCards().size(), 3u);
    EXPECT_EQ(panel->HeroCards()[0]->id, 7);
    EXPECT_EQ(panel->HeroCards()[2]->id, 8) << "the locked hero last";
    EXPECT_EQ(panel->PickedHero(), 7);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], (std::array<int32_t, 4>{7, 70, 71, 700}));
    panel->OnCardClick(*panel->HeroCards()[2]);
    EXPECT_EQ(panel->PickedHero(), 7) << "a locked card is no pick";
    // Saved only now, after loading, to show that the skin is looked up at the moment of the pick:
    // 901 and not the default 900.
    saved[9] = 901;
    panel->OnCardClick(*panel->HeroCards()[1]);
    EXPECT_EQ(panel->PickedHero(), 9);
    EXPECT_EQ(chosen.back(), (std::array<int32_t, 4>{9, 90, 91, 901}));
}

// The saved skin is shown chosen without a request, also when the tab shows again; only another owned skin is
// asked for, and the choice moves once the backend confirmed it.
TEST_F(FBHeroManagerTest, TheBackendIsAskedOnlyForAChangedSkin) {
    current = 7;
    panel->LoadData();
    panel->OnTabChoiseHandle(FBHeroManager::kSkinTab);
    EXPECT_EQ(panel->SkinCards().size(), 12u);
    panel->OnTabChoiseHandle(FBHeroManager::kHeroTab);
    panel->OnTabChoiseHandle(FBHeroManager::kSkinTab);
    // Neither press may lead to a request: 700 is the saved skin already, and 702 is locked.
    panel->OnCardClick(SkinCard(700));
    panel->OnCardClick(SkinCard(702));
    EXPECT_TRUE(asked.empty()) << "the saved skin, and a skin not owned";
    panel->OnCardClick(SkinCard(701));
    // An assertion, because answer() below is empty if no request was made.
    ASSERT_EQ(asked, std::vector<int32_t>{701});
    EXPECT_EQ(panel->PickedSkin(), 700) << "not before the backend confirmed it";
    answer();
    EXPECT_EQ(panel->PickedSkin(), 701);
    EXPECT_EQ(chosen.back(), (std::array<int32_t, 4>{7, 70, 71, 701}));
}

TEST_F(FBHeroManagerTest, AReadyPlayerChangesNothing) {
    current = 7;
    panel->LoadData();
    panel->OnTabChoiseHandle(FBHeroManager::kSkinTab);
    // Set only after loading and opening the skins, so that the two presses below are the only
    // actions refused.
    ready = true;
    const std::size_t picks = chosen.size();
    panel->OnCardClick(SkinCard(701));
    // Hero 9 is playable and not the one picked, so readiness is the only reason for it to be
    // refused.
    panel->OnCardClick(*panel->HeroCards()[1]);
    EXPECT_EQ(refusals, 2);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(chosen.size(), picks);
    EXPECT_EQ(panel->PickedHero(), 7);
}

// A skill slot opens the chooser for itself; a skill put into it replaces the slot's, is kept as the hero's
// and goes to the party with the hero and skin. A skill the hero has in a slot already is no change.
TEST_F(FBHeroManagerTest, ASkillSlotsChoiceReplacesItsSkillAndTellsTheParty) {
    current = 7;
    panel->LoadData();
    panel->OnClickSkill(1);
    EXPECT_EQ(opened, std::vector<int>{1});
    // Slot 1 holds 71, but 70 is in slot 0, and a hero cannot have the same skill twice.
    EXPECT_FALSE(panel->ChangeSkill(1, 70)) << "the other slot's skill";
    EXPECT_TRUE(panel->ChangeSkill(1, 5));
    EXPECT_EQ(panel->PickedSkills(), (std::array<int32_t, 2>{70, 5}));
    EXPECT_EQ(chosen.back(), (std::array<int32_t, 4>{7, 70, 5, 700}));
    // Skill 71 left slot 1 in the step before, so it is free again and may go into slot 0.
    EXPECT_TRUE(panel->ChangeSkill(0, 71));
    EXPECT_EQ(chosen.back(), (std::array<int32_t, 4>{7, 71, 5, 700}));
    // Ready, neither the slot nor the chooser's pick changes anything.
    ready = true;
    const std::size_t picks = chosen.size();
    panel->OnClickSkill(0);
    // The pair is {71, 5} by now, so 70 would be free to take; only readiness stands against it.
    // The slot and this call make up the two refusals.
    EXPECT_FALSE(panel->ChangeSkill(0, 70));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(chosen.size(), picks);
    EXPECT_EQ(refusals, 2);
}

// The chooser's cards: usable skills first, the hero's two marked equipped and not taken again, a locked one
// not taken; a free one goes into the chooser's slot.
TEST_F(FBHeroManagerTest, TheSkillChooserMarksTheHerosSkillsAndPutsAFreeOneIntoItsSlot) {
    current = 7;
    panel->LoadData();
    Engine::Object& root = scene.Create("chooser");
    Engine::Object& card = Node("card", Node("grid", root));
    card.Add<Engine::UiButton>();
    for (const char* part : {"icon", "equipped", "lock"}) Node(part, card).Add<Engine::UiImage>();
    for (const char* part : {"name", "level"}) Node(part, card).Add<Engine::UiText>();
    PFBSkillChange& chooser = root.Add<PFBSkillChange>();
    // Gives the chooser its grid by hand, since this tree does not come from built content. It
    // binds the field named "grid" and leaves all other references as they are.
    struct GridBinder : Engine::FieldVisitor {
        Engine::Object* grid = nullptr;
        void OnRef(std::string_view name, Engine::RefBase& ref, int) override {
            if (name == "grid") ref.Bind(grid);
        }
    } binder;
    binder.grid = root.Find("grid");
    chooser.VisitFields(binder);
    // Opens the chooser for slot 1 of the panel. It comes after the binding, because the cards are
    // made in the grid.
    chooser.SetReferenceSkillChange(*panel, 1);
    ASSERT_EQ(chooser.Cards().size(), 4u);
    std::vector<int32_t> order;
    for (const FBSkillCard* c : chooser.Cards()) order.push_back(c->skillType);
    // The usable skills 70, 5 and 71 keep the order they were given in, and the locked 3 moves
    // from the front to the end.
    EXPECT_EQ(order, (std::vector<int32_t>{70, 5, 71, 3}));
    EXPECT_TRUE(chooser.Cards()[0]->equipped);
    EXPECT_TRUE(chooser.Cards()[0]->Owner().Find("equipped")->ActiveSelf());
    EXPECT_FALSE(chooser.Cards()[1]->equipped);
    EXPECT_TRUE(chooser.Cards()[3]->Owner().Find("lock")->ActiveSelf());
    const std::size_t picks = chosen.size();
    // Card 3 is the locked skill 3, and card 2 is skill 71, which the hero already has in slot 1.
    // Neither may reach the party.
    chooser.OnCardClick(*chooser.Cards()[3]);
    chooser.OnCardClick(*chooser.Cards()[2]);
    EXPECT_EQ(chosen.size(), picks) << "a locked skill, and the hero's own";
    // Skill 5 replaces 71 in slot 1, and the panel passes on the whole choice, with hero 7 and
    // skin 700 unchanged.
    chooser.OnCardClick(*chooser.Cards()[1]);
    EXPECT_EQ(chosen.back(), (std::array<int32_t, 4>{7, 70, 5, 700}));
}

}  // namespace
}  // namespace Game
