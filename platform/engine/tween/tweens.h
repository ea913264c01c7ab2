#pragma once
// Making tweens. Each one belongs to a scene's runner, which updates them in creation order after the
// routines of a frame. Move, rotate and scale drive an object's transform; Fade and Colour drive any
// component with Alpha()/SetAlpha(float) or Color()/SetColor(glm::vec4); Value drives a setter of your
// own, guarded by an owner, so that any layer can animate its own properties.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/tween/sequence.h"
#include "platform/engine/tween/tween.h"

namespace Engine {

class Tweens {
public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    void Update(double delta, double unscaledDelta);
    void Schedule(const std::shared_ptr<Detail::TweenCore>& tween);
    // Tweens that are neither completed nor killed.
    std::size_t Active() const;
    // Kills every running tween made for `target`, those played inside a sequence included, where they stand
    // and without firing their completions. Returns how many.
    std::size_t KillTweensOf(const Tracked& target);
    // Seeds for shakes, so that runs repeat.
    std::uint32_t NextSeed() { return ++seed_; }

private:
    std::vector<std::shared_ptr<Detail::TweenCore>> tweens_;
    std::uint32_t seed_ = 0;
    int depth_ = 0;
};

template <class T>
concept HasAlpha = requires(T& t, float a) {
    { t.Alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};
template <class T>
concept HasColor = requires(T& t, glm::vec4 c) {
    { t.Color() } -> std::convertible_to<glm::vec4>;
    t.SetColor(c);
};

namespace Detail {

template <class V>
V Mix(const V& a, const V& b, float t) {
    if constexpr (std::is_same_v<V, glm::quat>) {
        return glm::slerp(a, b, t);
    } else if constexpr (std::is_integral_v<V>) {
        return static_cast<V>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    } else {
        return a + (b - a) * t;
    }
}

// A value moved from a start to an end through a setter; the start is read by `get` when the delay ends
// unless it was given.
template <class V>
class ValueCore final : public TweenCore {
public:
    std::function<V()> get;
    std::function<void(const V&)> set;
    V from{};
    V to{};

protected:
    void Begin() override {
        if (get) from = get();
    }
    void Render(float t) override { set(Mix(from, to, t)); }
};

void CheckDuration(double duration);
Tween Launch(Scene& scene, const Tracked& target, std::shared_ptr<TweenCore> core, double duration);

template <class V>
Tween MakeValue(Scene& scene, const Tracked& owner, std::function<V()> get, V from, V to, double duration,
                std::function<void(const V&)> set) {
    if (!set) throw std::invalid_argument("a value tween needs a setter");
    auto core = std::make_shared<ValueCore<V>>();
    core->get = std::move(get);
    core->from = from;
    core->to = to;
    core->set = std::move(set);
    return Launch(scene, owner, std::move(core), duration);
}

}  // namespace Detail

// World position.
Tween Move(Object& target, glm::vec3 to, double duration);
Tween MoveLocal(Object& target, glm::vec3 to, double duration);
// Local rotation.
Tween Rotate(Object& target, glm::quat to, double duration);
// Local scale.
Tween Scale(Object& target, glm::vec3 to, double duration);
// Hops to `to` (world) in `jumps` arcs of `height`.
Tween Jump(Object& target, glm::vec3 to, float height, int jumps, double duration);
// Random offsets of the local position within `strength`, `vibrato` a second, fading out, back at rest.
Tween Shake(Object& target, double duration, glm::vec3 strength, int vibrato = 10);
// A push of the local position (or scale) towards `punch` that springs back `vibrato` times to rest;
// elasticity 0 only pushes forward, 1 swings back as far.
Tween Punch(Object& target, glm::vec3 punch, double duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(Object& target, glm::vec3 punch, double duration, int vibrato = 10, float elasticity = 1.0f);

template <class T>
requires std::derived_from<T, Component> &&(HasAlpha<T> || HasColor<T>)Tween
    Fade(T& target, float to, double duration) {
    T* t = &target;
    if constexpr (HasAlpha<T>) {
        return Detail::MakeValue<float>(
            target.GetScene(), target, [t] { return static_cast<float>(t->Alpha()); }, 0.0f, to, duration,
            [t](const float& a) { t->SetAlpha(a); });
    } else {
        return Detail::MakeValue<float>(
            target.GetScene(), target, [t] { return glm::vec4(t->Color()).a; }, 0.0f, to, duration,
            [t](const float& a) {
                glm::vec4 c = t->Color();
                c.a = a;
                t->SetColor(c);
            });
    }
}

template <class T>
requires std::derived_from<T, Component> && HasColor<T> Tween Colour(T& target, glm::vec4 to, double duration) {
    T* t = &target;
    return Detail::MakeValue<glm::vec4>(
        target.GetScene(), target, [t] { return glm::vec4(t->Color()); }, glm::vec4(0.0f), to, duration,
        [t](const glm::vec4& c) { t->SetColor(c); });
}

// From `from` to `to` through `set`, for as long as `owner` lives.
template <class V, class Owner>
requires std::derived_from<Owner, Component> || std::same_as<Owner, Object> Tween
Value(const Owner& owner, V from, V to, double duration, std::type_identity_t<std::function<void(const V&)>> set) {
    return Detail::MakeValue<V>(owner.GetScene(), owner, {}, from, to, duration, std::move(set));
}
// From whatever `get` says when the delay ends to `to`.
template <class V, class Owner>
requires std::derived_from<Owner, Component> || std::same_as<Owner, Object> Tween
Value(const Owner& owner, std::type_identity_t<std::function<V()>> get, V to, double duration,
      std::type_identity_t<std::function<void(const V&)>> set) {
    if (!get) throw std::invalid_argument("a value tween needs a getter");
    return Detail::MakeValue<V>(owner.GetScene(), owner, std::move(get), V{}, to, duration, std::move(set));
}

// Every running tween of `target` (a component or an object) stops where it is, completions unfired; a tween of
// one of an object's components is that component's, not the object's. Returns how many were stopped.
template <class Target>
requires std::derived_from<Target, Component> || std::same_as<Target, Object> std::size_t KillTweens(
    const Target& target) {
    return target.GetScene().GetTweens().KillTweensOf(target);
}

// Calls `callback` after `seconds` of game time, unless `owner` is gone by then.
template <class Owner>
requires std::derived_from<Owner, Component> || std::same_as<Owner, Object> Tween
DelayedCall(const Owner& owner, double seconds, std::function<void()> callback) {
    return Value<float>(owner, 0.0f, 1.0f, 0.0, [](const float&) {}).SetDelay(seconds).OnComplete(std::move(callback));
}

}  // namespace Engine
