/*
 * Overlays the server's pack contents on the shop catalogue held in memory. ApplyFromServer walks
 * the catalogue's own packs and looks each one up by id, so a server entry for an id the catalogue
 * lacks is ignored. Names and prices stay as they were.
 */
#include "client/data/shop/shop_config.h"

#include <stdexcept>

#include "platform/base/log.h"

namespace Game {

namespace {

// The first entry of `list` with that id, else an entry of the default (id -1).
template <class Entry>
Entry GetPackById(const std::optional<std::vector<Entry>>& list, int32_t id, const char* listName) {
    if (!list) throw std::runtime_error(std::string("the server's shop configuration has no ") + listName);
    for (const Entry& entry : *list) {
        if (entry.id == id) return entry;
    }
    return Entry{};
}

}  // namespace

BoostItemServer ShopConfigServer::GetBoostItemServer(int32_t id) const {
    return GetPackById(booterConfigs, id, "booterConfigs");
}

PackItemServer ShopConfigServer::GetMonthlyPackServer(int32_t id) const {
    return GetPackById(monthlyPacks, id, "monthlyPacks");
}

void ShopConfig::ApplyFromServer(const ShopConfigServer& server) {
    version = server.version;
    for (BooterItemConfig& pack : booterConfigs) {
        // An unlisted pack gets the default entry, so 500 coins would become 0 here.
        const BoostItemServer entry = server.GetBoostItemServer(pack.packId);
        pack.coin = entry.coin;
        pack.ticket = entry.ticket;
    }
    for (MonthlyPackItemConfig& pack : monthlyPacks) {
        const PackItemServer entry = server.GetMonthlyPackServer(pack.packId);
        // Id -1 marks a pack the server does not list; without this skip its coins and pig box
        // would be zeroed.
        if (entry.id != pack.packId) continue;
        pack.coin = entry.coin;
        pack.pigGId = entry.pigGId;
    }
    Base::Log::Info("Apply shop config from server success");
}

}  // namespace Game
