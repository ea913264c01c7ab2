/*
 * Holds the state of a party (its id, host, local member, other members and who is ready) and the
 * manager that owns one controller for each registered mode. A controller is in a party exactly
 * while its party id is not empty, which is what creating and joining check first. The manager
 * hands out plain pointers to controllers it keeps, and one of them is current at a time.
 */
#include "client/social/party/party_controller.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "platform/base/enum_names.h"

namespace Game {
PartyController::PartyController(GameMode mode, int32_t maxPlayers) : gameMode_(mode), maxPlayers_(maxPlayers) {}

// Returns false and changes nothing when already in a party. An empty member id throws instead.
bool PartyController::CreateParty(const PartyMember& localPlayer) {
    if (!partyId_.empty()) return false;
    if (localPlayer.id.empty()) throw std::invalid_argument("a party's member needs an id");
    local_ = localPlayer;
    local_->status = PlayerStatus::IN_PARTY;
    // A local party has no backend to name it: it takes a number of its own.
    static std::mt19937 draw{std::random_device{}()};
    // The generator is static, so it is seeded once and shared by all controllers.
    partyId_ = std::to_string(std::uniform_int_distribution<int32_t>(1000, 99999)(draw));
    hostId_ = localPlayer.id;
    return true;
}

bool PartyController::JoinParty(const PartyMember& localPlayer, const std::string& partyId, const std::string& hostId,
                                const std::vector<PartyMember>& others) {
    if (!partyId_.empty()) return false;
    if (localPlayer.id.empty() || partyId.empty())
        throw std::invalid_argument("a party needs an id, as its members do");
    local_ = localPlayer;
    local_->status = PlayerStatus::IN_PARTY;
    partyId_ = partyId;
    hostId_ = hostId;
    for (const PartyMember& other : others) {
        if (other.id.empty() || other.id == localPlayer.id)
            throw std::invalid_argument("a party's members are distinct");
        otherPlayersInParty_.insert_or_assign(other.id, other);
    }
    return true;
}

// Leaves the party silently: onAnotherLeaves is not called, and local_ keeps its record.
void PartyController::ResetData() {
    otherPlayersInParty_.clear();
    listPlayersReady_.clear();
    partyId_.clear();
    hostId_.clear();
}

// Reports each member before the lists are cleared. The callback runs inside the loop over the
// members, so it must not change that map.
void PartyController::RemoveAllPlayerInParty() {
    for (const auto& [id, member] : otherPlayersInParty_)
        if (onAnotherLeaves) onAnotherLeaves(id);
    otherPlayersInParty_.clear();
    listPlayersReady_.clear();
}

void PartyController::SetSpecialEventProperties(const std::string&, SpecialEventType) {
    throw std::logic_error(std::string("a ") + Base::EnumToString(gameMode_) + " party has no special event");
}

NewPartyManager::NewPartyManager() {
    allControllersDict_[GameMode::RANKED] = std::make_unique<RankedBattlePartyController>();
    allControllersDict_[GameMode::KING] = std::make_unique<KingBattlePartyController>();
    allControllersDict_[GameMode::SPECIAL_EVENT] = std::make_unique<SpecialEventPartyController>();
    allControllersDict_[GameMode::SURVIVAL] = std::make_unique<SurvivalBattlePartyController>();
}

PartyController* NewPartyManager::ControllerOf(GameMode mode) const {
    auto it = allControllersDict_.find(mode);
    return it == allControllersDict_.end() ? nullptr : it->second.get();
}

// A mode without a controller leaves the current one in place.
bool NewPartyManager::SetPartyController(GameMode mode) {
    PartyController* controller = ControllerOf(mode);
    if (!controller) return false;
    current_ = controller;
    return true;
}

// The three survival modes share one party mode. A value outside the enum's cases, such as one
// cast from a bad number, falls past the switch and throws.
GameMode PartyModeOf(Lockstep::InGameMode mode) {
    switch (mode) {
        case Lockstep::InGameMode::KING:
            return GameMode::KING;
        case Lockstep::InGameMode::SOLO_SURVIVAL:
        case Lockstep::InGameMode::DUAL_SURVIVAL:
        case Lockstep::InGameMode::SQUAD_SURVIVAL:
            return GameMode::SURVIVAL;
        case Lockstep::InGameMode::TEAM_COLLECT_STAR:
            return GameMode::RANKED;
    }
    throw std::invalid_argument("no such in-game mode");
}

}  // namespace Game
