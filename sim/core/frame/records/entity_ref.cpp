/*
 * Builds the readable text for generic references and for failed casts, falling back to the type's
 * number when EntityTypeName returns an empty name.
 */
#include "sim/core/frame/records/entity_ref.h"

#include <fmt/format.h>

namespace Lockstep {

std::string EntityRef::ToString() const {
    const std::string_view name = EntityTypeName(_type);
    if (name.empty()) return fmt::format("[EntityRef Type:{} Index:{}]", static_cast<int32_t>(_type), _index);
    // The version is not printed, so references to successive uses of one slot look the same.
    return fmt::format("[EntityRef Type:{} Index:{}]", name, _index);
}

void ThrowBadEntityRefCast(const char* targetName, EntityTypes actual) {
    const std::string_view name = EntityTypeName(actual);
    throw InvalidCastError(
        fmt::format("entity_ref can't be converted to {}, it has type {}", targetName,
                    name.empty() ? std::to_string(static_cast<int32_t>(actual)) : std::string(name)));
}

}  // namespace Lockstep
