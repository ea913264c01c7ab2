/*
 * Merges a change into a table; keys the change does not name stay as they were.
 */
#include "platform/realtime/value.h"

namespace Realtime {

void ApplyChange(Properties& table, const Properties& change) {
    for (const auto& [key, value] : change) {
        // Erasing an absent key does nothing.
        if (value.IsNull()) {
            table.erase(key);
        } else {
            table[key] = value;
        }
    }
}

}  // namespace Realtime
