/*
 * Turns the simulation's items into pick-up views and plays what happens when one is taken.
 * ActingWithEntity binds a view to the listener and runs its OnInit, which enters the view in the
 * item listener's map by entity. Collect and spawn events look the view up there and reach
 * OnCollect or OnRespawn. Distance-culled pick-ups borrow a pooled model only while they are near,
 * whereas stars, the super star and orbs work on their own child named Model. OnDisabled undoes
 * the binding, letting go of the listener last because the clean-up hooks still use it.
 */
#include "client/match/view/world/items/item_views.h"

#include <random>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "client/data/config/constant.h"
#include "client/match/view/hero/hero_view_parts.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/world/items/star_spawners.h"
#include "client/match/view/world/pool_environment_manager.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/tweens.h"
#include "sim/core/events/events.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/frame.h"

namespace Game {
namespace {

// The raw value carries 16 fractional bits, so 65536 is 1.0 and 98304 becomes 1.5. Dividing as a
// double leaves the rounding to the final narrowing.
float ToFloat(Lockstep::FP v) { return static_cast<float>(static_cast<double>(v.RawValue) / 65536.0); }

// One template serves both item entities, since each keeps its shared data under ItemInfo.
template <typename T>
void Fill(Lockstep::Frame& frame, const T& item, ItemState& s) {
    // The type comes from the spec asset, not from the item. If the asset is not found, the state
    // keeps its default type, EXP, and the other fields are still filled.
    if (const Lockstep::ItemSpec* spec = frame.FindAsset(item.ItemInfo._itemSpec)) s.itemType = spec->ItemType;
    s.Value = item.ItemInfo.Value;
    s.isInMiddle = item.ItemInfo.isInMiddle;
    s.teamIDBelong = item.ItemInfo.teamIDBelong;
    s.currentTime = ToFloat(item.ItemInfo.currentTime);
    s.isDestroy = item.ItemInfo.isDestroy;
}

// The target is half a unit ahead of the hero on the ground plane, and `height` is a world height,
// not an offset from the hero. A hero at (2, 0, 3) facing +z with height 0.3 gives (2, 0.3, 3.5).
glm::vec3 InFrontOf(const PlayerEntity& player, float height) {
    const Engine::Object& o = player.Owner();
    glm::vec3 forward = o.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    forward.y = 0.0f;
    // With no horizontal facing left, normalizing would divide by zero; the zero vector is kept
    // instead and the target is the hero's own spot.
    if (glm::dot(forward, forward) > 0.0f) forward = glm::normalize(forward);
    glm::vec3 p = o.Position() + forward * 0.5f;
    p.y = height;
    return p;
}

}  // namespace

// Gives nothing for other entity types and for an item the frame no longer holds, so callers must
// check the result before using it. Only a dynamic item can carry originalPos.
std::optional<ItemState> ReadItemState(Lockstep::Frame& frame, Lockstep::EntityRef ref) {
    ItemState s;
    if (ref.Type() == Lockstep::EntityTypes::BaseItem) {
        const Lockstep::BaseItem* item = frame.GetBaseItem({ref._index, ref._version});
        if (!item) return std::nullopt;
        Fill(frame, *item, s);
        return s;
    }
    if (ref.Type() == Lockstep::EntityTypes::BaseItemDynamic) {
        const Lockstep::BaseItemDynamic* item = frame.GetBaseItemDynamic({ref._index, ref._version});
        if (!item) return std::nullopt;
        Fill(frame, *item, s);
        // Simulation positions are flat: their Y is the world's z, and the height is set to 0.
        s.originalPos = glm::vec3(ToFloat(item->Fields.originalPos.X), 0.0f, ToFloat(item->Fields.originalPos.Y));
        return s;
    }
    return std::nullopt;
}

// Registering an entity again replaces the view it had, which is why OnDisabled checks whose entry
// it is about to remove.
void ItemsEventListener::RegisterEntity(Lockstep::EntityRef ref, BaseItemEntity& view) {
    itemsInMap[ref] = Engine::Ref<BaseItemEntity>(view);
}
void ItemsEventListener::UnRegisterEntity(Lockstep::EntityRef ref) { itemsInMap.erase(ref); }
// An entry whose reference has gone empty counts as missing, so one null check is enough for
// callers.
BaseItemEntity* ItemsEventListener::GetBaseItem(Lockstep::EntityRef ref) const {
    auto it = itemsInMap.find(ref);
    return it != itemsInMap.end() && it->second ? &*it->second : nullptr;
}

// Clearing first means a second call replaces the handlers; otherwise one event would be handled
// twice.
void ItemsEventListener::Subscribe(Lockstep::EventDispatcher& events) {
    subscriptions_.Clear();
    subscriptions_ += events.Subscribe<Lockstep::EventOnSpawnItem>(
        [this](const Lockstep::EventOnSpawnItem& e) { OnSpawnItem(e.ItemRef); });
    subscriptions_ += events.Subscribe<Lockstep::EventOnCollectItem>(
        [this](const Lockstep::EventOnCollectItem& e) { OnCollectItem(e.HeroRef, e.itemType, e.ItemRef); });
}

// An entity without a registered view is ignored. A normal star leaves the map when collected, so
// it hears no spawn event until OnInit registers it again.
void ItemsEventListener::OnSpawnItem(Lockstep::EntityRef item) {
    if (BaseItemEntity* view = GetBaseItem(item)) view->OnRespawn();
}

// The hero is looked up before the item, so without the hero's view the item's view is not told
// either.
void ItemsEventListener::OnCollectItem(Lockstep::EntityRef hero, int itemType, Lockstep::EntityRef item) {
    if (!controller) return;
    auto it = controller->characterViewDictionary.find(hero);
    if (it == controller->characterViewDictionary.end() || !it->second) return;
    // Whoever takes the super star lights up at once; other pick-ups show theirs when they reach the hero.
    if (itemType == static_cast<int>(Lockstep::ItemType::SUPER_STAR))
        PlayPickUpEffect(it->second, Lockstep::MyRobotFxType::FX_GET_SUPER_STAR);
    // Types 1 to 5 and 10 to 13 go on to the item's view, while 6 or 14 would stop here. The super
    // star's glow above does not depend on this test.
    const bool collectable = (itemType >= 1 && itemType <= 5) || (itemType >= 10 && itemType <= 13);
    if (!collectable) return;
    if (BaseItemEntity* view = GetBaseItem(item)) view->OnCollect(&*it->second);
}

void PlayPickUpEffect(const Engine::Ref<PlayerEntity>& player, Lockstep::MyRobotFxType type) {
    if (player && player->Effects()) player->Effects()->ActiveEffect(type, true);
}

// Binding has to come first, because OnInit overrides use listener_ without checking it.
void BaseItemEntity::ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame& frame) {
    BindTo(listener);
    OnInit(frame);
}

