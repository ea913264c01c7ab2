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

SimLog& DefaultSimLog() {
    static StderrLog log;
    return log;
}

}  // namespace Lockstep
