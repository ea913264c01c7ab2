// The shop's offer sections: the booster packs and the month's packs, each a row of pack cells under the offer's
// title and countdown, and the piggy banks, arena packs and skins on offer. A booster or month cell shows what its
// pack holds, its price in gems and its discount with the old price struck through, or that it is sold out; a
// piggy-bank, arena or skin cell shows the bank, the arena or the skin (with its hero) it offers, whose price the
// shop will tell. A section follows the backend's word on its offer (the log-in's shop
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
    // A hero's portrait and name, for the skins on offer; none shows the cell's own picture and no hero.
    std::function<std::string(int32_t heroType)> heroPortrait;
    std::function<std::string(int32_t heroType)> heroName;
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

// One cell of a piggy-bank, arena or skin offer: its name, picture and what it is (parts name, icon, detail,
// btnBuy, soldOut). Its button says the shop's purchases are coming.
class OfferItemView : public PackItemView {
public:
    static constexpr const char* kLayout = "shop_offer_item";
    void SetData(const std::string& name, const std::string& icon, const std::string& detail);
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
    // A new cell of the section's row, of the booster and month packs' layout or another.
    Engine::Object& NewCell(const char* layout = PackItemView::kLayout);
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

// An offer of piggy banks, arenas' packs or skins: its title and what it offers, its countdown, a cell an entry.
class OfferPackManager : public ShopContentBase {
public:
    void Initiate() override;

    ENGINE_FIELDS_BASED(OfferPackManager, ShopContentBase)

protected:
    struct Entry {
        std::string name, icon, detail;
    };
    // The shop record's offer of this section, its title and description keys, and what an entry shows.
    virtual const DTShopPackModel& Offer(const ApplicationUser& user) const = 0;
    virtual std::string TitleKey() const = 0;
    virtual std::string DescriptionKey() const = 0;
    virtual Entry EntryOf(int32_t packId) const = 0;
};

// The piggy banks on offer (the shop record's pig pack, by pig box).
class PigPackManager : public OfferPackManager {
public:
    ENGINE_FIELDS_BASED(PigPackManager, OfferPackManager)

protected:
    const DTShopPackModel& Offer(const ApplicationUser& user) const override;
    std::string TitleKey() const override { return "SH_PIGG_TITLE"; }
    std::string DescriptionKey() const override { return "SH_PIGG_PACK_DECRIPTION"; }
    Entry EntryOf(int32_t packId) const override;
};

// The arenas' packs on offer (the shop record's arena pack, by arena).
class ArenaPackManager : public OfferPackManager {
public:
    ENGINE_FIELDS_BASED(ArenaPackManager, OfferPackManager)

protected:
    const DTShopPackModel& Offer(const ApplicationUser& user) const override;
    std::string TitleKey() const override { return "SH_ARENA_PACK_TITLE"; }
    std::string DescriptionKey() const override { return "SH_ARENA_PACK_DECRIPTION"; }
    Entry EntryOf(int32_t packId) const override;
};

// The skins on offer (the shop record's skin pack, by skin), each with its hero.
class SkinPackManager : public OfferPackManager {
public:
    ENGINE_FIELDS_BASED(SkinPackManager, OfferPackManager)

protected:
    const DTShopPackModel& Offer(const ApplicationUser& user) const override;
    std::string TitleKey() const override { return "SH_SKIN_PACK_TITLE"; }
    std::string DescriptionKey() const override { return "SH_SKIN_PACK_DECRIPTION"; }
    Entry EntryOf(int32_t packId) const override;
};

}  // namespace Game
