#pragma once
// Named pools of objects copied from a source object. Taking reuses a returned object as it was left
// (its fields are not reset; its hooks see it disabled on return and enabled on take); returning parks
// it, switched off, under the pool's own root, which is kept across scene loads. Returning twice is harmless.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/ref.h"

namespace Engine {

class Object;
class Scene;

class Pools {
public:
    explicit Pools(Scene& scene) : scene_(scene) {}
    Pools(const Pools&) = delete;
    Pools& operator=(const Pools&) = delete;

    // Copies of `source` (a template, usually) are made as needed; `prewarm` of them at once.
    // Throws std::invalid_argument for a name already defined.
    void Define(std::string name, const Object& source, std::size_t prewarm = 0);
    bool Has(std::string_view name) const;
    // An idle object, or a new copy, under `parent` with its local transform, switched on.
    // Throws std::invalid_argument for an unknown pool and std::logic_error when the source is gone.
    Object& Take(std::string_view name, Object* parent = nullptr);
    // Throws std::invalid_argument for an object that no pool gave out.
    void Return(Object& object);
    // Whether `object` came from one of these pools and is out of it now.
    bool IsTaken(const Object& object) const;
    std::size_t IdleCount(std::string_view name) const;
    // Ends a pool whose user is done with it (a match's views when the match ends): its idle objects go with
    // their parking root, an object still out is destroyed when it comes back, and the name is free again.
    // Nothing happens for an unknown name.
    void Remove(std::string_view name);

private:
    struct Pool {
        std::string name;
        Ref<Object> source;
        Ref<Object> park;
        std::vector<Ref<Object>> idle;
        bool removed = false;
    };
    Pool& Find(std::string_view name);
    const Pool* FindOrNull(std::string_view name) const;
    Object& Park(Pool& pool);
    Object& NewCopy(Pool& pool, int id);

    Scene& scene_;
    std::vector<Pool> pools_;
};

}  // namespace Engine
