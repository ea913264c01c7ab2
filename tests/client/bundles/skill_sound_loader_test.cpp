#include "client/bundles/loaders/skill_sound_loader.h"

#include <gtest/gtest.h>

#include "tests/client/bundles/built_content_fixture.h"

namespace Game {
namespace {

using Lockstep::SkillType;

class SkillSoundLoaderTest : public BuiltContentTest {
protected:
    SkillSoundAssetBundleLoader sounds{BundleSource(manager)};
};

// The header holds the bundle once; a skill named in both lists gets only its one clip, a clip the bundle
// lacks is kept as none, and every skill is taken once until the next unload.
TEST_F(SkillSoundLoaderTest, EachSkillIsTakenOnceFromTheConfiguredLists) {
    EXPECT_THROW(sounds.LoadSkillSound(SkillType::SHIELD), std::logic_error) << "the header comes first";
    manager.MapLoader()->Start(sounds.LoadHeader());
    RunFor(0.1);
    ASSERT_TRUE(sounds.IsHeld());
    EXPECT_FALSE(sounds.arrSoundSingle.empty()) << "the lists come from the built table";
    sounds.arrSoundSingle = {{"SHIELD", SkillType::SHIELD}, {"NO_SUCH_CLIP", SkillType::INVISIBLE}};
    sounds.arrSoundMulti = {{SkillType::SHIELD, {"LASER_1", "LASER_2"}}, {SkillType::LASER, {"LASER_1", "LASER_3"}}};
    for (const SkillType skill :
         {SkillType::SHIELD, SkillType::SHIELD, SkillType::INVISIBLE, SkillType::LASER, SkillType::GRAPE_SHOT})
        sounds.LoadSkillSound(skill);
    EXPECT_EQ(sounds.GetDicSingle().size(), 2u);
    EXPECT_FALSE(sounds.GetDicMulti().count(SkillType::SHIELD)) << "a single clip wins";
    EXPECT_FALSE(sounds.GetDicSingle().at(SkillType::INVISIBLE).data);
    ASSERT_EQ(sounds.GetDicMulti().at(SkillType::LASER).size(), 2u);
    EXPECT_EQ(sounds.GetDicMulti().at(SkillType::LASER)[1].name, "LASER_3");
    EXPECT_TRUE(sounds.IsLoaded(SkillType::GRAPE_SHOT)) << "a skill listed nowhere is silent, and looked at once";
    EXPECT_FALSE(sounds.GetDicSingle().count(SkillType::GRAPE_SHOT));

    sounds.UnloadAllAssetBundle();
    EXPECT_TRUE(sounds.GetDicSingle().empty());
    sounds.LoadSkillSound(SkillType::SHIELD);
    EXPECT_TRUE(sounds.GetDicSingle().count(SkillType::SHIELD)) << "taken again after the unload";
}

}  // namespace
}  // namespace Game
