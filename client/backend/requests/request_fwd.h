// The names the declarations of the backend's requests take, for their headers: the service a request goes over,
// the scope its answer is bound to, the reply, the player's account and the table of events; and the answer of a
// request that hands its caller the server's record.
#pragma once

#include <functional>
#include <optional>

namespace Backend {
class Reply;
class ReplyScope;
class ServiceClient;
}  // namespace Backend

namespace Game {

class ApplicationUser;
class GSEventConfig;

// Runs once, while the request's owner lives, with the record the server answered, or none when it refused or the
// answer does not read.
template <class Record>
using RecordAnswer = std::function<void(const std::optional<Record>&)>;

}  // namespace Game
