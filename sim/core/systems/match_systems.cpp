/*
 * Builds the ordered system list of a match, creates its frames and runs the systems tick by tick.
 * A system's place in the list is also its bit in the frame's Systems set, so which systems are
 * enabled is part of the frame, while the system objects belong to the match. CreateFrame stores
 * the match as the frame's hooks; MatchOf reads them back, and the signals, events and rules are
 * reached that way. The constructors reject a bad configuration by throwing, whereas a system that
 * throws a standard exception later is logged and the others carry on.
 */
#include "sim/core/systems/match_systems.h"

#include <fmt/format.h>

#include <typeinfo>

#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/systems/bot_control_system.h"
#include "sim/core/systems/combat_systems.h"
#include "sim/core/systems/engine_step_systems.h"
#include "sim/core/systems/game_system.h"
#include "sim/core/systems/hero_system.h"
#include "sim/core/systems/map_systems.h"
#include "sim/core/systems/player_commands.h"

namespace Lockstep {
namespace {

// Creates the systems in the order of the template arguments, which becomes their update order. A
// type that can be built from the match geometry receives it; the others are built without
// arguments.
template <typename... Systems>
std::vector<std::unique_ptr<SystemBase>> ListOf(const MatchGeometry& geometry) {
    std::vector<std::unique_ptr<SystemBase>> list;
    auto add = [&]<typename T>() {
        if constexpr (std::is_constructible_v<T, const MatchGeometry&>) {
            list.push_back(std::make_unique<T>(geometry));
        } else {
            list.push_back(std::make_unique<T>());
        }
    };
    (add.template operator()<Systems>(), ...);
    return list;
}

}  // namespace

// The lists differ in order as well as in content: BotControlSystem runs before EntityAttrSystem
// in TEAM_COLLECT_STAR but after GameSystem in KING. Moving an entry changes which systems see
// this tick's changes and which see them a tick later.
std::vector<std::unique_ptr<SystemBase>> SystemSetup::CreateSystems(InGameMode mode, const MatchGeometry& geometry) {
    switch (mode) {
        case InGameMode::TEAM_COLLECT_STAR:
            return ListOf<PhysicsStepSystem, HeroSystem, NavigationStepSystem, EnviromentSystem, BulletSystem,
                          HeroComponentSystem, BaseItemSystem, BotControlSystem, EntityAttrSystem, SkillSystem,
                          SkillButtonSystem, InvisibleSystem, BaseZoneSystem, GameSystem, HandleCommandSystem>(
                geometry);
        case InGameMode::KING:
            return ListOf<PhysicsStepSystem, HeroSystem, NavigationStepSystem, EnviromentSystem, BulletSystem,
                          HeroComponentSystem, BaseItemSystem, EntityAttrSystem, SkillSystem, SkillButtonSystem,
                          InvisibleSystem, GameSystem, BotControlSystem, HandleCommandSystem>(geometry);
        // Any mode not named above, including one added to the enum later, gets this list with
        // bombs and boxes but without EnviromentSystem.
        default:
            return ListOf<PhysicsStepSystem, HeroSystem, NavigationStepSystem, BulletSystem, HeroComponentSystem,
                          SurvivalBoomSystems, BoxItemSystem, BotControlSystem, BaseItemSystem, EntityAttrSystem,
                          SkillSystem, SkillButtonSystem, InvisibleSystem, BaseZoneSystem, GameSystem,
                          HandleCommandSystem>(geometry);
    }
}

std::vector<std::unique_ptr<SystemBase>> SystemSetup::CreateSystems(const RuntimeConfig& config,
                                                                    const AssetDatabase& assets,
                                                                    const MatchGeometry& geometry) {
    // The mode is stored in this asset, so without it no list can be chosen.
    const BaseGameData* gameData = config.gameConfig.Instance(assets);
    if (!gameData) {
        throw MatchSetupError(fmt::format("the game-mode data \"{}\" is not loaded", config.gameConfig.Guid));
    }
    return CreateSystems(gameData->gameMode, geometry);
}

// The checks run while the argument for the other constructor is being made. A failed one throws
// before any member exists, so no half-built match is left behind.
MatchSystems::MatchSystems(const MatchSetup& setup, const AssetDatabase& assets)
    : MatchSystems(setup, [&] {
          if (!setup.Config) throw MatchSetupError("a match needs its runtime configuration");
          const RuntimeConfig& config = *setup.Config;
          // The empty test has to come first, as front() on an empty vector is undefined. Just the
          // first hero configuration is checked here.
          if (config.heroConfigs.empty() || !config.heroConfigs.front().Instance(assets)) {
              throw MatchSetupError("the configuration names no loaded hero configuration");
          }
          const MapAsset* map = config.Map.Instance(assets);
          if (!map || !map->UserAsset.Instance(assets)) {
              throw MatchSetupError(fmt::format("the map \"{}\" has no spawner data", config.Map.Guid));
          }
          // Bots are steered through this agent configuration; without it they could never move.
          if (!config.bots.empty() && !assets.FindByPath<NavMeshAgentConfig>("bot_agent1")) {
              throw MatchSetupError("the match has bots but no agent configuration at \"bot_agent1\"");
          }
          return SystemSetup::CreateSystems(config, assets, setup.Geometry);
      }()) {}

MatchSystems::MatchSystems(const MatchSetup& setup, std::vector<std::unique_ptr<SystemBase>> systems)
    : setup_(setup), systems_(std::move(systems)) {
    // Keeps the runtime indices, which serve as bit numbers, within 0 to 255.
    if (systems_.size() > 256) throw MatchSetupError("a system list holds at most 256 systems");
    for (size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->runtimeIndex_ = static_cast<int32_t>(i);
        // list_ holds plain pointers to objects owned by systems_, so systems_ must not lose an
        // entry while list_ is in use.
        list_.push_back(systems_[i].get());
    }
    // Has to follow the loop, because the receivers are gathered from the filled list.
    receivers_.Build(list_);
    pools_.Reserve();
}

MatchSystems::~MatchSystems() = default;

std::unique_ptr<Frame> MatchSystems::CreateFrame(const FrameContext& context) {
    FrameSetup frameSetup;
    frameSetup.runtimeConfig = setup_.Config;
    // The frame keeps a plain pointer to this match, so the match must outlive the frames it
    // creates.
    frameSetup.hooks = this;
    frameSetup.log = setup_.Log;
    frameSetup.modeServices = setup_.Modes;
    frameSetup.combatLinks = setup_.Links;
    frameSetup.physicsSettings = setup_.Physics;
    frameSetup.crossPlatformChecksum = setup_.CrossPlatformChecksum;
    for (SystemBase* system : list_) {
        if (system->StartEnabled()) frameSetup.startEnabledSystems.Set(system->RuntimeIndex());
    }
    auto frame = std::make_unique<Frame>(context, frameSetup);
    // Systems that start disabled are initialised too. A standard exception from one OnInit is
    // logged, and the systems after it still start.
    for (SystemBase* system : list_) {
        try {
            system->OnInit(*frame);
        } catch (const std::exception& e) {
            frame->LogError(fmt::format("{} could not start: {}", system->Name(), e.what()));
        }
    }
    // Whatever the start destroyed is freed before the first tick.
    frame->PostSimulateCleanup();
    return frame;
}

FrameFactory MatchSystems::Factory() {
    // The factory captures this match by pointer and must not be called after the match is gone.
    return [this](const FrameContext& context) -> std::unique_ptr<FrameBase> { return CreateFrame(context); };
}

void MatchSystems::OnEntityCreated(Frame& f, Entity& entity) { Signals(f).OnEntityCreated(entity); }

void MatchSystems::OnEntityDestroy(Frame& f, Entity& entity) { Signals(f).OnEntityDestroy(entity); }

void MatchSystems::OnPlayerDataSet(Frame& f, int32_t player) {
    Signals(f).OnPlayerDataSet(PlayerRef::FromSlot(player));
}

void MatchSystems::RunSystems(Frame& f) {
    for (SystemBase* system : list_) {
        // Asked right before each update, so a system switched off by an earlier one is skipped in
        // the same tick, while one switched off by a later system has already run.
        if (!IsEnabled(f, *system)) continue;
        try {
            system->Update(f);
        } catch (const std::exception& e) {
            f.LogError(fmt::format("{} failed in tick {}: {}", system->Name(), f.Number(), e.what()));
        } catch (...) {
            f.LogError(fmt::format("{} failed in tick {}", system->Name(), f.Number()));
        }
    }
}

void MatchSystems::SetEnabled(Frame& f, SystemBase& system, bool enabled) {
    // Setting the state a system already has does nothing, so OnEnabled and OnDisabled run on real
    // changes alone.
    if (IsEnabled(f, system) == enabled) return;
    if (enabled) {
        // The bit is written before the hook is called, so code in the hook that asks IsEnabled
        // sees the new state.
        f.Global().Systems.Set(system.RuntimeIndex());
        system.OnEnabled(f);
    } else {
        f.Global().Systems.Clear(system.RuntimeIndex());
        system.OnDisabled(f);
    }
}

bool MatchSystems::IsEnabled(const Frame& f, const SystemBase& system) const {
    return f.Global().Systems.IsSet(system.RuntimeIndex());
}

MatchSystems& MatchOf(const Frame& f) {
    // Asked for many times a tick: the exact type is compared first, which costs no walk of the bases.
    FrameHooks* hooks = f.Hooks();
    if (hooks && typeid(*hooks) == typeid(MatchSystems)) return static_cast<MatchSystems&>(*hooks);
    // Reached by a frame without hooks, for which the cast gives null and the throw follows, and
    // by hooks of another type, including one derived from MatchSystems.
    auto* match = dynamic_cast<MatchSystems*>(hooks);
    if (!match) throw std::logic_error("the frame belongs to no match");
    return *match;
}

FrameSignals Signals(Frame& f) { return FrameSignals(f, MatchOf(f).Receivers()); }

FrameEvents Events(Frame& f) { return FrameEvents(f, MatchOf(f).Pools()); }

// The constructors do not test the rules, so a missing set shows up here at its first use. Thrown
// from a system's Update, the exception ends that system's tick and is logged by RunSystems.
const HeroRules& HeroRulesOf(const Frame& f) {
    const HeroRules* rules = MatchOf(f).Rules().Heroes;
    if (!rules) throw std::logic_error("the match has no hero rules");
    return *rules;
}

const SkillRules& SkillRulesOf(const Frame& f) {
    const SkillRules* rules = MatchOf(f).Rules().Skills;
    if (!rules) throw std::logic_error("the match has no skill rules");
    return *rules;
}

const BotRules& BotRulesOf(const Frame& f) {
    const BotRules* rules = MatchOf(f).Rules().Bots;
    if (!rules) throw std::logic_error("the match has no bot rules");
    return *rules;
}

const BaseGameData* GameDataOf(const Frame& f) {
    const AssetRefBaseGameData ref = f.Global().gameController._gameData;
    // The reference in the frame wins as soon as it is set, even if its asset cannot be found: the
    // result is then null. The configuration is used just while the reference is still empty.
    if (!ref.IsNone()) return f.FindAsset(ref);
    if (!f.RuntimeConfig() || !f.Assets()) return nullptr;
    return f.RuntimeConfig()->gameConfig.Instance(*f.Assets());
}

// For callers that cannot work without the data; GameDataOf is the variant that returns null.
const BaseGameData& RequireGameData(const Frame& f) {
    const BaseGameData* data = GameDataOf(f);
    if (!data) throw std::logic_error("the match has no game-mode data");
    return *data;
}

const NavMeshAgentConfig* BotAgentConfig(const Frame& f) {
    // This path must match the one checked in the constructor. The result is null when the frame
    // has no asset database or the asset is not loaded.
    return f.Assets() ? f.Assets()->FindByPath<NavMeshAgentConfig>("bot_agent1") : nullptr;
}

}  // namespace Lockstep
