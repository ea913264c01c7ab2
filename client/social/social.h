// The social feature as the app runs it: the run's parties, the players met in its matches and the bots, whose
// profiles a match takes and gives back once its result is recorded. The rest of the game reaches them through
// the feature.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/common/feature.h"
#include "client/social/friends/other_player_manager.h"
#include "client/social/matchmaking/bot_matching_manager.h"  // offers BotMatchingManager, ApplyFirstBattleBonus
#include "client/social/matchmaking/bot_profiles.h"
#include "client/social/matchmaking/match_making_kinds.h"  // offers CustomModeMMM, NewCrossMatchMakingManager, NewFindMatchMMM
#include "client/social/matchmaking/matching_count.h"  // offers MatchingCount
#include "client/social/matchmaking/matching_time_left.h"
#include "client/social/matchmaking/new_match_making_manager.h"  // offers NewMatchMakingManager, MatchMakingKind, MatchMakingSetup
#include "client/social/matchmaking/online_party.h"              // offers OnlineParty, JoinOnlineParty
#include "client/social/matchmaking/party_controller.h"
#include "client/social/matchmaking/player_room_props.h"  // offers PlayerRoomProps, ParsePlayerRoomProps
#include "client/social/matchmaking/room_event_code.h"    // offers RoomEventCode
#include "platform/engine/scene/ref.h"

namespace Engine {
class LayoutTypes;
}

namespace Game {

struct ScreenServices;

struct SocialNeeds {
    // The player's own id, which the players met are told apart from.
    std::string localPlayerId;
    // The seed of the bots' draws.
    uint32_t botSeed = 0;
    // The highest level a bot's hero may have, by hero (its rarity's), and the avatars a bot may wear.
    std::map<Lockstep::HeroType, int32_t> heroLevelMax;
    std::vector<int32_t> avatars;
};

class SocialFeature final : public Feature {
public:
    explicit SocialFeature(SocialNeeds needs);

    NewPartyManager& Parties() { return parties_; }
    OtherPlayerManager& OtherPlayers() { return otherPlayers_; }
    ApplicationBot& Bots() { return bots_; }

    // The wait of a search, made over the loading screen it shows on (`made` holds it) and hidden until a search
    // is in its room; none before.
    void TakeMatchingWait(Engine::Object& made);
    MatchingTimeLeft* MatchingWait() const { return matchingWait_ ? &*matchingWait_ : nullptr; }

private:
    NewPartyManager parties_;
    OtherPlayerManager otherPlayers_;
    BotDataDriven botData_;
    ApplicationBot bots_;
    Engine::Ref<MatchingTimeLeft> matchingWait_;
};

// The social feature's screen components, for the layouts: the search's wait.
void AddSocialScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services);

}  // namespace Game
