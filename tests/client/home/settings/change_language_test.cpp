// The language chooser of the built content on the game's canvas, opened by the screen manager, over texts
// in English and in a second language made from them, with the stored preference in a variable.
#include "client/home/settings/change_language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/app/screen_types.h"
#include "client/data/localization/dialog_data.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/client/match/interface_world.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

// Puts a real LocalizationMgr and the popup loaded from content on top of InterfaceWorld. The
// stored preference is the variable `stored` and the game reset is the counter `resets`, so tests
// can read both effects of OK directly. Only English and French have texts, while the chooser
// offers more languages, German and Spanish among them.
class ChangeLanguageTest : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    ChangeLanguageTest() {
        AddScreenTypes(types, services.screen);
        const fs::path english = fs::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files" / "texts" / "en.json";
        std::map<Language, TextSource> sources;
        // The sources keep their own copy of the path, because they can be called after the
        // constructor and its locals are gone.
        sources.emplace(Language::English, [english] { return ReadTextTables(english); });
        // French speaks one word of its own; the rest is as in English.
        sources.emplace(Language::French, [english] {
            TextTables tables = ReadTextTables(english);
            for (auto& [name, keys] : tables)
                if (keys.contains("ST_LANGUAGE")) keys["ST_LANGUAGE"] = "Langue";
            return tables;
        });
        // The preference reads and writes `stored` through `this`, so a test sees at once what the
        // game would save, and an empty `stored` means that nothing has been chosen yet.
        texts.emplace(std::move(sources),
                      LanguagePreference{[this] { return stored; }, [this](int32_t value) { stored = value; }},
                      Language::English);
        texts->SetDialogSources({{Language::English, [this] {
                                      return Base::ReadJson<DialogEntity>(bundles.Read("texts/dialogs/en.json"));
                                  }}});
        // The texts are loaded before they are handed to the services, so the popups created from
        // here on find them ready.
        texts->LoadData();
        services.texts = &*texts;
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        screens->RegisterPopup(PUChangeLanguage::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& made = Load(PUChangeLanguage::kPopupName, parent);
            // Set on each popup as it is made, so confirming a new language only adds to the count
            // here.
            made.Require<PUChangeLanguage>().forceDisconnect = [this] { ++resets; };
            return made;
        });
    }
    // `texts` is a member of this class and is destroyed before the InterfaceWorld base that holds
    // `services`; clearing the pointer keeps the base from being left with a dangling one.
    ~ChangeLanguageTest() override { services.texts = nullptr; }

    // Shows the popup first and then builds its rows, which ShowPopup is not given. The 0.3 s of
    // play lets the opening run before a test touches the rows. The default list is the full set
    // on offer, not only the languages with texts.
    PUChangeLanguage& Open(const std::vector<LanguageConfig>& configs = OfferedLanguages()) {
        auto& popup = dynamic_cast<PUChangeLanguage&>(screens->ShowPopup(PUChangeLanguage::kPopupName));
        popup.CreateLangBtns(configs);
        Play(0.3);
        return popup;
    }
    // Taps the row of a language as a finger would, through its toggle.
    void Tick(PUChangeLanguage& popup, Language language) {
        for (ChangeLanguageItem* row : popup.Rows())
            if (row->RowLanguage() == language) {
                // The press and the release must both reach the toggle with the pointer inside it
                // to count as a tap.
                Engine::UiPointerEvent tap{.inside = true};
                row->Toggle().OnPointerDown(tap);
                row->Toggle().OnPointerUp(tap);
                return;
            }
        // FAIL returns from the function it stands in, so it needs a void helper. It ends only
        // Tick: the calling test goes on, already marked as failed.
        FAIL() << "no row for the language";
    }
    void TapOk(PUChangeLanguage& popup) {
        // Emits the button's signal directly, without a pointer event, then plays on so that the
        // popup can close before the caller looks at the top popup.
        popup.Owner().Find("panel/btnOk")->Require<Engine::UiButton>().clicked.Emit();
        Play(0.3);
    }

    // Empty until the game stores something, as on a first start.
    std::optional<int32_t> stored;
    int resets = 0;
    std::optional<LocalizationMgr> texts;
    UIScreenManager* screens = nullptr;
};

// The chooser lists only the languages the game has texts for, in the settings' order.
TEST_F(ChangeLanguageTest, OnlyLanguagesWithTextsAreOffered) {
    std::vector<Language> shipped;
    for (const LanguageConfig& config : ShippedLanguages(*texts)) shipped.push_back(config.language);
    EXPECT_EQ(shipped, (std::vector<Language>{Language::English, Language::French}));
}

