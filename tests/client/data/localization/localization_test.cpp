/*
 * Tests the game's texts from the key enumerations to the labels on screen. The shipped English
 * and French files are checked for completeness, and a fixture with a one-word Chinese file shows
 * how a language is chosen, stored, changed and fallen back from. A key is turned into an id by an
 * index reached through the class, and the manager turns the id into the words of the loaded
 * language, so lookups need LoadData first. Misses are reported as error lines, which the tests
 * capture and which a watch collects for strict runs. The rest covers names built at run time,
 * label colours, fonts and the editing of key tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "client/data/config/tables/skill_tables.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/localization_utils.h"
#include "client/data/localization/text_check.h"
#include "client/data/localization/text_keys.h"
#include "client/data/player/arena_medal.h"
#include "client/data/player/hero_data_model.h"
#include "client/data/shop/shop_spr.h"
#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log_listener.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_text.h"
#include "rules/league.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

fs::path ShippedTexts() { return fs::path(FRACAS_CONTENT_FILES) / "texts" / "en.json"; }

TEST(TextKeys, NumbersJumpAndOverlapButNamesDecide) {
    EXPECT_EQ(static_cast<int>(ELOru::CHANGE_SKILL), 8);
    EXPECT_EQ(static_cast<int>(ELOru::SKILL_LOCK), 16);
    EXPECT_EQ(static_cast<int>(ELZel::HOME_MAIN_SE_INFO_TITTLE), 1509);
    EXPECT_EQ(static_cast<int>(ELRud::DQDESC_114), 2586);
    // ELTrask uses 2500 as well as ELRud, so a number means a key only together with its
    // enumeration.
    EXPECT_EQ(static_cast<int>(ELTrask::Test01), 2500);
    EXPECT_EQ(Base::EnumToString(ELRud::DQ_DAILY_QUESTS), "DQ_DAILY_QUESTS");
    EXPECT_EQ(Base::EnumToString(static_cast<ELTrask>(2500)), "Test01");
    std::size_t total = Base::EnumEntries<ELOru>().size() + Base::EnumEntries<ELConfig>().size() +
                        Base::EnumEntries<ELInfoitem>().size() + Base::EnumEntries<ELZel>().size() +
                        Base::EnumEntries<ELRud>().size() + Base::EnumEntries<ELTrask>().size() +
                        Base::EnumEntries<ELSorl>().size();
    // The sum over the seven enumerations changes with each key added or removed, so this number
    // must be updated along with them.
    EXPECT_EQ(total, 1478u);
    // The layouts' own keys stand beside the enumerations, never in them.
    EXPECT_FALSE(Base::EnumFromName<ELOru>("FIRE_BUTTON"));
    EXPECT_FALSE(Base::EnumFromName<ELRud>("BE_NO_REWARD"));
}

// The content check: the English texts ship complete.
TEST(ShippedTexts, EveryKeyHasAText) {
    TextTables tables = ReadTextTables(ShippedTexts());
    std::vector<std::string> faults = CheckTextTables(tables);
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

// The second language ships as complete as the first: every key and every dialog has its own words, with the
// same places for the values, and switching to it changes what a key and a dialog read.
TEST(ShippedTexts, FrenchIsCompleteAndTakesOverKeysAndDialogs) {
    const fs::path files(FRACAS_CONTENT_FILES);
    const TextTables english = ReadTextTables(ShippedTexts());
    const TextTables french = ReadTextTables(files / "texts" / "fr.json");
    std::vector<std::string> faults = CheckTextTables(french);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
    std::size_t same = 0, total = 0;
    for (const auto& [table, keys] : english) {
        for (const auto& [key, text] : keys) {
            ++total;
            const auto found = french.find(table);
            // These are assertions that stop the test because the next line reads through the
            // iterator.
            ASSERT_NE(found, french.end()) << table;
            const auto word = found->second.find(key);
            ASSERT_NE(word, found->second.end()) << table << "." << key;
            if (word->second == text) ++same;
        }
    }
    // Fewer than one text in ten may be the same in both languages: with 1500 texts, 149 equal
    // ones pass and 150 fail.
    EXPECT_LT(same * 10, total) << "a text left in English here and there is fine, most are not";

    std::optional<int32_t> stored;
    LocalizationMgr texts(std::map<Language, fs::path>{{Language::English, ShippedTexts()},
                                                       {Language::French, files / "texts" / "fr.json"}},
                          LanguagePreference{[&] { return stored; }, [&](int32_t v) { stored = v; }},
                          Language::English);
    // Each source is a function, so a dialog file is read when its language's source is called and
    // not when the sources are handed over.
    texts.SetDialogSources(
        {{Language::English,
          [&] { return Base::ReadJson<DialogEntity>(*Base::ReadFile(files / "texts" / "dialogs" / "en.json")); }},
         {Language::French,
          [&] { return Base::ReadJson<DialogEntity>(*Base::ReadFile(files / "texts" / "dialogs" / "fr.json")); }}});
    texts.LoadData();
    EXPECT_EQ(texts.Text("ST_LANGUAGE"), "Language");
    int resets = 0;
    // Unlike ChangeLanguage, this call stores the choice itself, as the check of the stored value
    // below shows, and then runs the reset it was given.
    EXPECT_TRUE(texts.ConfirmLanguage(Language::French, [&] { ++resets; }));
    EXPECT_EQ(resets, 1) << "the menu is built again in it";
    EXPECT_EQ(texts.CurrentLanguage(), Language::French);
    EXPECT_EQ(texts.Text("ST_LANGUAGE"), "Langue");
    EXPECT_EQ(stored, static_cast<int32_t>(Language::French)) << "the choice survives a restart";
    ASSERT_NE(texts.DialogSystemInit(), nullptr);
    const DialogEntity& dialogs = *texts.DialogSystemInit();
    const DialogEntity englishDialogs =
        Base::ReadJson<DialogEntity>(*Base::ReadFile(files / "texts" / "dialogs" / "en.json"));
    // The sizes must agree before the loop reads both lists by the same index.
    ASSERT_EQ(dialogs.dialogs.size(), englishDialogs.dialogs.size());
    for (std::size_t i = 0; i < dialogs.dialogs.size(); ++i)
        EXPECT_NE(dialogs.dialogs[i].content, englishDialogs.dialogs[i].content) << dialogs.dialogs[i].dialogId;
    EXPECT_TRUE(CheckDialogTable(dialogs).empty());
}

TEST(ShippedTexts, CheckNamesMissingMisspeltAndBrokenTexts) {
    TextTables tables = ReadTextTables(ShippedTexts());
    // RESPAWN_IN and FIRE_BUTTON are expected to be reported alike, though the second is a key of
    // the layouts and not of the enumeration: the check covers both kinds. An empty text counts as
    // a missing one.
    tables["ELOru"].erase("RESPAWN_IN");
    tables["ELOru"].erase("FIRE_BUTTON");
    tables["ELRud"]["BE_NO_REWARD"] = "";
    tables["ELSorl"]["SH_COIN"] = "";
    tables["ELZel"]["COMMON_OKK"] = "OK";
    tables["ELRud"]["PP_LEVEL"] = "Level {0";
    std::vector<std::string> faults = CheckTextTables(tables);
    std::vector<std::string> expected = {
        "ELZel.COMMON_OKK: no such key", "ELRud.PP_LEVEL: bad placeholder in 'Level {0'",
        "ELOru.RESPAWN_IN: no text",     "ELOru.FIRE_BUTTON: no text",
        "ELRud.BE_NO_REWARD: no text",   "ELSorl.SH_COIN: no text"};
    // Both lists are sorted because the test does not depend on the order in which the faults are
    // found.
    std::sort(faults.begin(), faults.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(faults, expected);
}

// Gives a test the shipped English texts, a Chinese file with the single key SH_COIN in a
// temporary folder, and a stored language that starts out empty. The other Chinese keys are
// missing on purpose, which is how the tests reach an untranslated text.
class Texts : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("fracas-texts-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Write("zh.json", R"({"ELSorl":{"SH_COIN":"金币"}})");
    }
    void TearDown() override { fs::remove_all(folder); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    // Builds a manager for the given device language and loads it at once. What should affect the
    // first load, such as a stored language or another zh.json, has to be in place before the
    // call; the manager must not outlive the fixture, whose members its preference reads and
    // writes.
    std::unique_ptr<LocalizationMgr> Make(Language system) {
        LanguagePreference pref{[this] { return stored; }, [this](int32_t v) { stored = v; }};
        auto mgr = std::make_unique<LocalizationMgr>(
            std::map<Language, fs::path>{{Language::English, ShippedTexts()}, {Language::Chinese, folder / "zh.json"}},
            pref, system);
        mgr->LoadData();
        return mgr;
    }
    fs::path folder;
    std::optional<int32_t> stored;
};

TEST_F(Texts, LanguageChoiceFoldsChineseVariantsAndFallsBackToEnglish) {
    struct Case {
        Language system;
        Language expected;
    };
    // The two Chinese variants share the one Chinese table. French has no file in this fixture, so
    // it ends in English.
    for (auto c : {Case{Language::ChineseSimplified, Language::Chinese},
                   Case{Language::ChineseTraditional, Language::Chinese}, Case{Language::French, Language::English}}) {
        // The previous case left its language stored, and a stored one would win over the device's
        // language.
        stored.reset();
        auto mgr = Make(c.system);
        EXPECT_EQ(mgr->CurrentLanguage(), c.expected);
        // This is the call that writes the stored language: loading and reading CurrentLanguage
        // leave it empty, as the next test shows.
        EXPECT_EQ(mgr->CurrentSystemLang(), c.expected);
        ASSERT_TRUE(stored);
        EXPECT_EQ(static_cast<Language>(*stored), c.expected);
    }
    // The stored choice wins over the device's language.
    stored = static_cast<int32_t>(Language::Chinese);
    auto mgr = Make(Language::English);
    EXPECT_EQ(LocalizeSorlMgr::GetWork(mgr.get(), ELSorl::SH_COIN), "金币");
}

// A change reloads the tables in the stored language, which the caller has written first, and never stores over
// it: with none stored the device's language stays in use.
TEST_F(Texts, ChangeLanguageReloadsInTheStoredLanguageAndTellsListeners) {
    auto mgr = Make(Language::Chinese);
    int told = 0;
    auto sub = mgr->OnChangeLanguageSuccess.Connect([&] { ++told; });
    // The argument does not decide the language. Nothing is stored, so the reload follows the
    // Chinese device and English is not taken.
    mgr->ChangeLanguage(Language::English);
    EXPECT_EQ(mgr->CurrentLanguage(), Language::Chinese);
    EXPECT_FALSE(stored.has_value());
    stored = static_cast<int32_t>(Language::Russian);
    mgr->ChangeLanguage(Language::Russian);
    EXPECT_EQ(mgr->CurrentLanguage(), Language::English) << "a language without tables falls back to English";
    EXPECT_EQ(LocalizeSorlMgr::GetWork(mgr.get(), ELSorl::SH_COIN), "Coins");
    // The fallback is not written back: Russian stays stored while English is in use, so the
    // player's choice is kept.
    EXPECT_EQ(stored, static_cast<int32_t>(Language::Russian));
    // Listeners hear of both reloads, including the first, which ended in the language it started
    // from.
    EXPECT_EQ(told, 2);
}

TEST_F(Texts, ConfirmingAnotherLanguageReloadsAndResets) {
    auto mgr = Make(Language::English);
    mgr->CurrentSystemLang();  // as the popup does when it opens
    int resets = 0;
    // Confirming the language in use returns false and runs no reset, so the count below stays at
    // one.
    EXPECT_FALSE(mgr->ConfirmLanguage(Language::English, [&] { ++resets; }));
    // The simplified variant is folded to Chinese before it is stored and loaded, so it counts as
    // a change from English.
    EXPECT_TRUE(mgr->ConfirmLanguage(Language::ChineseSimplified, [&] { ++resets; }));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(mgr->CurrentLanguage(), Language::Chinese);
    EXPECT_EQ(LocalizeSorlMgr::GetWork(mgr.get(), ELSorl::SH_COIN), "金币");
}

TEST_F(Texts, MissingKeyIsEmptyAndReported) {
    auto mgr = Make(Language::English);
    // The capture starts after the load, so the lines counted are those of the lookup alone.
    Base::LogCapture errors(Base::LogLevel::Error);
    EXPECT_EQ(LocalizeRudMgr::GetWork(mgr.get(), "SSNAME_NONE"), "");
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].text.find("LocalizeRudMgr can't get work with type = SSNAME_NONE"), std::string::npos);
    // Keys are found through any table's manager.
    EXPECT_EQ(LocalizeOruMgr::GetWork(mgr.get(), "SH_COIN"), "Coins");
}

TEST_F(Texts, AKeyTheLanguageHasNotTranslatedSaysSo) {
    // The stored Chinese wins over the English device, which puts the one-word table in use.
    stored = static_cast<int32_t>(Language::Chinese);
    auto mgr = Make(Language::English);
    Base::LogCapture errors(Base::LogLevel::Error);
    EXPECT_EQ(LocalizeSorlMgr::GetWork(mgr.get(), ELSorl::SH_GEM), "Not Localize");
    EXPECT_EQ(LocalizationUtils::GetSHItem(mgr.get(), 1), "Not Localize")
        << "a key built at run time that a table names";
    EXPECT_EQ(LocalizeRudMgr::GetWork(mgr.get(), "SSNAME_NONE"), "") << "no table names it";
    // One line for each of the three lookups: a key that is known but untranslated is reported
    // just as an unknown one is, though the text returned differs.
    EXPECT_EQ(errors.Lines().size(), 3u);
}

TEST_F(Texts, KeysBuiltAtRunTime) {
    auto mgr = Make(Language::English);
    // The pack's id is not the number in its key: 21 leads to the first pack name.
    EXPECT_EQ(LocalizationUtils::GetSHMonthlyPackName(mgr.get(), 21),
              LocalizeSorlMgr::GetWork(mgr.get(), ELSorl::SH_SPECIAL_OFFER_PACK_NAME_1));
    // Rarity numbers are read differently from one function to the next. Here 3 is common, while
    // LocalizeRare in a later test treats 3 as no rarity and empties the label.
    EXPECT_EQ(LocalizationUtils::GetNameCardByRare(mgr.get(), 3, true), "Common Hero");
    EXPECT_EQ(LocalizationUtils::GetNameCardByRare(mgr.get(), 2, false), "Legendary Skill");
    EXPECT_EQ(LocalizationUtils::GetSHArena(mgr.get(), 4), "Arena 4");
    EXPECT_EQ(LocalizationUtils::GetSHWinBattleDecription(mgr.get(), 3), "Lasts for 3 won battles");
    EXPECT_EQ(LocalizeUtils::GetHeroStatsName(mgr.get(), HeroStatsType::Armor_Pen), "Armor piercing");
    // The team filter shares the trophy filter's words, so both calls must give the same text.
    EXPECT_EQ(LocalizeUtils::GetLeaderboardFilter(mgr.get(), LBValueType::TROPHIE_TEAM),
              LocalizeUtils::GetLeaderboardFilter(mgr.get(), LBValueType::TROPHIE));
    EXPECT_EQ(LocalizeUtils::GetLeaderboardFilter(mgr.get(), LBValueType::MVP), "MVP");
    // Zero has no numeral and gives an empty text. 1994 is built as M, CM, XC, IV. From 4000 on
    // the thousands are written as a numeral of their own in brackets, so 4500 is (IV) for the
    // thousands and D for the remaining 500.
    for (auto [n, roman] : std::vector<std::pair<int32_t, std::string>>{{0, ""},
                                                                        {4, "IV"},
                                                                        {8, "VIII"},
                                                                        {9, "IX"},
                                                                        {49, "XLIX"},
                                                                        {1994, "MCMXCIV"},
                                                                        {3999, "MMMCMXCIX"},
                                                                        {4000, "(IV)"},
                                                                        {4500, "(IV)D"}}) {
        EXPECT_EQ(ConverExtend::ArabicToRoman(n), roman) << n;
    }
    // Lookups that once answered placeholders now give the real texts.
    EXPECT_EQ(LocalizeUtils::GetHeroFilterName(mgr.get(), 3), "Tank");
    EXPECT_EQ(LocalizeUtils::GetTypeItemName(mgr.get(), 0), "Coins");
    EXPECT_EQ(LocalizeUtils::GetSkinRare(mgr.get(), 4), "Event");
    // A stat can be asked for by its enumeration value or by its name, and both must lead to the
    // same text.
    EXPECT_EQ(LocalizeUtils::GetHeroStatsName(mgr.get(), SkillInfoType::COOL_DOWN),
              LocalizeUtils::GetSkillStatsName(mgr.get(), "COOL_DOWN"));
    EXPECT_EQ(LocalizeUtils::GetDecriptionOfSkill(mgr.get(), "GRAPE_SHOT"), "Blast a spray of pellets in a wide cone.");
    EXPECT_EQ(LocalizeUtils::GetDevisionName(mgr.get(), 1), "Recruit");
    EXPECT_EQ(LocalizeUtils::GetPyggeName(mgr.get(), 0), "Bronze Piggy");
    // No manager is passed: the text is a sign, the number and a percent sign, the same in each
    // language.
    EXPECT_EQ(LocalizeUtils::GetSkinBenifit(15), "+15%");
    EXPECT_EQ(LocalizeUtils::GetBonusExpWhenUpgarde(mgr.get(), 40), "Upgrading gives you 40 experience!");
    EXPECT_EQ(LocalizeUtils::FormatLevelText(mgr.get(), 7), "Level 7");
    // The numeral is wrapped in a colour tag, so this text suits a label that reads rich text. The
    // division names of the arena test use another gold.
    EXPECT_EQ(LocalizeUtils::FormatDevisionRank(mgr.get(), 3, 4), "Brawler <color=#FFFF00>IV</color>");
}

// Only English and Chinese have texts here; only Chinese has a font of its own.

// A place in the league is shown by the rank name of its table row and its division in gold, and named for
// analytics by the row's medal type; an arena the table lacks is shown by its number. A label is written with
// the plain rank name and numeral, and keeps its text for an arena the table lacks.
TEST_F(Texts, LeaguePlacesByTheArenaTable) {
    auto mgr = Make(Language::English);
    // Nine rows for arenas 1 to 9. The row at index i gets medal type i + 1 and the rank key
    // ending in i + 1; the first eight have divisions and the ninth has none.
    std::vector<Rules::ArenaItemConfig> arenas(9);
    for (int i = 0; i < 9; ++i) {
        arenas[static_cast<size_t>(i)].medalType = static_cast<Rules::ArenaType>(i + 1);
        // The condition is worked out first and its result goes to both fields, so the ninth arena
        // gets zero for each.
        arenas[static_cast<size_t>(i)].countDevision = arenas[static_cast<size_t>(i)].starPerDevision = i < 8 ? 3 : 0;
        arenas[static_cast<size_t>(i)].localizedRankName = "ARENA_RANK_" + std::to_string(i + 1);
    }
    const Rules::ArenaConfig league = Rules::ArenaConfig::FromArenas(arenas);
    struct Case {
        int32_t arena, division;
        std::string shown, analytic;
    };
    // Arena 3 reads the third row, whose key ARENA_RANK_3 gives Brawler and whose medal type gives
    // BRONZE. Arena 9 has no divisions, so its division 2 is dropped from both names. Arenas 0 and
    // 10 lie on either side of the table and show their number.
    for (const Case& c :
         {Case{3, 4, "Brawler <color=#ead307>IV</color>", "BRONZE IV"},
          Case{4, 2, "Knight <color=#ead307>II</color>", "SILVER II"}, Case{9, 2, "Champion", "CHAMPION"},
          Case{0, 1, "Arena=0", "Arena=0"}, Case{10, 1, "Arena=10", "Arena=10"}}) {
        ArenaMedalData place;
        place.arena = c.arena;
        place.devision = c.division;
        // The row is attached only where the table has one, so the outer cases reach the analytics
        // name with no row to read.
        if (c.arena >= 1 && c.arena <= 9) place.config = &league.Arena(c.arena);
        EXPECT_EQ(place.GetDivisionName(mgr.get(), league), c.shown) << c.arena;
        EXPECT_EQ(place.strName, c.shown) << "the name is kept";
        EXPECT_EQ(place.GetDevisionNameAnalytic(), c.analytic) << c.arena;
    }

    Engine::UiText label;
    LocalizeUtils::FormatDivision(mgr.get(), &label, league, 3, 4);
    EXPECT_EQ(label.text, "Brawler IV");
    LocalizeUtils::FormatDivision(mgr.get(), &label, league, 9, 2);
    EXPECT_EQ(label.text, "Champion") << "the champion arena has no divisions";
    // From here the missing arena must leave an error line as well as the old text on the label.
    Base::LogCapture errors(Base::LogLevel::Error);
    LocalizeUtils::FormatDivision(mgr.get(), &label, league, 10, 1);
    EXPECT_EQ(label.text, "Champion");
    EXPECT_TRUE(errors.Contains("no arena 10"));
    // A missing label is accepted: the call returns with nothing to write to.
    LocalizeUtils::FormatDivision(mgr.get(), nullptr, league, 3, 4);
}

// Rarity labels take the shop's colour of the rarity; rarity NONE empties the text and keeps the colour.
TEST_F(Texts, LabelsOfRaritiesAndArenas) {
    auto mgr = Make(Language::English);
    // The two epic colours differ, so a mix-up of the shop's rarity colour and the skin's would
    // show in the checks below.
    const ShopSpr colours{{{ColorType::EPIC_COLOR, {10, 20, 30, 255}}, {ColorType::SKIN_EPIC, {40, 50, 60, 255}}}, {}};
    Engine::UiText label;
    LocalizationUtils::LocalizeRare(mgr.get(), colours, label, 1);
    EXPECT_EQ(label.text, "Epic");
    EXPECT_EQ(label.colour, Engine::ToColour(colours.GetColor(Rare::EPIC)));
    EXPECT_NE(label.colour, glm::vec4(1.0f)) << "not the white of an unknown colour";
    // The colour is kept aside to prove that the call with rarity 3 clears the words and leaves
    // the colour alone.
    const glm::vec4 epic = label.colour;
    LocalizationUtils::LocalizeRare(mgr.get(), colours, label, 3);
    EXPECT_EQ(label.text, "");
    EXPECT_EQ(label.colour, epic);
    // Epic is 2 among the skin rarities and 1 in the call above, so the two kinds of number cannot
    // be exchanged.
    LocalizationUtils::LocalizeSkinRare(mgr.get(), colours, label, 2);
    EXPECT_EQ(label.text, "Epic");
    EXPECT_EQ(label.colour, Engine::ToColour(colours.GetColor(SkinRare::EPIC)));
    LocalizationUtils::LocalizeArena(mgr.get(), label, 4);
    EXPECT_EQ(label.text, "Arena 4");
}

TEST_F(Texts, ALanguageWithoutAFontKeepsTheOneInUse) {
    auto mgr = Make(Language::English);
    mgr->SetFonts({{.language = Language::Chinese, .fontAsset = "han.otf", .uiFontAsset = "han-ui.otf"}}, "house.otf",
                  "house-ui.otf");
    // Make has already loaded once, before there were any fonts, so the texts are loaded again
    // with the fonts known.
    mgr->LoadData();
    EXPECT_EQ(mgr->GetFontAsset(), "house.otf") << "the default until a language gives one";
    EXPECT_EQ(mgr->GetUIFontAsset(), "house-ui.otf");
    // The caller stores the choice before the change, as the language popup does.
    stored = static_cast<int32_t>(Language::ChineseTraditional);
    mgr->ChangeLanguage(Language::ChineseTraditional);
    EXPECT_EQ(mgr->GetFontAsset(), "han.otf");
    EXPECT_EQ(mgr->GetUIFontAsset(), "han-ui.otf");
    stored = static_cast<int32_t>(Language::English);
    mgr->ChangeLanguage(Language::English);
    // English has no font in the list, and what stays is the font last used, not the default:
    // going from Chinese to English does not bring house.otf back.
    EXPECT_EQ(mgr->GetFontAsset(), "han.otf");
    EXPECT_EQ(mgr->GetUIFontAsset(), "han-ui.otf");
    EXPECT_EQ(mgr->DialogSystemInit(), nullptr) << "no dialog table was given";
}

TEST_F(Texts, UnreadableTextsLeaveEmptyTextsNotACrash) {
    // The broken file must be written before Make, which reads it while loading; the capture also
    // starts early to catch that load's error.
    Write("zh.json", "{ not json");
    Base::LogCapture errors(Base::LogLevel::Error);
    auto mgr = Make(Language::Chinese);
    // The list must not be empty before its last line is read.
    ASSERT_FALSE(errors.Lines().empty());
    EXPECT_EQ(errors.Lines().back().text, "[oop]Localized dataasset can not find -  Chinese");
    EXPECT_FALSE(mgr->HasTexts());
    EXPECT_EQ(mgr->Text("SH_COIN"), std::nullopt);
    // The key still has an id, since the key index does not come from the language file. Without a
    // text table the id gives an empty text, not the "Not Localize" of a loaded language.
    EXPECT_EQ(mgr->GetWord(LocalizeEntity::GetIndex("SH_COIN")), "") << "no text table, no text";
}

// Keys become text ids through the key index the seven tables share, and ids become the language's texts.
TEST_F(Texts, KeysGiveIdsAndIdsGiveTexts) {
    auto mgr = Make(Language::English);
    Base::LogCapture errors(Base::LogLevel::Error);
    const int32_t coin = LocalizeEntity::GetIndex("SH_COIN");
    // A missing key gives -1, so the test stops here if the id cannot be used.
    ASSERT_GE(coin, 0);
    EXPECT_EQ(mgr->GetWord(coin), "Coins");
    EXPECT_EQ(LocalizeEntity::GetData("SH_COIN").Content, "Coins");
    EXPECT_EQ(LocalizeEntity::GetData("SH_COIN").indexGet, coin);
    EXPECT_EQ(LocalizeEntity::GetIndex("SSNAME_NONE"), -1);
    // GetIndex reports nothing for a missing key. The error lines counted further down come from
    // GetData and GetWord.
    EXPECT_TRUE(errors.Lines().empty());

    // A miss gives a row of zeros and empty texts, so it is the empty localizeId and the error
    // line that tell it, not the -1 that GetIndex gives.
    const EnlishModel none = LocalizeEntity::GetData("SSNAME_NONE");
    EXPECT_EQ(none.indexGet, 0);
    EXPECT_EQ(none.myIndex, 0);
    EXPECT_TRUE(none.localizeId.empty() && none.Content.empty());
    EXPECT_EQ(mgr->GetWord(-7), "Not Localize");
    ASSERT_NE(mgr->GetAsset("Sorl"), nullptr);
    // The settings table holds its enumeration's keys and the keys only its layouts name.
    EXPECT_EQ(mgr->GetAsset("Sorl")->Params.size(), Base::EnumEntries<ELSorl>().size() + kLayoutKeys<ELSorl>.size());
    EXPECT_EQ(mgr->GetAsset("Sorlx"), nullptr);
    // One line from GetData for the unknown key and one from GetWord for the id -7; asking for an
    // unknown asset adds none.
    const std::vector<std::string> expected = {"[error]No get work id - SSNAME_NONE", "[return] Not Localize"};
    ASSERT_EQ(errors.Lines().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(errors.Lines()[i].text, expected[i]);

    // A key stored as a number is named by its own table's enumeration, where the numbers of two tables overlap;
    // a number the enumeration does not name is looked up by its digits.
    EXPECT_EQ(LocalizeTraskMgr::GetWork(mgr.get(), static_cast<ELTrask>(2500)),
              LocalizeTraskMgr::GetWork(mgr.get(), "Test01"));
    EXPECT_EQ(LocalizeRudMgr::GetWork(mgr.get(), static_cast<ELRud>(2500)),
              LocalizeRudMgr::GetWork(mgr.get(), Base::EnumToString(static_cast<ELRud>(2500))));
    // Under the same number 2500 the two tables must give different texts, which shows that the
    // number is named by its own enumeration first.
    EXPECT_NE(LocalizeRudMgr::GetWork(mgr.get(), static_cast<ELRud>(2500)),
              LocalizeTraskMgr::GetWork(mgr.get(), "Test01"));
    // ELOru has no key numbered 10, so the lookup uses the digits as the key, finds nothing and
    // reports them.
    EXPECT_EQ(LocalizeOruMgr::GetWork(mgr.get(), static_cast<ELOru>(10)), "");
    EXPECT_EQ(errors.Lines().back().text, "LocalizeOruMgr can't get work with type = 10");
}

// A strict run's watch keeps the first of the texts' missing-text lines, naming the key, whichever of the three
// it is, and leaves every other error line, and a caught exception's, alone.
TEST_F(Texts, MissingTextWatchFailsOnEachMissingTextNamingTheKey) {
    // With Chinese in use SH_GEM has an id but no text, which the first case needs; the other two
    // fail on keys that no table has.
    stored = static_cast<int32_t>(Language::Chinese);
    auto mgr = Make(Language::English);
    const struct {
        std::function<void()> lookUp;
        const char* first;
    } cases[] = {
        {[&] { EXPECT_EQ(LocalizeSorlMgr::GetWork(mgr.get(), ELSorl::SH_GEM), "Not Localize"); },
         "missing text: [return] Not Localize - SH_GEM"},
        {[&] { EXPECT_EQ(LocalizeRudMgr::GetWork(mgr.get(), "NO_SUCH_KEY"), ""); },
         "missing text: LocalizeRudMgr can't get work with type = NO_SUCH_KEY"},
        {[] { LocalizeEntity::GetData("ANOTHER_MISSING_KEY"); },
         "missing text: [error]No get work id - ANOTHER_MISSING_KEY"},
    };
    for (const auto& c : cases) {
        // A fresh watch for each case starts with nothing kept, so the line found belongs to this
        // case.
        MissingTextWatch watch;
        Base::Log::Error("a bundle is short of a file");
        // The caught message contains the words of a missing-text line on purpose: matching on the
        // words alone would keep it.
        Base::ReportCaught(std::runtime_error("Not Localize in a caught message"), "menu");
        EXPECT_EQ(watch.First(), "");
        c.lookUp();
        EXPECT_EQ(watch.First(), c.first);
        LocalizeEntity::GetData("A_LATER_MISSING_KEY");
        EXPECT_EQ(watch.First(), c.first) << "the first missing text stays the one reported";
    }
}

// Texts looked up on other threads (the backend's link, a loader) while the main thread asks at each frame: the
// watch hands nothing to the logging threads, and the main thread finds the first line whole once one came.
TEST_F(Texts, MissingTextWatchTakesLinesFromAnyThread) {
    auto mgr = Make(Language::English);
    MissingTextWatch watch;
    // The flag is read by the polling thread while this one clears it, so it has to be atomic.
    std::atomic<bool> logging{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread misses a key with its own number, 800 lookups in all, so a line mixed
            // from two threads or replaced by another one can be noticed.
            for (int i = 0; i < 200; ++i) LocalizeRudMgr::GetWork(mgr.get(), "NO_KEY_" + std::to_string(t));
        });
    std::string seenFirst;
    int changes = 0;
    // Plays the part of the main thread, asking for the first line over and over while the others
    // log.
    std::thread frames([&] {
        while (logging) {
            const std::string first = watch.First();
            if (first.empty() || first == seenFirst) continue;
            // Going from empty to the first line is expected and not counted. A step from one line
            // to another is, and there must be none.
            if (!seenFirst.empty()) ++changes;
            seenFirst = first;
        }
    });
    // The order matters: the lookups end first, then the flag stops the polling, and after the
    // last join seenFirst and changes can be read without a race.
    for (std::thread& thread : threads) thread.join();
    logging = false;
    frames.join();
    const std::string first = watch.First();
    EXPECT_TRUE(first.starts_with("missing text: LocalizeRudMgr can't get work with type = NO_KEY_")) << first;
    EXPECT_EQ(changes, 0) << "a frame saw another line, or a torn one";
    // The polling thread may not have run between the first line and the end, so having seen
    // nothing is allowed.
    EXPECT_TRUE(seenFirst.empty() || seenFirst == first) << seenFirst;
}

// The three short notices go to the toast the interface hands over, in the language's words; without a toast
// a notice is an error, not lost in silence.
TEST_F(Texts, NoticesRiseOnTheToast) {
    auto mgr = Make(Language::English);
    std::vector<std::string> shown;
    const LocalizationUtils::NotiSink toast = [&](const std::string& text) { shown.push_back(text); };
    LocalizationUtils::PurchasedNoti(mgr.get(), toast);
    LocalizationUtils::CollectedNoti(mgr.get(), toast);
    LocalizationUtils::ExceptionNoti(mgr.get(), toast);
    EXPECT_EQ(shown, (std::vector<std::string>{"Purchased!", "Collected!", "Oops! Something went wrong."}));

    Base::LogCapture errors(Base::LogLevel::Error);
    // With no toast the notice text is named in the error line, which shows what the player
    // missed.
    LocalizationUtils::PurchasedNoti(mgr.get(), nullptr);
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_EQ(errors.Lines()[0].text, "no toast for the notice 'Purchased!'");
}

// The table editor's operations: a table's own rows by key, a corrected source text, the rows written back, and
// key tables handed over by asset name, registered at the next load under the names without "DataAsset".
TEST_F(Texts, KeyTablesAreEditedAndHandedOverByName) {
    LocalizeEntity table;
    // The blanks and the ending are part of the test: the importer name further down must come out
    // as Extra.
    table.name = " ExtraDataAsset ";
    table.Params = {{.indexGet = 900001, .myIndex = 0, .Content = "Frist", .localizeId = "EX_FIRST"},
                    {.indexGet = 900002, .myIndex = 1, .Content = "Again", .localizeId = "EX_FIRST"},
                    {.indexGet = 900003, .myIndex = 2, .Content = "Second", .localizeId = "EX_TWO"}};
    {
        // The count is logged below the error level, so the capture listens from Info up. Three
        // rows with one key twice give two items.
        Base::LogCapture log(Base::LogLevel::Info);
        table.InitDicTemp();
        EXPECT_TRUE(log.Contains("you have init dic with - 2 Items"));
    }
    EXPECT_EQ(table.dicParamsTemp.at("EX_FIRST").indexGet, 900001) << "the first row of a key wins";
    // The key is trimmed before the search. A key the table does not have, as on the next line, is
    // ignored and adds no row.
    table.EditCorrect("  EX_FIRST\t", "First");
    table.EditCorrect("EX_NONE", "ignored");
    // Writes the edited rows to ParamsCorrect, one for each key, so the second EX_FIRST row is
    // gone and two rows remain.
    table.RePushAllData();
    ASSERT_EQ(table.ParamsCorrect.size(), 2u);
    EXPECT_EQ(table.ParamsCorrect[0].Content, "First");
    EXPECT_EQ(table.ParamsCorrect[0].indexGet, 900001) << "the other fields stay";
    EXPECT_EQ(table.ParamsCorrect[1].localizeId, "EX_TWO");
    EXPECT_EQ(table.Params[0].Content, "Frist") << "the table's own rows are left as they were";

    auto mgr = Make(Language::English);
    // The tables in use are copied out and handed back together with the new one: seven and one
    // make the eight expected below.
    std::vector<LocalizeEntity> tables(mgr->DataAssets().size());
    std::transform(mgr->DataAssets().begin(), mgr->DataAssets().end(), tables.begin(),
                   [](const DataAssetConfigs& config) { return config.dataAsset; });
    EXPECT_EQ(tables.front().name, "OruDataAsset");
    tables.push_back(table);
    mgr->InsertDataAsset(tables);
    ASSERT_EQ(mgr->DataAssets().size(), 8u);
    EXPECT_EQ(mgr->DataAssets().front().importer, "Oru");
    EXPECT_EQ(mgr->DataAssets().back().importer, "Extra");
    EXPECT_EQ(mgr->GetAsset("Extra"), nullptr) << "registered at the next load";
    mgr->LoadData();
    ASSERT_NE(mgr->GetAsset("Extra"), nullptr);
    // After the load the new key is found through the same class-wide index as the shipped keys.
    EXPECT_EQ(LocalizeEntity::GetIndex("EX_TWO"), 900003);
    EXPECT_EQ(LocalizeSorlMgr::GetWork(mgr.get(), ELSorl::SH_COIN), "Coins") << "the tables in use stay";
}

// A text file writes '@' where the text has a comma; no manager answers before the texts are loaded.
TEST(TextTable, AtSignsReadAsCommasAndNoTextsBeforeTheLoad) {
    LocalizeCommonEntity table;
    // The sign alone is replaced: the blank after the first '@' stays, and none is added after the
    // second.
    table.listParam = {{.id = 5, .context = "one@ two@three"}, {.id = 5, .context = "again"}};
    table.InitDic();
    EXPECT_EQ(table.GetWord(5), "one, two,three") << "the first row of an id wins";

    Base::LogCapture errors(Base::LogLevel::Error);
    // A null manager gives an empty text and an error naming the table, so a label asked for too
    // early does not crash.
    EXPECT_EQ(LocalizeSorlMgr::GetWork(nullptr, ELSorl::SH_COIN), "");
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_EQ(errors.Lines()[0].text, "[oop]DataAsset is null with with importer - Sorl");
}

TEST_F(Texts, HeroAndSkillNamesAreLookedUpByTheirTypes) {
    auto mgr = Make(Language::English);
    // Skills and heroes come from the shipped tables and their names from the shipped English
    // texts, so renaming a key in either place shows up here.
    const fs::path tables = fs::path(FRACAS_CONTENT_FILES) / "tables";
    const SkillDataConfig skills = SkillDataConfig::Load(tables);
    EXPECT_EQ(skills.GetConfigByType(1)->StrSkillName(mgr.get()), "Shield");
    EXPECT_EQ(skills.GetConfigByType(24)->StrSkillName(mgr.get()), "Spread Shot") << "a fury skill's own key";
    const HeroDataConfig heroes = HeroDataConfig::Load(tables);
    HeroDataModel viper;
    // The hero model keeps its row, so its name, rarity and filter can be asked for once this load
    // is done.
    viper.LoadData(*heroes.GetHeroConfig(1), {}, false, false,
                   Rules::UpgradeItemConfig::FromJson(*Base::ReadFile(tables / "hero_upgrade_costs.json")), skills);
    EXPECT_EQ(viper.StrHeroName(mgr.get()), "Viper");
    EXPECT_EQ(viper.GetHeroRareName(mgr.get()), "Common");
    EXPECT_EQ(viper.GetFilterName(mgr.get()), "Assassin");
}

}  // namespace
