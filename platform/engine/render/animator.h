// Plays a skinned model's clips through a small state machine: named parameters (bool, float, trigger)
// decide the transitions between states, each state playing one clip or a one-dimensional blend of clips
// along a float parameter, and every change of state blends from the old pose over its fade time. A state's
// events fire as its playing time passes them. A controller describes the machine once; each animated copy has
// its own Animator. Setting a parameter the controller lacks, or one of another kind, does nothing and reading
// one gives false or 0, so every view sets the same parameters on any model; a state or clip it lacks throws
// RenderError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/signal.h"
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

// One clip of a blend and the parameter value at which it plays alone.
struct BlendMotion {
    std::string clip;
    float threshold = 0.0f;
};

// A named moment of a state, as a fraction of its length (0 its start, 1 its end).
struct AnimatorEvent {
    float normalisedTime = 0.0f;
    std::string name;
};

struct AnimatorState {
    std::string name;
    std::string clip{};  // unused when the state blends
    bool loop = true;
    std::string speedParameter{};  // a float multiplying the playing speed; empty plays at 1
    // A blend: the float `blendParameter` chooses between the motions (in rising thresholds), mixing the two
    // it lies between; below the first or above the last that one plays alone. The motions keep step: all
    // are at the same fraction of their length, and the state is as long as their weighted mix.
    std::string blendParameter{};
    std::vector<BlendMotion> motions{};
    std::vector<AnimatorEvent> events{};  // in any order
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
    // The speed of everything the animator plays, fades included: 1 as made, 0 holds the pose (a frozen
    // hero); below 0 counts as 0. It multiplies each state's own speed.
    void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }
    float Speed() const { return speed_; }

    const std::string& CurrentState() const;
    float StateTime() const { return time_; }
    // The length of a state's clip (of a blend: its weighted mix now), in seconds.
    float StateLength(std::string_view state) const;
    // The current state's playing time as a fraction of its length, not wrapped: 2.5 is half way through its
    // third loop.
    float NormalisedTime() const;
    bool InTransition() const { return fadeLeft_ > 0; }

    Pose CurrentPose() const;

    // The current state's events, by name, as its time passes them during Update: each once per loop, those
    // at 0 also on entering the state, those at 1 of a state that does not loop once when it reaches its end.
    // A state being faded out fires none. Handlers may set parameters and cross-fade.
    Signal<const std::string&> clipEvent;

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
    float StateSpeed(int state) const;
    float Length(int state) const;
    const AnimationClip& Clip(int index) const { return clips_[static_cast<std::size_t>(index)]; }
    void FireEvents(int state, float from, float to, std::vector<const std::string*>& fired) const;

    const Skeleton& skeleton_;
    const std::vector<AnimationClip>& clips_;
    AnimatorController controller_;
    std::vector<int> stateClips_;                // -1 for a blend
    std::vector<std::vector<int>> motionClips_;  // the clips of each blend's motions
    std::vector<Value> values_;
    int state_ = 0;
    float time_ = 0.0f;
    float length_ = 0.0f;  // the state's length when time_ was last moved: a blend keeps its place as it changes
    int previous_ = -1;
    float previousTime_ = 0.0f, previousLength_ = 0.0f;
    float fadeSeconds_ = 0.0f, fadeLeft_ = 0.0f;
    float speed_ = 1.0f;
};

// A blend of two poses of one skeleton: `weight` 0 gives `a`, 1 gives `b`.
Pose BlendPoses(const Pose& a, const Pose& b, float weight);

}  // namespace Engine
