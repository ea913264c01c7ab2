/*
 * Shows one shop section at a time inside the promotion popup. CreatePack maps the pack kind to a
 * layout, takes the section from the pool or loads and initiates it, and shows it if its offer
 * still runs. OnUpdate then watches that section and closes the popup once its countdown has
 * disabled it.
 */
#include "client/economy/shop/shop_promote_popup.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

bool PUShopPromote::CreatePack(ShopPackType type) {
    for (auto& [layout, section] : spawnPool) section->Owner().SetActive(false);
    // Cleared first, so that a failure below closes the popup with no section counted as shown.
    shopPack = nullptr;
    const auto config =
        std::find_if(configs.begin(), configs.end(), [type](const PackConfig& c) { return c.packType == type; });
    if (config == configs.end() || !links || !links->load) {
        Base::Log::Info("shop promotion: no section shows {}", Base::EnumToString(type));
        ClosePopup();
        return false;
    }
    // The lookup adds a null entry for a new layout, and the reference lets the lines below fill
    // it in place. On failure the entry is erased, since the loop at the top dereferences every
    // pooled section.
    ShopContentBase*& section = spawnPool[config->layout];
    if (!section) {
        Engine::Object& made = links->load(config->layout, *transSection);
        section = made.Get<ShopContentBase>();
        if (!section) {
            Base::Log::Error("shop promotion: the layout {} holds no shop section", config->layout);
            spawnPool.erase(config->layout);
            ClosePopup();
            return false;
        }
        // Initiate reads the services and links to find the player and make the cells, so both are
        // set before it.
        section->services = services;
        section->links = links;
        section->Initiate();
    }
    // Covers a kept section that has ended since, and a new one that Initiate found inactive or
    // out of time.
    if (section->IsDisabled()) {
        Base::Log::Info("shop promotion: the offer {} runs no more", Base::EnumToString(type));
        ClosePopup();
        return false;
    }
    section->Owner().SetActive(true);
    section->OnShow();
    if (Engine::UiImage* background = section->Background()) background->SetEnabled(false);
    section->Owner().Require<Engine::UiNode>().Pin({0.5f, 0.5f}, section->Owner().Require<Engine::UiNode>().size);
    shopPack = section;
    std::printf("shop promotion: %s with %zu packs\n", Base::EnumToString(type).c_str(), section->Items().size());
    std::fflush(stdout);
    return true;
}

void PUShopPromote::OnUpdate() {
    PopupBase::OnUpdate();
    // The offer ended while it was shown: nothing is left to promote.
    if (shopPack && shopPack->IsDisabled()) {
        // Forgotten before closing, so the section is not told to hide and the next update does
        // not close the popup again.
        shopPack = nullptr;
        ClosePopup();
    }
}

void PUShopPromote::ClosePopup() {
    PopupBase::ClosePopup();
    if (shopPack) shopPack->OnHide();
}

}  // namespace Game
