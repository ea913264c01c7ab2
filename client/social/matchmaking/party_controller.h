// The party the local player prepares a battle in. In local play a party has one member, the local player,
// and always plays offline; its battle ends are reported by the game-over flow. One controller per game mode;
// the party manager names the current one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/localization/dialog_data.h"
#include "client/data/localization/text_keys.h"
#include "client/data/player/account/region_data_info.h"
#include "client/data/player/records/event_records.h"
#include "client/data/player/records/reply_records.h"
#include "client/data/save/game_modes.h"
#include "platform/backend/service_client.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

class ApplicationUser;

// A member of the party as the lobby and the matchmaking see it.
struct PartyMember {
    std::string id;
    std::string displayName;
    Lockstep::HeroType heroUsing = Lockstep::HeroType::REDEMPTION_0a;
    uint8_t skinUsing = 0;
    Lockstep::SkillType skillOne = Lockstep::SkillType::SHIELD;
    Lockstep::SkillType skillTwo = Lockstep::SkillType::GRAPE_SHOT;
    // The levels the member brings into the match, and its current run of wins.
    int32_t heroLevel = 1, skill1Level = 1, skill2Level = 1, winStreak = 0;
    PlayerStatus status = PlayerStatus::IN_PARTY;
    // The profile shown beside the name: the player's level, arena and division star, and avatar.
    int32_t level = 1, arena = 1, star = 0, avatar = 0;
    // The trophies the member's matchmaking carries.
    int32_t trophies = 0;
    // The member's best realtime regions with the pings its device measured, as its party row keeps them.
    std::vector<RegionDataInfo> regions;
};

// A member as the backend describes it: its id and name beside its profile's script data (hero, skills,
// skin, level, arena, star, avatar, trophies and status); a missing name is the id.
PartyMember PartyMemberFrom(const std::string& id, const std::string& name, const Base::JsonValue& data);

// The local player's record as matchmaking reads it: battles played, the last battle's total score, the
// current win streak (negative for losses in a row), the highest arena and the trophies.
struct PlayerMatchRecord {
    int32_t battle = 0;
    int32_t lastTotalScoreFinish = 0;
    int32_t curWinSK = 0;
    int32_t maxArena = 1;
    int32_t trophies = 0;
};

// What a play-again request came to: the party regrouped (its lobby follows), or a notice or a dialog, after
// which the party is reset and the player goes home.
struct PlayAgainAnswer {
    bool joined = false;
    std::optional<ELZel> notice;
    std::optional<EDialogType> dialog;
};

class PartyController {
public:
    PartyController(GameMode mode, int32_t maxPlayers);
    virtual ~PartyController() = default;
    PartyController(const PartyController&) = delete;
    PartyController& operator=(const PartyController&) = delete;

    // A party of one is always able to search: every other member must be ready.
    virtual bool AbleToFindMatch() const { return listPlayersReady_.size() >= otherPlayersInParty_.size(); }
    // Local play: a party of the local player alone, with no request and no screen. Answers false when the
    // player is in a party already.
    virtual bool CreateParty(const PartyMember& localPlayer);
    // A party the backend made: its id, its host and the other members. Answers false when the player is in
    // a party already.
    virtual bool JoinParty(const PartyMember& localPlayer, const std::string& partyId, const std::string& hostId,
                           const std::vector<PartyMember>& others);
    // Leaves the party: members, ready list, ids and the loading and play-again flags. The play-again party's
    // id and its countdown stay.
    virtual void ResetData();
    // The forced reset's share of the party: a party regrouping after a battle is kept while it still loads,
    // unless it is a custom battle's; any other party is left.
    void ResetWhenDisconnected();
    void RefreshForPlayingAgain() { listPlayersReady_.clear(); }
    // Back into the party of the match just played, "PlayFindMatchAgain": the backend regroups it under
    // `playAgainPartyId`, the first one back creating it. The controller's own mode is sent; `mode` is not used.
    // An error reply clears the loading flags and resets the party; `done` hears how it ended.
    void JoinPlayAgainParty(const std::string& partyId, GameMode mode, Backend::ServiceClient& service,
                            std::function<void(const PlayAgainAnswer&)> done);
    // The backend's team of this party's id, "GetTeam" (a custom battle's party is one); the reply is dropped once
    // the party has gone.
    void FetchTeam(Backend::ServiceClient& service, Backend::ServiceClient::ReplyCallback done);
    // The play-again countdown, a whole second at a time, while startPlayAgainTimer is set; it stops below 1.
    void UpdatePlayAgain(float seconds);
    void RemoveAllPlayerInParty();

