#pragma once
// The scene owns every object and its components, runs their hooks, keeps the routines, tweens and
// pools, and loads named scenes. Destruction is deferred to the end of the frame. Objects belong to
// the loaded scene they were created in, and a single load destroys all but those kept across loads.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine/routine_runner.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/scene/scene_load.h"
#include "platform/engine/time/time.h"

namespace Engine {

class Tweens;
class Pools;

// Fills a new object before its hooks run: adds components, sets fields, binds a layout.
using Build = std::function<void(Object&)>;

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Disables and destroys everything that is left, hooks included.
    ~Scene();

    // A new object under `parent` (nullptr: a root). OnCreated and OnEnabled of its components run before
    // this returns, after `build`. A build that throws leaves nothing behind and the exception goes on.
    Object& Create(std::string name, Object* parent = nullptr, const Build& build = {});
    // An object that is only ever copied; it survives scene loads.
    Object& CreateTemplate(std::string name, const Build& build = {});
    // A deep copy of a template or a live subtree; refs inside it that point into the copied subtree point
    // at the copies. Keeps the source's local transform under the new parent. Throws std::logic_error for
    // a component that cannot be copied.
    Object& Instantiate(const Object& source, Object* parent = nullptr, const Build& build = {});

    // Marks the object (and its subtree) or the component for destruction at the end of the frame.
    void Destroy(Object& object);
    void Destroy(Component& component);
    // Keeps a root object across single scene loads. Throws std::invalid_argument for a child.
    void KeepAcrossLoads(Object& object);

    // Searches skip templates, objects being destroyed and (unless asked) inactive objects.
    template <class T>
    T* Find(bool includeInactive = false) const {
        for (Object* root : roots_)
            if (T* t = root->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Object* root : roots_)
            for (T* t : root->GetAllInChildren<T>(includeInactive)) found.push_back(t);
        return found;
    }
    // A root by name, or a path from a root: "Canvas/Top/Coins".
    Object* FindObject(std::string_view path) const;
    std::vector<Object*> FindWithTag(std::string_view tag) const;
    const std::vector<Object*>& Roots() const { return roots_; }

    // Scene loading.
    void Define(std::string name, SceneDefinition definition);
    // Loads at once: a single load destroys every object not kept across loads, then builds the scene.
    // Throws std::invalid_argument for a name that was never defined.
    void Load(std::string_view name, LoadMode mode = LoadMode::Single);
    // Prepares over frames and activates when allowed; see SceneLoad.
    std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name, LoadMode mode = LoadMode::Single);
    // Destroys the objects of one loaded scene.
    void Unload(std::string_view name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    // The scene that objects created outside any scene builder belong to. Throws std::invalid_argument
    // for a scene that is not loaded.
    void SetActiveScene(std::string_view name);

    const Time& GetTime() const { return time_; }
    Time& GetTime() { return time_; }
    RoutineRunner& Routines() { return routines_; }
    Tweens& GetTweens() { return *tweens_; }
    Pools& GetPools() { return *pools_; }

    // The scene's share of the frame, called by the frame loop in this order.
    void RunStarts();
    void RunUpdates();
    void RunBackgroundLoads();
    void RunLateUpdates();
    void FlushDestroyed();

private:
    friend class Object;
    friend class Component;

    Object& NewObject(std::string name, Object* parent);
    void Attach(Object& object, Object* parent);
    void Finish(Object& root, const Build& build);
    Object* CloneTree(const Object& source, std::vector<std::pair<const Tracked*, Tracked*>>& copies);
    void RemapRefs(Object& copy, const std::vector<std::pair<const Tracked*, Tracked*>>& copies);
    void RegisterComponent(Component& component);
    // Brings the hooks of a subtree in line with its active flags: creation, enabling, disabling.
    void Reconcile(Object& root);
    void Reconcile(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);
    void Free(Object* object);
    // Destroys the roots of one loaded scene, or of all of them, sparing those kept across loads.
    void DestroySceneObjects(const std::string* sceneName);

    Time time_;
    RoutineRunner routines_{time_};
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Pools> pools_;

    std::vector<Object*> roots_;
    std::vector<Object*> templates_;
    std::vector<Component*> components_;  // creation order; emptied slots are swept at the end of the frame
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    bool sweep_ = false;

    std::vector<std::pair<std::string, SceneDefinition>> definitions_;
    std::vector<std::string> loaded_;
    std::string activeScene_;
    std::vector<std::string> building_;  // the scenes whose builders are running, innermost last
    std::vector<std::shared_ptr<SceneLoad>> backgroundLoads_;
};

}  // namespace Engine
