// The collection feature as the app runs it: the popups that announce a hero or a skill the player has just come
// to own, opened one after the other by the player's data; and the player's profile with its rename, avatar,
// ships and emote popups, which the app's links connect to the player and the server.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "client/collection/cosmetics/profile_links.h"
#include "client/common/feature.h"
#include "client/match/match_feature.h"

namespace Engine {
class Object;
}

namespace Game {

class ApplicationUser;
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
    // What the profile and its popups work with of the run: the cosmetics, the player's data and the requests.
    ProfileLinks profile;
};

class CollectionFeature final : public Feature {
public:
    explicit CollectionFeature(CollectionNeeds needs) : needs_(std::move(needs)), links_(std::move(needs_.profile)) {}

    // Registers the popups and makes the unlock ones the player data's announcer.
    void Open() override;

    // What the profile and its popups work with.
    const ProfileLinks* LinksForScreens() const { return &links_; }
    // Asks the server for another player's profile and opens it once it comes; false when there is no server
    // to ask.
    bool ShowOtherPlayerProfile(const std::string& playerId);

private:
    CollectionNeeds needs_;
    ProfileLinks links_;
};

}  // namespace Game
