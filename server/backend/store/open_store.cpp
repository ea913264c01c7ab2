#include <filesystem>

#include "server/backend/store/postgres_store.h"
#include "server/backend/store/sqlite_store.h"
#include "server/backend/store/store.h"

namespace Server {

std::unique_ptr<Store> OpenStore(const std::string& database, const std::string& dataFolder) {
    if (database.starts_with("postgresql://") || database.starts_with("postgres://")) {
        PostgresOptions options;
        options.Uri = database;
        return std::make_unique<PostgresStore>(options);
    }
    SqliteOptions options;
    if (database.empty()) {
        std::filesystem::create_directories(dataFolder);
        options.Path = (std::filesystem::path(dataFolder) / "backend.db").string();
    } else {
        options.Path = database;
    }
    return std::make_unique<SqliteStore>(options);
}

}  // namespace Server
