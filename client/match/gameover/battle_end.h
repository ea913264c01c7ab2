// What carries a finished match to the result and reward screens and into the player's data: the game-over
// record (a copy of the score table, since the hero views are gone by then), the title tracking, the
// battle-end reward, and the battle-end report and reward of local-data play, which count the battle, keep
// it in the battle log and credit trophies, experience and keys to the offline player's file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/ads/ads.h"
#include "client/data/player/account/application_user.h"
#include "client/data/player/records/reply_records.h"
#include "client/data/save/game_modes.h"
#include "client/data/save/offline_player.h"
#include "client/economy/economy.h"
#include "client/match/gameover/score_mode.h"
#include "platform/base/fields.h"
#include "protocol/battle_end_records.h"

namespace Game {

struct GameOverData {
    BattleEndResult result = BattleEndResult::DRAW;
    Lockstep::TeamId teamId = Lockstep::TeamId::NONE;
    std::shared_ptr<const BaseScoreMode> baseScoreMode;
    std::string matchId;

    BattleEndResult Result() const { return result; }
    Lockstep::TeamId TeamId() const { return teamId; }
};

struct LeaderboardTrackingModel {
    int32_t like = 0;
    int32_t mvp = 0;
    int32_t triple = 0;
    int32_t mega = 0;

    // From the main player's titles: mega above three kills in a row, triple at exactly three.
    static LeaderboardTrackingModel From(const PlayerScoreModel& main);
};
BOOST_DESCRIBE_STRUCT(LeaderboardTrackingModel, (), (like, mvp, triple, mega))

// The match statistics after a battle: counts, runs of wins, the matching count of ranked modes (reset while
// the player has 389 trophies or fewer) and the titles.
void UpdateWhenBattleEnd(PlayerMatchInfo& info, GameMode mode, BattleEndResult result,
                         const LeaderboardTrackingModel& tracking, int32_t totalTrophie);

// What a battle-end reward does to the player's data: pending season points (the battle pass's and the played
// hero's), experience, glory and keys; the mode's battle-key allowance shrinks by the keys earned without a
// boost; one use of each boost that doubled a reward is taken; trophies move the league position; the battle
// keys, pig keys and season points gained are reported as the player's value. The hero's and skills' own
// trophies are the caller's. `boosts`, `league` and `playerValue` may be null.
void ApplyBattleEndReward(ApplicationUser& user, BoostManager* boosts, const Rules::ArenaConfig* league,
                          const RewardBattleEnd& reward, GameMode mode, int32_t heroType,
                          PlayerValueManager* playerValue = nullptr);

// A match of a player the backend knows is the server's to pay: "BattleEndNew2" carries the report, and the
// reply is the server's reward, by the outcome it verified itself (or, for a bot match no server saw, by its
// own limits on the report).
struct OnlineBattleEnd {
    // The match just ended was played by a logged-in player (not on local or fake data, not the tutorial).
    std::function<bool()> live;
    // Sends the report; `answer` is called once, with the reward, or none when the reply was an error.
    std::function<void(const Protocol::BattleEndAttributes& report,
                       std::function<void(std::optional<RewardBattleEnd>)> answer)>
        send;
    // Sends the titles the result screen saw the player earn ("LBTrackBattleEndEvent"); `answer` is called once,
    // with the titles the server counted, or none when the reply was an error. May be null.
    std::function<void(const LeaderboardTrackingModel& titles,
                       std::function<void(std::optional<LeaderboardTrackingModel>)> answer)>
        sendTitles;
    // Sends the likes the player's own result card took ("LBTrackBattleEndLike"). May be null.
    std::function<void(int32_t likes)> sendLikes;
};

// What the game-over flow knows of a battle beside its log entry.
struct BattleEndParty {
    // The party's own booking of the battle (the tutorial's, whatever its result): no report goes out, and the
    // battle is not counted in the match statistics.
    std::optional<RewardBattleEnd> own;
    // The titles the result screen awards the local player.
    LeaderboardTrackingModel titles;
    // Hears the battle's result once it is settled: at once on this device's own reward, on the server's answer
    // in a paid match.
    std::function<void(BattleEndResult)> settled;
};

// The modes whose battles earn titles and are tracked on the boards: ranked, special events, survival and king.
bool TracksTitles(GameMode mode);

// The party controller's battle-end report and the reward screen's credit: on local data the reward is the
// game's own; in a live match of a logged-in player it is the server's answer to the report. The reward is
// bound to the match it was given for, so a later screen never applies an older battle's reward, and a
// reward is applied once.
class LocalBattleEnd {
public:
    LocalBattleEnd(ApplicationUser& user, UserDataFakeManager& offline, const Rules::ArenaConfig* league,
                   BoostManager* boosts = nullptr, PlayerValueManager* playerValue = nullptr)
        : user_(user), offline_(offline), league_(league), boosts_(boosts), playerValue_(playerValue) {}

