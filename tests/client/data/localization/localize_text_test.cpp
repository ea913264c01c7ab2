#include "client/data/localization/localize_text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json_value.h"
#include "platform/base/log_listener.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {
namespace {

// One key of each table in English, a few with the placeholder, and one Chinese text; English and Chinese each
// have their two fonts.
TextTables English() {
    return {{"ELOru", {{"KILL_TEXT", "{0} took {0} down"}}},
            {"ELConfig", {{"GAMEMODE_NAME_KING", "King {0}"}}},
            {"ELInfoitem", {{"VAULT_INFO", "The guild's vault"}}},
            {"ELZel", {{"FB_HUD_READY", "Ready {0}"}}},
            {"ELRud", {{"DQ_DAILY_QUESTS", "Daily quests {0}"}}},
            {"ELTrask", {{"Test01", "Guild"}}},
            {"ELSorl", {{"SH_COIN", "Coins"}}}};
}

class LocalizedLabels : public ::testing::Test {
protected:
    LocalizedLabels() {
        texts.SetFonts({{.language = Language::English, .fontAsset = "en.otf", .uiFontAsset = "en-ui.otf"},
                        {.language = Language::Chinese, .fontAsset = "han.otf", .uiFontAsset = "han-ui.otf"}},
                       "house.otf", "house-ui.otf");
        texts.LoadData();
        Engine::AddStandardWidgets(types);
        AddLocalizeTextTypes(types, textsSource);
    }

    // The run's texts, as the game hands them to the responders.
    TextsSource textsSource = [this] { return &texts; };

    // An object with a label showing "before", and the named component added as a layout adds it, its key
    // given as a layout gives it.
    Engine::Object& Labelled(const std::string& component, const std::string& key) {
        Engine::Object& o = scene.Create(component, nullptr, [](Engine::Object& made) {
            made.Add<Engine::UiNode>();
            made.Add<Engine::UiText>().SetText("before");
        });
        Add(o, component, key);
        return o;
    }
    Engine::Component& Add(Engine::Object& o, const std::string& component, const std::string& key) {
        const Engine::ComponentType* type = types.FindComponent(component);
        EXPECT_NE(type, nullptr) << component << " is not registered";
        Engine::Component& added = type->add(o);
        EXPECT_EQ(type->Field("localizeType")->set(added, Base::JsonValue(key), {}), "") << component;
        return added;
    }

    std::optional<int32_t> stored;
    LocalizationMgr texts{{{Language::English, [] { return English(); }},
                           {Language::Chinese,
                            [] {
                                return TextTables{{"ELSorl", {{"SH_COIN", "金币"}}}};
                            }}},
                          {[this] { return stored; }, [this](int32_t v) { stored = v; }},
                          Language::English};
    Engine::LayoutTypes types;
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
};

TEST_F(LocalizedLabels, EveryMemberFillsItsOwnLabelInItsFirstFrame) {
    struct Case {
        std::string component, key, text;
    };
    std::vector<Case> cases;
    const std::map<std::string, std::pair<std::string, std::string>> keys = {
        {"Oru", {"KILL_TEXT", "{0} took {0} down"}},
        {"Config", {"GAMEMODE_NAME_KING", "King {0}"}},
        {"Infoitem", {"VAULT_INFO", "The guild's vault"}},
        {"Zel", {"FB_HUD_READY", "Ready {0}"}},
        {"Rud", {"DQ_DAILY_QUESTS", "Daily quests {0}"}},
        {"Trask", {"Test01", "Guild"}},
        {"Sorl", {"SH_COIN", "Coins"}}};
    for (const auto& [table, keyAndText] : keys)
        for (const char* family : {"LocalizeTextMesh_", "LocalizeTextUI_", "LocalizeTextStringId_"})
            cases.push_back({family + table, keyAndText.first, keyAndText.second});
    for (const char* table : {"Zel", "Rud", "Trask", "Sorl"})
        cases.push_back({std::string("LocalizeText_") + table, keys.at(table).first, keys.at(table).second});
    // Only this member leaves the placeholder out, wherever and however often it stands.
    cases.push_back({"LocalizeText_Oru", "KILL_TEXT", " took  down"});
    ASSERT_EQ(cases.size(), 26u);

    std::vector<Engine::Object*> labels;
    labels.reserve(cases.size());
    for (const Case& c : cases) labels.push_back(&Labelled(c.component, c.key));
    for (Engine::Object* label : labels) EXPECT_EQ(label->Require<Engine::UiText>().text, "before");
    loop.RunFrame();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(labels[i]->Require<Engine::UiText>().text, cases[i].text) << cases[i].component;
    for (const char* other : {"LocalizationResponder", "LocalizationResponderLoading", "LocalizationResponderUI",
                              "BaseLocalizeComponent", "LocalizeContext", "LocalizeComponent"})
        EXPECT_NE(types.FindComponent(other), nullptr) << other;
}

// A free key is looked up through every table; one that no table holds leaves an empty label and an error line.
TEST_F(LocalizedLabels, AStringKeyIsFoundInAnyTableAndAKeyOfNoneShowsNothing) {
    Engine::Object& coins = Labelled("LocalizeTextStringId_Oru", "SH_COIN");
    Engine::Object& none = Labelled("LocalizeTextStringId_Sorl", "SH_NO_SUCH_KEY");
    Base::LogCapture errors(Base::LogLevel::Error);
    loop.RunFrame();
    EXPECT_EQ(coins.Require<Engine::UiText>().text, "Coins");
    EXPECT_EQ(none.Require<Engine::UiText>().text, "");
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].text.find("SH_NO_SUCH_KEY"), std::string::npos);
}