// The overrides in this file replace this without calling it, so each clears CanGetItem itself.
void BaseItemEntity::OnCollect(PlayerEntity*) {
    CanGetItem = false;
    Hide();
}

// For an experience orb this is the first time it shows, as its OnInit leaves it hidden.
void BaseItemEntity::OnRespawn() {
    CanGetItem = true;
    Show();
}

// A view with no listener has nothing to undo. OnGoingInactive runs before Release, since
// overrides still reach the cull list and the pools through listener_.
void BaseItemEntity::OnDisabled() {
    if (!listener_) return;
    OnGoingInactive();
    if (listener_->items) {
        // If another view has since been registered for the entity, its entry must stay, so only
        // this view's own is removed.
        if (BaseItemEntity* registered = listener_->items->GetBaseItem(entityRef); registered == this)
            listener_->items->UnRegisterEntity(entityRef);
    }
    Release();
}

// The landing point is worked out once, when the hop starts, so a hero who keeps moving is not
// followed. With no player, `done` runs before this call returns.
void BaseItemEntity::JumpTo(Engine::Object& model, PlayerEntity* player, float height, float power, double seconds,
                            std::function<void()> done) {
    if (!player) {
        if (done) done();
        return;
    }
    Engine::Jump(model, InFrontOf(*player, height), power, 1, seconds).OnComplete(std::move(done));
}

// The last collection shrank this model to nothing; without the reset it would come back from the
// pool invisible.
void BoostItemCullModel::InitWhenSpawnFromPool(const ItemState& info) {
    itemType = info.itemType;
    value = info.Value;
    Owner().SetLocalScale(glm::vec3(1.0f));
}

