/*
 * Drives a Vibrator over a device that records its calls, and over the default one of a desktop,
 * to check what is passed on, what is refused and what the enabled flag holds back.
 */
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/log_listener.h"
#include "platform/engine/device/vibrator.h"

namespace Engine {
namespace {

// A phone's vibrator that writes down what it was asked.
class RecordingDevice final : public VibratorDevice {
public:
    // Holds a reference to the test's list, because the vibrator takes ownership of the device and
    // the test could not ask it afterwards. The list must outlive the vibrator, so the tests
    // declare it first.
    explicit RecordingDevice(std::vector<std::string>& heard) : heard_(heard) {}
    bool HasVibrator() const override { return true; }
    void Vibrate(std::int64_t ms) override { heard_.push_back("buzz " + std::to_string(ms)); }
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override {
        heard_.push_back("pattern " + std::to_string(pattern.size()) + " from " + std::to_string(repeat));
    }
    void Cancel() override { heard_.push_back("cancel"); }

private:
    std::vector<std::string>& heard_;
};

TEST(Vibrator, TheSettingGatesEveryBuzz) {
    std::vector<std::string> heard;
    Vibrator vibrator(std::make_unique<RecordingDevice>(heard));
    EXPECT_TRUE(vibrator.HasVibrator());
    // Without an argument the buzz lasts 400 ms, as the first recorded entry shows.
    vibrator.Vibrate();
    vibrator.Vibrate(40);
    vibrator.Vibrate({0, 100, 50, 100}, -1);
    // The flag is looked at on each call, so it can change at any time. It holds back the three
    // calls that start a vibration but not Cancel, or a vibration begun earlier could not be
    // stopped.
    vibrator.enabled = false;
    vibrator.Vibrate();
    vibrator.Vibrate(40);
    vibrator.Vibrate({0, 100}, 0);
    vibrator.Cancel();  // still stops what may be under way
    EXPECT_EQ(heard, (std::vector<std::string>{"buzz 400", "buzz 40", "pattern 4 from -1", "cancel"}));
}

TEST(Vibrator, BadDurationsAndRepeatsAreRefusedAndPassNothingOn) {
    std::vector<std::string> heard;
    Vibrator vibrator(std::make_unique<RecordingDevice>(heard));
    EXPECT_THROW(vibrator.Vibrate(-5), std::invalid_argument);
    EXPECT_THROW(vibrator.Vibrate({0, -1}, -1), std::invalid_argument);
    // The repeat value is an index into the pattern, or -1. Two entries have the indexes 0 and 1,
    // so 2 is just past the end and -2 is below the lowest value taken.
    EXPECT_THROW(vibrator.Vibrate({0, 100}, 2), std::invalid_argument);
    EXPECT_THROW(vibrator.Vibrate({0, 100}, -2), std::invalid_argument);
    // The arguments are checked before the device is called, so a refused call leaves no trace in
    // the list.
    EXPECT_TRUE(heard.empty());
    EXPECT_THROW(Vibrator(nullptr), std::invalid_argument);
}

TEST(Vibrator, ADesktopHasNoneAndOnlySaysWhatAPhoneWouldDo) {
    Base::LogCapture log;
    Vibrator desktop;
    EXPECT_FALSE(desktop.HasVibrator());
    desktop.Vibrate(250);
    EXPECT_TRUE(log.Contains("vibrate for 250 ms"));
    desktop.enabled = false;
    desktop.Vibrate(999);
    EXPECT_FALSE(log.Contains("999")) << "switched off, not even the stand-in hears it";
    // Having no vibrator is normal on a desktop, so it must not show up as a warning or an error.
    EXPECT_EQ(log.Count(Base::LogLevel::Warn) + log.Count(Base::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Engine