TEST_F(LocalizedLabels, TheTextIsSetOnceAfterTheFirstEnablingAndOnlyIntoALabelThereIs) {
    // Disabled before its first frame, a component sets nothing until it is enabled and has started.
    Engine::Object& held = Labelled("LocalizeTextMesh_Sorl", "SH_COIN");
    held.Require<LocalizeTextMesh_Sorl>().SetEnabled(false);
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_EQ(held.Require<Engine::UiText>().text, "before");
    held.Require<LocalizeTextMesh_Sorl>().SetEnabled(true);
    EXPECT_EQ(held.Require<Engine::UiText>().text, "before") << "not before its first frame";
    loop.RunFrame();
    EXPECT_EQ(held.Require<Engine::UiText>().text, "Coins");
    // Enabled again later, it leaves the label alone.
    held.Require<Engine::UiText>().SetText("changed");
    held.Require<LocalizeTextMesh_Sorl>().SetEnabled(false);
    held.Require<LocalizeTextMesh_Sorl>().SetEnabled(true);
    loop.RunFrame();
    EXPECT_EQ(held.Require<Engine::UiText>().text, "changed");

    // A label given elsewhere is the one filled; the object's own stays as it was.
    Engine::Object& elsewhere = Labelled("LocalizeTextMesh_Zel", "FB_HUD_READY");
    Engine::Object& given = scene.Create("given", nullptr, [](Engine::Object& o) {
        o.Add<Engine::UiNode>();
        o.Add<Engine::UiText>();
    });
    auto& component = elsewhere.Require<LocalizeTextMesh_Zel>();
    component.SetEnabled(false);
    component.txtTextComponent = Engine::Ref<Engine::UiText>(given.Get<Engine::UiText>());
    component.SetEnabled(true);
    // Without a label on the object, nothing is set and nothing fails.
    Engine::Object& bare = scene.Create("bare", nullptr, [](Engine::Object& o) { o.Add<Engine::UiNode>(); });
    Add(bare, "LocalizeText_Rud", "DQ_DAILY_QUESTS");
    Base::LogCapture errors(Base::LogLevel::Error);
    loop.RunFrame();
    EXPECT_EQ(given.Require<Engine::UiText>().text, "Ready {0}");
    EXPECT_EQ(elsewhere.Require<Engine::UiText>().text, "before");
    EXPECT_TRUE(errors.Lines().empty());
}

// After a change of language the captions keep their texts; only a LocalizationResponderLoading's label takes
// the new language's font, and it stops once its label is gone.
TEST_F(LocalizedLabels, ALanguageChangeKeepsTheTextsWhileTheLoadingResponderFollowsTheFont) {
    auto labelWith = [&](const std::string& name, auto add) -> Engine::Object& {
        return scene.Create(name, nullptr, [&](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<Engine::UiText>();
            add(o);
        });
    };
    Engine::Object& coins = labelWith("coins", [this](Engine::Object& o) {
        auto& caption = o.Add<LocalizeTextMesh_Sorl>();
        caption.localizeType = ELSorl::SH_COIN;
        caption.texts = textsSource;
        o.Add<LocalizationResponderLoading>().texts = textsSource;
    });
    Engine::Object& fixed =
        labelWith("fixed", [this](Engine::Object& o) { o.Add<LocalizationResponder>().texts = textsSource; });
    Engine::Object& basic =
        labelWith("basic", [this](Engine::Object& o) { o.Add<LocalizationResponderUI>().texts = textsSource; });
    Engine::Object& gone =
        labelWith("gone", [this](Engine::Object& o) { o.Add<LocalizationResponderLoading>().texts = textsSource; });
    loop.RunFrame();
    EXPECT_EQ(coins.Require<Engine::UiText>().text, "Coins");
    for (Engine::Object* o : {&coins, &fixed, &gone}) EXPECT_EQ(o->Require<Engine::UiText>().font, "en.otf");
    EXPECT_EQ(basic.Require<Engine::UiText>().font, "en-ui.otf");

    scene.Destroy(gone.Require<Engine::UiText>());
    loop.RunFrame();
    stored = static_cast<int32_t>(Language::Chinese);
    texts.ChangeLanguage(Language::Chinese);
    ASSERT_EQ(LocalizeSorlMgr::GetWork(&texts, ELSorl::SH_COIN), "金币");
    loop.RunFrame();
    EXPECT_EQ(coins.Require<Engine::UiText>().text, "Coins");
    EXPECT_EQ(coins.Require<Engine::UiText>().font, "han.otf");
    EXPECT_EQ(fixed.Require<Engine::UiText>().font, "en.otf");
    EXPECT_EQ(basic.Require<Engine::UiText>().font, "en-ui.otf");

    // A label made after the change starts in the new language, in its fonts.
    Engine::Object& later = labelWith("later", [this](Engine::Object& o) {
        auto& caption = o.Add<LocalizeTextUI_Sorl>();
        caption.localizeType = ELSorl::SH_COIN;
        caption.texts = textsSource;
        o.Add<LocalizationResponderUI>().texts = textsSource;
    });
    loop.RunFrame();
    EXPECT_EQ(later.Require<Engine::UiText>().text, "金币");
    EXPECT_EQ(later.Require<Engine::UiText>().font, "han-ui.otf");
}

}  // namespace
}  // namespace Game
