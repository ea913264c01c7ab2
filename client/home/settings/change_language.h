// The language chooser: a windowed popup with one row a language, the one in use ticked, and an OK button.
// Ticking a row only remembers its language; OK applies it when it differs from the stored one: the choice is
// stored, the texts, fonts and dialogs of that language are loaded (English's for a language without texts)
// and the game is reset so that every screen is built again in it. OK closes the popup either way, and so does
// the back key, which changes nothing. The popup is made afresh at every show.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "client/data/localization/localization_mgr.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class PUChangeLanguage;

// A language the settings offer: the name it is shown by (in its own words) and its system-language number.
struct LanguageConfig {
    std::string name;
    Language language = Language::English;
};

// Every language the settings know, in their order.
const std::vector<LanguageConfig>& OfferedLanguages();
// Those of them the game ships texts for, in the same order: a language without texts would only show English.
std::vector<LanguageConfig> ShippedLanguages(const LocalizationMgr& texts);

// One row of the chooser: the language's name beside a tick. Made in code on a copy of the chooser's row,
// whose toggle and label it finds by their names.
class ChangeLanguageItem : public Engine::Component {
public:
    // Shows the config's name and ticks the row when its language is the one in use.
    void SetData(const LanguageConfig& config, PUChangeLanguage& controller);
    Language RowLanguage() const { return language; }
    Engine::UiToggle& Toggle() const { return *toggle; }
    void OnToggleChanged(bool on);

private:
    void OnCreated() override;

    Engine::Ref<Engine::UiText> txtLang;
    Engine::Ref<Engine::UiToggle> toggle;
    Language language = Language::English;
    Engine::Ref<PUChangeLanguage> controller;
};

class PUChangeLanguage : public PopupBase {
public:
    static constexpr const char* kPopupName = "change_language";
    PUChangeLanguage() { isFullScreen = false; }

    // The stored language, or the device's, replaced by English when it has no texts; stored back. English
    // before the texts are loaded.
    Game::Language CurrentSystemLang() const;

    // The game's full reset, asked for once a new language is loaded.
    std::function<void()> forceDisconnect;

    // Puts every row back, then shows one a config, in order.
    void CreateLangBtns(const std::vector<LanguageConfig>& configs);
    void OnBtnClicked_OK();
    // The rows shown, in order.
    std::vector<ChangeLanguageItem*> Rows() const;

    // The language ticked; starts at the one in use.
    Game::Language Language = Game::Language::English;

private:
    void OnCreated() override;

    Engine::Ref<Engine::Object> rows;
    Engine::Ref<Engine::Object> rowTemplate;
    glm::vec2 rowSize{408.0f, 96.0f};
    glm::vec2 rowSpacing{0.0f};
    ENGINE_FIELDS(PUChangeLanguage, rows, rowTemplate, rowSize, rowSpacing)
    ENGINE_HANDLERS(PUChangeLanguage, OnBtnClicked_OK)

    // The pool of rows: every copy made, the first `shown_` of them in use.
    std::vector<Engine::Ref<ChangeLanguageItem>> pool_;
    std::size_t shown_ = 0;
};

}  // namespace Game
