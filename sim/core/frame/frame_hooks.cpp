/*
 * Turns a dry pool into an error line and supplies the fallback log on standard error.
 */
#include "sim/core/frame/frame_hooks.h"

#include <fmt/format.h>

#include <cstdio>

namespace Lockstep {
namespace {

class StderrLog final : public SimLog {
public:
    void Error(std::string_view message) override { fmt::print(stderr, "[sim] error: {}\n", message); }
};

}  // namespace

void SimLog::PoolDry(std::string_view pool, int32_t tick) {
    // Error is virtual, so a log that overrides only it still gets this line.
    Error(fmt::format("the {} pool ran dry at tick {}", pool, tick));
}

SimLog& DefaultSimLog() {
    static StderrLog log;
    return log;
}

}  // namespace Lockstep
