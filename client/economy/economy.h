// The economy feature as the app runs it: the shop's pack look-up over the catalogue, the player's boost
// counters, which a doubled battle-end reward uses up, and the promotion popup that shows one of the shop's running
// offers over the home, and the reveal of a reward's items. The rest of the game reaches them through the feature.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/common/feature.h"
#include "client/data/player/records/event_records.h"
#include "client/data/shop/shop_pack_type.h"
#include "client/economy/boost_manager.h"
#include "client/economy/shop/shop_data_mgr.h"
#include "client/economy/shop/shop_sections.h"

namespace Engine {
class LayoutTypes;
class Object;
}  // namespace Engine

namespace Game {

struct ScreenServices;

class ApplicationUser;
class UIScreenManager;

struct EconomyNeeds {
    // The static configuration's catalogue and its pictures.
    std::shared_ptr<const ShopConfig> shopConfig;
    ShopSpr shopSpr;
    // The screens the promotion is shown on, and the maker of a layout path below its parent; without them the
    // shop shows nothing.
    UIScreenManager* screens = nullptr;
    std::function<Engine::Object&(Engine::Object& parent, const std::string& path)> loadPopup;
    // The player whose shop record the offers are read from; none before the player's data is made.
    std::function<ApplicationUser*()> user;
    // A hero card's picture and the hero's name in the reward reveal; none shows the card's own.
    std::function<std::string(int32_t heroType)> heroPortrait;
    std::function<std::string(int32_t heroType)> heroName;
};

class EconomyFeature final : public Feature {
public:
    explicit EconomyFeature(EconomyNeeds needs);

    // Indexes the catalogue (throws std::invalid_argument for none) and registers the promotion popup.
    void Open() override;

    ShopDataMgr& Shop() { return shop_; }
    BoostManager& Boosts() { return boosts_; }
    // Opens the promotion popup on the offer of that kind: false when it could not show it (no screens, or no
    // section for that kind, which closes the popup at once).
    bool ShowPromotion(ShopPackType pack);
    // Reveals what a reward paid, card by card, then all together; `onClose` runs once when the reveal closes.
    // False when it could not be shown (no screens).
    bool ShowReveal(std::vector<CollectedItem> items, std::function<void()> onClose = {});

private:
    EconomyNeeds needs_;
    ShopDataMgr shop_;
    BoostManager boosts_;
    ShopLinks links_;
};

// The economy's screen components, for the layouts: the shop's promotion popup and the offer sections it shows,
// and the reward reveal.
void AddEconomyScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services);

}  // namespace Game
