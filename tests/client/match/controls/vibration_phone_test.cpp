#include <gtest/gtest.h>

#include "client/match/controls/vibration_phone.h"
#include "platform/base/log_listener.h"
#include "platform/engine/device/vibrator.h"

namespace Game {
namespace {

// Here there is no vibrator: the calls reach the engine's stand-in, and only while the setting allows.
TEST(VibrationPhone, ReachesTheEnginesVibratorWhileTheSettingAllows) {
    Base::LogCapture log;
    EXPECT_FALSE(VibrationPhone::HasVibrator());
    VibrationPhone::Vibrate(120);
    VibrationPhone::Vibrate({0, 60, 40, 60}, -1);
    EXPECT_TRUE(log.Contains("vibrate for 120 ms"));
    EXPECT_TRUE(log.Contains("pattern 0 60 40 60"));
    Engine::DeviceVibrator().enabled = false;
    VibrationPhone::Vibrate(777);
    Engine::DeviceVibrator().enabled = true;
    EXPECT_FALSE(log.Contains("777"));
}

}  // namespace
}  // namespace Game
