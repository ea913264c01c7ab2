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
#include "client/backend/requests/player/player_data_requests.h"
#include "client/collection/cosmetics/avatar_item_list_view.h"
#include "client/collection/cosmetics/avatar_item_view.h"
#include "client/collection/cosmetics/change_avatar_manager.h"
#include "client/collection/cosmetics/change_name_manager.h"
#include "client/collection/cosmetics/emotes/equip_emote_item.h"
#include "client/collection/cosmetics/emotes/pu_change_emote.h"
#include "client/collection/cosmetics/preview_ship_panel.h"
#include "client/collection/cosmetics/profile_links.h"
#include "client/collection/cosmetics/pu_change_spaceship.h"
#include "client/collection/profile/p_profile_manager.h"
#include "client/data/config/avatar_configs.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/text_keys.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/base/text_format.h"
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
    explicit ProfilePopupsTest(int width = 1280, int height = 720) : InterfaceWorld(width, height) {
        services.texts = english.Get();
        services.screen.profile = &links;
        AddScreenTypes(types, services.screen);
        table = AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json"));
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        dialog = &Load("dialog", interfaceRoot).Require<DialogSystem>();
        DialogEntity words = Base::ReadJson<DialogEntity>(bundles.Read("texts/dialogs/en.json"));
        words.InitDic();
        dialog->SetDataAsset(words);
        for (const char* name :
             {PProfileManager::kPopupName, ChangeNameManager::kPopupName, PUChangeSpaceship::kPopupName,
              ChangeAvatarManager::kPopupName, PUChangeEmote::kPopupName})
            screens->RegisterPopup(
                name, [this, name](Engine::Object& parent) -> Engine::Object& { return Load(name, parent); });
        user.GetMainPlayer().playerName = "Seeded";
        user.GetMainPlayer().id = "p7Kq2";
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
        links.equipEmote = [this](int32_t id, int32_t pos, std::function<void(bool)> done) {
            equipped.push_back({id, pos});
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
    void Tap(Engine::Component& popup, const char* path) {
        popup.Owner().Find(path)->Require<Engine::UiButton>().clicked.Emit();
        Play(0.1);
    }
    // A finger's tap on what a script names (a picker's cell by the item it shows: "avatar4", "frame2").
    void Finger(const std::string& name) { Script("tap " + name + "\nwait 0.2\n"); }
    void Script(const std::string& lines) {
        Engine::PointerRouter router{canvas};
        Engine::ScriptDriver finger({.canvas = canvas,
                                     .router = router,
                                     .advance = [this](double seconds) { Play(seconds); },
                                     .screenshot = [](const std::string&) {},
                                     .frameSeconds = 1.0 / 60.0,
                                     .send = {},
                                     .out = &std::cout,
                                     .open = {}});
        std::istringstream script(lines);
        finger.Run(script, "finger");
    }
    std::string Text(ELRud key) { return LocalizeRudMgr::GetWork(english.Get(), key); }
    std::string Text(ELSorl key) { return LocalizeSorlMgr::GetWork(english.Get(), key); }
    bool Shown(Engine::Component& popup, const char* path) { return popup.Owner().Find(path)->ActiveInHierarchy(); }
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
    std::vector<std::pair<int32_t, int32_t>> bought, used, equipped;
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
    cardDone(kRenameCardUnread);
    EXPECT_EQ(popup.Feedback().text, Text(ELSorl::CN_FAILED)) << "a reply that does not read is told as a failure";
    EXPECT_TRUE(IsRed(popup.Feedback()));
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
    PUChangeSpaceship& ships = Open<PUChangeSpaceship>(PUChangeSpaceship::kPopupName);
    ASSERT_NE(ships.Panel(), nullptr);
    PreviewShipPanel& popup = *ships.Panel();
    ASSERT_NE(popup.List(), nullptr);
    ASSERT_EQ(popup.List()->ItemCount(), static_cast<int>(table.avatarDatabase.ship.size()));
    ASSERT_TRUE(popup.Previewed());
    EXPECT_EQ(popup.Previewed()->id, 1) << "the ship in use is previewed";
    EXPECT_TRUE(Shown(popup, "preview/txtCurrentlyUsed"));
    EXPECT_FALSE(Shown(popup, "preview/btnApply"));
    EXPECT_EQ(popup.Owner().Find("preview/txtShipName")->Require<Engine::UiText>().text, "Starter Skiff");

    // A finger's tap on the ship's cell, found by the ship it shows.
    auto select = [&](int32_t id) -> AvatarItemView& {
        Finger("ship" + std::to_string(id));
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
    ships.ClosePopup();
    user.GetMainPlayer().ship = 0;
    PreviewShipPanel& again = *Open<PUChangeSpaceship>(PUChangeSpaceship::kPopupName).Panel();
    ASSERT_TRUE(again.Previewed());
    EXPECT_EQ(again.Previewed()->id, 201);
    EXPECT_EQ(again.UsedId(), 201);
    EXPECT_TRUE(Shown(again, "preview/txtCurrentlyUsed"));
}

// The own profile shows the player and opens the pickers; a rename with no card held first sells one.
TEST_F(ProfilePopupsTest, TheProfileShowsThePlayerAndOpensTheRenameAndThePickers) {
    user.GetMainPlayer().level = 7;
    user.GetMainPlayer().avatar = 2;
    user.GetMainPlayer().playerMatch.win = 12;
    user.GetMainPlayer().playerMatch.tripleKill = 3;
    user.dtPlayerItems.changeNameTicket = 1;
    PProfileManager& profile = Open<PProfileManager>(PProfileManager::kPopupName);
    const auto text = [&](const char* path) { return profile.Owner().Find(path)->Require<Engine::UiText>().text; };
    EXPECT_EQ(text("info/txtName"), "Seeded");
    EXPECT_EQ(text("info/txtLevel"), Base::FormatText(Text(ELRud::PP_LEVEL), 7));
    EXPECT_EQ(text("info/txtUserId"), "ID:p7Kq2");
    EXPECT_EQ(text("btnShip/txtShipName"), "Starter Skiff");
    EXPECT_EQ(profile.Owner().Find("info/btnAvatar/imgAvatar")->Require<Engine::UiImage>().texture,
              sprites.Find(*table.GetAvatarSpriteById(2)));
    EXPECT_NE(text("stats/slot/stats/rows/txtVictory").find(Text(ELRud::PP_VICTORY) + ": "), std::string::npos);
    EXPECT_NE(text("stats/slot/stats/rows/txtVictory").find(">12<"), std::string::npos);
    EXPECT_NE(text("stats/slot/stats/rows/txtTrippleKill").find(">3<"), std::string::npos);
    Screenshot("profile.png");

    // A card held: the rename popup opens over the profile, and a name the server took shows on the profile.
    Tap(profile, "info/btnEditName");
    auto* rename = dynamic_cast<ChangeNameManager*>(screens->GetTopPopup());
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->OldName(), "Seeded");
    user.ChangeYourName("Nova", true);
    EXPECT_EQ(text("info/txtName"), "Nova");
    rename->ClosePopup();
    Play(0.4);

    // No card: DIALOG_002 offers one at the server's price; refused for want of gems, the shortfall dialog says
    // so; sold, the rename popup opens.
    user.dtPlayerItems.changeNameTicket = 0;
    Tap(profile, "info/btnEditName");
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->IsPriceShown());
    EXPECT_EQ(screens->GetTopPopup(), &profile);
    dialog->Owner()
        .Find("canvasGroup/shade/panel/canvasYesNoButtons/buttons/btnYes")
        ->Require<Engine::UiButton>()
        .clicked.Emit();
    Play(0.1);
    ASSERT_TRUE(cardDone);
    cardDone(-1);
    Play(0.3);
    EXPECT_TRUE(dialog->IsShown()) << "the shortfall dialog";
    EXPECT_FALSE(dialog->IsPriceShown());
    EXPECT_EQ(screens->GetTopPopup(), &profile);
    dialog->ForceHideDialog();
    cardDone(0);
    Play(0.4);
    ASSERT_NE(dynamic_cast<ChangeNameManager*>(screens->GetTopPopup()), nullptr);
    screens->GetTopPopup()->ClosePopup();
    Play(0.4);

    // The pickers open over it; the avatar's close shows the avatar worn now.
    using Is = bool (*)(PopupBase*);
    for (const auto& [button, is] : std::vector<std::pair<const char*, Is>>{
             {"info/btnAvatar", [](PopupBase* p) { return dynamic_cast<ChangeAvatarManager*>(p) != nullptr; }},
             {"btnShip", [](PopupBase* p) { return dynamic_cast<PUChangeSpaceship*>(p) != nullptr; }},
             {"pickers/btnEmotes", [](PopupBase* p) { return dynamic_cast<PUChangeEmote*>(p) != nullptr; }}}) {
        Tap(profile, button);
        Play(0.3);
        PopupBase* top = screens->GetTopPopup();
        ASSERT_NE(top, nullptr) << button;
        EXPECT_TRUE(is(top)) << button;
        user.GetMainPlayer().avatar = 3;
        top->ClosePopup();
        Play(0.4);
        EXPECT_EQ(screens->GetTopPopup(), &profile);
    }
    EXPECT_EQ(profile.Owner().Find("info/btnAvatar/imgAvatar")->Require<Engine::UiImage>().texture,
              sprites.Find(*table.GetAvatarSpriteById(3)));
}

