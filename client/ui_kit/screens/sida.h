// The holder of the scene objects of the interface, the controller and the player's information, kept for the
// whole run: its object survives scene loads when it is a root object.
#pragma once

#include "client/common/mono_singleton.h"
#include "platform/base/log.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/scene/scene.h"

namespace Game {

class SIDA : public Engine::Component, public MonoSingleton<SIDA> {
public:
    static constexpr const char* kSingletonName = "SIDA";
    Engine::Ref<Engine::Object> GUI;
    Engine::Ref<Engine::Object> Controller;
    Engine::Ref<Engine::Object> PlayerInfo;

protected:
    void OnCreated() override { Register(*this); }
    void OnStart() override {
        if (Owner().Parent()) {
            Base::Log::Warn("'{}' is not a root object, so it goes with its scene", Owner().Name());
            return;
        }
        GetScene().KeepAcrossLoads(Owner());
    }

    ENGINE_FIELDS(SIDA, GUI, Controller, PlayerInfo)
};

}  // namespace Game
