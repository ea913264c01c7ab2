// The shop catalogue as shipped (content/tables/shop.yaml): its version, the booster and monthly packs, and the
// offers the server runs with them (which the log-in's shop record tells the client, `dtShops`). The
// loaded-scene request tells the backend the version; a reply with a newer server record overwrites the packs'
// contents in memory (ApplyFromServer), so every run starts from the shipped values again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/data/shop/item_type.h"
#include "platform/base/fields.h"
#include "rules/shop_offers.h"

namespace Game {

// A booster pack: a run of boosted battles of one kind, with coins and tickets thrown in.
struct BooterItemConfig {
    int32_t packId = 0;
    std::string packName;
    int32_t coin = 0;
    int32_t ticket = 0;
    TypeItemInGame booterType = TypeItemInGame::COIN;
    int32_t price = 0;
    int32_t saleOf = 0;
};
BOOST_DESCRIBE_STRUCT(BooterItemConfig, (), (packId, packName, coin, ticket, booterType, price, saleOf))

// A monthly pack: coins and a pig box.
struct MonthlyPackItemConfig {
    int32_t packId = 0;
    std::string packName;
    int32_t coin = 0;
    int32_t pigGId = 0;
    int32_t price = 0;
    int32_t saleOf = 0;
};
BOOST_DESCRIBE_STRUCT(MonthlyPackItemConfig, (), (packId, packName, coin, pigGId, price, saleOf))

// The server's word on a booster pack; `id` -1 when it has none.
struct BoostItemServer {
    int32_t id = -1;
    int32_t coin = 0;
    int32_t ticket = 0;
    std::string price;
    int32_t saleOf = 0;
};
BOOST_DESCRIBE_STRUCT(BoostItemServer, (), (id, coin, ticket, price, saleOf))

// The server's word on a monthly pack; `id` -1 when it has none.
struct PackItemServer {
    int32_t id = -1;
    int32_t coin = 0;
    int32_t gem = 0;
    int32_t pigGId = 0;
};
BOOST_DESCRIBE_STRUCT(PackItemServer, (), (id, coin, gem, pigGId))

// The loaded-scene reply's "shopConfigServer". A list the server left out stays missing, which is not the same
// as an empty list: a look-up in a missing list throws std::runtime_error.
struct ShopConfigServer {
    int32_t version = 0;
    std::optional<std::vector<BoostItemServer>> booterConfigs;
    std::optional<std::vector<PackItemServer>> monthlyPacks;

    // The first entry with that id, else an entry of id -1 that gives nothing.
    BoostItemServer GetBoostItemServer(int32_t id) const;
    PackItemServer GetMonthlyPackServer(int32_t id) const;
};
BOOST_DESCRIBE_STRUCT(ShopConfigServer, (), (version, booterConfigs, monthlyPacks))

struct ShopConfig {
    int32_t version = 0;
    std::vector<BooterItemConfig> booterConfigs;
    std::vector<MonthlyPackItemConfig> monthlyPacks;
    Rules::ShopOffers offers;

    // Takes the server's version first, then every booster pack's coins and tickets from the server's entry
    // of its id (a pack the server does not list gives nothing), then the coins and pig box of every monthly
    // pack the server lists (the others keep theirs). A list the packs need but the server left out throws
    // std::runtime_error at the first pack that needs it; what was taken before stays taken.
    void ApplyFromServer(const ShopConfigServer& server);
};
BOOST_DESCRIBE_STRUCT(ShopConfig, (), (version, booterConfigs, monthlyPacks, offers))

}  // namespace Game
