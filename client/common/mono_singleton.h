// The base of the game's managers: one instance a run, reached by Instance(scene). The first access finds the
// instance in the scene (a manager the game put there with its fields set) or makes one on an object of its
// own, named after it with " (Singleton)" behind, and initialises it once. The object made belongs to the
// scene of the moment and goes with it, unless the manager says `static constexpr bool kKeepAcrossLoads =
// true`: the next access after a scene load then finds the new scene's manager, or makes one there. An instance
// registers itself as it is created, so a second one made later takes the place of the first only once that is gone. A
// manager names the object it makes with `static constexpr const char* kSingletonName`. A scene that holds two
// unregistered managers of one type is a fault in how it was put together: the search logs both and gives none, and
// Instance throws. At the quit notice every registered manager writes a warning; from then on nothing new is made:
// a manager gone by then stays gone, and Instance throws for it.
//
// Instance, TryInstance and Existing are private: the code that wires reaches them through RunManager,
// RunManagerOrNone and ExistingRunManager (client/app/run_managers.h), makes the manager and hands it to the parts
// that use it, which never reach for it themselves; the include check refuses those calls outside the app. A test
// stands its managers up itself and readies each with InitializeOnce, as the first access would
// (tests/client/common/placed_manager.h).
//
//   class AudioManager : public Engine::Component, public MonoSingleton<AudioManager> { ... };
//   match.AttachAudio(bundles, RunManager<AudioManager>(scene));
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/engine/device/app_notices.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/scene/scene.h"

namespace Game {

// The wiring's ways to the managers, defined in client/app/run_managers.h.
template <class T>
T& RunManager(Engine::Scene& scene);
template <class T>
T* RunManagerOrNone(Engine::Scene& scene);
template <class T>
T* ExistingRunManager();

template <class T>
class MonoSingleton {
public:
    bool IsInitialized() const { return initialized_; }
    // What the first access does to the manager it finds: initialises it, once.
    void InitializeOnce() {
        if (initialized_) return;
        initialized_ = true;
        Initialize();
    }

protected:
    MonoSingleton() = default;
    MonoSingleton(const MonoSingleton&) = default;
    virtual ~MonoSingleton() = default;

    // Called once, at the first access through Instance.
    virtual void Initialize() {}
    // For the component's OnCreated: the first instance of the run is the one Instance gives.
    void Register(T& self) {
        if (!instance_) Keep(self);
    }

private:
    template <class U>
    friend U& RunManager(Engine::Scene& scene);
    template <class U>
    friend U* RunManagerOrNone(Engine::Scene& scene);
    template <class U>
    friend U* ExistingRunManager();

    // The one instance: the live registered one, else the only one in the scene, else a new one. Throws
    // std::logic_error when the scene holds two or more.
    static T& Instance(Engine::Scene& scene) {
        if (T* found = TryInstance(scene)) return *found;
        if (Engine::App().IsQuitting())
            throw std::logic_error(std::string("no ") + T::kSingletonName + " is made after the quit notice");
        throw std::logic_error(std::string("more than one ") + T::kSingletonName + " in the scene");
    }
    // As Instance, but none (after the error log) when the scene holds two or more and none is registered, and
    // none (after a warning) when one would have to be made after the quit notice.
    static T* TryInstance(Engine::Scene& scene) {
        T* found = Existing();
        if (!found) {
            const std::vector<T*> all = scene.FindAll<T>(true);
            if (all.size() > 1) {
                Base::Log::Error(
                    "Something went really wrong - there should never be more than 1 singleton! Reopening "
                    "the scene might fix it.{} | {}",
                    all[0]->Owner().Name(), all[1]->Owner().Name());
                return nullptr;
            }
            if (!all.empty()) found = all.front();
        }
        if (!found && Engine::App().IsQuitting()) {
            Base::Log::Warn("Instance '{}' already destroyed on application quit. Won't create again - returning null.",
                            T::kSingletonName);
            return nullptr;
        }
        if (!found) {
            Engine::Object& object = scene.Create(std::string(T::kSingletonName) + " (Singleton)", nullptr,
                                                  [](Engine::Object& o) { o.Add<T>(); });
            if constexpr (requires { requires T::kKeepAcrossLoads; }) scene.KeepAcrossLoads(object);
            found = object.Get<T>();
            Base::Log::Info("an instance of {} is needed in the scene, so '{}' was created", T::kSingletonName,
                            object.Name());
        }
        Keep(*found);
        found->InitializeOnce();
        return found;
    }
    // The instance when there is a live one; never creates or initialises.
    static T* Existing() { return instance_ ? &*instance_ : nullptr; }

    // Registers the instance; it writes the quit warning when the game has its quit notice.
    static void Keep(T& found) {
        if (instance_ && &*instance_ == &found) return;
        instance_ = Engine::Ref<T>(&found);
        Engine::App().quitting.Connect(found, [] { Base::Log::Warn("(Singleton) OnApplicationQuit"); });
    }

    bool initialized_ = false;
    static inline Engine::Ref<T> instance_{};
};

}  // namespace Game
