/*
 * Carries player pushes between the nodes of one database over PostgreSQL notifications. Publish
 * delivers to this process's subscribers at once, then cuts the encoded push into pieces and
 * queues them for the send thread, which notifies the channel in batches. Pieces from other nodes
 * come in through OnNotification, are joined again and go to the same local bus. sendMutex_ guards
 * the outbox, its piece count, the message counter and the stop flag. Sending to other nodes is
 * best effort: a push that fails to go out is logged and counted, not sent again.
 */
#include "server/backend/core/push/postgres_push_bus.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <random>
#include <string_view>

#include "platform/base/json_value.h"
#include "server/backend/store/postgres/pg_connection.h"
#include "server/backend/store/postgres/pg_listener.h"
#include "server/backend/store/store.h"

namespace Server {

namespace {

constexpr size_t kMaxPieces = 64;       // a push of some 500 KB at most
constexpr size_t kMaxPartials = 256;    // pushes half arrived at once, past which they are dropped
constexpr size_t kMaxOutbox = 100'000;  // pieces waiting for the database, past which pushes are dropped
constexpr size_t kSendBatch = 512;      // pieces sent in one round trip

// Sixteen random hex digits, new for each bus built, so a restarted process goes by another id. It
// holds no colon, which the piece header needs as its separator.
std::string NewNodeId() {
    std::random_device random;
    const uint64_t id = (uint64_t{random()} << 32) ^ random();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return text;
}

// Takes the whole text as a decimal number or fails: "12" gives 12, while "", "12x", "-1" and a
// number past 64 bits are refused.
bool ReadNumber(std::string_view text, uint64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::string Encode(const PlayerPush& push) {
    Base::JsonValue message = Base::JsonValue::MakeObject();
    message.Set("player", push.PlayerId);
    message.Set("code", push.Code);
    message.Set("data", push.Data);
    if (push.BeforeSession != 0) message.Set("before", push.BeforeSession);
    return message.ToText();
}

// Throws when the text is not JSON or lacks its player or code; OnNotification catches that, so a
// bad message costs only itself. The other two keys may be absent and leave their fields at the
// defaults.
PlayerPush Decode(const std::string& text) {
    const Base::JsonValue message = Base::ParseJson(text);
    PlayerPush push;
    const Base::JsonValue* player = message.Find("player");
    const Base::JsonValue* code = message.Find("code");
    if (!player || !code) throw Base::JsonError("a node's push lacks its player or code");
    push.PlayerId = player->AsString();
    push.Code = code->AsString();
    if (const Base::JsonValue* data = message.Find("data")) push.Data = *data;
    if (const Base::JsonValue* before = message.Find("before")) push.BeforeSession = before->AsInt();
    return push;
}

}  // namespace

std::vector<std::string> PostgresPushBus::Pieces(const std::string& node, uint64_t message, const std::string& text,
                                                 size_t limit) {
    // Each piece: "<node>:<message>:<index>:<count>:<text>", cut between whole UTF-8 characters so that every
    // payload is text the database takes.
    const auto header = [&](size_t index, size_t count) {
        return node + ":" + std::to_string(message) + ":" + std::to_string(index) + ":" + std::to_string(count) + ":";
    };
    // Measured with index and count both at two digits, the longest header a push can have, so
    // that no real header makes a piece longer than limit.
    const size_t room = limit - header(kMaxPieces, kMaxPieces).size();
    std::vector<std::string_view> cuts;
    std::string_view rest = text;
    do {
        // A byte of the form 10xxxxxx continues a character, so a cut in front of one moves back.
        // With room for 10 bytes and a three-byte character at bytes 8 to 10, take goes from 10 to
        // 8 and the character opens the next piece.
        size_t take = std::min(room, rest.size());
        while (take < rest.size() && take > 0 && (static_cast<unsigned char>(rest[take]) & 0xC0) == 0x80) --take;
        cuts.push_back(rest.substr(0, take));
        rest.remove_prefix(take);
    } while (!rest.empty());
    if (cuts.size() > kMaxPieces)
        throw std::length_error("a push of " + std::to_string(text.size()) +
                                " bytes is too large to send to other nodes");
    // Each header carries the count, so the pieces are built only once all the cuts are known.
    std::vector<std::string> out;
    for (size_t i = 0; i < cuts.size(); ++i) out.push_back(header(i, cuts.size()) + std::string(cuts[i]));
    return out;
}

PostgresPushBus::PostgresPushBus(const std::string& uri, std::string channel)
    : uri_(uri), channel_(std::move(channel)), node_(NewNodeId()) {
    try {
        sender_ = std::make_unique<PgConnection>(uri_);
        listener_ = std::make_unique<PgListener>(uri_, std::vector<std::string>{channel_},
                                                 [this](const PgNotification& n) { OnNotification(n); });
    } catch (const PgError& e) {
        throw StoreError(StoreFault::Unavailable, std::string("the push bus cannot reach the database: ") + e.what());
    }
    // Started last, once both connections stand: from here on the thread uses sender_ without a
    // lock, and a constructor that throws earlier leaves no thread to join.
    sendThread_ = std::thread([this] { SendLoop(); });
}

PostgresPushBus::~PostgresPushBus() {
    {
        std::lock_guard lock(sendMutex_);
        stopping_ = true;
    }
    sendWake_.notify_all();
    // The loop sends what is still queued before it ends, unless a send fails, so the join can
    // take as long as those round trips.
    sendThread_.join();
    // Dropped here, while the members its callback uses are all still alive.
    listener_.reset();
}

uint64_t PostgresPushBus::Subscribe(const std::string& playerId, Deliver deliver) {
    return local_.Subscribe(playerId, std::move(deliver));
}

void PostgresPushBus::Unsubscribe(uint64_t handle) { local_.Unsubscribe(handle); }

// Local delivery comes first and outside the lock, so it waits for no database and no subscriber
// runs under sendMutex_. A push that is too large or finds the outbox full is then lost to the
// other nodes only, and the caller sees no exception for it.
void PostgresPushBus::Publish(const PlayerPush& push) {
    local_.Publish(push);
    try {
        std::lock_guard lock(sendMutex_);
        std::vector<std::string> pieces = Pieces(node_, nextMessage_++, Encode(push), kMaxNotifyPayload);
        // A push is queued whole or not at all: with 99,999 pieces waiting, one of a single piece
        // still fits and one of two is dropped.
        if (outboxPieces_ + pieces.size() > kMaxOutbox)
            throw std::length_error("the database is not keeping up; " + std::to_string(outboxPieces_) +
                                    " pieces wait");
        outboxPieces_ += pieces.size();
        outbox_.push_back(std::move(pieces));
    } catch (const std::exception& e) {
        ++sendFailures_;
        spdlog::warn("push {} for player {} reaches no other node: {}", push.Code, push.PlayerId, e.what());
        return;
    }
    sendWake_.notify_one();
}

void PostgresPushBus::SendLoop() {
    auto backoff = std::chrono::milliseconds(50);
    for (;;) {
        std::vector<std::string> payloads;
        size_t pushes = 0;
        {
            std::unique_lock lock(sendMutex_);
            sendWake_.wait(lock, [&] { return stopping_ || !outbox_.empty(); });
            // The wait ends with an empty outbox only when stopping; pushes still queued at a stop
            // are sent first.
            if (outbox_.empty()) return;
            // Whole pushes, so that a push's pieces share a transaction.
            while (!outbox_.empty() && (payloads.empty() || payloads.size() + outbox_.front().size() <= kSendBatch)) {
                // With 500 pieces gathered, a next push of 12 still joins the batch and one of 13
                // waits for the next round.
                for (auto& piece : outbox_.front()) payloads.push_back(std::move(piece));
                outboxPieces_ -= outbox_.front().size();
                outbox_.pop_front();
                ++pushes;
            }
        }
        try {
            if (!sender_ || !sender_->Healthy()) {
                sender_.reset();
                sender_ = std::make_unique<PgConnection>(uri_);
            }
            Send(payloads);
            backoff = std::chrono::milliseconds(50);
        } catch (const PgError& e) {
            // The batch has already left the outbox, so it is given up here; the count goes by
            // pushes, not pieces.
            sendFailures_ += pushes;
            spdlog::warn("{} push(es) reached no other node: {}", pushes, e.what());
            sender_.reset();
            // Pushes published meanwhile wait; past the outbox's bound they are dropped and counted.
            std::unique_lock lock(sendMutex_);
            if (stopping_) {  // no waiting on a database that is away when the node stops
                for (const auto& push : outbox_) sendFailures_ += push.empty() ? 0 : 1;
                outbox_.clear();
                outboxPieces_ = 0;
                return;
            }
            // The lock is released while waiting, so Publish can go on queueing; its wake-ups do
            // not end the wait, only a stop does. The waits run 50, 100, 200 ms and so on up to
            // 2000, until a send succeeds.
            sendWake_.wait_for(lock, backoff, [&] { return stopping_; });
            backoff = std::min(backoff * 2, std::chrono::milliseconds(2000));
        }
    }
}

// One round trip for the lot: the payloads go as one text array, notified in its order by one statement, so
// in one transaction.
void PostgresPushBus::Send(const std::vector<std::string>& payloads) {
    std::string array = "{";
    for (const auto& payload : payloads) {
        if (array.size() > 1) array += ',';
        array += '"';
        for (const char c : payload) {
            // Inside a quoted array element only the quote and the backslash need escaping; commas
            // and braces stand as they are. The payload a"b becomes "a\"b".
            if (c == '"' || c == '\\') array += '\\';
            array += c;
        }
        array += '"';
    }
    array += '}';
    sender_->Exec("SELECT pg_notify($1, payload) FROM unnest($2::text[]) AS payload", {channel_, array});
}

void PostgresPushBus::OnNotification(const PgNotification& n) {
    // "<node>:<message>:<index>:<count>:<text>"
    std::string_view rest = n.Payload;
    // Only the first four colons split the payload. The text behind them is JSON with colons of
    // its own and stays whole in rest.
    std::string_view fields[4];
    for (auto& field : fields) {
        const size_t colon = rest.find(':');
        if (colon == std::string_view::npos) {
            spdlog::warn("node messages: a notification on {} that is no push", n.Channel);
            return;
        }
        field = rest.substr(0, colon);
        rest.remove_prefix(colon + 1);
    }
    // The database notifies each session listening on the channel, this bus's own included;
    // without this check local subscribers would get the push twice.
    if (fields[0] == node_) return;  // our own, delivered when it was published
    uint64_t message = 0, index = 0, count = 0;
    // With index below count, a push's pieces can only take the places 0 to count - 1, so holding
    // count of them means that it is complete.
    if (!ReadNumber(fields[1], message) || !ReadNumber(fields[2], index) || !ReadNumber(fields[3], count) ||
        count == 0 || count > kMaxPieces || index >= count) {
        spdlog::warn("node messages: a push with a broken header from node {}", fields[0]);
        return;
    }
    std::string text;
    if (count == 1) {
        text = std::string(rest);
    } else {
        if (partial_.size() >= kMaxPartials) {
            spdlog::warn("node messages: {} pushes arrived in part only; dropped", partial_.size());
            partial_.clear();
        }
        // Each node numbers its messages by itself, so two nodes can both have a message 7; the
        // node's id keeps their pieces apart.
        const auto key = std::make_pair(std::string(fields[0]), message);
        Partial& partial = partial_[key];
        partial.Count = count;
        // Stored by index, so a piece that comes twice replaces itself and does not count as
        // another.
        partial.Pieces[index] = std::string(rest);
        if (partial.Pieces.size() < count) return;
        for (auto& [i, piece] : partial.Pieces) text += piece;
        partial_.erase(key);
    }
    try {
        const PlayerPush push = Decode(text);
        ++received_;
        // Goes to the local bus and not through this class's Publish, which would send the push
        // out to the other nodes again.
        local_.Publish(push);
    } catch (const std::exception& e) {
        spdlog::warn("node messages: a push from node {} could not be read: {}", fields[0], e.what());
    }
}

}  // namespace Server