// The effect is picked now but plays on landing. A type without an effect of its own still hops
// and shrinks.
void BoostItemCullModel::OnCollect(PlayerEntity* player) {
    if (!player) return;
    Lockstep::MyRobotFxType fx = Lockstep::MyRobotFxType::NONE;
    switch (itemType) {
        case Lockstep::ItemType::INCREASE_MAX_HP_ITEM:
            fx = Lockstep::MyRobotFxType::FX_GET_BOOST_MAX_HP;
            break;
        case Lockstep::ItemType::INCREASE_DMG_ITEM:
            fx = Lockstep::MyRobotFxType::FX_GET_BOOST_DMG;
            break;
        case Lockstep::ItemType::INCREASE_ATK_SPEED_ITEM:
            fx = Lockstep::MyRobotFxType::FX_GET_BOOST_ATK_SPEED;
            break;
        default:
            break;
    }
    // The hop takes 0.3 seconds and the shrink 0.1 more, so the model is gone after about 0.4. The
    // hero is held by reference, so the effect is skipped if that view has gone by then.
    Engine::Jump(Owner(), InFrontOf(*player, 0.3f), 0.7f, 1, 0.3)
        .OnComplete([this, hero = Engine::Ref<PlayerEntity>(*player), fx] {
            if (fx != Lockstep::MyRobotFxType::NONE) PlayPickUpEffect(hero, fx);
            Engine::Scale(Owner(), glm::vec3(0.0f), 0.1);
        });
}

// A value of 15 reads "+ 15 %". A skill upgrade ignores the value and reads "+ 1".
std::pair<std::string, std::string> BoostItemCullModel::ConvertToTitle(Lockstep::ItemType type, int32_t value) {
    const std::string percent = "+ " + std::to_string(value) + " %";
    switch (type) {
        case Lockstep::ItemType::INCREASE_MAX_HP_ITEM:
            return {"Max HP", percent};
        case Lockstep::ItemType::INCREASE_DMG_ITEM:
            return {"DMG", percent};
        case Lockstep::ItemType::INCREASE_ATK_SPEED_ITEM:
            return {"ATK Speed", percent};
        case Lockstep::ItemType::BONUS_SKILL_UPGRADE:
            return {"Skill UP", "+ 1"};
        default:
            return {"", ""};
    }
}

// The position is stored once, and culling asks for that stored copy through GetPosition. The view
// joins the cull list and the item map even when its item cannot be read.
void BaseItemCullableEntity::OnInit(Lockstep::Frame& frame) {
    myPosition = Owner().Position();
    curBaseItem = nullptr;
    listener_->EnvirsCullList.push_back(this);
    if (listener_->items) listener_->items->RegisterEntity(entityRef, *this);
    CanGetItem = true;
    std::optional<ItemState> info = ReadItemState(frame, entityRef);
    if (!info) return;
    itemType = info->itemType;
    // The view starts out as culled, and TakeModel clears the flag only once it holds a model. A
    // distant pick-up, or one the pool had nothing for, therefore stays culled.
    isCulled = true;
    if (listener_->IsNear(myPosition)) TakeModel(*info);
}

// The pool is chosen by itemType, and GiveModelBack returns the model under the same type, so
// itemType must not change while a model is out.
void BaseItemCullableEntity::TakeModel(const ItemState& info) {
    if (!listener_ || !listener_->pools) return;
    curBaseItem = listener_->pools->SpawnBaseItemInPool(static_cast<int>(itemType));
    if (!curBaseItem) return;
    curBaseItem->Owner().SetPosition(myPosition);
    curBaseItem->Owner().SetActive(true);
    curBaseItem->InitWhenSpawnFromPool(info);
    isCulled = false;
}

// Clearing the pointer makes a second call harmless, as happens when a view that was culled
// earlier goes inactive.
void BaseItemCullableEntity::GiveModelBack() {
    if (!curBaseItem) return;
    if (listener_ && listener_->pools)
        listener_->pools->DeSpawnSmallBaseItemInPool(static_cast<int>(itemType), *curBaseItem);
    curBaseItem = nullptr;
}

// The count goes up even when no model is near enough to show. The model is not returned here; it
// finishes its hop and goes back when the view is culled or goes inactive.
void BaseItemCullableEntity::OnCollect(PlayerEntity* player) {
    if (!isCulled && curBaseItem) curBaseItem->OnCollect(player);
    ++collectedCount;
    CanGetItem = false;
}

// Going out of range returns the model. Coming into range reads the item afresh, so the model is
// set up with the current state, not the one from OnInit.
void BaseItemCullableEntity::OnUpdateCulled(bool culled) {
    isCulled = culled;
    if (culled) {
        GiveModelBack();
        return;
    }
    Lockstep::Frame* frame = listener_ ? listener_->CurrentFrame() : nullptr;
    std::optional<ItemState> info = frame ? ReadItemState(*frame, entityRef) : std::nullopt;
    // A model already held is kept, so a repeated call does not take a second one from the pool.
    if (info && !curBaseItem) TakeModel(*info);
    // The flag follows what really happened: without a readable item or a pooled model the view
    // still counts as culled.
    isCulled = curBaseItem == nullptr;
}

