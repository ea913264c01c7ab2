// The phone's vibrator. A phone buzzes; a desktop has none, so there the same calls are logged (at debug
// level) and do nothing. The setting `enabled` gates every call: switched off, nothing reaches the device.
// Durations are milliseconds; a pattern alternates waits and buzzes, starting with a wait, and repeats from
// `repeat` (or plays once for -1).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// What a platform's vibrator does; tests and each platform give their own.
class VibratorDevice {
public:
    virtual ~VibratorDevice() = default;
    virtual bool HasVibrator() const = 0;
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    virtual void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    virtual void Cancel() = 0;
};

class Vibrator {
public:
    static constexpr std::int64_t kDefaultMilliseconds = 400;  // a plain Vibrate()

    // This machine's vibrator: the logged stand-in on a desktop.
    Vibrator();
    explicit Vibrator(std::unique_ptr<VibratorDevice> device);

    bool enabled = true;

    bool HasVibrator() const { return device_->HasVibrator(); }
    void Vibrate() { Vibrate(kDefaultMilliseconds); }
    // Throw std::invalid_argument for a negative duration, a pattern with one, or a repeat index outside the
    // pattern; nothing is passed on then.
    void Vibrate(std::int64_t milliseconds);
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    // Stops a buzz or pattern under way; allowed whatever the setting, so that switching it off can end one.
    void Cancel() { device_->Cancel(); }

private:
    std::unique_ptr<VibratorDevice> device_;
};

// The run's one.
Vibrator& DeviceVibrator();

}  // namespace Engine
