/*
 * Fills a ViewFrame from a simulation frame and checks the conversion to view coordinates, and
 * that an entity without a template gets no template id.
 */
#include <gtest/gtest.h>

#include "client/match/view/view_frame.h"
#include "tests/sim/core/frame/frame_fixture.h"

namespace Game {
namespace {

TEST(ViewFrame, ReadsTemplatedEntitiesInViewCoordinates) {
    Lockstep::test::FrameFixture fx;
    auto frame = fx.Make();
    Lockstep::Hero* hero = Lockstep::test::NotNull(frame->CreateHero());
    hero->Prefab.Asset = Lockstep::RefOf(fx.prefab);
    hero->Transform2D.Position = {Lockstep::FP::FromInt(3), -Lockstep::FP::_0_50};
    // A quarter turn in the simulation reads as -90 degrees of yaw, as the turning sense is
    // reversed, while the flat Y goes to z with its sign unchanged.
    hero->Transform2D.Rotation = Lockstep::FP::Pi / 2;
    Lockstep::test::NotNull(frame->CreateHero());  // no template: no view

    ViewFrame view;
    view.entities.push_back({});  // what an earlier frame left is replaced
    view.ReadFrom(*frame);
    const ViewEntity* e = view.Find(hero->EntityRef());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->templateId, fx.prefab->Id());
    ASSERT_TRUE(e->pose);
    EXPECT_FLOAT_EQ(e->pose->position.x, 3.0f);
    EXPECT_FLOAT_EQ(e->pose->position.z, -0.5f);
    EXPECT_NEAR(e->pose->yawDegrees, -90.0f, 0.01f);
    // The hero without a prefab may be listed, but then its template id must be 0.
    for (const ViewEntity& other : view.entities)
        if (other.ref != hero->EntityRef()) {
            EXPECT_EQ(other.templateId, 0u);
        }
}

}  // namespace
}  // namespace Game
