#pragma once
// Named scenes and loading them. A scene is a builder that creates its objects, with an optional
// preparation step (reading bundles, say) that a background load runs once a frame until it reports 1.
// A background load reports progress below 0.9 while preparing, for at least one frame, then exactly 0.9
// until it is allowed to activate; activation builds the scene and the progress becomes 1. A load asked for
// during a frame starts in the next one, so that even one with nothing to prepare is seen below 0.9 first.

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

class Scene;

enum class LoadMode { Single, Additive };

struct SceneDefinition {
    std::function<void(Scene&)> build = {};
    // Returns how much of the preparation is done, 0 to 1. Empty: nothing to prepare.
    std::function<double()> prepare = {};
};

class SceneLoad {
public:
    SceneLoad(std::string name, LoadMode mode) : name_(std::move(name)), mode_(mode) {}

    const std::string& Name() const { return name_; }
    LoadMode Mode() const { return mode_; }
    double Progress() const { return progress_; }
    // Done once activated, or once it failed (a throwing preparation or builder, which is reported).
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    // Whether the load may activate once prepared; true unless held back.
    bool ActivationAllowed() const { return allowActivation_; }
    void AllowActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class Scene;
    std::string name_;
    LoadMode mode_;
    double progress_ = 0.0;
    bool prepared_ = false;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
    std::int64_t askedInFrame_ = 0;
};

}  // namespace Engine
