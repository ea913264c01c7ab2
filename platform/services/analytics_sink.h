// Where analytics events go: a named event with its parameters, every value already in its text form. The
// one sink there is writes each event as a line of JSON to a local file; nothing is sent anywhere.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Services {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Throws when the event cannot be kept.
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// {"event":"FindMatch","params":{"mode":"0",...}} a line, appended to `path`.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::filesystem::path path) : path_(std::move(path)) {}
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace Services
