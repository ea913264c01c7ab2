/*
 * Forwards the calls with their arguments unchanged to the vibrator it was handed and keeps no
 * state of its own, so behaviour is decided by that vibrator.
 */
#include "client/match/controls/vibration_phone.h"

#include "platform/engine/device/vibrator.h"

namespace Game {

void VibrationPhone::Vibrate() { vibrator_.Vibrate(); }
void VibrationPhone::Vibrate(std::int64_t milliseconds) { vibrator_.Vibrate(milliseconds); }
void VibrationPhone::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    vibrator_.Vibrate(pattern, repeat);
}
void VibrationPhone::Cancel() { vibrator_.Cancel(); }
bool VibrationPhone::HasVibrator() const { return vibrator_.HasVibrator(); }

}  // namespace Game
