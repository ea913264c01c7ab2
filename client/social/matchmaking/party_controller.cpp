/*
 * Holds the state of the player's party for each game mode: who is in it, who hosts it, who is
 * ready and, in a custom battle, the sides, bots and arena. A party starts through CreateParty,
 * JoinParty or a play-again reply, and a non-empty partyId_ marks that one is running, so
 * ResetData has to clear it before CreateParty or JoinParty succeeds again. Backend replies are
 * read leniently: a missing or mistyped field falls back to a default instead of failing.
 * CustomModePartyController builds on the base class by calling its version of a method first and
 * adding its own state after, and TutorialPartyController does the same on top of that.
 * NewPartyManager owns one controller per mode and points at the current one.
 */
#include "client/social/matchmaking/party_controller.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "client/data/player/account/application_user.h"
#include "client/data/player/account/main_player.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"

namespace Game {

namespace {

// A key that is absent and one holding something other than a number are treated alike: both give
// `otherwise`.
int32_t Number(const Base::JsonValue& data, std::string_view key, int32_t otherwise = 0) {
    const Base::JsonValue* v = data.Find(key);
    return v && v->IsNumber() ? static_cast<int32_t>(v->AsInt()) : otherwise;
}

// The regions a member's profile names, left out an entry that is no region or whose ping no measure gives.
std::vector<RegionDataInfo> RegionsOf(const Base::JsonValue& data) {
    std::vector<RegionDataInfo> regions;
    const Base::JsonValue* list = data.Find("regions");
    if (!list || !list->IsArray()) return regions;
    for (const Base::JsonValue& entry : list->AsArray()) {
        if (!entry.IsObject()) continue;
        // An entry without a region gets -1 and one without a ping gets 0, so the check after it
        // judges gaps and bad values by the same rule.
        const RegionDataInfo info{
            .region = Number(entry, "region", -1), .count = Number(entry, "count", 1), .ping = Number(entry, "ping")};
        if (IsMeasuredRegion(info)) regions.push_back(info);
    }
    return regions;
}

}  // namespace

// Builds a member from a profile that may be partial or empty. Each field has its own fallback:
// level and arena start at 1, the skills keep the defaults PartyMember gives them, and the other
// numbers become 0. An empty object therefore still yields a usable member, which
// TakePlayAgainParty relies on.
PartyMember PartyMemberFrom(const std::string& id, const std::string& name, const Base::JsonValue& data) {
    PartyMember m;
    m.id = id;
    m.displayName = name.empty() ? id : name;
    m.heroUsing = static_cast<Lockstep::HeroType>(Number(data, "heroUsing"));
    m.skinUsing = static_cast<uint8_t>(Number(data, "skinUsing"));
    m.skillOne = static_cast<Lockstep::SkillType>(Number(data, "skillOne", static_cast<int32_t>(m.skillOne)));
    m.skillTwo = static_cast<Lockstep::SkillType>(Number(data, "skillTwo", static_cast<int32_t>(m.skillTwo)));
    m.level = Number(data, "level", 1);
    m.arena = Number(data, "arena", 1);
    m.star = Number(data, "star");
    m.avatar = Number(data, "avatar");
    m.trophies = Number(data, "totalTrophie");
    m.regions = RegionsOf(data);
    // Without a status the member counts as in the party but not ready.
    m.status = static_cast<PlayerStatus>(Number(data, "status", static_cast<int32_t>(PlayerStatus::IN_PARTY)));
    return m;
}

PartyController::PartyController(GameMode mode, int32_t maxPlayers) : gameMode_(mode), maxPlayers_(maxPlayers) {}

// Returns false and changes nothing while a party is running. An empty player id throws before any
// member is written, so a failed call leaves no half-made party.
bool PartyController::CreateParty(const PartyMember& localPlayer) {
    if (!partyId_.empty()) return false;
    if (localPlayer.id.empty()) throw std::invalid_argument("a party's member needs an id");
    local_ = localPlayer;
    local_->status = PlayerStatus::IN_PARTY;
    // A local party has no backend to name it: it takes a number of its own.
    static std::mt19937 draw{std::random_device{}()};
    // Both bounds are included, so the id is a text from "1000" to "99999".
    partyId_ = std::to_string(std::uniform_int_distribution<int32_t>(1000, 99999)(draw));
    hostId_ = localPlayer.id;
    localParty_ = true;
    return true;
}

// Takes over a party that already has an id, and returns false while another is running. The host
// may be empty, meaning none is known yet, but the party and the local player need ids.
bool PartyController::JoinParty(const PartyMember& localPlayer, const std::string& partyId, const std::string& hostId,
                                const std::vector<PartyMember>& others) {
    if (!partyId_.empty()) return false;
    if (localPlayer.id.empty() || partyId.empty())
        throw std::invalid_argument("a party needs an id, as its members do");
    local_ = localPlayer;
    local_->status = PlayerStatus::IN_PARTY;
    partyId_ = partyId;
    hostId_ = hostId;
    for (const PartyMember& other : others) {
        // The local player is kept apart in local_ and must not appear among the others, or they
        // would be counted twice.
        if (other.id.empty() || other.id == localPlayer.id)
            throw std::invalid_argument("a party's members are distinct");
        otherPlayersInParty_.insert_or_assign(other.id, other);
    }
    return true;
}

// Ends the party but keeps local_, eventId_ and playAgainPartyId, so the player's own record is
// still there for what follows. Clearing partyId_ is what lets CreateParty and JoinParty succeed
// again.
void PartyController::ResetData() {
    otherPlayersInParty_.clear();
    listPlayersReady_.clear();
    partyId_.clear();
    hostId_.clear();
    localParty_ = false;
    IsLoading = false;
    IsDoneLoading = false;
    IsPlayAgain = false;
}

// A disconnect while a regrouped party is still loading keeps all state, so that the regrouping
// can go on; in every other case the party is reset. Custom battles are the exception and reset
// even while loading. A tutorial does not count as custom here, since its gameMode_ is TUTORIAL
// once its party is created.
void PartyController::ResetWhenDisconnected() {
    if (IsPlayAgain && !IsDoneLoading) {
        Base::Log::Info("Disconnected while loading play again");
        if (gameMode_ != GameMode::CUSTOM_MODE) return;
    } else if (IsPlayAgain) {
        Base::Log::Info("Disconnected after load play again");
    }
    ResetData();
}

void PartyController::FetchTeam(Backend::ServiceClient& service, Backend::ServiceClient::ReplyCallback done) {
    Backend::EventRequest request("GetTeam");
    request.SetString("teamId", partyId_);
    replies_.Send(service, std::move(request), std::move(done));
}

// Asks the backend to regroup the party after a match. The outcome reaches `done` only after the
// controller's state is settled: on an error the party has already been reset, on success its id
// and members are already in place. Success leaves the loading flags as they are set here.
void PartyController::JoinPlayAgainParty(const std::string& partyId, GameMode, Backend::ServiceClient& service,
                                         std::function<void(const PlayAgainAnswer&)> done) {
    IsLoading = true;
    IsDoneLoading = false;
    Backend::EventRequest request("PlayFindMatchAgain");
    request.SetString("partyId", partyId)
        .SetString("teamType", std::string(Base::EnumToString(gameMode_)))
        .SetString("eventId", eventId_)
        .SetString("eventType", Base::EnumToString(EventType()));
    replies_.Send(service, std::move(request), [this, done = std::move(done)](const Backend::Reply& reply) {
        PlayAgainAnswer answer;
        if (reply.HasErrors()) {
            IsLoading = false;
            IsDoneLoading = false;
            // The code comes as a number or as its text.
            const Base::JsonValue* code = reply.Errors().Find("errorCode");
            // Stays 0 when the code is missing or has another type. Text is read as a decimal
            // number, so "-12" and -12 both lead to the dialog, and text that does not start with
            // a number gives 0.
            int64_t number = 0;
            if (code && code->IsNumber()) number = code->AsInt();
            if (code && code->IsString()) number = std::strtoll(code->AsString().c_str(), nullptr, 10);
            switch (number) {
                case kEventMaxBattleCount:
                    answer.notice = ELZel::PARTY_JOIN_ERROR_EVENT_MAX_BATTLE;
                    break;
                case kEventRoundEnded:
                    answer.notice = ELZel::SE_CHALLENGE_ROUND_END;
                    break;
                case -12:
                    answer.dialog = EDialogType::DIALOG_609;
                    break;
                default:
                    answer.notice = ELZel::PARTY_ERROR_UNKNOWN;
            }
            ResetData();
        } else {
            TakePlayAgainParty(reply.ScriptData());
            answer.joined = true;
        }
        if (done) done(answer);
    });
}

// The creator of the regrouped party hosts it; anyone else reads the party the backend keeps.
void PartyController::TakePlayAgainParty(const Base::JsonValue& data) {
    const Base::JsonValue* creator = data.Find("isCreator");
    // The id asked for is the starting value; a teamId in the reply replaces it below, but only
    // for a player who is not the creator.
    partyId_ = playAgainPartyId;
    if (creator && creator->IsBool() && creator->AsBool()) {
        if (local_) hostId_ = local_->id;
        return;
    }
    if (const Base::JsonValue* team = data.Find("teamId"); team && team->IsString()) partyId_ = team->AsString();
    if (const Base::JsonValue* owner = data.Find("owner"); owner && owner->IsString()) hostId_ = owner->AsString();
    const Base::JsonValue* members = data.Find("members");
    if (!members || !members->IsArray()) return;
    for (const Base::JsonValue& entry : members->AsArray()) {
        const Base::JsonValue* id = entry.Find("id");
        // Entries without a usable id are skipped, and so is the local player, whom the backend
        // may list along with the rest.
        if (!id || !id->IsString() || id->AsString().empty() || (local_ && id->AsString() == local_->id)) continue;
        const Base::JsonValue* name = entry.Find("displayName");
        const Base::JsonValue* script = entry.Find("scriptData");
        PartyMember member = PartyMemberFrom(id->AsString(), name && name->IsString() ? name->AsString() : "",
                                             script ? *script : Base::JsonValue::MakeObject());
        // The id has to be noted before the next line moves the member away.
        if (member.status == PlayerStatus::IN_PARTY_READY) listPlayersReady_.push_back(member.id);
        otherPlayersInParty_.insert_or_assign(member.id, std::move(member));
    }
}

// Counts waitingForPartyTimeLeft down once per second of accumulated frame time. One call takes
// off at most one, and what exceeds the second is dropped: two calls of 0.6 make 1.2, count once
// and start again from 0. The timer stops on the tick after the count has reached 0, so a count of
// 2 goes to 1, then 0, and stops on the third tick.
void PartyController::UpdatePlayAgain(float seconds) {
    if (!startPlayAgainTimer) return;
    playAgainDelta_ += seconds;
    if (playAgainDelta_ < 1.0f) return;
    playAgainDelta_ = 0.0f;
    if (waitingForPartyTimeLeft < 1)
        startPlayAgainTimer = false;
    else
        --waitingForPartyTimeLeft;
}

// The listeners are told while the members are still in the map, so they can look them up.
// onAnotherLeaves must not add or remove members itself: RemoveLeftPartyPlayer, for one, would
// erase the entry the loop stands on.
void PartyController::RemoveAllPlayerInParty() {
    for (const auto& [id, member] : otherPlayersInParty_)
        if (onAnotherLeaves) onAnotherLeaves(id);
    otherPlayersInParty_.clear();
    listPlayersReady_.clear();
}

void PartyController::SetSpecialEventProperties(const std::string&, SpecialEventType) {
    throw std::logic_error(std::string("a ") + Base::EnumToString(gameMode_) + " party has no special event");
}

// Refuses by throwing, since only a party with an arena of its own choosing should be asked;
// CustomModePartyController supplies a working version.
void PartyController::ChangeArena(int32_t) {
    throw std::logic_error(std::string("a ") + Base::EnumToString(gameMode_) + " party has no arena to choose");
}

// The arena is reset only once the base class has accepted the party, so a refused call does not
// disturb the arena of the one running. mapId_ is written directly, and onChangeArena is not
// called.
bool CustomModePartyController::CreateParty(const PartyMember& localPlayer) {
    if (!PartyController::CreateParty(localPlayer)) return false;
    mapId_ = kFirstArena;
    return true;
}

// Joining goes back to the first arena, which is why JoinOnlineParty sets the match's arena after
// this call and not before.
bool CustomModePartyController::JoinParty(const PartyMember& localPlayer, const std::string& partyId,
                                          const std::string& hostId, const std::vector<PartyMember>& others) {
    if (!PartyController::JoinParty(localPlayer, partyId, hostId, others)) return false;
    mapId_ = kFirstArena;
    return true;
}

// A local party changes its arena at once. For a party the backend keeps, the choice is only sent,
// and mapId_ stays as it is until SetMapId is called.
void CustomModePartyController::ChangeArena(int32_t mapId) {
    if (PartyId().empty()) return;
    if (IsLocalParty()) return SetMapId(mapId);
    if (sendArena) sendArena(mapId);
}

// Takes the number as given; a caller with an outside value checks the range first, as
// JoinOnlineParty does. The listener is called even if the arena is the same.
void CustomModePartyController::SetMapId(int32_t mapId) {
    mapId_ = mapId;
    if (onChangeArena) onChangeArena(mapId);
}

// On top of the base condition, both sides need at least one participant, player or bot. One
// player on blue against a single red bot is enough; the same player with red empty is not.
bool CustomModePartyController::AbleToFindMatch() const {
    using Lockstep::TeamId;
    return PartyController::AbleToFindMatch() && GetTeamPlayerCount(TeamId::BLUE) + botCountBlueTeam_ > 0 &&
           GetTeamPlayerCount(TeamId::RED) + botCountRedTeam_ > 0;
}

// The bot counts must go back to 0 here because AddBots adds to them: otherwise the next party
// would begin with the bots of the last. mapId_ may stay, as creating or joining a party sets it
// anew.
void CustomModePartyController::ResetData() {
    PartyController::ResetData();
    listPlayersBlueTeam_.clear();
    listPlayersRedTeam_.clear();
    botCountBlueTeam_ = botCountRedTeam_ = 0;
}

// The player is erased from both lists, so the caller need not know the side.
void CustomModePartyController::RemoveLeftPartyPlayer(const std::string& playerId) {
    PartyController::RemoveLeftPartyPlayer(playerId);
    std::erase(listPlayersBlueTeam_, playerId);
    std::erase(listPlayersRedTeam_, playerId);
}

// Gives a reward only when fake data is asked for; otherwise the empty result says that the
// controller has none of its own.
std::optional<RewardBattleEnd> CustomModePartyController::OwnBattleEndReward(bool fakeData) const {
    if (!fakeData) return std::nullopt;
    RewardBattleEnd reward;
    reward.exp = 10;
    reward.battleKey = 100;
    return reward;
}

// The mode, seat and bots are set only after the party is made. A second call during a running
// tutorial returns early and so does not add the bots twice.
bool TutorialPartyController::CreateParty(const PartyMember& localPlayer) {
    if (!CustomModePartyController::CreateParty(localPlayer)) return false;
    gameMode_ = GameMode::TUTORIAL;
    AddPlayerIntoTeam(localPlayer.id, Lockstep::TeamId::BLUE);
    AddBots(kBlueBots, kRedBots);
    return true;
}

// The tutorial hands out the same winning reward whatever the flag says, with one experience point
// less than EXP_WIN.
std::optional<RewardBattleEnd> TutorialPartyController::OwnBattleEndReward(bool /*fakeData*/) const {
    RewardBattleEnd reward;
    reward.result = static_cast<int32_t>(BattleEndResult::WIN);
    reward.battleKey = 80;
    reward.trophieChange = BattleEndConst::TROPHIE_KEY_WIN;
    reward.exp = BattleEndConst::EXP_WIN - 1;
    return reward;
}

// Does nothing if the player has no record for the party's event, or only a null one.
void SpecialEventPartyController::BattleEnded(BattleEndResult result, ApplicationUser& user) {
    const auto& events = user.GetMainPlayer().eventsDataDict;
    const auto record = events.find(eventId_);
    if (record == events.end() || !record->second) return;
    // The e-sport reward table comes with the event's configuration, which is not at hand here: its record logs
    // the lack and keeps its standing.
    record->second->UpdateHistory(result, user, nullptr);
}

// Seats the creator on the blue side. Without a local member only the arena is set.
void CustomModePartyController::InitCreatedPartyInfo() {
    if (LocalMember()) AddPlayerIntoTeam(LocalMember()->id, Lockstep::TeamId::BLUE);
    mapId_ = kFirstArena;
}

namespace {

int32_t IntOf(const Base::JsonValue& data, std::string_view key) {
    const Base::JsonValue* v = data.Find(key);
    return v && v->IsNumber() ? static_cast<int32_t>(v->AsInt()) : 0;
}

// Only text entries can match; a missing key or a value that is no list counts as not listed.
bool Listed(const Base::JsonValue& data, std::string_view key, const std::string& id) {
    const Base::JsonValue* list = data.Find(key);
    if (!list || !list->IsArray()) return false;
    for (const Base::JsonValue& entry : list->AsArray())
        if (entry.IsString() && entry.AsString() == id) return true;
    return false;
}

// Only 1 means blue. Everything else is red, including the 0 that IntOf gives for a missing team.
Lockstep::TeamId SideOf(int32_t team) { return team == 1 ? Lockstep::TeamId::BLUE : Lockstep::TeamId::RED; }

}  // namespace

// Fills sides and bots from the backend's reply. The other members must already be in the party,
// as only they are looked up in the lists. The counts are added to those present, so the party
// should come here with none; negative counts are taken as 0. The local player's side comes from
// "team" and not from the lists. A member in both lists lands on blue, and one in neither stays
// without a side.
void CustomModePartyController::LoadParty(const Base::JsonValue& reply) {
    mapId_ = kFirstArena;
    AddBots(std::max(0, IntOf(reply, "blueTeamBotsCount")), std::max(0, IntOf(reply, "redTeamBotsCount")));
    if (LocalMember()) AddPlayerIntoTeam(LocalMember()->id, SideOf(IntOf(reply, "team")));
    for (const auto& [id, member] : GetOtherPlayers()) {
        if (Listed(reply, "blueTeamMembers", id))
            AddPlayerIntoTeam(id, Lockstep::TeamId::BLUE);
        else if (Listed(reply, "redTeamMembers", id))
            AddPlayerIntoTeam(id, Lockstep::TeamId::RED);
    }
}

void CustomModePartyController::LoadJoinedPlayerInfo(const PartyMember& member, const Base::JsonValue& data) {
    AddPlayerIntoTeam(member.id, SideOf(IntOf(data, "team")));
}

// Any team other than BLUE, NONE included, is taken as red. Seating a player again on the same
// side adds no second entry, but onPartyFull(true) is called after every seating that finds the
// party full, not only the one that filled it.
void CustomModePartyController::AddPlayerIntoTeam(const std::string& playerId, Lockstep::TeamId team) {
    const Lockstep::TeamId side = team == Lockstep::TeamId::BLUE ? team : Lockstep::TeamId::RED;
    // On one side at most: a player seated again leaves the other.
    std::erase(Team(side == Lockstep::TeamId::BLUE ? Lockstep::TeamId::RED : Lockstep::TeamId::BLUE), playerId);
    std::vector<std::string>& players = Team(side);
    if (std::find(players.begin(), players.end(), playerId) == players.end()) players.push_back(playerId);
    if (IsFull() && onPartyFull) onPartyFull(true);
}

// onPartyFull(false) is called even if the player was not on that side.
void CustomModePartyController::RemovePlayerFromTeam(const std::string& playerId, Lockstep::TeamId team) {
    std::erase(Team(team), playerId);
    if (onPartyFull) onPartyFull(false);
}

// NONE means the player has no seat yet, which can happen to a member after LoadParty.
Lockstep::TeamId CustomModePartyController::TeamOf(const std::string& playerId) const {
    auto on = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), playerId) != list.end();
    };
    if (on(listPlayersBlueTeam_)) return Lockstep::TeamId::BLUE;
    if (on(listPlayersRedTeam_)) return Lockstep::TeamId::RED;
    return Lockstep::TeamId::NONE;
}

