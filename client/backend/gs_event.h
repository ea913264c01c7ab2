// Event requests from their two tables. The key table (GSEventConfig) is keyed by GsEventKey: the event key
// sent is the value's name and the attribute names come from the table. The event-type table (GsEventMgr) is
// keyed by GEventType: event key and attribute names both come from its text. Values are given in the order
// of the names; an int or a 64-bit integer becomes a number attribute, a string a string attribute, and any
// other value sets nothing. A key without an entry gives no request, and the caller sends nothing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/backend/service_client.h"
#include "platform/base/enum_names.h"
#include "platform/base/fields.h"
#include "protocol/event_keys.h"

namespace Game {

// The two tables' keys are the wire's, listed once beside the server's.
using GsEventKey = Protocol::GsEventKey;
using GEventType = Protocol::GEventType;

// A value handed to a request builder; a bool or a double is of no attribute type and sets nothing.
using GsValue = std::variant<int32_t, int64_t, std::string, bool, double>;

struct GsKeyConst {
    static constexpr std::string_view strSuccessKey = "success";
    static constexpr std::string_view strPlayerHeroKey = "playerHero";
    static constexpr std::string_view strPlayerSkillKey = "playerSkill";
    static constexpr std::string_view strPlayerEquipmentKey = "playerEquip";
    static constexpr std::string_view strPlayerMatchKey = "playerMatch";
};

struct GSEventItem {
    GsEventKey eventKey{};
    std::vector<std::string> eventAttributes;
};
BOOST_DESCRIBE_STRUCT(GSEventItem, (), (eventKey, eventAttributes))

class GSEventConfig {
public:
    std::vector<GSEventItem> allEventConfigs;

    // Files every entry under its key in list order; a repeated key is logged and the first entry stays.
    void ParseToDictionary();
    // The request of `key` with `values` set by position, or none for a key without an entry. More values
    // than the entry has names give no request either.
    std::optional<Backend::EventRequest> GetGSRequest(GsEventKey key, const std::vector<GsValue>& values = {}) const;

private:
    // Positions in allEventConfigs, so that a copy of the table answers from its own entries.
    std::map<GsEventKey, std::size_t> dictionary_;
};
BOOST_DESCRIBE_STRUCT(GSEventConfig, (), (allEventConfigs))

struct EventItemConfig {
    GEventType type{};
    int32_t eventId = 0;
    std::string eventName;
    std::vector<std::string> attributes;
};
BOOST_DESCRIBE_STRUCT(EventItemConfig, (), (type, eventId, eventName, attributes))

// The shape of the event-type text: {"Params": [{"type", "eventId", "eventName", "attributes"}, ...]}.
struct GsEventData {
    std::vector<EventItemConfig> Params;
};
BOOST_DESCRIBE_STRUCT(GsEventData, (), (Params))

class GsEvent {
public:
    // Keeps the list, files each entry under its eventId (the first wins) and makes its type that id.
    void SetParams(std::vector<EventItemConfig> params);
    void SetDic();
    const EventItemConfig* GetGsConfig(int32_t eventId) const;
    const std::vector<EventItemConfig>& Params() const { return Params_; }

private:
    std::vector<EventItemConfig> Params_;
    std::map<int32_t, std::size_t> dictionary_;
};

class GsEventMgr {
public:
    // The event-type text in the content bundles.
    static constexpr const char* path = "tables/gs_event_types.json";

    // Reads the event-type text; a text that is no such table is logged and leaves the table empty.
    void LoadFile(std::string_view jsonText);
    // The request of `type`, or none when it has no entry or `values` does not match its names in number.
    std::optional<Backend::EventRequest> GetGSRequest(GEventType type, const std::vector<GsValue>& values) const;
    const GsEvent& Config() const { return gsEventConfig_; }

private:
    GsEvent gsEventConfig_;
};

}  // namespace Game
