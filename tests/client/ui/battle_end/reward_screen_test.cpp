/*
 * Drives the reward screen of the built layout through its animations and reads the result back
 * from the scene. Show takes a RewardView, sets the first state of each part at once and restarts
 * what ran before; Play then moves the time on, and DoublingDone, RowsDone, LeagueDone and
 * HeroDone tell when a part has finished. The waiting times are sums of the screen's own constants
 * plus a little slack, so the tests follow when a duration changes. Hero and medal models come
 * from callbacks, which ModelStandIns replaces with bare nodes.
 */
#include "client/ui/battle_end/reward_screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "client/data/config/table_files.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/ui/built_layouts.h"

namespace Game {
namespace {

// The reward layout of the built content, with the shipped English texts.
class Rewards : public ::testing::Test, protected GameTest::BuiltLayouts {
protected:
    Rewards() {
        texts = Base::ReadJson<TextFile>(bundles.Read("texts/en.json"));
        // Set before the layout is loaded, so its texts can be looked up while it is built.
        env.text = [this](std::string_view key) { return FindText(texts, key); };
        canvasObject.Add<Engine::UiNode>();
        canvas.theme = env.theme;
        canvas.Layout({1920, 1080});
        // The canvas already has its size here, and the screen is looked up on the root object of
        // the loaded layout.
        root = &Load("reward", &canvasObject);
        screen = &root->Require<RewardScreen>();
    }
    const Engine::Object& At(const std::string& path) const {
        const Engine::Object* found = root->Find(path);
        // A path missing from the layout ends the test with its name in the message, instead of
        // reading through a null pointer.
        if (!found) throw std::runtime_error("the reward layout has no " + path);
        return *found;
    }
    bool Shown(const std::string& row) const { return At("rows/" + row).ActiveSelf(); }
    std::string Amount(const std::string& row) const {
        const auto* text = At("rows/" + row + "/amount").Get<Engine::UiText>();
        // A row without a text answers with words no amount can equal, so the check fails
        // readably.
        return text ? text->text : std::string("(no text)");
    }
    bool Badge(const std::string& row) const { return At("rows/" + row + "/double").ActiveSelf(); }

