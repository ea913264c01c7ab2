// The likes players give each other's result cards after a live match. Each card registers a handler under
// its player's name; a like travels to the other devices of the room as text "<liker>_<liked>", and the
// raising device hands itself a copy. Only a live match makes one: on local data there is nobody to like.
// Callers may rely on: the liker is the player who sent the like, whatever its text says; one sender counts
// once per card (an un-like takes its like back); content that is not text is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "client/common/room_handles.h"
#include "client/social/social.h"
#include "platform/realtime/room_client.h"

namespace Game {

class LikeExchange {
public:
    static constexpr uint8_t LIKE = RoomEventCode::LIKE;
    static constexpr uint8_t UN_LIKE = RoomEventCode::UN_LIKE;
    using LikeHandler = std::function<void(const std::string& liker, bool like)>;

    // Listens to the room's events until destroyed. `localName` is the local player's name on the cards.
    LikeExchange(Realtime::RoomClient& room, std::string localName);
    ~LikeExchange();
    LikeExchange(const LikeExchange&) = delete;
    LikeExchange& operator=(const LikeExchange&) = delete;

    // One handler per card: the first registered under a name stays.
    void RegisterCallbackLike(const std::string& playerName, LikeHandler handler);
    // The local player likes (or takes back its like of) the card of `playerName`.
    void LikePlayer(const std::string& playerName, bool like);
    void OnEventCall(uint8_t code, const Realtime::Value& content, int32_t sender);

    // Likes the local player's card holds now.
    int32_t TotalLike() const;
    // Events dropped as malformed, from an unknown sender or for a card nobody registered.
    int32_t Dropped() const { return dropped_; }

private:
    // The name a sender goes by on the cards; empty for an actor not in the room.
    std::string NameOf(int32_t sender) const;

    Realtime::RoomClient& room_;
    std::string localName_;
    std::map<std::string, LikeHandler> dicCallbackLikes_;
    std::set<std::pair<int32_t, std::string>> liked_;  // (sender actor, liked card)
    int32_t dropped_ = 0;
    std::optional<RoomHandling> handler_;
};

}  // namespace Game