Lockstep::TeamId CustomModePartyController::LocalTeam() const {
    return LocalMember() ? TeamOf(LocalMember()->id) : Lockstep::TeamId::NONE;
}

// Anything but BLUE gives the red list. The reference is to the live list, so it changes as
// players are seated or removed; copy it before seating or removing players in a loop over it.
const std::vector<std::string>& CustomModePartyController::GetTeamPlayers(Lockstep::TeamId team) const {
    return team == Lockstep::TeamId::BLUE ? listPlayersBlueTeam_ : listPlayersRedTeam_;
}

// Bots take places just as players do: two players and one bot leave MAX_PLAYER_PER_TEAM less
// three. Neither seating nor AddBots checks the limit, so the difference is held at 0 for an
// overfull side.
int32_t CustomModePartyController::FreePlaces(Lockstep::TeamId team) const {
    return std::max(0, MAX_PLAYER_PER_TEAM - GetTeamPlayerCount(team) - GetTeamBotCount(team));
}

// Adds to the counts instead of replacing them: 1 and 2 after an earlier 1 and 1 make 2 and 3.
void CustomModePartyController::AddBots(int32_t blue, int32_t red) {
    botCountBlueTeam_ += blue;
    botCountRedTeam_ += red;
}

// Stops at 0, so a side never ends up with a negative count through this call.
void CustomModePartyController::RemoveOneBot(Lockstep::TeamId team) {
    int32_t& bots = team == Lockstep::TeamId::BLUE ? botCountBlueTeam_ : botCountRedTeam_;
    if (bots > 0) --bots;
}

