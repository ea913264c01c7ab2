/*
 * Runs a scene's tweens and builds the ready-made ones for objects. A factory checks its
 * arguments, fills a core and passes it to Launch, which ties it to its target and lists it with
 * the scene's runner; each update then advances the listed cores by scaled or real time. Plain
 * transform tweens share one getter and setter core, while shakes, punches and jumps compute their
 * own path from the progress. Cores keep bare object pointers, so the target's anchor has to be
 * checked before they render.
 */
#include "platform/engine/tween/tweens.h"

#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "platform/engine/core/report.h"

namespace Engine {

// Does not look for duplicates; callers test scheduled first or pass a new core. Appending keeps
// the updates in creation order, and a restarted tween that had left the list goes to the end.
void Tweens::Schedule(const std::shared_ptr<Detail::TweenCore>& tween) {
    tween->runner = this;
    tween->scheduled = true;
    tweens_.push_back(tween);
}

void Tweens::Update(double delta, double unscaledDelta) {
    // Counts nested calls, as a tween's callback may run an update itself. Only the outermost one
    // erases, so the indexes of the loops around it stay valid.
    ++depth_;
    // Tweens made during the update start with the next one.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy rather than a reference: a callback may add tweens, and the growing vector would
        // move its elements.
        std::shared_ptr<Detail::TweenCore> tween = tweens_[i];
        if (!tween->scheduled || tween->inSequence || tween->killed || tween->completed) continue;
        // Comes before the test for paused tweens, so that those too are dropped once their target
        // is gone.
        if (!tween->TargetAlive()) {
            tween->killed = true;
            continue;
        }
        if (!tween->playing) continue;
        const double step = tween->unscaled ? unscaledDelta : delta;
        // A tween whose step fails is killed, so it does not fail again on each later frame.
        if (!Guarded("tween", [&] { tween->Seek(tween->position + step); })) tween->killed = true;
    }
    --depth_;
    if (depth_ == 0)
        std::erase_if(tweens_, [](const auto& t) {
            const bool gone = t->inSequence || t->killed || t->completed;
            // Lets Restart and Rewind see that a completed tween has to be listed again. Children
            // of a sequence are dropped here too and live on in its items.
            if (gone) t->scheduled = false;
            return gone;
        });
}

std::size_t Tweens::Active() const {
    std::size_t n = 0;
    // A paused tween still counts, and a sequence counts as one whatever it holds.
    for (const auto& t : tweens_) n += t->inSequence || t->killed || t->completed || !t->TargetAlive() ? 0 : 1;
    return n;
}

namespace {
// Compares anchors by identity. A sequence made for the target counts as one and its children are
// not visited, since they stop with it. Any other sequence is searched, nested ones included, and
// itself plays on without the killed children.
std::size_t KillIn(Detail::TweenCore& tween, const std::shared_ptr<Detail::Anchor>& target) {
    if (tween.killed || tween.completed) return 0;
    if (tween.target == target) {
        tween.killed = true;
        return 1;
    }
    std::size_t n = 0;
    if (auto* sequence = dynamic_cast<Detail::SequenceCore*>(&tween))
        for (auto& item : sequence->items) n += KillIn(*item.tween, target);
    return n;
}
}  // namespace

std::size_t Tweens::KillTweensOf(const Tracked& target) {
    std::size_t n = 0;
    // Tweens put into a sequence are reached through it, not counted on their own.
    for (const auto& tween : tweens_)
        if (!tween->inSequence) n += KillIn(*tween, target.Anchor());
    return n;
}

namespace Detail {

Tween Launch(Scene& scene, const Tracked& target, std::shared_ptr<TweenCore> core, double duration) {
    // Checked first, so that a bad duration throws before anything is listed.
    CheckDuration(duration);
    core->duration = duration;
    core->target = target.Anchor();
    // The first step comes with a later update, which leaves the caller time to chain settings on
    // the returned handle.
    scene.GetTweens().Schedule(core);
    return Tween(std::move(core));
}

namespace {

// Offsets added to a rest value read when the delay ends; at the end the value is back at rest.
class WobbleCore : public TweenCore {
public:
    // Not owned, and valid only while the anchor still has its target; Update and Finish check
    // that before rendering.
    Object* object = nullptr;
    bool scale = false;  // otherwise the local position
    glm::vec3 rest{0.0f};

protected:
    // The rest value is read once and each frame sets rest plus offset, so changes made to the
    // same property by others meanwhile are overwritten.
    void Begin() override { rest = scale ? object->LocalScale() : object->LocalPosition(); }
    void Show(glm::vec3 offset) {
        if (scale) {
            object->SetLocalScale(rest + offset);
        } else {
            object->SetLocalPosition(rest + offset);
        }
    }
};

class ShakeCore final : public WobbleCore {
public:
    glm::vec3 strength{0.0f};
    int vibrato = 10;
    std::minstd_rand random;

protected:
    void Render(float t) override {
        // Both ends show exactly the rest value, also when an overshooting ease leaves the range 0
        // to 1.
        if (t >= 1.0f || t <= 0.0f) return Show(glm::vec3(0.0f));
        // Numbers the stretches of 1 / vibrato seconds. With duration 2 and vibrato 10, t = 0.27
        // gives 5.4 and so step 5, and t = 0.31 gives step 6, which draws a new offset.
        const long step = static_cast<long>(t * static_cast<float>(duration) * static_cast<float>(vibrato));
        if (step != lastStep) {
            lastStep = step;
            std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
            offset = glm::vec3(unit(random), unit(random), unit(random)) * strength;
        }
        // Between draws the direction holds and only the size shrinks, down to nothing at the end.
        Show(offset * (1.0f - t));
    }

private:
    long lastStep = -1;
    glm::vec3 offset{0.0f};
};

class PunchCore final : public WobbleCore {
public:
    glm::vec3 punch{0.0f};
    int vibrato = 10;
    float elasticity = 1.0f;

protected:
    void Render(float t) override {
        if (t >= 1.0f || t <= 0.0f) return Show(glm::vec3(0.0f));
        // Half waves: forward ones at full size, backward ones scaled by the elasticity.
        const float wave = std::sin(t * static_cast<float>(vibrato + 1) * std::numbers::pi_v<float>);
        const float swing = wave >= 0.0f ? wave : wave * elasticity;
        // With vibrato 1 and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75 of the punch, and t =
        // 0.75 gives -0.5 * 0.25 = -0.125.
        Show(punch * swing * (1.0f - t));
    }
};

class JumpCore final : public TweenCore {
public:
    Object* object = nullptr;
    glm::vec3 from{0.0f}, to{0.0f};
    float height = 1.0f;
    int jumps = 1;

protected:
    void Begin() override { from = object->Position(); }
    void Render(float t) override {
        glm::vec3 p = from + (to - from) * t;
        if (t > 0.0f && t < 1.0f) {
            const float hop = t * static_cast<float>(jumps);
            // The fraction is the progress within the current hop. With 2 jumps, t = 0.25 gives s
            // = 0.5, the full height, and t = 0.5 gives s = 0, a landing halfway.
            const float s = hop - std::floor(hop);
            p.y += height * 4.0f * s * (1.0f - s);
        }
        object->SetPosition(p);
    }
};

Tween TransformTween(Object& target, double duration, std::function<glm::vec3()> get,
                     std::function<void(const glm::vec3&)> set, glm::vec3 to) {
    // The zero start is a placeholder: Begin replaces it with what the getter returns when the
    // delay ends.
    return MakeValue<glm::vec3>(target.GetScene(), target, std::move(get), glm::vec3(0.0f), to, duration,
                                std::move(set));
}

}  // namespace
}  // namespace Detail

