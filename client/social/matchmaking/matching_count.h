// The count of players a search shows found, out of the room's size: the real players the backend's
// match-updated messages name, and, while a lone player waits, players added one at a time every 1 to 6 s,
// which the bots of the match will be; the count stays one below the room's size until the match is found,
// and then shows it full.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "protocol/party_records.h"

namespace Game {

class MatchingCount {
public:
    static constexpr double kAddMinSeconds = 1.0;
    static constexpr double kAddMaxSeconds = 6.0;

    // `drawSeconds(lo, hi)` draws the wait before the next added player, uniform in [lo, hi].
    explicit MatchingCount(std::function<double(double lo, double hi)> drawSeconds)
        : drawSeconds_(std::move(drawSeconds)) {}

    // A new search of a party of `partySize` for a room of `maxPlayer` places.
    void Start(int32_t maxPlayer, int32_t partySize);
    // The players of a match-updated message: the participants and the added ones join, the removed ones go.
    // Ignored once the match is found.
    void OnUpdated(const Protocol::MatchUpdatedPush& update);
    void OnFound();
    // The wait of a lone searcher moves on by `deltaSeconds`.
    void Tick(double deltaSeconds);

    int32_t Shown() const { return shown_; }
    int32_t MaxPlayer() const { return maxPlayer_; }
    int32_t RealPlayers() const { return static_cast<int32_t>(realPlayers_.size()); }

private:
    void ShowReal();
    void DrawNextAdd() { nextAdd_ = drawSeconds_(kAddMinSeconds, kAddMaxSeconds); }

    std::function<double(double, double)> drawSeconds_;
    int32_t maxPlayer_ = 6;
    int32_t partySize_ = 1;
    std::vector<std::string> realPlayers_;
    int32_t added_ = 0;
    double waited_ = 0;
    double nextAdd_ = kAddMaxSeconds;
    bool found_ = false;
    int32_t shown_ = 1;
};

}  // namespace Game
