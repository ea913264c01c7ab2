#pragma once
// The interface's constants the tests' run services hand out (RunServices::ui), and the constants a test plays
// with there for as long as a ScopedParam lives; the earlier ones come back after.

#include "client/data/config/param_mgr.h"

namespace GameTest {

// The tests' constants: the record's defaults unless a ScopedParam sets others.
inline Game::ConstParam& TestParam() {
    static Game::ConstParam param;
    return param;
}

class ScopedParam {
public:
    explicit ScopedParam(const Game::ConstParam& param) : saved_(TestParam()) { TestParam() = param; }
    ~ScopedParam() { TestParam() = saved_; }
    ScopedParam(const ScopedParam&) = delete;
    ScopedParam& operator=(const ScopedParam&) = delete;

private:
    Game::ConstParam saved_;
};

}  // namespace GameTest
