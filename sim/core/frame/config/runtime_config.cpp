/*
 * Turns a match configuration or a single participant into a bit stream and back, and finds linked
 * hero and skill assets by type. One Serialize routine serves both directions, so the order of its
 * calls is the wire format and must be the same on both ends. Counts are checked before a list is
 * sized from them. The byte-array functions wrap these routines: writing works on a copy, and
 * reading fills a local object that is returned only if nothing threw.
 */
#include "sim/core/frame/config/runtime_config.h"

#include <fmt/format.h>

#include "sim/core/frame/assets/data_asset.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {
namespace {

// An enumeration that travels in `Bits` bits; a read refuses values outside the set.
template <typename Narrow, typename E, typename Valid>
void SerializeChecked(BitStream& s, E& value, const char* what, Valid valid) {
    // When reading, this initial value is simply overwritten by the next call; when writing, it is
    // what goes out.
    auto narrow = static_cast<Narrow>(value);
    s.Serialize(narrow);
    if (s.Reading()) {
        // Tested on the raw number before the cast, so a refused value never reaches the caller's
        // field.
        if (!valid(static_cast<int32_t>(narrow))) {
            throw ConfigError(fmt::format("runtime player: {} {} is not a known value", what, narrow));
        }
        value = static_cast<E>(narrow);
    }
}

template <typename Link>
void SerializeLinks(BitStream& s, std::vector<Link>& links, const char* what) {
    // The count goes first because the reader needs it to size the list before the GUIDs arrive.
    auto count = static_cast<int32_t>(links.size());
    if (s.Writing() && count > RuntimeConfig::kMaxLinks) {
        throw ConfigError(
            fmt::format("runtime config: {} {} links, more than {}", count, what, RuntimeConfig::kMaxLinks));
    }
    s.Serialize(count);
    if (s.Reading()) {
        // The count is signed, so both ends are tested: -1 turned into a size_t would ask for an
        // enormous list. 512 passes, 513 is refused.
        if (count < 0 || count > RuntimeConfig::kMaxLinks) {
            throw ConfigError(fmt::format("runtime config: {} link count {} is outside 0..{}", what, count,
                                          RuntimeConfig::kMaxLinks));
        }
        // Sizes the list with empty links, so the loop below can fill them when reading and send
        // the existing ones when writing.
        links.assign(static_cast<size_t>(count), Link{});
    }
    for (auto& link : links) SerializeString(s, link.Guid, RuntimeConfig::kMaxGuidLength);
}

void SerializeParticipants(BitStream& s, uint8_t& count, std::vector<RuntimePlayer>& list) {
    if (s.Writing()) {
        // Checked before the narrowing below, where a list of 256 would otherwise be sent as a
        // count of 0.
        if (list.size() > RuntimePlayer::kMaxParticipants) {
            throw ConfigError(fmt::format("runtime config: {} participants, more than {}", list.size(),
                                          RuntimePlayer::kMaxParticipants));
        }
        count = static_cast<uint8_t>(list.size());
    }
    s.Serialize(count);
    if (s.Reading()) {
        if (count > RuntimePlayer::kMaxParticipants) {
            throw ConfigError(
                fmt::format("runtime config: {} participants, more than {}", count, RuntimePlayer::kMaxParticipants));
        }
        // Starts from default participants, so fields that do not travel, such as PlayerName, hold
        // their defaults after a read.
        list.assign(count, RuntimePlayer{});
    }
    for (auto& player : list) player.Serialize(s);
}

}  // namespace

// The fields add up to 97 bits: 32 for index, 32 for hero type, two skill types and team, 1 for
// isBot, 8 for the bot level and 24 for the three levels.
void RuntimePlayer::Serialize(BitStream& s) {
    s.Serialize(index);
    SerializeChecked<uint8_t>(s, heroType, "hero type", [](int32_t v) { return v >= 0 && v < kHeroTypeCount; });
    SerializeChecked<uint8_t>(s, skillType1, "skill type", IsKnownSkillType);
    SerializeChecked<uint8_t>(s, skillType2, "skill type", IsKnownSkillType);
    SerializeChecked<uint8_t>(s, teamId, "team", [](int32_t v) { return v >= 0 && v <= kTeamIdMax; });
    s.Serialize(isBot);
    SerializeChecked<uint8_t>(s, BotLevel, "bot level", [](int32_t v) { return v >= 0 && v <= kBotLevelMax; });
    s.Serialize(heroLevel);
    s.Serialize(skill1Level);
    s.Serialize(skill2Level);
}