    TextFile texts;
    // The scene belongs to the base class, which is built before these members. The canvas object
    // must come before the canvas added to it.
    Engine::Object& canvasObject = scene.Create("canvas");
    Engine::UiCanvas& canvas = canvasObject.Add<Engine::UiCanvas>();
    Engine::Object* root = nullptr;
    RewardScreen* screen = nullptr;
};

TEST_F(Rewards, EachRewardHasItsRowAndADoubledOneCountsUpFromItsHalfUnderItsBadge) {
    RewardView view;
    view.result = 1;
    // The odd 41 shows the rounding of the half, the zero hides a row, and the rank keys have no
    // row of their own.
    view.reward = {.result = 1,
                   .exp = 10,
                   .isDoubleExp = false,
                   .trophieChange = 30,
                   .battleKey = 41,
                   .isDoubleKey = true,
                   .battleKeyHero = 5,
                   .battleKeyDevision = 7,
                   .battleKeyRank = 3,
                   .pigKey = 0,
                   .glory = 8,
                   .isDoubleGlory = true};
    screen->Show(view);
    struct Row {
        const char* path;
        bool shown;
        const char* first;
        const char* last;
    };
    // A doubled amount starts at half, rounded down: 41 / 2 gives x20 and then x41, and 8 gives x4
    // and then x8. Experience is not doubled and stays at x10. The hidden row still gets its text,
    // x0.
    const Row rows[] = {{"left/objKey", true, "x20", "x41"},          {"left/objExp", true, "x10", "x10"},
                        {"left/objGlory", true, "x4", "x8"},          {"right/objKeyHeroUp", true, "x5", "x5"},
                        {"right/objKeyDevisionUp", true, "x7", "x7"}, {"right/objPigKey", false, "x0", "x0"}};
    for (const Row& row : rows) {
        EXPECT_EQ(Shown(row.path), row.shown) << row.path;
        EXPECT_EQ(Amount(row.path), row.first) << row.path;
    }
    // No badge shows at the start, not even on the doubled rows.
    for (const char* row : {"left/objKey", "left/objExp", "left/objGlory"}) EXPECT_FALSE(Badge(row)) << row;
    EXPECT_FALSE(At("noReward").ActiveSelf());
    EXPECT_FALSE(screen->DoublingDone());

    // Time for the two doubled rewards, keys and glory, to be counted up one after the other.
    Play(RewardScreen::kAppearSeconds + 2 * (RewardScreen::kShowBoostSeconds + RewardScreen::kIncreaseTextSeconds) +
         0.2);
    EXPECT_TRUE(screen->DoublingDone());
    for (const Row& row : rows) EXPECT_EQ(Amount(row.path), row.last) << row.path;
    EXPECT_TRUE(Badge("left/objKey"));
    EXPECT_FALSE(Badge("left/objExp")) << "experience came without a boost";
    EXPECT_TRUE(Badge("left/objGlory"));
}

TEST_F(Rewards, TheShownRowsComeInOneAfterAnother) {
    RewardView view;
    view.result = 0;
    // These three amounts give three visible rows; the fields left out are zero and their rows
    // stay hidden.
    view.reward = {.result = 0, .exp = 5, .battleKey = 10, .pigKey = 1};
    screen->Show(view);
    auto alpha = [this](const std::string& row) { return At("rows/" + row).Require<Engine::UiGroup>().Alpha(); };
    // Read before any time has passed: Show itself makes the rows transparent, so they are not
    // seen for a frame at full strength.
    EXPECT_EQ(alpha("left/objKey"), 0.0f);
    // One and a half steps: the first row is on its way, and the third, due after two steps, has
    // not begun.
    Play(RewardScreen::kRowRateSeconds * 1.5f);
    EXPECT_GT(alpha("left/objKey"), 0.0f);
    EXPECT_EQ(alpha("right/objPigKey"), 0.0f) << "the third row waits for its turn";
    EXPECT_FALSE(screen->RowsDone());
    Play(1.0);
    EXPECT_TRUE(screen->RowsDone());
    for (const char* row : {"left/objKey", "left/objExp", "right/objPigKey"}) {
        EXPECT_EQ(alpha(row), 1.0f) << row;
        // The scale is checked along with the alpha, since a row left slightly too small would
        // still be fully opaque.
        EXPECT_EQ(At(std::string("rows/") + row).Require<Engine::UiNode>().scale, glm::vec2(1.0f)) << row;
    }
}

TEST_F(Rewards, NothingButRankKeysOrDoubledZeroesShowsOnlyTheNoRewardLine) {
    RewardView view;
    view.result = -1;
    // Lost trophies and rank keys fill no row, and the two double flags stand on amounts of zero.
    view.reward = {.result = -1, .trophieChange = -30, .isDoubleKey = true, .battleKeyRank = 4, .isDoubleGlory = true};
    screen->Show(view);
    for (const char* row : {"left/objKey", "left/objExp", "left/objGlory", "right/objKeyHeroUp",
                            "right/objKeyDevisionUp", "right/objPigKey"})
        EXPECT_FALSE(Shown(row)) << row;
    EXPECT_TRUE(At("noReward").ActiveSelf());
    EXPECT_TRUE(screen->DoublingDone()) << "a zero amount is not counted up, whatever its flag";
    // Long enough for a badge to appear if a flag alone were enough to start the counting.
    Play(3.0);
    EXPECT_FALSE(Badge("left/objKey"));
    EXPECT_FALSE(Badge("left/objGlory"));
}

TEST_F(Rewards, TheLeagueBarFillsTheOldDivisionThenCountsIntoTheNewOne) {
    // Both helpers look the object up again on each call, so they read what is shown at that
    // moment.
    auto text = [this](const std::string& path) { return At(path).Require<Engine::UiText>().text; };
    auto fill = [this] { return At("league/leagueGui/progress/bar").Require<Engine::UiImage>().fill; };
    RewardView view;
    view.result = 1;
    view.reward = {.result = 1, .trophieChange = 30};
    // The numbers fit together: 75 + 30 = 105, which fills the division of 90 and leaves 15 in the
    // next. The total on the arena runs on across divisions, from 75 to 105.
    view.league = RewardView::League{.before = {.arena = 2,
                                                .devision = 3,
                                                .strName = "Private III",
                                                .trophieOnDivision = 75,
                                                .maxTrophieOnDivision = 90,
                                                .trophieOnArena = 75},
                                     .after = {.arena = 2,
                                               .devision = 2,
                                               .strName = "Private II",
                                               .trophieOnDivision = 15,
                                               .maxTrophieOnDivision = 90,
                                               .trophieOnArena = 105}};
    screen->Show(view);
    EXPECT_EQ(text("league/leagueGui/name"), "Private III");
    EXPECT_EQ(text("league/leagueGui/progress/count"), "75/90");
    EXPECT_FALSE(At("league/leagueGui/champion").ActiveSelf());
    // Ends just after the first count, when the bar has reached 90 and the name changes to the new
    // division.
    Play(RewardScreen::kAppearSeconds + RewardScreen::kScaleMedalSeconds + RewardScreen::kIncreaseTextSeconds + 0.1);
    EXPECT_EQ(text("league/leagueGui/name"), "Private II") << "the old division filled up";
    EXPECT_TRUE(At("league/rankUpEffect").ActiveSelf()) << "a rank-up bursts behind the new medal";
    // The second stretch covers the burst, the count from the start of the new division up to 15,
    // and the medal's move. The league is done only after all three.
    Play(RewardScreen::kRankEffectSeconds + RewardScreen::kIncreaseTextSeconds + RewardScreen::kMoveMedalSeconds + 0.1);
    EXPECT_TRUE(screen->LeagueDone());
    EXPECT_EQ(text("league/leagueGui/progress/count"), "15/90");
    EXPECT_FLOAT_EQ(fill(), 15.0f / 90.0f);

    // The champion arena has no divisions: its total stands alone; a special event shows no league at all.
    view.league->before = view.league->after = {.arena = 9, .strName = "Champion", .trophieOnArena = 1234};
    // The same screen is used again, so Show also has to undo the state of the last run: the
    // progress bar is now hidden and the champion text takes its place.
    screen->Show(view);
    Play(RewardScreen::kAppearSeconds + 0.1);
    EXPECT_FALSE(At("league/leagueGui/progress").ActiveSelf());
    EXPECT_EQ(text("league/leagueGui/champion"), "1234");
    view.league.reset();
    // Without a league the panel goes away, although the run before had left it visible.
    screen->Show(view);
    EXPECT_FALSE(At("league/leagueGui").ActiveSelf());
}

// Models stand in their anchors as bare nodes (a hero, or a medal by its arena); the test keeps what was asked for and
// handed back.
struct ModelStandIns {
    explicit ModelStandIns(RewardScreen& screen) {
        // Copied into the callbacks below, because this local is gone once the constructor
        // returns. The node and the model are added in the setup function that goes along with
        // Create.
        auto make = [](Engine::Object& anchor, const std::string& name) -> Engine::Object* {
            return &anchor.GetScene().Create(name, &anchor, [](Engine::Object& o) {
                o.Add<Engine::UiNode>();
                o.Add<Engine::UiModel>();
            });
        };
        screen.spawnHero = [this, make](int32_t heroType, int32_t, Engine::Object& anchor) {
            heroes.push_back(heroType);
            return make(anchor, "hero");
        };
        screen.spawnMedal = [this, make](int32_t arena, Engine::Object& anchor) {
            medals.push_back(arena);
            // The arena is part of the name, so a test can find the new medal while the old one is
            // still under the same anchor.
            return make(anchor, "medal" + std::to_string(arena));
        };
        screen.despawnModel = [this](Engine::Object&) { ++handedBack; };
    }
    std::vector<int32_t> heroes, medals;
    int handedBack = 0;
};

TEST_F(Rewards, TheHeroFallsInTheMiddleThenStepsToItsPlace) {
    ModelStandIns models(*screen);
    // This local hides the fixture's member of the same name inside the test; At still searches
    // from the member.
    Engine::UiNode& root = At("characterRoot").Require<Engine::UiNode>();
    // Read before Show, which moves the node away from its place in the layout.
    const glm::vec2 home = root.position;
    const glm::vec2 middle = At("characterCenterPos").Require<Engine::UiNode>().position;
    const float top = At("characterUpPos").Require<Engine::UiNode>().position.y;
    RewardView view;
    view.heroType = 4;
    view.reward = {.exp = 5};
    screen->Show(view);
    ASSERT_EQ(models.heroes, std::vector<int32_t>{4});
    // The start mixes two markers: x comes from the center and y from the upper one. The fall
    // therefore changes only y, and the later step only x.
    EXPECT_EQ(root.position, glm::vec2(middle.x, top));
    EXPECT_EQ(At("characterRoot/hero").Require<Engine::UiModel>().values.flash, 1.0f) << "it comes out of a flash";
    Play(RewardScreen::kCharFallDelay + RewardScreen::kFallCharSeconds + 0.05);
    // Compared exactly, so the fall has to end on its target and not merely near it.
    EXPECT_EQ(root.position, glm::vec2(middle.x, home.y)) << "landed in the middle";
    EXPECT_EQ(At("characterRoot/hero").Require<Engine::UiModel>().values.flash, 0.0f);
    EXPECT_TRUE(At("characterRoot/objAppearEffect").ActiveSelf());
    EXPECT_FALSE(screen->HeroDone());
    // This stretch has no slack of its own; the 0.05 left over from the last one carries it past
    // the end.
    Play(RewardScreen::kCharacterAppearSeconds + RewardScreen::kMoveCharSeconds);
    EXPECT_TRUE(screen->HeroDone());
    EXPECT_EQ(root.position, home);
    EXPECT_FALSE(At("characterRoot/objAppearEffect").ActiveSelf());

    // Shown again, the screen hands the old hero back and drops the new one from the top again.
    screen->Show(view);
    // The hero was spawned again for the second run, so the first one must be given back or each
    // showing would leave a model behind.
    EXPECT_EQ(models.handedBack, 1);
    EXPECT_EQ(root.position, glm::vec2(middle.x, top));
}

TEST_F(Rewards, ARankDownShowsTheLowerMedalWithoutTheBurstAndTheScreenHandsItsModelsBack) {
    ModelStandIns models(*screen);
    RewardView view;
    view.result = -1;
    view.reward = {.result = -1, .trophieChange = -30};
    // The loss of 30 takes 10 to 0 and then 20 from the division below: 90 - 20 = 70. The arena
    // changes as well, from 3 to 2, which calls for another medal.
    view.league = RewardView::League{.before = {.arena = 3,
                                                .devision = 3,
                                                .strName = "Sergeant III",
                                                .trophieOnDivision = 10,
                                                .maxTrophieOnDivision = 120,
                                                .trophieOnArena = 10},
                                     .after = {.arena = 2,
                                               .devision = 1,
                                               .strName = "Private I",
                                               .trophieOnDivision = 70,
                                               .maxTrophieOnDivision = 90,
                                               .trophieOnArena = 250}};
    // Kept from before Show, since the panel's place and scale are both animated.
    const glm::vec2 home = At("league").Require<Engine::UiNode>().position;
    screen->Show(view);
    EXPECT_EQ(models.medals, std::vector<int32_t>{3});
    EXPECT_EQ(At("league").Require<Engine::UiNode>().scale, glm::vec2(0.0f)) << "the panel grows in";
    // Stops where the divisions change, before the count in the lower one begins.
    Play(RewardScreen::kAppearSeconds + RewardScreen::kScaleMedalSeconds + RewardScreen::kIncreaseTextSeconds + 0.1);
    // The extra parentheses keep the comma between 3 and 2 from splitting the macro's arguments.
    EXPECT_EQ(models.medals, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(models.handedBack, 1) << "the old medal went back";
    EXPECT_EQ(At("league/leagueGui/progress/count").Require<Engine::UiText>().text, "90/90")
        << "a rank-down starts the lower division full";
    EXPECT_FALSE(At("league/rankUpEffect").ActiveSelf());
    Play(RewardScreen::kRankEffectSeconds + RewardScreen::kIncreaseTextSeconds + RewardScreen::kMoveMedalSeconds + 0.1);
    EXPECT_TRUE(screen->LeagueDone());
    // After the change the count runs down from 90 to 70, the opposite way to a rank-up.
    EXPECT_EQ(At("league/leagueGui/progress/count").Require<Engine::UiText>().text, "70/90");
    EXPECT_EQ(At("league/medal/medal2").Require<Engine::UiModel>().values.tint, glm::vec4(1.0f))
        << "the grey wears off";
    EXPECT_EQ(At("league").Require<Engine::UiNode>().scale, glm::vec2(1.0f));
    EXPECT_EQ(At("league").Require<Engine::UiNode>().position, home) << "settled in its place";

    // Destroying the layout while medal 2 still stands must hand that medal back as well, which
    // makes two. The members root and screen may not be used from here on.
    scene.Destroy(*root);
    Play(0.05);
    EXPECT_EQ(models.handedBack, 2);
}

}  // namespace
}  // namespace Game
