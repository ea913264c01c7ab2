// What players share: the community links of a language, the videos players put forward and the recommended
// videos of a language and battle phase, and the short links the invite and streamer screens hand out. The
// community links and recommended videos are the operator's (`fracas-server community ...`, `fracas-server
// videos ...`); a language with none of its own gets the list set for every language (""). A submitted video waits
// for the operator to recommend it. A short link keeps only the parameters of its long link ("?type=..."), under a
// random code, and opens for anyone who has it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/account_records.h"
#include "server/backend/store/store.h"

namespace Server {

inline constexpr std::size_t kMostCommunityLinks = 20;
inline constexpr std::size_t kMostRecommendedVideos = 50;
inline constexpr int64_t kVideosPerDay = 10;
inline constexpr int64_t kShortLinksPerDay = 100;
inline constexpr std::size_t kShortLinkBytes = 9;  // twelve characters written out

bool IsSharedLinkFunction(std::string_view name);

// Runs one of those functions for the player (none before log-in, which only opens short links and reads lists);
// every refusal is an errorCode below 0 with a message, and is logged.
Protocol::FunctionReply RunSharedLinkFunction(Transaction& tx, const std::string& name,
                                              const Protocol::SharedLinkAttributes& attributes,
                                              const std::optional<std::string>& playerId, int64_t nowSeconds);

// A web address the game may show: http or https, a host with a dot, no blanks or quotes, at most 512 bytes.
bool IsWebLink(std::string_view text);
// The operator's lists; each throws std::invalid_argument naming the entry that does not fit, and stores nothing
// then. An empty list removes the language's own.
void SetCommunityLinks(Transaction& tx, const std::string& lang, const std::vector<std::string>& urls);
void SetRecommendedVideos(Transaction& tx, const std::string& lang, const std::string& battlePhase,
                          const std::vector<std::string>& vids);
// The submitted videos, newest first: video id, player id, when.
struct SubmittedVideo {
    std::string Vid;
    std::string PlayerId;
    int64_t SubmittedAt = 0;
};
std::vector<SubmittedVideo> SubmittedVideos(Transaction& tx);

}  // namespace Server
