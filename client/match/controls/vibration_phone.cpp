#include "client/match/controls/vibration_phone.h"

#include "platform/engine/device/vibrator.h"

namespace Game {

void VibrationPhone::Vibrate() { Engine::DeviceVibrator().Vibrate(); }
void VibrationPhone::Vibrate(std::int64_t milliseconds) { Engine::DeviceVibrator().Vibrate(milliseconds); }
void VibrationPhone::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    Engine::DeviceVibrator().Vibrate(pattern, repeat);
}
void VibrationPhone::Cancel() { Engine::DeviceVibrator().Cancel(); }
bool VibrationPhone::HasVibrator() { return Engine::DeviceVibrator().HasVibrator(); }

}  // namespace Game
