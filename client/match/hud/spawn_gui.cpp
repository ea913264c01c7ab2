/*
 * Runs the respawn countdown: ShowSpawnScreen starts it, and each update hands the frame's time to
 * Step, which rewrites number and title until time runs out.
 */
#include "client/match/hud/spawn_gui.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/time/time.h"

namespace Game {

void SpawnGUI::ShowSpawnScreen(float seconds, std::function<void()> onComplete) {
    completeAction_ = false;
    SetTimeRespawn(seconds);
    isAvailable_ = true;
    maxTimeSpawn_ = seconds;
    canvasGroup->SetAlpha(1.0f);
    if (onComplete) onCompleteRunTime_ = std::move(onComplete);
}

void SpawnGUI::OnCreated() {
    titleWords_ = txtTitle->text;
    canvasGroup->SetAlpha(0.0f);
}

void SpawnGUI::SetTimeRespawn(float seconds) {
    timeRespawn_ = seconds;
    const int shown = static_cast<int>(std::lround(std::max(0.0f, seconds)));
    txtTimer->SetText(shown);
    // Starts from the kept words each time, because the shown title has already lost its "{0}".
    std::string title = titleWords_;
    if (auto at = title.find("{0}"); at != std::string::npos) title.replace(at, 3, std::to_string(shown));
    txtTitle->SetText(title);
}

void SpawnGUI::Step(float deltaTime) {
    if (!isAvailable_) return;
    SetTimeRespawn(timeRespawn_ - deltaTime);
    if (timeRespawn_ <= kCallbackSecondsLeft && !completeAction_ && onCompleteRunTime_) {
        completeAction_ = true;
        // The member is emptied before the call, so a callback that starts a new countdown with
        // its own callback does not have that one wiped afterwards.
        std::exchange(onCompleteRunTime_, nullptr)();  // once a respawn
    }
    if (timeRespawn_ <= 0.0f) {
        isAvailable_ = false;
        canvasGroup->SetAlpha(0.0f);
    }
}

void SpawnGUI::OnUpdate() { Step(static_cast<float>(GetTime().Delta())); }

}  // namespace Game
