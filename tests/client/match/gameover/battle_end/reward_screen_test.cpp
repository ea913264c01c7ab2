#include "client/match/gameover/battle_end/reward_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "client/data/config/tables/table_files.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/ui_kit/built_layouts.h"

namespace Game {
namespace {

// The reward layout of the built content, with the shipped English texts.
class Rewards : public ::testing::Test, protected GameTest::BuiltLayouts {
protected:
    // The member initialisers have already created the canvas object and its UiCanvas when this
    // body runs. The text lookup, theme and canvas size are set before Load, so the layout is
    // loaded into a finished environment. GoogleTest builds a new fixture for each test, so
    // nothing shown in one test reaches the next.
    Rewards() {
        texts = Base::ReadJson<TextFile>(bundles.Read("texts/en.json"));
        env.text = [this](std::string_view key) { return FindText(texts, key); };
        canvasObject.Add<Engine::UiNode>();
        canvas.theme = env.theme;
        canvas.Layout({1920, 1080});
        root = &Load("reward", &canvasObject);
        screen = &root->Require<RewardScreen>();
    }
    // Throws on an unknown path, so a renamed node fails the test with the path in the message
    // instead of dereferencing null. Hidden nodes are found too, which the checks for inactive
    // rows rely on.
    const Engine::Object& At(const std::string& path) const {
        const Engine::Object* found = root->Find(path);
        if (!found) throw std::runtime_error("the reward layout has no " + path);
        return *found;
    }
    bool Shown(const std::string& row) const { return At("rows/" + row).ActiveSelf(); }
    // A row without a text component gives a marker string, so the comparison fails readably
    // rather than crashing on a null pointer.
    std::string Amount(const std::string& row) const {
        const auto* text = At("rows/" + row + "/amount").Get<Engine::UiText>();
        return text ? text->text : std::string("(no text)");
    }
    bool Badge(const std::string& row) const { return At("rows/" + row + "/double").ActiveSelf(); }

