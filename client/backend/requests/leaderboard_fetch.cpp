/*
 * Loads a leaderboard in pages and joins entries with profiles into rows. LoadData starts or
 * continues a list and Step extends it while scrolling; both go through StartPreFetching, which
 * limits the page and sends it. The answer then moves the offset and decides whether the board has
 * ended. The fetching_ flag allows one page at a time, since the next offset is known only after
 * the current page is counted.
 */
#include "client/backend/requests/leaderboard_fetch.h"

#include <algorithm>

#include "platform/base/log.h"
#include "protocol/records.h"

namespace Game {

LeaderboardItemFetch::LeaderboardItemFetch(Backend::ServiceClient& service, CodeOf codeOf, Params params)
    : service_(service), codeOf_(std::move(codeOf)), params_(params) {}

void LeaderboardItemFetch::LoadData(int32_t count, LBType type) {
    if (type != currentLBType_ && dataCount_ > 0) {
        // Another board starts a list of its own.
        data_.clear();
        dataCount_ = 0;
        ended_ = false;
        // A late page of the previous board must not land in the new list, so its reply is given
        // up before fetching_ is released.
        replies_.Cancel();
        fetching_ = false;
    }
    currentLBType_ = type;
    stalled_ = false;
    if (fetching_ || ended_ || count < 1) return;
    StartPreFetching(count, type);
}

void LeaderboardItemFetch::Step(int32_t lastVisible) {
    if (fetching_ || ended_ || stalled_ || dataCount_ == 0) return;
    // Turns a row index into a count of rows passed. With 20 loaded and 5 to keep ahead, index 14
    // leaves 5 and asks for nothing; index 15 leaves 4 and asks for 5 more, or for 2 if
    // totalCapacity is 22.
    const int32_t last = lastVisible + 1;
    if (dataCount_ - last >= params_.preFetchedItemsCount) return;
    int32_t target = params_.preFetchedItemsCount + dataCount_;
    if (params_.totalCapacity >= 0) target = std::min(target, params_.totalCapacity);
    if (target > dataCount_) StartPreFetching(target - dataCount_, currentLBType_);
}

void LeaderboardItemFetch::StartPreFetching(int32_t count, LBType type) {
    // Asked within the server's bounds, a short page can only mean the end of the board.
    count = std::min({count, Protocol::kLeaderboardPageEntries, Protocol::kLeaderboardPlaces - dataCount_});
    if (count < 1) {
        ended_ = true;
        return;
    }
    fetching_ = true;
    Backend::EventRequest request{std::string(Protocol::kLeaderboardData)};
    request.SetString("leaderboardShortCode", codeOf_(type))
        .SetNumber("entryCount", count)
        .SetNumber("offset", dataCount_);
    // Passes on the count after limiting, since the reply is judged short against what was really
    // asked.
    replies_.Send(service_, std::move(request),
                  [this, type, count](const Backend::Reply& reply) { OnLeaderboardDataResponse(reply, type, count); });
}

void LeaderboardItemFetch::OnLeaderboardDataResponse(const Backend::Reply& reply, LBType type, int32_t asked) {
    // A failed page leaves the list where it was; scrolling asks for nothing more until the next LoadData.
    fetching_ = false;
    if (reply.HasErrors()) {
        stalled_ = true;
        lastError_ = reply.Errors().ToText();
        Base::Log::Warn("Error Retrieving Leaderboard Data... {}", lastError_);
        return;
    }
    Protocol::LeaderboardReply page;
    try {
        page = Protocol::ReadRecord<Protocol::LeaderboardReply>(reply.ScriptData());
    } catch (const Protocol::RecordError& e) {
        stalled_ = true;
        lastError_ = e.what();
        Base::Log::Warn("Error Retrieving Leaderboard Data... {}", lastError_);
        return;
    }
    lastError_.clear();
    const int32_t received = static_cast<int32_t>(page.data.size());
    int32_t added = 0;
    for (const Protocol::LeaderboardEntry& entry : page.data) {
        auto profile = std::find_if(page.array.begin(), page.array.end(),
                                    [&](const Protocol::LeaderboardProfile& p) { return p.id == entry.userId; });
        if (profile == page.array.end()) {
            Base::Log::Warn("leaderboard entry of {} has no profile; left out", entry.userId);
            continue;
        }
        LeaderBoardDataModel row;
        row.lbType = type;
        row.baseData = entry;
        row.dtProfile = *profile;
        // The profile is copied into the row first, because erasing invalidates the iterator. Each
        // profile serves one entry of the page.
        page.array.erase(profile);
        data_.push_back(std::move(row));
        ++added;
    }
    // Counts entries received, not rows added: 10 entries with one profile missing give 9 rows,
    // yet the next offset is 10. So dataCount_ can exceed the size of data_.
    dataCount_ += received;
    // A board ending exactly on a full page is noticed one request later, when an empty page
    // arrives and onRowsAdded gets 0.
    if (received < asked || dataCount_ >= Protocol::kLeaderboardPlaces) ended_ = true;
    if (onRowsAdded) onRowsAdded(added);
}

}  // namespace Game
