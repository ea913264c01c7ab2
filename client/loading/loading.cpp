#include "client/loading/loading.h"

#include "client/loading/loading_scene.h"

namespace Game {

// A sequence starts with the exit button hidden: only the way into a lone custom battle shows it.
Loading::Loading(LoadingScene& screen) : controller(&screen) { screen.SetExitButtonShown(false); }

Engine::Routine Loading::UpdateStep(int32_t step) {
    switch (step) {
        case 1:
            co_await Step1();
            break;
        case 2:
            co_await Step2();
            break;
        case 3:
            co_await Step3();
            break;
        case 4:
            co_await Step4();
            break;
        case 5:
            co_await Step5();
            break;
        case 6:
            co_await Step6();
            break;
        default:
            break;
    }
    co_await Engine::NextFrame();
}

float Loading::GetProgress() const {
    if (countStep <= 0) return 1.0f;
    return static_cast<float>(currentStep + 1) / static_cast<float>(countStep);
}

Engine::Routine Loading::DefaultStep(int32_t step) {
    currentStep = step;
    co_await Engine::NextFrame();
}

}  // namespace Game
