// The store suite on a real PostgreSQL, a fresh database a test.
#include "server/backend/store/postgres_store.h"
#include "tests/server/backend/postgres/test_postgres.h"
#include "tests/server/backend/store/store_contract.h"

namespace Server {
namespace {

StoreFactory PostgresFactory() {
    auto uri = std::make_shared<std::string>();
    return {"Postgres",
            [uri](std::string& why) {
                Testing::TestPostgres* pg = Testing::TestPostgres::Shared(why);
                if (pg) *uri = pg->FreshDatabase();
                return pg != nullptr;
            },
            [uri]() -> std::unique_ptr<Store> { return std::make_unique<PostgresStore>(PostgresOptions{.Uri = *uri}); },
            {}};
}

INSTANTIATE_TEST_SUITE_P(Postgres, StoreContract, testing::Values(PostgresFactory()), FactoryName);

}  // namespace
}  // namespace Server
