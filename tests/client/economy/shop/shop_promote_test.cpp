// The shop's promotion popup over the built layouts and the shipped catalogue: the offer's section on its own, its
// packs as the player's shop record has them, and the popup closing for an offer it has no section for or one that
// has run out.
#include "client/economy/shop/shop_promote_popup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/app/screen_types.h"
#include "client/data/config/tables/game_data_config.h"
#include "client/data/player/account/application_user.h"
#include "client/economy/economy.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/json_value.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/client/match/interface_world.h"
#include "tests/client/ui_kit/english_texts.h"

namespace Game {
namespace {

namespace fs = std::filesystem;

class ShopPromoteTest : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    explicit ShopPromoteTest(int width = 1280, int height = 720) : InterfaceWorld(width, height) {
        config.emplace(GameDataConfig::Load(fs::path(FRACAS_CONTENT_BUNDLES).parent_path() / "files" / "tables"));
        user.emplace([this] { return clock; }, config->profileLevels);
        user->SetServerTime(kNow);
        services.texts = english.Get();
        AddScreenTypes(types, services.screen);
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        confirm = &Load("confirm", interfaceRoot).Require<ConfirmMgr>();
        economy.emplace(EconomyNeeds{
            .shopConfig = config->shopConfig,
            .shopSpr = config->shopSpr,
            .screens = screens,
            .loadPopup = [this](Engine::Object& parent, const std::string& path) -> Engine::Object& {
                return Engine::LoadLayout(scene, &parent, Base::ParseJson(bundles.Read(path)), types, env, path);
            },
            .user = [this]() -> ApplicationUser* { return &*user; },
            .heroPortrait = {},
            .heroName = [](int32_t hero) { return "Hero " + std::to_string(hero); }});
        economy->Open();
        DTShopModel& shop = user->dtShops;
        shop.boosterPack = {};
        shop.boosterPack.isActive = 1;
        shop.boosterPack.timeExpired = kNow + 3 * 3600;
        shop.boosterPack.arrayItem = {{.packId = 1}, {.packId = 3}, {.packId = 2, .isSoldOut = 1}};
        shop.monthPack = {};
        shop.monthPack.isActive = 1;
        shop.monthPack.month = 2;
        shop.monthPack.timeExpired = kNow + 2.5;
        shop.monthPack.arrayItem = {{.packId = 2}};
        for (DTShopPackModel* offer :
             {static_cast<DTShopPackModel*>(&shop.pigGPack), static_cast<DTShopPackModel*>(&shop.arenaPack),
              static_cast<DTShopPackModel*>(&shop.skinPack)}) {
            *offer = {};
            offer->isActive = 1;
            offer->timeExpired = kNow + 26 * 3600;
        }
        shop.pigGPack.arrayItem = {{.packId = 1}, {.packId = 2, .isSoldOut = 1}};
        shop.arenaPack.arrayItem = {{.packId = 1}, {.packId = 2}, {.packId = 3}};
        shop.skinPack.arrayItem = {{.packId = 1}, {.packId = 101}, {.packId = 201}};
    }

    PUShopPromote* Popup() const { return dynamic_cast<PUShopPromote*>(screens->GetTopPopup()); }
    static std::string Text(const Engine::Object& cell, const char* part) {
        return cell.Find(part)->Require<Engine::UiText>().text;
    }

