// A real PostgreSQL server for the tests of one program: started on first use in a temporary folder, reached
// through a unix socket there, run as an unprivileged user when the tests run as root (PostgreSQL refuses root),
// and stopped and removed when the program ends. Each test takes a fresh database of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace Server::Testing {

class TestPostgres {
public:
    // The program's server, started on the first call. Null where this machine has no PostgreSQL (no initdb),
    // with the reason in `why`; a server that is there but fails to start throws.
    static TestPostgres* Shared(std::string& why);

    // A new, empty database, returned as the address a store connects to.
    std::string FreshDatabase();
    // The address of an existing database.
    std::string Uri(const std::string& database) const;

    virtual ~TestPostgres() = default;

protected:
    TestPostgres() = default;
};

}  // namespace Server::Testing

// Skips the test, saying why, where the machine has no PostgreSQL; otherwise names the server `pg`.
#define FRACAS_REQUIRE_POSTGRES(pg)                                                         \
    std::string pg##Why;                                                                    \
    ::Server::Testing::TestPostgres* pg = ::Server::Testing::TestPostgres::Shared(pg##Why); \
    if (!pg) GTEST_SKIP() << pg##Why
