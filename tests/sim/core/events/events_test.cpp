// The simulation's events: the raiser's list, the listeners of the abstract
// bases, pools and hashes.
#include "sim/core/events/events.h"
#include "sim/core/events/triggered_set_pool.h"

#include <gtest/gtest.h>

#include "../systems/match_fixture.h"

namespace Lockstep {
namespace {

// Members are built top to bottom and destroyed in reverse. The frame comes from the match and its
// events from the match's pools, so it has to be declared last and go first.
struct EventMatch {
    test::MatchFixture fx{InGameMode::TEAM_COLLECT_STAR, 1, 0};
    std::unique_ptr<MatchSystems> match = fx.Match();
    std::unique_ptr<Frame> frame = match->CreateFrame(fx.context);
};

TEST(Events, RaisesAreSeparateInstancesNewestFirstAndGoBackToTheirPoolOnReset) {
    EventMatch m;
    const EntityRefHero hero{3, 1};
    // The same event is raised twice with opposite damage. If the raiser reused one instance, both
    // list entries would read -30.
    Events(*m.frame).OnHeroTakeDamage(hero, FP::FromInt(30), true, 7, EntityRefHero{4, 2});
    Events(*m.frame).OnHeroTakeDamage(hero, -FP::FromInt(30), false, kHealSkillType, EntityRefHero{});
    // The head is the latest raise and Tail leads to the one before it. The casts hold because
    // nothing else was raised on this frame.
    const auto* newest = static_cast<const EventOnHeroTakeDamage*>(m.frame->EventHead());
    ASSERT_NE(newest, nullptr);
    const auto* older = static_cast<const EventOnHeroTakeDamage*>(newest->Tail);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(newest->Damage, -FP::FromInt(30));
    EXPECT_EQ(newest->SkillType, kHealSkillType);
    EXPECT_EQ(older->Damage, FP::FromInt(30));
    EXPECT_EQ(older->AttackerRef, (EntityRefHero{4, 2}));
    EXPECT_NE(newest->GetHashCode(), older->GetHashCode());
    EXPECT_TRUE(newest->Synced());

    // The match made room for its events ahead, so raising them allocated nothing.
    auto& pool = m.match->Pools().OnHeroTakeDamage;
    const size_t room = pool.Capacity();
    EXPECT_GE(room, 2u);
    // Both events are still out on the frame's list, so the pool is short by exactly two until
    // Reset hands them back. An unchanged capacity afterwards shows that the round trip neither
    // grew nor lost anything.
    EXPECT_EQ(pool.Available(), room - 2);
    m.frame->Reset();
    EXPECT_EQ(m.frame->EventHead(), nullptr);
    EXPECT_EQ(pool.Available(), room);
    EXPECT_EQ(pool.Capacity(), room);
}

TEST(Events, ListenersOfTheHeroBaseHearHeroEventsOnly) {
    EventMatch m;
    EventDispatcher dispatcher;
    std::vector<int32_t> heard;
    const EventSubscription hero =
        dispatcher.Subscribe(EventHeroEvent::kId, [&](const EventBase& e) { heard.push_back(e.Id()); });
    // Records -1 rather than the id, so the two listeners of one death can be told apart in the
    // list.
    const EventSubscription death =
        dispatcher.Subscribe(EventOnHeroDeath::kId, [&](const EventBase&) { heard.push_back(-1); });
    FrameEvents events = Events(*m.frame);
    events.OnHeroDeath({1, 1}, {2, 1}, {});
    events.OnCollectItem({1, 1}, 3, {});
    events.OnForceMoveUp({1, 1}, 1, FP::_1, true);
    events.OnFishOneTrigger({1, 1}, FP::_2);
    // The frame's list runs from newest to oldest, so it is collected first and then raised
    // backwards to reach listeners in the order things happened.
    std::vector<const EventBase*> newestFirst;
    for (const EventBase* e = m.frame->EventHead(); e; e = e->Tail) newestFirst.push_back(e);
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) (*it)->Raise(dispatcher);
    // The death is heard twice, by the base listener and by its own. The collected item reaches
    // the base listener alone, and the last two events reach neither.
    EXPECT_EQ(heard, (std::vector<int32_t>{EventOnHeroDeath::kId, -1, EventOnCollectItem::kId}))
        << "the base's listener first; forced moves and triggers are not hero events";
}

// Ids and flags are written as plain numbers, so renumbering an event or changing its flag fails
// here.
TEST(Events, IdsAndSyncedFlagsAreFixed) {
    struct Case {
        std::unique_ptr<EventBase> event;
        int32_t id;
        bool synced;
    };
    // A plain array, because a braced list in the loop would need copies and unique_ptr can only
    // be moved.
    Case cases[] = {
        {std::make_unique<EventShakeCamera>(), 0, false},      {std::make_unique<EventOnReliveEvent>(), 4, true},
        {std::make_unique<EventOnGameChangeState>(), 5, true}, {std::make_unique<EventOnWarningPlayerAfk>(), 15, false},
        {std::make_unique<EventOnDestroyBox>(), 23, true},     {std::make_unique<EventOnChangeHP>(), 25, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.event->Id(), c.id);
        EXPECT_EQ(c.event->Synced(), c.synced) << "event " << c.id;
    }
}

// Seed first, then the base's reference, then the event's own fields in declared order.
TEST(Events, HashesFoldTheInheritedReferenceFirst) {
    EventOnHeroDeath death;
    death.HeroRef = {3, 1};
    death.KillerRef = {4, 2};
    death.DiePos = {FP::FromInt(1), FP::FromInt(2)};
    EXPECT_EQ(death.GetHashCode(), HashFields(1061, death.HeroRef, death.KillerRef, death.DiePos));

    EventOnChangeHP changed;
    changed.HeroRef = {5, 1};
    EXPECT_EQ(changed.GetHashCode(), HashFields(1163, changed.HeroRef)) << "no fields of its own";

    // This event's inherited reference is EnvRef instead of HeroRef, and it follows the seed in
    // the same way.
    EventOnDestroyEvent destroyed;
    destroyed.EnvRef = {9, 2};
    EXPECT_EQ(destroyed.GetHashCode(), HashFields(1019, destroyed.EnvRef));

    EventOnUpdateScoreUI score;
    score.teamID = 1;
    score.Totalscore = 12;
    // Written out by hand to pin down the folding itself: 1033 * 31 + 1 = 32024, then 32024 * 31 +
    // 12 = 992756.
    EXPECT_EQ(score.GetHashCode(), static_cast<int32_t>((1033u * 31u + 1u) * 31u + 12u)) << "no base fields";
}

}  // namespace
}  // namespace Lockstep

namespace Lockstep {
namespace {

TEST(TriggeredSetPool, ArraysComeBackClearedAndAreHandedOutAgain) {
    TriggeredSetPool pool;
    pool.Init(2);
    auto sets = pool.Alloc();
    EXPECT_EQ(pool.Available(), 1u);
    (*sets)[EventOnHeroDeath::kId].insert(42);
    // The address is taken before the move empties the pointer, to recognise the same array later.
    const auto* kept = sets.get();
    pool.Free(std::move(sets));
    // Returning null is ignored; otherwise the pool would count three arrays, or later hand out a
    // null one.
    pool.Free(nullptr);
    EXPECT_EQ(pool.Available(), 2u);
    auto again = pool.Alloc();
    EXPECT_EQ(again.get(), kept);
    EXPECT_TRUE((*again)[EventOnHeroDeath::kId].empty());
    // Takes the second prepared array and drops it without Free, so it does not come back and the
    // next Alloc finds the pool empty.
    pool.Alloc();
    EXPECT_NE(pool.Alloc(), nullptr) << "an empty pool makes a new array";
}

}  // namespace
}  // namespace Lockstep
