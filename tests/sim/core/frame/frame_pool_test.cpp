// Entity pools: creation, deferred destruction, reuse and versions.
#include <gtest/gtest.h>

#include "frame_fixture.h"

namespace Lockstep {
namespace {

using test::FrameFixture;

TEST(FramePools, CreateReturnsNullOnceThePoolIsFullAndSaysSo) {
    FrameFixture fx;
    auto frame = fx.Make();
    // This pool holds two entities and the hero pool twelve; the first request beyond that gives
    // null instead of growing the pool.
    EXPECT_NE(frame->CreateBaseZone(), nullptr);
    EXPECT_NE(frame->CreateBaseZone(), nullptr);
    EXPECT_TRUE(fx.log.dry.empty());
    EXPECT_EQ(frame->CreateBaseZone(), nullptr);
    for (int i = 0; i < 12; ++i) ASSERT_NE(frame->CreateHero(), nullptr) << i;
    EXPECT_EQ(frame->CreateHero(), nullptr);
    // A full pool is an error line naming the pool and the tick, never silent.
    EXPECT_EQ(fx.log.dry, (std::vector<std::string>{"BaseZone at 0", "Hero at 0"}));
    // The recording log passes the dry call on to its base, which turns it into an error line, so
    // each failed creation appears once in both lists.
    EXPECT_EQ(fx.log.errors,
              (std::vector<std::string>{"the BaseZone pool ran dry at tick 0", "the Hero pool ran dry at tick 0"}));
}

TEST(FramePools, SlotsAreStampedAndStartFree) {
    FrameFixture fx;
    auto frame = fx.Make();
    // The last of the twelve slots, to show that stamping reaches the end of the pool. Version 1
    // with no flags marks a slot never used.
    Hero& last = frame->Entities().Hero_[11];
    EXPECT_EQ(last._entity._ref, (EntityRef{11, 1, EntityTypes::Hero}));
    EXPECT_EQ(last._entity._flags, 0);
    // A frame built without a setup leaves its slots unstamped.
    EXPECT_EQ(fx.Bare()->Entities().Hero_[11]._entity._ref, EntityRef::None);
}

TEST(FramePools, DestroyedEntityStopsResolvingAndIsFreedAfterTheTick) {
    FrameFixture fx;
    auto frame = fx.Make();
    Bullet* first = test::NotNull(frame->CreateBullet());
    const EntityRefBullet ref = RefCast<EntityRefBullet>(first->EntityRef());
    first->Fields.Speed = FP::FromInt(9);
    // Creation raised the stamped version from 1 to 2. Freeing makes it 3 and the next creation 4,
    // so a version held by an old reference does not return on reuse.
    EXPECT_EQ(ref, (EntityRefBullet{0, 2}));

    frame->DestroyBullet(first);
    // The second call on the same entity changes nothing: the queue still holds one entry, so the
    // slot can't be freed twice.
    frame->DestroyBullet(first);
    EXPECT_EQ(frame->GetBullet(ref), nullptr);
    EXPECT_EQ(frame->DestroyQueue().size(), 1u);

    // Still pending: the next bullet takes the next slot.
    Bullet* second = test::NotNull(frame->CreateBullet());
    EXPECT_EQ(second->EntityRef()._index, 1);
    EXPECT_EQ(first->Fields.Speed, FP::FromInt(9)) << "destroyed data stays readable until the tick ends";

    // Only here does the slot become free: its flags and data are cleared and its version moves
    // on.
    frame->PostSimulateCleanup();
    EXPECT_EQ(first->_entity._flags, 0);
    EXPECT_EQ(first->_entity._ref._version, 3);
    EXPECT_EQ(first->Fields.Speed, FP::_0);

    Bullet* reused = test::NotNull(frame->CreateBullet());
    // Slot 0 is handed out again although slot 1 is in use and later slots were never touched.
    EXPECT_EQ(reused, first);
    EXPECT_EQ(reused->EntityRef()._version, 4);
    EXPECT_EQ(frame->GetBullet(ref), nullptr) << "an old reference never resolves to the new entity";
    EXPECT_NE(ref.GetHashCode(), RefCast<EntityRefBullet>(reused->EntityRef()).GetHashCode());
}

TEST(FramePools, DestroyHooksSeeTheDataAndMayDestroyMore) {
    struct ChainHooks : test::RecordingHooks {
        void OnEntityDestroy(Frame& f, Entity& e) override {
            RecordingHooks::OnEntityDestroy(f, e);
            // The cast gives null for the piece, so the chain stops after one link instead of
            // destroying again from its own hook.
            if (Skill* skill = e.CastToSkill()) {
                seenLevel = skill->Fields.LevelSkill;
                f.DestroyEntity(f.GetEntity(pieceRef));
            }
        }
        FP seenLevel;
        EntityRef pieceRef;
    };
    FrameFixture fx;
    // Declared before the frame, which keeps a pointer to it through the setup, so the hooks
    // outlive the frame.
    ChainHooks hooks;
    FrameSetup setup = fx.Setup();
    setup.hooks = &hooks;
    Frame frame(fx.context, setup);

    Skill* skill = test::NotNull(frame.CreateSkill());
    skill->Fields.LevelSkill = FP::FromInt(2);
    hooks.pieceRef = test::NotNull(frame.CreateSkillPiece())->EntityRef();
    frame.DestroySkill(RefCast<EntityRefSkill>(skill->EntityRef()));
    // One cleanup has to finish both entities, including the piece that was destroyed from within
    // a hook.
    frame.PostSimulateCleanup();

    // The hook read the level that was set before destruction, so it ran ahead of the clearing.
    EXPECT_EQ(hooks.seenLevel, FP::FromInt(2));
    const std::vector<std::string> expected = {
        "created [EntityRef Type:Skill Index:0]", "created [EntityRef Type:SkillPiece Index:0]",
        "destroy [EntityRef Type:Skill Index:0]", "destroy [EntityRef Type:SkillPiece Index:0]"};
    EXPECT_EQ(hooks.calls, expected);
    EXPECT_EQ(frame.Entities().SkillPiece_[0]._entity._flags, 0);
    EXPECT_TRUE(frame.DestroyQueue().empty());
}

TEST(FramePools, GenericLookupAndItsFailures) {
    FrameFixture fx;
    auto frame = fx.Make();
    BoxItem* box = test::NotNull(frame->CreateBoxItem());
    Entity* header = frame->GetEntity(box->EntityRef());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->CastToBoxItem(), box);
    // A cast to the wrong type gives null, and so does asking for a component the entity lacks: a
    // box has health but no dynamic body.
    EXPECT_EQ(header->CastToHero(), nullptr);
    EXPECT_NE(header->GetEntityHealthComponent(), nullptr);
    EXPECT_EQ(header->GetDynamicBody(), nullptr);

