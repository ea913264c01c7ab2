/*
 * Keeps an object's place in the hierarchy, its local transform and its components. Only local
 * values are stored: world values and the active state are worked out on each call by walking up
 * the parents, so moving or switching a parent leaves nothing to refresh in its children.
 * Activation, reparenting and adding a component store the new state first and then call the
 * scene's Reconcile.
 */
#include "platform/engine/scene/object.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/core/report.h"
#include "platform/engine/scene/scene.h"

namespace Engine {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

// One inactive or template object anywhere up the chain makes everything below it inactive,
// whatever its own flag says.
bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->template_) return false;
    return true;
}

bool Object::Settled() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->ready_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->Reconcile(*this);
}

const std::string& Object::SceneName() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->sceneName_;
}

glm::vec3 Object::Position() const {
    return parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Object::SetPosition(glm::vec3 world) {
    localPosition_ = parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Object::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Object::SetRotation(glm::quat world) {
    // World is parent times local, so the parent's inverse goes on the left; normalizing keeps
    // rounding errors from building up in the quaternion.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

glm::vec3 Object::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

glm::mat4 Object::LocalMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    // Scaling the three columns equals multiplying by a scale matrix on the right, so a point is
    // scaled, then rotated, then moved.
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

glm::mat4 Object::LocalToWorld() const { return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix(); }

glm::vec3 Object::TransformPoint(glm::vec3 local) const { return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f)); }

glm::vec3 Object::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

Object& Object::Root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

bool Object::IsInSubtreeOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::SetParent(Object* parent, Keep keep) {
    if (parent == parent_) return;
    // Also catches the object itself as parent; a loop would keep the walks up the parents from
    // ever ending.
    if (parent && parent->IsInSubtreeOf(*this))
        throw std::invalid_argument(
            fmt::format("'{}' cannot become a child of itself or of its own child '{}'", name_, parent->name_));
    if (parent && parent->scene_ != scene_)
        throw std::invalid_argument(fmt::format("'{}' cannot move under '{}' of another scene", name_, parent->name_));
    if (parent && parent->template_ != template_)
        throw std::invalid_argument(fmt::format("'{}' cannot move between a template and the live scene", name_));

    // Read before detaching, because these values are composed through the old parent and the
    // scene name comes from the old root.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    const std::string sceneName = SceneName();
    DetachFromParent();
    scene_->Attach(*this, parent);
    // SceneName reads the name from the root, so an object that becomes a root must carry it
    // itself.
    if (!parent) sceneName_ = sceneName;
    if (keep == Keep::World) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // A world scale of 3 under a parent scale of 2 gives 1.5; a zero parent axis cannot be
        // divided by, so the world value is stored as it is.
        for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
    }
    scene_->Reconcile(*this);
}

Object& Object::Child(std::size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range(fmt::format("'{}' has {} children, so no child {}", name_, children_.size(), index));
    return *children_[index];
}

// Goes down one name per step without turning back: with two children named a, the path a/b looks
// only in the first that is not being destroyed. An empty path, a//b and a/ give nullptr.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        if (step.empty()) return nullptr;
        const Object* next = nullptr;
        for (const Object* child : at->children_)
            if (child->name_ == step && !child->destroying_) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (slash != std::string_view::npos && path.empty()) return nullptr;
    }
    return at == this ? nullptr : const_cast<Object*>(at);
}

std::size_t Object::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : (template_ ? scene_->templates_ : scene_->roots_);
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::SetSiblingIndex(std::size_t index) {
    auto& siblings = parent_ ? parent_->children_ : (template_ ? scene_->templates_ : scene_->roots_);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    siblings.erase(it);
    // Clamped after the removal, so index 5 among three siblings becomes 2, the last place.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Object::AddComponent(std::unique_ptr<Component> component, Component::Cloner clone) {
    if (destroying_)
        throw std::logic_error(fmt::format("cannot add a component to '{}' while it is being destroyed", name_));
    component->owner_ = this;
    component->clone_ = clone;
    // Taken before the move empties the pointer; it stays valid as the vector grows, since the
    // component itself lives on the heap.
    Component& added = *component;
    components_.push_back(std::move(component));
    scene_->RegisterComponent(added);
    scene_->Reconcile(added);
}

void Object::ThrowMissing(const std::type_info& type) const {
    throw std::logic_error(fmt::format("'{}' has no {}", name_, TypeName(type)));
}

void Object::DetachFromParent() {
    auto& siblings = parent_ ? parent_->children_ : (template_ ? scene_->templates_ : scene_->roots_);
    std::erase(siblings, this);
    parent_ = nullptr;
}

}  // namespace Engine
