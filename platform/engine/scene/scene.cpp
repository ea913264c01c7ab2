/*
 * Builds, copies, runs and takes apart object trees. A new tree is filled first, then Finish marks
 * it ready and Reconcile runs the hooks its active flags call for. Destroy only marks and queues;
 * FlushDestroyed does the work through DestroyNow, which hands whole objects to Free. Hooks may
 * change the scene while a loop is running, so the loops here walk lists of Ref or plain indexes,
 * not iterators into live containers. Removed components leave a null in components_ until the
 * next sweep.
 */
#include "platform/engine/scene/scene.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/engine/core/report.h"
#include "platform/engine/pool/pools.h"
#include "platform/engine/tween/tweens.h"

namespace Engine {

namespace {

constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
// Hooks that destroy more things are followed this many rounds within one frame; the rest waits a frame.
constexpr int kDestroyRounds = 16;

// A throwing hook is reported and swallowed, so the remaining components still get theirs. Flags
// set before the call stay set, so a failed OnCreated or OnStart is not tried again.
template <class F>
void CallHook(Component& c, const char* hook, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        ReportCaught(fmt::format("{}.{} on '{}'", TypeName(typeid(c)), hook, c.Owner().Name()),
                     std::current_exception());
    }
}

// Lists an object's own components before those of its children, which makes hooks run from parent
// to child.
void CollectComponents(Object& root, std::vector<Ref<Component>>& out) {
    for (std::size_t i = 0; i < root.ComponentCount(); ++i) out.emplace_back(root.ComponentAt(i));
    for (Object* child : root.Children()) CollectComponents(*child, out);
}

}  // namespace

Scene::Scene() : tweens_(std::make_unique<Tweens>()), pools_(std::make_unique<Pools>(*this)) {}

Scene::~Scene() {
    // Hooks may create new roots while old ones go, so the snapshot is taken afresh each round.
    // Roots still left after the last round are freed below without hooks, as templates are.
    for (int round = 0; round < kDestroyRounds && !roots_.empty(); ++round) {
        std::vector<Ref<Object>> roots(roots_.begin(), roots_.end());
        for (auto& root : roots)
            if (Object* o = root.Get()) DestroyNow(*o);
    }
    while (!roots_.empty()) {
        Object* o = roots_.back();
        o->DetachFromParent();
        Free(o);
    }
    while (!templates_.empty()) {
        Object* o = templates_.back();
        o->DetachFromParent();
        Free(o);
    }
    routines_.StopAll();
}

Object& Scene::NewObject(std::string name, Object* parent) {
    if (parent && &parent->GetScene() != this)
        throw std::invalid_argument(
            fmt::format("'{}' cannot be created under '{}' of another scene", name, parent->Name()));
    auto* object = new Object(*this, std::move(name));
    object->template_ = parent && parent->template_;
    Attach(*object, parent);
    return *object;
}

// Only roots are given a scene name, and one already set is kept. With the builder of "B" running
// inside that of "A", building_ is {A, B} and a new root belongs to "B"; with no builder running
// it belongs to the active scene.
void Scene::Attach(Object& object, Object* parent) {
    object.parent_ = parent;
    if (parent) {
        parent->children_.push_back(&object);
    } else {
        (object.template_ ? templates_ : roots_).push_back(&object);
        if (object.sceneName_.empty()) object.sceneName_ = building_.empty() ? activeScene_ : building_.back();
    }
}

// Runs the builder before the tree is marked ready. If it throws, the tree is detached and freed,
// and Free calls no hooks. The whole subtree has to be marked before Reconcile, which turns back
// at an object that is not settled.
void Scene::Finish(Object& root, const Build& build) {
    if (build) {
        try {
            build(root);
        } catch (...) {
            root.DetachFromParent();
            Free(&root);
            throw;
        }
    }
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->ready_ = true;
        for (Object* child : o->children_) stack.push_back(child);
    }
    Reconcile(root);
}

