// The settings' gift code: "ClaimGiftCode" with the code the player typed. The server checks and pays it (once a
// player and code) and answers with the box's content it paid; the client then credits the same, coins and gems
// flying into the top bar and hero cards to their heroes. A refusal carries its number under "error".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/backend/requests/request_fwd.h"
#include "client/data/player/records/event_records.h"

namespace Game {

struct GiftCodeOutcome {
    // What the server paid, or none when it refused.
    std::optional<DTBattleBoxModel> reward;
    // 0 when paid; else the refusal's "error" (0 stays for a refusal that carried none, an unknown error).
    int32_t error = 0;
    std::string detail;
};

// Sends the claim; `done` runs once with the outcome, while `owner` lives.
void ClaimGiftCode(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                   const std::string& code, std::function<void(const GiftCodeOutcome&)> done);

}  // namespace Game
