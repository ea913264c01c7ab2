// What the player's data reports as it changes: quest progress, currencies, upgrades, and the announcements of
// new heroes and skills.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "client/data/player/account/application_user.h"
#include "platform/base/log_listener.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

using Quest = std::tuple<QuestGroup, QuestSubGroup, int32_t>;

// A player on the real tables with every report recorded.
class Reports : public ::testing::Test {
protected:
    void SetUp() override {
        // Removes what an earlier run with the same process id may have left, before the offline
        // data starts from this folder.
        fs::remove_all(folder);
        offline.Start();
        user.SetConfig(&config);
        user.ParseDataApplication(offline, PlayMode::FAKE_DATA);
        // Installed after the data is loaded, so that the lists hold only what the test itself
        // causes. A quest reported with a game mode other than NONE is recorded as -1000, which
        // makes the comparison of amounts fail.
        user.reports = PlayerDataReports{
            .doQuest = [this](QuestGroup g, QuestSubGroup s, int32_t n,
                              GameMode mode) { quests.emplace_back(g, s, mode == GameMode::NONE ? n : -1000); },
            .currencyChanged = [this](bool isGem, int32_t amount,
                                      const std::string& source) { currencies.emplace_back(isGem, amount, source); },
            .unlockOrUpgrade = [this](int32_t kind, const std::string& item, int32_t coins, int32_t cards,
                                      int32_t level,
                                      int32_t left) { upgrades.emplace_back(kind, item, coins, cards, level, left); },
            .resourcesChanged =
                [this](const std::string& source, const std::vector<std::pair<std::string, int32_t>>& changes) {
                    resources.emplace_back(source, changes);
                },
            .resourceChanged =
                [this](bool isAcquire, const std::string& resource, int32_t amount, const std::string& other,
                       int32_t otherAmount, const std::string& place) {
                    traded.emplace_back(isAcquire, resource, amount, other, otherAmount, place);
                },
            .seasonPointsGained = {}};
    }
    void TearDown() override { fs::remove_all(folder); }

    // The process id keeps test processes running side by side out of each other's folder. The
    // order of the members matters: offline is built from folder, and user, which is given the
    // address of config, is destroyed before it.
    fs::path folder = fs::temp_directory_path() / ("fracas-reports-" + std::to_string(::getpid()));
    GameDataConfig config = GameDataConfig::Load(fs::path(FRACAS_CONTENT_FILES) / "tables");
    UserDataFakeManager offline{folder, OfflineStart{"device", "Player", {}}};
    // Four made-up levels replace those of the tables, each with the experience needed to leave
    // it; level 4 is the top.
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}, {2, 150}, {3, 200}, {4, 250}})};
    std::vector<Quest> quests;
    std::vector<std::tuple<bool, int32_t, std::string>> currencies;
    // In order: kind (0 for an upgrade, 1 for an unlock), item, coins, cards, level, and cards
    // left.
    std::vector<std::tuple<int32_t, std::string, int32_t, int32_t, int32_t, int32_t>> upgrades;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, int32_t>>>> resources;
    std::vector<std::tuple<bool, std::string, int32_t, std::string, int32_t, std::string>> traded;
};

using Currency = std::tuple<bool, int32_t, std::string>;
using Trade = std::tuple<bool, std::string, int32_t, std::string, int32_t, std::string>;

