#include "client/collection/collection.h"

#include "client/collection/cosmetics/change_avatar_manager.h"
#include "client/collection/cosmetics/change_name_manager.h"
#include "client/collection/cosmetics/pu_change_emote.h"
#include "client/collection/cosmetics/pu_change_spaceship.h"
#include "client/collection/profile/p_profile_manager.h"
#include "client/data/player/application_user.h"
#include "client/ui_kit/screens/ui_screen_manager.h"

namespace Game {

void CollectionFeature::Open() {
    for (const char* name :
         {PUnlockHero::kPopupName, PUnlockSkill::kPopupName, PProfileManager::kPopupName, ChangeNameManager::kPopupName,
          PUChangeSpaceship::kPopupName, ChangeAvatarManager::kPopupName, PUChangeEmote::kPopupName})
        needs_.screens.RegisterPopup(name, [this, name](Engine::Object& parent) -> Engine::Object& {
            return needs_.loadPopup(parent, std::string("ui/layouts/") + name + ".json");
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
