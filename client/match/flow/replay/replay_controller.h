// The controls of a replay being watched: the speed button cycles x1, x2, x4, x1/2 and round again; the pause
// button stops both the replay and the scene's time and, pressed again, gives back the speed that was chosen;
// the end button leaves for the menu. Watching starts at x1 once the replay's runner has started.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_text.h"

namespace Engine {
class Object;
}

namespace Game {

class LockstepReplayManager;
class NewGameController;
struct MatchReplayInfo;

class ReplayController : public Engine::Component {
public:
    static constexpr std::array<double, 4> replaySpeed{0.5, 1.0, 2.0, 4.0};

    // What the controls reach beyond the replay; any may be empty.
    struct Hooks {
        // Closes the loading screen after the delay, in seconds.
        std::function<void(double delay)> doneLoading;
        // The match views follow the frames, or stand still.
        std::function<void(bool on)> viewSync;
        // Clears the replay being watched and shuts its runner down.
        std::function<void()> endReplay;
        // The match-to-menu loading sequence.
        std::function<void()> loadingGameToMenu;
    };
    void Prepare(Hooks hooks) { hooks_ = std::move(hooks); }

    // The match controller watches `match` through `replays`, from the replay's local player when it has one.
    void SetUpWachingReplayMode(NewGameController& controller, const MatchReplayInfo& match,
                                LockstepReplayManager& replays);
    // The replay's runner has started: the loading screen goes and playback runs at x1.
    void OnStarReplay();
    void IncreaseSpeed();
    void Pause();
    void ExitWatching();
    // Every recorded tick has been played: the controls go and the views stand still.
    void OnFinishReplay();

    double CurrentSpeed() const { return replaySpeed[static_cast<size_t>(curReplaySpeedIndex)]; }
    // "x1/2", "x1", "x2", "x4".
    std::string SpeedLabel() const;
    bool IsPaused() const { return isPause; }

    Engine::Ref<Engine::UiText> speedText;
    Engine::Ref<Engine::UiGroup> canvasBtnGroup;
    Engine::Ref<Engine::Object> imgStop;
    Engine::Ref<Engine::Object> imgResume;
    ENGINE_FIELDS(ReplayController, speedText, canvasBtnGroup, imgStop, imgResume)
    ENGINE_HANDLERS(ReplayController, IncreaseSpeed, Pause, ExitWatching)

private:
    void ApplySpeed(double speed);
    void ShowButtons(bool shown);

    Hooks hooks_;
    NewGameController* controller_ = nullptr;
    Engine::Ref<LockstepReplayManager> replays_;
    bool isPause = false;
    int32_t curReplaySpeedIndex = 0;
};

}  // namespace Game
