#include "client/match/match_feature.h"

namespace Game {

void MatchFeature::Open() {
    regions_.emplace(needs_.dataFolder, std::move(needs_.regions));
    regions_->Start();
    regions_->InitListRegion();
    const std::function<double()> now = needs_.network.now;
    network_.emplace(*regions_, std::move(needs_.network));
    network_->isCanCheckNetwork = true;
    step_ = needs_.loop.On(Engine::Phase::EndOfFrame, [this, now, last = now()]() mutable {
        const double at = now();
        network_->Update(at - last);
        last = at;
    });
    needs_.matches.links.weakConnection = [this] { return network_->IsWarningIconShown(); };
    matches_.emplace(std::move(needs_.matches));
    matches_->Open();
}

}  // namespace Game
