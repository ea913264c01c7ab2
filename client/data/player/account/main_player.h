// The local player's record: balances, level, league position, chosen hero and skills and match statistics. It
// is filled from the login reply or, without an account, from the offline player record, and shared by
// identity with whoever shows it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/player/account/player_info.h"
#include "client/data/player/arena_medal.h"
#include "client/data/player/records/event_records.h"
#include "protocol/player_records.h"

namespace Game {

// The kind of games-service account linked.
enum class ExternalId : int32_t { NONE = 0, FB = 1, GY = 2, GC = 3 };
BOOST_DESCRIBE_ENUM(ExternalId, NONE, FB, GY, GC)

// The battle-key caps and the day's ad and box counters are the loaded-scene reply's (KeyCaps).
struct MainPlayer : PlayerInfo, Protocol::KeyCaps {
    int32_t coin = 0;
    int32_t gem = 0;
    // The accounts linked to this one: "FB" for the social login, "GC" or "GY" for the games service.
    std::vector<std::string> linkedAccounts;
    int32_t expNeed = 0;
    // Stars a division of the current arena holds.
    int32_t starNeed = 0;
    // Season points the login brought, for the battle pass.
    int32_t ssTierPoint = 0;
    // The backend's segment of the player, which the ads compare with "NonSpender" and analytics report.
    std::string segments = "default";
    int32_t firstRewardsClaimingStatus = -1;
    // The day of the daily reward and whether one waits, as the login gives them.
    int32_t curDailyReward = 0;
    bool haveDailyreward = false;
    // A member of the VIP club.
    bool hasJoinClubRoyale = false;
    bool currentlyInSpecialEvent = false;
    bool hasJoinedSpecialEventBefore = false;
    std::string currentJoinedSpecialEventId;
    std::shared_ptr<DTESportEventHistory> currentJoinedEsportData;
    // The event types ever joined and the ids of the events joined now; none until the backend lists them.
    std::optional<std::vector<std::string>> listEventTypesJoined;
    std::optional<std::vector<std::string>> listCurrentlyJoinedEvents;
    // The special events joined now, as the login reply lists them by kind; a missing list or record is none.
    std::optional<std::vector<std::shared_ptr<DTESportEventHistory>>> listCurrentlyJoinedEsportsData;
    std::optional<std::vector<std::shared_ptr<DTHeroChallengeEventHistory>>> listCurrentlyJoinedHeroChallengeData;
    // Both kinds by event id, sharing the records of the lists.
    std::map<std::string, std::shared_ptr<DTSpecialEventHistory>> eventsDataDict;
    // The e-sports event being played, empty for none.
    std::string CurrentPlayingEsportId;
    // The league table's row of the current arena, once the arena was worked out.
    const Rules::ArenaItemConfig* arenaConfig = nullptr;
    bool isFacebookLinked = false;
    bool isGameServiceLinked = false;
    ExternalId linkedAccountType = ExternalId::NONE;
    // The country and guild chat rooms, and the guild messages not read yet.
    std::string currentChatRoomId;
    std::string currentGuildChatRoomId;
    int32_t newGuildChatCount = 0;
    // The home tab offers the community invite unless it is 1.
    int32_t showCommunityInvite = 0;
    int32_t battleKey = 0;
    int32_t pigGKey = 0;
    // The ad box last claimed, in Unix seconds, as the loaded-scene reply gives it.
    double lastTimeClaimADsBox = 0;
    // The hero of the hero challenge played, -1 for none.
    int32_t currentHeroChallengeUsingHero = -1;
    // When the tutorial was finished as a short date, "NONE" for never, and in Unix milliseconds, 0 for never.
    std::string dayOfTutorial;
    int64_t dayTutorial = 0;
    // The league position worked out from the arena and its trophies.
    std::optional<ArenaMedalData> arenaDataModel;

    // Completes the record once it is read: the tutorial's day, the status and name, the league position; the
    // first rewards start unclaimed.
    void LoadMoreData(const Rules::ArenaConfig& league);
    // The division from the trophies, and the place it makes (arenaDataModel).
    void ParseLeague(const Rules::ArenaConfig& league);
    // The arena clamped to 1..9 with its medal, stars a division and totals.
    void LoadCurrentArena(const Rules::ArenaConfig& league);
    // The division and the trophies inside it, from the arena and its trophies.
    void LoadDevision(const Rules::ArenaConfig& league);
    // One star more or less, as the testers' tools give them: 0 within a division, 1 when a division was
    // reached (or, going down, left), 2 when the arena changed.
    int32_t AddStar(const Rules::ArenaConfig& league);
    int32_t SubStar(const Rules::ArenaConfig& league);
    // A new season starts the league over in the first arena; the trophies inside it stay.
    void ResetDataEndSeason(const Rules::ArenaConfig& league);
    // Trophies of a battle end; they may move the player to another arena. Answers the new place.
    const ArenaMedalData& UpOrDownArena(const Rules::ArenaConfig& league, int32_t change);

    // Battle-key caps of the ranked, survival and king modes; -1 (logged) for other modes.
    int32_t GetMaxBattleKeysByGameMode(GameMode mode) const;
    void AddMaxBattleKeysByGameMode(int32_t bonus, GameMode mode);
    void SubMaxBattleKey(int32_t sub, GameMode mode);
    // Seconds left of the mode's two-hour bonus period; when it has ended the cap grows by bonusPerPeriod, a new
    // period starts now and the (negative) overrun is returned. 0 for modes without a cap.
    int32_t GetDurationCanGetBonusMaxKey(GameMode mode, int32_t bonusPerPeriod, int32_t serverNow);
    // The ranked cap's older period: the seconds left of it, or when it has ended 20 keys more on the cap and a
    // whole new period.
    int32_t GetDurationCanGet20MaxKey(int32_t serverNow);

    // Files the joined events by id, e-sports first; an id already filed keeps its record.
    void InitEventDataDict();
    // Forgets a linked account kind, when it was linked.
    void RemoveLinkedAccount(const std::string& type) { std::erase(linkedAccounts, type); }

    // The player's stage as analytics tells it: the battle count, or "T" and the tutorial step before the
    // first battle.
    std::string GetStageAnalytic(int32_t tutorialStep) const {
        return playerMatch.battle > 0 ? std::to_string(playerMatch.battle) : "T" + std::to_string(tutorialStep);
    }

    // Takes the offline player's values, its trophies in the current arena included. A file written before those
    // were kept has them in its total, beyond the trophies of the arenas below its arena.
    void LoadData(const MainDataFake& offline, const Rules::ArenaConfig& league);
};

// The events by id, the arena's row and the league position are worked out by the client.
BOOST_DESCRIBE_STRUCT(MainPlayer, (PlayerInfo, Protocol::KeyCaps),
                      (coin, gem, linkedAccounts, expNeed, starNeed, ssTierPoint, segments, firstRewardsClaimingStatus,
                       curDailyReward, haveDailyreward, hasJoinClubRoyale, currentlyInSpecialEvent,
                       hasJoinedSpecialEventBefore, currentJoinedSpecialEventId, currentJoinedEsportData,
                       listEventTypesJoined, listCurrentlyJoinedEvents, listCurrentlyJoinedEsportsData,
                       listCurrentlyJoinedHeroChallengeData, CurrentPlayingEsportId, isFacebookLinked,
                       isGameServiceLinked, linkedAccountType, currentChatRoomId, currentGuildChatRoomId,
                       newGuildChatCount, showCommunityInvite, battleKey, pigGKey, lastTimeClaimADsBox,
                       currentHeroChallengeUsingHero, dayOfTutorial, dayTutorial))

}  // namespace Game
