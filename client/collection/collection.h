// The collection feature as the app runs it: the popups that announce a hero or a skill the player has just come
// to own, opened one after the other by the player's data; and the player's profile with its rename, avatar,
// ships and emote popups, which the app's links connect to the player and the server.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "client/collection/cosmetics/profile_links.h"
#include "client/common/feature.h"
#include "client/data/config/avatar_configs.h"
#include "client/data/config/graphics/graphics_type.h"
#include "client/match/match_feature.h"
#include "platform/backend/service_client.h"

namespace Engine {
class Bundles;
class LayoutTypes;
class Object;
}  // namespace Engine

namespace Rules {
class ArenaConfig;
}

namespace Game {

struct ScreenServices;

class ApplicationUser;
class GSEventConfig;
class SkinConfig;
class SkinHeroController;
class UIScreenManager;

struct CollectionNeeds {
    // The screen manager the popups are opened on; it outlives the feature.
    UIScreenManager& screens;
    // Makes the popup of a layout path below its parent, its buttons sounding.
    std::function<Engine::Object&(Engine::Object& parent, const std::string& path)> loadPopup;
    // The player whose unlocks are announced; it outlives the feature.
    ApplicationUser& user;
    // A hero's portrait and rarity frame; empty for a hero without configuration.
    std::function<HeroIcon(int32_t heroType)> heroIcon;
    // The run's cosmetics table, its atlases drawn from the device's copies; the feature keeps it for the run.
    AvatarConfigs cosmetics;
    // What the profile and its popups work with of the run: the player's data. The cosmetics and the requests
    // to the server are the feature's own.
    ProfileLinks profile;
    // The backend the profile's requests go to, the backend's event table once the run has its backend client
    // (until then no request goes out) and the league another player's profile is read in.
    Backend::ServiceClient* backend = nullptr;
    std::function<const GSEventConfig*()> events;
    const Rules::ArenaConfig* league = nullptr;
    // The menu scene's heroes by skin (made with the scene, on first use), the skins table and the bundles they
    // are decoded from, and the graphics level they are drawn at.
    std::function<SkinHeroController&()> menuSkins;
    const SkinConfig* skinTable = nullptr;
    const Engine::Bundles* bundles = nullptr;
    std::function<GraphicsType()> graphicsLevel;
};

class CollectionFeature final : public Feature {
public:
    explicit CollectionFeature(CollectionNeeds needs) : needs_(std::move(needs)), links_(std::move(needs_.profile)) {}

    // Registers the popups, makes the unlock ones the player data's announcer and connects the profile's requests.
    void Open() override;

    // The menu scene was built: its heroes are decoded in each of their skins, for the screens that show a hero in
    // a skin, and let go with the scene.
    void MenuOpened();
    // What the profile and its popups work with.
    const ProfileLinks* LinksForScreens() const { return &links_; }
    // The run's cosmetics table, which the menus, the lobby and the matches draw avatars and ships from.
    const AvatarConfigs& Cosmetics() const { return needs_.cosmetics; }
    // Asks the server for another player's profile and opens it once it comes; false when there is no server
    // to ask.
    bool ShowOtherPlayerProfile(const std::string& playerId);

private:
    void ProfileRequests();

    CollectionNeeds needs_;
    ProfileLinks links_;
    // The replies to the profile's requests; they end with the feature.
    Backend::ReplyScope replies_;
};

// The collection's screen components, for the layouts: the profile with its cosmetics and emotes, the heroes tab
// (handed the home's links too) and the unlock popups.
void AddCollectionScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services);

}  // namespace Game