TEST_F(Reports, SpendingCountsOnlyWhatWasTakenAndNotOnLocalData) {
    user.CreditCoin(100, false);
    user.CreditGem(10, false);
    // The player holds 100 coins, so 500 is refused whole instead of taking what is there.
    EXPECT_FALSE(user.DebitCoin(500));
    EXPECT_FALSE(user.DebitGem(-3));
    // The two currencies treat a negative amount differently: DebitCoin accepts -30 and counts 30
    // as spent, while DebitGem refuses -3.
    EXPECT_TRUE(user.DebitCoin(-30));
    EXPECT_TRUE(user.DebitGem(4));
    EXPECT_EQ(quests, (std::vector<Quest>{{QuestGroup::SPEND, QuestSubGroup::SPEND_COIN, 30},
                                          {QuestGroup::SPEND, QuestSubGroup::SPEND_GEM, 4}}));
    // The action runs after a change, never after a refusal.
    int actions = 0;
    user.DebitCoin(1000, [&] { ++actions; });
    // Crediting 0 changes nothing, so its action does not run either.
    user.CreditCoin(0, false, [&] { ++actions; });
    EXPECT_EQ(actions, 0);
    user.DebitCoin(10, [&] { ++actions; });
    EXPECT_EQ(actions, 1);

    // Cleared so that the last check covers only the debits on local data, which still succeed but
    // count towards no quest.
    quests.clear();
    user.SetPlayMode(PlayMode::DATA_LOCAL, &offline);
    EXPECT_TRUE(user.DebitCoin(10));
    EXPECT_TRUE(user.DebitGem(1));
    EXPECT_TRUE(quests.empty());
}

TEST_F(Reports, LevelsAndCardsCountTheirQuests) {
    MainPlayer& p = user.GetMainPlayer();
    p.level = 1;
    p.exp = 0;
    p.expNeed = 100;
    // From level 1, 100 leads to level 2 and another 150 to level 3, leaving 10. The quest counts
    // the call and not the levels, so it advances by 1.
    user.DoAddAndSubExp(260, true, false);  // two levels, one step
    // The 10 left over and the new 5000 cover the 200 of level 3, and the player stops at the top
    // level.
    user.DoAddAndSubExp(5000, true, false);
    ASSERT_EQ(p.level, 4);
    user.DoAddAndSubExp(5000, true, false);  // at the top: no step
    user.AddCardForHero(3, 2);
    user.AddCardForSkill(4, 5);
    user.AddCardForSkill(99, 5);  // no such skill
    // Card quests advance by the number of cards, 2 and 5, while each levelling call adds just 1.
    EXPECT_EQ(quests, (std::vector<Quest>{{QuestGroup::UPGRADE, QuestSubGroup::UPGRADE_PROFILE, 1},
                                          {QuestGroup::UPGRADE, QuestSubGroup::UPGRADE_PROFILE, 1},
                                          {QuestGroup::COLLECT, QuestSubGroup::HERO_CARD, 2},
                                          {QuestGroup::COLLECT, QuestSubGroup::SKILL_CARD, 5}}));
}

TEST_F(Reports, APromotionToTheNextArenaCountsItsQuest) {
    MainPlayer& p = user.GetMainPlayer();
    const Rules::ArenaConfig& league = config.leagueSystemConfig;
    p.arena = 1;
    // Ten trophies short of the maximum, so a gain of 5 stays inside the arena. The loss of 50
    // that follows must not count as a promotion either.
    p.trophieInCurrentArena = league.Arena(1).GetMaxTrophieOnArena() - 10;
    user.UpOrDownArena(league, 5);
    user.UpOrDownArena(league, -50);
    EXPECT_TRUE(quests.empty());
    // The two calls above moved the trophies, so the start is set again. This time 12 passes the
    // maximum by 2.
    p.arena = 1;
    p.trophieInCurrentArena = league.Arena(1).GetMaxTrophieOnArena() - 10;
    user.UpOrDownArena(league, 12);
    EXPECT_EQ(p.arena, 2);
    EXPECT_EQ(quests, (std::vector<Quest>{{QuestGroup::ARENA, QuestSubGroup::NONE, 1}}));
}

