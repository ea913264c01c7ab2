// What the app hands the social feature, from the run's tables, player and cosmetics.
#include "client/social/wiring/social_wiring.h"

#include <utility>

#include "client/collection/collection.h"
#include "client/social/social.h"

namespace Game {

// The run's bot profiles, whose heroes stay within the levels their rarity allows.
template <>
SocialNeeds GameApp::NeedsOf<SocialNeeds>() {
    std::map<Lockstep::HeroType, int32_t> levelMax;
    for (const HeroItemConfig& hero : gameData_->heroDataConfig.listHeroItemConfigs)
        levelMax.emplace(static_cast<Lockstep::HeroType>(hero.heroType),
                         gameData_->heroUpgradeConfig.GetLevelMax(static_cast<int32_t>(hero.heroRare)));
    std::vector<int32_t> avatars;
    for (const ProfileItemEntity& avatar : features_.Get<CollectionFeature>().Cosmetics().avatarDatabase.avatar)
        avatars.push_back(avatar.id);
    // The players met in this run's matches, its parties and its bots: a bot met once may be met again, once its
    // match's result is recorded.
    return SocialNeeds{.localPlayerId = user_->GetMainPlayer().id,
                       .botSeed = static_cast<uint32_t>(options_.match.seed),
                       .heroLevelMax = std::move(levelMax),
                       .avatars = std::move(avatars)};
}

}  // namespace Game
