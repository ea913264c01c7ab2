#pragma once
// A scene on a virtual clock with a frame loop, and the reports of caught exceptions collected.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/report.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"

namespace EngineTest {

// A shared list of what happened, in order.
using Log = std::vector<std::string>;

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        previous_ = Engine::SetCaughtHandler([this](std::string_view where, std::string_view what) {
            caught.push_back(std::string(where) + ": " + std::string(what));
        });
    }
    ~EngineFixture() override { Engine::SetCaughtHandler(previous_); }

    // Runs one frame `seconds` after the previous one.
    void Frame(double seconds = 0.1) {
        clock.Advance(seconds);
        loop.RunFrame();
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    // Declared before the scene, so that hooks run by the scene's destructor can still write to it.
    std::vector<std::string> log;
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    std::vector<std::string> caught;

private:
    Engine::CaughtHandler previous_;
};

}  // namespace EngineTest
