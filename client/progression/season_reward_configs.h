// The battle pass's tier table as a login asks for it: thirty tiers, each with the season points it needs
// while it is the current one, a free gift and premium gifts. After a login the backend is asked for the
// season's configuration, whose gifts rebuild the table; without an answer (an error, or no backend at all, as
// in local-data play) the tiers shipped with the game stand.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/data/player/records/event_records.h"
#include "platform/backend/service_client.h"
#include "platform/base/fields.h"

namespace Backend {
class ServiceClient;
}

namespace Game {

class GsEventMgr;

struct TierDataConfig {
    TierDataConfig(int32_t id, int32_t pointRequire) : tierId(id), tierPointRequire(pointRequire) {}

    int32_t tierId = 0;
    int32_t tierPointRequire = 0;
    bool isUnlock = false;
    // A gift without a key stands for a tier without a free gift.
    DTTierItemModel freeItem;
    std::vector<DTTierItemModel> battlePassItems;
};

// The tiers the game ships (content/tables/season_tiers.yaml): the configuration's version and each tier with
// the points it needs. Their gifts come with the season's configuration.
struct SeasonTierRow {
    int32_t tierId = 0;
    int32_t tierPointRequire = 0;
};
BOOST_DESCRIBE_STRUCT(SeasonTierRow, (), (tierId, tierPointRequire))

struct SeasonTierFile {
    int32_t currentVersion = 0;
    std::vector<SeasonTierRow> arrayTierConfig;
};
BOOST_DESCRIBE_STRUCT(SeasonTierFile, (), (currentVersion, arrayTierConfig))

class SeasonRewardConfigs {
public:
    static constexpr int32_t MAX_TIER = 30;
    static constexpr int32_t START_POINT = 100;
    static constexpr float PERCENT_UP = 1.16f;

    // The configuration reply's "newConfigs".
    struct ConfigParam {
        int32_t currentVersion = 0;
        std::vector<DTTierItemModel> tierConfigs;
    };

    // The version held, sent with each request; the tiers shipped with the game until an answer replaces them.
    int32_t currentVersion = 0;
    std::vector<TierDataConfig> arrayTierConfig;

    SeasonRewardConfigs() = default;
    // The shipped tiers; a file that Check refuses throws std::invalid_argument.
    explicit SeasonRewardConfigs(const SeasonTierFile& file);
    // What is wrong with a shipped tier table: tiers 1 to MAX_TIER in order, each needing some points.
    static std::vector<std::string> Check(const SeasonTierFile& file);

    // Both outlive the configuration.
    void SetBackend(Backend::ServiceClient& service, const GsEventMgr& events) {
        service_ = &service;
        events_ = &events;
    }
    // Asks for the season's configuration with the version held; an error keeps the shipped tiers.
    void GetConfigFromServer();
    // Builds the thirty tiers, each needing PERCENT_UP times the one before from START_POINT on, and hands each
    // gift to the tier its key names; no gifts leave the table as it is.
    void ApplyDataConfig(const std::vector<DTTierItemModel>& arrayData);
    // The lookup of the tiers held.
    void InitDicTier();
    // The tier, or null (logged) for one the table does not hold.
    const TierDataConfig* GetTierConfig(int32_t tierId) const;
    bool DoneGetTierCfg() const { return !dicTier_.empty(); }
    // The kind in a gift key "tier_kind_rest" (0 the free gift); -1, logged, for a key of another form.
    static int32_t GetTypeId(const std::string& key);

private:
    static void AddItemConfig(TierDataConfig& tier, DTTierItemModel item);

    Backend::ServiceClient* service_ = nullptr;
    const GsEventMgr* events_ = nullptr;
    // Tier id to its place in arrayTierConfig.
    std::map<int32_t, std::size_t> dicTier_;
    Backend::ReplyScope replies_;
};

}  // namespace Game
