/*
 * Checks single decisions of the brain logic: when low health counts as danger, which goal a
 * novice bot picks, which team-mate should take a star, and what follows a failed plan. NeedsLogic
 * answers the questions about needs from plain flags, so the order in which DecideNextGoal asks
 * them is tested apart from the rules behind them. BotFixture supplies the frame, hero and brain,
 * and the tests call the logic object directly on these. No tick runs, so the results are read
 * straight from the brain, the hero or the return value.
 */
#include <gtest/gtest.h>

#include "sim/bots/brain/brain_logic.h"
#include "tests/sim/bots/bot_fixture.h"

namespace Lockstep::test {
namespace {

// A novice logic whose needs the test sets.
class NeedsLogic : public QBasicBotBrainLogic {
public:
    // With all flags down no need holds, which is the case where the bot falls back to ROAMING.
    bool dodge = false, attack = false, skill = false, regen = false, star = false, exp = false;
    bool ShouldDodge(Frame&, QHeroBrain&, Hero&) const override { return dodge; }
    bool ShouldAttackFocus(Frame&, QHeroBrain&, Hero&, Hero&) const override { return attack; }
    bool ShouldUseSkill(Frame&, QHeroBrain&, Hero&, Hero&) const override { return skill; }
    bool ShoudDoRegenGoal(Frame&, QHeroBrain&, Hero&) const override { return regen; }
    bool ShouldCollectStar(Frame&, QHeroBrain&, Hero&) const override { return star; }
    bool ShouldCollectExp(Frame&, QHeroBrain&, Hero&) const override { return exp; }
    void OnUpdateStateValue(Frame&, Hero&, QHeroBrain&) const override {}
    FPVector2 GetBackwardAttackPosition(Frame&, Hero&, Hero&, QHeroBrain&, FP, FP, FP) const override { return {}; }
    FPVector2 GetBackwardAttackPositionWhenWasBlock(Frame&, Hero&, Hero&, QHeroBrain&) const override { return {}; }
    FP CalculatePoint(Frame&, QHeroBrain&, Hero&, Hero&) const override { return {}; }
};

void SetHealth(Hero& hero, int percent) {
    // With a maximum of 100 the current health equals the percentage, so the cases can be written
    // in percent.
    hero.EntityHealthComponent.MaxHealth = FP::FromInt(100);
    hero.EntityHealthComponent.CurrentHealth = FP::FromInt(percent);
}

TEST(BrainLogic, DangerGrowsWithTheStarsCarriedUpToACap) {
    BotFixture bot;
    bot.Start();
    NeedsLogic logic;
    logic.percentLowHealth = FP::_0_20;
    logic.percentLowHealthMultStar = FP::_0_25;
    struct Case {
        int stars, health;
        bool super, danger;
    };
    // The cases bracket the limit from both sides. Health right at it still counts as danger: 20%
    // with no stars, 25% with two. Eight stars put it between 59% and 61%, where the cap holds.
    // Holding the super raises it even without stars, to at least 33% but less than 40%.
    for (auto [stars, health, super, danger] : {Case{0, 20, false, true},
                                                {0, 21, false, false},
                                                {2, 25, false, true},
                                                {2, 26, false, false},
                                                {8, 59, false, true},
                                                {8, 61, false, false},
                                                {0, 40, true, false},
                                                {0, 33, true, true}}) {
        bot.hero->HeroScore.currentStars = static_cast<int16_t>(stars);
        bot.hero->HeroScore.isHoldingSuper = super;
        SetHealth(*bot.hero, health);
        EXPECT_EQ(logic.IsInDanger(*bot.frame, *bot.hero), danger) << stars << " stars at " << health << "%";
    }
}

TEST(BrainLogic, NovicesPickTheFirstNeedInOrder) {
    struct Case {
        const char* need;
        QGoal goal;
    };
    for (auto [need, goal] : {Case{"dodge", QGoal::DODGE},
                              {"attack", QGoal::ATTACK_ENEMY},
                              {"skill", QGoal::UESKILL_ATTACK_ENEMY},
                              {"regen", QGoal::RECOVERY},
                              {"star", QGoal::TAKE_ITEM},
                              {"exp", QGoal::TAKE_EXP},
                              {"none", QGoal::ROAMING}}) {
        BotFixture bot;
        for (QGoal g : {QGoal::DODGE, QGoal::ATTACK_ENEMY, QGoal::UESKILL_ATTACK_ENEMY, QGoal::RECOVERY,
                        QGoal::TAKE_ITEM, QGoal::TAKE_EXP, QGoal::ROAMING}) {
            // Empty action lists are enough, because the test asks which goal is chosen and never
            // plans for it.
            bot.Goal(g, QWorldState::NONE, {});
        }
        bot.Start(BotLevel::RECRUIT);
        Hero& enemy = *NotNull(bot.frame->CreateHero());
        enemy.Fields.TeamId = TeamId::BLUE;
        bot.hero->Fields.TeamId = TeamId::RED;
        // The attack and skill questions take a second hero as well, so the bot needs an enemy in
        // focus for them to be asked about.
        bot.brain->Fields.enemyFocus = RefCast<EntityRefHero>(enemy.EntityRef());
        NeedsLogic logic;
        // A std::string makes the comparison below go by text; two char pointers would be compared
        // by address.
        const std::string wanted = need;
        // Everything after the wanted need holds too: order must decide.
        bool after = false;
        for (auto [name, flag] : {std::pair{"dodge", &logic.dodge},
                                  {"attack", &logic.attack},
                                  {"skill", &logic.skill},
                                  {"regen", &logic.regen},
                                  {"star", &logic.star},
                                  {"exp", &logic.exp}}) {
            // Once the wanted need is reached, the flag stays up for the rest. For "regen", dodge,
            // attack and skill are false while regen, star and exp are true, so a logic that asked
            // about stars first would fail. "none" matches no name and leaves all six false.
            after = after || wanted == name;
            *flag = after;
        }
        logic.DecideNextGoal(*bot.frame, *bot.brain, *bot.hero);
        // The index is left one below the chosen entry, hence the + 1: -1 stands for DODGE at
        // entry 0, and 5 for ROAMING at entry 6.
        EXPECT_EQ(bot.goals->heroGoals[static_cast<size_t>(bot.brain->Fields.currentGoalIndex + 1)].goal, goal) << need;
    }
}

TEST(BrainLogic, TheHealthierOfTwoTeamMatesEquallyFarFromTheStarTakesIt) {
    BotFixture bot;
    bot.Start(BotLevel::SILVER);
    BaseItemDynamic& star = *NotNull(bot.frame->CreateBaseItemDynamic());
    star.Transform2D.Position = {FP::_0, FP::FromInt(4)};
    std::vector<const Hero*> mates;
    for (int i = 0; i < 2; ++i) {
        Hero& mate = *NotNull(bot.frame->CreateHero());
        mate.Fields.IsBot = true;
        mate.Fields.botLevel = BotLevel::SILVER;
        // The mates stand at x -3 and 3 on the star's own height, so each is exactly 3 units from
        // it and distance cannot decide.
        mate.Transform2D.Position = {FP::FromInt(i == 0 ? -3 : 3), FP::FromInt(4)};
        // The first mate gets 1000 of 3000 health, the second all 3000.
        mate.EntityHealthComponent = {FP::FromInt(1000 + 2000 * i), FP::FromInt(3000), true};
        bot.brain->BotSensor.listInfoAllies[static_cast<size_t>(i)].player = RefCast<EntityRefHero>(mate.EntityRef());
        mates.push_back(&mate);
    }
    NeedsLogic logic;
    // The expected mate is the second in the ally list, so a logic that merely kept the first of
    // two equals would fail.
    EXPECT_EQ(logic.FindHighestCollectSuperPointToProtect(*bot.frame, *bot.hero, *bot.brain, star), mates[1])
        << "3000 health weighs 20 points more than 1000";
}

TEST(BrainLogic, AFailedPlanStepsAsideOnlyOnceTheTimerRanOut) {
    BotFixture bot;
    bot.Goal(QGoal::ROAMING, QWorldState::NONE, {});
    bot.Start(BotLevel::RECRUIT);
    NeedsLogic logic;
    bot.hero->NavMeshAgent.Target = {};
    // Zero is the edge case: the logic acts only on a timer below zero, as the loop further down
    // shows with -0.1.
    bot.brain->Fields.currentTimeToFindPlan = FP::_0;
    logic.OnFailedFindPlan(*bot.frame, *bot.hero, *bot.brain);
    EXPECT_FALSE(bot.brain->Fields.IsNeedToGoSpecifyGoal) << "a timer at zero has not run out";

    for (int index : {0, 1}) {
        bot.hero->Fields.index = index;
        // Has to be set again on each pass, because the call refills the timer; without this the
        // second pass would find time left and take no step.
        bot.brain->Fields.currentTimeToFindPlan = -FP::_0_10;
        logic.OnFailedFindPlan(*bot.frame, *bot.hero, *bot.brain);
        // The target is a place in the world, so the hero's position is taken off to get the
        // direction of the step.
        const FPVector2 step = bot.hero->NavMeshAgent.Target - bot.hero->Transform2D.Position;
        // Facing up, turned 45 degrees: to the left for even indexes, right for odd.
        EXPECT_EQ(step.X < FP::_0, index == 0) << index;
        EXPECT_GT(step.Y, FP::_0);
        EXPECT_EQ(bot.brain->Fields.currentTimeToFindPlan, logic.minTimeUpdateNextPlan);
        EXPECT_TRUE(bot.brain->Fields.IsNeedToGoSpecifyGoal);
    }
}

}  // namespace
}  // namespace Lockstep::test
