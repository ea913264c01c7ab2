/*
 * Signs a subject in to a local account kept in identity_accounts, making the row at the first
 * sign-in, and records achievements under the subject. The provider and the subject together
 * select an account, while achievements are looked up by subject alone.
 */
#include "server/backend/accounts/identity_accounts.h"

namespace Server {

namespace {

// These texts are stored in the provider column, so changing one would cut existing accounts off
// from their sign-ins.
std::string ProviderName(::Services::IdentityKind kind) {
    return kind == ::Services::IdentityKind::Social ? "social" : "gameService";
}

}  // namespace

std::optional<IdentityAccount> SignInIdentity(Transaction& tx, SecretHasher& hasher, ::Services::IdentityKind kind,
                                              const std::string& subject, const std::string& password,
                                              const std::string& email, const std::string& name, int64_t nowSeconds) {
    const std::string provider = ProviderName(kind);
    auto rows =
        tx.Query("SELECT secret_hash, email, display_name FROM identity_accounts WHERE provider = ? AND subject = ?",
                 {provider, subject});
    // An unknown subject has nothing to check the password against, so whatever is given now
    // becomes its password.
    if (rows.empty()) {
        const std::string hash = hasher.Hash(password);
        tx.Execute(
            "INSERT INTO identity_accounts (provider, subject, secret_hash, email, display_name, created_at) VALUES "
            "(?, ?, ?, ?, ?, ?)",
            {provider, subject, hash, email, name, nowSeconds});
        return IdentityAccount{email, name};
    }
    if (!hasher.Matches(rows[0].Text(0), password)) return std::nullopt;
    // The stored e-mail and name are returned; those passed with a later sign-in are ignored.
    return IdentityAccount{rows[0].Text(1), rows[0].Text(2)};
}

std::vector<std::string> IdentityAchievements(Transaction& tx, const std::string& subject) {
    std::vector<std::string> out;
    // Achievements unlocked in the same second are ordered by their text, so the list keeps a
    // steady order.
    for (const auto& row :
         tx.Query("SELECT achievement FROM identity_achievements WHERE subject = ? ORDER BY unlocked_at, achievement",
                  {subject}))
        out.push_back(row.Text(0));
    return out;
}

void UnlockIdentityAchievement(Transaction& tx, const std::string& subject, const std::string& achievement,
                               int64_t nowSeconds) {
    // On a repeat the first unlocked_at stays, which keeps the achievement's place in the list.
    tx.Execute(
        "INSERT INTO identity_achievements (subject, achievement, unlocked_at) VALUES (?, ?, ?) ON CONFLICT "
        "(subject, achievement) DO NOTHING",
        {subject, achievement, nowSeconds});
}

}  // namespace Server