TEST_F(ChangeLanguageTest, OneTickedRowALanguageInOrderInsideThePopupAndReopeningShowsNoRowTwice) {
    PUChangeLanguage& popup = Open();
    EXPECT_TRUE(screens->IsDimmed());
    EXPECT_EQ(popup.Language, Language::English);
    // Nothing has been ticked or confirmed yet: merely opening the chooser fills the empty
    // preference with English.
    EXPECT_EQ(stored, static_cast<int32_t>(Language::English)) << "the language in use is stored as it is read";
    const std::vector<ChangeLanguageItem*> rows = popup.Rows();
    ASSERT_EQ(rows.size(), OfferedLanguages().size());
    // The rows were just created, so the layout is brought up to date before their rectangles are
    // read.
    canvas.Relayout();
    const Engine::Rect panel = popup.Owner().Find("panel")->Require<Engine::UiNode>().CanvasRect();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->RowLanguage(), OfferedLanguages()[i].language);
        EXPECT_EQ(rows[i]->Toggle().IsOn(), OfferedLanguages()[i].language == Language::English) << i;
        const Engine::UiText& name = rows[i]->Owner().Find("txtLang")->Require<Engine::UiText>();
        EXPECT_EQ(name.text, OfferedLanguages()[i].name);
        const Engine::Rect box = name.Owner().Require<Engine::UiNode>().CanvasRect();
        // Measured at the width of its own box, with half a unit allowed for rounding, so a
        // language name too wide for its row fails here.
        const glm::vec2 size = name.Measure(display.Text(), canvas.textStyle, box.width);
        EXPECT_LE(size.x, box.width + 0.5f) << name.text;
        EXPECT_GE(box.x, panel.x);
        EXPECT_LE(box.x + box.width, panel.x + panel.width) << name.text;
        EXPECT_LE(box.y + box.height, panel.y + panel.height) << name.text;
    }
    Screenshot("change_language.png");

    // Fewer languages in a different order: the popup has to reuse its rows for Spanish and
    // English, in that order, and put the others away.
    popup.CreateLangBtns({OfferedLanguages()[1], OfferedLanguages()[0]});
    Play(0.1);
    ASSERT_EQ(popup.Rows().size(), 2u);
    EXPECT_EQ(popup.Rows()[0]->RowLanguage(), Language::Spanish);
    int shown = 0;
    // Counts the active children and not the children as such, since rows returned to the pool may
    // remain under the same parent, hidden.
    for (const Engine::Object* child : popup.Owner().Find("panel/rows")->Children()) shown += child->ActiveSelf();
    EXPECT_EQ(shown, 2) << "the rows left over go back to the pool";
}

TEST_F(ChangeLanguageTest, OkLoadsTheLanguageTickedStoresItAndResetsTheGame) {
    PUChangeLanguage& popup = Open();
    Tick(popup, Language::French);
    EXPECT_EQ(popup.Language, Language::French);
    EXPECT_EQ(texts->CurrentLanguage(), Language::English) << "nothing is applied before OK";
    // Ticking French has to untick English: the taps go to single toggles, and a sum other than 1
    // would mean that they do not exclude each other.
    int ticked = 0;
    for (ChangeLanguageItem* row : popup.Rows()) ticked += row->Toggle().IsOn();
    EXPECT_EQ(ticked, 1);
    TapOk(popup);
    EXPECT_EQ(stored, static_cast<int32_t>(Language::French));
    EXPECT_EQ(texts->CurrentLanguage(), Language::French);
    EXPECT_EQ(texts->Text("ST_LANGUAGE"), "Langue");
    // OK has three effects to check, namely the stored number, the loaded texts and one reset; the
    // popup must be gone as well.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(screens->GetTopPopup(), nullptr);

    // Reopened, the chooser ticks French and is titled in it.
    PUChangeLanguage& again = Open();
    EXPECT_EQ(again.Language, Language::French);
    for (ChangeLanguageItem* row : again.Rows())
        EXPECT_EQ(row->Toggle().IsOn(), row->RowLanguage() == Language::French);
}

TEST_F(ChangeLanguageTest, ALanguageWithoutTextsIsStoredAndSpeaksEnglishAndTheSameOneChangesNothing) {
    PUChangeLanguage& popup = Open();
    // OK with English still ticked closes the popup like any other OK but must not reset the game.
    TapOk(popup);
    EXPECT_EQ(resets, 0) << "the language in use, confirmed";
    EXPECT_EQ(screens->GetTopPopup(), nullptr);

    PUChangeLanguage& german = Open();
    // German is on offer but has no text source. OK still stores it and resets the game, while the
    // texts stay English, so the preference and the language in use differ until the next lookup.
    Tick(german, Language::German);
    TapOk(german);
    EXPECT_EQ(stored, static_cast<int32_t>(Language::German));
    EXPECT_EQ(texts->CurrentLanguage(), Language::English);
    EXPECT_EQ(texts->Text("ST_LANGUAGE"), "Language");
    EXPECT_EQ(resets, 1);
    // The next look at the language in use finds no German texts and stores English over it.
    EXPECT_EQ(Open().CurrentSystemLang(), Language::English);
    EXPECT_EQ(stored, static_cast<int32_t>(Language::English));
}

TEST_F(ChangeLanguageTest, TheBackKeyClosesThePopupWithoutChangingTheLanguageAndTheNextShowForgetsTheTick) {
    PUChangeLanguage& popup = Open();
    Tick(popup, Language::French);
    // The back key is passed with the current frame number, and the popup closes on a path that
    // does not go through OK, so the ticked French is never applied.
    screens->Panels().BackKeyDown(scene.GetTime().Frame());
    Play(0.3);
    EXPECT_EQ(screens->GetTopPopup(), nullptr);
    EXPECT_EQ(texts->CurrentLanguage(), Language::English);
    EXPECT_EQ(resets, 0);

    // Reopened, the row left ticked is forgotten: OK keeps English.
    PUChangeLanguage& again = Open();
    EXPECT_EQ(again.Language, Language::English);
    // Were French still remembered from the first visit, this OK would load it and raise `resets`
    // to 1.
    TapOk(again);
    EXPECT_EQ(texts->CurrentLanguage(), Language::English);
    EXPECT_EQ(resets, 0);
}

}  // namespace
}  // namespace Game