Object& Scene::Create(std::string name, Object* parent, const Build& build) {
    Object& object = NewObject(std::move(name), parent);
    Finish(object, build);
    return object;
}

Object& Scene::CreateTemplate(std::string name, const Build& build) {
    auto* object = new Object(*this, std::move(name));
    // Has to be set before Attach, which reads it to choose templates_ over roots_; searches walk
    // roots_ only.
    object->template_ = true;
    Attach(*object, nullptr);
    Finish(*object, build);
    return *object;
}

// Copies depth first and notes each original with its copy in `copies` for RemapRefs. Parts
// already marked for destruction are left out. The kept flag and scene name are not carried over,
// and the copies enter components_ only later, in Instantiate.
Object* Scene::CloneTree(const Object& source, std::vector<std::pair<const Tracked*, Tracked*>>& copies) {
    auto* copy = new Object(*this, source.name_);
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    copy->activeSelf_ = source.activeSelf_;
    copy->localPosition_ = source.localPosition_;
    copy->localRotation_ = source.localRotation_;
    copy->localScale_ = source.localScale_;
    copies.emplace_back(&source, copy);
    try {
        for (const auto& component : source.components_) {
            if (component->destroying_) continue;
            if (!component->clone_) {
                const Component& uncopyable = *component;
                throw std::logic_error(fmt::format("{} on '{}' cannot be copied: it has no copy constructor",
                                                   TypeName(typeid(uncopyable)), source.name_));
            }
            std::unique_ptr<Component> c = component->clone_(*component);
            c->owner_ = copy;
            copies.emplace_back(component.get(), c.get());
            copy->components_.push_back(std::move(c));
        }
        for (const Object* child : source.children_) {
            if (child->destroying_) continue;
            Object* childCopy = CloneTree(*child, copies);
            childCopy->parent_ = copy;
            copy->children_.push_back(childCopy);
        }
    } catch (...) {
        // Frees this copy with the children finished so far; a child that failed has already freed
        // itself in its own call. The pointers left in `copies` are dropped as the exception
        // leaves Instantiate.
        Free(copy);
        throw;
    }
    return copy;
}

// Changes only refs whose target was itself copied. A ref from a copied parent to its copied child
// moves to the new child, while a ref to something outside the subtree keeps its target.
void Scene::RemapRefs(Object& copy, const std::vector<std::pair<const Tracked*, Tracked*>>& copies) {
    struct Remap final : FieldVisitor {
        std::unordered_map<const Tracked*, Tracked*> map;
        void OnRef(std::string_view, RefBase& ref, int) override {
            if (Tracked* target = ref.Target())
                if (auto it = map.find(target); it != map.end()) ref.Bind(it->second);
        }
    } remap;
    remap.map.insert(copies.begin(), copies.end());
    std::vector<Object*> stack{&copy};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) c->VisitFields(remap);
        for (Object* child : o->children_) stack.push_back(child);
    }
}

Object& Scene::Instantiate(const Object& source, Object* parent, const Build& build) {
    if (parent && &parent->GetScene() != this)
        throw std::invalid_argument(
            fmt::format("a copy of '{}' cannot go under '{}' of another scene", source.Name(), parent->Name()));
    if (&source.GetScene() != this)
        throw std::invalid_argument(fmt::format("'{}' belongs to another scene", source.Name()));
    std::vector<std::pair<const Tracked*, Tracked*>> copies;
    Object* copy = CloneTree(source, copies);
    // Whether the copy is a template depends on its new parent, not on the source, so a template
    // instantiated as a root becomes an ordinary object.
    const bool asTemplate = parent && parent->template_;
    std::vector<Object*> stack{copy};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->template_ = asTemplate;
        for (auto& c : o->components_) RegisterComponent(*c);
        for (Object* child : o->children_) stack.push_back(child);
    }
    Attach(*copy, parent);
    // Comes before Finish, so that the builder and the hooks already see refs to the copies and
    // cannot change the originals through them.
    RemapRefs(*copy, copies);
    Finish(*copy, build);
    return *copy;
}

