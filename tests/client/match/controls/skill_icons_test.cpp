#include <array>
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "client/data/config/avatar_configs.h"
#include "client/match/controls/controls_types.h"
#include "client/match/controls/joysticks/joy_skill_manager.h"
#include "client/match/controls/joysticks/joysticks.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "platform/base/json_value.h"
#include "platform/engine/render/image.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/layout/layout_types.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_sprites.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "tests/client/match/interface_world.h"

namespace Game {
namespace {

glm::vec3 Mean(const Engine::Image& image) {
    glm::dvec3 sum(0.0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) sum += glm::dvec3(glm::vec3(image.At(x, y)));
    return glm::vec3(sum / static_cast<double>(image.width * image.height));
}

// The picture as it should look laid over a backdrop of one colour: its mean, alpha blended.
glm::vec3 MeanOver(const Engine::Image& picture, glm::vec3 backdrop) {
    glm::dvec3 sum(0.0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const glm::vec4 p(picture.At(x, y));
            const float a = p.a / 255.0f;
            sum += glm::dvec3(glm::vec3(p) * a + backdrop * (1.0f - a));
        }
    return glm::vec3(sum / static_cast<double>(picture.width * picture.height));
}

float Farthest(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

// An offline match with its controls on the game's interface canvas, so that what the skill buttons show can be
// read back off the screen.
class SkillIconsTest : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    SkillIconsTest() {
        Engine::AddStandardWidgets(types);
        AddControlsTypes(types);
    }
    void AfterDraw(Engine::UiPainter& painter) override {
        if (readRect) readBack = painter.ReadBack(*readRect);
    }

    // Draws one frame and reads the canvas rectangle back.
    Engine::Image Shot(const Engine::Rect& rect) {
        readRect = rect;
        Screenshot("skill_icons.png");
        readRect.reset();
        return readBack;
    }

    std::optional<Engine::Rect> readRect;
    Engine::Image readBack;
};

// Each skill button shows the icon of the skill the simulation gave that button, in the icon's own colours
// (not a plain box where the picture should be), and the number it shows without one is gone.
TEST_F(SkillIconsTest, EachSkillButtonShowsItsSkillsIconInItsColours) {
    MatchChoice choice;
    choice.hero = Lockstep::HeroType::VIPER_0b;
    choice.skills = {Lockstep::SkillType::SHIELD, Lockstep::SkillType::ICE_BALL};
    MatchScene match(scene, display, bundles, choice, log);
    MyPlayerControl& panel =
        match.AttachControls(canvas, Base::ParseJson(bundles.Read("ui/layouts/controls.json")), types, env);
    Play(13.0);
    ASSERT_TRUE(panel.IsInitiated());

    const PlayerEntity& me = *match.Controller().localPlayer;
    Lockstep::Frame& frame = *match.Controller().CurrentFrame();
    const Lockstep::Hero& hero = *frame.GetHero({me.entityRef._index, me.entityRef._version});
    const glm::vec3 face = glm::vec3(Engine::ToColour(env.theme.palette.lightPanel)) * 255.0f;
    for (int i = 0; i < MyPlayerControl::kSkillButtons; ++i) {
        const Lockstep::SkillData* skill = frame.FindAsset(hero.SkillButtonController.Skills(i)._SkillDataRef);
        ASSERT_NE(skill, nullptr);
        const std::string sprite = JoySkillManager::IconSprite(skill->skillType);
        SCOPED_TRACE(sprite);
        Engine::Object& button = *panel.SkillStick(i)->Owner().Parent();
        Engine::Object& picture = *button.Find("face/picture");
        EXPECT_TRUE(picture.ActiveSelf());
        EXPECT_FALSE(button.Find("face/icon")->ActiveSelf());
        EXPECT_EQ(picture.Require<Engine::UiImage>().texture, sprites.Find(sprite)) << "one texture per sprite";
        // The cool-down cover darkens a locked button; it is taken off to see the face as it is.
        button.Find("cooldown")->SetActive(false);
        const Engine::Rect rect = picture.Require<Engine::UiNode>().CanvasRect();
        const Engine::Image shown = Shot(rect);
        ASSERT_FALSE(shown.Empty());
        const std::string file = sprite + ".png", bytes = bundles.Read(file);
        const glm::vec3 want = MeanOver(Engine::DecodeImage(bytes.data(), bytes.size(), file), face);
        const glm::vec3 got = Mean(shown);
        EXPECT_LT(Farthest(got, want), 16.0f)
            << "read back " << got.r << ", " << got.g << ", " << got.b << "; the icon over the face is " << want.r
            << ", " << want.g << ", " << want.b;
        EXPECT_GT(Farthest(got, glm::vec3(255.0f)), 60.0f) << "a white square where the icon should be";
    }
    EXPECT_EQ(log.errors, 0);
}

// The library reads a sprite once and hands out the same texture after; a name no bundle holds is none, and a
// layout naming it is refused rather than drawn as a blank box.
TEST_F(SkillIconsTest, SpritesLoadOnceAndUnknownNamesAreRefused) {
    const Engine::Texture* shield = sprites.Find("ui/icons/skills/shield");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->Size(), glm::ivec2(256, 256));
    EXPECT_EQ(sprites.Find("ui/icons/skills/shield"), shield);
    EXPECT_EQ(sprites.Loaded(), 1u);
    EXPECT_EQ(sprites.Find("ui/icons/skills/no_such_skill"), nullptr);
    EXPECT_FALSE(sprites.Has("ui/icons/skills/no_such_skill"));
    EXPECT_EQ(sprites.Find(""), nullptr);

