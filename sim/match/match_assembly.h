// One match put together from the built content, the same way on every
// device and in every tool: the mode's data, heroes and skills of the
// simulation's asset bundle, the mode's map baked from the text grid, and a
// runtime configuration that the caller fills (from a room, from bots, from a
// seed).
//
//   MatchAssembly match(mode, assetsJson, mapText, "team_star.txt");
//   match.Config().players.push_back(me);        // heroes, teams, bots
//   match.Start(log);                             // the rules; config is final now
//   runnerSettings.CreateFrame = match.Factory();
//   runnerSettings.Assets = &match.Assets();
//
// The assembly outlives every frame it makes. It reads no file: the caller hands
// it the bytes, so the game reads them from its bundles and the tools from disk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lockstep/assets/asset_database.h"
#include "platform/lockstep/runner/frame_base.h"
#include "sim/core/frame/config/runtime_config.h"
#include "sim/core/map/editor/text_map.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/core/systems/match_systems.h"
#include "sim/match/match_rule_set.h"
#include "sim/match/match_tables.h"

namespace Lockstep {

// The heroes and skills the built content offers a match.
struct MatchRoster {
    AssetDatabase assets;
    std::vector<HeroType> heroes;   // heroes with a configuration, in GUID order
    std::vector<SkillType> skills;  // selectable skills with data, in GUID order
};
// Reads the simulation's asset bundle through the match's registry. Throws
// std::runtime_error naming `shownName` for a refused bundle or one with no hero.
void LoadRoster(std::string_view bundleJson, const std::string& shownName, MatchRoster& roster);

// The skills a player picks for the two buttons; the others are furies and weapons.
bool IsSelectableSkill(SkillType type);

// A match links every hero configuration of the content and every skill and fury (weapons aside), so that a
// button finds its data by type: the hero and skill links of a runtime configuration.
std::vector<HeroConfigLink> HeroLinksOf(const AssetDatabase& content);
std::vector<SkillDataLink> SkillLinksOf(const AssetDatabase& content);

// What a mode plays when nobody configures it otherwise (the headless tools): the mode's data and map of its
// preset and every hero and skill of the content. Seed 0.
RuntimeConfig DefaultRuntimeConfig(InGameMode mode, const AssetDatabase& content);

class MatchAssembly {
public:
    // Throws std::runtime_error for content or a map it cannot use, a bundle
    // without the mode's data among them. This one plays the mode's defaults
    // (DefaultRuntimeConfig); the other starts from a configuration built
    // elsewhere, whose game data must be the mode's, whose links must all
    // name assets of the content, and whose map is baked from mapText.
    MatchAssembly(InGameMode mode, std::string_view assetsJson, std::string_view mapText,
                  const std::string& assetsName = "sim/assets.json");
    MatchAssembly(InGameMode mode, RuntimeConfig base, std::string_view assetsJson, std::string_view mapText,
                  const std::string& assetsName = "sim/assets.json");
    ~MatchAssembly();
    MatchAssembly(const MatchAssembly&) = delete;
    MatchAssembly& operator=(const MatchAssembly&) = delete;

    // The configuration to fill before Start: mode, map, seed and the hero
    // links are set; players and bots are the caller's.
    RuntimeConfig& Config() { return config_; }
    const RuntimeConfig& Config() const { return config_; }
    const MatchRoster& Roster() const { return roster_; }
    const AssetDatabase& Assets() const { return roster_.assets; }
    const BakedMap& Map() const { return baked_; }
    const TextMap& Grid() const { return grid_; }
    InGameMode Mode() const { return mode_; }
    const std::string& MapFile() const { return mapFile_; }
    ModeLineUp LineUp() const { return LineUpOf(mode_); }

    // An asset to change before Start (a template retimed for this match);
    // null once started, and for a GUID of no asset of that class.
    template <typename T>
    T* EditAsset(std::string_view guid) {
        return roster_.assets.EditByGuid<T>(guid);
    }

    // The hero rows the match plays by, written into its assets, and their version into its configuration;
    // before Start (std::logic_error after).
    void PlayTables(const MatchTables& tables);

    // Counts the participants and sets up the rules on the finished
    // configuration, and freezes the assets; call once, before the first frame.
    void Start(SimLog& log);
    bool Started() const { return systems_ != nullptr; }

    // A frame in its start state; needs Start.
    std::unique_ptr<Frame> NewFrame(const FrameContext& context);
    // The runner's factory: the runner's settings must give Assets() (a frame
    // made on other assets is refused with std::invalid_argument).
    FrameFactory Factory();

private:
    // The map of the configuration, baked from its text, and the checks of the links.
    void Assemble(std::string_view mapText, const std::string& assetsName);

    InGameMode mode_;
    std::string mapFile_;
    MatchRoster roster_;
    TextMap grid_;
    BakedMap baked_;
    StaticColliderSet statics_;
    PhysicsLayers layers_;
    RuntimeConfig config_;
    MatchRuleSet rules_;
    std::unique_ptr<MatchSystems> systems_;
};

// "team-star", "king", "solo", "duo", "squad": the modes as players and tools name them.
std::string ModeName(InGameMode mode);
// Throws std::invalid_argument for a name that is no mode.
InGameMode ModeFromName(const std::string& name);

// The map file a mode is played on (in the maps bundle and content/maps).
std::string MapFileOf(InGameMode mode);

}  // namespace Lockstep
