/*
 * Stores a cost, a state and a handler, and passes the first two to the third when the button is
 * tapped while clickable. SetState first brings back the cost view through EnableContent and then
 * applies the state, while Max and Lock share Disabled, which swaps the cost for a text. Text and
 * content references left unset are skipped.
 */
#include "client/collection/upgrade_button.h"

#include <string>

#include "client/data/localization/localization_mgr.h"
#include "client/ui_kit/ui_util.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"

namespace Game {

void UpgradeButton::OnCreated() {
    clicked_ = Owner().Require<Engine::UiButton>().clicked.Connect(*this, [this] { OnClickUpgrade(); });
}

UpgradeButton& UpgradeButton::SetCoinNeed(int32_t coinNeed) {
    currentCoinNeed = coinNeed;
    if (txtCoinNeedUpgrade) txtCoinNeedUpgrade->SetText(std::to_string(coinNeed));
    return *this;
}

void UpgradeButton::Grey(bool greyed) { UIUtil::FormatSoldOut(Owner().Get<Engine::UiButton>(), greyed); }

bool UpgradeButton::IsClickable() const {
    const Engine::UiGroup* group = Owner().Get<Engine::UiGroup>();
    // With no group on the object, nothing holds the tap back.
    return !group || group->interactable;
}

UpgradeButton& UpgradeButton::EnableContent() {
    if (objContent) objContent->SetActive(true);
    if (txtDisableContent) txtDisableContent->Owner().SetActive(false);
    Grey(false);
    return *this;
}

UpgradeButton& UpgradeButton::SetState(UpgradeState state, UpgradeHandler handler) {
    // Undoes an earlier Max or Lock; it must come before the greying below, since it ends with
    // Grey(false).
    EnableContent();
    if (txtCoinNeedUpgrade) txtCoinNeedUpgrade->SetColor(state == UpgradeState::NEED_COIN ? lackingColour : costColour);
    currentState = state;
    if (state == UpgradeState::DISABLE) {
        Grey(true);
        return *this;
    }
    // DISABLE has returned by now, so a handler passed with it is dropped.
    if (handler) onClickUpgradeEvent = std::move(handler);
    return *this;
}

UpgradeButton& UpgradeButton::Disabled(const std::string& text) {
    if (objContent) objContent->SetActive(false);
    if (txtDisableContent) {
        txtDisableContent->Owner().SetActive(true);
        txtDisableContent->SetText(text);
    }
    Grey(true);
    return *this;
}

UpgradeButton& UpgradeButton::Max() {
    return Disabled(LocalizeRudMgr::GetWork(ServicesOr(services).Texts(), ELRud::UH_MAX_LEVEL));
}

UpgradeButton& UpgradeButton::Lock() {
    return Disabled(LocalizeRudMgr::GetWork(ServicesOr(services).Texts(), ELRud::UH_LOCKED));
}

void UpgradeButton::OnClickUpgrade() {
    if (!IsClickable()) return;
    if (onClickUpgradeEvent) onClickUpgradeEvent(currentState, currentCoinNeed);
}

}  // namespace Game