// The slot is the component's index in components_, which lets removal empty its entry without a
// search. It holds until FlushDestroyed compacts the vector and numbers the slots again.
void Scene::RegisterComponent(Component& component) {
    component.slot_ = components_.size();
    components_.push_back(&component);
}

// Works in two passes, so that components see their neighbours created before the second pass
// enables any of them. The list is gathered first because hooks may add or remove components, and
// each condition is tested again right before the call.
void Scene::Reconcile(Object& root) {
    if (!root.Settled()) return;
    std::vector<Ref<Component>> list;
    CollectComponents(root, list);
    for (auto& ref : list) {
        Component* c = ref.Get();
        if (!c || c->created_ || c->destroying_) continue;
        const Object& o = c->Owner();
        if (!o.ActiveInHierarchy() || o.destroying_ || !o.Settled()) continue;
        // Set before the hook, so that a nested Reconcile does not run OnCreated a second time.
        c->created_ = true;
        CallHook(*c, "OnCreated", [&] { c->OnCreated(); });
    }
    for (auto& ref : list)
        if (Component* c = ref.Get()) Reconcile(*c);
}

// Compares the wanted state with live_ and acts only on a difference, so a repeated call without a
// change runs no hook.
void Scene::Reconcile(Component& c) {
    const Object& o = c.Owner();
    if (!o.Settled()) return;
    const bool awake = o.ActiveInHierarchy() && !o.destroying_ && !c.destroying_;
    if (awake && !c.created_) {
        c.created_ = true;
        CallHook(c, "OnCreated", [&] { c.OnCreated(); });
    }
    // Worked out after OnCreated, since that hook may have disabled the component or marked it for
    // destruction.
    const bool wanted = c.created_ && c.enabled_ && o.ActiveInHierarchy() && !o.destroying_ && !c.destroying_;
    if (wanted && !c.live_) {
        Enable(c);
    } else if (!wanted && c.live_) {
        Disable(c);
    }
}

void Scene::Enable(Component& c) {
    c.live_ = true;
    CallHook(c, "OnEnabled", [&] { c.OnEnabled(); });
    // OnEnabled may have switched the component off again, hence the second look at live_.
    // startQueued_ keeps a component that goes on, off and on before RunStarts from being queued
    // twice.
    if (c.live_ && !c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(c);
    }
}

void Scene::Disable(Component& c) {
    c.live_ = false;
    CallHook(c, "OnDisabled", [&] { c.OnDisabled(); });
    // Follows the hook, so routines started inside OnDisabled are stopped too.
    routines_.StopOwnedBy(c);
}

void Scene::RunStarts() {
    // The size is read on each turn because OnStart may enable further components, which then
    // start in this same pass. One that is off when its turn comes loses its queue mark, so the
    // next Enable queues it again.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        CallHook(*c, "OnStart", [&] { c->OnStart(); });
    }
    pendingStarts_.clear();
}

void Scene::RunUpdates() {
    // Components added by a hook during the loop lie past this count and are not visited. Removed
    // ones leave a null, and entries are fetched by index because the vector may reallocate.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_ && !c->destroying_ && !c->Owner().destroying_)
            CallHook(*c, "OnUpdate", [&] { c->OnUpdate(); });
    }
}

void Scene::RunLateUpdates() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Tested anew after the updates: a component switched off or marked for destruction by an
        // OnUpdate gets no OnLateUpdate.
        if (c && c->live_ && c->started_ && !c->destroying_ && !c->Owner().destroying_)
            CallHook(*c, "OnLateUpdate", [&] { c->OnLateUpdate(); });
    }
}

