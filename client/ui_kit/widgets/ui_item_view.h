// One reward picture as the menus show it: a value record (UIImageModel) of the picture, the amount, the name
// and the rarity, and the component that shows one (UIItemView) on a card of the rarity's background. A record
// never set is ignored by the view. Every part of the view is optional. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "client/data/config/avatar_configs.h"
#include "client/data/player/records/event_records.h"
#include "client/ui_kit/sprite_configs.h"
#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class LocalizationMgr;
struct ShopSpr;

struct UIImageModel {
    std::string sprImage;
    int32_t quantity = 0;  // shown as "X{0}"
    std::string strName;   // none hides the name
    bool isActive = false;
    int32_t rareId = 0;
    TypeItemInGame type = TypeItemInGame::COIN;

    TypeItemInGame Type() const { return type; }
    // The kind's icon in the shop's table (coins and gems by the pile the amount makes), named as the shop names
    // the kind in `texts`.
    void Set(const LocalizationMgr* texts, const ShopSpr& shop, TypeItemInGame kind, int32_t amount, int32_t rare);
    // As above, but a box, a piggy, an avatar or a ship shows the picture of its own id.
    void Set(const LocalizationMgr* texts, const ShopSpr& shop, TypeItemInGame kind, int32_t itemId, int32_t amount,
             int32_t rare, const AvatarConfigs& cosmetics, const SpriteConfigs& sprites);
    // The picture given, named as the shop names the kind.
    void Set(const LocalizationMgr* texts, std::string sprite, TypeItemInGame kind, int32_t amount, int32_t rare);
    // The name and picture given; the kind stays as it was.
    void Set(std::string cardName, std::string sprIcon, int32_t amount, int32_t rare);
};

class UIItemView : public Engine::Component {
public:
    Engine::Ref<Engine::UiText> txtName, txtQuantity;
    Engine::Ref<Engine::UiImage> imgIcon, imgBgCard;
    Engine::Ref<Engine::UiGroup> canvasGroup;  // the object's own when none is given
    const UiServices* services = nullptr;

    // Shows an active record; a failure leaves the view as far as it got.
    virtual void SetValue(const UIImageModel& data);
    // Shown or hidden through the group; nothing without one.
    virtual void SetActive(bool isActive);
    // The card background of the rarity.
    UIItemView& SetRareBG(int32_t rare);

protected:
    void OnCreated() override;
};

}  // namespace Game