    static constexpr double kNow = 1.8e9;
    double clock = 0.0;
    GameTest::EnglishTexts english;
    std::optional<GameDataConfig> config;
    std::optional<ApplicationUser> user;
    std::optional<EconomyFeature> economy;
    UIScreenManager* screens = nullptr;
    ConfirmMgr* confirm = nullptr;
};

// The booster offer shows its packs in the record's order from the catalogue, with their discount and the old
// price where there is one, and a sold-out pack without its price button; a price button sells nothing yet.
TEST_F(ShopPromoteTest, TheBoosterOfferShowsItsPacksAsTheShopRecordHasThem) {
    ASSERT_TRUE(economy->ShowPromotion(ShopPackType::BOOSTER_PACK));
    Play(0.5);
    PUShopPromote* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Shown(), nullptr);
    EXPECT_EQ(popup->Shown()->Background()->IsEnabled(), false) << "the popup is the section's backdrop";
    const auto& cells = popup->Shown()->Items();
    ASSERT_EQ(cells.size(), 3u);
    struct Row {
        const char* name;
        const char* price;
        bool sale;
        const char* oldPrice;
        bool soldOut;
    };
    // The third catalogue pack is 20 % off its 40 gems: 50 before.
    const Row rows[] = {{"Key Doubler", "#50", false, "", false},
                        {"Experience Doubler", "#40", true, "50", false},
                        {"Season Doubler", "#50", false, "", true}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Engine::Object& cell = cells[i]->Owner();
        EXPECT_EQ(cells[i]->Name(), rows[i].name) << i;
        EXPECT_EQ(cells[i]->Price(), rows[i].price) << i;
        EXPECT_EQ(cell.Find("sale")->ActiveSelf(), rows[i].sale) << i;
        if (rows[i].sale) {
            EXPECT_EQ(Text(cell, "oldPrice"), rows[i].oldPrice) << i;
        }
        EXPECT_EQ(cell.Find("soldOut")->ActiveSelf(), rows[i].soldOut) << i;
        EXPECT_EQ(cell.Find("btnBuy")->ActiveSelf(), !rows[i].soldOut) << i;
    }
    EXPECT_EQ(Text(cells[0]->Owner(), "coin/amount"), "x200");
    EXPECT_EQ(Text(cells[0]->Owner(), "extra/amount"), "x1");
    cells[0]->Owner().Find("btnBuy")->Require<Engine::UiButton>().clicked.Emit();
    EXPECT_EQ(confirm->NotiText(), "Coming soon!");
    screens->OnKeyDown("Escape");
    Play(0.5);
    EXPECT_EQ(screens->PopupCount(), 0u) << "the back key closes the promotion";
}

// An offer kind without a section closes the popup at once; the month's offer, named for its month, closes the
// popup when its countdown runs out while it is shown, and an offer that has ended is not shown again.
TEST_F(ShopPromoteTest, TheMonthsOfferCountsDownAndTheRestClosesThePopup) {
    EXPECT_FALSE(economy->ShowPromotion(ShopPackType::LUCKY_PACK));
    Play(0.5);
    EXPECT_EQ(screens->PopupCount(), 0u);

    user->dtShops.monthPack.arrayItem.insert(user->dtShops.monthPack.arrayItem.begin(), PackItemParam{.packId = 1});
    ASSERT_TRUE(economy->ShowPromotion(ShopPackType::MONTH_PACK));
    Play(0.2);
    ASSERT_NE(Popup(), nullptr);
    const Engine::Object& section = Popup()->Shown()->Owner();
    EXPECT_EQ(Text(section, "description"), "This month's offer: March only!");
    const auto& packs = Popup()->Shown()->Items();
    ASSERT_EQ(packs.size(), 2u);
    // Each pack is named for what it holds: coins and a piggy bank.
    EXPECT_EQ(packs[0]->Name(), "Piggy Pack");
    EXPECT_EQ(Text(packs[0]->Owner(), "coin/amount"), "x2,000");
    EXPECT_EQ(Text(packs[0]->Owner(), "extra/amount"), "Bronze Piggy");
    EXPECT_EQ(packs[1]->Name(), "Mega Pack");
    EXPECT_EQ(Text(packs[1]->Owner(), "extra/amount"), "Silver Piggy");
    // 300 gems at 40 % off were 500, not the 499 a cut of the single-precision fraction would show.
    EXPECT_EQ(Text(packs[1]->Owner(), "oldPrice"), "500");
    EXPECT_NE(Text(section, "timer/time"), " ");
    clock = 3.0;
    Play(1.2);
    EXPECT_EQ(screens->PopupCount(), 0u) << "the offer ran out";
    EXPECT_FALSE(economy->ShowPromotion(ShopPackType::MONTH_PACK));
    Play(0.5);
    EXPECT_EQ(screens->PopupCount(), 0u);
}

