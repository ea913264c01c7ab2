#pragma once
// The views of the things heroes pick up: health pick-ups and boosts (distance-culled, with a pooled model),
// stars and the crown, the super star and experience orbs. The item listener finds them by entity and
// routes the simulation's collect and respawn events to them.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "client/match/view/world/envir_event_listener.h"
#include "client/match/view/world/world_models.h"
#include "platform/engine/tween/tween.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

class PlayerEntity;

struct ItemState {
    Lockstep::ItemType itemType = Lockstep::ItemType::EXP;
    int32_t Value = 0;
    bool isInMiddle = false;
    Lockstep::TeamId teamIDBelong{};
    float currentTime = 0.0f;
    // Taken, or not yet there: the item waits for its respawn before it shows.
    bool isDestroy = false;
    std::optional<glm::vec3> originalPos;  // a dropped item: where it fell from
};
std::optional<ItemState> ReadItemState(Lockstep::Frame& frame, Lockstep::EntityRef ref);

class BaseItemEntity;

class ItemsEventListener {
public:
    std::map<Lockstep::EntityRef, Engine::Ref<BaseItemEntity>, EntityRefOrder> itemsInMap;
    NewGameController* controller = nullptr;

    void RegisterEntity(Lockstep::EntityRef ref, BaseItemEntity& view);
    void UnRegisterEntity(Lockstep::EntityRef ref);
    BaseItemEntity* GetBaseItem(Lockstep::EntityRef ref) const;

    // Hears the match's item events while the listener lives, the last dispatcher's only.
    void Subscribe(Lockstep::EventDispatcher& events);
    void OnSpawnItem(Lockstep::EntityRef item);
    // The collecting hero's view must exist; other item types than the collectable ones change nothing.
    void OnCollectItem(Lockstep::EntityRef hero, int itemType, Lockstep::EntityRef item);

private:
    Lockstep::EventSubscriptions subscriptions_;
};

class BaseItemEntity : public WorldViewRoot {
public:
    bool CanGetItem = false;
    void ActingWithEntity(EnvirEventListener& listener, Lockstep::Frame& frame) override;
    virtual void OnInit(Lockstep::Frame& frame) = 0;
    virtual void OnCollect(PlayerEntity* player);
    virtual void OnRespawn();
    virtual void Hide() = 0;
    virtual void Show() = 0;

protected:
    void OnDisabled() override;
    virtual void OnGoingInactive() {}
    // A hop to just in front of the collector, then `done` (at once without one).
    static void JumpTo(Engine::Object& model, PlayerEntity* player, float height, float power, double seconds,
                       std::function<void()> done);
};

// Shows a pick-up's effect on the hero who took it, when the hero view is still there.
void PlayPickUpEffect(const Engine::Ref<PlayerEntity>& player, Lockstep::MyRobotFxType type);

class BaseItemCullModel : public Engine::Component {
public:
    virtual void InitWhenSpawnFromPool(const ItemState& info) = 0;
    virtual void OnDestroyBaseItem() {}
    virtual void OnCollect(PlayerEntity* player) = 0;
};

class BoostItemCullModel : public BaseItemCullModel {
public:
    Lockstep::ItemType itemType = Lockstep::ItemType::NORMAL_HP;
    int32_t value = 0;
    void InitWhenSpawnFromPool(const ItemState& info) override;
    void OnCollect(PlayerEntity* player) override;
    // The title and value the collector's overhead text shows for a boost of `type` worth `value` percent;
    // empty for what is no boost.
    static std::pair<std::string, std::string> ConvertToTitle(Lockstep::ItemType type, int32_t value);
};

class BaseItemCullableEntity : public BaseItemEntity, public IEntityCullUpdate {
public:
    bool isCulled = false;
    glm::vec3 myPosition{0.0f};
    BaseItemCullModel* curBaseItem = nullptr;
    Lockstep::ItemType itemType = Lockstep::ItemType::NORMAL_HP;
    // Counts stars for the score (the score screen reads it).
    int collectedCount = 0;

    void OnInit(Lockstep::Frame& frame) override;
    void OnCollect(PlayerEntity* player) override;
    void Hide() override {}
    void Show() override {}
    bool GetIsCulled() const override { return isCulled; }
    glm::vec3 GetPosition() const override { return myPosition; }
    void OnUpdateCulled(bool culled) override;

protected:
    void OnGoingInactive() override;

private:
    void TakeModel(const ItemState& info);
    void GiveModelBack();
};

// A star (either side's) or the crown: its model flies in from the map centre, or from where it was
// dropped, and hops to whoever collects it.
class NormalStarEntity : public BaseItemEntity {
public:
    bool isInMiddle = false;
    Lockstep::TeamId teamBelong{};
    bool isAlly = false;
    void OnInit(Lockstep::Frame& frame) override;
    void OnCollect(PlayerEntity* player) override;
    void OnRespawn() override {}
    void Hide() override {}
    void Show() override {}
    Engine::Object* Model() const;

protected:
    void OnUpdate() override;
    void OnGoingInactive() override;
    Engine::Tween move_;
};

// The super star: it falls in after the item's delay, spins, hides while carried and returns when dropped.
class SuperStarEntity : public BaseItemEntity {
public:
    float delayTime = 0.0f;
    bool isDelayActiveStar = false;
    void OnInit(Lockstep::Frame& frame) override;
    void OnCollect(PlayerEntity* player) override;
    void Hide() override;
    void Show() override;

protected:
    void OnUpdate() override;
};

// An experience orb at its spawn point: shown only after the simulation raises its respawn.
class EXPEntity : public BaseItemEntity {
public:
    glm::vec3 starPosition{0.0f};
    float jumpTime = 0.5f, height = 0.4f, jumpPower = 0.7f;
    void OnInit(Lockstep::Frame& frame) override;
    void OnCollect(PlayerEntity* player) override;
    void Hide() override;
    void Show() override;
};

}  // namespace Game
