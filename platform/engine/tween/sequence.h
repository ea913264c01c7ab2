#pragma once
// Tweens played one after another or side by side as one tween, which itself can delay, loop and be
// finished or killed. A tween put into a sequence is driven by it and no longer on its own.

#include <functional>
#include <memory>

#include "platform/engine/tween/tween.h"

namespace Engine {

class Component;
class Object;

namespace Detail {
class SequenceCore final : public TweenCore {
public:
    struct Item {
        std::shared_ptr<TweenCore> tween;
        double start;
    };
    std::vector<Item> items;
    double lastStart = 0.0;
    double shownTime = 0.0;

protected:
    void Render(float t) override;
    void RestartLoop() override;
};
}  // namespace Detail

class Sequence : public Tween {
public:
    // The sequence belongs to `owner` and ends silently with it.
    explicit Sequence(const Component& owner);
    explicit Sequence(const Object& owner);

    // After everything so far. Throws std::invalid_argument for a tween that already ran, is in a
    // sequence, or loops endlessly.
    Sequence& Append(Tween tween);
    // Alongside the last appended one.
    Sequence& Join(Tween tween);
    Sequence& Insert(double at, Tween tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    Detail::SequenceCore& Seq() const;
    void Place(double at, Tween& tween);
};

}  // namespace Engine
