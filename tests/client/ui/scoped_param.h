#pragma once
// The interface's constants a test plays with, in the one holder for as long as the object lives; the run's own
// come back after.

#include "client/data/config/param_mgr.h"

namespace GameTest {

class ScopedParam {
public:
    explicit ScopedParam(const Game::ConstParam& param) : saved_(Game::ParamMgr::Inst().param) {
        Game::ParamMgr::Inst().param = param;
    }
    ~ScopedParam() { Game::ParamMgr::Inst().param = saved_; }
    ScopedParam(const ScopedParam&) = delete;
    ScopedParam& operator=(const ScopedParam&) = delete;

private:
    Game::ConstParam saved_;
};

}  // namespace GameTest
