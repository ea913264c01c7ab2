/*
 * Builds one JSON object per event and appends it as a line; the file is opened and closed within
 * the call, so no handle is held between events.
 */
#include "platform/services/analytics_sink.h"

#include <fstream>
#include <stdexcept>

#include "platform/base/json_value.h"

namespace Services {

void JsonLinesAnalyticsSink::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Base::JsonValue params = Base::JsonValue::MakeObject();
    for (const auto& [key, value] : parameters) params.Set(key, value);
    Base::JsonValue line = Base::JsonValue::MakeObject();
    line.Set("event", name);
    line.Set("params", std::move(params));
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (!out) throw std::runtime_error("cannot open the analytics file " + path_.string());
    out << line.ToText() << '\n';
    // Pushes the buffered text out now, so that a failed write shows in the check below and not
    // unnoticed in the destructor.
    out.flush();
    if (!out) throw std::runtime_error("cannot write the analytics file " + path_.string());
}

}  // namespace Services
