// Lifetimes of one-shot effects: the self-releasing timer an effect model carries, and the table that maps
// each effect type to its model. An effect's timer ends it in the first frame whose summed frame times reach
// its lifetime; a table keeps the first model of a type and reports, then skips, any later one.
#pragma once

#include <cstddef>
#include <map>
#include <string_view>

#include "platform/base/log.h"

namespace Game {

class DestroyByTime {
public:
    float destroyTime = 1.0f;  // seconds, model data
    float timeCurrent = 0.0f;
    bool isActive = false;
    bool dontDestroy = false;  // the timer runs but never ends the effect

    void Active(bool keep) {
        dontDestroy = keep;
        isActive = true;
        timeCurrent = 0.0f;
    }
    void Deactive() {
        timeCurrent = 0.0f;
        isActive = false;
    }
    // Advances the timer; true in the frame in which it ends the effect (the caller returns it to its pool).
    bool OnUpdate(float deltaTime) {
        if (!isActive || dontDestroy) return false;
        timeCurrent += deltaTime;
        if (destroyTime > timeCurrent) return false;
        Deactive();
        return true;
    }
};

// Effect type -> model. Tables come from scene and map data, where a type listed twice is an authoring slip:
// the first entry stands, the later one is logged and the filling goes on, so no later type is lost.
template <class Type, class Model>
class EffectTable {
public:
    bool Add(Type type, const Model& model, std::string_view source) {
        if (!models_.emplace(type, model).second) {
            Base::Log::Warn("effect type {} is listed twice ({}); the first model stays", static_cast<int>(type),
                            source);
            return false;
        }
        return true;
    }
    // None when the type has no model: the caller shows nothing.
    const Model* Find(Type type) const {
        auto found = models_.find(type);
        return found == models_.end() ? nullptr : &found->second;
    }
    std::size_t size() const { return models_.size(); }

private:
    std::map<Type, Model> models_;
};

}  // namespace Game
