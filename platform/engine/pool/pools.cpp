/*
 * Hands out copies of a source object by pool name and takes them back for reuse. Each copy
 * carries its pool's index in pools_, so Return and IsTaken go straight from the object to its
 * pool. Take clears the object's pooledIdle_ flag and Return sets it, and idle copies wait under a
 * switched-off root that Park makes on demand. A removed pool keeps its emptied slot, so the
 * indices in copies still out stay true.
 */
#include "platform/engine/pool/pools.h"

#include <fmt/core.h>

#include <stdexcept>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Engine {

const Pools::Pool* Pools::FindOrNull(std::string_view name) const {
    for (const Pool& p : pools_)
        if (!p.removed && p.name == name) return &p;
    return nullptr;
}

Pools::Pool& Pools::Find(std::string_view name) {
    for (Pool& p : pools_)
        if (!p.removed && p.name == name) return p;
    throw std::invalid_argument(fmt::format("no pool named '{}'", name));
}

bool Pools::Has(std::string_view name) const { return FindOrNull(name) != nullptr; }

// Makes the parking root on first use, and again if the earlier one has been destroyed.
Object& Pools::Park(Pool& pool) {
    if (Object* park = pool.park.Get(); park && !park->IsDestroying()) return *park;
    Object& park = scene_.Create(fmt::format("{} (pool)", pool.name));
    park.SetActive(false);
    scene_.KeepAcrossLoads(park);
    pool.park = park;
    return park;
}

// Needs the source only for new copies: a pool whose source is gone still serves its idle ones.
Object& Pools::NewCopy(Pool& pool, int id) {
    const Object* source = pool.source.Get();
    if (!source) throw std::logic_error(fmt::format("the source of pool '{}' is gone", pool.name));
    Object& copy = scene_.Instantiate(*source, &Park(pool));
    copy.poolId_ = id;
    return copy;
}

void Pools::Define(std::string name, const Object& source, std::size_t prewarm) {
    if (Has(name)) throw std::invalid_argument(fmt::format("pool '{}' is defined already", name));
    pools_.push_back(Pool{std::move(name), Ref<Object>(const_cast<Object*>(&source)), {}, {}});
    const int id = static_cast<int>(pools_.size()) - 1;
    for (std::size_t i = 0; i < prewarm; ++i) {
        Object& copy = NewCopy(pools_[static_cast<std::size_t>(id)], id);
        copy.SetActive(false);
        copy.pooledIdle_ = true;
        pools_[static_cast<std::size_t>(id)].idle.emplace_back(copy);
    }
}

Object& Pools::Take(std::string_view name, Object* parent) {
    Pool& pool = Find(name);
    // The slot's position is the id that a new copy will carry.
    const int id = static_cast<int>(&pool - pools_.data());
    Object* object = nullptr;
    // Last returned, first reused; references to objects destroyed while idle are dropped on the
    // way.
    while (!object && !pool.idle.empty()) {
        object = pool.idle.back().Get();
        pool.idle.pop_back();
        if (object && object->IsDestroying()) object = nullptr;
    }
    if (!object) {
        object = &NewCopy(pool, id);
        // Off until it has its parent, so a new copy is switched on at the same point as a reused
        // one.
        object->SetActive(false);
    }
    object->pooledIdle_ = false;
    object->SetParent(parent, Keep::Local);
    if (!parent) object->sceneName_ = scene_.ActiveSceneName();
    object->SetActive(true);
    return *object;
}

void Pools::Return(Object& object) {
    if (object.poolId_ < 0 || static_cast<std::size_t>(object.poolId_) >= pools_.size())
        throw std::invalid_argument(fmt::format("'{}' was not taken from a pool", object.Name()));
    if (object.pooledIdle_ || object.IsDestroying()) return;
    Pool& pool = pools_[static_cast<std::size_t>(object.poolId_)];
    // The pool ended while this object was out, so there is no park to go back to.
    if (pool.removed) {
        scene_.Destroy(object);
        return;
    }
    // Set before switching off, so a hook that returns the object again stops at the check above.
    object.pooledIdle_ = true;
    object.SetActive(false);
    object.SetParent(&Park(pool), Keep::Local);
    pool.idle.emplace_back(object);
}

bool Pools::IsTaken(const Object& object) const {
    if (object.poolId_ < 0 || static_cast<std::size_t>(object.poolId_) >= pools_.size()) return false;
    return !object.pooledIdle_ && !pools_[static_cast<std::size_t>(object.poolId_)].removed;
}

void Pools::Remove(std::string_view name) {
    for (Pool& pool : pools_) {
        if (pool.removed || pool.name != name) continue;
        // Idle objects live under the park; any parked elsewhere by a caller go too.
        for (const Ref<Object>& idle : pool.idle)
            if (Object* object = idle.Get(); object && !object->IsDestroying()) scene_.Destroy(*object);
        if (Object* park = pool.park.Get(); park && !park->IsDestroying()) scene_.Destroy(*park);
        pool.idle.clear();
        pool.idle.shrink_to_fit();
        pool.source = {};
        pool.park = {};
        pool.name.clear();
        // The slot is not erased: if pool 0 of two is removed and its name defined again, the new
        // pool gets id 2.
        pool.removed = true;
        return;
    }
}

std::size_t Pools::IdleCount(std::string_view name) const {
    const Pool* pool = FindOrNull(name);
    if (!pool) return 0;
    std::size_t n = 0;
    for (const auto& ref : pool->idle) n += ref && !ref->IsDestroying() ? 1 : 0;
    return n;
}

}  // namespace Engine
