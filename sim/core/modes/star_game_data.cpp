/*
 * Runs the star modes from map fill to respawn: timed stars in the middle, base zone checks, and
 * the bounty, experience and dropped stars of a death. The mode objects are const data, so
 * whatever changes during a match lives in the frame, mostly in its game controller and its copies
 * of the spawners. The map fill has to come before heroes are placed, because it marks the free
 * places they take. Derived modes hook in through virtual calls; the team super star mode here
 * extends the base update with a second timer and adds its own drop on death.
 */
#include "sim/core/modes/star_game_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/map/base_zone_rules.h"
#include "sim/core/modes/mode_helpers.h"
#include "sim/core/modes/mode_spawning.h"

namespace Lockstep {

namespace {

constexpr FP kTimeUpdateBaseZone = FP::_0_50;
constexpr FP kWaitAtSpawn = FP::_2;
constexpr FP kMinBounty = FP::FromInt(100);
// About a tenth of a second, at 65536 raw to one.
constexpr FP kSuperStarDropDelay = FP::FromRaw(6553);
constexpr int32_t kExpPhaseSeconds = 5;

}  // namespace

const SpawnersData* MapSpawners(Frame& f) {
    const MapAsset* map = f.Map();
    return map && f.Assets() ? map->UserAsset.Instance(*f.Assets()) : nullptr;
}

// Fills the map in a fixed order. The two experience calls draw from the match's random generator,
// so swapping them would change the outcome for a given seed.
void BaseStarGameData::OnSpawnAllEnvirInMap(Frame& f, const SpawnersData& data) const {
    SpawnAllEnvirInMap(f, data);
    _globals_& g = f.Global();
    // A set bit means the place is free. SetInitialHeroPosition clears it when a hero takes the
    // place, and the set holds 128 bits, which is the limit here.
    for (size_t i = 0; i < data.PlayerSpawners.size() && i < 128; ++i) g.playerSpawner.Set(static_cast<int>(i));
    SpawnListExpBySide(f, data.EXPSpawnersBlue);
    SpawnListExpBySide(f, data.EXPSpawnersRed);
    for (size_t i = 0; i < data.NormalStarSpawners.size() && i < _globals_::NormalStarSpawnerSize; ++i) {
        // Copied into the frame because the spawner's SpawnedEntity changes during the match while
        // the map data is read-only.
        g.NormalStarSpawner(static_cast<int>(i)) = data.NormalStarSpawners[i];
    }
    if (!data.SuperStarSpawners.empty()) g.SuperStarSpawner(0) = data.SuperStarSpawners.front();
    const BaseZoneSpec* zoneSpec = f.Assets() ? baseZoneInMap.Instance(*f.Assets()) : nullptr;
    for (const Spawner& s : data.BaseZoneSpawners) SpawnBaseZone(f, s, zoneSpec);
    if (const ItemSpec* hp = data.HPSpawners.empty() ? nullptr : GetItemConfig(f, ItemType::NORMAL_HP)) {
        for (const Spawner& s : data.HPSpawners) SpawnStaticHP(f, s, *hp);
    }
}

void BaseStarGameData::SpawnListExpBySide(Frame& f, const std::vector<Spawner>& spawners) const {
    const ItemSpec* spec = GetItemConfig(f, ItemType::EXP);
    // Drawn before the spec is checked, so the generator moves on by the same amount even when
    // there is nothing to spawn.
    int32_t phase = f.RNG().Next(1, 5);
    if (!spec) return;
    for (const Spawner& s : spawners) {
        SpawnStaticExp(f, s, *spec, FP::FromInt(phase * kExpPhaseSeconds), ExpValuePerMap);
        // Staggers the delays so the items do not all appear together. Starting from phase 3 the
        // items get 15, 20, 5, 10, then 15 seconds again.
        phase = phase == 4 ? 1 : phase + 1;
    }
}

namespace {

// The part shared by experience and health items. The caller gets null when the pool is full and
// sets the team and whether the item can be taken.
BaseItem* SpawnStaticItem(Frame& f, const Spawner& spawner, const ItemSpec& spec, FP delay) {
    BaseItem* item = f.CreateBaseItem();
    if (!item) return nullptr;
    item->Transform2D.Position = spawner.position;
    SetPrefab(f, item->Prefab, spec.prefabName);
    item->ItemInfo._itemSpec = RefOf(&spec);
    item->ItemInfo.isDestroy = true;
    item->ItemInfo.currentTime = delay;
    StaticArrayManager& table = f.Global().EnvirArrayManager;
    table.maxStaticInMaps += 1;
    const int32_t slot = spawner.collisionStaticIndex;
    // Index 0 and indexes past the table are not recorded. Such an item still exists and is
    // counted in maxStaticInMaps, but has no entry in the table.
    if (slot > 0 && slot < StaticArrayManager::staticStatusSize) table.staticStatus(slot) = item->EntityRef();
    return item;
}

}  // namespace

void BaseStarGameData::SpawnStaticExp(Frame& f, const Spawner& spawner, const ItemSpec& spec, FP delay,
                                      int32_t value) const {
    BaseItem* item = SpawnStaticItem(f, spawner, spec, delay);
    if (!item) return;
    item->Transform2D.Rotation = FP::_0;
    item->ItemInfo.canTakeItem = false;
    item->ItemInfo.Value = value;
    // The map marks the red side with isInverted 1, the same convention the player and base zone
    // spawners use.
    item->ItemInfo.teamIDBelong = spawner.isInverted == 1 ? TeamId::RED : TeamId::BLUE;
}

void BaseStarGameData::SpawnStaticHP(Frame& f, const Spawner& spawner, const ItemSpec& spec) const {
    BaseItem* item = SpawnStaticItem(f, spawner, spec, spec.delayStartTime);
    if (!item) return;
    item->ItemInfo.canTakeItem = true;
    item->ItemInfo.teamIDBelong = TeamId::NONE;
}

// Gives the hero the first free place on its side. A team other than blue uses the inverted
// spawners. With no map data or no free place left, the hero keeps the position it had.
void BaseStarGameData::SetInitialHeroPosition(Frame& f, Hero& hero) const {
    const SpawnersData* data = MapSpawners(f);
    if (!data) return;
    BitSet128& free = f.Global().playerSpawner;
    const bool blue = hero.Fields.TeamId == TeamId::BLUE;
    for (size_t i = 0; i < data->PlayerSpawners.size() && i < 128; ++i) {
        const Spawner& s = data->PlayerSpawners[i];
        if (!free.IsSet(static_cast<int>(i)) || (s.isInverted == 0) != blue) continue;
        hero.Transform2D.Position = s.position;
        // Kept because GetSpawnPos returns the hero here after a death.
        hero.Fields.posSpawm = s.position;
        // The negated position points at the map's origin, so the hero starts facing the centre.
        // From (0, -10) the direction is (0, 10), which is rotation 0.
        hero.Transform2D.Rotation = AngleFromDir(-s.position);
        free.Clear(static_cast<int>(i));
        return;
    }
}

// The match clock runs in every state except GameOver, while the clock for middle stars runs only
// in PLAYING.
void BaseStarGameData::GameLogicUpdate(Frame& f) const {
    GameController& gc = f.Global().gameController;
    if (gc.State == GameState::GameOver) return;
    gc.currentTimeStartGame -= f.DeltaTime();
    if (gc.currentTimeStartGame <= FP::_0) Svc(f).ChangeNextState(f);
    // The state is read again because ChangeNextState may just have changed it.
    if (gc.State != GameState::PLAYING) return;
    gc.currentTimeSpawnMidleItem -= f.DeltaTime();
    if (gc.currentTimeSpawnMidleItem <= FP::_0) {
        // Counted before the spawn, since SpawMidItemAfterInvterval takes its round number from
        // this count minus one.
        gc.middleItemSpawnTimes += 1;
        SpawMidItemAfterInvterval(f);
        gc.currentTimeSpawnMidleItem = TimeSpawMiddleItem;
    }
}

void BaseStarGameData::SpawMidItemAfterInvterval(Frame& f) const {
    GameController& gc = f.Global().gameController;
    if (gc.middleItemSpawned >= maxMiddleItem || StarSpawnAtTime.empty()) return;
    const int32_t round = std::max(static_cast<int32_t>(gc.middleItemSpawnTimes) - 1, 0);
    // Rounds beyond the list repeat its last entry. With {3, 2, 1}, round 0 places 3 stars and
    // round 5 is held at index 2 and places 1.
    const int32_t count = StarSpawnAtTime[static_cast<size_t>(std::min(round, int32_t(StarSpawnAtTime.size()) - 1))];
    const ItemSpec* spec = GetItemConfig(f, StarInMapType);
    int32_t placed = 0;
    for (int i = 0; i < _globals_::NormalStarSpawnerSize && placed < count; ++i) {
        Spawner& s = f.Global().NormalStarSpawner(i);
        // A spawner whose last star still exists is passed over, so stars never pile up on one
        // spot; the round tries the next spawner instead.
        if (!s.IsActive || f.GetEntity(s.SpawnedEntity)) continue;
        // Failure means a missing spec or a full pool, and either would stop the remaining
        // spawners too.
        if (!SpawnMiddleItem(f, s, spec)) break;
        gc.middleItemSpawned += 1;
        ++placed;
    }
}

void BaseStarGameData::OnInit(Frame& f) const {
    GameController& gc = f.Global().gameController;
    gc.middleItemSpawnTimes = 0;
    // Starts at the full interval, so the first stars come one interval into play and not at once.
    gc.currentTimeSpawnMidleItem = TimeSpawMiddleItem;
}

void BaseStarGameData::OnUpdateBasezoneLogic(Frame& f) const {
    GameController& gc = f.Global().gameController;
    gc.timeToUpdateBaseZone -= f.DeltaTime();
    if (gc.timeToUpdateBaseZone >= FP::_0) return;
    // Zones are checked about twice a second instead of each frame. The timer is shared by all
    // zones, so they are tested together.
    gc.timeToUpdateBaseZone = kTimeUpdateBaseZone;
    CheckHeroesInBaseZones(f);
}

void CheckHeroesInBaseZones(Frame& f) {
    for (auto h = f.GetAllHeroes(false); h.Next();) {
        if (h.Current->HeroStats.IsDie) continue;
        for (auto z = f.GetAllBaseZones(false); z.Next();) CheckPlayerInside(f, *z.Current, *h.Current);
    }
}

// Places a star or super star without calling the spec's OnInit, so the state it needs is set here
// field by field.
BaseItemDynamic* BaseStarGameData::SpawnDynamicStarOnMap(Frame& f, const ItemSpec& spec, FPVector2 position,
                                                         FPVector2 originalPos, TeamId team) const {
    // The pool is sized from the modes' rules to hold every star or crown a match can have on the ground, and
    // a collected one gives up its slot when room is needed, so a full pool is a fault of its size.
    BaseItemDynamic* item = CreateDynamicItemSlot(f);
    if (!item) return nullptr;
    item->Transform2D.Position = position;
    SetPrefab(f, item->Prefab, spec.prefabName);
    ItemInfo& info = item->ItemInfo;
    info._itemSpec = RefOf(&spec);
    // A super star waits out its spec's start delay, while other stars get a timer that has
    // already run out.
    info.currentTime = spec.ItemType == ItemType::SUPER_STAR ? spec.delayStartTime : FP::_0;
    info.canTakeItem = false;
    info.isInMiddle = false;
    info.teamIDBelong = team;
    info.isDestroy = false;
    item->Fields.originalPos = originalPos;
    return item;
}

// Handles one death in order: stars drop while the hero's position is still that of its death,
// then bounty and experience are settled, the respawn delay is set, assists are counted and a
// bot's brain is reset.
void BaseStarGameData::OnHeroDeathGameModeLogic(Frame& f, Hero& dead, Hero& killer) const {
    SpawnStarWhenDead(f, dead);

    // Read before it is cut, as the reward further down is taken from the full bounty.
    const FP bounty = dead.HeroUpgrade.takenFromMap;
    const FP deduct = bounty * percentEXPDeduct;
    // The floor keeps a hero worth at least 100 to the next killer: a share of 50 is raised to
    // 100.
    dead.HeroUpgrade.takenFromMap = FPMath::Max(deduct, kMinBounty);
    killer.HeroUpgrade.takenFromMap += deduct;

    const FP reward = bounty * percentEXPBonous;
    const TeamId team = killer.Fields.TeamId;
    for (auto h = f.GetAllHeroes(false); h.Next();) {
        Hero& hero = *h.Current;
        // Heroes without a team are not mates of one another, so a killer without a team is the
        // only one rewarded. Mates receive the full reward each; it is not divided.
        const bool mate = team != TeamId::NONE && hero.Fields.TeamId == team;
        if (mate || &hero == &killer) Svc(f).AddExp(f, hero, reward, false);
    }

    const GameController& gc = f.Global().gameController;
    const BaseGameData* mode = CurrentMode(f);
    FP delay = mode ? mode->TimeRespawn : TimeRespawn;
    if (TimeIncreaseTimeRespawn != FP::_0) {
        // The delay grows by one second for each full step of time played. With PlayingTime 180,
        // 90 seconds left and a step of 30, it adds 3. A step of zero turns this off and would
        // otherwise divide by zero.
        delay += FP::FromInt(FPMath::FloorToInt((PlayingTime - gc.currentTimeStartGame) / TimeIncreaseTimeRespawn));
    }
    dead.HeroStats.TimeRespawm = delay;
    dead.HeroStats.IsResetPosRespawm = false;
    dead.HeroStats.IsDie = true;
    dead.HeroStats.IsCanFire = false;

    for (int i = 0; i < dead.HeroScore.damageIndex && i < HeroScore::listHeroDmgDeallerSize; ++i) {
        const HeroAssist& record = dead.HeroScore.listHeroDmgDealler(i);
        // Damage that has timed out earns no assist, and the killer gets none for its own kill.
        if (record.TimeRemain <= FP::_0 || record.HeroA == RefTo(killer)) continue;
        if (Hero* helper = f.GetHero(record.HeroA)) helper->HeroScore.Assist += 1;
    }

    if (QHeroBrain* brain = BrainOf(f, dead)) Svc(f).BotResetAfterDeath(f, *brain);
}

void BaseStarGameData::SpawnStarWhenDead(Frame& f, Hero& dead) const {
    const ItemSpec* spec = GetItemConfig(f, StarInMapType);
    // Must be read before the hook below, which may reset the hero's stars, as the team mode does.
    const int32_t n = dead.HeroScore.currentStars;
    // The first star lands on the spot and the others form a ring. Five stars give 360 / 4 = 90
    // degrees between them; for fewer than two the division is avoided. Degrees are whole, so
    // eight stars stand 51 apart.
    const int32_t step = n < 2 ? 360 : 360 / (n - 1);
    // Called even without a star spec, so the mode's own bookkeeping for the death still happens.
    OnSpawnStarWhenDead(f, dead);
    if (!spec) return;
    const FPVector2 at = dead.Transform2D.Position;
    for (int32_t j = 0; j < n; ++j) {
        FPVector2 position = at;
        if (j > 0) {
            const FP a = DegToRad(j * step);
            // Between a third and three quarters of a unit from the spot, drawn separately for
            // each star on the ring.
            const FP r = f.RNG().Next(FP::FromRaw(21845), FP::FromRaw(49152));
            position = at + FPVector2{FPMath::Sin(a), FPMath::Cos(a)} * r;
        }
        if (!SpawnDynamicStarOnMap(f, *spec, position, at, dead.Fields.TeamId)) return;
    }
}

FPVector2 BaseStarGameData::GetSpawnPos(Frame&, Hero& hero) const { return hero.Fields.posSpawm; }

// Counts down a dead hero's delay and moves it to its spawn two seconds before the end. With a
// delay of 5 it stays 3 seconds where it died, then waits 2 at the spawn.
void BaseStarGameData::OnHeroRespawnLogic(Frame& f, Hero& hero) const {
    HeroStats& stats = hero.HeroStats;
    stats.TimeRespawm -= f.DeltaTime();
    // The flag makes the move happen once per death; OnHeroDeathGameModeLogic clears it again.
    if (!stats.IsResetPosRespawm && stats.TimeRespawm <= kWaitAtSpawn) {
        hero.Transform2D.Position = GetSpawnPos(f, hero);
        stats.IsResetPosRespawm = true;
    }
    if (stats.TimeRespawm > FP::_0) return;
    // A handler that throws is logged here and does not break off the caller's update. A frame
    // without services ends up here too.
    try {
        Svc(f).SignalHeroRespawn(f, RefTo(hero));
    } catch (const std::exception& e) {
        f.LogError(std::string("respawn signal failed: ") + e.what());
    }
}

void TeamSuperStarGameData::OnCreateBasezone(Frame& f, BaseZone& zone, const Spawner& spawner) const {
    const BaseZoneSpec* spec = f.FindAsset(zone.Fields._BaseZoneSpec);
    const FP r = spec ? spec->ShapeConfig.CircleRadius : FP::_0;
    // Stored squared: a circle of 3 gives 9. Code that reads this field must compare it with a
    // squared distance.
    zone.Fields.radius = r * r;
    if (spec) {
        // The body needs the spec's shape, so a zone without a spec gets none and has radius zero.
        zone.DynamicBody.InitKinematic(spec->ShapeConfig);
        zone.DynamicBody.Layer = TagManager::Layer(TagManager::BASEZONE);
    }
    GameController& gc = f.Global().gameController;
    if (spawner.isInverted != 0) {
        zone.Fields.teamID = TeamId::RED;
        gc.baseRedPosition = spawner.position;
    } else {
        zone.Fields.teamID = TeamId::BLUE;
        gc.baseBluePosition = spawner.position;
    }
}

void TeamSuperStarGameData::OnInit(Frame& f) const {
    BaseStarGameData::OnInit(f);
    f.Global().gameController.currentTimeSpawnSuperStar = TimeSpawnSuperStar;
}

// The base update runs first and may end the PLAYING state, which is why the state is checked
// again before the super star's timer moves.
void TeamSuperStarGameData::GameLogicUpdate(Frame& f) const {
    BaseStarGameData::GameLogicUpdate(f);
    GameController& gc = f.Global().gameController;
    if (gc.State != GameState::PLAYING) return;
    gc.currentTimeSpawnSuperStar -= f.DeltaTime();
    // The timer keeps falling below zero after the spawn, so the flag is what limits this to once.
    if (gc.currentTimeSpawnSuperStar > FP::_0 || gc.wasSpawnedSuper) return;
    SpawnSuperStar(f);
    gc.wasSpawnedSuper = true;
    gc.isSuperStarDrop = true;
    for (auto h = f.GetAllHeroes(false); h.Next();) {
        Hero& hero = *h.Current;
        if (!hero.Fields.IsBot) continue;
        if (QHeroBrain* brain = BrainOf(f, hero)) {
            // Bots change plan at this moment because the super star has just become a goal.
            Svc(f).BotChangeLatePlan(f, hero, *brain);
        } else {
            f.LogError("Cant get heroBrain from SpawnSystem");
        }
    }
}

void TeamSuperStarGameData::SpawnSuperStar(Frame& f) const {
    Spawner& s = f.Global().SuperStarSpawner(0);
    if (!s.IsActive) {
        f.LogError("Dont have spawn super star or.Cant Spawn");
        return;
    }
    // A super star that still exists from this spawner is left alone instead of being doubled.
    if (f.GetEntity(s.SpawnedEntity)) return;
    const ItemSpec* spec = GetItemConfig(f, ItemType::SUPER_STAR);
    if (!spec) return;
    if (BaseItemDynamic* star = SpawnDynamicStarOnMap(f, *spec, s.position, FPVector2{}, TeamId::NONE)) {
        s.SpawnedEntity = star->EntityRef();
        f.Global().gameController.SuperStar = RefTo(*star);
    }
}

// Called from SpawnStarWhenDead once the star count has been saved, so it is free to reset it. A
// holder also loses the super star, which is dropped where it died.
void TeamSuperStarGameData::OnSpawnStarWhenDead(Frame& f, Hero& dead) const {
    if (dead.HeroScore.isHoldingSuper) {
        GameController& gc = f.Global().gameController;
        gc.isSuperStarDrop = true;
        dead.HeroScore.isHoldingSuper = false;
        if (const ItemSpec* spec = GetItemConfig(f, ItemType::SUPER_STAR)) {
            SpawnSuperStarWhenDierHoldingSuper(f, *spec, dead.Transform2D.Position);
        }
        // The holder and the team's bonus are cleared even if no spec was found to drop a star
        // from.
        gc.HeroHolding = EntityRefHero::None;
        Svc(f).DropSuperStar(f, dead.Fields.TeamId);
    }
    // The hero comes back with one star, not zero, so its next death drops at least one.
    dead.HeroScore.currentStars = 1;
}

void TeamSuperStarGameData::SpawnSuperStarWhenDierHoldingSuper(Frame& f, const ItemSpec& spec,
                                                               FPVector2 position) const {
    BaseItemDynamic* item = CreateDynamicItemSlot(f);
    if (!item) return;
    item->Transform2D.Position = position;
    SetPrefab(f, item->Prefab, spec.prefabName);
    item->ItemInfo._itemSpec = RefOf(&spec);
    item->ItemInfo.canTakeItem = false;
    // The short timer starts the dropped star off as not yet takeable at the place of death.
    item->ItemInfo.currentTime = kSuperStarDropDelay;
    f.Global().gameController.SuperStar = RefTo(*item);
}

}  // namespace Lockstep
