// The schema, as numbered steps every store applies in order, in one transaction, when it opens. A database
// records the steps it has; one that lacks a step below its newest, or has steps this program does not know,
// is refused with StoreError (Schema) and left as it was. A step, once released, is never edited: a change
// is a new step at the end.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "server/backend/store/store.h"

namespace Server {

struct Migration {
    int Number = 0;
    std::string_view Name;
    // Statements separated by ";" at a line's end; standard SQL both stores run.
    std::string_view Sql;
};

std::span<const Migration> Migrations();
int NewestMigration();

// Brings the database to NewestMigration(). `now` is seconds since the epoch, recorded with each step.
// Returns the number of steps applied.
int MigrateSchema(Transaction& tx, int64_t now);

}  // namespace Server
