#include "client/match/flow/match_road.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "client/data/config/remote/remote_config.h"
#include "client/match/flow/match_rejoin.h"
#include "client/match/room/realtime_link.h"
#include "client/match/room/realtime_manager.h"
#include "client/social/social.h"
#include "platform/base/enum_names.h"
#include "sim/combat/hero/hero_stats_rules.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/hero_data.h"

namespace Game {
namespace {

// The room host of offline mode answers within a few services; this many means it never will.
constexpr int kMaxServices = 1000;
// The offline room's bots come a frame apart once its bot time (at most 7 s) is up: a start later than this
// never comes.
constexpr double kOfflineStartSeconds = 12.0;

EHeroFilter FilterOf(Lockstep::HeroRole role) {
    switch (role) {
        case Lockstep::HeroRole::TANKER:
            return EHeroFilter::TANK;
        case Lockstep::HeroRole::ASSASIN:
            return EHeroFilter::ASSASSIN;
        case Lockstep::HeroRole::MARKSMAN:
            return EHeroFilter::MASKSMAN;
    }
    return EHeroFilter::NONE;
}

// Abandons the start with the dialog that tells the player.
[[noreturn]] void Abandon(const std::string& why) {
    throw MatchStartAbandoned(fmt::format("{}: {}", NewMatchMakingManager::kStartFailedDialog, why));
}

// How long a wait may last, on the wall clock: the room server answers in its own time, however fast this
// device's frames go.
std::chrono::steady_clock::time_point DeadlineIn(double seconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// What the simulation starts the player's hero with at its level, by the match's rule: health and damage, when
// the match plays tables the server replaced.
void PrintPlayedHero(const Lockstep::MatchAssembly& match, const Lockstep::RuntimePlayer& player) {
    const Lockstep::RuntimeConfig& config = match.Config();
    if (config.tablesVersion == 0) return;
    const Lockstep::HeroConfig* hero = config.GetHeroConfig(player.heroType, match.Assets());
    const Lockstep::HeroStatsData* data = hero ? hero->statsData.Instance(match.Assets()) : nullptr;
    if (!data) return;
    Lockstep::HeroStats stats;
    const int32_t levelIndex = player.heroLevel == 0 ? 0 : player.heroLevel - 1;
    Lockstep::HeroStatsRules::InitUpgradeEquipment(stats, *data, hero->heroUpgrade, levelIndex);
    std::printf("match: tables of version %u, hero %d at level %d starts with %d health and %d damage\n",
                config.tablesVersion, static_cast<int>(player.heroType), static_cast<int>(player.heroLevel),
                stats.MaxHealthStart.AsInt32(), stats.DamageStart.AsInt32());
    std::fflush(stdout);
}

}  // namespace

MatchRoad::MatchRoad(uint32_t seed, std::optional<OnlineParty> online, ApplicationBot* pool, NewPartyManager* parties,
                     RealtimeLink* link, Engine::Signal<bool>* pauseNotice)
    : ownParties_(parties ? nullptr : std::make_unique<NewPartyManager>()),
      parties_(parties ? *parties : *ownParties_),
      ownBots_(pool ? nullptr : std::make_unique<ApplicationBot>(botData_, BotSkillBook{}, seed)),
      bots_(pool ? *pool : *ownBots_),
      botFill_(bots_),
      party_(std::move(online)),
      ownLink_(link ? nullptr : std::make_unique<RealtimeLink>()),
      link_(link ? *link : *ownLink_),
      room_(link_.Room()) {
    botData_.LoadConfig(BotDataDriven::DefaultRows());
    // An online party is known by its ticket's user, the backend's player id, on the server its ticket names. A
    // local party plays on local data, in the room host of offline mode: its link never dials a server.
    linkLease_ =
        link_.Borrow(party_ ? std::optional(party_->server) : std::nullopt, party_ ? party_->ticket : std::string(),
                     party_ ? party_->userId : std::string("local-player"),
                     LinkWalk{.playerName = [this] { return playerName_; },
                              .battlesPlayed = [this] { return battlesPlayed_; },
                              .matchStarted = [this] { return phase_ == Phase::Done; },
                              .savePartyStatus =
                                  [this](const PartyStatus& status) {
                                      if (savePartyStatus_) savePartyStatus_(status);
                                  }});
    if (!party_ || !pauseNotice) return;
    // A master that goes to the background hands its room on before the system stops it.
    pauseHook_ = pauseNotice->Connect([this](bool paused) { OnApplicationPause(paused); });
}

RealtimeManager* MatchRoad::Link() const { return &link_.Manager(); }

void MatchRoad::OnApplicationPause(bool paused) {
    if (party_) link_.Manager().OnApplicationPause(paused, phase_ == Phase::Done);
}

MatchRoad::~MatchRoad() = default;

void MatchRoad::Begin(Lockstep::MatchAssembly& match, const MatchChoice& choice) {
    if (phase_ != Phase::Idle && phase_ != Phase::Done) throw std::logic_error("the road is walked already");
    started_.reset();
    snapshotRequest_.reset();
    matchmaking_ = nullptr;
    const Lockstep::MatchRoster& roster = match.Roster();
    const Lockstep::ModeLineUp places = match.LineUp();
    if (std::string problem = ChoiceOutsideRoster(choice, roster); !problem.empty())
        throw std::invalid_argument(problem);
    if (std::string problem = SideOutsideMode(choice); !problem.empty()) throw std::invalid_argument(problem);
    if (roster.skills.size() < 2) throw std::invalid_argument("the content offers fewer than two skills");

    // The local player's choice; skills it leaves open are drawn from the seed.
    PartyMember me;
    me.id = "local-player";
    me.displayName = choice.playerName;
    me.level = choice.level;
    me.arena = choice.arena;
    me.star = choice.star;
    me.avatar = choice.avatar;
    me.heroUsing = choice.hero.value_or(roster.heroes.front());
    if (choice.content.offeredSkins)
        if (std::string problem = SkinOutsideHero(me.heroUsing, choice.skin, *choice.content.offeredSkins);
            !problem.empty())
            throw std::invalid_argument(problem);
    me.skinUsing = choice.skin;
    std::mt19937 draw(static_cast<uint32_t>(choice.seed));
    std::vector<Lockstep::SkillType> skills = choice.skills;
    while (skills.size() < 2) {
        const Lockstep::SkillType s =
            roster.skills[std::uniform_int_distribution<size_t>(0, roster.skills.size() - 1)(draw)];
        if (std::find(skills.begin(), skills.end(), s) == skills.end()) skills.push_back(s);
    }
    me.skillOne = skills[0];
    me.skillTwo = skills[1];

    const GameMode partyMode = PartyModeOf(choice);
    // The tutorial's match is found the way a lone player's first match is.
    const GameMode searchMode = partyMode == GameMode::TUTORIAL ? PartyModeOf(match.Mode()) : partyMode;
    if (choice.records.localRoomRecord) {
        const PlayerRoomProps record =
            choice.records.localRoomRecord({static_cast<int32_t>(me.heroUsing), static_cast<int32_t>(me.skillOne),
                                            static_cast<int32_t>(me.skillTwo), me.skinUsing},
                                           partyMode);
        me.heroLevel = record.heroLevel;
        me.skill1Level = record.skill1Level;
        me.skill2Level = record.skill2Level;
        me.winStreak = record.winStreak;
    }
    if (!parties_.SetPartyController(partyMode))
        throw std::logic_error(fmt::format("no party plays {}", Base::EnumToString(partyMode)));
    PartyController& party = *parties_.GetCurrentPartyController();
    party.ResetData();
    if (party_) {
        JoinOnlineParty(party, me, *party_);
    } else {
        party.CreateParty(me);
    }
    party.SetInGameModeForMatching(match.Mode());

    MatchMakingSetup setup;
    setup.mode = match.Mode();
    setup.MAX_PLAYER = places.places;
    setup.MAX_PLAYER_IN_TEAM = places.teamSize;
    setup.partyTeam = choice.side;
    setup.roomName = party_ ? party_->name : fmt::format("OfflineRoom{}", ++matches_);
    setup.online = party_.has_value();
    if (party_) {
        setup.expectedPlayers = party_->matchPlayers;
        setup.roomTrophies = party_->trophies;
    }
    setup.rejoin = party_ && choice.rejoin;
    setup.saveRoomStatus = choice.records.saveRoomStatus;
    setup.changePlayerStatus = choice.records.changePlayerStatus;
    setup.matchingWait = choice.run.matchingWait;
    clock_ = choice.run.clock;
    setup.now = choice.run.clock;
    setup.analytics = choice.run.analytics;
    // A rejoin measures what is left of this match against this mode's own play time.
    if (const Lockstep::BaseGameData* data = match.Config().gameConfig.Instance(match.Assets()))
        setup.playSeconds = data->PlayingTime.AsInt32();
    // The bots are measured against the player's own record: its trophies, streak, arena and early scores.
    party.Player() = choice.player;
    setup.bots.player = party.Player();
    setup.bots.randomHeroesPool = choice.randomHeroesPool;
    for (const Lockstep::HeroConfig* hero : match.Assets().AllOf<Lockstep::HeroConfig>())
        if (std::find(roster.heroes.begin(), roster.heroes.end(), hero->heroType) != roster.heroes.end())
            setup.bots.heroes.push_back({hero->heroType, FilterOf(hero->heroRole), hero->HeroRange});
    bots_.SetSkillBook(BotSkillBook{roster.skills, choice.content.skillTable});
    // The match's draws of bots follow its seed, whichever profiles the pool already holds.
    bots_.Random().seed(static_cast<uint32_t>(choice.seed));

    // The link manager dials for an online party: its watch and retries stand between the road and the server.
    if (party_) setup.connect = [this] { link_.Manager().ConnectByPlayerId(); };
    battlesPlayed_ = choice.player.battle;
    savePartyStatus_ = choice.records.savePartyStatus;
    playerName_ = party.LocalMember()->displayName;

    match.Config().Seed = choice.seed;
    match_ = &match;
    rejoin_ = setup.rejoin;
    announcedRoom_ = false;
    // Every kind of search is at hand; the link manager chooses the party's (the lobby search on local data,
    // the match's named room otherwise) and forwards the room to it alone.
    auto findMatch = std::make_unique<NewFindMatchMMM>(room_, party, botFill_, setup,
                                                       static_cast<uint32_t>(choice.seed), choice.player.trophies);
    auto crossMatch = std::make_unique<NewCrossMatchMakingManager>(room_, party, botFill_, setup);
    auto customMatch = std::make_unique<CustomModeMMM>(room_, party, botFill_, setup);
    link_.Manager().AddMatchMakingManager(*findMatch);
    link_.Manager().AddMatchMakingManager(*crossMatch);
    link_.Manager().AddMatchMakingManager(*customMatch);
    findMatch_ = std::move(findMatch);
    crossMatch_ = std::move(crossMatch);
    customMatch_ = std::move(customMatch);
    matchmaking_ = link_.Manager().SetMatchMakingManager(searchMode);
    if (!matchmaking_) throw std::logic_error(fmt::format("no search for {}", Base::EnumToString(searchMode)));
    // The relay's announcement of the match may come in the same service as the start flag.
    if (party_) transport_ = std::make_unique<Realtime::MatchTransport>(room_);
    if (!matchmaking_->FindRoom())
        Abandon(party_ ? "the room server could not be dialled" : "the offline room could not be opened");
    if (party_) {
        phase_ = Phase::Party;
        deadline_ = DeadlineIn(kOnlineWaitSeconds);
        return;
    }
    // Alone with bots: the room host of offline mode answers within a few services, and the bots come once
    // the room's bot time is up, on the search's clock.
    phase_ = Phase::Offline;
    offlineUntil_ = Clock() + kOfflineStartSeconds;
}

double MatchRoad::Clock() const {
    if (clock_) return clock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void MatchRoad::FinishOffline() {
    TakeMatchmakingResult();
    matchmaking_->ResetData();
    // The match runs on its own; the offline room closes so that the next match opens a fresh one.
    room_.Disconnect();
    for (int i = 0; i < kMaxServices && room_.State() != Realtime::ClientState::Disconnected; ++i) room_.Service();
    room_.Service();
    matchmaking_->Listen(false);
    matchmaking_ = nullptr;
    phase_ = Phase::Done;
}

Lockstep::RuntimePlayer MatchRoad::Enter(Lockstep::MatchAssembly& match, const MatchChoice& choice) {
    Begin(match, choice);
    while (!Step()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return local_;
}

void MatchRoad::ResetMatchmaking() {
    if (NewMatchMakingManager* current = link_.Manager().GetMatchMMCur()) current->ResetData();
}

bool MatchRoad::RejoinRoom(const std::string& roomName) {
    return rejoin_ && matchmaking_ && matchmaking_->RejoinRoom(roomName);
}

bool MatchRoad::Step() {
    switch (phase_) {
        case Phase::Idle:
            return false;
        case Phase::Done:
            return true;
        case Phase::Offline:
            room_.Service();
            matchmaking_->SelfUpdate();
            if (!matchmaking_->Started() && matchmaking_->Failure().empty() && Clock() < offlineUntil_) return false;
            FinishOffline();
            return true;
        case Phase::Party:
            room_.Service();
            // The link's waits, and the search's own.
            link_.Manager().Update();
            // The link manager gave up on the server (a new player's first watch, or anyone's second): a party
            // cannot gather offline, and the match is played on local data instead.
            if (room_.OfflineMode()) throw std::runtime_error("the room server did not answer in time; offline");
            if (!announcedRoom_ && room_.InRoom()) {
                announcedRoom_ = true;
                std::printf("online: in room %s, waiting for %d players\n", party_->name.c_str(),
                            party_->matchPlayers > 0 ? party_->matchPlayers : party_->size);
                std::fflush(stdout);
            }
            if (!matchmaking_->Started() && matchmaking_->Failure().empty()) {
                if (std::chrono::steady_clock::now() > deadline_)
                    Abandon(fmt::format("the party's {} members never all reached the room", party_->size));
                return false;
            }
            TakeMatchmakingResult();
            AskRelay();
            phase_ = Phase::Relay;
            deadline_ = DeadlineIn(kOnlineWaitSeconds);
            [[fallthrough]];
        case Phase::Relay:
            room_.Service();
            if (!transport_->Started()) {
                if (!room_.InRoom() || std::chrono::steady_clock::now() > deadline_)
                    Abandon("the match relay never started the match");
                return false;
            }
            TakeRelayStart();
            // A rejoin among other players asks the master for its verified frame; without a fitting answer
            // in time, the match is simulated again from tick 0.
            if (!rejoin_ || match_->Config().players.size() < 2) {
                Finish();
                return true;
            }
            snapshotRequest_ =
                std::make_unique<SnapshotRequest>(room_, SnapshotExpectation{.mapGuid = match_->MapFile(),
                                                                             .seed = match_->Config().Seed,
                                                                             .playerCount = started_->playerCount});
            phase_ = Phase::Snapshot;
            deadline_ = DeadlineIn(SnapshotRequest::MAX_TIME_WAIT_RESPONSE);
            [[fallthrough]];
        case Phase::Snapshot: {
            room_.Service();
            const std::optional<SerializableFrame>& answer = snapshotRequest_->Received();
            if (!answer && room_.InRoom() && std::chrono::steady_clock::now() < deadline_) return false;
            if (answer) {
                started_->snapshot = answer->serializedFrame;
                transport_->ResumeFrom(answer->frameNumber);
            }
            std::printf("online: rejoined %s\n",
                        answer ? fmt::format("from tick {}", answer->frameNumber).c_str() : "from tick 0");
            snapshotRequest_.reset();
            Finish();
            return true;
        }
    }
    return false;
}

void MatchRoad::TakeMatchmakingResult() {
    NewMatchMakingManager& matchmaking = *matchmaking_;
    if (!matchmaking.Failure().empty()) throw MatchStartAbandoned(matchmaking.Failure());
    if (!matchmaking.Started()) Abandon("the offline room never started the match");
    Lockstep::RuntimeConfig& config = match_->Config();
    config.players = matchmaking.config().players;
    config.bots = matchmaking.config().bots;
    config.countPlayer = matchmaking.config().countPlayer;
    config.countBot = matchmaking.config().countBot;
    local_ = matchmaking.Players()[static_cast<size_t>(matchmaking.mainPlayerIndex())];
}

void MatchRoad::AskRelay() {
    // The master starts the relay's match with its own configuration, which the relay then imposes on
    // everybody: one seed, one line-up.
    if (!rejoin_ && room_.IsMasterClient() &&
        !transport_->StartMatch(static_cast<int32_t>(matchmaking_->Players().size()),
                                Lockstep::RuntimeConfig::ToByteArray(match_->Config()), matchmaking_->SlotActors()))
        Abandon("the match relay could not be asked to start the match");
}

void MatchRoad::TakeRelayStart() {
    const Realtime::Msg::MatchStarted& started = *transport_->Started();
    if (started.Slot != local_.index)
        Abandon(
            fmt::format("the relay seats this player in slot {}, the room at index {}", started.Slot, local_.index));
    Lockstep::RuntimeConfig imposed;
    try {
        imposed = Lockstep::RuntimeConfig::FromByteArray(started.RuntimeConfig);
    } catch (const std::exception& e) {
        Abandon(fmt::format("the relay's configuration does not read: {}", e.what()));
    }
    Lockstep::RuntimeConfig& config = match_->Config();
    // Every device plays the master's rows or none: a game holding other tables than the match leaves it.
    if (imposed.tablesVersion != config.tablesVersion)
        Abandon(fmt::format("the match plays the tables of version {}, this game holds those of version {}",
                            imposed.tablesVersion, config.tablesVersion));
    // Names are shown only and never travel in the configuration: each place keeps the name its room record
    // gave it (the account's name of a player, the profile's of a bot).
    std::map<int32_t, std::string> names;
    for (const auto* list : {&config.players, &config.bots})
        for (const Lockstep::RuntimePlayer& p : *list) names[p.index] = p.PlayerName;
    for (auto* list : {&imposed.players, &imposed.bots})
        for (Lockstep::RuntimePlayer& p : *list)
            if (auto name = names.find(p.index); name != names.end() && p.PlayerName.empty())
                p.PlayerName = name->second;
    config.Seed = imposed.Seed;
    config.players = imposed.players;
    config.bots = imposed.bots;
    config.countPlayer = imposed.countPlayer;
    config.countBot = imposed.countBot;
    started_ = OnlineMatch{.link = transport_.get(),
                           .room = &room_,
                           .slot = started.Slot,
                           .playerCount = started.PlayerCount,
                           .runtimeConfig = started.RuntimeConfig,
                           .rejoin = rejoin_};
    if (const Realtime::RoomInfo* room = room_.CurrentRoom())
        for (int32_t actor : matchmaking_->SlotActors()) {
            auto player = room->Players.find(actor);
            started_->slotAccounts.push_back(player != room->Players.end() ? player->second.UserId : std::string());
        }
}

void MatchRoad::Finish() {
    const Realtime::Msg::MatchStarted& started = *transport_->Started();
    // Whoever watches the run (a person, a test driving several devices) learns where this device plays.
    std::printf("online: room %s, slot %d of %d, actor %d%s\n", party_->name.c_str(), started.Slot, started.PlayerCount,
                room_.LocalPlayer() ? room_.LocalPlayer()->ActorNumber : 0, room_.IsMasterClient() ? ", master" : "");
    // The configuration the relay imposed, by a digest of its bytes: every device of the match prints the same.
    uint64_t digest = 14695981039346656037ull;
    for (uint8_t byte : started.RuntimeConfig) digest = (digest ^ byte) * 1099511628211ull;
    const Lockstep::RuntimeConfig& config = match_->Config();
    std::printf("online: configuration %016llx, %d players and %d bots\n", static_cast<unsigned long long>(digest),
                static_cast<int>(config.countPlayer), static_cast<int>(config.countBot));
    std::fflush(stdout);
    phase_ = Phase::Done;
    // The match has begun: its room's callbacks are the match's now.
    matchmaking_->Listen(false);
    matchmaking_ = nullptr;
    // This player's own record, as the relay's configuration holds it.
    for (const Lockstep::RuntimePlayer& p : match_->Config().players)
        if (p.index == local_.index) {
            local_ = p;
            PrintPlayedHero(*match_, local_);
            if (party_->custom) PrintSides();
            return;
        }
    Abandon("the relay's configuration leaves this player out");
}

void MatchRoad::PrintSides() const {
    // A custom battle's sides as the match holds them: players and bots of blue and red, and this player's.
    int32_t players[2] = {0, 0}, bots[2] = {0, 0};
    const Lockstep::RuntimeConfig& config = match_->Config();
    for (const Lockstep::RuntimePlayer& p : config.players) ++players[p.teamId == Lockstep::TeamId::BLUE ? 0 : 1];
    for (const Lockstep::RuntimePlayer& p : config.bots) ++bots[p.teamId == Lockstep::TeamId::BLUE ? 0 : 1];
    std::printf("online: sides, mine %d, blue %d players and %d bots, red %d players and %d bots\n",
                static_cast<int>(local_.teamId), players[0], bots[0], players[1], bots[1]);
    std::fflush(stdout);
}

}  // namespace Game
