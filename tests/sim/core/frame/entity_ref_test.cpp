/*
 * Checks the references that name a pool slot by index and version, either typed or with the type
 * as a field: their hashes, their text, and conversion both ways. Widening always works and keeps
 * the type, while narrowing depends on the type stored.
 */
#include "sim/core/frame/records/entity_ref.h"

#include <gtest/gtest.h>

namespace Lockstep {
namespace {

TEST(EntityRef, HashesFollowTheRecordRule) {
    // The typed hash is 45167 + 3 * 31 + 2 = 45262: seed, index times 31, then version.
    EXPECT_EQ((EntityRefHero{3, 2}.GetHashCode()), 45262);
    EXPECT_EQ((EntityRef{3, 2, EntityTypes::Hero}.GetHashCode()), 509396);
    EXPECT_EQ(EntityRefBoxItem{}.GetHashCode(), 79763);
    // Wrapping: a large index overflows 32 bits the same way on every peer.
    EXPECT_EQ((EntityRefHero{0x7FFFFFFF, 0}.GetHashCode()), static_cast<int32_t>(45167u + 0x7FFFFFFFu * 31u));
}

TEST(EntityRef, ConvertsToTypedOnlyFromItsOwnType) {
    // An untyped reference narrows to the empty one and its index 5 is dropped; only a different
    // real type throws.
    EXPECT_EQ(RefCast<EntityRefHero>(EntityRef{5, 3, EntityTypes::None}), EntityRefHero{});
    EXPECT_EQ(RefCast<EntityRefHero>(EntityRef{5, 4, EntityTypes::Hero}), (EntityRefHero{5, 4}));
    try {
        RefCast<EntityRefHero>(EntityRef{1, 2, EntityTypes::Bullet});
        FAIL() << "a bullet reference converted to a hero reference";
    } catch (const InvalidCastError& e) {
        EXPECT_STREQ(e.what(), "entity_ref can't be converted to EntityRefHero, it has type Bullet");
    }
}

TEST(EntityRef, WideningKeepsTheTypeAndRoundTrips) {
    const EntityRefSkill skill{7, 10};
    const EntityRef wide = skill;
    EXPECT_EQ(wide, (EntityRef{7, 10, EntityTypes::Skill}));
    EXPECT_EQ(RefCast<EntityRefSkill>(wide), skill);
    // A typed None keeps its type when widened, so it differs from EntityRef::None.
    EXPECT_EQ(static_cast<EntityRef>(EntityRefSkill::None), (EntityRef{0, 0, EntityTypes::Skill}));
}

TEST(EntityRef, ToStringShowsTypeNameAndIndex) {
    EXPECT_EQ((EntityRef{3, 2, EntityTypes::Hero}.ToString()), "[EntityRef Type:Hero Index:3]");
    EXPECT_EQ(EntityRef::None.ToString(), "[EntityRef Type:0 Index:0]");
}

}  // namespace
}  // namespace Lockstep
