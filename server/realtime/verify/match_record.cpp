/*
 * Compares a simulated match with what the backend arranged. Each check returns nothing when it
 * finds no breach, or else a sentence describing the first one it meets. ModeRefusal needs only
 * the mode and the record; LineUpRefusal needs the frame and the outcome read from that same
 * frame. It checks the players and their parties, then the numbers of heroes and teams, and last,
 * except in custom matches, the levels of heroes, skills and bots.
 */
#include "server/realtime/verify/match_record.h"

#include <fmt/format.h>

#include <algorithm>

#include "rules/bot_rows.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/modes/mode_presets.h"

namespace Server {

// A returned text means refusal, so callers must not read a filled optional as success.
std::optional<std::string> ModeRefusal(Lockstep::InGameMode played, const MatchRecord& record) {
    if (static_cast<int32_t>(played) == record.inGameMode) return std::nullopt;
    return fmt::format("its configuration plays mode {}, the backend matched mode {}", static_cast<int32_t>(played),
                       record.inGameMode);
}

namespace {

// The level a player may play an owned hero or skill at: what the backend holds, and 1 for one it does not own.
int32_t OwnedLevel(const std::map<std::string, std::map<int32_t, int32_t>>& levels, const std::string& player,
                   int32_t type) {
    // Never below 1: a stored level of 0 counts as 1, the same as a player or type with no entry.
    if (auto owned = levels.find(player); owned != levels.end())
        if (auto level = owned->second.find(type); level != owned->second.end()) return std::max(1, level->second);
    return 1;
}

// A player's hero or skill above the level the backend knows the player owns it at.
std::optional<std::string> HeroLevelRefusal(Lockstep::Frame& frame, const VerifiedMatch& outcome,
                                            const MatchRecord& record) {
    // Joins three sources for each hero. The slot leads to the account in the outcome, the hero's
    // index leads to the configured levels, and the account leads to the owned levels in the
    // record. Without a runtime config there are no levels to compare, and nothing is refused.
    const Lockstep::RuntimeConfig* config = frame.RuntimeConfig();
    if (!config) return std::nullopt;
    for (auto it = frame.GetAllHeroes(false); it.Next();) {
        const Lockstep::HeroFields& hero = it.Current->Fields;
        const int32_t slot = hero.Player.Slot();
        auto player = std::find_if(outcome.players.begin(), outcome.players.end(),
                                   [slot](const VerifiedPlayer& p) { return p.slot == slot; });
        // Bots and heroes nobody drove are not among the outcome's players, so they are passed
        // over here; BotRefusal looks at the bots.
        if (slot < 0 || player == outcome.players.end()) continue;
        auto entry = std::find_if(config->players.begin(), config->players.end(),
                                  [&](const Lockstep::RuntimePlayer& p) { return p.index == hero.index; });
        if (entry == config->players.end()) continue;
        const int32_t owned = OwnedLevel(record.heroLevels, player->playerId, static_cast<int32_t>(entry->heroType));
        if (entry->heroLevel > owned)
            return fmt::format("{} plays hero {} at level {}, above the {} it owns", player->playerId,
                               static_cast<int32_t>(entry->heroType), entry->heroLevel, owned);
        // Each skill is paired with its own level, so both go through the same test and the text
        // names the one that failed.
        for (const auto& [skill, level] :
             {std::pair{entry->skillType1, entry->skill1Level}, std::pair{entry->skillType2, entry->skill2Level}}) {
            const int32_t skillOwned = OwnedLevel(record.skillLevels, player->playerId, static_cast<int32_t>(skill));
            if (level > skillOwned)
                return fmt::format("{} plays skill {} at level {}, above the {} it owns", player->playerId,
                                   static_cast<int32_t>(skill), level, skillOwned);
        }
    }
    return std::nullopt;
}

// The master draws the bots from the bots' rows, so no bot plays above their top, and a player past its first
// battles meets bots of at least the bronze brain. Which row a bot was drawn from is not known here: a profile
// the master's device met in an earlier match keeps the star total it was made at.
std::optional<std::string> BotRefusal(Lockstep::Frame& frame, const MatchRecord& record) {
    const Lockstep::RuntimeConfig* config = frame.RuntimeConfig();
    if (!config) return std::nullopt;
    const Rules::BotRow top = Rules::BotTopLevels();
    // True only if every matched player has fought enough battles; one without an entry counts as
    // new. If the limit were 5, battles of 5 and 9 would pass, and 5 and 4 would not. The test for
    // an empty map is needed because all_of is true of an empty range.
    const bool pastFirstBattles =
        !record.partyOf.empty() && std::all_of(record.partyOf.begin(), record.partyOf.end(), [&](const auto& p) {
            auto played = record.battles.find(p.first);
            return played != record.battles.end() && played->second >= Rules::kBattlesWithBotsOnly;
        });
    for (const Lockstep::RuntimePlayer& bot : config->bots) {
        // The top levels are one ceiling for all bots, compared field by field; a level equal to
        // the top is allowed.
        if (bot.heroLevel > top.heroLevel)
            return fmt::format("bot {} plays hero {} at level {}, above the bots' top of {}", bot.index,
                               static_cast<int32_t>(bot.heroType), bot.heroLevel, top.heroLevel);
        if (bot.skill1Level > top.skill1Level || bot.skill2Level > top.skill2Level)
            return fmt::format("bot {} plays its skills at levels {} and {}, above the bots' top of {} and {}",
                               bot.index, bot.skill1Level, bot.skill2Level, top.skill1Level, top.skill2Level);
        // Relies on BotLevel's values being declared from weakest to strongest.
        if (pastFirstBattles && bot.BotLevel < Lockstep::BotLevel::BRONZE)
            return fmt::format("bot {} plays at bot level {}, below bronze, against players past their first battles",
                               bot.index, static_cast<int32_t>(bot.BotLevel));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LineUpRefusal(Lockstep::Frame& frame, const VerifiedMatch& outcome,
                                         const MatchRecord& record) {
    // The first member seen fixes the party's team, since emplace leaves an existing entry alone.
    // If party A is first met on team 1, a later member on team 2 is refused.
    std::map<std::string, int32_t> teamOfParty;
    for (const VerifiedPlayer& p : outcome.players) {
        auto party = record.partyOf.find(p.playerId);
        if (party == record.partyOf.end())
            return fmt::format("slot {} is driven by {}, whom the backend did not match", p.slot, p.playerId);
        // Custom matches may split a party, but the test above still holds for them: every listed
        // player must be one the backend matched.
        if (record.custom) continue;
        auto [team, fresh] = teamOfParty.emplace(party->second, p.team);
        if (!fresh && team->second != p.team)
            return fmt::format("the party {} is split between teams {} and {}", party->second, team->second, p.team);
    }
    const Lockstep::ModeLineUp lineUp = Lockstep::LineUpOf(static_cast<Lockstep::InGameMode>(outcome.inGameMode));
    std::map<int32_t, int32_t> heroesOfTeam;
    int32_t heroes = 0;
    // Counted from the frame, not from outcome.players, because that list leaves out the bots,
    // which take up places too.
    for (auto it = frame.GetAllHeroes(false); it.Next();) {
        ++heroesOfTeam[static_cast<int32_t>(it.Current->Fields.TeamId)];
        ++heroes;
    }
    // Only too many heroes are refused; a match with fewer than the mode's places passes.
    if (heroes > lineUp.places) return fmt::format("it holds {} heroes of the mode's {}", heroes, lineUp.places);
    // With 10 places and teams of 5 at most 10 / 5 = 2 teams may appear.
    if (static_cast<int32_t>(heroesOfTeam.size()) > lineUp.places / lineUp.teamSize)
        return fmt::format("it holds {} teams of the mode's {}", heroesOfTeam.size(), lineUp.places / lineUp.teamSize);
    // Still needed after the two totals: 6 heroes against 4 are 10 in 2 teams, yet one team is
    // over its 5.
    for (const auto& [team, count] : heroesOfTeam)
        if (count > lineUp.teamSize)
            return fmt::format("team {} holds {} heroes, a team of the mode {}", team, count, lineUp.teamSize);
    // The level checks come last, after the players and the sizes are known to fit, and custom
    // matches are exempt from them.
    if (!record.custom) {
        if (auto refused = HeroLevelRefusal(frame, outcome, record)) return refused;
        if (auto refused = BotRefusal(frame, record)) return refused;
    }
    return std::nullopt;
}

}  // namespace Server
