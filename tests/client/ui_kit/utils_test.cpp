/*
 * Checks the Utils helpers and LocalizationMgr's number grouping against literal expected values.
 * The pure functions are fed tables of inputs, many on either side of a limit; the others get a
 * small real object to act on, such as a loaded LocalizationMgr, an ApplicationUser with credit, a
 * Scene or a ClipPlayer. Each test builds its own objects, so no state passes from one to the
 * next. Tests that load the shipped texts or tables also depend on their content, and a change
 * there can alter the outcome.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "client/data/config/tables/game_data_config.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "client/ui_kit/sprite_configs.h"
#include "client/ui_kit/utils.h"
#include "platform/engine/render/clip_player.h"
#include "platform/engine/render/render_error.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"
#include "sim/core/frame/assets/hero_data.h"

namespace Game {
namespace {

TEST(Utils, DurationsAndNumbers) {
    // 125 s is 2 × 60 + 5, with the seconds padded to two digits. Minutes are not carried into
    // hours, so 3600 s reads 60:00.
    EXPECT_EQ(Utils::FloatToStringTime(125), "2:05");
    EXPECT_EQ(Utils::FloatToStringTime(59), "0:59");
    EXPECT_EQ(Utils::FloatToStringTime(3600), "60:00");
    EXPECT_EQ(Utils::FormatUnitInteger(nullptr, 1500), "1,500");
    EXPECT_EQ(Utils::FormatUnit(2.5f), "2.50");
    EXPECT_EQ(Utils::FormatUnitPercent(10.0f), "10.00%");
    EXPECT_EQ(Utils::FormatUnitTimer(1.5f), "1.50sec");
    // The last digit picks the suffix, except that numbers ending in 11 or 12 take th: 21 gives
    // 21st, but 112 gives 112th. Zero gets none.
    for (auto [n, text] : std::vector<std::pair<int, std::string>>{
             {0, "0"}, {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {21, "21st"}, {112, "112th"}}) {
        EXPECT_EQ(Utils::AddOrdinal(n), text);
    }
}

// The span picks the format and its two units; the texts are the shipped English ones.
TEST(Utils, DurationsTakeTheLargestUnitsOfTheSpan) {
    const std::filesystem::path files = std::filesystem::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files";
    // With no stored choice to read and a writer that discards, the language comes from the last
    // argument.
    LocalizationMgr texts(std::map<Language, std::filesystem::path>{{Language::English, files / "texts" / "en.json"}},
                          LanguagePreference{[] { return std::optional<int32_t>(); }, [](int32_t) {}},
                          Language::English);
    texts.LoadData();
    // Smaller units are cut, not rounded: 86399 s is 23 h 59 min 59 s and stays 23h 59m. The long
    // text keeps a zero unit, as in 1h 0m, while the short one names a single unit and falls to
    // seconds below a minute, so 0 gives 0s.
    for (auto [seconds, full, simple] :
         std::vector<std::tuple<int64_t, std::string, std::string>>{{59, "0m 59s", "59s"},
                                                                    {61, "1m 1s", "1m"},
                                                                    {3600, "1h 0m", "1h"},
                                                                    {86399, "23h 59m", "23h"},
                                                                    {86400, "1d 0h", "1d"},
                                                                    {90061, "1d 1h", "1d"},
                                                                    {0, "0m 0s", "0s"}}) {
        EXPECT_EQ(Utils::ToStringTime(&texts, seconds), full) << seconds;
        EXPECT_EQ(Utils::SimplifyTimeToString(&texts, seconds), simple) << seconds;
    }
}

// The shipped French groups thousands with a no-break space, which the house font has; English with a comma.
TEST(Utils, NumbersGroupTheirThousandsAsTheLanguageDoes) {
    const std::filesystem::path files = std::filesystem::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files";
    // Both preference lambdas hold this variable by reference, so it must be declared before the
    // manager and outlive it. The stored French has to win over the English passed last.
    std::optional<int32_t> stored = static_cast<int32_t>(Language::French);
    LocalizationMgr texts(std::map<Language, std::filesystem::path>{{Language::English, files / "texts" / "en.json"},
                                                                    {Language::French, files / "texts" / "fr.json"}},
                          LanguagePreference{[&] { return stored; }, [&](int32_t v) { stored = v; }},
                          Language::English);
    texts.LoadData();
    ASSERT_EQ(texts.CurrentLanguage(), Language::French);
    // The escape takes exactly four hex digits, so it does not swallow the 234 after it. Digits
    // are grouped from the right: 1, 234, 567.
    EXPECT_EQ(Utils::FormatUnitInteger(&texts, 1234567), "1\u00A0234\u00A0567");
    EXPECT_EQ(Utils::FormatUnitInteger(&texts, -1500), "-1\u00A0500");
    EXPECT_EQ(Utils::FormatUnitInteger(&texts, 999), "999");
    ASSERT_TRUE(texts.ConfirmLanguage(Language::English, [] {}));
    EXPECT_EQ(Utils::FormatUnitInteger(&texts, 1234567), "1,234,567") << "the switch regroups at once";
    EXPECT_EQ(LocalizationMgr::GroupSeparatorOf(Language::German), ".");
    EXPECT_EQ(LocalizationMgr::GroupSeparatorOf(Language::Unknown), ",");
}

TEST(Utils, SeasonPointsGemsAndGrids) {
    EXPECT_EQ(Utils::GetSeasonPointGain(Rare::COMMON, 1, BattleEndResult::WIN), 50);
    EXPECT_EQ(Utils::GetSeasonPointGain(Rare::COMMON, 1, BattleEndResult::DRAW), 25);
    EXPECT_EQ(Utils::GetSeasonPointGain(Rare::COMMON, 1, BattleEndResult::LOSE), 16);
    EXPECT_EQ(Utils::GetSeasonPointGain(Rare::LEGENDARY, 1, BattleEndResult::LOSE), 26);
    EXPECT_EQ(Utils::GetSeasonPointGain(Rare::EPIC, 15, BattleEndResult::WIN), 7);
    // -1 is a marker for no gain, not an amount: a caller adding it unchecked would take a point
    // away.
    EXPECT_EQ(Utils::GetSeasonPointGain(Rare::COMMON, 16, BattleEndResult::WIN), -1);
    // Pairs the last amount below each limit with the limit itself: 100, 500 and 2500 already get
    // the higher rate.
    for (auto [gem, rate] :
         std::vector<std::pair<int, int>>{{99, 16}, {100, 18}, {499, 18}, {500, 20}, {2499, 20}, {2500, 22}}) {
        EXPECT_EQ(Utils::GetRateGemToCoin(gem), rate) << gem;
        EXPECT_EQ(Utils::getRateByGem(gem), rate) << gem;
    }
    // The results fit amount / 16 + 1 in whole numbers: 0 and 15 give 1, 16 gives 2. Rounding up
    // would give 0 for 0.
    EXPECT_EQ(Utils::ToGemChange(0), 1);
    EXPECT_EQ(Utils::ToGemChange(15), 1);
    EXPECT_EQ(Utils::ToGemChange(16), 2) << "an exact multiple takes a gem more";
    EXPECT_EQ(Utils::TicketToGem(3), 15);
    // 10 plus a quarter of it is 12.5, which std::round would turn into 13.
    EXPECT_EQ(Utils::QuantityByArena(10, 0.25f, 1), 12) << "12.5 goes to the even neighbour";
    EXPECT_EQ(Utils::GetTotalItemEmpty(7, 4, 8), 8);
    EXPECT_EQ(Utils::GetTotalItemEmpty(9, 4, 8), 12);
    EXPECT_EQ(Utils::GetTotalItemEmpty(12, 4, 8), 12);
    const std::vector<int> items = {5, 6, 7};
    EXPECT_EQ(Utils::FindIndex(items, [](int v) { return v == 7; }), 2);
    EXPECT_EQ(Utils::FindIndex(items, [](int v) { return v == 9; }), -1) << "no match is told from the first";
    std::vector<int> shuffled = {1, 2, 3, 4, 5, 6};
    Utils::Shuffle(shuffled);
    // The shuffled order is random and cannot be compared; sorting it back shows that no element
    // was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(JsonHelper::getJsonArray<int>(R"({"array": [3, 4]})"), (std::vector<int>{3, 4}));
}

TEST(Utils, APriceSpendsItsCurrencyOrNothing) {
    ApplicationUser user([] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}}));
    // Credited before the report callback is set, so these credits cannot appear in the recorded
    // list.
    user.CreditGem(100, false);
    user.CreditCoin(50, false);
    // Read back after the credits, so the checks compare differences and do not depend on what a
    // new account starts with.
    const int gems = user.GetMainPlayer().gem, coins = user.GetMainPlayer().coin;
    std::vector<std::string> reported;
    user.reports.currencyChanged = [&reported](bool isGem, int32_t amount, const std::string& source) {
        reported.push_back(fmt::format("{} {} {}", isGem ? "gems" : "coins", amount, source));
    };
    // A # price is paid in gems, an & price in coins; blanks around the number are accepted.
    EXPECT_TRUE(Utils::PurchareInClient(user, "# 30 ", "shop"));
    EXPECT_EQ(user.GetMainPlayer().gem, gems - 30);
    EXPECT_TRUE(Utils::PurchareInClient(user, "&20", "shop"));
    EXPECT_EQ(user.GetMainPlayer().coin, coins - 20);
    // In turn: nothing at all, a sign without a number, letters for the number, a negative sum, a
    // sign that is neither # nor &, and a well-formed sum beyond the balance.
    for (const char* bad : {"", "#", "#abc", "&-5", "$0.99", "&1000000"}) {
        EXPECT_FALSE(Utils::PurchareInClient(user, bad, "shop")) << bad;
    }
    EXPECT_EQ(user.GetMainPlayer().coin, coins - 20) << "a refused price spends nothing";
    EXPECT_EQ(reported, (std::vector<std::string>{"gems -30 shop", "coins -20 shop"}))
        << "each spending is reported once, as the source's, and a refused one not at all";
}

TEST(Utils, TimeStampsAndRandomEnumValues) {
    using namespace std::chrono;
    // The day lies 20,817 days after the epoch: 20,817 × 86,400 + 43,200 + 59 = 1,798,632,059.
    EXPECT_EQ(Utils::DateTimeToTimestamp(sys_days{2026y / December / 30} + 12h + 59s), 1798632059);
    EXPECT_EQ(Utils::DateTimeToTimestamp(sys_days{1970y / January / 1} - 1500ms), -1) << "cut toward zero";
    // This is 4,102,444,800 s, which an unsigned 32-bit number would hold, so the limit is the
    // signed 2,147,483,647. The 0 returned cannot be told from the epoch itself.
    EXPECT_EQ(Utils::DateTimeToTimestamp(sys_days{2100y / January / 1}), 0) << "past the 32-bit seconds";

    std::set<UIScreenType> drawn;
    // Chance decides what is drawn, so the draws must far outnumber the enumerators. With 20
    // equally likely values, 20 × 0.95^400 puts the risk of missing one below one in ten million;
    // a much longer enum needs more draws.
    for (int i = 0; i < 400; ++i) drawn.insert(Utils::RandomEnumValue<UIScreenType>());
    EXPECT_EQ(drawn.size(), Base::EnumEntries<UIScreenType>().size()) << "every value, and only those";
}

TEST(Utils, ListsGrowAtTheEndAndLoseOnlyAPositionTheyHave) {
    std::vector<std::string> names{"a", "b", "c"};
    Utils::ArrayInsert(names, std::string("d"));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
    // Four entries make 0 to 3 removable; 4, just past the end, and -1 leave the list as it was.
    const std::vector<std::pair<int32_t, std::vector<std::string>>> cases{{1, {"a", "c", "d"}},
                                                                          {0, {"b", "c", "d"}},
                                                                          {3, {"a", "b", "c"}},
                                                                          {4, {"a", "b", "c", "d"}},
                                                                          {-1, {"a", "b", "c", "d"}}};
    for (const auto& [index, left] : cases) {
        std::vector<std::string> copy = names;
        Utils::ArrayRemoveAt(copy, index);
        EXPECT_EQ(copy, left) << index;
    }
    std::vector<float> none;
    Utils::ArrayRemoveAt(none, 0);
    EXPECT_TRUE(none.empty());

    // Equal positions change nothing, and neither does a pair with one position past the end, here
    // 4.
    for (const auto& [a, b, after] : std::vector<std::tuple<std::size_t, std::size_t, std::vector<std::string>>>{
             {0, 3, {"d", "b", "c", "a"}}, {2, 2, {"a", "b", "c", "d"}}, {1, 4, {"a", "b", "c", "d"}}}) {
        std::vector<std::string> copy = names;
        Utils::Swap(copy, a, b);
        EXPECT_EQ(copy, after) << a << " and " << b;
    }
}

TEST(Utils, TogglingAnObjectShowsOrHidesItsImagesAndTextsAndLeavesTheObjectsAlone) {
    Engine::Scene scene;
    Engine::Object& panel = scene.Create("panel", nullptr, [](Engine::Object& o) { o.Add<Engine::UiImage>(); });
    Engine::Object& label = scene.Create("label", &panel, [](Engine::Object& o) { o.Add<Engine::UiText>(); });
    Engine::Object& hidden = scene.Create("hidden", &label, [](Engine::Object& o) { o.Add<Engine::UiImage>(); });
    hidden.SetActive(false);
    Engine::Object& beside = scene.Create("beside", nullptr, [](Engine::Object& o) { o.Add<Engine::UiImage>(); });

    // The count covers the target and everything below it: image, text, image. Called on label
    // further down, it is 2.
    EXPECT_EQ(Utils::ToggleUIObjectStatus(panel, false), 3);
    EXPECT_FALSE(panel.Require<Engine::UiImage>().IsEnabled());
    EXPECT_FALSE(label.Require<Engine::UiText>().IsEnabled());
    EXPECT_FALSE(hidden.Require<Engine::UiImage>().IsEnabled()) << "an inactive object's too";
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(beside.Require<Engine::UiImage>().IsEnabled()) << "nothing outside the target";
    EXPECT_EQ(Utils::ToggleUIObjectStatus(label, true), 2);
    EXPECT_TRUE(label.Require<Engine::UiText>().IsEnabled());
    EXPECT_TRUE(hidden.Require<Engine::UiImage>().IsEnabled());
    EXPECT_FALSE(panel.Require<Engine::UiImage>().IsEnabled()) << "above the target stays";
}

TEST(Utils, AHerosSkillsComeFuryFirstAndUnconfiguredOnesAreLeftOut) {
    const GameDataConfig config =
        GameDataConfig::Load(std::filesystem::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files" / "tables");
    const SkillConfig* fury = nullptr;
    std::vector<const SkillConfig*> normal;
    // Entries are taken by reference because their addresses are kept and compared below; a copy
    // would die with each turn of the loop.
    for (const auto& entry : config.skillConfig.GetListSkillConfig()) {
        if (entry.second.isFury && !fury) fury = &entry.second;
        if (!entry.second.isFury) normal.push_back(&entry.second);
    }
    ASSERT_TRUE(fury);
    ASSERT_GE(normal.size(), 2u);
    Lockstep::HeroConfig hero;
    hero.furyInfo.skillType = static_cast<Lockstep::SkillType>(fury->stats.skillType);
    // Picked against the table's order, with an unconfigured type in between: the result must
    // follow this order and close the gap.
    const std::vector<int32_t> picked{normal[1]->stats.skillType, 9999, normal[0]->stats.skillType};

    EXPECT_EQ(Utils::GetSkillConfigsOfHero(config.skillConfig, &hero, picked),
              (std::vector<const SkillConfig*>{fury, normal[1], normal[0]}));
    EXPECT_EQ(Utils::GetSkillConfigsOfHero(config.skillConfig, nullptr, picked),
              (std::vector<const SkillConfig*>{normal[1], normal[0]}))
        << "without the hero's settings there is no fury skill to put first";
}

// A disabled button is deaf and greyed as far as the menu sprites' disabled material says; enabled, neither.
TEST(Utils, ADisabledButtonTakesTheDisabledMaterial) {
    Engine::Scene scene;
    Engine::Object& object = scene.Create("button");
    Engine::UiButton& button = object.Add<Engine::UiButton>();
    SpriteConfigs sprites;
    sprites.disableMat.grey = 0.8f;
    Utils::Disable(&button, true, sprites);
    // Only the button is added by hand; the group and the grey must exist after the first call.
    // The same pointers are read again after the second call, which has to change these components
    // in place.
    const Engine::UiGroup* group = object.Get<Engine::UiGroup>();
    const Engine::UiGrey* grey = object.Get<Engine::UiGrey>();
    ASSERT_TRUE(group && grey);
    EXPECT_FALSE(group->interactable);
    EXPECT_EQ(grey->amount, 0.8f);
    Utils::Disable(&button, false, sprites);
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(grey->amount, 0.0f);
    // A null button is accepted; getting past this call is the check.
    Utils::Disable(nullptr, true, sprites);
}

TEST(Utils, ASimpleClipPlaysAtItsSpeedHoldsWhilePausedAndTheClipboardTakesText) {
    // One joint without a parent and a clip with no motion data suffice, as only the playing time
    // is read.
    const Engine::Skeleton skeleton{{"root"}, {-1}, {glm::mat4(1.0f)}, {Engine::JointPose{}}};
    const std::vector<Engine::AnimationClip> clips{Engine::AnimationClip{"open", 2.0f, {}}};
    Engine::ClipPlayer player(skeleton, clips);
    Utils::PlaySimpleAnimClip(player, "open", 2.0f);
    // 0.25 s at speed 2 moves the clip by 0.5.
    player.Update(0.25f);
    EXPECT_FLOAT_EQ(player.Time(), 0.5f);
    Utils::SetPauseAnimClip(player, true);
    player.Update(0.5f);
    EXPECT_FLOAT_EQ(player.Time(), 0.5f) << "paused, the clip holds";
    Utils::SetPauseAnimClip(player, false);
    // 0.5 + 0.25 × 2 = 1.0, so the speed survives the pause.
    player.Update(0.25f);
    EXPECT_FLOAT_EQ(player.Time(), 1.0f) << "and goes on from where it stood";
    EXPECT_TRUE(player.IsPlaying("open"));
    EXPECT_THROW(Utils::PlaySimpleAnimClip(player, "close", 1.0f), Engine::RenderError);

    Engine::Scene scene;
    Engine::UiCanvas& canvas = scene.Create("canvas").Add<Engine::UiCanvas>();
    Utils::CopyToClipboard(canvas, "FRIEND-42");
    EXPECT_EQ(canvas.ReadClipboard(), "FRIEND-42");
}

}  // namespace
}  // namespace Game
