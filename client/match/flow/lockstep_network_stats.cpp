/*
 * Shows a link's traffic by comparing each sample with a stored baseline, and keeps a separate
 * count of shots by player id. Step runs on each update: with no sample it hides the group and
 * drops the baseline, otherwise it sets a missing baseline and writes the texts. Bind supplies
 * both the sampler and the clock, so until it has run the readout stays hidden.
 */
#include "client/match/flow/lockstep_network_stats.h"

#include <fmt/format.h>

#include "client/match/flow/new_game_controller.h"

namespace Game {

// The fraction is cut off: 1500 bytes over 2 seconds read "750bytes/second", and 10 bytes over 3
// seconds read "3bytes/second". The test on the seconds also avoids a division by zero on the
// first reading.
std::string LockstepNetworkStats::Rate(uint64_t bytes, double seconds) {
    const uint64_t perSecond = seconds > 0 ? static_cast<uint64_t>(static_cast<double>(bytes) / seconds) : 0;
    return fmt::format("{}bytes/second", perSecond);
}

void LockstepNetworkStats::Bind(std::function<std::optional<NetworkSample>()> sample, std::function<double()> now,
                                NewGameController& controller) {
    sample_ = std::move(sample);
    now_ = std::move(now);
    playerScore_.clear();
    // An existing count is left alone: a local player with 5 shots keeps 5, and one without an
    // entry gets 0.
    controller.OnGameOver.Connect(*this, [this, &controller] {
        // Once: the local player counts, with no shot, when it fired none.
        if (controller.localPlayer) playerScore_.try_emplace(static_cast<uint8_t>(controller.localPlayerIndex), 0);
    });
}

void LockstepNetworkStats::OnUpdate() { Step(); }

void LockstepNetworkStats::Step() {
    const std::optional<NetworkSample> now = sample_ ? sample_() : std::nullopt;
    if (!now) {
        started_.reset();
        if (canvasGroup) canvasGroup->SetAlpha(0.0f);
        return;
    }
    // A new link counts from zero: its totals are its own.
    if (started_ && (now->traffic.BytesIn < atStart_.BytesIn || now->traffic.BytesOut < atStart_.BytesOut))
        started_.reset();
    if (!started_) {
        started_ = now_();
        atStart_ = now->traffic;
    }
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    const double seconds = now_() - *started_;
    // Neither total can be below its baseline here, since a fall in either has just reset it;
    // otherwise the result would wrap to a huge number. A baseline of 1000 and a total of 4000
    // show 3000.
    const uint64_t in = now->traffic.BytesIn - atStart_.BytesIn;
    const uint64_t out = now->traffic.BytesOut - atStart_.BytesOut;
    NetworkIn->SetText(Rate(in, seconds));
    NetworkOut->SetText(Rate(out, seconds));
    TotalNetworkIn->SetText(std::to_string(in));
    TotalNetworkOut->SetText(std::to_string(out));
    txtPing->SetText(fmt::format("{} ms", now->pingMs));
}

void LockstepNetworkStats::ShowWeakConnection(bool weak) {
    if (!txtPing || weak == weak_) return;
    weak_ = weak;
    // Taken once, before the first change to the weak colour, so the colour restored later is the
    // text's own.
    if (!pingColour_) pingColour_ = txtPing->Color();
    txtPing->SetColor(weak ? weakColour : *pingColour_);
}

void LockstepNetworkStats::SetPlayerFireWeapon(uint8_t playerId) { ++playerScore_[playerId]; }

}  // namespace Game
