// The systems of the map's objects: items and pick-ups, base zones,
// environment objects that come back after a while, and the survival modes'
// bombs and boxes. The periodic ones run on interval timers kept in the frame.
#pragma once

#include "sim/core/systems/match_systems.h"

namespace Lockstep {

struct ItemInfo;

class BaseItemSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "BaseItemSystem"; }
    // Every second the item timers; every tick the dynamic items' pick-ups.
    void Update(Frame& f) override;

    static void ReliveItem(Frame& f, Entity& entity, ItemInfo& itemInfo);
    static void EnableItem(Entity& entity, ItemInfo& itemInfo);
    static void CheckHeroCollectDynamic(Frame& f, BaseItemDynamic& item);
};

class BaseZoneSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "BaseZoneSystem"; }
    void Update(Frame& f) override;
};

// Every 1.3 s brings back destroyed environment objects whose time ran out,
// unless a hero stands on the spot.
class EnviromentSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "EnviromentSystem"; }
    void Update(Frame& f) override;
};

class SurvivalBoomSystems final : public SystemBase {
public:
    std::string_view Name() const override { return "SurvivalBoomSystems"; }
    void Update(Frame& f) override;
};

// Every second: broken boxes go, fresh boxes become targets once their delay is over.
class BoxItemSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "BoxItemSystem"; }
    void Update(Frame& f) override;
};

}  // namespace Lockstep
