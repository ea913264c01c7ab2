// Fills the free places of a match's teams with bots: how many each team gets and at which level (a fixed
// plan for a newcomer alone against bots, else one MASTER bot per free place, BRONZE on a losing streak),
// which hero each plays, and a profile with its skills from the bot pool. Only the room's master adds bots;
// every bot gets a room key "BOT_<team>_<name>_<count>" whose count orders the bots for every client.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/party/party_controller.h"
#include "client/social/matchmaking/bot_profiles.h"

namespace Game {

// A hero of the content as the bot filling sees it.
struct BotHeroInfo {
    Lockstep::HeroType type = Lockstep::HeroType::REDEMPTION_0a;
    EHeroFilter heroFilter = EHeroFilter::NONE;
    Lockstep::HeroRange range = Lockstep::HeroRange::SHORT_RANGE;
};

// What one fill reads of the match and of the local player.
struct BotFillContext {
    Lockstep::InGameMode currentInGameMode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    int32_t MAX_PLAYER = 6;
    int32_t MAX_PLAYER_IN_TEAM = 3;
    // Team number to the heroes of its real members, in join order.
    std::map<int32_t, std::vector<Lockstep::HeroType>> allTeamsMembersDict;
    Lockstep::TeamId myTeamId = Lockstep::TeamId::BLUE;
    bool isMasterClient = true;
    bool playingTutorial = false;
    PlayerMatchRecord player;
    std::vector<int32_t> randomHeroesPool;
    std::vector<BotHeroInfo> heroes;
};

struct AddedBot {
    std::string roomKey;
    int32_t team = 0;
    BotInfo profile;  // a copy: the pool's profile changes when the bot is met again
};

class BotMatchingManager {
public:
    static constexpr int32_t MAX_BATTLE_PLAY_WITH_BOT = 3;
    static constexpr Lockstep::BotLevel botLevels[3] = {Lockstep::BotLevel::TUTORIAL, Lockstep::BotLevel::BRONZE,
                                                        Lockstep::BotLevel::SILVER};

    explicit BotMatchingManager(ApplicationBot& bots) : bots_(bots) {}

    // Every bot of every team, in team order. Nothing but the master's fill adds bots.
    std::vector<AddedBot> NewAddAllBot(const BotFillContext& context);

    static int32_t GetTypeOfSkillPlayerWhenPlayWithBoth(int32_t lastScore);
    static Lockstep::BotLevel ConvertToBotLevel(int32_t score);
    static int32_t ConvertBotLevelToScore(Lockstep::BotLevel level);
    Lockstep::BotLevel ClampBotLevel(Lockstep::BotLevel level) const;
    bool IsCaculateBotBeforePlayWithRealPlayer() const;

    // The plan: entry k lists the bot scores of team k+1.
    const std::vector<std::vector<int32_t>>& Plan() const { return listBotArenaTeam_; }
    bool FirstBattlesPlan() const { return isPlayWithBotFirstSixMatch_; }
    // The number of real players on the teams the context lists.
    int32_t RealPlayers() const;

    Lockstep::HeroType RandomHeroTypeInPool(Lockstep::BotLevel botLevel, EHeroFilter heroFilter);
    Lockstep::HeroType RandomHeroTypeByRange(const std::vector<Lockstep::HeroType>& list);
    Lockstep::HeroType RandomHeroTypeByRangeWithBlackList(const std::vector<Lockstep::HeroType>& list,
                                                          const std::vector<Lockstep::HeroType>& blackList);

private:
    int32_t TeamCount() const;
    void ChoosePlan(int32_t teamCounts);
    void CalculateBotArenaForFirstSixMatch();
    void CalculateBotArena(int32_t teamCounts);
    void InitRandomHeroTypePool();
    std::vector<AddedBot> AddAllBotTeam(int32_t team, int32_t customBotsCount);
    std::optional<AddedBot> AddBot(int32_t team, Lockstep::BotLevel botLevel, Lockstep::HeroType heroType,
                                   std::vector<ESkillFilter>& skillFilterToRandom);
    int32_t Uniform(int32_t lo, int32_t hiExclusive);
    const BotHeroInfo* HeroOf(Lockstep::HeroType type) const;

    ApplicationBot& bots_;
    BotFillContext context_;
    std::vector<std::vector<int32_t>> listBotArenaTeam_;
    bool isPlayWithBotFirstSixMatch_ = false;
    std::vector<Lockstep::HeroType> poolMarksman_, poolTanker_, poolAssasin_;
    int32_t botsAdded_ = 0;  // every bot added in this run; it numbers the room keys
};

}  // namespace Game
