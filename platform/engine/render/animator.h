// Plays a skinned model's clips through a small state machine: named parameters (bool, float, trigger)
// decide the transitions between states, each state playing one clip, and every change of state blends
// from the old pose over its fade time. A controller describes the machine once; each animated copy has
// its own Animator. Setting a parameter the controller lacks does nothing and reading one gives false or 0,
// so every view sets the same parameters on any model; a state or clip it lacks, or a parameter of another
// kind, throws RenderError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/skeleton.h"

namespace Engine {

enum class ParameterKind { Bool, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Bool;
};

struct AnimatorCondition {
    enum class Test { IsTrue, IsFalse, Above, Below };  // a trigger is tested with IsTrue
    std::string parameter;
    Test test = Test::IsTrue;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::string clip;
    bool loop = true;
    std::string speedParameter{};  // a float multiplying the playing speed; empty plays at 1
};

struct AnimatorTransition {
    std::string from;  // empty: from any other state
    std::string to;
    std::vector<AnimatorCondition> when{};  // all must hold
    float fadeSeconds = 0.12f;
    bool atEnd = false;  // only once the state's clip has played through
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;  // the first is where an animator starts
    std::vector<AnimatorTransition> transitions;
};

class Animator {
public:
    // Throws RenderError when a state names a clip the model lacks or a transition a state or parameter
    // the controller lacks. Keeps references to the skeleton and clips, which must outlive it.
    Animator(const Skeleton& skeleton, const std::vector<AnimationClip>& clips, AnimatorController controller);

    bool HasParameter(std::string_view name) const;
    std::vector<std::string> ParameterNames() const;
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    // Holds until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Goes to `state` at once, blending over `seconds`, starting at `normalisedStart` of its clip; a state
    // may cross-fade into itself to start over.
    void CrossFade(std::string_view state, float seconds, float normalisedStart = 0.0f);

    // Takes the first transition whose conditions hold (those out of the current state before those from any
    // state), then moves time on.
    void Update(float seconds);

    const std::string& CurrentState() const;
    float StateTime() const { return time_; }
    // The length of a state's clip, in seconds.
    float StateLength(std::string_view state) const;
    bool InTransition() const { return fadeLeft_ > 0; }

    Pose CurrentPose() const;

private:
    struct Value {
        ParameterKind kind;
        float number = 0.0f;  // a bool or trigger is 0 or 1
    };

    int StateIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    Value* Find(std::string_view name, ParameterKind kind);
    const Value* Find(std::string_view name, ParameterKind kind) const;
    bool Holds(const AnimatorTransition& transition) const;
    void Enter(int state, float fadeSeconds, float startTime);
    Pose Sample(int state, float time) const;
    float Speed(int state) const;

    const Skeleton& skeleton_;
    const std::vector<AnimationClip>& clips_;
    AnimatorController controller_;
    std::vector<int> stateClips_;
    std::vector<Value> values_;
    int state_ = 0;
    float time_ = 0.0f;
    int previous_ = -1;
    float previousTime_ = 0.0f;
    float fadeSeconds_ = 0.0f, fadeLeft_ = 0.0f;
};

// A blend of two poses of one skeleton: `weight` 0 gives `a`, 1 gives `b`.
Pose BlendPoses(const Pose& a, const Pose& b, float weight);

}  // namespace Engine
