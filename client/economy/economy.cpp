/*
 * Wires the shop's look-up, the promotion popup and the reward reveal into the running game. Open
 * indexes the catalogue and registers a maker for each of the two popups. ShowPromotion and
 * ShowReveal then ask the screen manager for a popup by name and hand it its data, so they answer
 * false until Open has registered them. The shop links built in the constructor are shared by
 * pointer with the promotion popup and, through it, with its sections.
 */
#include "client/economy/economy.h"

#include "client/economy/shop/open_card_popup.h"
#include "client/economy/shop/shop_promote_popup.h"
#include "client/ui_kit/screen_type.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

namespace {

std::string LayoutPath(const std::string& name) { return "ui/layouts/" + name + ".json"; }

}  // namespace

// The links read needs_, not the parameter, which has been moved from by then. The lambdas capture
// this, so the feature must stay at one address for as long as a popup can use them.
EconomyFeature::EconomyFeature(EconomyNeeds needs) : needs_(std::move(needs)) {
    links_.user = needs_.user;
    links_.shop = [this]() -> const ShopDataMgr* { return &shop_; };
    links_.heroPortrait = needs_.heroPortrait;
    links_.heroName = needs_.heroName;
    links_.load = [this](const std::string& layout, Engine::Object& parent) -> Engine::Object& {
        return needs_.loadPopup(parent, LayoutPath(layout));
    };
}

void EconomyFeature::Open() {
    // The look-up is filled before the check for screens, so packs can be found even where no
    // popup can be shown.
    shop_.Init(needs_.shopConfig, needs_.shopSpr);
    if (!needs_.screens || !needs_.loadPopup) return;
    needs_.screens->RegisterPopup(PUShopPromote::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = needs_.loadPopup(parent, LayoutPath(PUShopPromote::kPopupName));
        auto& popup = made.Require<PUShopPromote>();
        popup.links = &links_;
        // The offers the popup has a section for; the others close it at once.
        popup.configs = {{ShopPackType::BOOSTER_PACK, "shop_booster_pack"},
                         {ShopPackType::MONTH_PACK, "shop_month_pack"},
                         {ShopPackType::PIGG_PACK, "shop_pig_pack"},
                         {ShopPackType::ARENA_PACK, "shop_arena_pack"},
                         {ShopPackType::SPECIAL_SKIN_PACK, "shop_skin_pack"}};
        return made;
    });
    needs_.screens->RegisterPopup(POpenCard::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made = needs_.loadPopup(parent, LayoutPath(POpenCard::kPopupName));
        // The look points at the sprites kept in needs_, while the two callbacks are copied.
        made.Require<POpenCard>().look = {&needs_.shopSpr, needs_.heroPortrait, needs_.heroName};
        return made;
    });
}

// On a false answer onClose is dropped without being run, so the caller must carry on by itself.
bool EconomyFeature::ShowReveal(std::vector<CollectedItem> items, std::function<void()> onClose) {
    if (!needs_.screens || !needs_.screens->HasPopup(POpenCard::kPopupName)) return false;
    auto* popup = dynamic_cast<POpenCard*>(&needs_.screens->ShowPopup(POpenCard::kPopupName));
    if (!popup) return false;
    popup->SetData(std::move(items)).onCloseEvent = std::move(onClose);
    return true;
}

bool EconomyFeature::ShowPromotion(ShopPackType pack) {
    if (!needs_.screens || !needs_.screens->HasPopup(PUShopPromote::kPopupName)) return false;
    auto* popup = dynamic_cast<PUShopPromote*>(&needs_.screens->ShowPopup(PUShopPromote::kPopupName));
    return popup && popup->CreatePack(pack);
}

// The sections are registered beside the popups because each sits in a layout of its own, in which
// CreatePack looks for a ShopContentBase.
void AddEconomyScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
    AddScreenType<PUShopPromote>(types, "PUShopPromote", services.ui);
    AddScreenType<BuyBooterManager>(types, "BuyBooterManager", services.ui);
    AddScreenType<MonthPackManager>(types, "MonthPackManager", services.ui);
    AddScreenType<PigPackManager>(types, "PigPackManager", services.ui);
    AddScreenType<ArenaPackManager>(types, "ArenaPackManager", services.ui);
    AddScreenType<SkinPackManager>(types, "SkinPackManager", services.ui);
    AddScreenType<POpenCard>(types, "POpenCard", services.ui);
}

}  // namespace Game
