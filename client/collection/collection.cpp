/*
 * Connects the collection's popups and the profile's server requests to the rest of the app. Open
 * registers a factory for each popup, then fills links_ with functions that the screens call
 * without knowing the backend. Those functions look up the backend and its event table at the
 * moment of the call, so they can be bound before either is ready. Replies are bound to replies_,
 * and the last function names the component types that the popups' layouts are built from.
 */
#include "client/collection/collection.h"

#include <stdexcept>
#include <string>

#include "client/backend/requests/player/player_data_requests.h"
#include "client/backend/requests/player/player_profile_request.h"
#include "client/collection/cosmetics/avatar_item_list_view.h"
#include "client/collection/cosmetics/avatar_item_view.h"
#include "client/collection/cosmetics/avatar_tab_manager.h"
#include "client/collection/cosmetics/change_avatar_manager.h"
#include "client/collection/cosmetics/change_name_manager.h"
#include "client/collection/cosmetics/emotes/communication_manager.h"
#include "client/collection/cosmetics/emotes/pu_change_emote.h"
#include "client/collection/cosmetics/preview_ship_panel.h"
#include "client/collection/cosmetics/pu_change_cosmetics.h"
#include "client/collection/cosmetics/pu_change_spaceship.h"
#include "client/collection/heroes/hero_level_up.h"
#include "client/collection/heroes/tab_hero_manager.h"
#include "client/collection/profile/p_profile_manager.h"
#include "client/collection/profile/profile_status_info_view.h"
#include "client/collection/skin_hero_controller.h"
#include "client/collection/unlock_popups.h"
#include "client/collection/upgrade_button.h"
#include "client/data/player/account/application_user.h"
#include "client/home/home.h"
#include "client/ui_kit/screen_type.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/engine/ui/layout/layout_types.h"

namespace Game {

// The factories and links capture `this`, so the feature must stay at its address for as long as
// they can be called.
void CollectionFeature::Open() {
    // The popup's name doubles as its layout's file name, so the two must be changed together.
    // `name` is captured by value, as the loop variable is gone by the time a popup is made.
    for (const char* name : {PUnlockHero::kPopupName, PUnlockSkill::kPopupName, PProfileManager::kPopupName,
                             ChangeNameManager::kPopupName, PUChangeSpaceship::kPopupName,
                             ChangeAvatarManager::kPopupName, PUChangeEmote::kPopupName, PHeroLevelUp::kPopupName})
        needs_.screens.RegisterPopup(name, [this, name](Engine::Object& parent) -> Engine::Object& {
            return needs_.loadPopup(parent, std::string("ui/layouts/") + name + ".json");
        });
    // The settings' emoji popup shows the player's emoji with the cosmetics' pictures.
    needs_.screens.RegisterPopup(CommunicationManager::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
        Engine::Object& made =
            needs_.loadPopup(parent, std::string("ui/layouts/") + CommunicationManager::kPopupName + ".json");
        // Read when the popup is made, not when it is registered, which is why links_.cosmetics
        // may be set further down.
        const AvatarConfigs* cosmetics = links_.cosmetics ? links_.cosmetics() : nullptr;
        if (!cosmetics) throw std::logic_error("the emoji popup needs the cosmetics table");
        // Setup runs before the popup is handed back, so the screen manager receives it already
        // filled with the table and the player's emoji.
        made.Require<CommunicationManager>().Setup(*cosmetics, needs_.user.Emoji);
        return made;
    });
    // Both links return addresses inside or referred to by needs_, replacing whatever the given
    // profile links held for them.
    links_.user = [this] { return &needs_.user; };
    links_.cosmetics = [this] { return &needs_.cosmetics; };
    ProfileRequests();
    needs_.user.unlockAnnouncer = MakeUnlockAnnouncer(needs_.screens, needs_.heroIcon);
}

