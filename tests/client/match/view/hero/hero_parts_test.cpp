/*
 * Tests the parts of a hero view one at a time, without a match: stats, experience, skin material,
 * ground marker and repainted colours. Stats and colour choices are checked as plain values, while
 * the skin component and the marker act on MeshRenderers created in a scene of the test's own.
 * Many checks run in sequence on one object, so later expectations depend on the state earlier
 * steps left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "client/match/view/hero/hero_stats.h"
#include "client/match/view/hero/my_player_shadow.h"
#include "client/match/view/hero/new_player_component.h"
#include "client/match/view/hero_models.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace Game {
namespace {

using Lockstep::InGameMode;
using Lockstep::TeamId;

TEST(HeroStats, DangerComesSoonerWithTheCrownAndCastingLocksFollowEveryState) {
    HeroStats stats;
    stats.Init(1000.0f, 4.0f);
    // At 400 of 1000 health the crown alone decides: 40 % is no danger without HasSuperStar and is
    // danger with it.
    stats.CurrentHealth = 400.0f;
    EXPECT_FALSE(stats.IsInDanger());
    stats.HasSuperStar = true;
    EXPECT_TRUE(stats.IsInDanger());
    std::vector<bool> told;
    stats.onSkillLock = [&](bool can) { told.push_back(can); };
    // Pointers to members let one loop try each flag by itself. A flag is a plain field, so
    // CanUseSkill follows when UpdateCanUseSkill is called; four flags set and cleared give the
    // eight entries in told.
    for (bool HeroStats::*flag :
         {&HeroStats::IsStun, &HeroStats::IsFreeze, &HeroStats::IsExhaust, &HeroStats::IsBlockUseSkillByCasting}) {
        stats.*flag = true;
        stats.UpdateCanUseSkill();
        EXPECT_FALSE(stats.CanUseSkill);
        stats.*flag = false;
        stats.UpdateCanUseSkill();
        EXPECT_TRUE(stats.CanUseSkill);
    }
    EXPECT_EQ(told, (std::vector<bool>{false, true, false, true, false, true, false, true}));
    stats.IsInvisible = true;
    EXPECT_FALSE(stats.CanFocus());
    // Reset clears the invisibility and refills the health from 400 to the full 1000.
    stats.Reset();
    EXPECT_TRUE(stats.CanFocus());
    EXPECT_FLOAT_EQ(stats.CurrentHpPercent(), 1.0f);

    PlayerExpSetting exp;
    exp.SetEXP(50, 0);
    exp.SetEXP(999, 1);
    exp.OnPlayerDie();
    EXPECT_EQ(exp.totalEXPTaked, 75);
}

// A skin renderer on an object of its own, with its view's materials.
struct Skin {
    // The scene has to be declared before the renderer, whose initialiser creates an object in it
    // and keeps a reference to the new component.
    Engine::Scene scene;
    Engine::MeshRenderer& renderer = scene.Create("Skin").Add<Engine::MeshRenderer>();
    Engine::Material outline, king, frozen;
    NewPlayerComponent component;
};

TEST(NewPlayerComponent, ASpecialMaterialOutlastsResetsAndOpacityStaysWithTheHero) {
    Skin s;
    s.component.SetUp(&s.outline, &s.renderer, nullptr);
    EXPECT_EQ(s.renderer.material, &s.outline);
    // Opacity sits in the renderer's tint and not in the material, so the 0.5 survives the change
    // to king.
    s.component.InvisibleAlphaSet(0.5f);
    s.component.setInSpecialEffect(&s.king, true);
    EXPECT_EQ(s.renderer.material, &s.king);
    EXPECT_FLOAT_EQ(s.renderer.values.tint.a, 0.5f);
    s.component.ResetSkinToDefault();
    EXPECT_EQ(s.renderer.material, &s.king) << "reset keeps the special material in force";
    // The refused material is not kept for later either: ending the special effect brings back the
    // outline material from SetUp, not frozen.
    s.component.ChangeMat(&s.frozen);
    EXPECT_EQ(s.renderer.material, &s.king) << "no other material over a special one";
    s.component.setInSpecialEffect(nullptr, false);
    EXPECT_EQ(s.renderer.material, &s.outline);

    // Completed invisibility switches the renderer off altogether, so starting it again has to
    // switch the renderer back on first.
    s.component.OnCompleteInvisible();
    EXPECT_FALSE(s.renderer.visible);
    s.component.OnStartInvisible();
    EXPECT_TRUE(s.renderer.visible);
    s.component.OnRespawn();
    EXPECT_FLOAT_EQ(s.renderer.values.tint.a, 1.0f);

    Engine::Material mine, theirs;
    s.component.InitiateColorOutline(mine, true);
    s.component.InitiateColorOutline(theirs, false);
    EXPECT_EQ(mine.outlineColour, Engine::kInk);
    EXPECT_EQ(theirs.outlineColour, NewPlayerComponent::kOutLineEnemiesColor);
}

TEST(GroundMarker, GreenUnderTheLocalHeroBlueUnderAlliesAndOneColourAnEnemyTeamInDuoSurvival) {
    const GroundMarkerColours c;
    EXPECT_EQ(MyPlayerShadow::ColourFor(true, true, InGameMode::KING, TeamId::BLUE, c), c.GreenText);
    EXPECT_EQ(MyPlayerShadow::ColourFor(false, true, InGameMode::KING, TeamId::BLUE, c), c.BlueText);
    // Enemies: red in every mode but duo survival, where each team has its own colour.
    const auto team = [](int t) { return static_cast<TeamId>(t); };
    EXPECT_EQ(MyPlayerShadow::ColourFor(false, false, InGameMode::SQUAD_SURVIVAL, team(2), c), c.RedText);
    EXPECT_EQ(MyPlayerShadow::ColourFor(false, false, InGameMode::SQUAD_SURVIVAL, team(3), c), c.RedText);
    // The same teams 2 and 3 that share red in squad survival must differ here.
    const glm::vec4 two = MyPlayerShadow::ColourFor(false, false, InGameMode::DUAL_SURVIVAL, team(2), c);
    const glm::vec4 three = MyPlayerShadow::ColourFor(false, false, InGameMode::DUAL_SURVIVAL, team(3), c);
    EXPECT_NE(two, three);
    // No enemy team wears a colour to be taken for one's own or an ally's.
    for (const glm::vec4& colour : c.teamColor)
        for (const glm::vec4& friendly : {c.GreenText, c.BlueText})
            EXPECT_GT(glm::distance(glm::vec3(colour), glm::vec3(friendly)), 0.4f);
    // Team numbers without a colour of their own, here 0 and 9, fall back to red.
    EXPECT_EQ(MyPlayerShadow::ColourFor(false, false, InGameMode::DUAL_SURVIVAL, team(0), c), c.RedText);
    EXPECT_EQ(MyPlayerShadow::ColourFor(false, false, InGameMode::DUAL_SURVIVAL, team(9), c), c.RedText);

    Engine::Scene scene;
    Engine::MeshRenderer& ring = scene.Create("Ring").Add<Engine::MeshRenderer>();
    Engine::MeshRenderer& focus = scene.Create("Focus").Add<Engine::MeshRenderer>();
    MyPlayerShadow marker;
    marker.Bind(&ring, &focus);
    // Initiate settles the colour but leaves the marker hidden until SetActive. An enemy in KING
    // mode gets red, and death and respawn leave that unchanged.
    marker.Initiate(false, false, InGameMode::KING, TeamId::RED, c);
    EXPECT_FALSE(marker.IsShown()) << "hidden until play starts";
    marker.SetActive(true);
    marker.SetFocus(true);
    // Death drops both the ring and the focus, and the respawn shows the ring again without
    // another SetActive.
    marker.OnDie();
    EXPECT_FALSE(marker.IsShown());
    EXPECT_FALSE(marker.IsFocused());
    marker.OnRespawn();
    EXPECT_TRUE(marker.IsShown());
    EXPECT_EQ(marker.Colour(), c.RedText);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST(HeroSkins, ARepaintedSkinTurnsTheClothesAndKeepsFacesWhitesAndInks) {
    // The strongest channel of cloth is blue, 0xC2 or 194, so a repaint of it must also have 194
    // as its highest channel.
    const glm::u8vec4 cloth{0x6A, 0x44, 0xC2, 255}, face{0xE9, 0xB4, 0x8F, 255}, white{255, 255, 255, 255},
        ink{0x1B, 0x1F, 0x3B, 255};
    for (glm::u8vec4 kept : {face, white, ink}) EXPECT_EQ(HeroModels::SkinColour(kept, 1), kept);
    // Index 0 gives the colour back unchanged, while 1 and 2 must give two different repaints.
    EXPECT_EQ(HeroModels::SkinColour(cloth, 0), cloth);
    const glm::u8vec4 one = HeroModels::SkinColour(cloth, 1), two = HeroModels::SkinColour(cloth, 2);
    EXPECT_NE(one, cloth);
    EXPECT_NE(two, one);
    // Only the hue turns: brightness and alpha stay.
    EXPECT_EQ(std::max({one.r, one.g, one.b}), std::max({cloth.r, cloth.g, cloth.b}));
    EXPECT_EQ(one.a, 255);
}

}  // namespace
}  // namespace Game
