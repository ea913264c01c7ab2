/*
 * Checks that session tokens and the server's TLS identity are accepted only with the keys and
 * files they were made from. The first test issues one token and reads it back with other keys,
 * times and text. The second loads an identity repeatedly from one folder and damages its files in
 * between, so its steps depend on their order.
 */
#include "server/backend/core/sessions/session_token.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "server/backend/core/tls_identity.h"

namespace Server {
namespace {

// The folder is only named here, not created. The destructor removes whatever the test left in it,
// and remove_all accepts a path that does not exist.
struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fracas-token-" + std::to_string(std::random_device{}()));
    ~Folder() { std::filesystem::remove_all(path); }
};

TEST(SessionToken, OnlyAnUntouchedUnexpiredTokenOfTheseKeysReads) {
    Folder a, b;
    TicketKeys keys = TicketKeys::LoadOrCreate(a.path);
    TicketKeys others = TicketKeys::LoadOrCreate(b.path);
    std::string token = IssueSessionToken(keys, {"p1", 4, 1000});
    auto read = VerifySessionToken(keys, token, 999);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->PlayerId, "p1");
    EXPECT_EQ(read->SessionNumber, 4);
    EXPECT_FALSE(VerifySessionToken(keys, token, 1000)) << "expired";
    // Time 0 is long before the expiry, so only the foreign keys can cause this refusal.
    EXPECT_FALSE(VerifySessionToken(others, token, 0)) << "another server's";
    std::string tampered = token;
    tampered[6] = tampered[6] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(VerifySessionToken(keys, tampered, 0));
    // A realtime ticket, signed with the same key, is no session.
    EXPECT_FALSE(VerifySessionToken(keys, IssueTicket(keys, {"p1", "room", 1000}), 0));
    EXPECT_NE(VerifyTicket(keys, token, 0).Error, TicketError::None) << "and a session is no ticket";
    EXPECT_FALSE(VerifySessionToken(keys, "", 0));
    EXPECT_FALSE(VerifySessionToken(keys, std::string(5000, 'a'), 0));
}

TEST(TlsIdentity, IsMadeOnceAndKeptAcrossRuns) {
    Folder data;
    TlsIdentity made = TlsIdentity::LoadOrCreate(data.path);
    TlsIdentity again = TlsIdentity::LoadOrCreate(data.path);
    EXPECT_EQ(made.Fingerprint, again.Fingerprint);
    EXPECT_EQ(made.Fingerprint.size(), 64u);
    std::filesystem::remove(data.path / "tls.fingerprint");
    EXPECT_EQ(TlsIdentity::LoadOrCreate(data.path).Fingerprint, made.Fingerprint) << "the fingerprint is rewritten";

    // The temporary stream closes at the end of this statement, so the damaged text is on disk
    // before the next load.
    std::ofstream(data.path / "tls.key", std::ios::trunc) << "damaged";
    EXPECT_THROW(TlsIdentity::LoadOrCreate(data.path), std::runtime_error) << "never a silent new certificate";
    std::filesystem::remove(data.path / "tls.key");
    EXPECT_THROW(TlsIdentity::LoadOrCreate(data.path), std::runtime_error);
}

}  // namespace
}  // namespace Server
