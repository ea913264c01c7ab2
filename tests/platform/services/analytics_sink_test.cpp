/*
 * Checks that the analytics sink appends each event to its file as one JSON object a line, with
 * quotes escaped, and throws when the file cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/analytics_sink.h"

namespace Services {
namespace {

TEST(JsonLinesAnalyticsSink, AppendsOneLineOfJsonAnEventAndRefusesAFileItCannotWrite) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "analytics_sink_test.jsonl";
    // The name is fixed and the sink appends, so lines left by an aborted run would break the
    // count below.
    std::filesystem::remove(path);
    JsonLinesAnalyticsSink sink(path);
    sink.LogEvent("FindMatch", {{"mode", "0"}, {"Region", "eu \"west\""}});
    sink.LogEvent("NewUser", {});
    std::ifstream in(path);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    // A failed third read proves there are exactly two lines.
    EXPECT_FALSE(std::getline(in, third));
    EXPECT_EQ(first, R"({"event":"FindMatch","params":{"mode":"0","Region":"eu \"west\""}})");
    EXPECT_EQ(second, R"({"event":"NewUser","params":{}})");
    std::filesystem::remove(path);

    JsonLinesAnalyticsSink nowhere("/no/such/folder/analytics.jsonl");
    EXPECT_THROW(nowhere.LogEvent("x", {}), std::runtime_error);
}

}  // namespace
}  // namespace Services