    // What a mode keeps beside the common party, taken from the backend's replies and pushes: after the
    // backend made the party (host side), after a join (the reply's script data), and for a member who joined
    // (the push's data). The common party knows nothing more.
    virtual void InitCreatedPartyInfo() {}
    virtual void LoadParty(const Base::JsonValue&) {}
    virtual void LoadJoinedPlayerInfo(const PartyMember&, const Base::JsonValue&) {}

    // The backend's word on its party: a member came or went, readied, or the host changed. A new host is never
    // in the ready list; a member who leaves leaves it too.
    void AddOtherPlayer(const PartyMember& member);
    virtual void RemoveLeftPartyPlayer(const std::string& playerId);
    void SetHost(const std::string& playerId);
    void SetReady(const std::string& playerId, bool ready);
    const std::vector<std::string>& GetReadyPlayers() const { return listPlayersReady_; }
    bool CheckIsHost(const std::string& playerId) const { return hostId_ == playerId; }
    bool CheckIsInMyParty(const std::string& playerId) const { return otherPlayersInParty_.contains(playerId); }

    void SetInGameModeForMatching(Lockstep::InGameMode mode) { inGameMode_ = mode; }
    virtual void SetSpecialEventProperties(const std::string& id, SpecialEventType type);
    // The arena a custom battle is fought in, as its host chooses it (1 to the arenas of the league). Only a
    // custom battle's party has one: survival ignores it, the other modes refuse it.
    virtual void ChangeArena(int32_t mapId);

    // A battle end the party books on this device, with no report and whatever the battle's result: none for
    // the modes the server pays (and for local play, which the game pays by its own table). `fakeData`: the game
    // runs on the tutorial's fake data.
    virtual std::optional<RewardBattleEnd> OwnBattleEndReward(bool /*fakeData*/) const { return std::nullopt; }
    // The party's share of a battle end once its result is settled (the server's, in a paid match).
    virtual void BattleEnded(BattleEndResult /*result*/, ApplicationUser& /*user*/) {}

    const std::string& PartyId() const { return partyId_; }
    // The party was made on this device (CreateParty), not by the backend.
    bool IsLocalParty() const { return localParty_; }
    const std::string& HostId() const { return hostId_; }
    GameMode gameMode() const { return gameMode_; }
    // The special event the party plays: its id and its kind ("none" and none outside one).
    const std::string& EventId() const { return eventId_; }
    SpecialEventType EventType() const { return eventType_; }
    Lockstep::InGameMode inGameMode() const { return inGameMode_; }
    int32_t MaxPlayers() const { return maxPlayers_; }
    int32_t GetPlayersCount() const { return static_cast<int32_t>(otherPlayersInParty_.size()) + 1; }
    const std::optional<PartyMember>& LocalMember() const { return local_; }
    PartyMember* MutableLocalMember() { return local_ ? &*local_ : nullptr; }
    const std::map<std::string, PartyMember>& GetOtherPlayers() const { return otherPlayersInParty_; }
    PlayerMatchRecord& Player() { return player_; }
    const PlayerMatchRecord& Player() const { return player_; }

    std::function<void(const std::string&)> onAnotherLeaves;
    // The party's arena changed to this one.
    std::function<void(int32_t)> onChangeArena;

    // The player is regrouping after a battle, into the party of this id, with this many seconds left.
    bool IsPlayAgain = false;
    std::string playAgainPartyId;
    int32_t waitingForPartyTimeLeft = 0;
    bool startPlayAgainTimer = false;
    // The lobby is building the party, or has built it.
    bool IsLoading = false;
    bool IsDoneLoading = false;
    // The number of the lobby screen the party shows once regrouped (the menus' screen types).
    int32_t findbattleScreenType = 3;

protected:
    GameMode gameMode_;
    int32_t maxPlayers_;
    Lockstep::InGameMode inGameMode_ = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    std::string eventId_ = "none";
    SpecialEventType eventType_ = SpecialEventType::none;

private:
    void TakePlayAgainParty(const Base::JsonValue& data);

