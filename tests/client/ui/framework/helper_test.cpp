/*
 * Checks the helpers for base 36 text, day numbers, animator parameters and date texts by
 * comparing their results with values worked out by hand. None of the tests needs a scene. The
 * date test changes the time zone of the whole process, so it must put the old one back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/ui/framework/helper.h"
#include "platform/engine/render/animator.h"

namespace Game {
namespace {

// The lowest digit comes first: 36 is 0 ones and 1 thirty-six, hence "01". Zero and negative
// numbers have no digits and give an empty text, as does index 36, one past the last digit. A
// random name asked for with length n has n - 1 or n characters, except that 2 gives none.
TEST(Helper, BaseThirtySixReadsBackwardsAndRandomNamesHaveTheirLength) {
    EXPECT_EQ(Helper::ConvertDecimalToBase36(35), "Z");
    EXPECT_EQ(Helper::ConvertDecimalToBase36(36), "01");
    EXPECT_EQ(Helper::ConvertDecimalToBase36(0), "");
    EXPECT_EQ(Helper::ConvertDecimalToBase36(-5), "");
    EXPECT_EQ(Helper::GetCharBase36ByIndex(36), "");
    // The fixed seed makes the 200 rounds draw the same names on each run.
    std::mt19937 rng(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Helper::RandomeStringBase36(2, rng), "");
        const std::size_t three = Helper::RandomeStringBase36(3, rng).size();
        EXPECT_TRUE(three == 2 || three == 3) << three;
        const std::size_t five = Helper::RandomeStringBase36(5, rng).size();
        EXPECT_TRUE(five == 4 || five == 5) << five;
    }
    EXPECT_EQ(Helper::GetDayCurrent(), Helper::GetTimestampSecond() / 86400);
}

// Names must match exactly, so "isrun" is not "isRun", while the kind of parameter makes no
// difference.
TEST(Helper, AnAnimatorHasOnlyTheParametersItsControllerDeclares) {
    const Engine::Skeleton skeleton{{"root"}, {-1}, {glm::mat4(1.0f)}, {Engine::JointPose{}}};
    const std::vector<Engine::AnimationClip> clips{{"stand", 1.0f, {}}};
    Engine::AnimatorController controller;
    controller.parameters = {{"isRun", Engine::ParameterKind::Bool}, {"appear", Engine::ParameterKind::Trigger}};
    controller.states = {{"stand", "stand"}};
    const Engine::Animator animator(skeleton, clips, controller);
    EXPECT_TRUE(Helper::HasParameter("isRun", animator));
    EXPECT_TRUE(Helper::HasParameter("appear", animator));
    EXPECT_FALSE(Helper::HasParameter("isrun", animator));
    EXPECT_FALSE(Helper::HasParameter("", animator));
}

// Dates are local: in a zone of its own the test knows them. The analytic text is the date of the full one, and
// today's is the date of now.
TEST(Helper, DateTextsAreLocalAndTheShortOneIsTheDate) {
    const char* before = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer that getenv returned. An empty
    // optional means the variable was not set, which differs from set but empty.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    // POSIX counts hours west of UTC as positive, hence the minus sign. 23:59 plus three hours is
    // 02:59 on the next day, so day, month and year all roll over.
    setenv("TZ", "UTC-3", 1);  // three hours east of UTC
    tzset();
    constexpr int64_t kNewYearsEve = 1798761540;  // 2026-12-31 23:59 UTC
    EXPECT_EQ(Helper::GetDayByTimestamp(kNewYearsEve), "2027-01-01 02:59");
    EXPECT_EQ(Helper::GetDayByTimestampToAnalytic(kNewYearsEve), "2027-01-01");
    EXPECT_EQ(Helper::GetDaySystem(), Helper::GetDayByTimestampToAnalytic(Helper::GetTimestampSecond()));
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // The C library takes up the restored zone here, for the tests that run later in this process.
    tzset();
}

}  // namespace
}  // namespace Game
