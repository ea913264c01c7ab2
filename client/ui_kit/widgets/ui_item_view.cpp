/*
 * Fills reward records and shows them on a card. The Set overloads narrow down step by step: a
 * kind is turned into a sprite, then into a name, and the last overload stores the fields and
 * marks the record active. UIItemView::SetValue reads such a record and passes each part to its
 * widget, skipping the record if it was never set.
 */
#include "client/ui_kit/widgets/ui_item_view.h"

#include <exception>
#include <utility>

#include "client/data/localization/localization_utils.h"
#include "client/data/shop/shop_spr.h"
#include "client/ui_kit/ui_util.h"
#include "platform/engine/scene/object.h"

namespace Game {

void UIImageModel::Set(const LocalizationMgr* texts, const ShopSpr& shop, TypeItemInGame kind, int32_t amount,
                       int32_t rare) {
    Set(texts, shop.GetSprite(kind, amount), kind, amount, rare);
}

// The id decides the picture for the four kinds listed and is ignored for the rest, which go by
// amount. Id and amount are both int32_t and stand side by side, so swapping them compiles without
// a word. An avatar or ship id without a sprite gives an empty sprite name.
void UIImageModel::Set(const LocalizationMgr* texts, const ShopSpr& shop, TypeItemInGame kind, int32_t itemId,
                       int32_t amount, int32_t rare, const AvatarConfigs& cosmetics, const SpriteConfigs& sprites) {
    switch (kind) {
        case TypeItemInGame::BATTLE_BOX:
            Set(texts, sprites.GetBattleBoxImage(itemId), kind, amount, rare);
            return;
        case TypeItemInGame::PIGG_BOX:
            Set(texts, sprites.GetPygImage(itemId), kind, amount, rare);
            return;
        case TypeItemInGame::AVATAR:
            Set(texts, cosmetics.GetAvatarSpriteById(itemId).value_or(std::string()), kind, amount, rare);
            return;
        case TypeItemInGame::SPACE_SHIP:
            Set(texts, cosmetics.GetShipSpriteById(itemId).value_or(std::string()), kind, amount, rare);
            return;
        default:
            Set(texts, shop, kind, amount, rare);
    }
}

void UIImageModel::Set(const LocalizationMgr* texts, std::string sprite, TypeItemInGame kind, int32_t amount,
                       int32_t rare) {
    Set(LocalizationUtils::GetSHItem(texts, static_cast<int32_t>(kind)), std::move(sprite), amount, rare);
    // The overload called above does not touch the kind, so it is stored here; SetValue needs it
    // to format skill cards.
    type = kind;
}

void UIImageModel::Set(std::string cardName, std::string sprIcon, int32_t amount, int32_t rare) {
    strName = std::move(cardName);
    sprImage = std::move(sprIcon);
    quantity = amount;
    rareId = rare;
    isActive = true;
}

void UIItemView::OnCreated() {
    if (!canvasGroup) canvasGroup = Engine::Ref<Engine::UiGroup>(Owner().Get<Engine::UiGroup>());
}

void UIItemView::SetValue(const UIImageModel& data) {
    if (!data.isActive) return;
    try {
        if (Engine::UiText* name = txtName.Get()) {
            // An empty name hides the text object, and a later record with a name brings it back,
            // so one view can be reused.
            name->Owner().SetActive(!data.strName.empty());
            if (!data.strName.empty()) name->SetText(data.strName);
        }
        if (Engine::UiImage* icon = imgIcon.Get()) {
            icon->SetSprite(data.sprImage);
            UIUtil::FormatCardImage(icon, data.Type() == TypeItemInGame::SKILL_CARD);
        }
        UIUtil::SetQuantity(ServicesOr(services).Texts(), txtQuantity.Get(), data.quantity);
        SetRareBG(data.rareId);
    } catch (const std::exception& e) {
        // The exception ends here, so the caller carries on; parts not yet reached keep what the
        // previous record showed.
        UIUtil::LogException(e);
    }
}

UIItemView& UIItemView::SetRareBG(int32_t rare) {
    UIUtil::FormatCardBGByRare(ServicesOr(services).Sprites(), imgBgCard.Get(), rare);
    return *this;
}

void UIItemView::SetActive(bool isActive) {
    // Only the alpha changes: the object itself stays active, and the group's interactable flag is
    // left alone.
    if (Engine::UiGroup* group = canvasGroup.Get()) group->alpha = isActive ? 1.0f : 0.0f;
}

}  // namespace Game
