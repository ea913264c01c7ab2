/*
 * Shows the languages as rows of toggles and applies the chosen one on OK. OnCreated prepares the
 * container and hides the template row, and CreateLangBtns, which needs that toggle group, then
 * fills one row for each config it is given. A ticked row writes its language into the popup's
 * Language field, and the OK handler hands that field to the LocalizationMgr. Rows are kept and
 * reused when the list is filled again.
 */
#include "client/home/settings/change_language.h"

#include <stdexcept>

#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/arrange/ui_grid.h"

namespace Game {

const std::vector<LanguageConfig>& OfferedLanguages() {
    static const std::vector<LanguageConfig> languages = {
        {"English", Language::English},       {"Español", Language::Spanish},  {"Français", Language::French},
        {"Deutsch", Language::German},        {"Italiano", Language::Italian}, {"Português", Language::Portuguese},
        {"Tiếng Việt", Language::Vietnamese}, {"日本語", Language::Japanese},
    };
    return languages;
}

std::vector<LanguageConfig> ShippedLanguages(const LocalizationMgr& texts) {
    std::vector<LanguageConfig> shipped;
    for (const LanguageConfig& config : OfferedLanguages())
        if (texts.HasThisLanguageConfig(config.language)) shipped.push_back(config);
    return shipped;
}

// Finds the label and toggle that SetData uses without checking, so it must have run before a row
// is filled. A row lacking its label throws here, with the row's name.
void ChangeLanguageItem::OnCreated() {
    Engine::Object* label = Owner().Find("txtLang");
    if (!label) throw std::logic_error("the language row '" + Owner().Name() + "' has no txtLang");
    txtLang = Engine::Ref<Engine::UiText>(&label->Require<Engine::UiText>());
    toggle = Engine::Ref<Engine::UiToggle>(&Owner().Require<Engine::UiToggle>());
    toggle->valueChanged.Connect(*this, [this](bool on) { OnToggleChanged(on); });
}

void ChangeLanguageItem::SetData(const LanguageConfig& config, PUChangeLanguage& owner) {
    controller = Engine::Ref<PUChangeLanguage>(&owner);
    language = config.language;
    txtLang->text = config.name;
    // Set without notifying, because this tick shows a state and is no choice: a signal would
    // reach OnToggleChanged and write the popup's Language.
    toggle->SetOnWithoutNotify(language == owner.CurrentSystemLang());
}

// Nothing is applied before the popup's OK.
void ChangeLanguageItem::OnToggleChanged(bool on) {
    // A row losing its tick is ignored, so the order in which the old and new rows report does not
    // matter.
    if (on && controller) controller->Language = language;
}

Language PUChangeLanguage::CurrentSystemLang() const {
    LocalizationMgr* texts = ServicesOr(services).Texts();
    // In this class plain Language is the member holding the choice; before "::" the name still
    // means the enum, as that lookup skips variables.
    return texts ? texts->CurrentSystemLang() : Language::English;
}

void PUChangeLanguage::OnCreated() {
    // An OK without any tick then confirms the language already in use.
    Language = CurrentSystemLang();
    // The toggle is checked on the template because every copy's ChangeLanguageItem requires one.
    if (!rows || !rowTemplate || !rowTemplate->Get<Engine::UiToggle>())
        throw std::logic_error("the language chooser has no row to copy");
    rowTemplate->SetActive(false);
    if (!rows->Get<Engine::UiToggleGroup>()) rows->Add<Engine::UiToggleGroup>();
    // Two columns, filled row by row.
    auto& grid = rows->Add<Engine::UiGrid>();
    grid.cellSize = rowSize;
    grid.spacing = rowSpacing;
    grid.columns = 2;
    grid.align = Engine::UiAlign::Centre;
}

void PUChangeLanguage::CreateLangBtns(const std::vector<LanguageConfig>& configs) {
    // Hiding all first deals with a shorter list: after eight rows, a list of five leaves the last
    // three hidden but still in the pool.
    for (const auto& row : pool_)
        if (row) row->Owner().SetActive(false);
    shown_ = 0;
    auto& group = rows->Require<Engine::UiToggleGroup>();
    for (const LanguageConfig& config : configs) {
        // Equal means every copy made so far is in use, so one more is made; its name carries its
        // pool index, from "lang0" up.
        if (shown_ == pool_.size()) {
            Engine::Object& copy = GetScene().Instantiate(*rowTemplate, &*rows);
            copy.SetName("lang" + std::to_string(shown_));
            pool_.emplace_back(&copy.Add<ChangeLanguageItem>());
        }
        ChangeLanguageItem& row = *pool_[shown_++];
        row.Owner().SetActive(true);
        row.Toggle().SetGroup(&group);
        row.SetData(config, *this);
    }
}

std::vector<ChangeLanguageItem*> PUChangeLanguage::Rows() const {
    std::vector<ChangeLanguageItem*> shown;
    // Entries from shown_ on are hidden leftovers of a longer list.
    for (std::size_t i = 0; i < shown_; ++i) shown.push_back(pool_[i].Get());
    return shown;
}

// The stored language is read before anything is stored, so a choice equal to it reloads nothing.
void PUChangeLanguage::OnBtnClicked_OK() {
    if (LocalizationMgr* texts = ServicesOr(services).Texts()) {
        if (texts->ConfirmLanguage(Language, forceDisconnect))
            Base::Log::Info("language changed to {}", Base::EnumToString(texts->CurrentLanguage()));
    } else {
        Base::Log::Error("the language cannot change before the texts are loaded");
    }
    ClosePopup();
}

}  // namespace Game