// All controllers are made up front and stay in the map, so current_ and the pointers from
// ControllerOf remain valid without owning anything.
NewPartyManager::NewPartyManager() {
    allControllersDict_[GameMode::RANKED] = std::make_unique<RankedBattlePartyController>();
    allControllersDict_[GameMode::KING] = std::make_unique<KingBattlePartyController>();
    allControllersDict_[GameMode::SPECIAL_EVENT] = std::make_unique<SpecialEventPartyController>();
    allControllersDict_[GameMode::SURVIVAL] = std::make_unique<SurvivalBattlePartyController>();
    allControllersDict_[GameMode::CUSTOM_MODE] = std::make_unique<CustomModePartyController>();
    allControllersDict_[GameMode::TUTORIAL] = std::make_unique<TutorialPartyController>();
}

PartyController* NewPartyManager::ControllerOf(GameMode mode) const {
    auto it = allControllersDict_.find(mode);
    return it == allControllersDict_.end() ? nullptr : it->second.get();
}

// A mode without a controller leaves the current one in place. Switching does not reset the
// controller left behind, which keeps its party.
bool NewPartyManager::SetPartyController(GameMode mode) {
    PartyController* controller = ControllerOf(mode);
    if (!controller) return false;
    current_ = controller;
    return true;
}

