#pragma once
// The pools of the models that near-camera world views borrow: stones by environment kind, boxes by size
// (0 small, 1 big) and item models by item type. Pools grow on demand and never shrink; a model handed back
// is switched off and parked under the pool's root, which lives with the match.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/scene/ref.h"

namespace Engine {
class Object;
class Scene;
}  // namespace Engine

namespace Game {

class EnvObject;
class BoxModelIngame;
class BaseItemCullModel;

class PoolEnvironmentManager {
public:
    enum class Kind : uint8_t { Envir, Box, Item };

    PoolEnvironmentManager(Engine::Scene& scene, Engine::Object& parkRoot);

    // The model template of a key; a key without one spawns nothing.
    void SetTemplate(Kind kind, int key, const Engine::Object& source);

    // Adds to the pools: 30 stones, 5 small and 2 big boxes, then five rounds of one model of each
    // collectable item type. Run when the map loads and again before a survival match.
    void PreloadEnvirPool();

    EnvObject* SpawnEnviromentInPool(int envirType);
    BoxModelIngame* SpawnBoxItemInPool(int boxType);
    BaseItemCullModel* SpawnBaseItemInPool(int itemType);
    void DespawnEnvironmentInPool(int envirType, EnvObject& obj);
    void DeSpawnSmallBoxItemInPool(int boxType, BoxModelIngame& obj);
    void DeSpawnSmallBaseItemInPool(int itemType, BaseItemCullModel& obj);

    std::size_t IdleCount(Kind kind, int key) const;

private:
    using Key = std::pair<Kind, int>;
    Engine::Object* Take(Kind kind, int key);
    void Give(Kind kind, int key, Engine::Object& object);
    Engine::Object* Instance(Kind kind, int key);

    Engine::Scene& scene_;
    Engine::Ref<Engine::Object> park_;
    std::map<Key, Engine::Ref<Engine::Object>> templates_;
    std::map<Key, std::vector<Engine::Ref<Engine::Object>>> idle_;
};

}  // namespace Game
