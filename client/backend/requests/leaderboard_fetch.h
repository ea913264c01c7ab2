// A leaderboard pulled from the backend page by page as the player scrolls: "LeaderboardData" with the board's
// short code, the count and the offset, each entry joined with its player's profile from the same page. The
// list advances by the entries the server sent (a row left out for want of its profile is no reason to ask
// for it again) and stops asking once a page comes back short: the board has no more. A page asks for no more
// than the server gives at once, and the list ends at the last place a board shows.
//
// The view owns one per board and calls Step each frame with the last row in sight; the rows are `Data()`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/service_client.h"
#include "protocol/home_records.h"

namespace Game {

// The board kinds the backend ranks by name: 5 and 205 are the guild boards, 300 the special event's.
enum class LBType : int32_t {
    NEW_LB_TROPHIE = 0,
    NEW_LB_WIN = 1,
    NEW_LB_STREAK = 2,
    LB_HERO = 3,
    LB_SKIN = 4,
    NEW_LB_TROPHIE_TEAM = 5,
    LB_LIKE = 6,
    NEW_LB_TRIPLE = 7,
    NEW_LB_MEGA = 8,
    NEW_LB_MVP = 9,
    LB_TROPHY_SPECIAL_EVENT = 300,
};

// One row: the backend's entry and the profile of its player.
struct LeaderBoardDataModel {
    LBType lbType = LBType::NEW_LB_TROPHIE;
    Protocol::LeaderboardEntry baseData;
    Protocol::LeaderboardProfile dtProfile;
    int32_t id = 0;
};

class LeaderboardItemFetch {
public:
    // The board's short code ("NEW_LB_TROPHIE.season.3"); it knows the season and the player's country.
    using CodeOf = std::function<std::string(LBType)>;

    struct Params {
        int32_t preFetchedItemsCount = 5;
        int32_t totalCapacity = -1;  // the most rows the list takes; below 0, no limit
    };

    LeaderboardItemFetch(Backend::ServiceClient& service, CodeOf codeOf, Params params);

    // Shows the board from where it stands: the first `count` entries of a new list, the next ones of a list
    // that has some.
    void LoadData(int32_t count, LBType type);
    // Per frame: asks for the next page when fewer than `preFetchedItemsCount` loaded rows remain below the last
    // row in sight (`lastVisible`, -1 with none), unless a page is on its way, the board has ended or the last
    // page failed (the next LoadData asks again).
    void Step(int32_t lastVisible);

    const std::vector<LeaderBoardDataModel>& Data() const { return data_; }
    int32_t DataCount() const { return dataCount_; }
    bool Fetching() const { return fetching_; }
    // A page came back short: the board has no more rows.
    bool Ended() const { return ended_; }
    // The last failure's text (a reply with errors, or one that could not be read); empty after a good page.
    const std::string& LastError() const { return lastError_; }

    // Raised after a page was added, with the number of rows added.
    std::function<void(int32_t added)> onRowsAdded;

private:
    void StartPreFetching(int32_t count, LBType type);
    void OnLeaderboardDataResponse(const Backend::Reply& reply, LBType type, int32_t asked);

    Backend::ServiceClient& service_;
    CodeOf codeOf_;
    Params params_;
    LBType currentLBType_ = LBType::NEW_LB_TROPHIE;
    bool fetching_ = false;
    bool ended_ = false;
    bool stalled_ = false;
    int32_t dataCount_ = 0;
    std::vector<LeaderBoardDataModel> data_;
    std::string lastError_;
    Backend::ReplyScope replies_;
};

}  // namespace Game
