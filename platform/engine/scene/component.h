#pragma once
// The base of every behaviour in the scene. A component lives on one object and is told, in this order:
// OnCreated and OnEnabled inside instantiation (parent set, layout fields bound), OnStart once before its
// first update (callers may set data in between), then OnUpdate and OnLateUpdate every frame, OnDisabled
// when it or its object is switched off, and OnDestroyed at the end of the frame it was destroyed in.
// Routines it starts end when it is disabled or destroyed.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"

namespace Engine {

class Object;
class Scene;
class Time;

class Component : public Tracked {
public:
    Component() = default;
    // Copies made by Scene::Instantiate carry the derived class's fields and the enabled flag, nothing of
    // the original's life (hooks run, routines, owner).
    Component(const Component& other) : Tracked(other), enabled_(other.enabled_), clone_(other.clone_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Object& Owner() const { return *owner_; }
    Scene& GetScene() const;
    const Time& GetTime() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and alive: the state in which hooks run.
    bool IsLive() const { return live_; }
    // Enabled on a finished object that is active in the hierarchy and not being destroyed.
    bool CanHostRoutines() const;
    // Switches the owning object on or off.
    void SetActive(bool active);

    // Runs the routine at once up to its first wait; it ends when this component is disabled or destroyed.
    // Throws std::logic_error on a disabled component or an inactive object (from OnCreated on, it may).
    RoutineHandle Start(Routine routine);
    void StopAllRoutines();

    // The component's fields, declared with ENGINE_FIELDS.
    virtual void VisitFields(FieldVisitor&) {}

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

private:
    friend class Object;
    friend class Scene;
    friend class RoutineRunner;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    Cloner clone_ = nullptr;
    std::size_t slot_ = static_cast<std::size_t>(-1);  // place in the scene's update order
    int routines_ = 0;                                 // running, so that stopping none costs nothing
};

}  // namespace Engine
