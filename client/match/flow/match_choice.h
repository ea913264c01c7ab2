// What the command line asks of a match: its mode, the local player's hero, skin, skills and side, and the
// seed of its bots and its simulation; and the graphics level it is drawn at. Beside the choice, three small
// parts the run fills: the tables it is played by, the run's parts it shares, and what it keeps and reports.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/data/config/graphics/graphics_manager.h"
#include "client/data/config/remote/remote_config.h"
#include "client/data/save/user_status.h"
#include "client/social/social.h"
#include "platform/engine/core/signal.h"
#include "sim/core/frame/config/runtime_config.h"

namespace Lockstep {
struct MatchRoster;
struct MatchTables;
}  // namespace Lockstep

namespace Game {

class AnalyticManager;
class ApplicationBot;
class ApplicationUser;
class AssetBundleManager;
class LockstepRuntimeConfig;
class RealtimeLink;
class SkillDataConfig;
class UserInGameHeroInfoManager;

// The tables a match is played by, as the run read them; each none plays the built content's own.
struct MatchContent {
    // What the match's runtime configuration is built from: the game data, map and links of its mode (the seed
    // stays the chosen one); none: the simulation's defaults of the mode, as the headless tools play it.
    const LockstepRuntimeConfig* runtimeConfig = nullptr;
    // The hero rows the match plays by, with their version; none: the built content's own (version 0).
    const Lockstep::MatchTables* tables = nullptr;
    // The skill table, whose roles the bots fill a team's gaps by; none: every skill counts as a damage skill.
    const SkillDataConfig* skillTable = nullptr;
    // The skin numbers the tables offer each hero (0 its own look); none: the skin is taken unchecked.
    const std::map<Lockstep::HeroType, std::vector<int32_t>>* offeredSkins = nullptr;
};

// The parts of the run a match shares with the ones before and after it; each none: the match makes its own
// or goes without.
struct MatchRunParts {
    // The run's bot profiles, so that a bot met once may be met again; none: each match makes its own.
    ApplicationBot* bots = nullptr;
    // The run's party layer, whose party plays again after its match; none: each match makes its own.
    NewPartyManager* parties = nullptr;
    // The run's realtime link, which each match's road borrows, pointed at its server; none: each road makes its
    // own.
    RealtimeLink* link = nullptr;
    // The system's pause notice, at which an online party's master hands its room on; none: the road hears none.
    Engine::Signal<bool>* pauseNotice = nullptr;
    // The run's bundle manager, whose loaders' headers have run: every player is prepared through it. None:
    // the match has loaders of its own over the mounted content.
    AssetBundleManager* assets = nullptr;
    // Where the road into the match reports its steps; may be null.
    AnalyticManager* analytics = nullptr;
    // The wait panel the search counts the places found on; none: no count is shown.
    MatchingTimeLeft* matchingWait = nullptr;
    // Seconds of the game's clock, which the search's waits (a local room's bot time) are measured on; none:
    // the steady clock.
    std::function<double()> clock;
};

// What the road keeps of the match in the player's files and tells the backend, and the player's levels it
// brings; each none: nothing is kept, and hero and skills are at level 1.
struct MatchRecords {
    // Keeps the match's room for a rejoin from the moment it is joined (an empty name forgets it), with the
    // time, whether the room was only just joined and its realtime region (-1: none).
    std::function<void(const std::string& roomName, int32_t timeStart, bool isJustJoined, int32_t region)>
        saveRoomStatus;
    // The main player's playing status, which becomes IN_BATTLE as the match starts.
    std::function<void(PlayerStatus)> changePlayerStatus;
    // Keeps the party the room's match is played by, as the room is joined.
    std::function<void(const PartyStatus&)> savePartyStatus;
    // The levels the local player brings, from the player's data, for the chosen hero and skills and the party's
    // mode.
    std::function<PlayerRoomProps(const InGameChooseInfo& info, GameMode partyMode)> localRoomRecord;
};

struct MatchChoice {
    Lockstep::InGameMode mode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    std::optional<Lockstep::HeroType> hero;  // none: the roster's first
    uint8_t skin = 0;
    std::vector<Lockstep::SkillType> skills;  // up to two; missing ones are drawn
    Lockstep::TeamId side = Lockstep::TeamId::BLUE;
    int32_t seed = 1;
    std::string playerName = "You";
    // The profile shown beside the player's name: level, arena and division star, and avatar.
    int32_t level = 1, arena = 1, star = 0, avatar = 0;
    // A party on a room server; none: the local party of one, offline.
    std::optional<OnlineParty> online;
    // Online: back into the party's running match, after this device lost its link.
    bool rejoin = false;
    // The player's own record, which the bots are chosen by: battles played (a new player whose dial of the
    // room server does not complete in time plays offline at once, a seasoned one dials again first), the final
    // score of its last early match, its win streak, highest arena and matchmaking trophies.
    PlayerMatchRecord player;
    // The remote configuration's lengths of a new player's first local battles; none: every match keeps its
    // mode's own.
    BattlesGameDataConfig firstBattles;
    // The remote configuration's heroes that bots of a new player's first matches are drawn from.
    std::vector<int32_t> randomHeroesPool;
    GraphicsType graphics = GraphicsType::HIGH;
    // The tutorial's battle: the player's hero gets the tutorial's own head start, whatever its record.
    bool tutorial = false;
    MatchContent content;
    MatchRunParts run;
    MatchRecords records;
};

// Reads the command line's words for a match into `choice`: the mode's name, a hero by its name with or
// without its suffix, in any case ("viper", "VIPER_0b"), skills as "A,B" by name or number, and the side as
// "blue", "red" or a team number. Answers what is wrong, or an empty text; a wrong hero or skill is told with
// the names the roster has, when it is given, else with every name there is.
std::string ReadMatchChoice(const std::string& mode, const std::string& hero, const std::string& skills,
                            const std::string& side, MatchChoice& choice,
                            const Lockstep::MatchRoster* roster = nullptr);
// Fills what the command line (`asked`) leaves open with the player's own choice: without a hero, the hero in use
// (the starter hero when the player may not play it) in its selected skin; without skills, the player's two.
// The command line's hero, skin and skills stay as they were asked.
void TakePlayersChoice(MatchChoice& choice, const MatchChoice& asked, ApplicationUser& user,
                       const UserInGameHeroInfoManager& saved);
// What of `choice` the content's roster lacks: its hero or a skill, told with the names the roster has; or an
// empty text.
std::string ChoiceOutsideRoster(const MatchChoice& choice, const Lockstep::MatchRoster& roster);
// A side the mode does not have (its sides are 1 to its number of teams), told with the sides it has; or an
// empty text.
std::string SideOutsideMode(const MatchChoice& choice);
// The mode of the party that plays the choice's match: a custom battle's, the one the online party was found
// for (a special event's), the tutorial's, or else the in-game mode's own.
GameMode PartyModeOf(const MatchChoice& choice);
// A skin the hero does not offer (0, its own look, it always has), told with the skins it offers; or an empty
// text.
std::string SkinOutsideHero(Lockstep::HeroType hero, int32_t skin,
                            const std::map<Lockstep::HeroType, std::vector<int32_t>>& offered);

}  // namespace Game
