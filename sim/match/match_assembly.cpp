/*
 * Builds one match in two stages. The constructors load the bundle into the roster, settle a
 * runtime configuration and run Assemble, which resolves the links and bakes the map; Start then
 * checks the participants, freezes the assets and creates the systems that NewFrame draws on.
 * Changes to the assets, such as PlayTables, belong between the two. Content or a line-up that
 * cannot be played is refused by exception, so the failure comes before the first frame.
 */
#include "sim/match/match_assembly.h"

#include <fmt/format.h>

#include <stdexcept>

#include "sim/bots/brain/hero_brain.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/records/constant.h"
#include "sim/match/match_assets.h"

namespace Lockstep {
namespace {

// A map's spawners: where things stand comes from its grid, what stands
// there (the environment kinds) and how its bots think from the content's
// "<map>-objects" entry.
std::unique_ptr<SpawnersData> MapSpawners(const AssetDatabase& content, const std::string& mapGuid,
                                          const SpawnersData& baked) {
    // Works on a copy, so the baked map keeps its own spawners. Without an authored entry the copy
    // goes out just as baked.
    auto spawners = std::make_unique<SpawnersData>(baked);
    if (const auto* authored = content.FindByGuid<SpawnersData>(mapGuid + "-objects")) {
        spawners->enviromentConfigs = authored->enviromentConfigs;
        spawners->DataBot = authored->DataBot;
    }
    return spawners;
}

// Bot data that would leave a bot without brain logic or goals is refused
// here, naming the map, rather than found by a bot in the middle of a match.
void CheckBotData(const AssetDatabase& content, const SpawnersData& spawners, const std::string& mapGuid,
                  InGameMode mode) {
    try {
        // Turns the validator's invalid_argument into the runtime_error that the constructors
        // promise for content they cannot use.
        ValidateBotData(spawners.DataBot, content, mode);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(fmt::format("map \"{}\": {}", mapGuid, e.what()));
    }
}

// A bot plans its attacks with the data of the skills it was given, so a bot
// whose skill has none in the match's content is refused before the match
// starts rather than met by the bot in the middle of a fight.
void CheckBotSkills(const RuntimeConfig& config, const AssetDatabase& content) {
    for (const RuntimePlayer& bot : config.bots) {
        // NONE is an empty slot and passes. A bot with one real skill and one NONE is therefore
        // checked for the real one alone.
        for (SkillType type : {bot.skillType1, bot.skillType2}) {
            if (type == SkillType::NONE || config.GetSkillConfig(type, content)) continue;
            throw std::invalid_argument(fmt::format("bot \"{}\" (hero {}) has skill {} without skill data",
                                                    bot.PlayerName, static_cast<int>(bot.heroType),
                                                    static_cast<int>(type)));
        }
    }
}

const AssetRegistry& MatchRegistry() {
    // Built on the first call and shared by later matches; the language makes this initialisation
    // happen once even when two threads arrive together.
    static const AssetRegistry registry = [] {
        AssetRegistry r;
        RegisterMatchAssets(r);
        return r;
    }();
    return registry;
}

struct ModeEntry {
    const char* name;
    InGameMode mode;
};
// Both ModeName and ModeFromName read this table, so a new row serves both directions. The message
// in ModeFromName spells the names out by hand and has to be extended with it.
constexpr ModeEntry kModes[] = {{"team-star", InGameMode::TEAM_COLLECT_STAR},
                                {"king", InGameMode::KING},
                                {"solo", InGameMode::SOLO_SURVIVAL},
                                {"duo", InGameMode::DUAL_SURVIVAL},
                                {"squad", InGameMode::SQUAD_SURVIVAL}};

}  // namespace

bool IsSelectableSkill(SkillType type) {
    const auto n = static_cast<int32_t>(type);
    // Goes by the enum's numbers, so renumbering SkillType changes what is offered: 17 and 35
    // pass, while 0, 18 and 34 do not.
    return (n >= 1 && n <= 17) || n == 35;
}

// The assets are loaded first because both lists are derived from them. The lists are appended to
// and not cleared, so the roster should come in empty.
void LoadRoster(std::string_view bundleJson, const std::string& shownName, MatchRoster& roster) {
    try {
        roster.assets.LoadBundle(MatchRegistry(), std::string(bundleJson));
    } catch (const std::exception& e) {
        throw std::runtime_error(fmt::format("{}: {}", shownName, e.what()));
    }
    for (const HeroConfig* hero : roster.assets.AllOf<HeroConfig>()) roster.heroes.push_back(hero->heroType);
    for (const SkillData* skill : roster.assets.AllOf<SkillData>()) {
        // The number alone is not enough: a skill in the selectable range is still left out when
        // its data marks it as a fury.
        if (IsSelectableSkill(skill->skillType) && !skill->IsFurrySkill) roster.skills.push_back(skill->skillType);
    }
    if (roster.heroes.empty()) throw std::runtime_error(shownName + " has no hero configurations");
}

std::string ModeName(InGameMode mode) {
    for (const ModeEntry& e : kModes) {
        if (e.mode == mode) return e.name;
    }
    // A mode outside the table comes back as its number, which keeps error messages usable;
    // ModeFromName does not accept that number in return.
    return std::to_string(static_cast<int>(mode));
}

InGameMode ModeFromName(const std::string& name) {
    for (const ModeEntry& e : kModes) {
        if (name == e.name) return e.mode;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is no mode (team-star, king, solo, duo, squad)", name));
}

std::string MapFileOf(InGameMode mode) { return MakeModePreset(mode).mapFile; }

std::vector<HeroConfigLink> HeroLinksOf(const AssetDatabase& content) {
    std::vector<HeroConfigLink> links;
    for (const HeroConfig* hero : content.AllOf<HeroConfig>()) links.push_back({hero->Guid()});
    return links;
}

std::vector<SkillDataLink> SkillLinksOf(const AssetDatabase& content) {
    std::vector<SkillDataLink> links;
    for (const SkillData* skill : content.AllOf<SkillData>()) {
        // Wider than the roster's skill list: furies and skills outside the selectable range are
        // linked too.
        if (skill->skillType != SkillType::WEAPON_SKILL && skill->skillType != SkillType::NONE) {
            links.push_back({skill->Guid()});
        }
    }
    return links;
}

// Takes the mode's data and map from the preset but heroes and skills from the content, so the
// content must be loaded before this is called. Players and bots are left to the caller.
RuntimeConfig DefaultRuntimeConfig(InGameMode mode, const AssetDatabase& content) {
    const ModePreset preset = MakeModePreset(mode);
    RuntimeConfig config;
    config.heroConfigs = HeroLinksOf(content);
    config.skillConfigs = SkillLinksOf(content);
    config.gameConfig.Guid = preset.modeGuid;
    config.Map.Guid = preset.mapGuid;
    return config;
}

MatchAssembly::MatchAssembly(InGameMode mode, std::string_view assetsJson, std::string_view mapText,
                             const std::string& assetsName)
    : mode_(mode), layers_(TagManager::MatchLayers()) {
    LoadRoster(assetsJson, assetsName, roster_);
    // Has to follow LoadRoster, since the default links are listed from the assets it has just
    // loaded.
    config_ = DefaultRuntimeConfig(mode, roster_.assets);
    Assemble(mapText, assetsName);
}

MatchAssembly::MatchAssembly(InGameMode mode, RuntimeConfig base, std::string_view assetsJson, std::string_view mapText,
                             const std::string& assetsName)
    : mode_(mode), layers_(TagManager::MatchLayers()), config_(std::move(base)) {
    LoadRoster(assetsJson, assetsName, roster_);
    Assemble(mapText, assetsName);
}

// Checks the configuration's links first, then bakes the map, and last adds the match's own assets
// to the database, so a bad link is reported before any map work is done.
void MatchAssembly::Assemble(std::string_view mapText, const std::string& assetsName) {
    const auto* modeData = config_.gameConfig.Instance(roster_.assets);
    // Finding the asset is not enough, its mode must match too: an assembly for KING whose
    // configuration names SOLO_SURVIVAL data is refused with "has no king data".
    if (!modeData || modeData->gameMode != mode_) {
        throw std::runtime_error(
            fmt::format("{} has no {} data \"{}\"", assetsName, ModeName(mode_), config_.gameConfig.Guid));
    }
    for (const HeroConfigLink& hero : config_.heroConfigs)
        if (!hero.Instance(roster_.assets))
            throw std::runtime_error(fmt::format("{} has no hero configuration \"{}\"", assetsName, hero.Guid));
    for (const SkillDataLink& skill : config_.skillConfigs)
        if (!skill.Instance(roster_.assets))
            throw std::runtime_error(fmt::format("{} has no skill data \"{}\"", assetsName, skill.Guid));
    // The GUID is also the stem of two others: for a map "m" the authored entry is "m-objects" and
    // the spawners added below are "m-spawners".
    const std::string mapGuid = config_.Map.Guid;
    if (mapGuid.empty()) throw std::runtime_error(fmt::format("the {} match has no map", ModeName(mode_)));
    mapFile_ = MapFileOfGuid(mapGuid);
    if (mapFile_.empty()) throw std::runtime_error(fmt::format("no map file is known for the map \"{}\"", mapGuid));
    grid_ = ParseTextMap(mapText, mapFile_);
    baked_ = BakeTextMap(mapText, mapFile_);
    statics_ = StaticColliderSet(baked_.colliders);

    std::vector<std::pair<AssetSource, std::unique_ptr<Asset>>> batch;
    // The GUID is taken by value, so moving it into the batch leaves spawnersGuid intact for the
    // map's link and the lookup further down.
    auto add = [&](std::string guid, std::unique_ptr<Asset> asset) {
        batch.emplace_back(AssetSource{"sim", std::move(guid), "", ""}, std::move(asset));
    };
    const std::string spawnersGuid = mapGuid + "-spawners";
    add(spawnersGuid, MapSpawners(roster_.assets, mapGuid, baked_.spawners));
    auto map = std::make_unique<MapAsset>();
    map->UserAsset.Guid = spawnersGuid;
    add(mapGuid, std::move(map));
    roster_.assets.Add(std::move(batch));
    // Checks the merged spawners, the ones the match will use, and does so when there is an
    // authored entry for their bot data to come from.
    if (roster_.assets.FindByGuid<SpawnersData>(mapGuid + "-objects")) {
        CheckBotData(roster_.assets, *roster_.assets.FindByGuid<SpawnersData>(spawnersGuid), mapGuid, mode_);
    }
}

// Members go in reverse order of declaration, so systems_, declared last, is destroyed first,
// while the rules, configuration and geometry it was set up with still exist. Keep it last.
MatchAssembly::~MatchAssembly() = default;

void MatchAssembly::PlayTables(const MatchTables& tables) {
    // The version is recorded after the rows are applied, so a refused table leaves the
    // configuration's version as it was.
    ApplyMatchTables(roster_.assets, tables);
    config_.tablesVersion = tables.version;
}

void MatchAssembly::Start(SimLog& log) {
    // A Start refused for its participants leaves systems_ null and the assets unfrozen, so it can
    // be called again on a corrected configuration.
    if (systems_) throw std::logic_error("a match assembly starts once");
    const int32_t places = LineUp().places;
    const auto total = static_cast<int32_t>(config_.players.size() + config_.bots.size());
    // Too few heroes are accepted, too many are not: with 10 places, 4 players and 7 bots make 11
    // and are refused.
    if (total > places) {
        throw std::invalid_argument(fmt::format("{} heroes asked for, but the mode has {} places", total, places));
    }
    // Narrowed to eight bits after the check above, so the counts are already bounded by the
    // mode's places.
    config_.countPlayer = static_cast<uint8_t>(config_.players.size());
    config_.countBot = static_cast<uint8_t>(config_.bots.size());
    CheckBotSkills(config_, roster_.assets);
    // Comes after the checks and before the systems exist, so that they are built on assets that
    // no longer change.
    roster_.assets.Freeze();
    // The setup holds the addresses of config_, statics_, layers_ and the nav mesh, not copies, so
    // these members must stay in place; this is one reason the assembly cannot be copied.
    systems_ = std::make_unique<MatchSystems>(rules_.Setup(config_, {&statics_, &layers_, &baked_.navMesh}, &log),
                                              roster_.assets);
}

std::unique_ptr<Frame> MatchAssembly::NewFrame(const FrameContext& context) {
    if (!systems_) throw std::logic_error("a match assembly makes frames once started");
    return systems_->CreateFrame(context);
}

// The function captures this, so it must not be called after the assembly is gone. It may be taken
// before Start, as NewFrame checks for that at each call.
FrameFactory MatchAssembly::Factory() {
    // A frame keeps the runner's context, so the assets must be the runner's setting, not patched in here.
    return [this](const FrameContext& given) -> std::unique_ptr<FrameBase> {
        // Compares addresses, not contents: another database loaded from the same bundle is
        // refused as well.
        if (given.Assets != &roster_.assets) {
            throw std::invalid_argument("the runner of a match must be given the match's assets");
        }
        return NewFrame(given);
    };
}

}  // namespace Lockstep