// The piggy banks, the arenas' packs and the skins on offer show what each entry is, in the record's order: a bank
// by its name, an arena's pack by its arena, a skin by its name and hero; a sold-out entry says so in place of its
// button, and a button sells nothing yet. An offer that is not running closes the popup.
TEST_F(ShopPromoteTest, TheBanksArenasAndSkinsOnOfferShowTheirEntries) {
    struct Case {
        ShopPackType pack;
        const char* title;
        std::vector<std::pair<std::string, std::string>> cells;  // name, detail
    };
    const Case cases[] = {
        {ShopPackType::PIGG_PACK,
         "Piggy Banks",
         {{"Silver Piggy", "Fills with coins as you battle"}, {"Gold Piggy", "Fills with coins as you battle"}}},
        {ShopPackType::ARENA_PACK,
         "Arena Packs",
         {{"Arena 1 Pack", "Cards and coins for this arena"},
          {"Arena 2 Pack", "Cards and coins for this arena"},
          {"Arena 3 Pack", "Cards and coins for this arena"}}},
        {ShopPackType::SPECIAL_SKIN_PACK,
         "Skin Offers",
         {{"Pirate Redemption", "Hero 0"}, {"Neon Viper", "Hero 1"}, {"Lumberjack Vanguard", "Hero 2"}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(economy->ShowPromotion(c.pack)) << c.title;
        Play(0.5);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Text(Popup()->Shown()->Owner(), "title"), c.title);
        const auto& cells = Popup()->Shown()->Items();
        ASSERT_EQ(cells.size(), c.cells.size()) << c.title;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i]->Name(), c.cells[i].first) << c.title << " " << i;
            EXPECT_EQ(Text(cells[i]->Owner(), "detail"), c.cells[i].second) << c.title << " " << i;
        }
        Popup()->ClosePopup();
        Play(0.5);
    }
    ASSERT_TRUE(economy->ShowPromotion(ShopPackType::PIGG_PACK));
    Play(0.5);
    const auto& banks = Popup()->Shown()->Items();
    EXPECT_TRUE(banks[1]->Owner().Find("soldOut")->ActiveSelf());
    EXPECT_FALSE(banks[1]->Owner().Find("btnBuy")->ActiveSelf());
    banks[0]->Owner().Find("btnBuy")->Require<Engine::UiButton>().clicked.Emit();
    EXPECT_EQ(confirm->NotiText(), "Coming soon!");
    Popup()->ClosePopup();
    Play(0.5);

    user->dtShops.skinPack.isActive = 0;
    EXPECT_FALSE(economy->ShowPromotion(ShopPackType::SPECIAL_SKIN_PACK)) << "the skins are not on offer";
    Play(0.5);
    EXPECT_EQ(screens->PopupCount(), 0u);
}

// The promotion as a player sees it over the home's canvas, from 4:3 to 19.5:9: every offer it has a section for,
// for a look.
struct WindowSize {
    int width, height;
};
class ShopPromoteLook : public ShopPromoteTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    ShopPromoteLook() : ShopPromoteTest(GetParam().width, GetParam().height) {}
};

TEST_P(ShopPromoteLook, EveryOfferFitsTheScreen) {
    const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    for (auto [pack, name] :
         {std::pair{ShopPackType::BOOSTER_PACK, "booster"}, std::pair{ShopPackType::MONTH_PACK, "month"},
          std::pair{ShopPackType::PIGG_PACK, "pig"}, std::pair{ShopPackType::ARENA_PACK, "arena"},
          std::pair{ShopPackType::SPECIAL_SKIN_PACK, "skin"}}) {
        ASSERT_TRUE(economy->ShowPromotion(pack)) << name;
        Play(0.6);
        ASSERT_NE(Popup(), nullptr);
        // Every cell lies inside the popup's panel.
        const Engine::Rect panel = Popup()->Owner().Find("panel")->Require<Engine::UiNode>().CanvasRect();
        for (const PackItemView* cell : Popup()->Shown()->Items()) {
            const Engine::Rect box = cell->Owner().Require<Engine::UiNode>().CanvasRect();
            EXPECT_TRUE(box.x >= panel.x && box.y >= panel.y && box.x + box.width <= panel.x + panel.width &&
                        box.y + box.height <= panel.y + panel.height)
                << name << " at " << size;
        }
        Screenshot("shop_promote_" + std::string(name) + "_" + size + ".png");
        Popup()->ClosePopup();
        Play(0.5);
    }
}
INSTANTIATE_TEST_SUITE_P(Sizes, ShopPromoteLook,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1024, 768}, WindowSize{2340, 1080}));

}  // namespace
}  // namespace Game
