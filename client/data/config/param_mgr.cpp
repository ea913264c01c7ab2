#include "client/data/config/param_mgr.h"

#include <optional>

#include "client/data/config/resources.h"

namespace Game {

ParamMgr& ParamMgr::Inst() {
    static ParamMgr inst;
    return inst;
}

ParamMgr::ParamMgr() {
    if (std::optional<ConstParam> read = Resources::Load<ConstParam>(PATH_PARAM)) {
        param = *read;
        loaded_ = true;
    }
}

}  // namespace Game