// The whole subtree is marked at once, so updates and searches skip it from now on, but only its
// top is queued because DestroyNow takes the children along. A child queued earlier is harmless:
// whichever goes first, the other's Ref is checked.
void Scene::Destroy(Object& object) {
    if (object.destroying_) return;
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        for (Object* child : o->children_) stack.push_back(child);
    }
    pendingObjects_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    pendingComponents_.emplace_back(component);
}

void Scene::FlushDestroyed() {
    for (int round = 0; round < kDestroyRounds && (!pendingObjects_.empty() || !pendingComponents_.empty()); ++round) {
        // Taken out of the member, because hooks may call Destroy while the list is walked; what
        // they add goes to the next round.
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyNow(*c);
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& ref : objects)
            if (Object* o = ref.Get()) DestroyNow(*o);
    }
    if (sweep_) {
        // Compacting and renumbering belong together: {A, null, C} becomes {A, C} and C's slot
        // goes from 2 to 1. With a stale slot, removing C later would write to the wrong entry.
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
        sweep_ = false;
    }
}

// Disables every live component in the subtree before the first OnDestroyed, and frees memory only
// after the last one, so the hooks can still reach the rest of the tree.
void Scene::DestroyNow(Object& object) {
    object.destroying_ = true;
    Ref<Object> self(object);
    std::vector<Ref<Component>> list;
    CollectComponents(object, list);
    for (auto& ref : list)
        if (Component* c = ref.Get(); c && c->live_) Disable(*c);
    for (auto& ref : list) {
        Component* c = ref.Get();
        if (!c) continue;
        // Stops routines again, as a hook of another component may have started some since this
        // one was disabled.
        routines_.StopOwnedBy(*c);
        if (c->created_) CallHook(*c, "OnDestroyed", [&] { c->OnDestroyed(); });
    }
    // A hook may have led to the object being freed already; `object` must not be touched then.
    if (!self) return;
    object.DetachFromParent();
    Free(&object);
}

void Scene::DestroyNow(Component& c) {
    c.destroying_ = true;
    Ref<Component> self(c);
    if (c.live_) Disable(c);
    routines_.StopOwnedBy(c);
    if (c.created_) CallHook(c, "OnDestroyed", [&] { c.OnDestroyed(); });
    if (!self) return;
    // Turns refs false before the slot is emptied and the destructor runs.
    c.Untrack();
    if (c.slot_ != kNoSlot) {
        components_[c.slot_] = nullptr;
        sweep_ = true;
    }
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // The owner's list holds the unique_ptr, so this erase deletes `c`; nothing may use it
    // afterwards.
    if (it != list.end()) list.erase(it);
}

// Deletes a subtree, children first, without running hooks. The caller detaches the object
// beforehand, or its parent or root list would keep a dangling pointer.
void Scene::Free(Object* object) {
    for (Object* child : object->children_) {
        child->parent_ = nullptr;
        Free(child);
    }
    object->children_.clear();
    for (auto& c : object->components_) {
        c->Untrack();
        routines_.StopOwnedBy(*c);
        if (c->slot_ != kNoSlot) {
            components_[c->slot_] = nullptr;
            sweep_ = true;
        }
    }
    object->Untrack();
    delete object;
}

void Scene::KeepAcrossLoads(Object& object) {
    if (object.parent_)
        throw std::invalid_argument(
            fmt::format("only a root object can be kept across scene loads, and '{}' has a parent", object.name_));
    object.kept_ = true;
}

// "Canvas/Top/Coins" looks for a root named "Canvas" and passes "Top/Coins" to its Find. When
// several roots share the name, the next is tried if the rest of the path is not found. Inactive
// roots count.
Object* Scene::FindObject(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Object* root : roots_) {
        if (root->destroying_ || root->name_ != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Object* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<Object*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    // Pushed in reverse, so that popping visits roots and siblings in their list order and parents
    // before children. Skipping an object skips its whole subtree.
    std::vector<Object*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->destroying_ || !o->ActiveInHierarchy()) continue;
        if (o->tag_ == tag) found.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return found;
}

}  // namespace Engine