// The view leaves the cull list first, so no cull update reaches it afterwards. The model gets its
// own clean-up call while it is still held, before it goes back.
void BaseItemCullableEntity::OnGoingInactive() {
    EnvirEventListener::Remove<IEntityCullUpdate>(listener_->EnvirsCullList, this);
    if (!isCulled && curBaseItem) curBaseItem->OnDestroyBaseItem();
    GiveModelBack();
}

Engine::Object* NormalStarEntity::Model() const { return Owner().Find("Model"); }

// An item that cannot be read leaves the star unregistered, so collect events will not find it.
void NormalStarEntity::OnInit(Lockstep::Frame& frame) {
    std::optional<ItemState> info = ReadItemState(frame, entityRef);
    if (!info) return;
    CanGetItem = true;
    if (listener_->items) listener_->items->RegisterEntity(entityRef, *this);
    isInMiddle = info->isInMiddle;
    teamBelong = info->teamIDBelong;
    // Without a local player to compare with, the star takes the other side's look.
    isAlly = listener_->controller && listener_->controller->localPlayer &&
             listener_->controller->localPlayer->teamID == teamBelong;
    if (isInMiddle && listener_->starMid) listener_->starMid->DoSpawnMidleItem();
    Engine::Object* model = Model();
    if (!model) {
        listener_->Log("Cant spawn star");
        return;
    }
    model->SetActive(true);
    const WorldModels* models = listener_->models;
    if (auto* r = model->Get<Engine::MeshRenderer>(); r && models) {
        // Whatever is not a normal star is shown as the crown.
        const WorldModel look = info->itemType == Lockstep::ItemType::NORMAL_STAR
                                    ? (isAlly ? WorldModel::AllyStar : WorldModel::EnemyStar)
                                    : WorldModel::Crown;
        r->mesh = models->MeshOf(look);
        r->material = models->MaterialOf(look);
        r->visible = true;
    }
    // The model flies in from the centre of the map, or from where the star was dropped.
    const glm::vec3 end = Owner().Position();
    // A star that is neither from the middle nor dropped starts at its own place and so does not
    // travel.
    const glm::vec3 start = isInMiddle ? glm::vec3(0.0f) : info->originalPos.value_or(end);
    // The model's own height is kept along the flight. For a middle star at (4, 0, 2) with a lift
    // of 0.5, the model starts at (0, 0.5, 0) in the world and reaches (4, 0.5, 2) after 0.9
    // seconds.
    const float lift = model->LocalPosition().y;
    model->SetPosition(start + glm::vec3(0.0f, lift, 0.0f));
    const float turn = static_cast<float>(std::uniform_int_distribution<int>(0, 179)(listener_->random));
    model->SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 1.0f, 0.0f)));
    // A flight left from an earlier use would pull the model against the new one.
    move_.Kill();
    move_ = Engine::MoveLocal(*model, {0.0f, lift, 0.0f}, isInMiddle ? 0.9 : 0.4);
}

// Scaling by the frame time gives 1.5 radians a second, a full turn in about 4.2 seconds, whatever
// the frame rate. Collecting clears CanGetItem, which stops the turning.
void NormalStarEntity::OnUpdate() {
    // Stars on the ground turn slowly, so they catch the eye.
    if (Engine::Object* model = Model(); model && CanGetItem)
        model->SetLocalRotation(model->LocalRotation() *
                                glm::angleAxis(static_cast<float>(GetTime().Delta()) * 1.5f, glm::vec3(0, 1, 0)));
}

// Leaving the map first keeps later events for this entity away from a star that is already taken.
void NormalStarEntity::OnCollect(PlayerEntity* player) {
    if (listener_ && listener_->items) listener_->items->UnRegisterEntity(entityRef);
    CanGetItem = false;
    Engine::Object* model = Model();
    if (!model) return;
    // The flight in may still be running and would fight the hop for the model's position.
    move_.Kill();
    // A star of the local player's side glows in the side's colour on whoever takes it.
    const Lockstep::MyRobotFxType fx =
        isAlly ? Lockstep::MyRobotFxType::FX_GET_NORMAL_STAR_TEAM : Lockstep::MyRobotFxType::FX_GET_NORMAL_STAR;
    // Without a player the reference stays empty; JumpTo then calls back at once, and the model
    // hides with no effect.
    Engine::Ref<PlayerEntity> hero = player ? Engine::Ref<PlayerEntity>(*player) : Engine::Ref<PlayerEntity>();
    JumpTo(*model, player, 0.3f, 0.7f, 0.3, [model, hero, fx] {
        PlayPickUpEffect(hero, fx);
        model->SetActive(false);
    });
}