    std::string partyId_, hostId_;
    bool localParty_ = false;
    std::optional<PartyMember> local_;
    std::map<std::string, PartyMember> otherPlayersInParty_;
    std::vector<std::string> listPlayersReady_;
    PlayerMatchRecord player_;
    float playAgainDelta_ = 0.0f;
    Backend::ReplyScope replies_;
};

class RankedBattlePartyController : public PartyController {
public:
    RankedBattlePartyController() : PartyController(GameMode::RANKED, 3) {}
};
class KingBattlePartyController : public PartyController {
public:
    KingBattlePartyController() : PartyController(GameMode::KING, 1) {}
};
class SurvivalBattlePartyController : public PartyController {
public:
    SurvivalBattlePartyController() : PartyController(GameMode::SURVIVAL, 2) {}
    // Survival is fought on its own map: an arena asked for changes nothing.
    void ChangeArena(int32_t) override {}
};
class SpecialEventPartyController : public PartyController {
public:
    SpecialEventPartyController() : PartyController(GameMode::SPECIAL_EVENT, 3) {}
    void SetSpecialEventProperties(const std::string& id, SpecialEventType type) override {
        eventId_ = id;
        eventType_ = type;
    }
    // The event's record in the player's events, when it holds one, takes the result.
    void BattleEnded(BattleEndResult result, ApplicationUser& user) override;
};

// A custom battle: a private match of up to six, a blue and a red side of three places each, on an arena its
// host picks; free places may hold bots. A party made or joined starts on arena 3; leaving keeps the last arena
// until the next party. A player is on one side at most, and a side's players and bots never exceed its places
// as far as this device decides (a member the backend seats in a bot's place pushes the bot out: the host's
// lobby removes it).
class CustomModePartyController : public PartyController {
public:
    static constexpr int32_t kFirstArena = 3;
    static constexpr int32_t MAX_PLAYER_PER_TEAM = 3;

    CustomModePartyController() : PartyController(GameMode::CUSTOM_MODE, 6) {}
    // On the tutorial's fake data a custom battle pays 10 experience and 100 battle keys; else nothing.
    std::optional<RewardBattleEnd> OwnBattleEndReward(bool fakeData) const override;
    bool CreateParty(const PartyMember& localPlayer) override;
    bool JoinParty(const PartyMember& localPlayer, const std::string& partyId, const std::string& hostId,
                   const std::vector<PartyMember>& others) override;
    // Every other member ready, and neither side empty (players and bots together).
    bool AbleToFindMatch() const override;
    // The teams and bots go with the party; the arena stays.
    void ResetData() override;
    void RemoveLeftPartyPlayer(const std::string& playerId) override;
    // The host starts alone on blue, on arena 3.
    void InitCreatedPartyInfo() override;
    // The join reply: the local player's side ("team"), the bots of each side and who is on which; a member in
    // neither list stays in the party on no side.
    void LoadParty(const Base::JsonValue& reply) override;
    // A member who joined is on the side the push names ("team").
    void LoadJoinedPlayerInfo(const PartyMember& member, const Base::JsonValue& data) override;

    // A local party is the local player's alone, its own host with no one to tell: the arena is taken at once
    // and onChangeArena hears it. Outside a party nothing changes. A party the backend keeps asks the backend
    // through sendArena, and takes the arena once the backend accepted it (SetMapId).
    void ChangeArena(int32_t mapId) override;
    int32_t GetMapId() const { return mapId_; }
    void SetMapId(int32_t mapId);
    std::function<void(int32_t)> sendArena;