TEST_F(Reports, PendingCurrenciesAndGemsToCoinsAreReportedWithTheirSource) {
    user.tempCoin = 50;
    user.tempGem = 3;
    // Pays out the pending coins and gems and reports each currency on its own, with the caller's
    // source text passed through unchanged.
    user.CheckAllCurrencyTemp("Cofirm_Popup_Open_Card", true);
    // On local data the exchange is settled within the call, so its report can be checked straight
    // away.
    user.SetPlayMode(PlayMode::DATA_LOCAL, &offline);
    user.RequestGemToCoin(2, {});
    user.RequestGemToCoin(20, {});  // refused: not reported
    // The flag is true for gems and a negative amount is a spending. The exchange reports only the
    // 2 gems given up; the coins received have no entry here.
    EXPECT_EQ(currencies,
              (std::vector<std::tuple<bool, int32_t, std::string>>{{false, 50, "Cofirm_Popup_Open_Card"},
                                                                   {true, 3, "Cofirm_Popup_Open_Card"},
                                                                   {true, -2, "Popup_Upgrade_Gem_To_Coin"}}));
}

TEST_F(Reports, AnUpgradeReportsItsCostsAndTheResourcesItTrades) {
    auto skill = user.GetSkillCardModel(1);
    ASSERT_NE(skill, nullptr);
    user.AddCardForSkill(1, skill->CardNeed() + 3);
    // Read before the upgrade, because afterwards the model answers with the costs of the next
    // level.
    const int32_t coins = skill->CoinNeed(), cards = skill->CardNeed(), held = skill->DtPlayerSkill().cards;
    user.CreditCoin(coins, false);
    ASSERT_EQ(user.UpgradeSkillData(1)->DtPlayerSkill().level, 2);
    const std::string name = "SHIELD";
    ASSERT_EQ(upgrades.size(), 1u);
    // The level reported is the one being left, 1, although the model already stands at 2. The
    // last figure is the cards that remain after paying.
    EXPECT_EQ(upgrades[0], std::make_tuple(0, name, coins, cards, 1, held - cards));
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].first, "Skill_Popup");
    // What is gained is positive and what is paid is negative: one upgrade against the coins and
    // the cards.
    EXPECT_EQ(resources[0].second,
              (std::vector<std::pair<std::string, int32_t>>{{"Upgrade_" + name, 1}, {"COIN", -coins}, {name, -cards}}));
    // Paying the upgrade counts as spending off local data.
    EXPECT_EQ(std::get<1>(quests.back()), QuestSubGroup::SPEND_COIN);

    // An unknown hero gives null and adds no report.
    EXPECT_EQ(user.UpgradeHeroData(77), nullptr);
    EXPECT_EQ(upgrades.size(), 1u);
    user.UpgradeHeroData(3);
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[1].first, "Hero_Popup");
}