    // Completes the entry with the modes, keeps it in the battle log, sets this match's reward and counts the
    // battle in the main player's statistics (mirrored into the file); the reward of an earlier battle is
    // cleared first. The party's own booking pays as it says. Online, the report goes to the backend (with the
    // hero's skills): the reward, the logged result and trophies and the count are the server's once it
    // answers, and the titles are sent then and counted as far as the server counted them; a custom battle's
    // answer is not a reward. Offline the game's own table pays and the titles count as seen.
    void NewBattleEnd(BattleLogModel entry, GameMode mode, Lockstep::InGameMode inGameMode, int32_t skill1 = 0,
                      int32_t skill2 = 0, BattleEndParty party = {});
    void SetOnline(OnlineBattleEnd online) { online_ = std::move(online); }
    // Told the match's id when the server's answer to its report has come: its reward, or an error (PaysLater).
    std::function<void(const std::string& matchId)> onServerReward;
    // The likes the player's card took on a paid match's result screen, for the server to count once the battle
    // is paid (sent then when the answer is still awaited); nothing when there are none or the battle was not a
    // paid one of a tracked mode.
    void SendLikes(int32_t likes);

    // The reward of matchId; nothing when the reward held belongs to another battle, or while the server's
    // answer is awaited.
    std::optional<RewardBattleEnd> GetRewardBattleEnd(const std::string& matchId) const;
    // The server's answer to the report of matchId is still awaited.
    bool AwaitsServer(const std::string& matchId) const { return awaiting_ && matchId == rewardMatchId_; }
    // The server answered the report of matchId with an error: nothing is credited here, and whatever the server
    // pays for it later (a match whose verified result came late) shows in the next loaded scene.
    bool PaysLater(const std::string& matchId) const { return answeredError_ && matchId == rewardMatchId_; }
    // Applies the reward of matchId to the player once (ApplyBattleEndReward, then the played hero's and
    // skills' trophies on their models); the file then keeps the player, those trophies and the hero's season
    // progress. While the server's answer is awaited the credit waits for it, and is made (pending experience and
    // keys included) as it comes.
    // False when nothing was applied now: no reward of that match, applied already, or awaited.
    bool RewardPlayer(const std::string& matchId, int32_t heroType, int32_t skill1, int32_t skill2);
    // What the menu does on arrival: credits the pending experience and keys (mirrored into the file).
    void CreditPending();

    ApplicationUser& User() { return user_; }
    // The boost counters a doubled reward uses up; null when there are none.
    const BoostManager* Boosts() const { return boosts_; }
    // The league trophies move the player in; null when there is none.
    const Rules::ArenaConfig* League() const { return league_; }

private:
    ApplicationUser& user_;
    UserDataFakeManager& offline_;
    const Rules::ArenaConfig* league_;
    BoostManager* boosts_;
    PlayerValueManager* playerValue_;
    OnlineBattleEnd online_;
    RewardBattleEnd rewardBattleEnd_;
    GameMode rewardMode_ = GameMode::RANKED;
    std::string rewardMatchId_;
    bool rewardApplied_ = true;
    bool awaiting_ = false;
    bool answeredError_ = false;
    bool likesSent_ = true;
    int32_t likesOnAnswer_ = 0;
    // The reward screen's credit, asked for while the server's answer was awaited: the hero and skills played.
    struct Credit {
        int32_t heroType, skill1, skill2;
    };
    std::optional<Credit> creditOnAnswer_;

    void Count(GameMode mode, BattleEndResult result, const LeaderboardTrackingModel& titles);
    void Paid(const RewardBattleEnd& reward, GameMode mode, const LeaderboardTrackingModel& titles);
};

}  // namespace Game
