/*
 * Adds oscillator voices sample by sample into one growing buffer, then shapes that buffer as a
 * whole. RenderSound takes a sound table through it: RenderLayer plays each repeat with
 * RenderOnce, which runs oscillator, filter, drive and envelope in that order, and echo, length,
 * gain and trimming follow. The buffer is all that passes between these stages; phases, filter
 * memory and noise live within one RenderOnce call. The stage order matters, because a loop must
 * wrap the echo's tail and trimming must judge loudness after the gain.
 */
#include "tools/content/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Content {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Seconds. Feedback 0.95 with a delay of 2 would otherwise ask for 135 repeats, a tail of 272
// seconds.
constexpr double kMaxEchoTail = 10.0;
constexpr double kFadeOut = 0.01;  // seconds, so that a cut clip does not end in a click

// Noise that is the same on every machine: splitmix to spread the seed, xorshift to draw.
class Noise {
public:
    explicit Noise(std::uint32_t seed) {
        std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        // Xorshift never leaves a state of zero, so the lowest bit is forced on.
        state_ = static_cast<std::uint32_t>(z ^ (z >> 31)) | 1u;
    }
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

// The correction that takes the step out of a naive saw or square edge, so that high notes do not alias.
double PolyBlep(double phase, double dt) {
    // Nonzero only within one sample of the wrap. A saw just before it gives 1 - 1 = 0 and just
    // after it -1 + 1 = 0, so both sides meet in the middle of the step.
    if (dt <= 0) return 0;
    if (phase < dt) {
        const double t = phase / dt;
        return t + t - t * t - 1;
    }
    if (phase > 1 - dt) {
        const double t = (phase - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double Frac(double x) { return x - std::floor(x); }

double Oscillator(Wave wave, double phase, double dt, double duty, Noise& noise) {
    switch (wave) {
        case Wave::sine:
            return std::sin(kTwoPi * phase);
        case Wave::square: {
            double v = phase < duty ? 1.0 : -1.0;
            // The square rises at phase 0 and falls at `duty`; the second term shifts the phase so
            // that the falling edge lies at 0, and is subtracted because that step goes down.
            v += PolyBlep(phase, dt) - PolyBlep(Frac(phase + 1 - duty), dt);
            return v;
        }
        case Wave::saw:
            return 2 * phase - 1 - PolyBlep(phase, dt);
        case Wave::triangle:
            return 1 - 4 * std::abs(phase - 0.5);
        case Wave::noise:
            return noise.Next();
    }
    return 0;
}

// Exponential glide from a to b as u goes 0..1, the way pitch and cutoff sweeps are heard.
double Glide(double a, double b, double u) { return a * std::pow(b / a, std::clamp(u, 0.0, 1.0)); }

double HeldGate(const Layer& layer) { return layer.attack + layer.decay + layer.hold; }

// Amplitude at `t` seconds of a note held for `gate` seconds.
double Envelope(const Layer& layer, double gate, double t) {
    auto before = [&](double at) {
        // With an attack of 0 this is never true for a time from 0 on, so nothing is divided by
        // zero.
        if (at < layer.attack) return at / layer.attack;
        const double intoDecay = at - layer.attack;
        if (layer.decay <= 0 || intoDecay >= layer.decay) return static_cast<double>(layer.sustain);
        const double left = 1 - intoDecay / layer.decay;
        return layer.sustain + (1 - layer.sustain) * left * left;
    };
    if (t < 0) return 0;
    if (t < gate) return before(t);
    if (layer.release <= 0) return 0;
    const double intoRelease = t - gate;
    if (intoRelease >= layer.release) return 0;
    const double left = 1 - intoRelease / layer.release;
    // The release starts from whatever level the gate caught. A gate of 0.05 in an attack of 0.1
    // starts it at 0.5, and halfway through the release the level is 0.5 * 0.25 = 0.125.
    return before(gate) * left * left;
}

// A state-variable filter (trapezoidal), stable at any cutoff below half the rate.
class Filter {
public:
    // Keeps a reference, so the parameters must outlive the filter.
    explicit Filter(const FilterParams& p) : params_(p) {}
    double Process(double in, double cutoff, int rate) {
        // The tangent below grows without limit towards half the rate, so the cutoff stops short
        // of it, at 19845 Hz for a rate of 44100.
        const double fc = std::min(cutoff, 0.45 * rate);
        const double g = std::tan(std::numbers::pi * fc / rate);
        const double k = 1.0 / params_.resonance;
        const double a1 = 1 / (1 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // The two integrator states carry over to the next sample, so Process must run exactly
        // once per sample, in order.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (params_.type) {
            case FilterType::lowpass:
                return v2;
            case FilterType::highpass:
                return in - k * v1 - v2;
            case FilterType::bandpass:
                return k * v1;  // unity gain at the centre
        }
        return in;
    }

private:
    const FilterParams& params_;
    double ic1_ = 0, ic2_ = 0;
};

void RenderOnce(const Layer& layer, const LayerPlay& play, double start, double semitones, std::uint32_t seed, int rate,
                std::vector<float>& mix) {
    const double gate = play.gate < 0 ? HeldGate(layer) : play.gate;
    const double seconds = gate + layer.release;
    const auto first = static_cast<std::size_t>(std::llround(start * rate));
    const auto count = static_cast<std::size_t>(std::ceil(seconds * rate));
    // Only ever grows the mix, so layers rendered earlier keep their samples and a layer may start
    // past the current end.
    if (mix.size() < first + count) mix.resize(first + count, 0.0f);

    const double ownPitch = play.frequency > 0 ? play.frequency : static_cast<double>(layer.pitch);
    const double f0 = ownPitch * std::pow(2.0, (layer.detune + semitones) / 12.0);
    // The sweep keeps its interval at any note: a layer going from 440 to 220, played at 880
    // without detune, ends at 440.
    const double f1 = layer.pitchEnd ? f0 * *layer.pitchEnd / layer.pitch : f0;
    const double pitchTime = layer.pitchTime > 0 ? static_cast<double>(layer.pitchTime) : seconds;
    const double drive = 1 + layer.drive;
    // Dividing by this keeps a full-scale input at full scale, however strong the drive.
    const double driveNorm = std::tanh(drive);
    Noise noise(seed);
    std::optional<Filter> filter;
    if (layer.filter) filter.emplace(*layer.filter);
    const double filterTime =
        layer.filter && layer.filter->time > 0 ? static_cast<double>(layer.filter->time) : seconds;
    const double fmTime = layer.fm && layer.fm->time > 0 ? static_cast<double>(layer.fm->time) : seconds;

    double phase = 0, modPhase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double f = Glide(f0, f1, t / pitchTime);
        if (layer.vibrato) f *= std::pow(2.0, layer.vibrato->depth / 12.0 * std::sin(kTwoPi * layer.vibrato->rate * t));
        const double dt = f / rate;
        double readPhase = phase;
        if (layer.fm) {
            const double depthEnd =
                layer.fm->depthEnd ? static_cast<double>(*layer.fm->depthEnd) : layer.fm->depth.value;
            const double index = layer.fm->depth + (depthEnd - layer.fm->depth) * std::clamp(t / fmTime, 0.0, 1.0);
            // The index is in radians and the phase in cycles, hence the division: an index of 1
            // shifts the reading by at most 0.159 cycles. Only the read position moves, so the
            // carrier's own phase does not drift.
            readPhase = Frac(phase + index * std::sin(kTwoPi * modPhase) / kTwoPi);
            modPhase = Frac(modPhase + dt * layer.fm->ratio);
        }
        double v = Oscillator(layer.wave, readPhase, dt, layer.duty, noise);
        if (filter) {
            const double cutoffEnd =
                layer.filter->cutoffEnd ? static_cast<double>(*layer.filter->cutoffEnd) : layer.filter->cutoff.value;
            v = filter->Process(v, Glide(layer.filter->cutoff, cutoffEnd, t / filterTime), rate);
        }
        if (layer.drive > 0) v = std::tanh(drive * v) / driveNorm;
        // The envelope comes after the drive, so a fading note gets quieter without its distortion
        // changing.
        mix[first + i] += static_cast<float>(v * Envelope(layer, gate, t) * layer.level * play.level);
        // Phase is accumulated, not computed from `t`, so that sweeps and vibrato change the pitch
        // without a jump in the wave.
        phase = Frac(phase + dt);
    }
}

}  // namespace

double LayerSeconds(const Layer& layer, double gate) {
    const double held = gate < 0 ? HeldGate(layer) : gate;
    // Leaves out `layer.start`, which callers add. A default layer with three repeats lasts 2 *
    // 0.1 + 0.105 + 0.05 = 0.355 seconds.
    return (layer.repeat - 1) * layer.every + held + layer.release;
}

void RenderLayer(const Layer& layer, const LayerPlay& play, int rate, std::vector<float>& mix) {
    for (int r = 0; r < layer.repeat; ++r) {
        // Each repeat gets its own seed, so repeated noise does not sound copied; the unsigned
        // product may wrap.
        const std::uint32_t seed = play.seed * 2654435761u + static_cast<std::uint32_t>(r);
        RenderOnce(layer, play, play.start + layer.start + r * layer.every, r * layer.repeatStep, seed, rate, mix);
    }
}

double EchoTail(const EchoParams& echo) {
    if (echo.feedback <= 0) return echo.delay;
    // Counts the repeats until feedback has shrunk the echo to a thousandth. The defaults give 7,
    // so the tail is 0.15 * 8 = 1.2 seconds. Zero feedback returned earlier, as its logarithm is
    // not finite.
    const double repeats = std::ceil(std::log(0.001) / std::log(static_cast<double>(echo.feedback)));
    return std::min(kMaxEchoTail, echo.delay * (repeats + 1));
}

void ApplyEcho(const EchoParams& echo, int rate, std::vector<float>& mix) {
    const auto delay = static_cast<std::size_t>(std::llround(echo.delay * rate));
    const auto tail = static_cast<std::size_t>(std::ceil(EchoTail(echo) * rate));
    const std::size_t dry = mix.size();
    mix.resize(dry + tail, 0.0f);
    // The delay line holds what comes back: the dry signal `delay` ago plus the line itself, fed back.
    std::vector<float> line(mix.size(), 0.0f);
    for (std::size_t i = delay; i < mix.size(); ++i) {
        const float back = i - delay < dry ? mix[i - delay] : 0.0f;
        line[i] = back + static_cast<float>(echo.feedback) * line[i - delay];
    }
    // Mixed in only once the line is complete, since the loop above must read the dry signal. With
    // the defaults, successive echoes come back at 0.3, 0.105 and 0.037.
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += static_cast<float>(echo.mix) * line[i];
}

void FitLength(std::vector<float>& mix, double seconds, int rate, bool loop) {
    const auto length = static_cast<std::size_t>(std::llround(seconds * rate));
    if (length == 0) {
        mix.clear();
        return;
    }
    if (loop) {
        // The remainder lets a tail wrap more than once: at a length of 100, sample 250 lands on
        // 50. Targets lie below `length`, so no sample still to be read is changed.
        for (std::size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
        mix.resize(length, 0.0f);
        return;
    }
    if (mix.size() > length) {
        mix.resize(length);
        const auto fade = std::min(length, static_cast<std::size_t>(kFadeOut * rate));
        // Runs backwards from the end: the last sample becomes 0 and the gain rises towards the
        // start of the fade.
        for (std::size_t i = 0; i < fade; ++i) mix[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    mix.resize(length, 0.0f);
}

void ApplyGain(std::vector<float>& mix, double decibels) {
    // A gain of -20 dB gives a factor of 0.1. Nothing is clamped here, so samples may exceed full
    // scale until EncodeWav limits them.
    const auto factor = static_cast<float>(std::pow(10.0, decibels / 20.0));
    for (float& s : mix) s *= factor;
}

void TrimTail(std::vector<float>& mix, int rate) {
    constexpr float kInaudible = 1.0f / 4096;  // -72 dBFS
    std::size_t end = mix.size();
    while (end > 0 && std::abs(mix[end - 1]) < kInaudible) --end;
    if (end == mix.size()) return;
    // Keeps up to 10 ms beyond the last audible sample, so that the fade falls on the inaudible
    // part.
    FitLength(mix, static_cast<double>(std::min(mix.size(), end + static_cast<std::size_t>(kFadeOut * rate))) / rate,
              rate, false);
}

double SoundSeconds(const SoundFile& sound) {
    if (sound.length) return *sound.length;
    double end = 0;
    for (const Layer& layer : sound.layers) end = std::max(end, layer.start + LayerSeconds(layer));
    return sound.echo ? end + EchoTail(*sound.echo) : end;
}

std::vector<float> RenderSound(const SoundFile& sound) {
    const int rate = sound.rate.value;
    std::vector<float> mix;
    for (std::size_t i = 0; i < sound.layers.size(); ++i) {
        // Seeds differ by layer index, so two noise layers do not play the same samples;
        // reordering layers therefore changes their noise.
        const std::uint32_t seed = sound.seed * 7919u + static_cast<std::uint32_t>(i) * 104729u;
        RenderLayer(sound.layers[i], {.seed = seed}, rate, mix);
    }
    if (sound.echo) ApplyEcho(*sound.echo, rate, mix);
    FitLength(mix, SoundSeconds(sound), rate, sound.loop);
    ApplyGain(mix, sound.gain);
    // A given length is kept exact, and a loop's length sets its timing, so neither is trimmed.
    if (!sound.length && !sound.loop) TrimTail(mix, rate);
    return mix;
}

}  // namespace Content
