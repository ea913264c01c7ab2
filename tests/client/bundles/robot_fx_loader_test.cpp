#include "client/bundles/loaders/robot_fx_loader.h"

#include <gtest/gtest.h>

#include "platform/base/log_listener.h"
#include "tests/client/bundles/built_content_fixture.h"

namespace Game {
namespace {

using Fx = Lockstep::MyRobotFxType;

// A file's mistakes are named: a type or a name listed twice, an effect without a type, a negative time.
TEST(RobotFxFile, EachMistakeIsNamed) {
    RobotFxFile file{{{"stun", Fx::FX_STUN, {0.0f}},
                      {"stun", Fx::FX_SLOW, {0.0f}},
                      {"again", Fx::FX_STUN, {0.5f}},
                      {"nothing", Fx::NONE, {-1.0f}}}};
    const std::vector<std::string> problems = CheckRobotFx(file);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("every effect needs a name of its own"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("FX_STUN is listed twice"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("needs a type"), std::string::npos) << problems[2];
    EXPECT_NE(problems[3].find("below 0"), std::string::npos) << problems[3];
    EXPECT_TRUE(CheckRobotFx(RobotFxFile{{{"stun", Fx::FX_STUN, {0.0f}}}}).empty());
    EXPECT_EQ(RobotFxOutputs(file).front().first, "stun");
}

// Each load makes the table anew from the bundle held the first time; the unload empties it.
TEST_F(BuiltContentTest, TheHeroesEffectsTableIsMadeAgainWithoutOpeningTheBundleAgain) {
    Base::LogCapture log;
    RobotEffectAssetBundleLoader effects{BundleSource(manager)};
    EXPECT_EQ(effects.GetRobotFxPrefab(Fx::FX_STUN), nullptr);
    effects.LoadAll();
    const int opened = manager.OpenCount();
    ASSERT_NE(effects.GetRobotFxPrefab(Fx::FX_GET_SUPER_STAR), nullptr);
    const std::size_t types = effects.Table().size();
    EXPECT_EQ(types, effects.listFxName.size()) << "every listed effect has its template";
    effects.UnloadAllAssetBundle();
    EXPECT_TRUE(effects.Table().empty());
    effects.LoadAll();
    EXPECT_EQ(effects.Table().size(), types);
    EXPECT_EQ(manager.OpenCount(), opened);
    EXPECT_FALSE(log.Contains("was call to load 2nd time"));
}

}  // namespace
}  // namespace Game
