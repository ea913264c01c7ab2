#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/app/screen_types.h"
#include "client/collection/cosmetics/avatar_item_list_view.h"
#include "client/collection/cosmetics/avatar_item_view.h"
#include "client/collection/cosmetics/change_name_manager.h"
#include "client/collection/cosmetics/profile_links.h"
#include "client/collection/cosmetics/pu_change_spaceship.h"
#include "client/data/config/avatar_configs.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/text_keys.h"
#include "client/data/player/application_user.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/script_driver.h"
#include "platform/engine/ui/ui_button.h"
#include "tests/client/match/interface_world.h"
#include "tests/client/ui_kit/english_texts.h"

namespace Game {
namespace {

// The popup layer, the dialog box and the rename and ships popups of the built content, over a player of the
// shipped cosmetics table. The server is the test: each request is kept until the test answers it.
class ProfilePopupsTest : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    ProfilePopupsTest() {
        services.texts = english.Get();
        services.screen.profile = &links;
        AddScreenTypes(types, services.screen);
        table = AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json"));
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        dialog = &Load("dialog", interfaceRoot).Require<DialogSystem>();
        DialogEntity words = Base::ReadJson<DialogEntity>(bundles.Read("texts/dialogs/en.json"));
        words.InitDic();
        dialog->SetDataAsset(words);
        for (const char* name : {ChangeNameManager::kPopupName, PUChangeSpaceship::kPopupName})
            screens->RegisterPopup(
                name, [this, name](Engine::Object& parent) -> Engine::Object& { return Load(name, parent); });
        user.GetMainPlayer().playerName = "Seeded";
        user.GetMainPlayer().ship = 1;
        user.GetMainPlayer().gem = 150;
        links.user = [this] { return &user; };
        links.cosmetics = [this] { return &table; };
        links.load = [this](const std::string& layout, Engine::Object& parent) -> Engine::Object& {
            return Load(layout, parent);
        };
        links.playingDataLocal = [this] { return local; };
        links.saveDataLocal = [this] { ++saves; };
        links.rename = [this](const std::string& name, std::function<void(bool)> done,
                              std::function<void(int32_t)> refused) {
            renames.push_back(name);
            renameDone = std::move(done);
            renameRefused = std::move(refused);
            return online;
        };
        links.buyNameCard = [this](std::function<void(int32_t)> done) {
            cardDone = std::move(done);
            return online;
        };
        links.buyItem = [this](int32_t type, int32_t id, std::function<void(bool)> done) {
            bought.push_back({type, id});
            itemDone = std::move(done);
            return online;
        };
        links.useItem = [this](int32_t type, int32_t id, std::function<void(bool)> done) {
            used.push_back({type, id});
            itemDone = std::move(done);
            return online;
        };
    }
    ~ProfilePopupsTest() override { services.texts = nullptr; }

    template <class T>
    T& Open(const char* name) {
        T& popup = screens->ShowPopup(name).Owner().Require<T>();
        Play(0.4);
        return popup;
    }
    void Tap(PopupBase& popup, const char* path) {
        popup.Owner().Find(path)->Require<Engine::UiButton>().clicked.Emit();
        Play(0.1);
    }
    std::string Text(ELRud key) { return LocalizeRudMgr::GetWork(english.Get(), key); }
    std::string Text(ELSorl key) { return LocalizeSorlMgr::GetWork(english.Get(), key); }
    bool Shown(PopupBase& popup, const char* path) { return popup.Owner().Find(path)->ActiveInHierarchy(); }
    bool IsRed(const Engine::UiText& text) { return text.Color().r > text.Color().g; }

    GameTest::EnglishTexts english;
    ProfileLinks links;
    AvatarConfigs table;
    UIScreenManager* screens = nullptr;
    DialogSystem* dialog = nullptr;
    ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels{}};
    bool local = false;
    // Whether the requests go out: false as with no server to ask.
    bool online = true;
    int saves = 0;
    std::vector<std::string> renames;
    std::function<void(bool)> renameDone, itemDone;
    std::function<void(int32_t)> renameRefused, cardDone;
    std::vector<std::pair<int32_t, int32_t>> bought, used;
};

TEST(ChangeNameRule, NamesOfThreeToTwentyUnitsThatDifferFromTheOldOneAreTaken) {
    struct Case {
        const char* name;
        int32_t result;
    };
    for (const Case& c : {Case{"", ChangeNameManager::kEmpty}, Case{"Seeded", ChangeNameManager::kSameName},
                          Case{"Ab", ChangeNameManager::kTooShort}, Case{"Abc", 0}, Case{"seeded", 0},
                          Case{"abcdefghijklmnopqrst", 0}, Case{"abcdefghijklmnopqrstu", ChangeNameManager::kTooLong},
                          // Counted in 16-bit units: "é" is one, a face outside the basic plane two.
                          Case{"\xC3\xA9\xC3\xA9", ChangeNameManager::kTooShort}, Case{"a\xF0\x9F\x98\x80", 0},
                          Case{"abcdefghijklmnopqrs\xF0\x9F\x98\x80", ChangeNameManager::kTooLong}})
        EXPECT_EQ(ChangeNameManager::CheckRule(c.name, "Seeded"), c.result) << c.name;
}