// Another player's profile (a lobby's mate, as the server sent it): that player's name, level, id, avatar and
// statistics, no edit button nor pickers, and taps on the avatar and the ship open nothing. The next opening
// from the home shows the player's own profile again, with its editing.
TEST_F(ProfilePopupsTest, AnotherPlayersProfileIsShownReadOnlyAndTheNextOpeningIsThePlayersOwn) {
    OtherPlayer mate("m9Zt4");
    mate.playerName = "Brann";
    mate.level = 12;
    mate.avatar = 3;
    mate.ship = 1;
    mate.playerMatch.win = 41;
    PProfileManager& profile = Open<PProfileManager>(PProfileManager::kPopupName);
    profile.ShowOtherPlayerProfile(mate);
    Play(0.2);
    const auto text = [&](const char* path) { return profile.Owner().Find(path)->Require<Engine::UiText>().text; };
    EXPECT_EQ(text("info/txtName"), "Brann");
    EXPECT_EQ(text("info/txtLevel"), Base::FormatText(Text(ELRud::PP_LEVEL), 12));
    EXPECT_EQ(text("info/txtUserId"), "ID:m9Zt4");
    EXPECT_EQ(profile.Owner().Find("info/btnAvatar/imgAvatar")->Require<Engine::UiImage>().texture,
              sprites.Find(*table.GetAvatarSpriteById(3)));
    EXPECT_NE(text("stats/slot/stats/rows/txtVictory").find(">41<"), std::string::npos);
    for (const char* editing : {"info/btnEditName", "info/btnAvatar/edit", "pickers"})
        EXPECT_FALSE(Shown(profile, editing)) << editing;
    Screenshot("profile_other.png");
    for (const char* button : {"info/btnAvatar", "btnShip"}) {
        Tap(profile, button);
        EXPECT_EQ(screens->GetTopPopup(), &profile) << button << " opens nothing on another's profile";
    }
    user.ChangeYourName("Nova", true);
    EXPECT_EQ(text("info/txtName"), "Brann") << "the player's own rename is not shown on another's profile";

    profile.ClosePopup();
    Play(0.4);
    PProfileManager& own = Open<PProfileManager>(PProfileManager::kPopupName);
    const auto ownText = [&](const char* path) { return own.Owner().Find(path)->Require<Engine::UiText>().text; };
    EXPECT_FALSE(own.OtherShown().has_value());
    EXPECT_EQ(ownText("info/txtName"), "Nova");
    EXPECT_EQ(ownText("info/txtUserId"), "ID:p7Kq2");
    for (const char* editing : {"info/btnEditName", "info/btnAvatar/edit", "pickers"})
        EXPECT_TRUE(Shown(own, editing)) << editing;
}

