// The match feature as the app runs it: the regions the matches are played in, with their pings, the connection
// monitor, which checks the link a frame at a time and tells the player of a weak or lost one, and the runner of
// the run's matches (match_runner.h). The rest of the game reaches them through the feature.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "client/common/feature.h"
#include "client/match/match_runner.h"
#include "client/match/room/network_manager.h"
#include "client/match/room/region_manager.h"
#include "platform/engine/loop/frame_loop.h"

namespace Game {

struct MatchNeeds {
    // Where the regions' pings are kept.
    std::filesystem::path dataFolder;
    RegionServices regions;
    NetworkServices network;
    // The loop whose frames step the monitor, at their end; it outlives the feature.
    Engine::FrameLoop& loop;
    MatchRunnerNeeds matches;
};

class MatchFeature final : public Feature {
public:
    explicit MatchFeature(MatchNeeds needs) : needs_(std::move(needs)) {}

    // Reads the regions, starts the monitor and steps it at the end of every frame, and opens the runner.
    void Open() override;
    // The regions the backend serves by now are queued for their pings, each time the menu shows: the service
    // names them only once the game has asked it, after the feature opened.
    void MenuShown() override { regions_->InitListRegion(); }

    RegionManager& Regions() { return *regions_; }
    NetworkManager& Network() { return *network_; }
    MatchRunner& Matches() { return *matches_; }
    const MatchRunner& Matches() const { return *matches_; }

private:
    MatchNeeds needs_;
    std::optional<RegionManager> regions_;
    std::optional<NetworkManager> network_;
    Engine::Connection step_;
    std::optional<MatchRunner> matches_;
};

}  // namespace Game