    EXPECT_EQ(frame->GetEntity(EntityRef::None), nullptr);
    // Index 0 and version 2 match the live box, yet without a type there is no pool to look in.
    EXPECT_EQ(frame->GetEntity(EntityRef{0, 2, EntityTypes::None}), nullptr);
    EXPECT_EQ(frame->GetEntity(EntityRefBoxItem::None), nullptr);
    EXPECT_EQ(frame->GetEntity(EntityRef{0, 2, static_cast<EntityTypes>(13)}), nullptr);
    // Indices run from 0 to 11. One past the end throws, unlike a stale or empty reference, which
    // quietly gives null.
    EXPECT_THROW(frame->GetHero(EntityRefHero{12, 2}), std::out_of_range);

    frame->DestroyEntity(nullptr);
    // The count of one also shows that the failed lookups above logged nothing.
    ASSERT_EQ(fx.log.errors.size(), 1u);
    EXPECT_EQ(fx.log.errors[0], "can't destroy null pointer");
}

TEST(FramePools, PlayerInputSlotsAreBoundsChecked) {
    FrameFixture fx;
    auto frame = fx.Make();
    Input input{};
    input.buttonType = CodeByte(ButtonCode::Skill1);
    // Slot 11 is the last valid one; 12 and -1 are the nearest values outside on either side.
    frame->SetPlayerInput(11, input);
    EXPECT_EQ(frame->GetPlayerInput(11).buttonType, 4);
    EXPECT_THROW(frame->GetPlayerInput(12), std::out_of_range);
    EXPECT_THROW(frame->SetPlayerInput(-1, input), std::out_of_range);
}

TEST(FrameIterators, SeeCreationsAheadAndSkipDestructions) {
    FrameFixture fx;
    auto frame = fx.Make();
    HeroIterator empty = frame->GetAllHeroes(false);
    EXPECT_FALSE(empty.Next());
    EXPECT_EQ(empty.Current, nullptr);

    Hero* a = test::NotNull(frame->CreateHero());
    Hero* b = test::NotNull(frame->CreateHero());
    Hero* c = test::NotNull(frame->CreateHero());
    std::vector<int32_t> seen;
    HeroIterator it = frame->GetAllHeroes(false);
    while (it.Next()) {
        seen.push_back(it.Current->EntityRef()._index);
        if (it.Current == a) {
            // Both changes happen while the walk stands on slot 0. The destroyed hero in slot 1 is
            // skipped, and since that slot is still pending the new hero goes to slot 3, where the
            // walk meets him.
            frame->DestroyEntity(&b->_entity);
            frame->CreateHero();  // slot 3, ahead of the walk
        }
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 2, 3}));
    EXPECT_FALSE(it.Next());
    (void)c;

    c->_entity._flags |= EntityFlags::Culled;
    int notCulled = 0;
    // Three heroes are alive, in slots 0, 2 and 3. Passing true leaves out the culled one in slot
    // 2, which gives 2.
    for (HeroIterator walk = frame->GetAllHeroes(true); walk.Next();) ++notCulled;
    EXPECT_EQ(notCulled, 2);
}

