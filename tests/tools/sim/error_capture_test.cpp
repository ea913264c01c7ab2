// Failures the runner catches and logs on its own log count as a match's
// errors just as the game's error lines do; lines of lower levels do not.
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "platform/base/log.h"
#include "tools/sim/error_capture.h"

namespace Lockstep {
namespace {

TEST(ErrorCapture, KeepsErrorLinesOfBothLogsWhileItLives) {
    {
        ErrorCapture capture;
        spdlog::error("tick {}: RunSystems failed: {}", 7, "boom");
        spdlog::warn("not an error");
        Base::Log::Error("lost asset {}", "x");
        Base::Log::Info("normal play");
        const std::vector<std::string> lines = capture.Take();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "tick 7: RunSystems failed: boom");
        EXPECT_NE(lines[1].find("lost asset x"), std::string::npos);
        EXPECT_TRUE(capture.Take().empty());
    }
    // Gone with the capture: a later line reaches no one and does not crash.
    spdlog::error("after the capture");
}

}  // namespace
}  // namespace Lockstep
