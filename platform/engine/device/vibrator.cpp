/*
 * Checks each vibration request and passes it to a VibratorDevice if the setting allows. The
 * default constructor plugs in a device that just logs, and DeviceVibrator shares one such
 * Vibrator across the run.
 */
#include "platform/engine/device/vibrator.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/base/log.h"

namespace Engine {
namespace {

// A desktop has no vibrator: it says what a phone would have done.
class LoggedVibrator final : public VibratorDevice {
public:
    bool HasVibrator() const override { return false; }
    void Vibrate(std::int64_t milliseconds) override {
        Base::Log::Debug("vibrate for {} ms (this machine has no vibrator)", milliseconds);
    }
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override {
        Base::Log::Debug("vibrate in the pattern {} repeating from {} (this machine has no vibrator)",
                         fmt::join(pattern, " "), repeat);
    }
    void Cancel() override { Base::Log::Debug("vibration cancelled (this machine has no vibrator)"); }
};

}  // namespace

Vibrator::Vibrator() : Vibrator(std::make_unique<LoggedVibrator>()) {}

// Refusing null here lets the other methods use device_ without a test.
Vibrator::Vibrator(std::unique_ptr<VibratorDevice> device) : device_(std::move(device)) {
    if (!device_) throw std::invalid_argument("a vibrator needs a device");
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
    // Checked before `enabled`, so a wrong call throws even with vibration switched off.
    if (milliseconds < 0)
        throw std::invalid_argument("a vibration cannot last " + std::to_string(milliseconds) + " ms");
    if (enabled) device_->Vibrate(milliseconds);
}

void Vibrator::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (std::any_of(pattern.begin(), pattern.end(), [](std::int64_t ms) { return ms < 0; }))
        throw std::invalid_argument("a vibration pattern cannot hold a negative duration");
    // The cast keeps the comparison signed; against an unsigned size, -1 would turn into a huge
    // number and be refused. An empty pattern passes with -1 alone, since 0 is already past its
    // end.
    if (repeat < -1 || repeat >= static_cast<int>(pattern.size()))
        throw std::invalid_argument("a vibration pattern of " + std::to_string(pattern.size()) +
                                    " steps cannot repeat from " + std::to_string(repeat));
    if (enabled) device_->Vibrate(pattern, repeat);
}

Vibrator& DeviceVibrator() {
    static Vibrator vibrator;
    return vibrator;
}

}  // namespace Engine