TEST(FramePlayerData, StoredInSlotOrderAndBadDataIgnored) {
    FrameFixture fx;
    auto frame = fx.Make();
    RuntimePlayer player;
    player.heroType = HeroType::RUSTBOLT_1c;
    std::vector<uint8_t> good = player.ToByteArray();
    // The actor id follows the player's bytes with its lowest byte first, so 78 56 34 12 reads
    // back as 0x12345678.
    for (uint8_t b : {0x78, 0x56, 0x34, 0x12}) good.push_back(b);
    const std::vector<uint8_t> shortData = {1, 2, 3};
    std::vector<uint8_t> badHero = good;
    badHero[4] = 99;  // hero type byte: no such hero

    // Slots arrive as 3, 1, 2, 0 to show that storing follows slot order and not arrival order.
    // The command-flagged entry and the three-byte one are refused without stopping the others.
    const PlayerDataArrival arrivals[] = {
        {3, good, {}}, {1, good, {}}, {2, good, InputFlags::Command}, {0, shortData, {}}};
    frame->StorePlayerData(arrivals);
    EXPECT_EQ(fx.hooks.calls, (std::vector<std::string>{"data 1", "data 3"}));
    ASSERT_NE(frame->GetPlayerData(3), nullptr);
    EXPECT_EQ(frame->GetPlayerData(3)->ActorId, 0x12345678);
    EXPECT_EQ(frame->GetPlayerData(3)->Player.heroType, HeroType::RUSTBOLT_1c);
    EXPECT_EQ(frame->GetPlayerData(2), nullptr);
    EXPECT_EQ(frame->GetPlayerData(0), nullptr);
    ASSERT_EQ(fx.log.errors.size(), 1u);

    // Long enough to be read but naming no hero: the slot stays empty and a second error is
    // logged.
    const PlayerDataArrival undecodable[] = {{0, badHero, {}}};
    frame->StorePlayerData(undecodable);
    EXPECT_EQ(frame->GetPlayerData(0), nullptr);
    EXPECT_EQ(fx.log.errors.size(), 2u);
}

