#include <gtest/gtest.h>

#include "client/match/controls/vibration_phone.h"
#include "platform/base/log_listener.h"
#include "platform/engine/device/vibrator.h"

namespace Game {
namespace {

// Here there is no vibrator: the calls reach the engine's stand-in it is handed, and only while the setting
// allows.
TEST(VibrationPhone, ReachesTheVibratorItIsHandedWhileTheSettingAllows) {
    Base::LogCapture log;
    Engine::Vibrator vibrator;
    VibrationPhone phone(vibrator);
    EXPECT_FALSE(phone.HasVibrator());
    phone.Vibrate(120);
    phone.Vibrate({0, 60, 40, 60}, -1);
    EXPECT_TRUE(log.Contains("vibrate for 120 ms"));
    EXPECT_TRUE(log.Contains("pattern 0 60 40 60"));
    vibrator.enabled = false;
    phone.Vibrate(777);
    EXPECT_FALSE(log.Contains("777"));
}

}  // namespace
}  // namespace Game
