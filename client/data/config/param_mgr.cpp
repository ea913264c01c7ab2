/*
 * Reads the constants once, at construction; without the resource, param keeps its defaults and
 * Param() answers null.
 */
#include "client/data/config/param_mgr.h"

#include <optional>

#include "client/data/config/resources.h"

namespace Game {

ParamMgr::ParamMgr(const Resources& resources) {
    if (std::optional<ConstParam> read = resources.Load<ConstParam>(PATH_PARAM)) {
        param = *read;
        loaded_ = true;
    }
}

}  // namespace Game
