// One match's system list and what its systems share: the signal receivers,
// the event pools, the rules of heroes, skills and bots, and the map's
// geometry. It is the frame's hooks: it raises the entity and player-data
// signals and runs the enabled systems in list order each tick, logging a
// system that throws before the next one runs. It outlives every frame it makes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/lockstep/navigation/nav_mesh.h"
#include "platform/lockstep/physics/physics_layers.h"
#include "platform/lockstep/physics/static_collider_set.h"
#include "sim/core/events/frame_events.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/frame_signals.h"
#include "sim/core/systems/match_rules.h"
#include "sim/core/systems/system_base.h"

namespace Lockstep {

class BaseGameData;
class NavMeshAgentConfig;
class CombatLinks;
class ModeServices;

// The map as the engine's steps see it; an absent part is an empty one.
struct MatchGeometry {
    const StaticColliderSet* Statics = nullptr;
    const PhysicsLayers* Layers = nullptr;
    const Lockstep::NavMesh* NavMesh = nullptr;
};

struct MatchSetup {
    const RuntimeConfig* Config = nullptr;
    MatchRules Rules;
    MatchGeometry Geometry;
    SimLog* Log = nullptr;
    // What the mode, item and map rules call on heroes, the controller and the view.
    ModeServices* Modes = nullptr;
    // What the hero rules reach of weapons, skills, the map, bots and the view.
    CombatLinks* Links = nullptr;
    PhysicsSettings Physics;
    bool CrossPlatformChecksum = false;
};

// Setting a match up refused: no game-mode data, no hero configuration, no map data.
class MatchSetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SystemSetup {
    // The ordered system list of a game mode: king, team star, or the survival
    // list for every other mode.
    static std::vector<std::unique_ptr<SystemBase>> CreateSystems(InGameMode mode, const MatchGeometry& geometry);
    // The list for the configuration's game-mode data; MatchSetupError when it does not resolve.
    static std::vector<std::unique_ptr<SystemBase>> CreateSystems(const RuntimeConfig& config,
                                                                  const AssetDatabase& assets,
                                                                  const MatchGeometry& geometry);
};

class MatchSystems final : public FrameHooks {
public:
    // Checks what a match cannot start without (game-mode data, a hero
    // configuration, the map's spawner data) and builds the mode's list.
    MatchSystems(const MatchSetup& setup, const AssetDatabase& assets);
    // A given list, for matches and tests that assemble their own.
    MatchSystems(const MatchSetup& setup, std::vector<std::unique_ptr<SystemBase>> systems);
    ~MatchSystems() override;

    // A frame in its start state: every position enabled, then every system's
    // OnInit in list order (the game system's spawns the bots' heroes).
    std::unique_ptr<Frame> CreateFrame(const FrameContext& context);
    // The runner's factory; it keeps a reference to this object.
    FrameFactory Factory();

    void OnEntityCreated(Frame& f, Entity& entity) override;
    void OnEntityDestroy(Frame& f, Entity& entity) override;
    void OnPlayerDataSet(Frame& f, int32_t player) override;
    void RunSystems(Frame& f) override;

    const std::vector<SystemBase*>& Systems() const { return list_; }
    template <typename T>
    T* Find() const {
        for (SystemBase* s : list_) {
            if (auto* t = dynamic_cast<T*>(s)) return t;
        }
        return nullptr;
    }
    // Switches a system type on or off through its enabled bit, calling its
    // OnEnabled or OnDisabled hook when the bit changes; a type that is not
    // in the list is passed over.
    template <typename T>
    void SetEnabled(Frame& f, bool enabled) {
        if (T* system = Find<T>()) SetEnabled(f, *system, enabled);
    }
    void SetEnabled(Frame& f, SystemBase& system, bool enabled);
    bool IsEnabled(const Frame& f, const SystemBase& system) const;

    const MatchRules& Rules() const { return setup_.Rules; }
    const MatchGeometry& Geometry() const { return setup_.Geometry; }
    const SignalReceivers& Receivers() const { return receivers_; }
    EventPools& Pools() { return pools_; }

private:
    MatchSetup setup_;
    std::vector<std::unique_ptr<SystemBase>> systems_;
    std::vector<SystemBase*> list_;
    SignalReceivers receivers_;
    EventPools pools_;
};

// The match a frame belongs to; std::logic_error for a frame made without one.
MatchSystems& MatchOf(const Frame& f);
FrameSignals Signals(Frame& f);
FrameEvents Events(Frame& f);
// The rules, each checked: std::logic_error naming the missing one.
const HeroRules& HeroRulesOf(const Frame& f);
const SkillRules& SkillRulesOf(const Frame& f);
const BotRules& BotRulesOf(const Frame& f);
// The configuration's game-mode data of a running match, or null.
const BaseGameData* GameDataOf(const Frame& f);
// The same for a rule that cannot run without it: std::logic_error when the match has none.
const BaseGameData& RequireGameData(const Frame& f);
// The navigation agent of bot-driven heroes, or null when the content has none.
const NavMeshAgentConfig* BotAgentConfig(const Frame& f);

}  // namespace Lockstep
