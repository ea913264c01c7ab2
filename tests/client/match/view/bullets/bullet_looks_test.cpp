#include <gtest/gtest.h>

#include <set>

#include "client/match/view/bullets/bullet_looks.h"

namespace Game {
namespace {

// The shotguns' pellets fly side by side in a fight: each gun's must be told by its shape, not its shade.
TEST(BulletLooks, TheShotgunPelletsEachHaveTheirOwnShape) {
    std::set<ShotHead> heads;
    for (const char* kind : {"pellet", "buckshot", "grape_pellet", "spread_round"}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(HasShotLook(kind));
        const ShotLook look = ShotLookOf(kind, kRoundRadius, 0);
        EXPECT_EQ(look.flash, ShotFlash::Puff) << "still a shotgun's blast";
        heads.insert(look.head);
    }
    EXPECT_EQ(heads.size(), 4u);
}

}  // namespace
}  // namespace Game
