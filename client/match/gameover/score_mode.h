// The client's score table of a match: one PlayerScoreModel per hero, kept by the score mode of the match's
// mode. It is made when the match ends and filled from the simulation's final frame, which counted every kill,
// death and star as it happened; then it decides the local player's result, awards the end-of-match titles and
// writes the battle log. Models copy what they show, so the table outlives the hero views (the result screen
// reads it after the match is gone).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/config/constant.h"
#include "client/data/player/records/reply_records.h"
#include "client/match/gameover/battle_break_down.h"
#include "client/match/hud/scores/my_streak_score.h"
#include "sim/core/frame/config/runtime_config.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {
class Frame;
struct Hero;
}  // namespace Lockstep

namespace Game {

// The profile a player shows beside its name: its level, arena and division star, avatar and frame.
struct ShownProfile {
    int32_t level = 1, arena = 1, star = 0, avatar = 0, avatarFrame = 0;
};

struct PlayerScoreModel {
    uint8_t playerID = 0;
    int32_t playerIndex = 0;  // the hero's player slot: the key of its account in the room
    Lockstep::TeamId teamID = Lockstep::TeamId::NONE;
    bool isMainPlayer = false;
    bool isBot = false;
    bool isControlByBot = false;
    std::string playerName;
    int32_t levelCur = 0;
    float percentLVCur = 0;  // progress toward the next level, 0 to 1
    bool isTeamWithMan = false;
    int32_t heroType = 0;
    int32_t skinId = 0;
    int32_t skill1 = 0, skill2 = 0, skillFury = 0;
    int32_t killCount = 0, deadCount = 0, assistCount = 0;
    int32_t maxConsecutiveKill = 0;
    int32_t maxStreakKill = 0;
    int32_t totalStar = 0;
    int32_t star = 1;
    int32_t dealDamage = 0;
    bool hasSuperStar = false;
    int32_t totalScoreFinish = 0;
    int32_t totalScoreInteam = 0;
    int32_t totalExpTaked = 0;  // the experience of the level reached and its progress
    int32_t Rank = 0;
    std::vector<ECollection> dicCollection;   // each title at most once, in the order earned
    std::optional<ShownProfile> profile;      // none where the match's room gave none
    PlayerQuestData questData;                // the kill feed's counts of the player's streaks, and its damage
    PlayerBattleDataBreakDown breakDownData;  // the local player's shots, casts and level timings

    void AddCollection(ECollection title);
    bool Has(ECollection title) const;
    bool IsMVP() const { return Has(ECollection::MVP); }
    bool IsTeamMVP() const { return Has(ECollection::TEAMMVP); }
    bool IsSerialKiller() const { return Has(ECollection::SERIALKILLER); }
    // Every held title's name followed by "_", in title order.
    std::string CollectionTitle() const;
    void AddMaxConsecutiveKill(int32_t n) { maxConsecutiveKill = std::max(maxConsecutiveKill, n); }
    void AddkillStreak(int32_t n) { maxStreakKill = std::max(maxStreakKill, n); }
    // Damage dealt, counted to its source: the weapon, the fury, skill 1, else skill 2.
    void DoDealDamage(int32_t damage, int32_t skillType);

    int32_t GetKillScore() const { return 100 * killCount; }
    int32_t GetScoreAssist() const { return 50 * assistCount; }
    int32_t GetStarScore() const { return 40 * totalStar; }
    int32_t GetScoreSuperStar() const { return hasSuperStar ? 600 : 0; }
    int32_t GetEXPScore() const { return static_cast<int32_t>(totalExpTaked * 0.1); }
    int32_t GetScoreDead() const { return -30 * deadCount; }
    int32_t GetTotalStar() const {
        return GetKillScore() + GetScoreAssist() + GetStarScore() + GetEXPScore() + GetScoreDead();
    }
    int32_t GetTotalStarAll() const { return GetTotalStar() + GetScoreSuperStar(); }
    // The final scores, with and without the super-star bonus.
    void OnBattleEnd();