    const auto layout = Base::ParseJson(R"({"root": {"image": "icon", "sprite": "ui/icons/skills/shield"}})");
    Engine::Object& shown = Engine::LoadLayout(scene, &interfaceRoot, layout, types, env);
    EXPECT_EQ(shown.Require<Engine::UiImage>().texture, shield);
    const auto missing = Base::ParseJson(R"({"root": {"image": "icon", "sprite": "ui/icons/skills/nope"}})");
    EXPECT_THROW(Engine::LoadLayout(scene, &interfaceRoot, missing, types, env), Engine::LayoutError);

    Engine::UiImage& image = shown.Require<Engine::UiImage>();
    EXPECT_FALSE(image.SetSprite("ui/icons/skills/nope"));
    EXPECT_EQ(image.texture, shield) << "a failed change keeps the picture";
    EXPECT_TRUE(image.SetSprite("ui/icons/skills/laser"));
    EXPECT_NE(image.texture, shield);
}

// The emote panel shows the player's deck, each button the picture the emote table gives its emote, and a
// button sends its emote's id; an id the match cannot carry takes no button, and the spare buttons stay as
// empty slots that take no touch.
TEST_F(SkillIconsTest, TheEmotePanelShowsTheDecksEmotesFromTheTable) {
    MatchScene match(scene, display, bundles, MatchChoice{}, log);
    MyPlayerControl& panel =
        match.AttachControls(canvas, Base::ParseJson(bundles.Read("ui/layouts/controls.json")), types, env);
    const AvatarConfigs table = AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json"));
    panel.InitEmotes({11, 230, 27, 40}, table.emoteAnimConfig);
    Engine::Object& emotes = *panel.Owner().Find("emotes");
    EXPECT_FALSE(emotes.Find("hint")->ActiveSelf());
    const int32_t shownIds[] = {11, 27, 40};
    for (int i = 0; i < 6; ++i) {
        Engine::Object& button = *emotes.Find("row/e" + std::to_string(i));
        SCOPED_TRACE(button.Name());
        ASSERT_TRUE(button.ActiveSelf());
        Engine::Object& icon = *button.Find("icon");
        EXPECT_EQ(button.Require<Engine::UiButton>().touchable, i < 3);
        EXPECT_EQ(icon.ActiveSelf(), i < 3);
        if (i >= 3) continue;
        const std::string* sprite = table.emoteAnimConfig.GetEmojSprite(shownIds[i]);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(icon.Require<Engine::UiImage>().texture, sprites.Find(*sprite));
    }
    panel.Communicate().OnShow();
    panel.Communicate().ReleaseEmote(1);
    EXPECT_EQ(panel.Communicate().GetInput(), 27);
    EXPECT_FALSE(panel.Communicate().IsShowing()) << "an emote sent closes the panel";

    panel.InitEmotes({}, table.emoteAnimConfig);
    EXPECT_TRUE(emotes.Find("hint")->ActiveSelf()) << "no emote: the hint";
}

}  // namespace
}  // namespace Game
