// The shop's offer sections: the booster packs and the month's packs, each a row of pack cells under the offer's
// title and countdown. A cell shows what its pack holds, its price in gems and its discount with the old price
// struck through, or that it is sold out. A section follows the backend's word on its offer (the log-in's shop
// record): an offer that is not running, or whose every pack is sold, hides its section, and so does the end of its
// countdown. The promotion popup shows one section on its own; the shop tab will list them all.
//
// Buying a pack is the shop's, which is still to come: a cell's price button says so and sends nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/data/player/records/reply_records.h"
#include "client/data/shop/shop_config.h"
#include "client/data/shop/shop_spr.h"
#include "client/ui_kit/ui_services.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Engine {
class Object;
}

namespace Game {

class ApplicationUser;
class ShopDataMgr;

// What the sections read of the run: the player's shop record and the server's time, the catalogue, and the maker
// of their cells' layout.
struct ShopLinks {
    std::function<ApplicationUser*()> user;
    std::function<const ShopDataMgr*()> shop;
    std::function<Engine::Object&(const std::string& layout, Engine::Object& parent)> load;
};

// One pack's cell: its parts go by their names in the cell's layout (name, icon, coin/amount, extra/icon,
// extra/amount, sale/amount, oldPrice, btnBuy/price beside the gem, soldOut).
class PackItemView : public Engine::Component {
public:
    static constexpr const char* kLayout = "shop_pack_item";

    const UiServices* services = nullptr;
    // The backend's word on the pack: a sold-out pack shows so and its price button goes.
    void SetGsData(const PackItemParam& item);
    bool IsSoldOut() const { return gsParamItem.isSoldOut == 1; }
    int32_t PackId() const { return gsParamItem.packId; }
    const std::string& Name() const;
    // The price string: "#" and the gems.
    const std::string& Price() const { return price_; }
    // The price button: a sold-out pack says it was bought; any other says the shop's purchases are coming.
    void OnClick();

protected:
    // Fills the parts common to the packs: name, coins, price "#" and gems, the discount and the old price
    // (price / (1 - |saleOf| / 100), whole gems).
    void Fill(const std::string& name, int32_t coin, int32_t price, int32_t saleOf);
    Engine::Object& Part(std::string_view path);
    std::string Word(const std::string& key) const;

    PackItemParam gsParamItem;
    std::string price_;
    // Connected with the cell (owner-bound); kept to connect once.
    Engine::ScopedConnection clicked_;
};

class BooterItemView : public PackItemView {
public:
    // The pictures of the item kinds, the boosts' among them.
    const ShopSpr* shopSpr = nullptr;
    // The pack of the catalogue: its boosted battles' kind as the icon, its coins and tickets.
    void SetData(const BooterItemConfig& data);
};

class MonthlyItemView : public PackItemView {
public:
    // The pack of the catalogue: named by its id's last digit, a pig box and its coins.
    void SetData(const MonthlyPackItemConfig& data);
};

// The base of the sections: shown again, hidden, or put away for good.
class ShopContentBase : public Engine::Component {
public:
    const UiServices* services = nullptr;
    const ShopLinks* links = nullptr;

    // Builds the section from the player's shop record; an offer not running hides it.
    virtual void Initiate() = 0;
    virtual void OnShow();
    virtual void OnHide();
    void DisablePack();
    // The section was put away: its offer is not running, its packs are sold or its countdown ran out.
    bool IsDisabled() const { return disabled_; }
    // The section's own backdrop, which a popup showing it on its own turns off.
    Engine::UiImage* Background() const { return imgBackground.Get(); }
    const std::vector<PackItemView*>& Items() const { return listItems; }

protected:
    void OnUpdate() override;
    // Starts the offer's countdown toward `timeExpired` (server seconds): under a second left, the section hides at
    // once; else it counts down once a second and hides at the end.
    void StartTimer(double timeExpired);
    std::string Word(const std::string& key) const;
    // A new cell of the section's row.
    Engine::Object& NewCell();
    void ShowTimeLeft();

    Engine::Ref<Engine::UiImage> imgBackground;
    Engine::Ref<Engine::UiText> txtTitle, txtDecription, txtTimer;
    Engine::Ref<Engine::Object> transContent;
    ENGINE_FIELDS(ShopContentBase, imgBackground, txtTitle, txtDecription, txtTimer, transContent)

protected:
    std::vector<PackItemView*> listItems;
    double timeExpired_ = 0.0;
    double tick_ = 0.0;
    bool counting_ = false;
    bool disabled_ = false;
};

// The booster packs on offer (the shop record's booster pack).
class BuyBooterManager : public ShopContentBase {
public:
    void Initiate() override;

    ENGINE_FIELDS_BASED(BuyBooterManager, ShopContentBase)
};

// The month's packs on offer, named after the month (the shop record's month pack).
class MonthPackManager : public ShopContentBase {
public:
    void Initiate() override;

    ENGINE_FIELDS_BASED(MonthPackManager, ShopContentBase)
};

}  // namespace Game
