/*
 * Sets up the map and the team registry, then runs the safe circle, the big-box countdown and
 * everything that follows a hero's death. The mode objects are const, so state that changes lives
 * in the frame: on heroes, the zone and SurvivalGameController. Set-up marks the unused hero
 * starts and open big-box spots there, and later methods use them up. A death drops items, marks
 * the hero dead and then calls CheckTeamLeftWhenDead, where solo and team modes differ and where
 * the match can end. Random choices come from f.RNG(), so adding or reordering a draw changes the
 * results of all later ones.
 */
#include "sim/core/modes/survival_game_data.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/core/modes/mode_helpers.h"
#include "sim/core/modes/mode_spawning.h"

namespace Lockstep {

const SpawnersData* MapSpawners(Frame& f);

namespace {

// Written to TimeRespawm at death. The team mode replaces it with kRescueWindow when a living
// team-mate remains.
constexpr FP kDownedWait = FP::FromInt(100);
constexpr FP kRescueWindow = FP::FromInt(15);
// Squared distances, compared with DistanceSquared to avoid a square root: 64 means 8 units, and 4
// below means 2 units.
constexpr FP kBotAlertDistanceSq = FP::FromInt(64);
constexpr FP kBotItemDistanceSq = FP::FromInt(4);
constexpr FP kZoneDamageInterval = FP::_1;

// Null when the reference is not to a hero, as with an empty registry slot, so callers can use the
// result as an "is this slot taken" test.
Hero* HeroAt(Frame& f, const EntityRef& ref) {
    if (ref.Type() != EntityTypes::Hero) return nullptr;
    return f.GetHero(EntityRefHero{ref._index, ref._version});
}

BaseZone* FirstZone(Frame& f) {
    auto it = f.GetAllBaseZones(false);
    return it.Next() ? it.Current : nullptr;
}

// The cast relies on the type tag in _ref matching the real object. Other entity types give null,
// which exempts them from circle damage; a new type that should be hurt needs a case here.
FPVector2* PositionOf(Entity& e) {
    switch (e._ref.Type()) {
        case EntityTypes::Hero:
            return &reinterpret_cast<Hero*>(&e)->Transform2D.Position;
        case EntityTypes::BoomEntity:
            return &reinterpret_cast<BoomEntity*>(&e)->Transform2D.Position;
        case EntityTypes::BoxItem:
            return &reinterpret_cast<BoxItem*>(&e)->Transform2D.Position;
        default:
            return nullptr;
    }
}

}  // namespace

// --- Set-up ----------------------------------------------------------------

void BasicSurvivalGameData::OnSpawnAllEnvirInMap(Frame& f, const SpawnersData& data) const {
    SpawnAllEnvirInMap(f, data);
    const auto zones = static_cast<int32_t>(data.BaseZoneSpawners.size());
    const int32_t index = f.RNG().Next(0, zones);
    if (zones == 0) {
        f.LogError("Forgot bake safezone - survival");
    } else {
        const BaseZoneSpec* spec = f.Assets() ? baseZoneInMap.Instance(*f.Assets()) : nullptr;
        SpawnBaseZone(f, data.BaseZoneSpawners[static_cast<size_t>(index)], spec);
    }
    SpawnAllBoxesInMap(f, data);
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    // The cap of 128 bounds the bit indexes and keeps the count within uint8_t. With 3 spawners,
    // bits 0 to 2 are set and currentBigBoxInMap is 3.
    const size_t bigBoxes = std::min<size_t>(data.BigBoxSpawners.size(), 128);
    sc.currentBigBoxInMap = static_cast<uint8_t>(bigBoxes);
    for (size_t i = 0; i < bigBoxes; ++i) sc.BigBoxAvaiable.Set(static_cast<int>(i));
}

void BasicSurvivalGameData::OnCreateBasezone(Frame& f, BaseZone& zone, const Spawner& spawner) const {
    zone.Fields.teamID = TeamId::NONE;
    // A zone spawner carries its radius in grassGroup. initRadius stays as the base for the phase
    // percentages, while radius shrinks.
    zone.Fields.initRadius = zone.Fields.radius = FP::FromInt(spawner.grassGroup);
    SetPrefab(f, zone.Prefab, safeZonePrefabName);
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    // The first target is the zone's own centre, so the first phase shrinks in place; later phases
    // pick a new point.
    sc.nextRandomPoint = zone.Transform2D.Position;
    const FP first = ShrinkingInfo.empty() ? FP::_0 : ShrinkingInfo.front().percentDistanceToShriking;
    // With a radius of 40 and a first share of 0.25 the target is 30. Without phases the share is
    // 0 and the target equals the starting radius.
    sc.nextRadius = zone.Fields.initRadius - zone.Fields.initRadius * first;
}

void BasicSurvivalGameData::OnInit(Frame& f) const {
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    sc.shrunkTimes = 0;
    sc.currentTimeBigBoxCountDown = timeCountdownNextBigBox;
    sc.UpdateSafezoneType = SurvivalUpdateSafezoneType::WAIT_TO_SHRINK;
    sc.curTimeUpdateShrink = ShrinkingInfo.empty() ? FP::_0 : ShrinkingInfo.front().timeWaitNextShrinking;
    // With a single phase the match starts in its last one.
    sc.IsLateGame = ShrinkingInfo.size() == 1;
    const int32_t bots = f.RuntimeConfig() ? f.RuntimeConfig()->countBot : 0;
    // Counts teams, not heroes: 8 players and 4 bots at 4 per team give 3. The zero test prevents
    // a division by zero.
    sc.TeamLeftInMaps = playerPerTeam == 0 ? 0 : static_cast<uint8_t>((f.PlayerCount() + bots) / playerPerTeam);
    const SpawnersData* data = MapSpawners(f);
    const size_t starts = data ? std::min<size_t>(data->PlayerSpawners.size(), 128) : 0;
    for (size_t i = 0; i < starts; ++i) sc.PlayerSpawned.Set(static_cast<int>(i));
}

void BasicSurvivalGameData::SpawnAllBoxesInMap(Frame& f, const SpawnersData& data) const {
    // A missing asset is not checked here: SpawnBoxItem then logs an error for every spawner and
    // creates nothing.
    const BoxItemData* box = f.Assets() ? BoxItemsSpec.Instance(*f.Assets()) : nullptr;
    for (const Spawner& s : data.BoxItemSpawners) SpawnBoxItem(f, s, box);
}

BoxItem* BasicSurvivalGameData::SpawnBoxItem(Frame& f, const Spawner& spawner, const BoxItemData* boxData) const {
    if (!boxData) {
        f.LogError("box data missing");
        return nullptr;
    }
    BoxItem* box = f.CreateBoxItem();
    if (!box) {
        f.LogError("Out of range to create boxItem");
        return nullptr;
    }
    box->Fields._BoxItemData = RefOf(boxData);
    box->Transform2D.Position = spawner.position;
    SetPrefab(f, box->Prefab, boxData->PrefabName);
    // Runs last, so the box already has its data reference, position and prefab when its own
    // initialisation starts.
    boxData->OnInit(f, *box, spawner);
    return box;
}

// --- Placement and the team registry ----------------------------------------

void BasicSurvivalGameData::RegisterInTeam(Frame& f, Hero& hero) const {
    const int32_t team = static_cast<int32_t>(hero.Fields.TeamId);
    // Teams count from 1. Team 3 at 2 per team owns slots 4 and 5; a team below 1 or a block
    // running past the array is refused before any slot is touched.
    const int32_t first = (team - 1) * playerPerTeam;
    if (team < 1 || playerPerTeam == 0 || first + playerPerTeam > SurvivalGameController::playerInTeamSize) {
        f.LogError("no team registry slot for team " + std::to_string(team));
        return;
    }
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    // Looks for the hero in the whole block before taking a slot, so placing the same hero twice
    // does not use up a second one.
    for (int32_t k = 0; k < playerPerTeam; ++k) {
        if (sc.playerInTeam(first + k) == hero.EntityRef()) return;
    }
    for (int32_t k = 0; k < playerPerTeam; ++k) {
        EntityRef& slot = sc.playerInTeam(first + k);
        // A slot counts as free when it no longer leads to a hero. A dead hero that still exists
        // keeps its slot, which rescue and team elimination depend on.
        if (HeroAt(f, slot)) continue;
        slot = hero.EntityRef();
        return;
    }
    f.LogError("team " + std::to_string(team) + " has more heroes than " + std::to_string(playerPerTeam));
}

void BasicSurvivalGameData::PlaceAt(Hero& hero, FPVector2 position) const {
    hero.Transform2D.Position = position;
    hero.Fields.posSpawm = position;
    // Turns the hero towards the map origin, since the direction from position to the origin is
    // -position.
    hero.Transform2D.Rotation = AngleFromDir(-position);
}

void BasicSurvivalGameData::SetInitialHeroPosition(Frame& f, Hero& hero) const {
    RegisterInTeam(f, hero);
    const SpawnersData* data = MapSpawners(f);
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    std::vector<int> free;
    // Missing map data leaves the list empty and ends in the error below, with the hero registered
    // but not moved.
    for (size_t i = 0; data && i < data->PlayerSpawners.size() && i < 128; ++i) {
        if (sc.PlayerSpawned.IsSet(static_cast<int>(i))) free.push_back(static_cast<int>(i));
    }
    if (free.empty()) {
        f.LogError("no free hero start left");
        return;
    }
    // The draw picks an entry of the list, not a start directly: with starts 0, 2 and 5 free, a
    // draw of 1 gives start 2. Clearing its bit stops the next hero from getting it.
    const int index = free[static_cast<size_t>(f.RNG().Next(0, static_cast<int32_t>(free.size())))];
    sc.PlayerSpawned.Clear(index);
    PlaceAt(hero, data->PlayerSpawners[static_cast<size_t>(index)].position);
}

void TeamSurvivalGameData::SetInitialHeroPosition(Frame& f, Hero& hero) const {
    RegisterInTeam(f, hero);
    // Team starts are matched by number: team 1 uses the first spawner with grassGroup 0. All its
    // heroes get that same point, and the PlayerSpawned bits play no part.
    const int32_t group = static_cast<int32_t>(hero.Fields.TeamId) - 1;
    if (const SpawnersData* data = MapSpawners(f)) {
        for (const Spawner& s : data->PlayerSpawners) {
            if (s.grassGroup != group) continue;
            PlaceAt(hero, s.position);
            return;
        }
    }
    f.LogError("Cant find pos spawn for" + std::to_string(group));
    PlaceAt(hero, FPVector2{});
}

// --- Per tick ----------------------------------------------------------------

void BasicSurvivalGameData::GameLogicUpdate(Frame& f) const {
    GameController& gc = f.Global().gameController;
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    if (gc.State == GameState::GameOver) return;
    if (gc.State == GameState::PLAYING) {
        // While the flag is set the countdown is held at its full value, so a complete wait
        // follows once it is cleared.
        if (sc.HasBigBoxInMap) {
            sc.currentTimeBigBoxCountDown = timeCountdownNextBigBox;
            return;
        }
        sc.currentTimeBigBoxCountDown -= f.DeltaTime();
        // No new big box is tried after the circle has closed for good.
        if (sc.currentTimeBigBoxCountDown <= FP::_0 &&
            sc.UpdateSafezoneType != SurvivalUpdateSafezoneType::FINISH_SHRINKING) {
            SpawnBigBoxInMap(f);
        }
        return;
    }
    // Reached in states other than PLAYING and GameOver: this is the countdown to the start of the
    // match.
    gc.currentTimeStartGame -= f.DeltaTime();
    if (gc.currentTimeStartGame <= FP::_0) Svc(f).ChangeNextState(f);
}

void BasicSurvivalGameData::SpawnBigBoxInMap(Frame& f) const {
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    // Reset before anything can fail, so a missing asset or a failed creation is retried after a
    // full wait and not on the next tick.
    sc.currentTimeBigBoxCountDown = timeCountdownNextBigBox;
    // One of the open spots at random, counted rather than listed: a tick allocates nothing.
    int32_t open = 0;
    for (int i = 0; i < sc.currentBigBoxInMap; ++i) {
        if (sc.BigBoxAvaiable.IsSet(i)) ++open;
    }
    // With no spot open, setting the flag makes GameLogicUpdate return early from then on, which
    // ends the attempts.
    if (open == 0) {
        sc.HasBigBoxInMap = true;
        return;
    }
    int32_t pick = f.RNG().Next(0, open);
    int index = 0;
    for (; index < sc.currentBigBoxInMap; ++index) {
        // pick drops only on open spots, because && skips the decrement for closed ones. With
        // spots 0, 2 and 5 open and a pick of 1, spot 0 lowers it to 0 and spot 2 ends the loop.
        if (sc.BigBoxAvaiable.IsSet(index) && pick-- == 0) break;
    }
    const SpawnersData* data = MapSpawners(f);
    if (!data || index >= static_cast<int>(data->BigBoxSpawners.size())) return;
    const BoxItemData* big = f.Assets() ? BigBoxItemsSpec.Instance(*f.Assets()) : nullptr;
    // The spot is closed only if a box was really made. The box remembers its spot in BigBoxIndex.
    if (BoxItem* box = SpawnBoxItem(f, data->BigBoxSpawners[static_cast<size_t>(index)], big)) {
        box->Fields.BigBoxIndex = static_cast<uint8_t>(index);
        sc.BigBoxAvaiable.Clear(index);
    }
}

void BasicSurvivalGameData::UpdateBigBoxCanSpawn(Frame& f, const BaseZone& zone) const {
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    const SpawnersData* data = MapSpawners(f);
    if (!data) return;
    // This pass only clears bits, so a spot closed by an earlier circle is not reopened by a later
    // one.
    const FP limit = sc.nextRadius * sc.nextRadius;
    for (int i = 0; i < sc.currentBigBoxInMap && i < static_cast<int>(data->BigBoxSpawners.size()); ++i) {
        const FPVector2 p = data->BigBoxSpawners[static_cast<size_t>(i)].position;
        if (FPVector2::DistanceSquared(p, zone.Transform2D.Position) > limit) sc.BigBoxAvaiable.Clear(i);
    }
}

void BasicSurvivalGameData::OnUpdateBasezoneLogic(Frame& f) const {
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    BaseZone* zone = FirstZone(f);
    const auto phases = static_cast<int32_t>(ShrinkingInfo.size());
    // Without a zone or phases the circle stands still, but the damage clock further down still
    // runs.
    if (zone && phases > 0) {
        BaseZoneFields& z = zone->Fields;
        FPVector2& centre = zone->Transform2D.Position;
        // One timer serves both waiting and shrinking; each change of state loads it with the
        // length of the next stage.
        sc.curTimeUpdateShrink -= f.DeltaTime();
        switch (sc.UpdateSafezoneType) {
            case SurvivalUpdateSafezoneType::WAIT_TO_SHRINK:
                if (sc.curTimeUpdateShrink <= FP::_0) {
                    sc.curTimeUpdateShrink = ShrinkingInfo[std::min<size_t>(sc.shrunkTimes, phases - 1)].timeShriking;
                    sc.UpdateSafezoneType = SurvivalUpdateSafezoneType::SHRINKING;
                }
                break;
            case SurvivalUpdateSafezoneType::SHRINKING: {
                const ShrinkingDataPerTime& p = ShrinkingInfo[std::min<size_t>(sc.shrunkTimes, phases - 1)];
                const FP d = FPVector2::Distance(centre, sc.nextRandomPoint);
                if (sc.nextRadius < z.radius) {
                    // A constant speed from the initial radius: 40 x 0.25 over 10 seconds takes
                    // off 1 unit per second. timeShriking is a divisor and must be above zero.
                    const FP speed = (z.initRadius * p.percentDistanceToShriking) / p.timeShriking;
                    z.radius -= f.DeltaTime() * speed;
                    const FP gap = z.radius - sc.nextRadius;
                    // Keeps the target circle inside the shrinking one by holding the centre
                    // within gap of the target. At radius 36 and target radius 30 the gap is 6, so
                    // a centre 8 away is pulled in to 6. The d > 0 test avoids normalising a zero
                    // vector.
                    if (d >= gap && d > FP::_0) {
                        centre = sc.nextRandomPoint + (centre - sc.nextRandomPoint).Normalized() * gap;
                    }
                } else {
                    // The last step can overshoot slightly; the following tick sets the exact
                    // target radius.
                    z.radius = sc.nextRadius;
                }
                // The timer, not the radius, ends the phase.
                if (sc.curTimeUpdateShrink > FP::_0) break;
                if (sc.shrunkTimes + 1 < phases) {
                    centre = sc.nextRandomPoint;
                    sc.shrunkTimes += 1;
                    const ShrinkingDataPerTime& q = ShrinkingInfo[sc.shrunkTimes];
                    sc.curTimeUpdateShrink = q.timeWaitNextShrinking;
                    sc.UpdateSafezoneType = SurvivalUpdateSafezoneType::WAIT_TO_SHRINK;
                    // The late game begins with the last phase.
                    if (sc.shrunkTimes + 1 == phases) sc.IsLateGame = true;
                    const int32_t angle = f.RNG().Next(0, 360);
                    const FP h = z.initRadius * q.percentDistanceToShriking;
                    // If the next phase would leave no radius, the old target point and radius are
                    // kept and no new circle is drawn.
                    if (z.radius - h > FP::_0) {
                        // An offset of at most h keeps the new circle inside the old one before
                        // clamping: from radius 30 with h = 10, the next radius is 20 and its
                        // centre lies at most 10 away.
                        const FP r = f.RNG().Next(FP::_0, h);
                        const FP a = DegToRad(angle);
                        sc.nextRadius = z.radius - h;
                        FPVector2 c = centre + FPVector2{r * FPMath::Cos(a), r * FPMath::Sin(a)};
                        auto clampAxis = [&](FP& v, FP half) {
                            // Keeps the circle on a map centred at the origin. With a half-size of
                            // 50 and a radius of 20, a coordinate of -35 becomes -30.
                            if (FPMath::Abs(v) + sc.nextRadius > half) {
                                v = v < FP::_0 ? -(half - sc.nextRadius) : half - sc.nextRadius;
                            }
                        };
                        clampAxis(c.X, MapHalfLeght);
                        clampAxis(c.Y, MapHalfHeight);
                        sc.nextRandomPoint = c;
                    }
                    // Must follow the choice of the new circle, since it reads nextRadius.
                    UpdateBigBoxCanSpawn(f, *zone);
                } else {
                    // A negative radius marks a fully closed circle; the damage pass below then
                    // treats every position as outside.
                    z.radius = FP::Minus_1;
                    sc.UpdateSafezoneType = SurvivalUpdateSafezoneType::FINISH_SHRINKING;
                    sc.IsLateGame = true;
                }
                break;
            }
            case SurvivalUpdateSafezoneType::FINISH_SHRINKING:
                break;
        }
    }

    GameController& gc = f.Global().gameController;
    gc.timeToUpdateBaseZone -= f.DeltaTime();
    // Damage has its own clock, separate from the phases: one pass per kZoneDamageInterval, not
    // one per tick.
    if (gc.timeToUpdateBaseZone >= FP::_0) return;
    gc.timeToUpdateBaseZone = kZoneDamageInterval;
    for (auto zi = f.GetAllBaseZones(false); zi.Next();) {
        const BaseZone& z = *zi.Current;
        const BaseZoneSpec* spec = f.FindAsset(z.Fields._BaseZoneSpec);
        if (!spec) continue;
        for (const EntityHealthComponentFilter& e : f.GetAllEntityHealthComponents(false)) {
            const FPVector2* at = PositionOf(*e.Entity);
            if (!at || e.EntityHealthComponent->CurrentHealth <= FP::_0) continue;
            const FP r = z.Fields.radius;
            // The sign test is needed because -1 squared is 1: without it, anything within 1 unit
            // of the centre would be spared after the circle closes.
            if (r <= FP::_0 || FPVector2::DistanceSquared(*at, z.Transform2D.Position) >= r * r) {
                Svc(f).DealDamageByMaxHealthPercent(f, e.Entity->EntityRef(), spec->percentHPEffect);
            }
        }
    }
}

// --- Death, drops, elimination and rescue ----------------------------------

void BasicSurvivalGameData::OnHeroDeathGameModeLogic(Frame& f, Hero& dead, Hero& killer) const {
    // Makes a repeated death report harmless: no second drop, no second place and no second
    // reduction of the team count.
    if (dead.HeroStats.IsDie) return;
    Hero* credited = &killer;
    // When the hero is named as its own killer, the first hero in its damage list is credited
    // instead, if there is one. The credit only steers a bot to the loot below.
    if (&killer == &dead && dead.HeroScore.damageIndex != 0) {
        if (Hero* dealer = f.GetHero(dead.HeroScore.listHeroDmgDealler(0).HeroA)) credited = dealer;
    }
    BotGlobalState& bots = f.Global().botGlobalState;
    // A rescued player can die twice; the count of real players stops at zero.
    if (!dead.Fields.IsBot && bots.realPlayerCount > 0) bots.realPlayerCount -= 1;
    OnHeroSpawnItem(f, dead);
    dead.HeroStats.TimeRespawm = kDownedWait;
    dead.HeroStats.IsResetPosRespawm = false;
    // Must be set before CheckTeamLeftWhenDead: the solo version gives place 1 to every hero not
    // marked dead, which would overwrite the place of the one who just fell.
    dead.HeroStats.IsDie = true;
    dead.HeroStats.IsCanFire = false;
    if (QHeroBrain* brain = BrainOf(f, dead)) Svc(f).BotResetAfterDeath(f, *brain);
    CheckTeamLeftWhenDead(f, dead);

    for (auto h = f.GetAllHeroes(false); h.Next();) {
        Hero& bot = *h.Current;
        QHeroBrain* brain = BrainOf(f, bot);
        if (!brain) continue;
        // Bots within 8 units, or whose nearest enemy was the fallen hero, have their enemy
        // information set up again.
        const bool near =
            FPVector2::DistanceSquared(bot.Transform2D.Position, dead.Transform2D.Position) <= kBotAlertDistanceSq;
        if (near || brain->BotWorldState.nearestEnemy == RefTo(dead)) Svc(f).BotInitEnemyInfo(f, bot, *brain);
    }
    // Works because the items were dropped earlier in this method. The bot takes the first item
    // found within 2 units, not necessarily the nearest.
    if (QHeroBrain* brain = BrainOf(f, *credited)) {
        for (auto it = f.GetAllBaseItemDynamics(false); it.Next();) {
            const FPVector2 p = it.Current->Transform2D.Position;
            if (FPVector2::DistanceSquared(p, credited->Transform2D.Position) > kBotItemDistanceSq) continue;
            brain->Fields.starFocus = it.Current->EntityRef();
            Svc(f).BotSetNextGoalTakeItem(f, *brain);
            break;
        }
    }
}

void BasicSurvivalGameData::SpawnItemsWhenHeroDead(Frame& f, Hero& dead) const {
    const FPVector2 at = dead.Transform2D.Position;
    const SurvivalInfor& s = dead.SurvivalInfor;
    SpawnBaseItemWhenDead(f, at, ItemType::BONUS_SKILL_UPGRADE, 50, 1);
    SpawnBaseItemWhenDead(f, at, ItemType::NORMAL_HP, 100, 1);
    // Boosts drop as many as were picked up, so none picked means none dropped. The max-HP item
    // below counts as at least one.
    SpawnBaseItemWhenDead(f, at, ItemType::INCREASE_ATK_SPEED_ITEM, 50, s.atkSpeedItemsPicked);
    SpawnBaseItemWhenDead(f, at, ItemType::INCREASE_DMG_ITEM, 50, s.dmgItemsPicked);
    SpawnBaseItemWhenDead(f, at, ItemType::INCREASE_MAX_HP_ITEM, 50, s.hpItemsPicked == 0 ? 1 : s.hpItemsPicked);
}

void BasicSurvivalGameData::SpawnBaseItemWhenDead(Frame& f, FPVector2 position, ItemType type, int32_t chance,
                                                  int32_t count) const {
    // One roll decides for the whole stack and also sets the distance. With a chance of 50, a roll
    // of 30 drops all items 0.30 units away, each at its own angle; a roll of 50 or more drops
    // none.
    const int32_t r = f.RNG().Next(0, 100);
    if (r >= chance) return;
    for (int32_t i = 0; i < count; ++i) {
        const FP a = DegToRad(f.RNG().Next(0, 360));
        const FPVector2 offset{FP::FromRaw((FPMath::Sin(a) * r).RawValue / 100),
                               FP::FromRaw((FPMath::Cos(a) * r).RawValue / 100)};
        const ItemSpec* spec = GetItemConfig(f, type);
        if (!spec) {
            f.LogError("Cant find itemspec type" + std::to_string(static_cast<int>(type)));
            return;
        }
        SpawnDynamicItem(f, position + offset, *spec);
    }
}

void SoloSuvrivalGameData::OnHeroSpawnItem(Frame& f, Hero& dead) const { SpawnItemsWhenHeroDead(f, dead); }

// Once the match is decided its places are given: a hero falling later in that
// tick (to a bomb, to the circle) keeps the place its team already has.
namespace {
bool PlacesGiven(Frame& f) { return f.Global().gameController.State == GameState::GameOver; }
}  // namespace

void SoloSuvrivalGameData::CheckTeamLeftWhenDead(Frame& f, Hero& dead) const {
    if (PlacesGiven(f)) return;
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    // The place is the number still in before this death: with 5 left the hero gets place 5 and 4
    // remain. At 2 left it gets 2, the survivor gets 1 and the match moves on.
    dead.SurvivalInfor.CurrentPlace = sc.TeamLeftInMaps;
    if (sc.TeamLeftInMaps > 0) sc.TeamLeftInMaps -= 1;
    if (sc.TeamLeftInMaps == 1) {
        for (auto h = f.GetAllHeroes(false); h.Next();) {
            if (!h.Current->HeroStats.IsDie) h.Current->SurvivalInfor.CurrentPlace = 1;
        }
    }
    if (sc.TeamLeftInMaps < 2) Svc(f).ChangeNextState(f);
}

void TeamSurvivalGameData::OnHeroSpawnItem(Frame& f, Hero& dead) const {
    SpawnItemsWhenHeroDead(f, dead);
    // Cleared after the drop, which reads these counts. A rescued hero therefore returns without
    // its boosts and cannot drop them a second time.
    dead.SurvivalInfor.skillUpgradeItemsPicked = 0;
    dead.SurvivalInfor.atkSpeedItemsPicked = 0;
    dead.SurvivalInfor.dmgItemsPicked = 0;
    dead.SurvivalInfor.hpItemsPicked = 0;
    Svc(f).ResetAllTempBonus(f, dead);
    Svc(f).ResetSkillButtonsToDefault(f, dead);
}

// The result points into the caller's list and is valid only as long as that list. Unresolved
// slots are skipped, so it can be shorter than playerPerTeam; an invalid team gives an empty one.
std::span<Hero* const> TeamSurvivalGameData::TeamMembers(Frame& f, TeamId team, TeamList& into) const {
    size_t count = 0;
    const int32_t first = (static_cast<int32_t>(team) - 1) * playerPerTeam;
    for (int32_t k = 0; k < playerPerTeam; ++k) {
        if (first + k < 0 || first + k >= SurvivalGameController::playerInTeamSize) break;
        if (Hero* h = HeroAt(f, f.Global().SurvivalGameController.playerInTeam(first + k))) into[count++] = h;
    }
    return {into.data(), count};
}

void TeamSurvivalGameData::CheckTeamLeftWhenDead(Frame& f, Hero& dead) const {
    if (PlacesGiven(f)) {
        dead.SurvivalInfor.CanRescue = false;
        return;
    }
    TeamList members{};
    const std::span<Hero* const> team = TeamMembers(f, dead.Fields.TeamId, members);
    for (Hero* mate : team) {
        // One living team-mate is enough to open a rescue. The team is then still in, so no place
        // is given and TeamLeftInMaps stays as it is.
        if (mate == &dead || mate->HeroStats.IsDie) continue;
        dead.SurvivalInfor.CanRescue = true;
        dead.SurvivalInfor.totalTimeRescure = FP::_0;
        dead.HeroStats.TimeRespawm = kRescueWindow;
        // The point where the hero fell becomes the place a rescuer must stand near.
        dead.Fields.posSpawm = dead.Transform2D.Position;
        return;
    }
    // The whole team is down: it takes its place together, the downed and the dead alike.
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    dead.SurvivalInfor.CanRescue = false;
    for (Hero* member : team) {
        member->SurvivalInfor.CanRescue = false;
        member->SurvivalInfor.CurrentPlace = sc.TeamLeftInMaps;
    }
    // Set separately so that the hero gets its place even if it is absent from the registry.
    dead.SurvivalInfor.CurrentPlace = sc.TeamLeftInMaps;
    // With 3 teams left the fallen team takes place 3 and 2 remain. With 2 left it takes place 2,
    // and the heroes still without a place get 1, including downed members of the winning team.
    if (sc.TeamLeftInMaps > 2) {
        sc.TeamLeftInMaps -= 1;
        return;
    }
    for (auto h = f.GetAllHeroes(false); h.Next();) {
        Hero& other = *h.Current;
        if (other.Fields.TeamId != dead.Fields.TeamId && other.SurvivalInfor.CurrentPlace == 0) {
            other.SurvivalInfor.CurrentPlace = 1;
        }
    }
    Svc(f).ChangeNextState(f);
    f.Log().Info("Is All my team dead. End game");  // information, not a fault
}

int32_t TeamSurvivalGameData::GetMyTeamIndex(const Hero& hero) const {
    return (static_cast<int32_t>(hero.Fields.TeamId) - 1) * playerPerTeam;
}

bool TeamSurvivalGameData::IsHasTeamRescueMe(Frame& f, Hero& hero) const {
    const int32_t first = GetMyTeamIndex(hero);
    // Squared once for the comparison below: a radius of 3 gives 9.
    const FP reach = radiusToRescue * radiusToRescue;
    for (int32_t k = 0; k < playerPerTeam; ++k) {
        if (first + k < 0 || first + k >= SurvivalGameController::playerInTeamSize) return false;
        const EntityRef slot = f.Global().SurvivalGameController.playerInTeam(first + k);
        if (slot.Type() == EntityTypes::None) {
            f.LogError("Buggg is null teamate");
            continue;
        }
        Hero* mate = HeroAt(f, slot);
        if (!mate || mate == &hero || mate->HeroStats.IsDie) continue;
        if (FPVector2::DistanceSquared(mate->Transform2D.Position, hero.Fields.posSpawm) <= reach) return true;
    }
    return false;
}

void TeamSurvivalGameData::OnHeroRespawnLogic(Frame& f, Hero& hero) const {
    SurvivalInfor& s = hero.SurvivalInfor;
    if (!s.CanRescue) return;
    // The window keeps running during a rescue. With 15 seconds in total and 5 needed, help that
    // arrives in the last 5 comes too late.
    hero.HeroStats.TimeRespawm -= f.DeltaTime();
    if (hero.HeroStats.TimeRespawm <= FP::_0) {
        // Expiry only closes the rescue; the place comes later, when the last of the team falls.
        s.CanRescue = false;
        return;
    }
    if (IsHasTeamRescueMe(f, hero)) {
        s.timeResetRescue = FP::_0;
        // Progress grows with time, not with the number of helpers, since the check stops at the
        // first team-mate in reach.
        s.totalTimeRescure += f.DeltaTime();
        if (s.totalTimeRescure >= timeNeedToRescue) {
            s.CanRescue = false;
            Svc(f).SignalHeroRespawn(f, RefTo(hero));
        }
        return;
    }
    s.timeResetRescue += f.DeltaTime();
    // Progress survives a short absence. With 2 seconds gained and the helper gone, it holds until
    // the 3-second grace is over, then falls as fast as it grew and is floored at zero.
    if (s.timeResetRescue >= TimeToResetRescueTime && s.totalTimeRescure > FP::_0) {
        s.totalTimeRescure = FPMath::Max(s.totalTimeRescure - f.DeltaTime(), FP::_0);
    }
}

}  // namespace Lockstep