// A hero or skill that the cards make owned is reported as unlocked with what its next level costs; an
// upgrade's coins are reported as its popup's spending, and only when they were taken.
TEST_F(Reports, UnlocksAndTheCoinsUpgradesTakeAreReported) {
    auto hero = user.GetHeroDataModel(3);
    // Seven cards more than the unlock takes, so 7 remain once the hero is owned.
    user.AddCardForHero(3, hero->CardNeedUpgrade() + 7);
    auto skill = user.GetSkillCardModel(4);
    user.AddCardForSkill(4, skill->CardNeed() + 2);
    user.AddCardForSkill(4, 1);  // owned already: no second unlock
    ASSERT_EQ(upgrades.size(), 2u);
    const auto& [heroKind, heroName, heroCoins, heroCards, heroLevel, heroLeft] = upgrades[0];
    EXPECT_EQ(heroKind, 1);
    // The hero is owned by now, so CardNeedUpgrade gives the need of the next level. The last
    // figure is the remaining cards minus that need and may be negative: with 7 left and a need of
    // 10 it would be -3.
    EXPECT_EQ(std::make_tuple(heroCoins, heroCards, heroLevel, heroLeft),
              std::make_tuple(hero->CoinNeedUpgrade(), hero->CardNeedUpgrade(), 1, 7 - hero->CardNeedUpgrade()));
    EXPECT_EQ(std::get<0>(upgrades[1]), 1);
    EXPECT_EQ(std::get<4>(upgrades[1]), 1);
    // The single card added later is not in this figure, because the report was made at the
    // unlock, when 2 cards were left.
    EXPECT_EQ(std::get<5>(upgrades[1]), 2 - skill->CardNeed());

    currencies.clear();
    user.AddCardForHero(3, hero->CardNeedUpgrade());
    user.AddCardForSkill(4, skill->CardNeed());
    // Both prices are read first and credited exactly, so a balance of 0 afterwards shows that
    // each upgrade took its full price and no more.
    const int32_t heroPrice = hero->CoinNeedUpgrade(), skillPrice = skill->CoinNeed();
    ASSERT_GT(heroPrice, 0);
    user.CreditCoin(heroPrice + skillPrice, false);
    // Has to exist before the upgrades, since it can only hold lines logged during its lifetime.
    Base::LogCapture reasons(Base::LogLevel::Debug);
    user.UpgradeHeroData(3);
    user.UpgradeSkillData(4);
    EXPECT_TRUE(reasons.Contains("Upgrade hero: ") && reasons.Contains("upgrade skill: ")) << "each spending's reason";
    EXPECT_EQ(user.GetMainPlayer().coin, 0);
    EXPECT_EQ(currencies, (std::vector<Currency>{{false, -heroPrice, "Upgrade_Hero_Popup"},
                                                 {false, -skillPrice, "Popup_Upgrade_Skill"}}));
    // Here the amount is positive, because the false flag already marks it as spent; in currencies
    // the sign says so, and false means coins.
    EXPECT_EQ(traded, (std::vector<Trade>{{false, "COIN", heroPrice, "Upgrade_Hero", 1, "Upgrade_Hero_Popup"},
                                          {false, "COIN", skillPrice, "Upgrade_Skill", 1, "Popup_Upgrade_Skill"}}));
    // With no coins to take (the popups upgrade only what the player can pay) no spending is reported.
    user.AddCardForHero(3, hero->CardNeedUpgrade());
    user.UpgradeHeroData(3);
    EXPECT_EQ(currencies.size(), 2u);
    EXPECT_EQ(traded.size(), 2u);
}

// A skill level is paid from the skills' table but grants the experience of the heroes' table.
TEST_F(Reports, ASkillLevelGrantsTheHeroTablesExperience) {
    auto table = [](int32_t coins, int32_t exp) {
        Rules::UpgradeItemConfig file;
        // Rarities 0, 1 and 2 get the same two rows, so the costs do not depend on which of them
        // the skill has. Five cards are needed at either level, and only the second row costs
        // coins and grants experience.
        for (int32_t rare : {0, 1, 2}) file.heroesUpgrade.push_back({rare, {{1, 5, 0, 0}, {2, 5, coins, exp}}});
        return Rules::UpgradeItemConfig::FromFile(file);
    };
    // The tables differ in both figures, so a mix-up shows: coins must come from the first (40,
    // not 999) and experience from the second (25, not 3).
    const Rules::UpgradeItemConfig skillCosts = table(40, 3), heroCosts = table(999, 25);
    SkillDataModel model;
    // Inside this test the name config means the skill's own entry and hides the fixture's tables.
    const SkillConfig& config = user.GetSkillCardModel(1)->Config();
    model.LoadData(config, DTPlayerSkillModel{.cards = 5, .level = 1, .state = 1, .typeID = 1}, false, false,
                   skillCosts, heroCosts);
    user.CreditCoin(40, false);
    // Experience from an upgrade is gathered in tempExp, so it starts at 0 to show only what this
    // upgrade adds.
    user.tempExp = 0;
    ASSERT_TRUE(model.DoUpgrade(user, nullptr));
    EXPECT_EQ(user.tempExp, 25);
    EXPECT_EQ(user.GetMainPlayer().coin, 0);
}

