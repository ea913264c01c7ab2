// A loading sequence: up to six steps, each a routine, that the loading screen runs in order between
// scenes, moving its progress bar before each. A step records its own number in currentStep when it has done
// its work; one that ends without recording is run again. A step a sequence does not define records itself and
// waits a frame. The sequence is done once currentStep reaches countStep.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/routine/routine.h"

namespace Game {

class LoadingScene;

class Loading {
public:
    explicit Loading(LoadingScene& controller);
    virtual ~Loading() = default;
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

    virtual std::string GetNameLoading() const { return "Loading"; }
    // Runs step `step` (1 to 6) to its end, then waits a frame; any other number only waits a frame.
    virtual Engine::Routine UpdateStep(int32_t step);
    virtual Engine::Routine Step1() { return DefaultStep(1); }
    virtual Engine::Routine Step2() { return DefaultStep(2); }
    virtual Engine::Routine Step3() { return DefaultStep(3); }
    virtual Engine::Routine Step4() { return DefaultStep(4); }
    virtual Engine::Routine Step5() { return DefaultStep(5); }
    virtual Engine::Routine Step6() { return DefaultStep(6); }

    // The share of the sequence done once the next step has run.
    float GetProgress() const;
    bool DoneLoading() const { return currentStep == countStep; }
    int32_t CountStep() const { return countStep; }
    int32_t CurrentStep() const { return currentStep; }
    int32_t MaxProgress() const { return maxProgress; }

protected:
    Engine::Routine DefaultStep(int32_t step);

    LoadingScene* controller;
    int32_t countStep = 0;
    int32_t currentStep = 0;
    int32_t maxProgress = 100;
};

}  // namespace Game