// The avatar popup's two tabs: an avatar and a frame each bought through the server and put on with the purchase,
// an owned one applied, and the items won elsewhere only saying where.
TEST_F(ProfilePopupsTest, TheAvatarPopupBuysAndAppliesAvatarsAndFramesOnTheirTabs) {
    user.GetMainPlayer().avatar = 1;
    user.GetMainPlayer().avatarFrame = 1;
    user.GetMainPlayer().gem = 200;
    ChangeAvatarManager& popup = Open<ChangeAvatarManager>(ChangeAvatarManager::kPopupName);
    ASSERT_NE(popup.Panel(ChangeAvatarManager::kFrameTab), nullptr);
    EXPECT_EQ(popup.CurrentIndex(), ChangeAvatarManager::kAvatarTab);
    PreviewShipPanel& avatars = *popup.Panel(ChangeAvatarManager::kAvatarTab);
    PreviewShipPanel& frames = *popup.Panel(ChangeAvatarManager::kFrameTab);
    EXPECT_TRUE(avatars.Owner().ActiveInHierarchy());
    EXPECT_FALSE(frames.Owner().ActiveInHierarchy());
    ASSERT_TRUE(avatars.Previewed());
    EXPECT_EQ(avatars.Previewed()->id, 1) << "the avatar worn is previewed";

    Finger("avatar7");
    EXPECT_TRUE(Shown(avatars, "preview/txtBattlePassOnly"));
    Finger("avatar8");
    EXPECT_TRUE(Shown(avatars, "preview/txtClanOnly"));
    EXPECT_FALSE(Shown(avatars, "preview/btnPurchase"));
    Finger("avatar4");
    ASSERT_TRUE(Shown(avatars, "preview/btnPurchase"));
    EXPECT_EQ(avatars.Owner().Find("preview/btnPurchase/txtAvatarPrice")->Require<Engine::UiText>().text, "80");
    Screenshot("change_avatar.png");
    Tap(avatars, "preview/btnPurchase");
    ASSERT_EQ(bought, (std::vector<std::pair<int32_t, int32_t>>{{0, 4}}));
    itemDone(true);
    EXPECT_EQ(user.GetMainPlayer().avatar, 4) << "a bought avatar is put on at once";
    EXPECT_EQ(user.dtPlayerItems.listAvatar, std::vector<int32_t>{4});
    EXPECT_EQ(avatars.UsedId(), 4);
    EXPECT_TRUE(used.empty());

    // The frames' tab: the frame worn previewed, a sold one bought; a refused purchase changes nothing.
    Finger("change_avatar/tabs/frames");
    EXPECT_EQ(popup.CurrentIndex(), ChangeAvatarManager::kFrameTab);
    EXPECT_FALSE(avatars.Owner().ActiveInHierarchy());
    ASSERT_TRUE(frames.Owner().ActiveInHierarchy());
    EXPECT_EQ(frames.Previewed()->id, 1);
    Finger("frame4");
    EXPECT_FALSE(Shown(frames, "preview/btnPurchase")) << "a streamer's frame is not sold";
    EXPECT_FALSE(Shown(frames, "preview/btnApply"));
    Finger("frame2");
    Tap(frames, "preview/btnPurchase");
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought.back(), (std::pair<int32_t, int32_t>{1, 2}));
    itemDone(false);
    EXPECT_EQ(user.GetMainPlayer().avatarFrame, 1);
    EXPECT_TRUE(Shown(frames, "preview/btnPurchase"));
    Tap(frames, "preview/btnPurchase");
    itemDone(true);
    EXPECT_EQ(user.GetMainPlayer().avatarFrame, 2);
    EXPECT_TRUE(Shown(frames, "preview/txtCurrentlyUsed"));
    Screenshot("change_avatar_frames.png");

    // An owned frame goes back on through the server.
    Finger("frame1");
    Tap(frames, "preview/btnApply");
    ASSERT_EQ(used, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
    itemDone(true);
    EXPECT_EQ(user.GetMainPlayer().avatarFrame, 1);
    EXPECT_EQ(frames.UsedId(), 1);
}

