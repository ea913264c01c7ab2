// A small match for frame tests: an asset database with a map and two assets,
// a runtime configuration, and hooks that record what the frame raised.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/frame.h"

namespace Lockstep::test {

// A mode with no rules of its own, for tests that need a mode only for its
// name, its map size and the kinds it lists.
class QuietMode final : public BaseGameData {
public:
    void SetInitialHeroPosition(Frame&, Hero&) const override {}
    void GameLogicUpdate(Frame&) const override {}
    void OnHeroDeathGameModeLogic(Frame&, Hero&, Hero&) const override {}
    void OnHeroRespawnLogic(Frame&, Hero&) const override {}
    void OnUpdateBasezoneLogic(Frame&) const override {}
    void OnCreateBasezone(Frame&, BaseZone&, const Spawner&) const override {}
    void OnSpawnAllEnvirInMap(Frame&, const SpawnersData&) const override {}
};

// A skill whose rules are not exercised: only its data (reach, kind, effects) counts.
class InertSkill : public SkillData {
public:
    void CastingSkill(Frame&, Hero&, Skill&) const override {}
    void ApplyEffectForPlayer(Frame&, Entity&, Skill&) const override {}
    void ApplyEffectForOther(Frame&, Entity&, Skill&) const override {}
    void ApplyEffectForOther(Frame&, Entity&, Skill&, FP) const override {}
    void UpdateSkill(Frame&, Skill&, Hero*) const override {}
    void DeactiveSkill(Frame&, Skill*) const override {}
    void DeactiveSkillByEffect(Frame&, Skill*) const override {}
    void CheckDangerousZone(Frame&, Hero&, FPVector2, FP, FP, Skill&, bool) const override {}
    void RemoveDangerousZone(Frame&, Hero&, Skill&) const override {}
};

// The entity a creation must have given; a test fails loudly rather than crash.
template <typename T>
T* NotNull(T* entity) {
    if (!entity) throw std::runtime_error("the frame gave no entity");
    return entity;
}

// Adds one asset to the database and gives it back.
template <typename T>
const T& AddAsset(AssetDatabase& db, std::unique_ptr<T> asset, std::string guid, std::string path = {}) {
    const T& added = *asset;
    std::vector<std::pair<AssetSource, std::unique_ptr<Asset>>> batch;
    batch.emplace_back(AssetSource{"test", std::move(guid), std::move(path), ""}, std::move(asset));
    db.Add(std::move(batch));
    return added;
}

struct RecordingHooks : FrameHooks {
    std::vector<std::string> calls;
    void OnEntityCreated(Frame&, Entity& e) override { calls.push_back("created " + e.EntityRef().ToString()); }
    void OnEntityDestroy(Frame&, Entity& e) override { calls.push_back("destroy " + e.EntityRef().ToString()); }
    void OnPlayerDataSet(Frame&, int32_t player) override { calls.push_back("data " + std::to_string(player)); }
};

struct RecordingLog : SimLog {
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    std::vector<std::string> dry;  // "pool at tick"
    void Error(std::string_view message) override { errors.emplace_back(message); }
    void Info(std::string_view message) override { infos.emplace_back(message); }
    void PoolDry(std::string_view pool, int32_t tick) override {
        dry.push_back(std::string(pool) + " at " + std::to_string(tick));
        SimLog::PoolDry(pool, tick);
    }
};

struct FrameFixture {
    AssetDatabase assets;
    FrameContext context;
    RuntimeConfig config;
    RecordingHooks hooks;
    RecordingLog log;
    const WeaponData* weapon = nullptr;
    const EntityPrefab* prefab = nullptr;

    FrameFixture() {
        AddAsset(assets, std::make_unique<MapAsset>(), "map-arena", "maps/arena");
        weapon = &AddAsset(assets, std::make_unique<WeaponData>(), "weapon-blaster");
        prefab = &AddAsset(assets, std::make_unique<EntityPrefab>(), "prefab-hero");
        config.Seed = 1234;
        config.Map.Guid = "map-arena";
        context.PlayerCount = 4;
        context.Assets = &assets;
    }

    FrameSetup Setup() {
        FrameSetup setup;
        setup.runtimeConfig = &config;
        setup.hooks = &hooks;
        setup.log = &log;
        setup.startEnabledSystems.Set(0);
        setup.startEnabledSystems.Set(3);
        return setup;
    }

    std::unique_ptr<Frame> Make() { return std::make_unique<Frame>(context, Setup()); }
    std::unique_ptr<Frame> Bare() { return std::make_unique<Frame>(context); }
};

}  // namespace Lockstep::test
