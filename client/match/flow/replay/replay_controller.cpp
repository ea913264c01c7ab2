/*
 * Turns button presses into a replay speed and a time scale, and passes the start and end of
 * playback on to the screen. SetUpWachingReplayMode comes first: it stores the replay manager that
 * ApplySpeed reaches the runner through and connects the end signal.
 */
#include "client/match/flow/replay/replay_controller.h"

#include <cmath>

#include "client/data/save/replay_history.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/flow/replay/lockstep_replay_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/lockstep/runner/runner.h"

namespace Game {
namespace {

// The loading screen stays a moment over the first frame of the replay.
constexpr double kLoadingCloseDelay = 0.15;

}  // namespace

void ReplayController::SetUpWachingReplayMode(NewGameController& controller, const MatchReplayInfo& match,
                                              LockstepReplayManager& replays) {
    controller_ = &controller;
    replays_ = Engine::Ref<LockstepReplayManager>(replays);
    controller.gamePlayType = GameplayType::WATCHING_REPLAY;
    // Any negative index becomes -1, so -3 and -1 read the same.
    controller.localPlayerIndex = match.Local_Index >= 0 ? match.Local_Index : -1;
    replays.OnFinishWatchReplay.Connect(*this, [this] { OnFinishReplay(); });
}

void ReplayController::OnStarReplay() {
    if (hooks_.doneLoading) hooks_.doneLoading(kLoadingCloseDelay);
    // The index starts at 0 (x1/2), so this one step brings it to 1, which is x1, and fills the
    // label as well.
    IncreaseSpeed();
    ShowButtons(true);
}

void ReplayController::IncreaseSpeed() {
    // Wraps after the last entry: from index 3 (x4), (3 + 1) % 4 gives 0 (x1/2).
    curReplaySpeedIndex = (curReplaySpeedIndex + 1) % static_cast<int32_t>(replaySpeed.size());
    // A paused replay keeps still; the new speed is the one it resumes at.
    if (!isPause) ApplySpeed(CurrentSpeed());
    if (speedText) speedText->SetText(SpeedLabel());
}

std::string ReplayController::SpeedLabel() const {
    const double speed = CurrentSpeed();
    if (speed < 1.0) return "x1/2";
    return "x" + std::to_string(static_cast<int>(std::lround(speed)));
}

void ReplayController::Pause() {
    isPause = !isPause;
    // CurrentSpeed is untouched by pausing, so resuming at index 2 sets 2.0 again.
    ApplySpeed(isPause ? 0.0 : CurrentSpeed());
    GetScene().GetTime().SetScale(isPause ? 0.0 : 1.0);
    if (imgStop) imgStop->SetActive(!isPause);
    if (imgResume) imgResume->SetActive(isPause);
}

void ReplayController::ExitWatching() {
    // The views stop following frames before endReplay shuts down the runner that supplies them.
    if (hooks_.viewSync) hooks_.viewSync(false);
    if (hooks_.endReplay) hooks_.endReplay();
    if (hooks_.loadingGameToMenu) hooks_.loadingGameToMenu();
}

void ReplayController::OnFinishReplay() {
    ShowButtons(false);
    if (hooks_.viewSync) hooks_.viewSync(false);
    if (controller_) controller_->OnFinishWatchReplay();
}

// Does nothing without a running runner; the chosen index is kept regardless.
void ReplayController::ApplySpeed(double speed) {
    if (!replays_) return;
    if (Lockstep::Runner* runner = replays_->GetRunner(); runner && runner->IsRunning()) runner->SetReplaySpeed(speed);
}

void ReplayController::ShowButtons(bool shown) {
    if (!canvasBtnGroup) return;
    canvasBtnGroup->SetAlpha(shown ? 1.0f : 0.0f);
    canvasBtnGroup->interactable = shown;
}

}  // namespace Game
