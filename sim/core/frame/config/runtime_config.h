// What a match is: map, game mode, the heroes and skills it may use, the human
// players and the bots, and the random seed. Every device starts its
// simulation from the same configuration bytes. RuntimePlayer is also the data
// a client sends into a running match when it joins.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/lockstep/serial/bit_stream.h"
#include "sim/core/frame/assets/data_asset.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {

class HeroConfig;
class SkillData;
class BaseGameData;
class MapAsset;
class SimulationConfig;

using HeroConfigLink = AssetLink<HeroConfig>;
using SkillDataLink = AssetLink<SkillData>;
using BaseGameDataLink = AssetLink<BaseGameData>;
using MapLink = AssetLink<MapAsset>;
using SimulationConfigLink = AssetLink<SimulationConfig>;

// Configuration bytes that cannot be read, or a configuration that cannot be written.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RuntimePlayer {
    static constexpr int kMaxParticipants = 12;

    std::string PlayerName;  // shown only; never travels
    int32_t index = 0;
    uint8_t skinIndex = 0;  // never travels
    Lockstep::HeroType heroType = HeroType::REDEMPTION_0a;
    SkillType skillType1 = SkillType::SHIELD;
    SkillType skillType2 = SkillType::SHIELD;
    TeamId teamId = TeamId::BLUE;
    bool isBot = false;
    Lockstep::BotLevel BotLevel = BotLevel::TUTORIAL;
    uint8_t heroLevel = 0;
    uint8_t skill1Level = 0;
    uint8_t skill2Level = 0;
    // The profile shown beside the name, as the room published it; never travels. Arena 0: none was given.
    uint8_t level = 0, arena = 0, star = 0, avatar = 0;

    // The participant record (97 bits). A read refuses values no hero, skill,
    // team or bot level has, with a ConfigError or StreamError.
    void Serialize(BitStream& s);
    void SerializeUserData(BitStream& s) { Serialize(s); }

    std::vector<uint8_t> ToByteArray() const;
    // Throws StreamError for too few bytes and ConfigError for bad values.
    static RuntimePlayer FromByteArray(std::span<const uint8_t> bytes);
};

class RuntimeConfig {
public:
    static constexpr int32_t kMaxLinks = 512;
    static constexpr uint32_t kMaxGuidLength = 256;

    std::vector<HeroConfigLink> heroConfigs;
    std::vector<SkillDataLink> skillConfigs;
    BaseGameDataLink gameConfig;
    uint8_t countPlayer = 0;
    uint8_t countBot = 0;
    std::vector<RuntimePlayer> players;
    std::vector<RuntimePlayer> bots;
    int32_t Seed = 0;
    MapLink Map;
    SimulationConfigLink SimulationConfig;
    Lockstep::RecordingFlags RecordingFlags = RecordingFlags::None;
    // The version of the hero table the match plays (MatchTables): 0 for the built content's own rows.
    uint32_t tablesVersion = 0;

    // Writing takes the participant counts from the arrays. Reading refuses
    // negative or oversized link counts and more than 12 participants with a
    // ConfigError (a short stream with a StreamError); read through
    // FromByteArray, so that a refusal leaves no half-read configuration.
    void Serialize(BitStream& s);
    void SerializeUserData(BitStream& s);

    static std::vector<uint8_t> ToByteArray(const RuntimeConfig& config);
    static RuntimeConfig FromByteArray(std::span<const uint8_t> bytes);

    // The first linked hero configuration of that type, else the first link's.
    const HeroConfig* GetHeroConfig(HeroType type, const AssetDatabase& db) const;
    std::string GetHeroConfigLink(HeroType type, const AssetDatabase& db) const;
    // The first linked skill data of that type, or null.
    const SkillData* GetSkillConfig(SkillType type, const AssetDatabase& db) const;
    // The first matching link's GUID, else the first link's.
    std::string GetSkillConfigLink(SkillType type, const AssetDatabase& db) const;
};

}  // namespace Lockstep
