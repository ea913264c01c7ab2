/*
 * Derives the shown count from the real players and the added ones, again after each accepted
 * update and each added player; once the match is found the count stays full until Start resets
 * the state.
 */
#include "client/social/matchmaking/matching_count.h"

#include <algorithm>

namespace Game {

void MatchingCount::Start(int32_t maxPlayer, int32_t partySize) {
    maxPlayer_ = std::max(1, maxPlayer);
    partySize_ = std::max(1, partySize);
    realPlayers_.clear();
    added_ = 0;
    waited_ = 0;
    found_ = false;
    DrawNextAdd();
    shown_ = std::clamp(partySize_, 1, maxPlayer_);
}

void MatchingCount::OnUpdated(const Protocol::MatchUpdatedPush& update) {
    if (found_) return;
    auto join = [this](const std::string& id) {
        if (!id.empty() && std::find(realPlayers_.begin(), realPlayers_.end(), id) == realPlayers_.end())
            realPlayers_.push_back(id);
    };
    for (const Protocol::MatchUpdatedParticipant& p : update.participants) join(p.id);
    for (const std::string& id : update.addedPlayers) join(id);
    // Removals come last, so an id both added and removed in one message ends up out.
    for (const std::string& id : update.removedPlayers) std::erase(realPlayers_, id);
    ShowReal();
}

void MatchingCount::ShowReal() {
    // The searching party is found before the backend names it.
    const int32_t real = std::max(RealPlayers(), partySize_);
    if (real >= maxPlayer_) {
        added_ = 0;
        shown_ = maxPlayer_;
        return;
    }
    // Added players never fill the room: the last place is the match found.
    added_ = std::clamp(added_, 0, std::max(0, maxPlayer_ - real - 1));
    // With 6 places, 3 real players and 4 added, added_ is cut to 2 and 5 is shown.
    shown_ = std::clamp(real + added_, 1, std::max(1, maxPlayer_ - 1));
}

void MatchingCount::OnFound() {
    found_ = true;
    shown_ = maxPlayer_;
}

void MatchingCount::Tick(double deltaSeconds) {
    if (found_ || partySize_ > 1) return;
    waited_ += deltaSeconds;
    if (waited_ <= nextAdd_) return;
    // The excess wait is dropped, so one long tick adds at most one player.
    waited_ = 0;
    DrawNextAdd();
    ++added_;
    ShowReal();
}

}  // namespace Game
