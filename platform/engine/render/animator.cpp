#include "platform/engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/render_error.h"

namespace Engine {

Pose BlendPoses(const Pose& a, const Pose& b, float weight) {
    if (a.size() != b.size()) throw RenderError("poses of different skeletons cannot blend");
    Pose out(a.size());
    for (std::size_t j = 0; j < a.size(); ++j) {
        out[j].translation = glm::mix(a[j].translation, b[j].translation, weight);
        out[j].scale = glm::mix(a[j].scale, b[j].scale, weight);
        out[j].rotation = glm::normalize(glm::slerp(a[j].rotation, b[j].rotation, weight));
    }
    return out;
}

Animator::Animator(const Skeleton& skeleton, const std::vector<AnimationClip>& clips, AnimatorController controller)
    : skeleton_(skeleton), clips_(clips), controller_(std::move(controller)) {
    if (controller_.states.empty()) throw RenderError("an animator needs at least one state");
    for (const AnimatorParameter& p : controller_.parameters) {
        if (std::count_if(controller_.parameters.begin(), controller_.parameters.end(),
                          [&](const AnimatorParameter& q) { return q.name == p.name; }) > 1)
            throw RenderError("animator parameter '" + p.name + "' is declared twice");
        values_.push_back({p.kind, 0.0f});
    }
    for (const AnimatorState& state : controller_.states) {
        auto clip =
            std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == state.clip; });
        if (clip == clips_.end())
            throw RenderError("animator state '" + state.name + "' plays clip '" + state.clip +
                              "', which the model lacks");
        stateClips_.push_back(static_cast<int>(clip - clips_.begin()));
        if (!state.speedParameter.empty() &&
            (ParameterIndex(state.speedParameter) < 0 ||
             values_[ParameterIndex(state.speedParameter)].kind != ParameterKind::Float))
            throw RenderError("animator state '" + state.name + "' takes its speed from '" + state.speedParameter +
                              "', which is no float parameter");
    }
    for (const AnimatorTransition& t : controller_.transitions) {
        if ((!t.from.empty() && StateIndex(t.from) < 0) || StateIndex(t.to) < 0)
            throw RenderError("an animator transition names a state that is not there: '" + t.from + "' to '" + t.to +
                              "'");
        for (const AnimatorCondition& c : t.when)
            if (ParameterIndex(c.parameter) < 0)
                throw RenderError("an animator transition tests '" + c.parameter + "', which is no parameter");
    }
}

int Animator::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < controller_.states.size(); ++i)
        if (controller_.states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < controller_.parameters.size(); ++i)
        if (controller_.parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasParameter(std::string_view name) const { return ParameterIndex(name) >= 0; }

std::vector<std::string> Animator::ParameterNames() const {
    std::vector<std::string> names;
    for (const AnimatorParameter& p : controller_.parameters) names.push_back(p.name);
    return names;
}

// A parameter the controller lacks reads as unset, and setting one does nothing: models differ in which
// parameters their controllers carry, and every view sets the same ones. One of another kind is a mistake.
const Animator::Value* Animator::Find(std::string_view name, ParameterKind kind) const {
    const int index = ParameterIndex(name);
    if (index < 0) return nullptr;
    const Value& value = values_[static_cast<std::size_t>(index)];
    if (value.kind != kind) throw RenderError("animator parameter '" + std::string(name) + "' is of another kind");
    return &value;
}

Animator::Value* Animator::Find(std::string_view name, ParameterKind kind) {
    return const_cast<Value*>(static_cast<const Animator&>(*this).Find(name, kind));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(name, ParameterKind::Bool)) v->number = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(name, ParameterKind::Float)) v->number = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Find(name, ParameterKind::Trigger)) v->number = 1.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(name, ParameterKind::Bool);
    return v && v->number != 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(name, ParameterKind::Float);
    return v ? v->number : 0.0f;
}

const std::string& Animator::CurrentState() const { return controller_.states[static_cast<std::size_t>(state_)].name; }

float Animator::StateLength(std::string_view state) const {
    const int index = StateIndex(state);
    if (index < 0) throw RenderError("the animator has no state '" + std::string(state) + "'");
    return clips_[static_cast<std::size_t>(stateClips_[static_cast<std::size_t>(index)])].duration;
}

void Animator::CrossFade(std::string_view state, float seconds, float normalisedStart) {
    const int index = StateIndex(state);
    if (index < 0) throw RenderError("the animator has no state '" + std::string(state) + "'");
    Enter(index, seconds, normalisedStart * StateLength(state));
}

void Animator::Enter(int state, float fadeSeconds, float startTime) {
    previous_ = state_;
    previousTime_ = time_;
    state_ = state;
    time_ = startTime;
    fadeSeconds_ = std::max(fadeSeconds, 0.0f);
    fadeLeft_ = fadeSeconds_;
}

bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.atEnd && time_ < clips_[static_cast<std::size_t>(stateClips_[static_cast<std::size_t>(state_)])].duration)
        return false;
    for (const AnimatorCondition& c : t.when) {
        const float v = values_[static_cast<std::size_t>(ParameterIndex(c.parameter))].number;
        switch (c.test) {
            case AnimatorCondition::Test::IsTrue:
                if (v == 0.0f) return false;
                break;
            case AnimatorCondition::Test::IsFalse:
                if (v != 0.0f) return false;
                break;
            case AnimatorCondition::Test::Above:
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorCondition::Test::Below:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

float Animator::Speed(int state) const {
    const std::string& parameter = controller_.states[static_cast<std::size_t>(state)].speedParameter;
    return parameter.empty() ? 1.0f
                             : std::max(values_[static_cast<std::size_t>(ParameterIndex(parameter))].number, 0.0f);
}

void Animator::Update(float seconds) {
    const std::string& current = CurrentState();
    const AnimatorTransition* taken = nullptr;
    for (bool fromAny : {false, true}) {
        for (const AnimatorTransition& t : controller_.transitions) {
            if (fromAny ? !t.from.empty() || t.to == current : t.from != current) continue;
            if (Holds(t)) {
                taken = &t;
                break;
            }
        }
        if (taken) break;
    }
    if (taken) {
        // A trigger is spent by the transition that used it.
        for (const AnimatorCondition& c : taken->when) {
            Value& v = values_[static_cast<std::size_t>(ParameterIndex(c.parameter))];
            if (v.kind == ParameterKind::Trigger) v.number = 0.0f;
        }
        Enter(StateIndex(taken->to), taken->fadeSeconds, 0.0f);
    }
    time_ += seconds * Speed(state_);
    if (fadeLeft_ > 0) {
        previousTime_ += seconds * Speed(previous_);
        fadeLeft_ = std::max(fadeLeft_ - seconds, 0.0f);
    }
}

Pose Animator::Sample(int state, float time) const {
    const AnimatorState& s = controller_.states[static_cast<std::size_t>(state)];
    return clips_[static_cast<std::size_t>(stateClips_[static_cast<std::size_t>(state)])].Sample(skeleton_, time,
                                                                                                 s.loop);
}

Pose Animator::CurrentPose() const {
    Pose pose = Sample(state_, time_);
    if (fadeLeft_ <= 0 || previous_ < 0 || fadeSeconds_ <= 0) return pose;
    return BlendPoses(Sample(previous_, previousTime_), pose, 1.0f - fadeLeft_ / fadeSeconds_);
}

}  // namespace Engine
