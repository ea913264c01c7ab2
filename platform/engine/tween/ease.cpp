/*
 * Computes the eased progress for a linear progress t. Evaluate first pins both ends, then builds
 * the chosen curve from a single "in" shape: used as it is, mirrored by Out, or joined from two
 * halves by InOut. Bounce goes the other way, since its formula describes the "out" curve and the
 * "in" one is the mirror. Nothing here keeps state, so the result depends on the arguments alone.
 */
#include "platform/engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOut halves its curve, so Back needs a larger constant there: kBack dips about 0.1 below zero,
// this one about 0.2, which halves to 0.1 again.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at 1. As n equals d * d, the first reaches 1 at t = 1 / d; the second
// sinks to 0.75 at 1.5 / d and is back at 1 at 2 / d. The later ones are narrower and shallower.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, out and in-out from one "in" curve.
template <class In>
float Out(In in, float t) {
    // The curve turned by half a turn: quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1.0f - in(1.0f - t);
}
template <class In>
float InOut(In in, float t) {
    // Each half runs the whole curve at double speed and half height, and they meet at 0.5. Quad
    // at 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Gives exactly 0 and 1 at the ends whatever the formulas round to, and keeps the square root
    // in circ from a negative argument.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    auto sine = [](float x) { return 1.0f - std::cos(x * kPi / 2.0f); };
    auto quad = [](float x) { return x * x; };
    auto cubic = [](float x) { return x * x * x; };
    auto quart = [](float x) { return x * x * x * x; };
    auto quint = [](float x) { return x * x * x * x * x; };
    // The power is about 0.001 at x = 0, hence the separate case.
    auto expo = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); };
    auto circ = [](float x) { return 1.0f - std::sqrt(1.0f - x * x); };
    auto back = [](float x) { return (kBack + 1.0f) * x * x * x - kBack * x * x; };
    auto backInOut = [](float x) { return (kBackInOut + 1.0f) * x * x * x - kBackInOut * x * x; };
    auto elastic = [](float x) {
        // At x = 1 the sine's argument is -pi / 2, so the curve ends on 1. One full swing takes
        // 0.3 of the progress.
        return x <= 0.0f ? 0.0f
                         : -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((x * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
    };
    auto bounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return Out(sine, t);
        case Ease::InOutSine:
            return InOut(sine, t);
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return Out(quad, t);
        case Ease::InOutQuad:
            return InOut(quad, t);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(cubic, t);
        case Ease::InOutCubic:
            return InOut(cubic, t);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return Out(quart, t);
        case Ease::InOutQuart:
            return InOut(quart, t);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return Out(quint, t);
        case Ease::InOutQuint:
            return InOut(quint, t);
        case Ease::InExpo:
            return expo(t);
        case Ease::OutExpo:
            return Out(expo, t);
        case Ease::InOutExpo:
            return InOut(expo, t);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return Out(circ, t);
        case Ease::InOutCirc:
            return InOut(circ, t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return Out(back, t);
        case Ease::InOutBack:
            return InOut(backInOut, t);
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return Out(elastic, t);
        case Ease::InOutElastic:
            return InOut(elastic, t);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
    }
    // Reached only by a value that is none of the enumerators.
    return t;
}

}  // namespace Engine