TEST_F(ProfilePopupsTest, ARenameGoesToTheServerAndANameWithoutACardIsBoughtOneForGems) {
    user.dtPlayerItems.changeNameTicket = 1;
    ChangeNameManager& popup = Open<ChangeNameManager>(ChangeNameManager::kPopupName);
    EXPECT_EQ(popup.OldName(), "Seeded");
    EXPECT_FALSE(popup.ApplyLit());
    EXPECT_TRUE(Shown(popup, "panel/txtChangeNameTicket")) << "the first change is free";
    Screenshot("change_name.png");

    // Blanks are trimmed away at the end of editing; what is left is refused here, with no request.
    popup.Input().SetText("   ");
    EXPECT_TRUE(popup.ApplyLit());
    popup.OnEndEditHandle(popup.Input().Text());
    EXPECT_EQ(popup.Input().Text(), "");
    for (const auto& [typed, said] :
         std::vector<std::pair<std::string, std::string>>{{"", Text(ELSorl::CN_ERROR_01)},
                                                          {"Seeded", Text(ELRud::PP_UDN_CONTENT_3)},
                                                          {"No", Text(ELSorl::CN_ERROR_01)}}) {
        popup.Input().SetTextWithoutNotify(typed);
        popup.OnClickApply();
        EXPECT_EQ(popup.Feedback().text, said) << typed;
        EXPECT_TRUE(IsRed(popup.Feedback())) << typed;
    }
    EXPECT_TRUE(renames.empty());
    Play(0.5);
    EXPECT_GT(popup.Feedback().Color().a, 0.9f) << "the line is shown";
    Play(2.5);
    EXPECT_LT(popup.Feedback().Color().a, 0.01f) << "and fades away";

    // No card: the dialog offers one at the server's price; its OK buys it, and apply renames.
    user.dtPlayerItems.changeNameAmount = 2;
    popup.Input().SetText("  Nova  ");
    Tap(popup, "panel/btnApply");
    ASSERT_EQ(renames, std::vector<std::string>{"Nova"});
    renameRefused(-10);
    Play(0.3);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->IsPriceShown());
    EXPECT_NE(dialog->ShownTexts()[1]->text.find('2'), std::string::npos) << dialog->ShownTexts()[1]->text;
    Screenshot("change_name_card.png");
    // Its yes button, the one that shows, buys the card.
    dialog->Owner()
        .Find("canvasGroup/shade/panel/canvasYesNoButtons/buttons/btnYes")
        ->Require<Engine::UiButton>()
        .clicked.Emit();
    Play(0.1);
    ASSERT_TRUE(cardDone);
    cardDone(-1);
    EXPECT_EQ(popup.Feedback().text, Text(ELSorl::CN_FAILED));
    cardDone(0);
    EXPECT_EQ(popup.Feedback().text, Text(ELSorl::CN_SUCCESS));
    EXPECT_FALSE(IsRed(popup.Feedback()));
    EXPECT_EQ(renames.size(), 1u) << "the rename is not sent again by itself";

    // A refused name keeps the popup; a taken one closes it.
    Tap(popup, "panel/btnApply");
    renameRefused(-1);
    EXPECT_EQ(popup.Feedback().text, Text(ELRud::PP_UDN_CONTENT_3));
    EXPECT_EQ(screens->GetTopPopup(), &popup);
    Tap(popup, "panel/btnApply");
    ASSERT_EQ(renames.size(), 3u);
    renameDone(true);
    Play(0.3);
    EXPECT_NE(screens->GetTopPopup(), &popup);
    // A late answer after the popup has gone does nothing.
    renameRefused(-1);

    // With no server to ask, the popup says the name could not be changed and apply stays lit for another try.
    online = false;
    user.dtPlayerItems.changeNameTicket = 0;
    ChangeNameManager& again = Open<ChangeNameManager>(ChangeNameManager::kPopupName);
    EXPECT_FALSE(Shown(again, "panel/txtChangeNameTicket")) << "no card, no free change";
    again.Input().SetText("Nova");
    Tap(again, "panel/btnApply");
    EXPECT_EQ(again.Feedback().text, Text(ELSorl::CN_FAILED));
    EXPECT_TRUE(again.ApplyLit());
    EXPECT_EQ(screens->GetTopPopup(), &again);
}