// Popups that record what they announce and close when told.
struct Announcements {
    std::vector<std::string> shown;
    // The close callbacks of the popups still open, the newest last.
    std::vector<std::function<void()>> closes;
    // When false, showHero answers that its popup could not open and drops the callback.
    bool heroesOpen = true;
    // The lambdas hold a pointer to this object, so it must stay alive and in place for as long as
    // the announcer may be called.
    UnlockAnnouncer Announcer() {
        return {.showHero =
                    [this](const HeroDataModel& hero, std::function<void()> onClose) {
                        if (!heroesOpen) return false;
                        shown.push_back("hero " + std::to_string(hero.HeroType()));
                        closes.push_back(std::move(onClose));
                        return true;
                    },
                .showSkill =
                    [this](const SkillDataModel& skill, std::function<void()> onClose) {
                        shown.push_back("skill " + std::to_string(skill.SkillType()));
                        closes.push_back(std::move(onClose));
                        return true;
                    }};
    }
    void CloseLast() {
        // Taken out of the list before it runs, because closing one popup can open the next, which
        // adds to the same list. Calling first and removing afterwards would drop the new popup's
        // callback.
        auto close = std::move(closes.back());
        closes.pop_back();
        close();
    }
};

TEST_F(Reports, UnlocksAreAnnouncedOnceEachHeroesFirstOnePopupAtATime) {
    Announcements popups;
    user.unlockAnnouncer = popups.Announcer();
    // The ids are deliberately out of order: heroes are announced in the order they were unlocked,
    // not by number.
    for (int32_t hero : {3, 1, 4}) user.AddCardForHero(hero, user.GetHeroDataModel(hero)->CardNeedUpgrade());
    user.AddCardForSkill(4, user.GetSkillCardModel(4)->CardNeed());
    ASSERT_EQ(user.queueHeroUnlock.size() + user.queueSkillUnlock.size(), 4u);
    int completed = 0;
    // Unlocks only queue up until this call, which opens the first popup; each close then opens
    // the next.
    user.CheckAndShowAllUnlock([&] { ++completed; });
    // Each pass finds a single open popup and no completion yet. The fourth close, that of the
    // skill, empties both queues and runs the completion.
    for (int closed = 0; closed < 4; ++closed) {
        ASSERT_EQ(popups.closes.size(), 1u) << "one popup at a time";
        EXPECT_EQ(completed, 0);
        popups.CloseLast();
    }
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"hero 3", "hero 1", "hero 4", "skill 4"}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(user.queueHeroUnlock.empty());
    EXPECT_TRUE(user.queueSkillUnlock.empty());
    // Nothing left: done at once, nothing shown again.
    user.CheckAndShowAllUnlock([&] { ++completed; });
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(popups.shown.size(), 4u);
}

TEST_F(Reports, AnUnlockWhosePopupCannotOpenWaitsAndASecondCallCutsTheFirstShort) {
    Announcements popups;
    popups.heroesOpen = false;
    user.unlockAnnouncer = popups.Announcer();
    user.AddCardForHero(3, user.GetHeroDataModel(3)->CardNeedUpgrade());
    int completed = 0;
    user.CheckAndShowAllUnlock([&] { ++completed; });
    // A popup that cannot open ends the run with its completion instead of blocking the caller,
    // and the hero stays queued for the next call.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(user.queueHeroUnlock.size(), 1u);

    popups.heroesOpen = true;
    user.AddCardForSkill(4, user.GetSkillCardModel(4)->CardNeed());
    int first = 0, second = 0;
    // Hero 3 opens and leaves its queue, while the skill waits for that popup to close.
    user.CheckAndShowAllUnlock([&] { ++first; });
    ASSERT_EQ(popups.shown, std::vector<std::string>{"hero 3"});
    user.CheckAndShowAllUnlock([&] { ++second; });
    // The second run shows the skill at once and ends when it closes; the first run's popup closing later
    // does nothing more.
    EXPECT_EQ(popups.shown.size(), 2u);
    // The newest popup, the skill's, closes first and completes the second run. The next close is
    // hero 3's, whose run has been replaced.
    popups.CloseLast();
    popups.CloseLast();
    EXPECT_EQ(popups.shown, (std::vector<std::string>{"hero 3", "skill 4"}));
    // The completion of a run that is cut short never comes, so a caller whose call may overlap
    // with another cannot wait for it.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(user.queueSkillUnlock.empty());
}

}  // namespace
