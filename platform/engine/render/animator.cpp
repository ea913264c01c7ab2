/*
 * Runs a state machine over a model's clips and yields the pose to draw. The constructor checks
 * the controller and turns clip names into indices, which lets the later code index without
 * testing for a missing name. Update takes at most one transition, moves the current state and a
 * fading one on in time, and then emits the events that were passed. CurrentPose samples those
 * times without changing them, mixing the two states while a fade lasts. Lengths of blend states
 * depend on a parameter, so they are worked out anew when needed.
 */
#include "platform/engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/render_error.h"

namespace Engine {

// Mixes joint by joint, so both poses must list the same joints in the same order; only the count
// is checked. Rotations turn along the arc between them and are normalised to stay unit length.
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

// The order matters: values_ is filled first because the state checks read parameter kinds from
// it, and Length at the end needs both the values and the resolved clips.
Animator::Animator(const Skeleton& skeleton, const std::vector<AnimationClip>& clips, AnimatorController controller)
    : skeleton_(skeleton), clips_(clips), controller_(std::move(controller)) {
    if (controller_.states.empty()) throw RenderError("an animator needs at least one state");
    for (const AnimatorParameter& p : controller_.parameters) {
        if (std::count_if(controller_.parameters.begin(), controller_.parameters.end(),
                          [&](const AnimatorParameter& q) { return q.name == p.name; }) > 1)
            throw RenderError("animator parameter '" + p.name + "' is declared twice");
        values_.push_back({p.kind, 0.0f});
    }
    const auto clipIndex = [&](const AnimatorState& state, const std::string& name) {
        auto clip = std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name == name; });
        if (clip == clips_.end())
            throw RenderError("animator state '" + state.name + "' plays clip '" + name + "', which the model lacks");
        return static_cast<int>(clip - clips_.begin());
    };
    for (const AnimatorState& state : controller_.states) {
        std::vector<int> motions;
        if (state.blendParameter.empty()) {
            stateClips_.push_back(clipIndex(state, state.clip));
        } else {
            const int parameter = ParameterIndex(state.blendParameter);
            if (parameter < 0 || values_[static_cast<std::size_t>(parameter)].kind != ParameterKind::Float)
                throw RenderError("animator state '" + state.name + "' blends along '" + state.blendParameter +
                                  "', which is no float parameter");
            if (state.motions.empty()) throw RenderError("animator state '" + state.name + "' blends no clips");
            for (std::size_t i = 0; i < state.motions.size(); ++i) {
                // Equal neighbours pass; only a falling threshold is refused.
                if (i > 0 && state.motions[i].threshold < state.motions[i - 1].threshold)
                    throw RenderError("the blend of animator state '" + state.name +
                                      "' needs its thresholds in rising order");
                motions.push_back(clipIndex(state, state.motions[i].clip));
            }
            // The -1 tells Length, Sample and Update that this state is a blend.
            stateClips_.push_back(-1);
        }
        // Pushed for single-clip states too, as an empty list, so that a state's index fits both
        // vectors.
        motionClips_.push_back(std::move(motions));
        // Written as a negated range test so that a NaN time is refused as well.
        for (const AnimatorEvent& event : state.events)
            if (!(event.normalisedTime >= 0.0f && event.normalisedTime <= 1.0f))
                throw RenderError("event '" + event.name + "' of animator state '" + state.name +
                                  "' lies outside the state (0 to 1)");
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
    // The first state is entered without Enter, so its known length is set here for the first
    // Update to compare with.
    length_ = Length(0);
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
// parameters their controllers carry, and every view sets the same ones. One of another kind is as good as
// absent: a model whose controller made "speed" a bool must not stop the view that sets it as a float.
const Animator::Value* Animator::Find(std::string_view name, ParameterKind kind) const {
    const int index = ParameterIndex(name);
    if (index < 0) return nullptr;
    const Value& value = values_[static_cast<std::size_t>(index)];
    return value.kind == kind ? &value : nullptr;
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
// Stored like a bool, so setting it twice before a transition uses it counts once.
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
    return Length(index);
}

namespace {

// The two motions a blend value lies between and the weight of the second.
struct BlendSpan {
    std::size_t a = 0, b = 0;
    float weight = 0.0f;
};

// Expects at least one motion and rising thresholds, both checked by the constructor. With
// thresholds 0, 2 and 6, a value of 3 gives motions 1 and 2 with weight (3 - 2) / 4 = 0.25.
// Outside the range both ends name the same motion, or the weight is 0, so one clip plays alone.
BlendSpan Span(const std::vector<BlendMotion>& motions, float value) {
    if (value <= motions.front().threshold) return {};
    const std::size_t last = motions.size() - 1;
    if (value >= motions[last].threshold) return {last, last, 0.0f};
    // Ends before the last motion, because the value is known to be below its threshold.
    std::size_t i = 0;
    while (value >= motions[i + 1].threshold) ++i;
    const float width = motions[i + 1].threshold - motions[i].threshold;
    return {i, i + 1, width > 0.0f ? (value - motions[i].threshold) / width : 0.0f};
}

}  // namespace

// For a blend the answer follows the parameter's present value: clips of 1.0 and 0.6 seconds at
// weight 0.25 give 0.9 seconds.
float Animator::Length(int state) const {
    const std::size_t s = static_cast<std::size_t>(state);
    if (stateClips_[s] >= 0) return Clip(stateClips_[s]).duration;
    const AnimatorState& blend = controller_.states[s];
    const BlendSpan span =
        Span(blend.motions, values_[static_cast<std::size_t>(ParameterIndex(blend.blendParameter))].number);
    const float a = Clip(motionClips_[s][span.a]).duration, b = Clip(motionClips_[s][span.b]).duration;
    return a + (b - a) * span.weight;
}

float Animator::NormalisedTime() const {
    const float length = Length(state_);
    return length > 0.0f ? time_ / length : 0.0f;
}

// Looks at no conditions and spends no triggers. The start is a fraction of the length: 0.5 of a 2
// second state begins at 1 second.
void Animator::CrossFade(std::string_view state, float seconds, float normalisedStart) {
    const int index = StateIndex(state);
    if (index < 0) throw RenderError("the animator has no state '" + std::string(state) + "'");
    Enter(index, seconds, normalisedStart * StateLength(state));
}

// Saves the outgoing state before overwriting it. Only one is kept: entering C while A still fades
// into B fades from B alone. A fade of 0 leaves fadeLeft_ at 0, so the new state shows at once.
void Animator::Enter(int state, float fadeSeconds, float startTime) {
    previous_ = state_;
    previousTime_ = time_;
    previousLength_ = length_;
    state_ = state;
    time_ = startTime;
    length_ = Length(state);
    fadeSeconds_ = std::max(fadeSeconds, 0.0f);
    fadeLeft_ = fadeSeconds_;
}

// With no conditions and atEnd unset, this holds at once. Above and Below are strict, so a value
// equal to the threshold satisfies neither.
bool Animator::Holds(const AnimatorTransition& t) const {
    // Time is not wrapped, so in a looping state this stays true from the end of the first loop
    // on.
    if (t.atEnd && time_ < Length(state_)) return false;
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

// A negative parameter counts as 0, so playing time stands still rather than running backwards,
// and FireEvents can rely on `from` not exceeding `to`.
float Animator::StateSpeed(int state) const {
    const std::string& parameter = controller_.states[static_cast<std::size_t>(state)].speedParameter;
    return parameter.empty() ? 1.0f
                             : std::max(values_[static_cast<std::size_t>(ParameterIndex(parameter))].number, 0.0f);
}

void Animator::Update(float seconds) {
    seconds *= speed_;
    const std::string& current = CurrentState();
    const AnimatorTransition* taken = nullptr;
    // Two passes, so a transition out of the current state wins over one from any state even if it
    // is listed later. Within a pass the list order decides.
    for (bool fromAny : {false, true}) {
        for (const AnimatorTransition& t : controller_.transitions) {
            // A from-any transition into the current state is skipped; otherwise one whose
            // condition stays true would restart the state on each Update.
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
        // Entered before time moves on, so the new state gets this whole step and its events at 0
        // lie inside it.
        Enter(StateIndex(taken->to), taken->fadeSeconds, 0.0f);
    }
    // A blend whose length changed keeps its place in the cycle.
    const auto advance = [&](int state, float& time, float& knownLength) {
        // If a blend was 1.0 seconds long at time 0.5 and is now 0.8, the time becomes 0.4, still
        // half way. Without this, changing the parameter would make the pose jump.
        const float length = Length(state);
        if (stateClips_[static_cast<std::size_t>(state)] < 0 && knownLength > 0.0f) time *= length / knownLength;
        knownLength = length;
        // Read after the rescaling, so that both ends of the step are measured against the same
        // length.
        const float from = time;
        time += seconds * StateSpeed(state);
        return std::pair{from, time};
    };
    const auto [from, to] = advance(state_, time_, length_);
    // The outgoing state plays on while it fades. The fade itself runs on `seconds`, which
    // includes the animator's speed but not the speed of either state.
    if (fadeLeft_ > 0) {
        advance(previous_, previousTime_, previousLength_);
        fadeLeft_ = std::max(fadeLeft_ - seconds, 0.0f);
    }
    // Also keeps the divisions below from a zero length.
    if (controller_.states[static_cast<std::size_t>(state_)].events.empty() || length_ <= 0.0f) return;
    // Names are gathered before any is emitted, since a handler may cross-fade and change state_
    // and length_. The pointers lead into controller_, whose states stay as they were built.
    std::vector<const std::string*> fired;
    FireEvents(state_, from / length_, to / length_, fired);
    for (const std::string* name : fired) clipEvent.Emit(*name);
}

// Takes times as fractions of the state's length, unwrapped. The step includes `from` but not
// `to`, so an event exactly on the border of two steps fires in the later one and not in both.
void Animator::FireEvents(int state, float from, float to, std::vector<const std::string*>& fired) const {
    const AnimatorState& s = controller_.states[static_cast<std::size_t>(state)];
    std::vector<std::pair<float, const std::string*>> passed;
    if (s.loop) {
        // Starts one cycle early because an event at 1 falls on the start of the next cycle: in a
        // step from 2.0 to 2.1 it is found as cycle 1 plus 1.
        for (float cycle = std::floor(from) - 1.0f; cycle <= std::floor(to); cycle += 1.0f)
            for (const AnimatorEvent& e : s.events) {
                const float at = cycle + e.normalisedTime;
                if (at >= from && at < to) passed.emplace_back(at, &e.name);
            }
    } else {
        for (const AnimatorEvent& e : s.events) {
            const float at = e.normalisedTime;
            // Events at 1 are left to the next test. Otherwise a step from 0.9 to 1.0 would fire
            // one there, and the step from 1.0 to 1.1 would fire it again here.
            const bool within = at >= from && at < to && at < 1.0f;
            const bool atTheEnd = at >= 1.0f && from < 1.0f && to >= 1.0f;
            if (within || atTheEnd) passed.emplace_back(at, &e.name);
        }
    }
    // A long step can pass several events and they may be declared in any order, so they are put
    // in order of time; ties keep the order in which they were found.
    std::stable_sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [_, name] : passed) fired.push_back(name);
}

Pose Animator::Sample(int state, float time) const {
    const std::size_t index = static_cast<std::size_t>(state);
    const AnimatorState& s = controller_.states[index];
    if (stateClips_[index] >= 0) return Clip(stateClips_[index]).Sample(skeleton_, time, s.loop);
    // A blend: both motions at the same fraction of their own lengths.
    const float length = Length(state);
    float fraction = length > 0.0f ? time / length : 0.0f;
    // A looping blend wraps, so 2.25 becomes 0.25; one that does not loop holds its last frame.
    fraction = s.loop ? fraction - std::floor(fraction) : std::clamp(fraction, 0.0f, 1.0f);
    const BlendSpan span = Span(s.motions, values_[static_cast<std::size_t>(ParameterIndex(s.blendParameter))].number);
    const AnimationClip& a = Clip(motionClips_[index][span.a]);
    // Sampled without looping, as the fraction is wrapped already and a fraction of 1 must stay
    // the clip's end.
    Pose first = a.Sample(skeleton_, fraction * a.duration, false);
    if (span.a == span.b || span.weight <= 0.0f) return first;
    const AnimationClip& b = Clip(motionClips_[index][span.b]);
    return BlendPoses(first, b.Sample(skeleton_, fraction * b.duration, false), span.weight);
}

// The weight of the new state grows as the fade runs out: with 0.05 of 0.2 seconds left it is
// 0.75. previous_ stays set after a fade, so it is fadeLeft_ that tells whether one is running.
Pose Animator::CurrentPose() const {
    Pose pose = Sample(state_, time_);
    if (fadeLeft_ <= 0 || previous_ < 0 || fadeSeconds_ <= 0) return pose;
    return BlendPoses(Sample(previous_, previousTime_), pose, 1.0f - fadeLeft_ / fadeSeconds_);
}

}  // namespace Engine