// Undoes a cut-short flight or a finished hop, so the view's next use starts with the model active
// and centred.
void NormalStarEntity::OnGoingInactive() {
    move_.Kill();
    if (Engine::Object* model = Model()) {
        model->SetActive(true);
        model->SetLocalPosition({0.0f, model->LocalPosition().y, 0.0f});
    }
}

void SuperStarEntity::OnInit(Lockstep::Frame& frame) {
    std::optional<ItemState> info = ReadItemState(frame, entityRef);
    if (!info) return;
    CanGetItem = true;
    if (listener_->items) listener_->items->RegisterEntity(entityRef, *this);
    // The item's current time serves as the delay before the gem appears; OnUpdate counts it down.
    delayTime = info->currentTime;
    isDelayActiveStar = true;
    if (listener_->superStar) listener_->superStar->DoSpawnSuperStar(Owner().Position(), delayTime);
    if (Engine::Object* gem = Owner().Find("Model/Gem")) gem->SetActive(false);
    Show();
    // It drops in from above.
    if (Engine::Object* model = Owner().Find("Model")) {
        // The rest position is read before the model is lifted by 6, because it is where the fall
        // has to end.
        const glm::vec3 rest = model->LocalPosition();
        model->SetLocalPosition(rest + glm::vec3(0.0f, 6.0f, 0.0f));
        Engine::MoveLocal(*model, rest, 0.6).SetEase(Engine::Ease::OutBounce);
    }
}

void SuperStarEntity::OnUpdate() {
    if (Engine::Object* model = Owner().Find("Model"))
        model->SetLocalRotation(model->LocalRotation() *
                                glm::angleAxis(static_cast<float>(GetTime().Delta()) * 2.0f, glm::vec3(0, 1, 0)));
    if (!isDelayActiveStar) return;
    delayTime -= static_cast<float>(GetTime().Delta());
    if (delayTime > 0.0f) return;
    isDelayActiveStar = false;
    if (Engine::Object* gem = Owner().Find("Model/Gem")) gem->SetActive(true);
}

// Unlike the other stars it vanishes at once, without a hop. The local player is passed along,
// possibly null, so the spawner can tell whose catch it was.
void SuperStarEntity::OnCollect(PlayerEntity* player) {
    CanGetItem = false;
    if (listener_ && listener_->items) listener_->items->UnRegisterEntity(entityRef);
    Hide();
    if (player && listener_ && listener_->superStar)
        listener_->superStar->DoTakeSuperStar(
            *player, listener_->controller ? listener_->controller->localPlayer.Get() : nullptr);
}

void SuperStarEntity::Hide() {
    if (Engine::Object* model = Owner().Find("Model")) model->SetActive(false);
}
void SuperStarEntity::Show() {
    if (Engine::Object* model = Owner().Find("Model")) model->SetActive(true);
}

// The orb must be registered while still hidden, or the spawn event that shows it would not find
// it.
void EXPEntity::OnInit(Lockstep::Frame&) {
    if (listener_->items) listener_->items->RegisterEntity(entityRef, *this);
    starPosition = Owner().Position();
    Hide();
}

// The last hop left the model beside its collector, so it is put back on its spot before it shows.
void EXPEntity::Show() {
    if (Engine::Object* model = Owner().Find("Model")) {
        model->SetLocalPosition({0.0f, 0.0f, 0.0f});
        model->SetActive(true);
    }
}
void EXPEntity::Hide() {
    if (Engine::Object* model = Owner().Find("Model")) model->SetActive(false);
}

// The orb stays registered after being taken, so a later spawn event can bring it back through
// OnRespawn.
void EXPEntity::OnCollect(PlayerEntity* player) {
    CanGetItem = false;
    if (player) player->myEXPSetting.SetEXP(Constant::EXP_RECEIVE_ONE, 0);
    Engine::Object* model = Owner().Find("Model");
    if (!model || !player) {
        Hide();
        return;
    }
    // The orb's glow is the local player's own news.
    Engine::Ref<PlayerEntity> hero(*player);
    JumpTo(*model, player, height, jumpPower, jumpTime, [this, hero] {
        if (hero && hero->IsMainPlayer) PlayPickUpEffect(hero, Lockstep::MyRobotFxType::FX_GET_EXP);
        Hide();
    });
}

}  // namespace Game