    TextFile texts;
    // Members are initialised in declaration order: the canvas needs canvasObject, and heroIn
    // below needs cfg, so these lines can't be reordered freely.
    Engine::Object& canvasObject = scene.Create("canvas");
    Engine::UiCanvas& canvas = canvasObject.Add<Engine::UiCanvas>();
    Engine::Object* root = nullptr;
    RewardScreen* screen = nullptr;
    // Left at its defaults, and the tests work out their waiting times from it rather than
    // repeating the durations as numbers. They hold as long as the screen runs on the same values.
    const BattleEndFlowEffectConfig cfg;
    // The hero has landed and stepped aside: the league starts.
    const float heroIn = cfg.characterAppearDuration + cfg.moveCharDuration;
};

// A won (1) or lost (-1) match's 30 trophies, taking the player from one division (arena, division, name,
// trophies in the division, the division's size, trophies in the arena) to another.
RewardView LeagueMove(int32_t result, ArenaMedalData before, ArenaMedalData after) {
    // The change takes its sign from the result: 1 gives +30 and -1 gives -30. The two league
    // states are passed in ready-made, so a caller must choose numbers that agree with those 30
    // trophies.
    RewardView view;
    view.result = result;
    view.reward = {.result = result, .trophieChange = 30 * result};
    view.league = RewardView::League{std::move(before), std::move(after)};
    return view;
}

TEST_F(Rewards, EachRewardHasItsRowAndADoubledOneCountsUpFromItsHalfUnderItsBadge) {
    RewardView view;
    view.result = 1;
    // The amounts are final totals with any doubling already included; the flags only say which of
    // them are to be counted up from half.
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
    // One reward row: whether it is shown, its text right after Show, and its text once the
    // doubling is over.
    struct Row {
        const char* path;
        bool shown;
        const char* first;
        const char* last;
    };
    // The half is rounded down: 41 doubled keys start at 41 / 2 = 20 and end at 41, while 8 glory
    // goes from 4 to 8. Experience isn't doubled and reads x10 throughout. The empty pig key row
    // is hidden but still has its text set to x0. The 3 rank keys appear in no row here.
    const Row rows[] = {{"left/objKey", true, "x20", "x41"},          {"left/objExp", true, "x10", "x10"},
                        {"left/objGlory", true, "x4", "x8"},          {"right/objKeyHeroUp", true, "x5", "x5"},
                        {"right/objKeyDevisionUp", true, "x7", "x7"}, {"right/objPigKey", false, "x0", "x0"}};
    for (const Row& row : rows) {
        EXPECT_EQ(Shown(row.path), row.shown) << row.path;
        EXPECT_EQ(Amount(row.path), row.first) << row.path;
    }
    // The badges must stay hidden at first, or they would announce the doubling before the count
    // has begun.
    for (const char* row : {"left/objKey", "left/objExp", "left/objGlory"}) EXPECT_FALSE(Badge(row)) << row;
    EXPECT_FALSE(At("noReward").ActiveSelf());
    EXPECT_FALSE(screen->DoublingDone());

    // Each count pulses its text as the number changes, and the text settles back to its size.
    Engine::UiNode& keyText = At("rows/left/objKey/amount").Require<Engine::UiNode>();
    float widest = 0.0f;
    while (!screen->DoublingDone() && widest < 10.0f) {
        // Steps one frame at a time, because the pulse is brief and a longer step could jump over
        // its peak.
        Play(1.0 / 60.0);
        widest = std::max(widest, keyText.scale.x);
    }
    EXPECT_GT(widest, 1.1f);
    // The count may finish while the last pulse is still swollen, so the text gets half a second
    // to shrink back.
    Play(0.5);
    EXPECT_EQ(keyText.scale, glm::vec2(1.0f));
    EXPECT_TRUE(screen->DoublingDone());
    for (const Row& row : rows) EXPECT_EQ(Amount(row.path), row.last) << row.path;
    EXPECT_TRUE(Badge("left/objKey"));
    EXPECT_FALSE(Badge("left/objExp")) << "experience came without a boost";
    EXPECT_TRUE(Badge("left/objGlory"));
}

TEST_F(Rewards, TheShownRowsComeInOneAfterAnother) {
    RewardView view;
    view.result = 0;
    // Three amounts above zero give three visible rows. The pig key is the third to appear,
    // although other, hidden rows stand before it in the layout.
    view.reward = {.result = 0, .exp = 5, .battleKey = 10, .pigKey = 1};
    screen->Show(view);
    auto alpha = [this](const std::string& row) { return At("rows/" + row).Require<Engine::UiGroup>().Alpha(); };
    EXPECT_EQ(alpha("left/objKey"), 0.0f);
    const float rowsAt = heroIn + cfg.delayShowReward;
    // Stops 0.05 s short of the start. The next step first makes up that 0.05, so its check falls
    // 1.5 row intervals after the rows begin, between two turns rather than on the edge of one.
    Play(rowsAt - 0.05);
    EXPECT_EQ(alpha("left/objKey"), 0.0f) << "the rows wait for the hero";
    Play(0.05 + cfg.appearRewardRate * 1.5f);
    EXPECT_GT(alpha("left/objKey"), 0.0f);
    EXPECT_EQ(alpha("right/objPigKey"), 0.0f) << "the third row waits for its turn";
    EXPECT_FALSE(screen->RowsDone());
    Play(1.0);
    EXPECT_TRUE(screen->RowsDone());
    for (const char* row : {"left/objKey", "left/objExp", "right/objPigKey"}) {
        EXPECT_EQ(alpha(row), 1.0f) << row;
        EXPECT_EQ(At(std::string("rows/") + row).Require<Engine::UiNode>().scale, glm::vec2(1.0f)) << row;
    }
}

TEST_F(Rewards, NothingButRankKeysOrDoubledZeroesShowsOnlyTheNoRewardLine) {
    RewardView view;
    view.result = -1;
    // Neither lost trophies nor rank keys have a reward row, and a doubling flag on a zero amount
    // adds nothing, so this non-empty reward still counts as none.
    view.reward = {.result = -1, .trophieChange = -30, .isDoubleKey = true, .battleKeyRank = 4, .isDoubleGlory = true};
    screen->Show(view);
    for (const char* row : {"left/objKey", "left/objExp", "left/objGlory", "right/objKeyHeroUp",
                            "right/objKeyDevisionUp", "right/objPigKey"})
        EXPECT_FALSE(Shown(row)) << row;
    EXPECT_TRUE(At("noReward").ActiveSelf());
    EXPECT_TRUE(screen->DoublingDone()) << "a zero amount is not counted up, whatever its flag";
    // The line fades in where the rows would, just before the buttons.
    const Engine::UiGroup& line = At("noReward").Require<Engine::UiGroup>();
    EXPECT_EQ(line.Alpha(), 0.0f);
    // The fade ends when the buttons start. This step stops 0.05 s before it begins, the next
    // reaches its middle, and the last goes half a fade past its end.
    Play(screen->ButtonsAt() - cfg.fadeCurrencyRewardDuration - 0.05);
    EXPECT_EQ(line.Alpha(), 0.0f);
    Play(cfg.fadeCurrencyRewardDuration / 2.0 + 0.05);
    EXPECT_GT(line.Alpha(), 0.0f);
    EXPECT_LT(line.Alpha(), 1.0f);
    Play(cfg.fadeCurrencyRewardDuration);
    EXPECT_EQ(line.Alpha(), 1.0f);
    // Waits well beyond any count, to catch a badge that would turn up late on a zero amount.
    Play(3.0);
    EXPECT_FALSE(Badge("left/objKey"));
    EXPECT_FALSE(Badge("left/objGlory"));
}

// Until the server answers, the screen says the rewards are being counted, with no trophies and no "no reward"
// line; an error answer says where the pay will show; the answer itself brings the rows.
TEST_F(Rewards, AnAwaitedRewardIsCountingUntilItsAnswerShowsIt) {
    auto line = [this](const char* which) { return At(std::string("waitReward/") + which).ActiveSelf(); };
    RewardView view;
    view.result = 1;
    // The other tests leave pay at its default, with which the screen shows the reward at once.
    view.pay = RewardView::Pay::Awaited;
    screen->Show(view);
    EXPECT_TRUE(At("waitReward").ActiveSelf());
    EXPECT_TRUE(line("txtRewardCounting"));
    EXPECT_FALSE(line("txtRewardLater"));
    EXPECT_FALSE(At("noReward").ActiveSelf()) << "no \"No rewards this time\" before the answer";
    for (const char* trophies : {"txtTrophieUp", "txtTrophieDown", "objTrophyIcon"})
        EXPECT_FALSE(At(std::string("league/") + trophies).ActiveSelf()) << trophies << ": no +0 before the answer";
    // Goes past the start of the buttons, by which time the waiting line must be fully faded in
    // even though no answer has come.
    Play(screen->ButtonsAt() + 1.0);
    EXPECT_EQ(At("waitReward").Require<Engine::UiGroup>().Alpha(), 1.0f);

    // The same view is shown again with a new state, so Show has to switch the lines over, not
    // just add one.
    view.pay = RewardView::Pay::Later;
    screen->Show(view);
    EXPECT_FALSE(line("txtRewardCounting"));
    EXPECT_TRUE(line("txtRewardLater"));

    view.pay = RewardView::Pay::Answered;
    // The whole reward is replaced; amounts not named here fall back to their defaults.
    view.reward = {.result = 1, .exp = 10, .trophieChange = 30};
    screen->Show(view);
    EXPECT_FALSE(At("waitReward").ActiveSelf());
    EXPECT_TRUE(Shown("left/objExp"));
}

TEST_F(Rewards, TheLeagueBarFillsTheOldDivisionThenCountsIntoTheNewOne) {
    auto text = [this](const std::string& path) { return At(path).Require<Engine::UiText>().text; };
    auto fill = [this] { return At("league/leagueGui/progress/bar").Require<Engine::UiImage>().fill; };
    // The numbers follow from a win of 30: 75 + 30 = 105 trophies in the arena, of which 90 fill
    // Private III and 15 carry over into Private II.
    RewardView view =
        LeagueMove(1, {2, 3, "Private III", nullptr, 75, 90, 75}, {2, 2, "Private II", nullptr, 15, 90, 105});
    screen->Show(view);
    EXPECT_EQ(text("league/leagueGui/name"), "Private III");
    EXPECT_EQ(text("league/leagueGui/progress/count"), "75/90");
    EXPECT_FALSE(At("league/leagueGui/champion").ActiveSelf());
    // Covers the hero's entrance, the medal growing in and the first fill of the bar. The extra
    // 0.1 s puts the check just after the change of division.
    Play(heroIn + cfg.scaleMedalDuration + cfg.increaseProgessBarDuration + 0.1);
    EXPECT_EQ(text("league/leagueGui/name"), "Private II") << "the old division filled up";
    EXPECT_TRUE(At("league/rankUpEffect").ActiveSelf()) << "a rank-up bursts behind the new medal";
    // The second stretch covers the medal change, the bar filling again from the new division, and
    // the panel moving to its place.
    Play(cfg.arenaUpMedalDuration + cfg.increaseProgessBarDuration + cfg.moveMedalDuration + 0.1);
    EXPECT_TRUE(screen->LeagueDone());
    EXPECT_EQ(text("league/leagueGui/progress/count"), "15/90");
    EXPECT_FLOAT_EQ(fill(), 15.0f / 90.0f);

    // The champion arena has no divisions: its total stands alone; a special event shows no league at all.
    view.league->before = view.league->after = {.arena = 9, .strName = "Champion", .trophieOnArena = 1234};
    screen->Show(view);
    Play(heroIn + 0.1);
    EXPECT_FALSE(At("league/leagueGui/progress").ActiveSelf());
    EXPECT_EQ(text("league/leagueGui/champion"), "1234");
    // An empty league is a different case from the champion arena: the whole league panel goes,
    // not just its progress bar.
    view.league.reset();
    screen->Show(view);
    EXPECT_FALSE(At("league/leagueGui").ActiveSelf());
}

// Models stand in their anchors as bare nodes (a hero, or a medal by its arena); the test keeps what was asked for and
// handed back. The tally is shared with the screen's callbacks, since the screen may hand models back after the test.
struct ModelStandIns {
    // Held through a shared pointer that each callback copies, so a late despawn still has a live
    // tally to write to after the ModelStandIns object is gone.
    struct Tally {
        std::vector<int32_t> heroes, medals;
        int handedBack = 0;
    };
    explicit ModelStandIns(RewardScreen& screen) {
        // Creates a child of the anchor with the components the screen animates. The name becomes
        // part of the path the tests look up, such as characterRoot/hero or league/medal/medal2.
        auto make = [](Engine::Object& anchor, const std::string& name) -> Engine::Object* {
            return &anchor.GetScene().Create(name, &anchor, [](Engine::Object& o) {
                o.Add<Engine::UiNode>();
                o.Add<Engine::UiModel>();
            });
        };
        // Records the hero type before building the node, so a test can check both what was asked
        // for and how often. The second number is ignored.
        screen.spawnHero = [seen = tally, make](int32_t heroType, int32_t, Engine::Object& anchor) {
            seen->heroes.push_back(heroType);
            return make(anchor, "hero");
        };
        screen.spawnMedal = [seen = tally, make](int32_t arena, Engine::Object& anchor) {
            seen->medals.push_back(arena);
            return make(anchor, "medal" + std::to_string(arena));
        };
        // Only counts the return and leaves the node in the scene, so tests judge a hand-back by
        // the tally and not by a missing node.
        screen.despawnModel = [seen = tally](Engine::Object&) { ++seen->handedBack; };
    }
    ModelStandIns(const ModelStandIns&) = delete;
    ModelStandIns& operator=(const ModelStandIns&) = delete;

