#include "client/data/config/level_up_flow_effect_config.h"

#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace Game {

std::vector<std::string> LevelUpFlowEffectConfig::Check() const {
    std::vector<std::string> problems;
    Base::ForEachField(*this, [&](std::string_view name, const auto& value) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, float>) {
            // The scale factors are the fields named for an amount; every other number is a time. Both tests
            // are written so that a value that is no number fails them too.
            const bool scale = name.find("Amount") != std::string_view::npos;
            if (scale && !(value > 0.0f))
                problems.push_back(fmt::format("{} is {}, a scale must be above 0", name, value));
            if (!scale && !(value >= 0.0f))
                problems.push_back(fmt::format("{} is {}, a time cannot be negative", name, value));
        }
    });
    return problems;
}

}  // namespace Game