    // The battle log's entry; accountId is the room player's account, empty for bots.
    BattleLogPlayerModel ParseBattleLogPlayer(const std::string& accountId) const;
};

// Gives a player slot's account id, or an empty text when the slot is a bot's or unknown.
using AccountOfSlot = std::function<std::string(int32_t playerIndex)>;

class BaseScoreMode {
public:
    explicit BaseScoreMode(ScoreByType scoreType, Lockstep::InGameMode mode);
    virtual ~BaseScoreMode() = default;

    ScoreByType Type() const { return type_; }
    Lockstep::InGameMode Mode() const { return mode_; }

    // Sets or replaces the entry of the model's player id; a new id goes last.
    void AddNewPlayer(PlayerScoreModel model);
    void ModifyPlayerID(uint8_t oldID, uint8_t newID);
    PlayerScoreModel* GetPlayerScoreModel(uint8_t id);
    const PlayerScoreModel* GetPlayerScoreModel(uint8_t id) const;
    // The table in insertion order; after the titles, listScore holds it in the titles' order.
    const std::vector<PlayerScoreModel>& DicPlayerScore() const { return table_; }
    const std::vector<PlayerScoreModel>& ListScore() const { return listScore_; }
    const PlayerScoreModel* GetMainData() const;

    void UpdateScore(Lockstep::TeamId team, int32_t value);
    int32_t GetScoreByTeam(Lockstep::TeamId team) const;

    // Refreshes every model from its hero in the frame: kills, deaths, assists, stars, super star, bots, rank.
    void UpdateAssistScoreBattleEnd(Lockstep::Frame& frame);
    virtual BattleEndResult GetResultEndGame(Lockstep::TeamId mainTeam) const = 0;
    // Final scores and titles for the local player's result; listScore then holds the titles' order.
    void ParseAndCheckCollection(BattleEndResult result);
    // The battle log of the match from listScore; the caller fills in the match's own fields.
    virtual BattleLogModel ParseBattleLog(const AccountOfSlot& accounts, double superStarMultiplier) const;

protected:
    std::vector<BattleLogPlayerModel> ParsePlayers(const AccountOfSlot& accounts) const;
    int32_t TeamCount() const;

    ScoreByType type_;
    Lockstep::InGameMode mode_;
    std::vector<PlayerScoreModel> table_;
    std::vector<PlayerScoreModel> listScore_;
    std::vector<std::pair<Lockstep::TeamId, int32_t>> dicTeamScore_;
};

class TeamSuperStarScoreMode : public BaseScoreMode {
public:
    explicit TeamSuperStarScoreMode(Lockstep::InGameMode mode) : BaseScoreMode(ScoreByType::SCORE_TEAM_TYPE, mode) {}
    bool IsKing() const { return mode_ == Lockstep::InGameMode::KING; }
    BattleEndResult GetResultEndGame(Lockstep::TeamId mainTeam) const override;
    BattleLogModel ParseBattleLog(const AccountOfSlot& accounts, double superStarMultiplier) const override;
    // King mode: every model's final place. The scoreboard's places are taken when it ranks every hero (its
    // `boardRank` answers 0 for one it does not rank); otherwise the crown holder comes first, then the most
    // stars carried, ties in table order. Other modes keep their ranks.
    void SetKingRanks(const std::function<int32_t(uint8_t playerId)>& boardRank);
};

class SurvivalScoreMode : public BaseScoreMode {
public:
    explicit SurvivalScoreMode(Lockstep::InGameMode mode) : BaseScoreMode(ScoreByType::SCORE_SOLO_TYPE, mode) {}
    BattleEndResult GetResultEndGame(Lockstep::TeamId mainTeam) const override;
};

// The score mode of an in-game mode: team star and king the team kind, the survivals the survival kind;
// null for a mode without one.
std::unique_ptr<BaseScoreMode> MakeScoreMode(Lockstep::InGameMode mode);

// A model of each hero of the frame, in hero order, named and dressed from the match's participants (players
// and bots, matched by their index); the local player's hero is the one of the player slot localPlayerSlot.
void AddPlayersFromFrame(BaseScoreMode& scores, Lockstep::Frame& frame, int32_t localPlayerSlot,
                         const Lockstep::RuntimeConfig& config);
// The player id the hero views give a hero: its player number, or a number of its own for bots.
uint8_t PlayerIdOf(const Lockstep::Hero& hero);

}  // namespace Game