    std::shared_ptr<Tally> tally = std::make_shared<Tally>();
    // Shorthands into the tally. They must stay declared after it, since they are bound to its
    // contents on construction.
    std::vector<int32_t>& heroes = tally->heroes;
    std::vector<int32_t>& medals = tally->medals;
    int& handedBack = tally->handedBack;
};

TEST_F(Rewards, TheHeroFallsInTheMiddleThenStepsToItsPlace) {
    ModelStandIns models(*screen);
    // This local root is the hero's node and hides the fixture's root, the whole layout, for the
    // rest of the test.
    Engine::UiNode& root = At("characterRoot").Require<Engine::UiNode>();
    // Read before Show, which moves the node to its starting point; afterwards the resting place
    // could no longer be read from it.
    const glm::vec2 home = root.position;
    const glm::vec2 middle = At("characterCenterPos").Require<Engine::UiNode>().position;
    const float top = At("characterUpPos").Require<Engine::UiNode>().position.y;
    RewardView view;
    view.heroType = 4;
    view.reward = {.exp = 5};
    screen->Show(view);
    ASSERT_EQ(models.heroes, std::vector<int32_t>{4});
    // The start combines two markers: x from the centre one and y from the upper one. The fall
    // changes only y, and the later step aside brings x home.
    EXPECT_EQ(root.position, glm::vec2(middle.x, top));
    EXPECT_EQ(At("characterRoot/hero").Require<Engine::UiModel>().values.flash, 1.0f) << "it comes out of a flash";
    Play(cfg.charFallDelay - 0.05);
    EXPECT_EQ(root.position, glm::vec2(middle.x, top)) << "it waits a moment before it falls";
    Play(0.05 + cfg.fallCharDuration + 0.05);
    EXPECT_EQ(root.position, glm::vec2(middle.x, home.y)) << "landed in the middle";
    EXPECT_LT(At("characterRoot/hero").Require<Engine::UiModel>().values.flash, 1.0f);
    EXPECT_TRUE(At("characterRoot/objAppearEffect").ActiveSelf());
    // Up to here charFallDelay + fallCharDuration + 0.05 has passed, so this step ends 0.15 s
    // before characterAppearDuration is over and the sideways move may begin. It needs an
    // appearance at least 0.2 s longer than the delay and fall together.
    Play(cfg.characterAppearDuration - cfg.charFallDelay - cfg.fallCharDuration - 0.2);
    EXPECT_EQ(root.position.x, middle.x) << "it stands in the middle while it appears";
    EXPECT_FALSE(screen->HeroDone());
    // Brings the total to heroIn + 0.1, just after the hero has arrived.
    Play(0.2 + cfg.moveCharDuration + 0.05);
    EXPECT_EQ(At("characterRoot/hero").Require<Engine::UiModel>().values.flash, 0.0f);
    EXPECT_TRUE(screen->HeroDone());
    EXPECT_EQ(root.position, home);
    EXPECT_FALSE(At("characterRoot/objAppearEffect").ActiveSelf());

    // Shown again, the screen hands the old hero back and drops the new one from the top again.
    screen->Show(view);
    EXPECT_EQ(models.handedBack, 1);
    EXPECT_EQ(root.position, glm::vec2(middle.x, top));
}

TEST_F(Rewards, ARankDownShowsTheLowerMedalWithoutTheBurstAndTheScreenHandsItsModelsBack) {
    ModelStandIns models(*screen);
    // A loss of 30 takes the 10 trophies of Sergeant III and 20 more from the full 90 of Private
    // I, which leaves 70.
    RewardView view =
        LeagueMove(-1, {3, 3, "Sergeant III", nullptr, 10, 120, 10}, {2, 1, "Private I", nullptr, 70, 90, 250});
    // Taken before Show, because the panel is moved and scaled while it is presented and must end
    // up exactly here.
    const glm::vec2 home = At("league").Require<Engine::UiNode>().position;
    screen->Show(view);
    EXPECT_EQ(models.medals, std::vector<int32_t>{3});
    EXPECT_EQ(At("league").Require<Engine::UiNode>().scale, glm::vec2(0.0f)) << "the panel grows in";
    // A loss counts the bar quickly.
    Play(heroIn + cfg.scaleMedalDuration + 0.3 + 0.1);
    EXPECT_EQ(models.medals, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(models.handedBack, 1) << "the old medal went back";
    EXPECT_EQ(At("league/leagueGui/progress/count").Require<Engine::UiText>().text, "90/90")
        << "a rank-down starts the lower division full";
    EXPECT_FALSE(At("league/rankUpEffect").ActiveSelf());
    // Now the lower division counts from 90 down to 70 and the panel moves to its place, with 0.3
    // s again allowed for the bar.
    Play(cfg.arenaDownMedalDuration + 0.3 + cfg.moveMedalDuration + 0.1);
    EXPECT_TRUE(screen->LeagueDone());
    EXPECT_EQ(At("league/leagueGui/progress/count").Require<Engine::UiText>().text, "70/90");
    // A tint of all ones leaves the model's colours unchanged.
    EXPECT_EQ(At("league/medal/medal2").Require<Engine::UiModel>().values.tint, glm::vec4(1.0f))
        << "the grey wears off";
    EXPECT_EQ(At("league").Require<Engine::UiNode>().scale, glm::vec2(1.0f));
    EXPECT_EQ(At("league").Require<Engine::UiNode>().position, home) << "settled in its place";

    // Destroying the layout must return the medal still on display. The count of 2 is the two
    // medals, as this view asks for no hero. The fixture's root and screen point to destroyed
    // objects from here on and must not be used again.
    scene.Destroy(*root);
    Play(0.05);
    EXPECT_EQ(models.handedBack, 2);
}

TEST_F(Rewards, TheButtonsTakeNoTouchUntilTheyHaveFadedInLast) {
    RewardView view;
    // One reward row is enough to make the buttons wait for the rows as well as the hero.
    view.reward = {.exp = 5};
    view.playAgainSeconds = 20;
    screen->Show(view);
    Engine::UiGroup& buttons = At("btnCanvas").Require<Engine::UiGroup>();
    EXPECT_EQ(buttons.Alpha(), 0.0f);
    EXPECT_FALSE(buttons.interactable);
    EXPECT_GT(screen->ButtonsAt(), heroIn + cfg.delayShowReward) << "after the rows";
    // ButtonsAt is the start of the fade, so this is its middle: the buttons are partly visible
    // but must not yet react. The next step ends half a fade after they are complete.
    Play(screen->ButtonsAt() + cfg.fadeCurrencyRewardDuration / 2);
    EXPECT_GT(buttons.Alpha(), 0.0f);
    EXPECT_FALSE(buttons.interactable) << "still fading";
    Play(cfg.fadeCurrencyRewardDuration);
    EXPECT_TRUE(screen->ButtonsDone());
    EXPECT_EQ(buttons.Alpha(), 1.0f);
    EXPECT_TRUE(buttons.interactable);
}

TEST_F(Rewards, PlayAgainCountsDownThePartysSecondsAndIsDisabledAtZero) {
    auto timer = [this] { return At("btnCanvas/buttons/btnPlayAgain/txtPlayAgainTimer").Get<Engine::UiText>()->text; };
    // The group may be missing, and a button without one has nothing to block its touches, so it
    // counts as usable.
    auto takesTouches = [this] {
        const Engine::UiGroup* group = At("btnCanvas/buttons/btnPlayAgain").Get<Engine::UiGroup>();
        return !group || group->interactable;
    };
    RewardView view;
    view.playAgainSeconds = 3;
    screen->Show(view);
    EXPECT_TRUE(At("btnCanvas/buttons/btnPlayAgain").ActiveSelf());
    EXPECT_EQ(timer(), "3s");
    // The countdown starts with Show, not when the buttons appear, and part of a second counts as
    // a whole one: after 1.05 s the remaining 1.95 s read as 2s. The extra 0.05 s keeps the checks
    // off the exact second.
    Play(1.05);
    EXPECT_EQ(timer(), "2s");
    EXPECT_EQ(screen->PlayAgainTimeLeft(), 2);
    // 3.05 s have now passed, so the 3 seconds are used up.
    Play(2.0);
    EXPECT_EQ(screen->PlayAgainTimeLeft(), 0);
    EXPECT_FALSE(At("btnCanvas/buttons/btnPlayAgain/txtPlayAgainTimer").ActiveSelf());
    EXPECT_FALSE(takesTouches());
    Play(screen->ButtonsAt() + 1.0);
    EXPECT_FALSE(takesTouches()) << "the buttons coming in give no touches back to a spent countdown";
    EXPECT_EQ(At("btnCanvas/buttons/btnPlayAgain").Require<Engine::UiGrey>().amount, 1.0f);

    // Seconds left at the fade-in keep it usable; a watched match or the tutorial shows none.
    view.playAgainSeconds = 15;
    // Showing the view again must also lift the disabled state left by the spent countdown. The 15
    // seconds have to outlast ButtonsAt plus the extra second for this check to hold.
    screen->Show(view);
    Play(screen->ButtonsAt() + 1.0);
    EXPECT_TRUE(takesTouches());
    // No value hides the button altogether, unlike zero, which is a number of seconds.
    view.playAgainSeconds.reset();
    screen->Show(view);
    EXPECT_FALSE(At("btnCanvas/buttons/btnPlayAgain").ActiveSelf());

    // Where no party waits (survival, king) the button counts nothing down and stays usable.
    view.playAgainSeconds = 0;
    // With this flag off, zero seconds isn't a spent countdown. The value still has to be set,
    // because an empty one would hide the button.
    view.playAgainCountsDown = false;
    screen->Show(view);
    Play(screen->ButtonsAt() + 1.0);
    EXPECT_TRUE(At("btnCanvas/buttons/btnPlayAgain").ActiveSelf());
    EXPECT_FALSE(At("btnCanvas/buttons/btnPlayAgain/txtPlayAgainTimer").ActiveSelf());
    EXPECT_TRUE(takesTouches());
    EXPECT_EQ(At("btnCanvas/buttons/btnPlayAgain").Require<Engine::UiGrey>().amount, 0.0f);
}

TEST_F(Rewards, SeasonPointsShowWhereTheyAreKeptElseTheLineSayingThereAreNone) {
    // A new view holds no season points, which is not the same as holding zero of them.
    RewardView view;
    screen->Show(view);
    EXPECT_TRUE(At("objNoSP").ActiveSelf());
    EXPECT_FALSE(At("objHaveSP").ActiveSelf());
    view.seasonPoints = 12;
    screen->Show(view);
    EXPECT_FALSE(At("objNoSP").ActiveSelf());
    EXPECT_TRUE(At("objHaveSP").ActiveSelf());
    EXPECT_EQ(At("objHaveSP/amount").Require<Engine::UiText>().text, "+12");
}

// A special event's battle moves the event's trophies, not the league's: the screen tells the reward's `trophy`,
// signed, and no trophy icon when it moved none.
TEST_F(Rewards, AnEventsBattleTellsTheEventTrophiesItMoved) {
    // The lambda returns by value, so each call reads a copy of the text component as it is at
    // that moment, after the latest Show.
    const auto text = [&](const char* label) { return At(std::string("league/") + label).Require<Engine::UiText>(); };
    const auto shown = [&](const char* label) { return At(std::string("league/") + label).ActiveSelf(); };
    RewardView view;
    view.eventTrophies = true;
    // The league's change stays 0 while the event's is -8, so the label can only be right if it
    // was read from the event's field.
    view.reward = {.result = -1, .trophieChange = 0, .trophy = -8};
    screen->Show(view);
    EXPECT_TRUE(shown("txtTrophieDown"));
    EXPECT_FALSE(shown("txtTrophieUp"));
    EXPECT_EQ(text("txtTrophieDown").text, "-8");
    view.reward = {.result = 1, .trophieChange = 0, .trophy = 12};
    screen->Show(view);
    EXPECT_EQ(text("txtTrophieUp").text, "+12");
    EXPECT_TRUE(shown("objTrophyIcon"));
    // A zero change hides the icon again, though the Show just before had turned it on.
    view.reward = {.result = 0, .trophieChange = 0, .trophy = 0};
    screen->Show(view);
    EXPECT_FALSE(shown("objTrophyIcon"));
    view.eventTrophies = false;
    // The two fields differ on purpose: reading the wrong one would give +420 instead of +30.
    view.reward = {.result = 1, .trophieChange = 30, .trophy = 420};
    screen->Show(view);
    EXPECT_EQ(text("txtTrophieUp").text, "+30") << "elsewhere the league's change";
}

}  // namespace
}  // namespace Game
