#pragma once
// A thing in the scene: a name, a tag, a layer, an active flag, a transform in a hierarchy and a list of
// components. The scene owns every object; hold one elsewhere through Ref<Object>. Creating, copying and
// destroying go through Scene.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"

namespace Engine {

class Scene;

// Whether reparenting keeps the object where it is in the world or keeps its local transform.
enum class Keep { World, Local };

class Object final : public Tracked {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // A template is only ever copied: it is never active, updated or found by searches.
    bool IsTemplate() const { return template_; }
    // True from Scene::Destroy until the end of the frame, when the object goes.
    bool IsDestroying() const { return destroying_; }
    // This object and all its parents are past construction: their hooks run.
    bool Settled() const;

    Scene& GetScene() const { return *scene_; }
    // The loaded scene this object belongs to (the one of its root).
    const std::string& SceneName() const;

    // Transform. Rotation is a quaternion; world values are composed through the parents.
    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 p) { localPosition_ = p; }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat r) { localRotation_ = glm::normalize(r); }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s) { localScale_ = s; }
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    // The world scale, exact unless a rotated parent is scaled unevenly.
    glm::vec3 LossyScale() const;
    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    // Hierarchy.
    Object* Parent() const { return parent_; }
    Object& Root();
    // Moves this object under `parent` (nullptr: to the roots), last among its siblings.
    // Throws std::invalid_argument for a parent inside this object's own subtree or in another scene.
    void SetParent(Object* parent, Keep keep = Keep::World);
    std::size_t ChildCount() const { return children_.size(); }
    // Throws std::out_of_range past the last child.
    Object& Child(std::size_t index) const;
    const std::vector<Object*>& Children() const { return children_; }
    // A descendant by a path of names, "a/b/c"; nullptr when a step is missing.
    Object* Find(std::string_view path) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // Whether `ancestor` is this object or one of its parents.
    bool IsInSubtreeOf(const Object& ancestor) const;

    // Components. A component added to a live object runs OnCreated and OnEnabled at once.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "Add<T> needs a component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AddComponent(std::move(component), ClonerFor<T>());
        return added;
    }
    template <class T>
    T* Get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    // Like Get, for a component the object must have: throws std::logic_error naming both when it is missing.
    template <class T>
    T& Require() const {
        if (T* t = Get<T>()) return *t;
        ThrowMissing(typeid(T));
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) found.push_back(t);
        return found;
    }
    // Depth first from this object; inactive objects are skipped unless asked for, and objects being destroyed
    // always (as they are by every search but an object's own Get, which its components need while they go).
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (destroying_ || (!includeInactive && !ActiveInHierarchy() && !template_)) return nullptr;
        if (T* t = Get<T>()) return t;
        for (Object* child : children_)
            if (T* t = child->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then up through the parents.
    template <class T>
    T* GetInParents(bool includeInactive = false) const {
        for (const Object* o = this; o; o = o->parent_) {
            if (o->destroying_ || (!includeInactive && !o->ActiveInHierarchy() && !o->template_)) continue;
            if (T* t = o->Get<T>()) return t;
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

private:
    friend class Scene;
    friend class Pools;
    explicit Object(Scene& scene, std::string name);

    template <class T>
    static Component::Cloner ClonerFor() {
        if constexpr (std::is_copy_constructible_v<T>) {
            return [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        } else {
            return nullptr;
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (destroying_ || (!includeInactive && !ActiveInHierarchy() && !template_)) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) found.push_back(t);
        for (Object* child : children_) child->CollectInChildren(found, includeInactive);
    }
    void AddComponent(std::unique_ptr<Component> component, Component::Cloner clone);
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;
    void DetachFromParent();

    Scene* scene_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool template_ = false;
    bool ready_ = false;  // construction finished: hooks may run
    bool destroying_ = false;
    bool kept_ = false;  // survives scene loads
    std::string sceneName_;
    int poolId_ = -1;
    bool pooledIdle_ = false;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    Object* parent_ = nullptr;
    std::vector<Object*> children_;  // owned through the scene
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Engine