std::vector<uint8_t> RuntimePlayer::ToByteArray() const {
    BitStream s;
    // Serialize is not const because it can also read into the object, so a const participant is
    // written through a copy.
    RuntimePlayer copy = *this;
    copy.Serialize(s);
    return s.TakeBytes();
}

RuntimePlayer RuntimePlayer::FromByteArray(std::span<const uint8_t> bytes) {
    BitStream s(bytes);
    RuntimePlayer player;
    player.Serialize(s);
    return player;
}

void RuntimeConfig::Serialize(BitStream& s) {
    s.Serialize(Seed);
    SerializeString(s, Map.Guid, kMaxGuidLength);
    SerializeString(s, SimulationConfig.Guid, kMaxGuidLength);
    s.Serialize(RecordingFlags);
    s.Serialize(tablesVersion);
    SerializeUserData(s);
}

// Leaves out the seed, map, simulation configuration, recording flags and table version, which
// Serialize handles before calling this.
void RuntimeConfig::SerializeUserData(BitStream& s) {
    SerializeLinks(s, heroConfigs, "hero configuration");
    SerializeLinks(s, skillConfigs, "skill configuration");
    SerializeString(s, gameConfig.Guid, kMaxGuidLength);
    SerializeParticipants(s, countBot, bots);
    SerializeParticipants(s, countPlayer, players);
    // Each list has passed its own limit of 12, but together they could reach 24: 7 players and 6
    // bots get this far and are refused as 13. The bytes are added as int, so the sum cannot wrap.
    if (s.Reading() && countBot + countPlayer > RuntimePlayer::kMaxParticipants) {
        throw ConfigError(fmt::format("runtime config: {} players and {} bots, more than {} participants", countPlayer,
                                      countBot, RuntimePlayer::kMaxParticipants));
    }
}

std::vector<uint8_t> RuntimeConfig::ToByteArray(const RuntimeConfig& config) {
    RuntimeConfig copy = config;
    // The combined limit for writing is tested here, before the first bit is written; Serialize
    // tests only each list when it writes.
    if (copy.players.size() + copy.bots.size() > RuntimePlayer::kMaxParticipants) {
        throw ConfigError(fmt::format("runtime config: {} participants, more than {}",
                                      copy.players.size() + copy.bots.size(), RuntimePlayer::kMaxParticipants));
    }
    BitStream s;
    copy.Serialize(s);
    return s.TakeBytes();
}

RuntimeConfig RuntimeConfig::FromByteArray(std::span<const uint8_t> bytes) {
    BitStream s(bytes);
    RuntimeConfig config;
    config.Serialize(s);
    return config;
}

// Links whose asset does not resolve are skipped in the search. The fallback may be of another
// hero type, and is null when there are no links or the first one does not resolve.
const HeroConfig* RuntimeConfig::GetHeroConfig(HeroType type, const AssetDatabase& db) const {
    for (const auto& link : heroConfigs) {
        const HeroConfig* config = link.Instance(db);
        if (config && config->heroType == type) return config;
    }
    return heroConfigs.empty() ? nullptr : heroConfigs.front().Instance(db);
}

std::string RuntimeConfig::GetHeroConfigLink(HeroType type, const AssetDatabase& db) const {
    for (const auto& link : heroConfigs) {
        const HeroConfig* config = link.Instance(db);
        if (config && config->heroType == type) return link.Guid;
    }
    // Returns the first GUID even if its asset does not resolve, where GetHeroConfig gives null;
    // with no links the result is an empty string.
    return heroConfigs.empty() ? std::string() : heroConfigs.front().Guid;
}

const SkillData* RuntimeConfig::GetSkillConfig(SkillType type, const AssetDatabase& db) const {
    for (const auto& link : skillConfigs) {
        const SkillData* data = link.Instance(db);
        if (data && data->skillType == type) return data;
    }
    // No fallback here, unlike for heroes, so callers must handle null.
    return nullptr;
}

std::string RuntimeConfig::GetSkillConfigLink(SkillType type, const AssetDatabase& db) const {
    for (const auto& link : skillConfigs) {
        const SkillData* data = link.Instance(db);
        if (data && data->skillType == type) return link.Guid;
    }
    // With links for two skills and a request for a third, this gives the first link's GUID while
    // GetSkillConfig gives null, so a non-empty result does not prove that the type was found.
    return skillConfigs.empty() ? std::string() : skillConfigs.front().Guid;
}

}  // namespace Lockstep
