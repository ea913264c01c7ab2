// Fills the free places of a match's teams with bots: how many each team gets and at which level (a fixed
// plan for a newcomer alone against bots, else one MASTER bot per free place, BRONZE on a losing streak),
// which hero each plays, and a profile with its skills from the bot pool. Only the room's master adds bots;
// every bot gets a room key "BOT_<team>_<name>_<count>" whose count orders the bots for every client. A fill
// comes all at once (NewAddAllBot) or, for a room's master to publish, one bot of each team a frame after a
// short wait (AddAllBot, and AddSomeBots with a custom battle's counts). A newcomer's hero also gets a small
// bonus in its first battles, by the same skill classes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/social/matchmaking/bot_profiles.h"
#include "client/social/matchmaking/party_controller.h"
#include "platform/lockstep/math/fixed_point.h"

namespace Lockstep {
struct Hero;
}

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
    // The names the match's real players go by, which its bots must not share.
    std::set<std::string> playerNames;
    // Team number to the hero and skill roles the team arrangement found it lacks; a team without an entry
    // draws its roles.
    std::map<int32_t, std::pair<std::vector<EHeroFilter>, std::vector<ESkillFilter>>> missingRoles;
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

// What a newcomer's hero gets on top in one of its first battles: whole armour points, and a fraction added to
// a damage multiplier of 1.
struct PlayerBonusStatsInfo {
    int32_t BonusArmor = 0;
    Lockstep::FP BonusDamage;
};

// The tutorial's battle, whatever the player's record: 3000 armour and 30 % more damage.
inline constexpr PlayerBonusStatsInfo kTutorialBattleBonus{3000, Lockstep::FP::FromText("0.3")};

// Writes a bonus into the simulated hero before its first fight: armour on top of both the armour and its
// starting value, and damage times (1 + the fraction), which becomes the starting damage too.
void ApplyFirstBattleBonus(Lockstep::Hero& hero, const PlayerBonusStatsInfo& bonus);

class BotMatchingManager {
public:
    static constexpr Lockstep::BotLevel botLevels[3] = {Lockstep::BotLevel::TUTORIAL, Lockstep::BotLevel::BRONZE,
                                                        Lockstep::BotLevel::SILVER};
    static constexpr int32_t botLevelsThreshHold[2] = {1000, 2000};
    // How long a room's master waits before its bots come, in the lobby search and in a custom battle.
    static constexpr double kAddAllBotWaitSeconds = 0.2;
    static constexpr double kAddSomeBotsWaitSeconds = 0.5;

    explicit BotMatchingManager(ApplicationBot& bots);
    // The profiles this manager's last fill took are free again when it goes, whether or not their match
    // reached its end.
    ~BotMatchingManager();
    BotMatchingManager(const BotMatchingManager&) = delete;
    BotMatchingManager& operator=(const BotMatchingManager&) = delete;

    // Every bot of every team, in team order. Nothing but the master's fill adds bots.
    std::vector<AddedBot> NewAddAllBot(const BotFillContext& context);
    // Starts filling every free place: after kAddAllBotWaitSeconds from `now`, each team's bots come one a frame
    // out of Update(), the teams side by side. A fill under way is dropped.
    void AddAllBot(const BotFillContext& context, double now);
    // A custom battle's fill: the given numbers of blue and red bots, after kAddSomeBotsWaitSeconds.
    void AddSomeBots(const BotFillContext& context, int32_t customBlueBotsCount, int32_t customRedBotsCount,
                     double now);
    // One frame of the fill under way: the bots it added in this frame, for the caller to publish.
    std::vector<AddedBot> Update(double now);
    bool Filling() const { return startAt_.has_value() || !fills_.empty(); }
    const ApplicationBot& Bots() const { return bots_; }
    void StopFilling();
    // The match of the last fill is over (its result recorded) or abandoned: the pool's profiles it took are
    // free for later matches. A new fill does this for the one before it.
    void ReleaseBots();

    // The first-battles bonus of the local hero: by the battle's number (0 for the first) in the table of the
    // player's skill class (by the last battle's total score); none past the table's end.
    std::optional<PlayerBonusStatsInfo> GetBonusFirstBattles(int32_t battle, int32_t lastTotalScore) const;
    std::vector<PlayerBonusStatsInfo> BonousLowSkillPlayer, BonousMediumSkillPlayer, BonousHighSkillPlayer;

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
    // One team's fill: its plan, what it must not repeat, and how far it got.
    struct TeamFill {
        int32_t team = 0;
        std::vector<int32_t> plan;
        size_t next = 0;
        int32_t count = 0;
        std::vector<Lockstep::HeroType> blackList;
        std::vector<EHeroFilter> roles;
        std::vector<ESkillFilter> skillRoles;
        std::vector<Lockstep::HeroType> remotePool;
        bool Done() const { return next >= plan.size() || static_cast<int32_t>(next) >= count; }
    };

    void Prepare(const BotFillContext& context);
    TeamFill BeginTeam(int32_t team, int32_t customBotsCount);
    std::optional<AddedBot> NextBot(TeamFill& fill);
    void StartFills(std::vector<AddedBot>& added);
    int32_t TeamCount() const;
    void ChoosePlan(int32_t teamCounts);
    void CalculateBotArenaForFirstSixMatch();
    void CalculateBotArena(int32_t teamCounts);
    void InitRandomHeroTypePool();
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
    // The fill waiting to start, with the teams it starts and their counts (0: a whole team).
    std::optional<double> startAt_;
    bool custom_ = false;
    std::vector<std::pair<int32_t, int32_t>> startTeams_;
    std::vector<TeamFill> fills_;
    // The pool's profiles the last fill took.
    std::vector<const BotInfo*> taken_;
};

}  // namespace Game
