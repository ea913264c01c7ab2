/*
 * Checks how ParamMgr takes its constants from a Param.json that is present, absent or damaged.
 * FolderResources answers the loader's requests from a chosen folder and counts them, so the same
 * code can run on the built content or on a scratch folder. The second test takes one scratch
 * folder through its states in order, first absent, then damaged, then valid, with the same loader
 * throughout, so its steps cannot be reordered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "client/data/config/param_mgr.h"
#include "client/data/config/resources.h"
#include "platform/base/file_io.h"
#include "platform/base/log_listener.h"

namespace fs = std::filesystem;
using namespace Game;

namespace {

// Resources read from a folder laid out as the bundles are, counting the reads; none for a file it lacks.
struct FolderResources {
    explicit FolderResources(fs::path folder) : folder_(std::move(folder)) {}
    FolderResources(const FolderResources&) = delete;
    FolderResources& operator=(const FolderResources&) = delete;

    int reads = 0;
    // The callback holds `this`, which is why copying is deleted: a copy's callback would still
    // count and read through the original object. `folder_` is initialised after this member, so
    // the callback must not run before construction ends.
    Resources resources{[this](const std::string& file) -> std::optional<std::string> {
        ++reads;
        Base::FileResult<std::string> bytes = Base::ReadFile(folder_ / file);
        if (!bytes) return std::nullopt;
        return std::move(bytes).Value();
    }};

private:
    fs::path folder_;
};

TEST(ParamMgr, TheHolderReadsTheShippedConstantsOnceAndKeepsThem) {
    FolderResources shipped(FRACAS_CONTENT_FILES);
    const ParamMgr first(shipped.resources);
    EXPECT_EQ(shipped.reads, 1) << "read once, as it is made";
    ASSERT_NE(first.Param(), nullptr);
    // Param() points at the holder's own record rather than a copy; it is null when no file was
    // found, as the next test shows.
    EXPECT_EQ(first.Param(), &first.param);
    // Values the shipped file sets apart from the record's defaults, of each kind of field.
    EXPECT_EQ(first.param.SH_COLOR_GEM.ToText(), "#F0D6FF");
    EXPECT_EQ(first.param.SH_COLOR_TEXT_SOLD_OUT.ToText(), "#A7ACD1");
    EXPECT_EQ(first.param.DA_EASE_OUT, Engine::Ease::OutBack);
    EXPECT_EQ(first.param.BOOST_SALE_BATTLE, 30);
    EXPECT_FLOAT_EQ(first.param.TM_DURATION, 1.5f);
    EXPECT_FLOAT_EQ(first.param.DA_SCALE_FROM[2], 1.0f);
}

TEST(Resources, AMissingResourceIsNoneAndADamagedOneNamesItsFile) {
    const fs::path folder = fs::temp_directory_path() / "resources-test";
    // Clears what an interrupted run may have left, since the first step needs the file to be
    // absent.
    fs::remove_all(folder);
    FolderResources resources(folder);
    {
        Base::LogCapture errors(Base::LogLevel::Error);
        EXPECT_FALSE(resources.resources.Load<ConstParam>(ParamMgr::PATH_PARAM).has_value());
        EXPECT_TRUE(errors.Contains("resources/DataConfig/Param.json"));
        // Without a resource the holder has the record's defaults.
        const ParamMgr defaults(resources.resources);
        EXPECT_EQ(defaults.Param(), nullptr);
        EXPECT_FLOAT_EQ(defaults.param.TM_DURATION, ConstParam{}.TM_DURATION);
    }
    fs::create_directories(folder / "resources" / "DataConfig");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader reads it.
    std::ofstream(folder / "resources" / "DataConfig" / "Param.json") << R"({"TM_DURATION": "slow"})";
    try {
        const ParamMgr damaged(resources.resources);
        ADD_FAILURE() << "a damaged resource reads";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("resources/DataConfig/Param.json: "), std::string::npos) << e.what();
    }
    // Opening the stream truncates the damaged text, and the same loader then reads the new one,
    // so an earlier failure does not stick.
    std::ofstream(folder / "resources" / "DataConfig" / "Param.json") << R"({"TM_DURATION": 2})";
    const std::optional<ConstParam> read = resources.resources.Load<ConstParam>(ParamMgr::PATH_PARAM);
    ASSERT_TRUE(read.has_value());
    EXPECT_FLOAT_EQ(read->TM_DURATION, 2.0f);
    EXPECT_FLOAT_EQ(read->TM_MOVE_TO, ConstParam{}.TM_MOVE_TO) << "a field left out keeps its default";
    fs::remove_all(folder);
}

}  // namespace
