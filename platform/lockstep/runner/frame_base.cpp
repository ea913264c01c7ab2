/*
 * Runs one tick of a frame through the game's hooks and answers the hooks' questions about player
 * input. Simulate keeps a pointer to the caller's input while the tick runs, and the getters reach
 * it through TickPlayer. The input records of all players are applied before the first of the
 * other hooks starts.
 */
#include "platform/lockstep/runner/frame_base.h"

#include <spdlog/spdlog.h>

#include <exception>

namespace Lockstep {
namespace {

// A hook failure must not stop the tick: every peer fails the same way and
// goes on the same way, so the frames stay equal.
template <typename Step>
void RunStep(const char* name, int32_t tick, Step&& step) {
    // What a step changed before it threw stays in the frame; nothing is rolled back.
    try {
        step();
    } catch (const std::exception& e) {
        spdlog::error("tick {}: {} failed: {}", tick, name, e.what());
    } catch (...) {
        spdlog::error("tick {}: {} failed", tick, name);
    }
}

}  // namespace

void FrameBase::Simulate(const TickInput& input, bool verified) {
    // Stamped before the hooks run, so they already see the new tick in Number() and IsCulled
    // follows the new flag.
    number_ = input.Tick;
    verified_ = verified;
    tickInput_ = &input;
    for (int p = 0; p < PlayerCount(); ++p) {
        const PlayerInput* player = TickPlayer(p);
        // Stays empty for a player the input does not list, which counts as no input.
        std::span<const uint8_t> record;
        if (player) record = player->Record;
        try {
            ApplyInputRecord(p, record);
        } catch (const std::exception& e) {
            spdlog::error("tick {}: input of player {} cannot be decoded ({}); using no input", input.Tick, p,
                          e.what());
            RunStep("ApplyInputRecord", input.Tick, [&] { ApplyInputRecord(p, {}); });
        }
    }
    RunStep("PreSimulatePrepare", input.Tick, [&] { PreSimulatePrepare(); });
    RunStep("UpdatePlayerData", input.Tick, [&] { UpdatePlayerData(); });
    RunStep("RunSystems", input.Tick, [&] { RunSystems(); });
    RunStep("PostSimulateCleanup", input.Tick, [&] { PostSimulateCleanup(); });
    // From here on the getters return no flags and empty spans; spans handed out earlier still
    // view the caller's input.
    tickInput_ = nullptr;
}

const PlayerInput* FrameBase::TickPlayer(int player) const {
    if (!tickInput_ || player < 0 || player >= PlayerCount()) return nullptr;
    // The input may list fewer players than the match has: with 4 players and 2 entries, player 3
    // gets null.
    if (static_cast<size_t>(player) >= tickInput_->Players.size()) return nullptr;
    return &tickInput_->Players[static_cast<size_t>(player)];
}

InputFlags FrameBase::GetPlayerInputFlags(int player) const {
    const PlayerInput* p = TickPlayer(player);
    if (!p) return InputFlags::None;
    return p->Flags & ~InputFlags::Repeatable;
}

std::span<const uint8_t> FrameBase::GetPlayerData(int player) const {
    const PlayerInput* p = TickPlayer(player);
    // Data holds either participant data or a command, so at most one of the two getters returns
    // bytes for a player.
    if (!p || p->IsCommand()) return {};
    return p->Data;
}

std::span<const uint8_t> FrameBase::GetPlayerCommand(int player) const {
    const PlayerInput* p = TickPlayer(player);
    if (!p || !p->IsCommand()) return {};
    return p->Data;
}

}  // namespace Lockstep