TEST(FrameCulling, MarksEntitiesOutsideTheAreaOnPredictedFramesOnly) {
    FrameFixture fx;
    fx.context.Prediction = {true, {FP::_0, FP::_0, FP::FromInt(1)}, FP::FromInt(5)};
    Frame frame(fx.context, fx.Setup());
    Hero* near = test::NotNull(frame.CreateHero());
    Hero* far = test::NotNull(frame.CreateHero());
    // The area is centred on (0, 1) with radius 5. This hero is off by (3, 4), a distance of
    // exactly 5; the other is off by (4, 4), about 5.66, and falls outside.
    near->Transform2D.Position = {FP::FromInt(3), FP::FromInt(5)};  // exactly on the edge: kept
    far->Transform2D.Position = {FP::FromInt(4), FP::FromInt(5)};
    frame.PreSimulatePrepare();
    EXPECT_FALSE(near->_entity.IsCulled());
    EXPECT_TRUE(far->_entity.IsCulled());

    // Now only 1 from the centre, so a fresh check would clear the mark. It stays because a
    // verified frame leaves the marks untouched.
    far->Transform2D.Position = {};
    frame.SetVerified(true);
    frame.PreSimulatePrepare();
    EXPECT_TRUE(far->_entity.IsCulled()) << "a verified frame is never culled";
}

}  // namespace
}  // namespace Lockstep

namespace Lockstep {
namespace {

TEST(FrameBodies, RegisterEveryBodyAndAgentSlotInPoolOrder) {
    test::FrameFixture fx;
    auto frame = fx.Make();
    // Each slot is registered once at creation, used or not, so a body's number stays the same as
    // entities come and go.
    EXPECT_EQ(frame->Bodies().Count(), 108);
    EXPECT_EQ(frame->Bodies().Get(2).Body, nullptr) << "a free slot answers with no body";
    Hero* hero = test::NotNull(frame->CreateHero());
    BoomEntity* bomb = test::NotNull(frame->CreateBoomEntity());
    // Heroes take body slots 2 to 13, twelve in all, and slot 14 is already a skill. Changing a
    // pool's size shifts every number after it.
    EXPECT_EQ(frame->Bodies().Get(2).Body, &hero->DynamicBody);
    EXPECT_EQ(frame->Bodies().Get(96).Transform, &bomb->Transform2D);
    EXPECT_EQ(frame->Bodies().Header(14)->Type(), EntityTypes::Skill);
    EXPECT_EQ(frame->Bodies().Header(64)->Type(), EntityTypes::SkillPiece);
    // Agents are numbered apart from bodies: the twelve heroes come first, so the first bomb is
    // agent 12 although its body is 96.
    EXPECT_EQ(frame->Agents().Get(12).Agent, &bomb->NavMeshAgent);
    EXPECT_EQ(FrameNavAgents::SlotPosition(0), 1402);
    EXPECT_EQ(FrameNavAgents::SlotPosition(12), 1898);
    hero->_entity._flags |= EntityFlags::Culled;
    EXPECT_EQ(frame->Bodies().Get(2).Body, &hero->DynamicBody) << "a culled hero still moves and is hit";
    EXPECT_EQ(frame->Agents().Get(0).Agent, &hero->NavMeshAgent) << "a culled hero still steers";
    // No cleanup runs before the check, so the body disappears on the destroy call itself while
    // the slot is still pending.
    frame->DestroyEntity(&hero->_entity);
    EXPECT_EQ(frame->Bodies().Get(2).Body, nullptr) << "a destroyed hero leaves the physics at once";
}

}  // namespace
}  // namespace Lockstep
