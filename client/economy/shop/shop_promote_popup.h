// The promotion popup: one of the shop's offer sections shown on its own over the home, centred, without its own
// backdrop, under the offer's name and a close button. The home opens it once a run with an offer that runs at
// that moment. An offer kind the popup has no section for closes it at once; each section is made once and kept,
// and the popup shows one at a time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/data/shop/shop_pack_type.h"
#include "client/economy/shop/shop_sections.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"

namespace Game {

class PUShopPromote : public PopupBase {
public:
    static constexpr const char* kPopupName = "shop_promote";
    PUShopPromote() { isFullScreen = false; }

    // A pack kind and the layout of the section that shows it.
    struct PackConfig {
        ShopPackType packType;
        std::string layout;
    };
    // The sections the popup can show; the shop's feature hands them in with its links.
    std::vector<PackConfig> configs;
    const ShopLinks* links = nullptr;

    // Shows the section of that kind, or closes the popup when it has none for it; answers whether it shows one.
    bool CreatePack(ShopPackType type);
    // The base close, then the section shown is told it is hidden.
    void ClosePopup() override;
    void OnClickClose() { ClosePopup(); }
    ShopContentBase* Shown() const { return shopPack; }

protected:
    void OnUpdate() override;

private:
    // Every section made so far, by its layout; the one shown is active.
    std::map<std::string, ShopContentBase*> spawnPool;
    ShopContentBase* shopPack = nullptr;

    // Where the section stands, and the offer's name above it.
    Engine::Ref<Engine::Object> transSection;
    ENGINE_FIELDS(PUShopPromote, transSection)
    ENGINE_HANDLERS(PUShopPromote, OnClickClose)
};

}  // namespace Game
