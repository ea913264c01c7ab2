/*
 * Exercises the small helpers shared by the client: base 36 texts, local dates, enum keys for hash
 * maps, the log front ends, a stopwatch and an object holder that outlives a scene load. The cases
 * are independent of each other, but some touch state that belongs to the whole process, namely
 * the time zone and the stopwatch's running total. Such a case either restores what it changed or
 * compares differences instead of absolute values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "client/common/helper.h"
#include "client/data/key_converters.h"
#include "client/ui_kit/screens/sida.h"
#include "platform/base/log_listener.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/scene/scene_load.h"
#include "platform/engine/time/clock.h"

namespace Game {
namespace {

TEST(Helper, BaseThirtySixReadsBackwardsAndRandomNamesHaveTheirLength) {
    EXPECT_EQ(Helper::ConvertDecimalToBase36(35), "Z");
    // The lowest digit comes first: 36 is 0 ones and 1 thirty-six, so it reads "01" and not "10".
    // Zero and negative numbers have no digits and give an empty text.
    EXPECT_EQ(Helper::ConvertDecimalToBase36(36), "01");
    EXPECT_EQ(Helper::ConvertDecimalToBase36(0), "");
    EXPECT_EQ(Helper::ConvertDecimalToBase36(-5), "");
    EXPECT_EQ(Helper::GetCharBase36ByIndex(36), "");
    // A fixed seed draws the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Helper::RandomeStringBase36(2, rng), "");
        const std::size_t three = Helper::RandomeStringBase36(3, rng).size();
        // The text may come out one character shorter than the length asked for, so both sizes are
        // accepted; asking for 2 gives nothing.
        EXPECT_TRUE(three == 2 || three == 3) << three;
        const std::size_t five = Helper::RandomeStringBase36(5, rng).size();
        EXPECT_TRUE(five == 4 || five == 5) << five;
    }
    EXPECT_EQ(Helper::GetDayCurrent(), Helper::GetTimestampSecond() / 86400);
}

TEST(Helper, AnAnimatorHasOnlyTheParametersItsControllerDeclares) {
    // About the least an animator can be built from: one joint whose parent index is -1, one clip
    // without tracks, and one state that plays it.
    const Engine::Skeleton skeleton{{"root"}, {-1}, {glm::mat4(1.0f)}, {Engine::JointPose{}}};
    const std::vector<Engine::AnimationClip> clips{{"stand", 1.0f, {}}};
    Engine::AnimatorController controller;
    controller.parameters = {{"isRun", Engine::ParameterKind::Bool}, {"appear", Engine::ParameterKind::Trigger}};
    controller.states = {{"stand", "stand"}};
    const Engine::Animator animator(skeleton, clips, controller);
    EXPECT_TRUE(Helper::HasParameter("isRun", animator));
    EXPECT_TRUE(Helper::HasParameter("appear", animator));
    // Names are compared with their case, so "isrun" does not match "isRun".
    EXPECT_FALSE(Helper::HasParameter("isrun", animator));
    EXPECT_FALSE(Helper::HasParameter("", animator));
}

// Dates are local: in a zone of its own the test knows them. The analytic text is the date of the full one, and
// today's is the date of now.
TEST(Helper, DateTextsAreLocalAndTheShortOneIsTheDate) {
    const char* before = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    // POSIX counts the offset westwards, so the minus sign puts this zone ahead of UTC. The change
    // is taken up by tzset.
    setenv("TZ", "UTC-3", 1);  // three hours east of UTC
    tzset();
    constexpr int64_t kNewYearsEve = 1798761540;  // 2026-12-31 23:59 UTC
    // 23:59 plus three hours is 02:59 on the next day, which here also turns the month and the
    // year, so a text made in UTC would differ in every part of the date.
    EXPECT_EQ(Helper::GetDayByTimestamp(kNewYearsEve), "2027-01-01 02:59");
    EXPECT_EQ(Helper::GetDayByTimestampToAnalytic(kNewYearsEve), "2027-01-01");
    EXPECT_EQ(Helper::GetDaySystem(), Helper::GetDayByTimestampToAnalytic(Helper::GetTimestampSecond()));
    // The environment is shared by the whole process, so tests that run later would otherwise see
    // this zone. A variable that was not set before is removed, since an empty TZ is not the same
    // as none.
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(Helper, EnumKeysCompareAndHashByTheirNumbers) {
    EXPECT_TRUE(HeroEnumConverter::Equals(Lockstep::HeroType::VIPER_0b, Lockstep::HeroType::VIPER_0b));
    EXPECT_FALSE(RareTypeEnumConverter::Equals(Rare::EPIC, Rare::LEGENDARY));
    EXPECT_EQ(RareTypeEnumConverter::GetHashCode(Rare::LEGENDARY), 2);
    EXPECT_EQ(SkillInfoTypeEnumConverter::GetHashCode(static_cast<SkillInfoType>(7)), 7);
    // One converter serves as both the hash and the equality of the map. The two writes to key 3
    // must meet in one entry, 1 + 1 = 2, and key 4 adds the second entry.
    std::unordered_map<Lockstep::SkillType, int, SkillEnumConverter, SkillEnumConverter> levels;
    levels[static_cast<Lockstep::SkillType>(3)] = 1;
    levels[static_cast<Lockstep::SkillType>(3)] += 1;
    levels[static_cast<Lockstep::SkillType>(4)] = 5;
    EXPECT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels.at(static_cast<Lockstep::SkillType>(3)), 2);
}

TEST(Helper, OnlyTheAdminAndPrefixedLogsWrite) {
    std::vector<Base::LogLine> lines;
    // Collects lines for as long as it lives; the two calls that follow must leave the vector
    // empty before the writing loggers are tried.
    const Base::LogListener listen([&](const Base::LogLine& line) { lines.push_back(line); });
    CommonLog::Log("dropped");
    ZelLog::LogErrorFormat("dropped {}", 1);
    EXPECT_TRUE(lines.empty());
    AdminLog::Log("Is forcing");
    AdminLog::LogErrorFormat("{} left", 3);
    Gisklogger::LogWarning("x");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "AD: Is forcing");
    EXPECT_EQ(lines[0].level, Base::LogLevel::Info);
    EXPECT_EQ(lines[1].text, "3 left") << "a formatted line goes without the tag";
    EXPECT_EQ(lines[1].level, Base::LogLevel::Error);
    EXPECT_EQ(lines[2].text, "[GISK_LOG]x");
}

// The watch adds up over calls, and a failing action still stops it.
TEST(Helper, TheStopwatchAddsUpOverCallsAndStopsWhenTheCodeFails) {
    // An empty action is accepted and simply gives the running total in milliseconds. Earlier
    // calls in the process may already have raised it, so the checks below use differences from
    // this value.
    const double before = ExcuteCodeUtils::Excute({}, "nothing");
    bool ran = false;
    const double first = ExcuteCodeUtils::Excute(
        [&] {
            ran = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        },
        "sleep");
    EXPECT_TRUE(ran);
    EXPECT_GE(first - before, 5.0);
    EXPECT_THROW(ExcuteCodeUtils::Excute(
                     [] {
                         std::this_thread::sleep_for(std::chrono::milliseconds(5));
                         throw std::runtime_error("failed");
                     },
                     "failing"),
                 std::runtime_error);
    // The throwing call returned no total, so the watch is read directly and converted to the same
    // unit, milliseconds as a double.
    const double after = std::chrono::duration<double, std::milli>(ExcuteCodeUtils::Elapsed()).count();
    EXPECT_GE(after - first, 5.0) << "the failing call's time is counted";
    EXPECT_LT(after - first, 1000.0) << "and the watch stopped with it";
}

TEST(Helper, TheObjectHolderSurvivesASceneLoadOnlyAsARootObject) {
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Engine::SceneDefinition next;
    // The next scene builds nothing, so whatever is found after the load must have been carried
    // over.
    next.build = [](Engine::Scene&) {};
    scene.Define("next", std::move(next));
    Engine::Object& gui = scene.Create("gui");
    Engine::Object& holder = scene.Create("holder", nullptr, [&](Engine::Object& o) {
        SIDA& sida = o.Add<SIDA>();
        sida.GUI = Engine::Ref<Engine::Object>(&gui);
    });
    Engine::Object& parent = scene.Create("parent");
    scene.Create("child holder", &parent, [](Engine::Object& o) { o.Add<SIDA>(); });
    loop.RunFrame();
    // Kept only to compare addresses after the load, which shows that the component itself
    // survived and was not made anew.
    const SIDA* root = holder.Get<SIDA>();
    scene.Load("next");
    loop.RunFrame();
    const SIDA* kept = scene.Find<SIDA>(true);
    ASSERT_TRUE(kept != nullptr);
    EXPECT_EQ(kept, root) << "the root object's holder is the one kept";
    EXPECT_FALSE(kept->GUI) << "the interface it held went with its scene";
    EXPECT_EQ(scene.FindAll<SIDA>(true).size(), 1u) << "the child went with its scene";
}

}  // namespace
}  // namespace Game
