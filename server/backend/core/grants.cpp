#include "server/backend/core/grants.h"

#include <optional>

#include "platform/base/log.h"
#include "server/backend/store/idempotency.h"

namespace Server {

namespace {

// Unwinds out of RunOnce when the payment was refused, so that no answer is kept under the key.
struct Refused {};

}  // namespace

Outcome PayOnce(Call& call, Transaction& tx, const std::function<Outcome()>& pay) {
    const Protocol::Request& request = call.Request();
    if (request.GrantKey.empty())
        return Outcome::Error(Protocol::Errors::kBadAttributes, request.Key + " is a grant: it carries a grantKey");
    std::optional<Outcome> fresh;
    std::string answer;
    try {
        // The event's key keeps one event's keys apart from another's.
        answer = RunOnce(tx, call.Player().PlayerId, request.Key + "/" + request.GrantKey,
                         call.Need().Time.NowSeconds(), [&] {
                             fresh = pay();
                             if (!fresh->IsOk()) throw Refused{};
                             return fresh->ScriptData.ToText();
                         });
    } catch (const Refused&) {
        return *fresh;
    }
    if (fresh) return *fresh;
    Base::Log::Info("{} of player {} sent again with its grant key: answered as before, paid nothing", request.Key,
                    call.Player().PlayerId);
    return Outcome::Ok(Base::ParseJson(answer));
}

}  // namespace Server
