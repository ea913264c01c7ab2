// The one lobby filter rooms can be searched by: "key BETWEEN low AND high",
// both bounds integers and inclusive. Nothing else is accepted, so a filter
// text can never be more than a range over one listed property.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/realtime/value.h"

namespace Realtime {

struct LobbyFilter {
    std::string Key;
    int32_t Low = 0;
    int32_t High = 0;

    // An empty (or blank) text is no filter; anything malformed is nothing.
    static std::optional<LobbyFilter> Parse(std::string_view text, bool& valid);
    // True when the table holds an int under Key within the bounds.
    bool Matches(const Properties& props) const;
};

}  // namespace Realtime
