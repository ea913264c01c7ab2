/*
 * Tests the earlier localization manager, the component that fills a label from it, its key
 * enumeration and its two record tables. The manager has no configurations of its own left, so it
 * takes its words from the current texts and answers a fixed sentence where they have none. The
 * fixture owns the texts, the stored preferences and the scene, and hands them to the manager as
 * functions, so a test can change them after the manager is placed. The record tables stand apart:
 * their map belongs to the class and is filled by calling SetDic on an instance.
 */
#include "client/data/localization/legacy_localization.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/base/enum_names.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/common/placed_manager.h"

namespace Game {
namespace {

// A run whose English texts hold "Coin", the name of one of the earlier keys, and the earlier manager placed in
// the scene with its preference kept here and a Vietnamese device.
class LegacyTexts : public ::testing::Test {
protected:
    // The body runs once the members below are built, so the texts are loaded before a test places
    // the manager.
    LegacyTexts() { texts.LoadData(); }

    // The set-up function gives the manager calls into the fixture, not values. Setting current to
    // null later therefore changes the next lookup. A stored language has to be set before this
    // call, because the manager picks its language while it is placed.
    LocalizationManager& Manager() {
        placed = &GameTest::PlaceManager<LocalizationManager>(scene, [this](LocalizationManager& manager) {
            manager.preference = {[this] { return appLanguage; }, [this](int32_t v) { appLanguage = v; }};
            manager.systemLanguage = [] { return Language::Vietnamese; };
            manager.texts = [this] { return current; };
        });
        return *placed;
    }

