// Collects the error lines logged while it lives, from the game's log and from
// the runner's own (a hook that threw and was caught), so that a headless
// match counts every failure it survived and not only those it saw.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Lockstep {

class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // The lines so far, oldest first; taking them empties the capture.
    std::vector<std::string> Take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Lockstep