// Returns 0 if the player may join, otherwise the code of the reason. Having joined the event is
// checked first, whatever its type.
int32_t NewPartyManager::IsAbleToJoinEventParty(const std::string& eventId, SpecialEventType eventType,
                                                const EventStanding& standing) {
    if (std::find(standing.joined.begin(), standing.joined.end(), eventId) == standing.joined.end())
        return kNotInSpecialEvent;
    if (eventType == SpecialEventType::hero_challenge) {
        const auto record = standing.heroChallenges.find(eventId);
        if (record == standing.heroChallenges.end()) return 0;
        const DTHeroChallengeEventHistory& run = record->second;
        // A run ends at 12 wins or 3 losses: 11 wins and 2 losses may still join, a twelfth win or
        // third loss may not. A player with no run recorded is let in above.
        return run.winCount > 11 || run.loseCount >= 3 ? kEventRoundEnded : 0;
    }
    if (eventType != SpecialEventType::esport) return 0;
    const auto left = standing.esportBattlesLeft.find(eventId);
    // An event without an entry has no known limit and is allowed; only an entry below 1 blocks.
    return left != standing.esportBattlesLeft.end() && left->second < 1 ? kEventMaxBattleCount : 0;
}

// Either list may be null and then adds nothing. If two runs share an event id, the later one is
// kept.
EventStanding EventStandingOf(const MainPlayer& player) {
    EventStanding standing;
    if (player.listCurrentlyJoinedEvents) standing.joined = *player.listCurrentlyJoinedEvents;
    if (player.listCurrentlyJoinedHeroChallengeData)
        for (const auto& run : *player.listCurrentlyJoinedHeroChallengeData)
            if (run) standing.heroChallenges[run->eventId] = *run;
    return standing;
}