    // Two separate preferences: stored belongs to the current texts, appLanguage to the earlier
    // manager, so a test can tell which of them was written.
    std::optional<int32_t> stored, appLanguage;
    // The texts the earlier manager is handed; none once a test takes them away.
    LocalizationMgr* current = &texts;
    // The earlier manager as the game hands it to the text components: the one the test placed.
    LocalizationManager* placed = nullptr;
    std::function<LocalizationManager*()> earlier = [this] { return placed; };
    // The single table holds the single key Coin, which makes Gem a ready example of a miss.
    LocalizationMgr texts{{{Language::English,
                            [] {
                                return TextTables{{"ELSorl", {{"Coin", "Coins"}}}};
                            }}},
                          {[this] { return stored; }, [this](int32_t v) { stored = v; }},
                          Language::English};
    // Members are destroyed in reverse order: the loop goes before the scene and clock it refers
    // to, and the scene with its manager before the texts the manager reads.
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
};

TEST_F(LegacyTexts, ManagerStartsInTheDeviceLanguageAndFallsBackToEnglishOnEveryChange) {
    LocalizationManager& manager = Manager();
    EXPECT_EQ(manager.curLanguage, Language::Vietnamese);
    EXPECT_FALSE(appLanguage.has_value()) << "the set-up only reads the preference";

    int refreshed = 0;
    Base::Subscription sub = manager.RefreshHander.Connect([&] { ++refreshed; });
    // No language has a configuration of the earlier system, so every choice lands on English.
    for (Language chosen : {Language::Vietnamese, Language::English}) {
        // Clearing the preference and setting Chinese by hand make sure that the English seen
        // below was written by this change and not left over from the previous pass.
        appLanguage.reset();
        manager.curLanguage = Language::Chinese;
        manager.ChangeLanguage(chosen);
        EXPECT_EQ(manager.curLanguage, Language::English);
        EXPECT_EQ(appLanguage, static_cast<int32_t>(Language::English));
    }
    // Both changes tell the listeners, also the one that asked for English and got it.
    EXPECT_EQ(refreshed, 2);
    EXPECT_FALSE(manager.HasThisLanguageConfig(Language::English));
}

TEST_F(LegacyTexts, AStoredAppLanguageWinsOverTheDevice) {
    // The stored language is taken as it is at the start: Thai stays although it has no
    // configuration. The fallback to English belongs to ChangeLanguage.
    appLanguage = static_cast<int32_t>(Language::Thai);
    EXPECT_EQ(Manager().curLanguage, Language::Thai);
}

// A manager handed no preference and no device language keeps nothing and starts in English.
TEST_F(LegacyTexts, AManagerHandedNoPreferenceStartsInEnglishAndKeepsNothing) {
    LocalizationManager& manager = GameTest::PlaceManager<LocalizationManager>(scene);
    EXPECT_EQ(manager.curLanguage, Language::English);
    manager.ChangeLanguage(Language::Vietnamese);
    EXPECT_EQ(manager.curLanguage, Language::English);
    EXPECT_FALSE(appLanguage.has_value()) << "the preference of another manager is not its own";
}

TEST_F(LegacyTexts, LookupsGiveTheCurrentTextOfAKeyAndTheFixedTextOtherwise) {
    const LocalizationManager& manager = Manager();
    EXPECT_EQ(manager.GetLocalizeCode("Coin"), "Coins");
    EXPECT_EQ(manager.GetCodeLanguageWork("Coin"), "Coins");
    EXPECT_EQ(manager.GetSystemLanguage("Coin"), "Coins");
    EXPECT_EQ(manager.GetSystemLanguage("Gem"), "Old Localize System");
    EXPECT_EQ(manager.GetDialogContent(1), "Old Localize System");
    // Taking the texts away turns a key that was found a moment ago into the fixed text, so a
    // lookup without texts does not fail.
    current = nullptr;
    EXPECT_EQ(manager.GetLocalizeCode("Coin"), "Old Localize System");
}

TEST_F(LegacyTexts, ComponentFillsItsLabelWhenItStarts) {
    // The manager must be placed before the frame runs, since the components ask for it through a
    // function that returns null until then.
    Manager();
    auto labelled = [&](SystemLocalizeID id) -> Engine::Object& {
        return scene.Create(std::string(Base::EnumToString(id)), nullptr, [this, id](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            // The text "before" is a marker: a label that still shows it was not touched by the
            // component.
            o.Add<Engine::UiText>().SetText("before");
            auto& c = o.Add<LocalizeComponent>();
            c.localizeId = id;
            c.manager = earlier;
        });
    };
    Engine::Object& coin = labelled(SystemLocalizeID::Coin);
    Engine::Object& gem = labelled(SystemLocalizeID::Gem);
    Engine::Object& none = labelled(SystemLocalizeID::None);
    // A label given elsewhere is the one filled.
    Engine::Object& other = scene.Create("other", nullptr, [](Engine::Object& o) {
        o.Add<Engine::UiNode>();
        o.Add<Engine::UiText>().SetText("before");
    });
    Engine::Object& pointing = scene.Create("pointing", nullptr, [&](Engine::Object& o) {
        o.Add<Engine::UiNode>();
        o.Add<Engine::UiText>().SetText("before");
        auto& c = o.Add<LocalizeComponent>();
        c.manager = earlier;
        c.localizeId = SystemLocalizeID::Coin;
        // The reference names the label of the other object, so the component writes Coins there
        // and its own object's label keeps the marker.
        c.txtTextMesh = Engine::Ref<RichTextLabel>(other.Get<RichTextLabel>());
    });
    // Adding the component fills nothing yet; the text arrives in the first frame, when the
    // component starts.
    EXPECT_EQ(coin.Require<Engine::UiText>().text, "before");
    loop.RunFrame();
    EXPECT_EQ(coin.Require<Engine::UiText>().text, "Coins");
    EXPECT_EQ(gem.Require<Engine::UiText>().text, "Old Localize System");
    EXPECT_EQ(none.Require<Engine::UiText>().text, "before");
    EXPECT_EQ(other.Require<Engine::UiText>().text, "Coins");
    EXPECT_EQ(pointing.Require<Engine::UiText>().text, "before");
}

TEST(SystemLocalizeIDs, AreTheEarlierKeysNumberedWithoutAJump) {
    const auto entries = Base::EnumEntries<SystemLocalizeID>();
    ASSERT_EQ(entries.size(), 133u);
    // The values run from 0 to 132 in the order of the entries, so inserting a key in the middle
    // shifts the later numbers and breaks the two checked by name below.
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(entries[i].value), i);
    EXPECT_EQ(Base::EnumFromName<SystemLocalizeID>("Room"), static_cast<SystemLocalizeID>(132));
    EXPECT_EQ(Base::EnumFromName<SystemLocalizeID>("Cancle"), static_cast<SystemLocalizeID>(78));
    EXPECT_EQ(Base::EnumToString(SystemLocalizeID::Change_Name_Name_Decription_2), "Change_Name_Name_Decription_2");
    EXPECT_FALSE(Base::EnumFromName<SystemLocalizeID>("Nope").has_value());
}

// The Vietnamese table trims its ids and throws on a miss; the English one gives nothing. The map is the class's.
TEST(LegacyRecordTables, IndexTheirRowsAndAnswerAMissEachInItsWay) {
    SystemLanguage_Vietnamese vi;
    vi.name = "SystemLanguage_Vietnamese";
    // Trimming makes the first two rows the same key, so three rows give two entries and the first
    // row's text stays.
    vi.Params = {{" hello ", "xin chao"}, {"hello", "second"}, {"bye", "tam biet"}};
    vi.SetDic();
    EXPECT_EQ(SystemLanguage_Vietnamese::dicParams.size(), 2u);
    EXPECT_EQ(SystemLanguage_Vietnamese::GetWork("hello"), "xin chao");
    EXPECT_THROW(SystemLanguage_Vietnamese::GetWork("nope"), std::invalid_argument);
    // Catching by hand lets the message be checked as well as the type; the line after the lookup
    // reports a miss that did not throw.
    try {
        SystemLanguage_Vietnamese::GetData("nope");
        ADD_FAILURE() << "a miss gave a row";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No This Work With - nope");
    }
    // Filling the map from an empty table clears it, so SetDic replaces the rows of the previous
    // instance and does not add to them.
    SystemLanguage_Vietnamese{}.SetDic();
    EXPECT_TRUE(SystemLanguage_Vietnamese::dicParams.empty());

    SystemLanguage_English en;
    // Here the key keeps its blanks: " hello " is found, while "hello" is a miss and gives an
    // empty text.
    en.Params = {{" hello ", "hi"}};
    en.SetDic();
    EXPECT_EQ(SystemLanguage_English::GetWork(" hello "), "hi");
    EXPECT_EQ(SystemLanguage_English::GetWork("hello"), "");
    EXPECT_FALSE(SystemLanguage_English::GetData("hello").has_value());
}

}  // namespace
}  // namespace Game
