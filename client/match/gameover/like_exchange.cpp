/*
 * Sends and records the likes on result cards. A like made here and one from another device both
 * end in OnEventCall, which reads the liked name from the text, the liker from the sender, and
 * changes the set of (sender, card) pairs before it tells the card. A card must be registered
 * before its likes come in, since an event for an unknown name is counted as dropped and not kept
 * for later.
 */
#include "client/match/gameover/like_exchange.h"

#include <algorithm>

namespace Game {
namespace {

// Names travel split at "_", so the cards' names carry "-" instead, as the room's players do in a match.
std::string Dashed(std::string name) {
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

}  // namespace

LikeExchange::LikeExchange(Realtime::RoomClient& room, std::string localName)
    : room_(room), localName_(Dashed(std::move(localName))) {
    handler_.emplace(room_, [this](uint8_t code, const Realtime::Value& content, int32_t sender) {
        OnEventCall(code, content, sender);
    });
}

LikeExchange::~LikeExchange() = default;

void LikeExchange::RegisterCallbackLike(const std::string& playerName, LikeHandler handler) {
    // The name is stored as given, so it must already be in the dashed form: a like for "a_b"
    // would be looked up as "a".
    dicCallbackLikes_.emplace(playerName, std::move(handler));
}

void LikeExchange::LikePlayer(const std::string& playerName, bool like) {
    const uint8_t code = like ? LIKE : UN_LIKE;
    const Realtime::Value text(localName_ + "_" + playerName);
    if (!room_.OfflineMode())
        room_.RaiseEvent(code, text, {.Target = Realtime::EventTarget::Others, .Reliable = false});
    const Realtime::Player* self = room_.LocalPlayer();
    OnEventCall(code, text, self ? self->ActorNumber : 0);
}

std::string LikeExchange::NameOf(int32_t sender) const {
    const Realtime::Player* self = room_.LocalPlayer();
    if (self && self->ActorNumber == sender) return localName_;
    const Realtime::RoomInfo* room = room_.CurrentRoom();
    if (!room) return {};
    auto it = room->Players.find(sender);
    return it == room->Players.end() ? std::string{} : Dashed(it->second.Nickname);
}

void LikeExchange::OnEventCall(uint8_t code, const Realtime::Value& content, int32_t sender) {
    if (code != LIKE && code != UN_LIKE) return;
    const std::string* text = content.Get<std::string>();
    if (!text) {
        ++dropped_;
        return;
    }
    // "<liker>_<liked>": the liked name is the second piece; the liker is whoever sent it.
    const size_t cut = text->find('_');
    if (cut == std::string::npos) {
        ++dropped_;
        return;
    }
    // "ann_bob" and "ann_bob_x" both give "bob"; "ann_" gives an empty name, which is dropped
    // below.
    const size_t end = text->find('_', cut + 1);
    const std::string liked = text->substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);
    const std::string liker = NameOf(sender);
    auto card = dicCallbackLikes_.find(liked);
    if (liked.empty() || liker.empty() || card == dicCallbackLikes_.end() || liker == liked) {
        ++dropped_;
        return;
    }
    const bool like = code == LIKE;
    // Keyed by actor number, so two players with the same nickname count separately. The set
    // changes before the handler runs, so TotalLike read inside a handler is already up to date.
    const auto key = std::make_pair(sender, liked);
    // A like sent again, or an un-like of nothing, changes nothing.
    if (like ? !liked_.insert(key).second : liked_.erase(key) == 0) return;
    if (card->second) card->second(liker, like);
}

int32_t LikeExchange::TotalLike() const {
    return static_cast<int32_t>(
        std::count_if(liked_.begin(), liked_.end(), [this](const auto& entry) { return entry.second == localName_; }));
}

}  // namespace Game