TEST_F(ProfilePopupsTest, TheShipsPopupBuysASoldShipAndPutsItOnAndUsesAnOwnedOne) {
    user.dtPlayerItems.listShip = {201};
    PUChangeSpaceship& popup = Open<PUChangeSpaceship>(PUChangeSpaceship::kPopupName);
    ASSERT_NE(popup.List(), nullptr);
    ASSERT_EQ(popup.List()->ItemCount(), static_cast<int>(table.avatarDatabase.ship.size()));
    ASSERT_TRUE(popup.Previewed());
    EXPECT_EQ(popup.Previewed()->id, 1) << "the ship in use is previewed";
    EXPECT_TRUE(Shown(popup, "preview/txtCurrentlyUsed"));
    EXPECT_FALSE(Shown(popup, "preview/btnApply"));
    EXPECT_EQ(popup.Owner().Find("preview/txtShipName")->Require<Engine::UiText>().text, "Starter Skiff");

    // A finger's tap on the ship's cell, found by the ship it shows.
    Engine::PointerRouter router{canvas};
    Engine::ScriptDriver finger({.canvas = canvas,
                                 .router = router,
                                 .advance = [this](double seconds) { Play(seconds); },
                                 .screenshot = [](const std::string&) {},
                                 .frameSeconds = 1.0 / 60.0,
                                 .send = {},
                                 .out = &std::cout,
                                 .open = {}});
    auto select = [&](int32_t id) -> AvatarItemView& {
        std::istringstream tap("tap ship" + std::to_string(id) + "\nwait 0.1\n");
        finger.Run(tap, "tap");
        for (int i = 0; i < popup.List()->ItemCount(); ++i) {
            AvatarItemView* cell = popup.List()->CellFor(i);
            if (cell && cell->Model().id == id) return *cell;
        }
        throw std::runtime_error("no cell of ship " + std::to_string(id));
    };
    // A battle-pass ship only says where it is won.
    select(203);
    EXPECT_TRUE(Shown(popup, "preview/txtBattlePassOnly"));
    EXPECT_FALSE(Shown(popup, "preview/btnPurchase"));
    EXPECT_FALSE(Shown(popup, "preview/btnApply"));

    // A sold ship shows its price; with too few gems the shortfall dialog comes and nothing is sent.
    AvatarItemView& saucer = select(202);
    EXPECT_TRUE(saucer.IsHighlighted());
    EXPECT_TRUE(Shown(popup, "preview/btnPurchase"));
    EXPECT_EQ(popup.Owner().Find("preview/btnPurchase/txtAvatarPrice")->Require<Engine::UiText>().text, "100");
    Screenshot("change_spaceship.png");
    user.GetMainPlayer().gem = 99;
    Tap(popup, "preview/btnPurchase");
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(bought.empty());
    dialog->ForceHideDialog();
    user.GetMainPlayer().gem = 150;
    Tap(popup, "preview/btnPurchase");
    ASSERT_EQ(bought, (std::vector<std::pair<int32_t, int32_t>>{{2, 202}}));
    itemDone(false);
    EXPECT_EQ(popup.UsedId(), 1) << "a refused purchase changes nothing";
    EXPECT_TRUE(Shown(popup, "preview/btnPurchase"));
    Tap(popup, "preview/btnPurchase");
    itemDone(true);
    EXPECT_EQ(popup.UsedId(), 202) << "a bought ship is put on at once";
    EXPECT_EQ(user.GetMainPlayer().ship, 202);
    EXPECT_TRUE(saucer.IsShownInUse());
    EXPECT_FALSE(saucer.IsShownLocked());
    EXPECT_TRUE(Shown(popup, "preview/txtCurrentlyUsed"));
    EXPECT_TRUE(used.empty()) << "no use request follows a purchase";

    // An owned ship is applied through the server, or on the device alone in local-data play.
    select(201);
    EXPECT_TRUE(Shown(popup, "preview/btnApply"));
    Tap(popup, "preview/btnApply");
    ASSERT_EQ(used, (std::vector<std::pair<int32_t, int32_t>>{{2, 201}}));
    itemDone(true);
    EXPECT_EQ(popup.UsedId(), 201);
    EXPECT_FALSE(saucer.IsShownInUse());
    local = true;
    select(1);
    Tap(popup, "preview/btnApply");
    EXPECT_EQ(used.size(), 1u);
    EXPECT_EQ(user.GetMainPlayer().ship, 1);
    EXPECT_EQ(saves, 1);

    // Opened again, it shows the player as the data holds it now: a ship id the table lacks (a new player's 0)
    // is worn as the last free ship, as the player is drawn elsewhere.
    popup.ClosePopup();
    user.GetMainPlayer().ship = 0;
    PUChangeSpaceship& again = Open<PUChangeSpaceship>(PUChangeSpaceship::kPopupName);
    ASSERT_TRUE(again.Previewed());
    EXPECT_EQ(again.Previewed()->id, 201);
    EXPECT_EQ(again.UsedId(), 201);
    EXPECT_TRUE(Shown(again, "preview/txtCurrentlyUsed"));
}

}  // namespace
}  // namespace Game
