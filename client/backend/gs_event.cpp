/*
 * Looks up a table entry by key and pairs the caller's values with its attribute names by position
 * to build a request. Both tables keep a list plus an index of positions into it, so the index has
 * to be rebuilt whenever the list changes: SetParams does this itself, while a filled
 * GSEventConfig answers nothing until ParseToDictionary has run. The key table accepts fewer
 * values than names, the event-type table only an equal number.
 */
#include "client/backend/gs_event.h"

#include <fmt/format.h>

#include <type_traits>

#include "platform/base/json_mapping.h"
#include "platform/base/log.h"

namespace Game {

namespace {

// Sets the attribute `name` from one value; values of no attribute type are skipped.
void SetAttribute(Backend::EventRequest& request, const std::string& name, const GsValue& value) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // The match is on the exact type, so a bool is not taken for a number although it
            // would convert. A skipped value still uses up its name: 5, true, "x" for names a, b,
            // c sets a and c.
            if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t>) {
                request.SetNumber(name, static_cast<int64_t>(v));
            } else if constexpr (std::is_same_v<V, std::string>) {
                request.SetString(name, v);
            }
        },
        value);
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, since substr throws when it starts at npos.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

void GSEventConfig::ParseToDictionary() {
    dictionary_.clear();
    for (std::size_t i = 0; i < allEventConfigs.size(); ++i) {
        const GsEventKey key = allEventConfigs[i].eventKey;
        if (!dictionary_.emplace(key, i).second) {
            Base::Log::Warn("init dictionary GSEventConfig has error ! {}", Base::EnumToString(key));
        }
    }
}

std::optional<Backend::EventRequest> GSEventConfig::GetGSRequest(GsEventKey key,
                                                                 const std::vector<GsValue>& values) const {
    auto found = dictionary_.find(key);
    // The list is public and may have changed since it was indexed; a position now out of range or
    // holding another key counts as no entry.
    if (found == dictionary_.end() || found->second >= allEventConfigs.size() ||
        allEventConfigs[found->second].eventKey != key) {
        Base::Log::Error("[bug]get request has error !,..{}", Base::EnumToString(key));
        return std::nullopt;
    }
    const std::vector<std::string>& names = allEventConfigs[found->second].eventAttributes;
    // Extra values would read past the names below; with two values for three names, the third
    // attribute is just not set.
    if (values.size() > names.size()) {
        Base::Log::Error("[bug]get request has error !,..{}: {} values for {} attributes", Base::EnumToString(key),
                         values.size(), names.size());
        return std::nullopt;
    }
    Backend::EventRequest request(Trimmed(Base::EnumToString(key)));
    for (std::size_t i = 0; i < values.size(); ++i) SetAttribute(request, names[i], values[i]);
    return request;
}

void GsEvent::SetParams(std::vector<EventItemConfig> params) {
    Params_ = std::move(params);
    SetDic();
}

void GsEvent::SetDic() {
    dictionary_.clear();
    for (std::size_t i = 0; i < Params_.size(); ++i) {
        EventItemConfig& entry = Params_[i];
        // Overwrites whatever type the text gave, so an entry's type agrees with the id it is
        // found by.
        entry.type = static_cast<GEventType>(entry.eventId);
        dictionary_.emplace(entry.eventId, i);
    }
}

const EventItemConfig* GsEvent::GetGsConfig(int32_t eventId) const {
    auto found = dictionary_.find(eventId);
    // The pointer leads into Params_ and holds only until the next SetParams.
    return found == dictionary_.end() ? nullptr : &Params_[found->second];
}

void GsEventMgr::LoadFile(std::string_view jsonText) {
    try {
        gsEventConfig_.SetParams(Base::ReadJson<GsEventData>(jsonText).Params);
    } catch (const std::exception& e) {
        Base::ReportCaught(e, path);
        // A failed reload also drops the entries of an earlier good one.
        gsEventConfig_.SetParams({});
    }
}

std::optional<Backend::EventRequest> GsEventMgr::GetGSRequest(GEventType type,
                                                              const std::vector<GsValue>& values) const {
    const EventItemConfig* entry = gsEventConfig_.GetGsConfig(static_cast<int32_t>(type));
    if (!entry || entry->attributes.size() != values.size()) {
        Base::Log::Error("error,not enough attribute of event ! {}", Base::EnumToString(type));
        return std::nullopt;
    }
    Backend::EventRequest request(entry->eventName);
    for (std::size_t i = 0; i < values.size(); ++i) SetAttribute(request, entry->attributes[i], values[i]);
    return request;
}

}  // namespace Game
