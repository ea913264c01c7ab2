// The local identity provider's own accounts, which a device without a social network or games service (the
// desktop) signs in to as a phone signs in to those services: a provider, a subject and a password, made at the
// subject's first sign-in with the e-mail and name given then, the password kept only as its Argon2id hash. A
// games-service account keeps the achievements the game completed. What a sign-in hands out (a social token, a
// games-service code) is the identity provider's to sign (platform/services/identity_provider.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/identity_provider.h"
#include "server/backend/accounts/secrets.h"
#include "server/backend/store/store.h"

namespace Server {

struct IdentityAccount {
    std::string Email;
    std::string DisplayName;
};

// The account of the subject once the password is its own; the first sign-in of a subject makes it with this
// password, e-mail and name (a later one keeps those of the first). None for a wrong password.
std::optional<IdentityAccount> SignInIdentity(Transaction& tx, SecretHasher& hasher, ::Services::IdentityKind kind,
                                              const std::string& subject, const std::string& password,
                                              const std::string& email, const std::string& name, int64_t nowSeconds);

// The completed achievements of a games-service account, in the order they were completed.
std::vector<std::string> IdentityAchievements(Transaction& tx, const std::string& subject);
// Marks one completed; completing it again changes nothing.
void UnlockIdentityAchievement(Transaction& tx, const std::string& subject, const std::string& achievement,
                               int64_t nowSeconds);

}  // namespace Server