Tween Move(Object& target, glm::vec3 to, double duration) {
    Object* o = &target;
    return Detail::TransformTween(
        target, duration, [o] { return o->Position(); }, [o](const glm::vec3& p) { o->SetPosition(p); }, to);
}

Tween MoveLocal(Object& target, glm::vec3 to, double duration) {
    Object* o = &target;
    return Detail::TransformTween(
        target, duration, [o] { return o->LocalPosition(); }, [o](const glm::vec3& p) { o->SetLocalPosition(p); }, to);
}

Tween Scale(Object& target, glm::vec3 to, double duration) {
    Object* o = &target;
    return Detail::TransformTween(
        target, duration, [o] { return o->LocalScale(); }, [o](const glm::vec3& s) { o->SetLocalScale(s); }, to);
}

Tween Rotate(Object& target, glm::quat to, double duration) {
    Object* o = &target;
    // Goes to MakeValue directly, because quaternions need the spherical blend that Mix picks for
    // their type.
    return Detail::MakeValue<glm::quat>(
        target.GetScene(), target, [o] { return o->LocalRotation(); }, glm::quat(), to, duration,
        [o](const glm::quat& r) { o->SetLocalRotation(r); });
}

Tween Jump(Object& target, glm::vec3 to, float height, int jumps, double duration) {
    if (jumps < 1) throw std::invalid_argument("a jump tween makes at least one jump");
    auto core = std::make_shared<Detail::JumpCore>();
    core->object = &target;
    core->to = to;
    core->height = height;
    core->jumps = jumps;
    // Linear keeps all hops equally long; the default OutQuad would rush the first and stretch the
    // last.
    core->ease = Ease::Linear;
    return Detail::Launch(target.GetScene(), target, std::move(core), duration);
}

Tween Shake(Object& target, double duration, glm::vec3 strength, int vibrato) {
    if (vibrato < 1) throw std::invalid_argument("a shake moves at least once a second");
    auto core = std::make_shared<Detail::ShakeCore>();
    core->object = &target;
    core->strength = strength;
    core->vibrato = vibrato;
    // The step number is worked out from t, so another ease would make the shaking speed up or
    // slow down.
    core->ease = Ease::Linear;
    // The runner hands out seeds in order, so shakes created in the same order get the same seeds.
    core->random.seed(target.GetScene().GetTweens().NextSeed());
    return Detail::Launch(target.GetScene(), target, std::move(core), duration);
}

namespace {
Tween MakePunch(Object& target, bool scale, glm::vec3 punch, double duration, int vibrato, float elasticity) {
    if (vibrato < 1) throw std::invalid_argument("a punch springs back at least once");
    // Written as a negated range so that NaN, which fails both comparisons, is rejected as well.
    if (!(elasticity >= 0.0f && elasticity <= 1.0f)) throw std::invalid_argument("a punch's elasticity is from 0 to 1");
    auto core = std::make_shared<Detail::PunchCore>();
    core->object = &target;
    core->scale = scale;
    core->punch = punch;
    core->vibrato = vibrato;
    core->elasticity = elasticity;
    // Keeps the half waves equally long; the fading comes from the core, not from the ease.
    core->ease = Ease::Linear;
    return Detail::Launch(target.GetScene(), target, std::move(core), duration);
}
}  // namespace

Tween Punch(Object& target, glm::vec3 punch, double duration, int vibrato, float elasticity) {
    return MakePunch(target, false, punch, duration, vibrato, elasticity);
}

Tween PunchScale(Object& target, glm::vec3 punch, double duration, int vibrato, float elasticity) {
    return MakePunch(target, true, punch, duration, vibrato, elasticity);
}

}  // namespace Engine
