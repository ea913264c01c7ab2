#include "client/collection/collection.h"

#include <stdexcept>
#include <string>

#include "client/collection/cosmetics/change_avatar_manager.h"
#include "client/collection/cosmetics/change_name_manager.h"
#include "client/collection/cosmetics/emotes/communication_manager.h"
#include "client/collection/cosmetics/emotes/pu_change_emote.h"
#include "client/collection/cosmetics/pu_change_spaceship.h"
#include "client/collection/heroes/hero_level_up.h"
#include "client/collection/profile/p_profile_manager.h"
#include "client/collection/unlock_popups.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/screens/ui_screen_manager.h"

namespace Game {

void CollectionFeature::Open() {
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
        const AvatarConfigs* cosmetics = links_.cosmetics ? links_.cosmetics() : nullptr;
        if (!cosmetics) throw std::logic_error("the emoji popup needs the cosmetics table");
        made.Require<CommunicationManager>().Setup(*cosmetics, needs_.user.Emoji);
        return made;
    });
    links_.user = [this] { return &needs_.user; };
    needs_.user.unlockAnnouncer = MakeUnlockAnnouncer(needs_.screens, needs_.heroIcon);
}

bool CollectionFeature::ShowOtherPlayerProfile(const std::string& playerId) {
    if (!links_.otherProfile) return false;
    return links_.otherProfile(playerId, [this](const OtherPlayer& player) {
        if (auto* popup = dynamic_cast<PProfileManager*>(&needs_.screens.ShowPopup(PProfileManager::kPopupName)))
            popup->ShowOtherPlayerProfile(player);
    });
}

}  // namespace Game