// The three survival modes share one party mode. A value outside the listed modes falls past the
// switch and throws.
GameMode PartyModeOf(Lockstep::InGameMode mode) {
    switch (mode) {
        case Lockstep::InGameMode::KING:
            return GameMode::KING;
        case Lockstep::InGameMode::SOLO_SURVIVAL:
        case Lockstep::InGameMode::DUAL_SURVIVAL:
        case Lockstep::InGameMode::SQUAD_SURVIVAL:
            return GameMode::SURVIVAL;
        case Lockstep::InGameMode::TEAM_COLLECT_STAR:
            return GameMode::RANKED;
    }
    throw std::invalid_argument("no such in-game mode");
}

// Ignores the local player, who lives in local_; a member already known is replaced by the newer
// record.
void PartyController::AddOtherPlayer(const PartyMember& member) {
    if (member.id.empty() || (local_ && member.id == local_->id)) return;
    otherPlayersInParty_.insert_or_assign(member.id, member);
}

// hostId_ is left alone even if the host is the one leaving; SetHost names the next.
void PartyController::RemoveLeftPartyPlayer(const std::string& playerId) {
    std::erase(listPlayersReady_, playerId);
    otherPlayersInParty_.erase(playerId);
}

// A new host is taken off the ready list, matching SetReady, which does not list the host.
void PartyController::SetHost(const std::string& playerId) {
    hostId_ = playerId;
    std::erase(listPlayersReady_, playerId);
}

// Repeated calls are harmless to the list: a ready player is not added twice. The host cannot be
// marked ready, but unmarking works for anyone.
void PartyController::SetReady(const std::string& playerId, bool ready) {
    const bool listed =
        std::find(listPlayersReady_.begin(), listPlayersReady_.end(), playerId) != listPlayersReady_.end();
    if (ready && !listed && playerId != hostId_) listPlayersReady_.push_back(playerId);
    if (!ready && listed) std::erase(listPlayersReady_, playerId);
}

}  // namespace Game