    // Team bookkeeping. Adding moves nobody: a player already on the side stays where it was in the order.
    // onPartyFull hears true when an addition fills the party, false after any removal.
    void AddPlayerIntoTeam(const std::string& playerId, Lockstep::TeamId team);
    void RemovePlayerFromTeam(const std::string& playerId, Lockstep::TeamId team);
    // The player's side, NONE when on neither.
    Lockstep::TeamId TeamOf(const std::string& playerId) const;
    Lockstep::TeamId LocalTeam() const;
    // Sides are BLUE and RED; any other value names red.
    const std::vector<std::string>& GetTeamPlayers(Lockstep::TeamId team) const;
    int32_t GetTeamPlayerCount(Lockstep::TeamId team) const {
        return static_cast<int32_t>(GetTeamPlayers(team).size());
    }
    int32_t GetTeamBotCount(Lockstep::TeamId team) const {
        return team == Lockstep::TeamId::BLUE ? botCountBlueTeam_ : botCountRedTeam_;
    }
    int32_t GetAllBotsCount() const { return botCountBlueTeam_ + botCountRedTeam_; }
    // Places of the side that hold neither a player nor a bot.
    int32_t FreePlaces(Lockstep::TeamId team) const;
    bool IsFull() const { return GetPlayersCount() + GetAllBotsCount() >= MaxPlayers(); }
    // Bots the backend added or took (a removal below none is none).
    void AddBots(int32_t blue, int32_t red);
    void RemoveOneBot(Lockstep::TeamId team);

    std::function<void(bool)> onPartyFull;

private:
    std::vector<std::string>& Team(Lockstep::TeamId team) {
        return team == Lockstep::TeamId::BLUE ? listPlayersBlueTeam_ : listPlayersRedTeam_;
    }

    int32_t mapId_ = kFirstArena;
    std::vector<std::string> listPlayersBlueTeam_, listPlayersRedTeam_;
    int32_t botCountBlueTeam_ = 0, botCountRedTeam_ = 0;
};

// The tutorial's battle: a local custom battle of the player on blue with two bots beside it and three against
// it, always able to start, and always a win of 80 battle keys, 30 trophies and 9 experience.
class TutorialPartyController : public CustomModePartyController {
public:
    static constexpr int32_t kBlueBots = 2, kRedBots = 3;

    bool AbleToFindMatch() const override { return true; }
    // A local party of the tutorial's mode, the player its host on blue, filled with the tutorial's bots.
    bool CreateParty(const PartyMember& localPlayer) override;
    std::optional<RewardBattleEnd> OwnBattleEndReward(bool fakeData) const override;
};

// Where the player stands in the special events: the events joined, and the record of each hero challenge
// and e-sport event (an e-sport record as the battles its mode still allows).
struct EventStanding {
    std::vector<std::string> joined;
    std::map<std::string, DTHeroChallengeEventHistory> heroChallenges;
    std::map<std::string, int32_t> esportBattlesLeft;
};

struct MainPlayer;
// The standing the player's own records give: the events joined now and the run of each hero challenge. The
// e-sport events' battles left come with their configuration, which the player's records do not hold.
EventStanding EventStandingOf(const MainPlayer& player);

// The answers of IsAbleToJoinEventParty.
inline constexpr int32_t kEventMaxBattleCount = -8;
inline constexpr int32_t kNotInSpecialEvent = -9;
inline constexpr int32_t kEventRoundEnded = -11;

// The party layer: one controller per game mode that has parties, and the current one.
class NewPartyManager {
public:
    NewPartyManager();
    PartyController* GetCurrentPartyController() const { return current_; }
    // False, keeping the current controller, for a mode without parties.
    bool SetPartyController(GameMode mode);
    PartyController* ControllerOf(GameMode mode) const;
    bool CurrentlyInParty() const { return current_ && !current_->PartyId().empty(); }
    // Whether the player may play in a party of that event: 0, or kNotInSpecialEvent, kEventRoundEnded (twelve
    // wins or three losses of a hero challenge) or kEventMaxBattleCount (an e-sport event's battles used up).
    static int32_t IsAbleToJoinEventParty(const std::string& eventId, SpecialEventType eventType,
                                          const EventStanding& standing);

private:
    std::map<GameMode, std::unique_ptr<PartyController>> allControllersDict_;
    PartyController* current_ = nullptr;
};

// The party's game mode a match of an in-game mode is played in.
GameMode PartyModeOf(Lockstep::InGameMode mode);

}  // namespace Game
