// The stores share their SQL text. SQLite's placeholders (`?` and `?N`) become PostgreSQL's numbered ones
// (`$N`) here; quoted text, quoted names and comments are left as they stand.
#pragma once

#include <string>
#include <string_view>

namespace Server {

// `?` takes the number after the largest one used so far, as SQLite counts. Throws std::invalid_argument on
// a placeholder PostgreSQL cannot take (a named one, `?0`) or on an unterminated quote or comment.
std::string ToPostgresPlaceholders(std::string_view sql);

}  // namespace Server
