/*
 * Holds the tier table and an index from tier id to position in it. The constructor fills only the
 * table, so GetTierConfig finds nothing until InitDicTier or ApplyDataConfig has built the index.
 * GetConfigFromServer leads to one or the other: a failed request indexes the tiers already held,
 * while an answer with gifts rebuilds table and index together.
 */
#include "client/progression/season_reward_configs.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "client/backend/gs_event.h"
#include "platform/backend/service_client.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"

namespace Game {

BOOST_DESCRIBE_STRUCT(SeasonRewardConfigs::ConfigParam, (), (currentVersion, tierConfigs))

SeasonRewardConfigs::SeasonRewardConfigs(const SeasonTierFile& file) : currentVersion(file.currentVersion) {
    // Only the first problem reaches the exception's message; Check returns the full list.
    if (std::vector<std::string> problems = Check(file); !problems.empty())
        throw std::invalid_argument("season tiers: " + problems.front());
    for (const SeasonTierRow& row : file.arrayTierConfig)
        arrayTierConfig.emplace_back(row.tierId, row.tierPointRequire);
}

std::vector<std::string> SeasonRewardConfigs::Check(const SeasonTierFile& file) {
    std::vector<std::string> problems;
    if (file.arrayTierConfig.size() != MAX_TIER)
        problems.push_back(fmt::format("{} tiers where the battle pass has {}", file.arrayTierConfig.size(), MAX_TIER));
    // Ids count from 1 and positions from 0, so a gap, a swap or a duplicate shows up as a
    // mismatch. Rows 1, 3, 2 give two problems, one for each misplaced tier.
    for (std::size_t i = 0; i < file.arrayTierConfig.size(); ++i) {
        const SeasonTierRow& row = file.arrayTierConfig[i];
        if (row.tierId != static_cast<int32_t>(i) + 1)
            problems.push_back(fmt::format("tier {} stands where tier {} belongs", row.tierId, i + 1));
        if (row.tierPointRequire <= 0)
            problems.push_back(
                fmt::format("tier {} needs {} points; a tier needs at least one", row.tierId, row.tierPointRequire));
    }
    return problems;
}

void SeasonRewardConfigs::GetConfigFromServer() {
    std::optional<Backend::EventRequest> request =
        events_ ? events_->GetGSRequest(GEventType::GetTierConfigs, {currentVersion}) : std::nullopt;
    if (!request || !service_) {
        Base::Log::Warn("season tiers: no request can be made; the shipped tiers stand");
        // The table is already filled; this makes its tiers findable and turns DoneGetTierCfg
        // true.
        InitDicTier();
        return;
    }
    replies_.Send(*service_, std::move(*request), [this](const Backend::Reply& reply) {
        if (reply.HasErrors()) {
            Base::Log::Info("season tiers: no configuration from the backend ({}); the shipped tiers stand",
                            reply.Errors().ToText());
            InitDicTier();
            return;
        }
        try {
            const Base::JsonValue* configs = reply.ScriptData().Find("newConfigs");
            if (!configs) throw std::runtime_error("the reply has no \"newConfigs\"");
            // Parsed into a local first, so a reply that cannot be read leaves the version and the
            // table untouched.
            ConfigParam param;
            Base::FromJson(*configs, param);
            currentVersion = param.currentVersion;
            ApplyDataConfig(param.tierConfigs);
        } catch (const std::exception& e) {
            Base::ReportCaught(e, "season tier configuration");
        }
    });
}

void SeasonRewardConfigs::ApplyDataConfig(const std::vector<DTTierItemModel>& arrayData) {
    Base::Log::Info("ApplyDataConfig - {} items", arrayData.size());
    if (arrayData.empty()) return;
    // Table and index are cleared together, because the index stores positions that are
    // meaningless once the table changes.
    arrayTierConfig.clear();
    dicTier_.clear();
    int32_t require = START_POINT;
    // Each step starts from the rounded result before it, so the rounding carries forward: 100,
    // 116, 135 (from 134.56), 157 (from 156.6). Computing a tier directly from START_POINT could
    // give other numbers.
    for (int32_t id = 1; id <= MAX_TIER; ++id) {
        // The product in single precision, rounded half to even as the requirement table has it.
        if (id > 1) require = static_cast<int32_t>(std::nearbyint(static_cast<float>(require) * PERCENT_UP));
        // The size is read before the tier is appended, which makes it the new tier's position:
        // tier 1 gets 0.
        dicTier_.emplace(id, arrayTierConfig.size());
        arrayTierConfig.emplace_back(id, require);
    }
    // Gifts are taken by copy so that they can be moved into their tier. One whose tier is not in
    // the index is left out.
    for (DTTierItemModel gift : arrayData) {
        auto found = dicTier_.find(gift.TierId());
        if (found != dicTier_.end()) AddItemConfig(arrayTierConfig[found->second], std::move(gift));
    }
    Base::Log::Info("ApplyDataConfig - {} tiers of {}", dicTier_.size(), arrayTierConfig.size());
}

void SeasonRewardConfigs::InitDicTier() {
    dicTier_.clear();
    for (std::size_t i = 0; i < arrayTierConfig.size(); ++i) dicTier_.emplace(arrayTierConfig[i].tierId, i);
}

// The pointer leads into arrayTierConfig, so it must not be kept across an ApplyDataConfig that
// rebuilds the table.
const TierDataConfig* SeasonRewardConfigs::GetTierConfig(int32_t tierId) const {
    auto found = dicTier_.find(tierId);
    if (found == dicTier_.end()) {
        Base::Log::Warn("no tier config with id {}", tierId);
        return nullptr;
    }
    return &arrayTierConfig[found->second];
}

// Needs exactly two underscores and a whole number between them. "5_0_x" gives 0, while "5_0" and
// "5_0_x_y" give -1.
int32_t SeasonRewardConfigs::GetTypeId(const std::string& key) {
    const std::size_t first = key.find('_');
    const std::size_t second = first == std::string::npos ? first : key.find('_', first + 1);
    int32_t kind = 0;
    if (second != std::string::npos && key.find('_', second + 1) == std::string::npos) {
        const char* begin = key.data() + first + 1;
        const char* end = key.data() + second;
        auto [at, ec] = std::from_chars(begin, end, kind);
        // The parse stops at the first character that is not part of the number, so reaching `end`
        // proves the whole part was read; "5_1a_x" stops at the a and is refused.
        if (ec == std::errc() && at == end && begin != end) return kind;
    }
    Base::Log::Warn("Error,GetTypeId - {}", key);
    return -1;
}

void SeasonRewardConfigs::AddItemConfig(TierDataConfig& tier, DTTierItemModel item) {
    const int32_t kind = GetTypeId(item.key);
    // Drops unreadable keys, and also a negative number that GetTypeId parsed from the key.
    if (kind < 0) return;
    // The key alone decides the flag, overwriting whatever the gift arrived with. A second free
    // gift for a tier replaces the first, whereas premium gifts add up in the order they arrive.
    item.isFreeItem = kind == 0;
    if (item.isFreeItem) {
        tier.freeItem = std::move(item);
    } else {
        tier.battlePassItems.push_back(std::move(item));
    }
}

}  // namespace Game