// The emote popup's picker: a free emote into a deck with room goes at its end, a full deck asks for the slot to
// replace (and cancel leaves it), and a bought emote joins the owned ones without going into the deck.
TEST_F(ProfilePopupsTest, TheEmotePickerPutsEmotesIntoTheDeckAndBuysThemWithoutEquipping) {
    user.GetMainPlayer().emotes = {11, 12, 13, 14, 15};
    user.GetMainPlayer().gem = 100;
    PUChangeEmote& popup = Open<PUChangeEmote>(PUChangeEmote::kPopupName);
    ASSERT_NE(popup.Panel(), nullptr);
    PreviewShipPanel& emotes = *popup.Panel();
    Play(0.2);
    EXPECT_EQ(popup.NumEquiped(), 5);

    Finger("emote17");
    ASSERT_TRUE(Shown(emotes, "preview/btnApply"));
    Tap(emotes, "preview/btnApply");
    ASSERT_EQ(equipped, (std::vector<std::pair<int32_t, int32_t>>{{17, -1}}));
    itemDone(true);
    Play(0.6);
    EXPECT_EQ(user.GetMainPlayer().emotes, (std::vector<int32_t>{11, 12, 13, 14, 15, 17}));
    EXPECT_TRUE(Shown(emotes, "preview/txtCurrentlyUsed"));
    EXPECT_TRUE(popup.IsFullDeck());

    // A full deck: nothing is sent until a slot is chosen; cancel ends the choice.
    Finger("emote18");
    Tap(emotes, "preview/btnApply");
    EXPECT_EQ(equipped.size(), 1u);
    EXPECT_TRUE(Shown(emotes, "preview/btnCancel"));
    EXPECT_FALSE(Shown(emotes, "preview/btnApply"));
    Screenshot("change_emote_choose_slot.png");
    Tap(emotes, "preview/btnCancel");
    EXPECT_TRUE(Shown(emotes, "preview/btnApply"));
    Tap(emotes, "preview/btnApply");
    popup.Slots()[2]->OnBtnClicked();
    ASSERT_EQ(equipped.size(), 2u);
    EXPECT_EQ(equipped.back(), (std::pair<int32_t, int32_t>{18, 2}));
    itemDone(true);
    Play(0.6);
    EXPECT_EQ(user.GetMainPlayer().emotes, (std::vector<int32_t>{11, 12, 18, 14, 15, 17}));

    // A sold emote, further down the list, is bought into the owned ones; the deck stays as it was.
    Script("press emote19\ndrag 0 -300 0.4\nrelease\nwait 0.6\n");
    Finger("emote23");
    ASSERT_TRUE(Shown(emotes, "preview/btnPurchase"));
    Tap(emotes, "preview/btnPurchase");
    ASSERT_EQ(bought, (std::vector<std::pair<int32_t, int32_t>>{{3, 23}}));
    itemDone(true);
    EXPECT_EQ(user.dtPlayerItems.listEmote, std::vector<int32_t>{23});
    EXPECT_EQ(user.GetMainPlayer().emotes, (std::vector<int32_t>{11, 12, 18, 14, 15, 17}));
    EXPECT_TRUE(Shown(emotes, "preview/btnApply")) << "owned now, it can go into the deck";
    Screenshot("change_emote.png");
}

// Every popup of the profile on a wide phone's screen, for a look.
class ProfilePopupsWideTest : public ProfilePopupsTest {
protected:
    ProfilePopupsWideTest() : ProfilePopupsTest(2340, 1080) {}
};

TEST_F(ProfilePopupsWideTest, EveryPopupOfTheProfileIsPictured) {
    user.dtPlayerItems.changeNameTicket = 1;
    for (const char* name : {PProfileManager::kPopupName, ChangeNameManager::kPopupName, PUChangeSpaceship::kPopupName,
                             ChangeAvatarManager::kPopupName, PUChangeEmote::kPopupName}) {
        PopupBase& popup = Open<PopupBase>(name);
        Play(0.3);
        EXPECT_EQ(screens->GetTopPopup(), &popup) << name;
        Screenshot(std::string(name) + "_wide.png");
        popup.ClosePopup();
        Play(0.4);
    }
}

}  // namespace
}  // namespace Game