// The profile's requests go to the backend once it has its event table, each reply bound to the feature.
void CollectionFeature::ProfileRequests() {
    // Tested at each call, in this order: a backend is set, the events function is set, and it
    // returns a table. The links copy `ready`, so it outlives this function.
    auto ready = [this] { return needs_.backend && needs_.events && needs_.events(); };
    // The rule for all the request links below: false means that nothing was sent and no callback
    // will come, so the caller must not wait for one; true means that the request function was
    // called.
    links_.rename = [this, ready](const std::string& name, std::function<void(bool)> done,
                                  std::function<void(int32_t)> refused) {
        if (!ready()) return false;
        // The event table is fetched again rather than kept, and can be dereferenced because
        // ready() has just seen it non-null.
        RequestChangeDisplayName(needs_.user, *needs_.events(), *needs_.backend, replies_, name, std::move(done),
                                 std::move(refused));
        return true;
    };
    links_.buyNameCard = [this, ready](std::function<void(int32_t)> done) {
        if (!ready()) return false;
        RequestBuyCardChangeName(needs_.user, *needs_.events(), *needs_.backend, replies_, std::move(done));
        return true;
    };
    links_.buyItem = [this, ready](int32_t type, int32_t id, std::function<void(bool)> done) {
        if (!ready()) return false;
        RequestBuyProfileItem(needs_.user, *needs_.events(), *needs_.backend, replies_, type, id, std::move(done));
        return true;
    };
    links_.useItem = [this, ready](int32_t type, int32_t id, std::function<void(bool)> done) {
        if (!ready()) return false;
        RequestChangeProfileItem(needs_.user, *needs_.events(), *needs_.backend, replies_, type, id, std::move(done));
        return true;
    };
    // The request itself takes no event table, but ready() still asks for one, so an emote cannot
    // be changed before the table is there.
    links_.equipEmote = [this, ready](int32_t id, int32_t pos, std::function<void(bool)> done) {
        if (!ready()) return false;
        RequestChangeEmoteItem(needs_.user, *needs_.backend, replies_, id, pos, std::move(done));
        return true;
    };
    // Needs the league besides the backend, since the other player's profile is read in it. It
    // takes just an id and does not involve the current player's data.
    links_.otherProfile = [this, ready](const std::string& playerId, std::function<void(const OtherPlayer&)> done) {
        if (!ready() || !needs_.league) return false;
        GetOtherPlayerProfile(*needs_.backend, replies_, *needs_.league, playerId, std::move(done));
        return true;
    };
}

// Does nothing unless the controller's source, the skin table and the bundles are all given, so an
// app without a menu scene can leave them out. These are tested before menuSkins() is called,
// because that call makes the controller on first use. Without a source for the graphics level,
// MEDIUM is used.
void CollectionFeature::MenuOpened() {
    if (!needs_.menuSkins || !needs_.skinTable || !needs_.bundles) return;
    needs_.menuSkins().LoadSkins(*needs_.skinTable, std::make_shared<HeroModels>(*needs_.bundles),
                                 needs_.graphicsLevel ? needs_.graphicsLevel() : GraphicsType::MEDIUM);
}

// True says that the request went out, not that a profile is on screen: the popup opens only in
// the reply.
bool CollectionFeature::ShowOtherPlayerProfile(const std::string& playerId) {
    // An empty std::function throws when called, so a link that has not been bound yet is answered
    // with false.
    if (!links_.otherProfile) return false;
    return links_.otherProfile(playerId, [this](const OtherPlayer& player) {
        // The screen manager returns a general popup type, so the cast finds the profile's own
        // class; if another class comes back, the player's data is not shown.
        if (auto* popup = dynamic_cast<PProfileManager*>(&needs_.screens.ShowPopup(PProfileManager::kPopupName)))
            popup->ShowOtherPlayerProfile(player);
    });
}

// The strings are the names by which layouts refer to these components, so renaming a class does
// not require a new string, but changing a string breaks the layouts that use it.
void AddCollectionScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services) {
    AddScreenType<AvatarItemView>(types, "AvatarItemView", services.ui);
    AddScreenType<EmoteItemView>(types, "EmoteItemView", services.ui);
    AddScreenType<AvatarTabManager>(types, "AvatarTabManager", services.ui);
    AddScreenType<AvatarItemListView>(types, "AvatarItemListView", services.ui);
    // Components that read the player's data or send requests also get services.profile; the plain
    // item views and lists do with services.ui.
    AddScreenType<PUChangeEmote>(types, "PUChangeEmote", services.ui, services.profile);
    AddScreenType<PUChangeSpaceship>(types, "PUChangeSpaceship", services.ui, services.profile);
    AddScreenType<ChangeAvatarManager>(types, "ChangeAvatarManager", services.ui, services.profile);
    AddScreenType<PreviewShipPanel>(types, "PreviewShipPanel", services.ui, services.profile);
    AddScreenType<PProfileManager>(types, "PProfileManager", services.ui, services.profile);
    AddScreenType<ProfileStatusInfoView>(types, "ProfileStatusInfoView", services.ui);
    AddScreenType<ChangeNameManager>(types, "ChangeNameManager", services.ui, services.profile);
    AddScreenType<PUChangeFlag>(types, "PUChangeFlag", services.ui);
    AddScreenType<CommunicationManager>(types, "CommunicationManager", services.ui);
    AddScreenType<UpgradeButton>(types, "UpgradeButton", services.ui);
    // The one type here that is handed the home's links.
    AddScreenType<TabHeroManager>(types, "TabHeroManager", services.ui, services.home);
    AddScreenType<PHeroLevelUp>(types, "PHeroLevelUp", services.ui);
    AddScreenType<PUnlockHero>(types, "PUnlockHero", services.ui);
    AddScreenType<PUnlockSkill>(types, "PUnlockSkill", services.ui);
}

}  // namespace Game
