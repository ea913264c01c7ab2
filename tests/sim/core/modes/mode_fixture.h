// A match for the mode rules: one of the game's maps baked from its text,
// a mode asset with item specs, and services that do the simplest honest
// thing (scores add up, health heals, the state steps on) and record the rest.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/core/map/editor/text_map.h"
#include "sim/core/modes/item_specs.h"
#include "sim/core/modes/mode_helpers.h"
#include "tests/sim/core/frame/frame_fixture.h"
#include "tests/sim/core/map/map_text.h"

namespace Lockstep::test {

// The hero, health and bot operations done the simplest honest way: experience
// and health add up, bonuses are stored, zone damage takes its share.
template <typename Base>
struct FakeHeroServices : Base {
    // Calls are kept in the order they happened, as text that starts with a fixed word, so that
    // Count can find them by prefix.
    std::vector<std::string> calls;
    std::vector<EntityRefHero> respawned;

    // Experience from the map is added to a second tally as well, the one the death bounty tests
    // read.
    void AddExp(Frame&, Hero& hero, FP exp, bool fromMap) override {
        hero.HeroUpgrade.Exp += exp;
        if (fromMap) hero.HeroUpgrade.takenFromMap += exp;
    }
    void OnCollectSuperStar(Frame&, Hero& hero) override { hero.HeroScore.isHoldingSuper = true; }
    // The comparison is strict, so a hero at exactly full health can't heal and a health item is
    // left lying.
    bool CanHeal(Frame&, Hero& hero) override {
        return hero.EntityHealthComponent.CurrentHealth < hero.EntityHealthComponent.MaxHealth;
    }
    // Healing is capped: 900 plus 250 with a maximum of 1000 ends at 1000.
    void AddHealth(Frame&, Hero& hero, FP amount) override {
        auto& h = hero.EntityHealthComponent;
        h.CurrentHealth = FPMath::Min(h.CurrentHealth + amount, h.MaxHealth);
    }
    void ResetAutoRegen(Frame&, Hero&) override {}
    // Replaces the whole set of bonuses, whereas the Add functions below raise a single field. The
    // king test relies on old bonuses being lost here.
    void SetTempBonus(Frame&, Hero& hero, const TempBonus& bonus) override { hero.HeroStats.tempBonus = bonus; }
    void ResetAllTempBonus(Frame&, Hero& hero) override { hero.HeroStats.tempBonus.Init(); }
    void AddTempBonusMaxHealth(Frame&, Hero& hero, FP b) override { hero.HeroStats.tempBonus.TempBonusMaxHealth += b; }
    void AddTempBonusDamage(Frame&, Hero& hero, FP b) override { hero.HeroStats.tempBonus.TempBonusDamage += b; }
    void AddTempBonusAtkSpeed(Frame&, Hero& hero, FP b) override { hero.HeroStats.tempBonus.TempBonusAtkSpeed += b; }
    void GiveBonusSkillLevel(Frame&, Hero& hero) override { hero.HeroUpgrade.Level += FP::_1; }
    void ResetSkillButtonsToDefault(Frame&, Hero&) override {}
    // Takes a share of maximum, not current, health and stops at zero: 0.2 of a 1000 maximum
    // removes 200. The call is recorded before the lookup, so it counts even if the target is gone
    // or isn't a hero. IsDie is left untouched.
    void DealDamageByMaxHealthPercent(Frame& f, EntityRef target, FP percent) override {
        calls.push_back("zone damage " + target.ToString());
        if (Entity* e = f.GetEntity(target); e && e->_ref.Type() == EntityTypes::Hero) {
            // The cast is valid only because the entity's type tag has just been checked.
            auto& h = reinterpret_cast<Hero*>(e)->EntityHealthComponent;
            h.CurrentHealth = FPMath::Max(h.CurrentHealth - h.MaxHealth * percent, FP::_0);
        }
    }
    void TakeSelfDamage(Frame&, Hero& hero, FP damage, uint8_t) override {
        hero.EntityHealthComponent.CurrentHealth -= damage;
    }
    void BotResetAfterDeath(Frame&, QHeroBrain&) override { calls.push_back("bot reset"); }
    void BotChangeLatePlan(Frame&, Hero&, QHeroBrain&) override { calls.push_back("late plan"); }
    void BotSetNextGoalTakeItem(Frame&, QHeroBrain&) override { calls.push_back("take item"); }
    void BotInitEnemyInfo(Frame&, Hero&, QHeroBrain&) override {}

    // Counts calls that start with the prefix, since rfind with position 0 can match only at the
    // beginning. "collect" therefore counts pick-ups of every type, and a prefix ending in a digit
    // would also match longer numbers, as "collect 2" does "collect 20".
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

// All services faked: the state steps on, scores add up, events are recorded.
struct FakeServices : FakeHeroServices<ModeServices> {
    // Moves to the next enumerator by number, so it follows the declared order of the states, and
    // stays put at GameOver. The call is recorded even when the state doesn't move.
    void ChangeNextState(Frame& f) override {
        GameState& s = f.Global().gameController.State;
        if (s != GameState::GameOver) s = static_cast<GameState>(static_cast<int>(s) + 1);
        calls.push_back("state");
    }
    void AddTeamScore(Frame& f, TeamId team, int32_t points) override {
        // Any team other than RED scores for blue, NONE included.
        GameScore& g = f.Global().gameController.gameScore;
        (team == TeamId::RED ? g.teamRedScore : g.teamBlueScore) += FP::FromInt(points);
    }
    // Clears the holding team and records the call, but spawns nothing. A super star found on the
    // ground after a death was put there by the mode itself.
    void DropSuperStar(Frame& f, TeamId) override {
        f.Global().gameController.gameScore.teamHasSuperStar = TeamId::NONE;
        calls.push_back("drop super");
    }
    bool HasNavMesh(Frame&) override { return true; }
    // Clearing IsDie is what stops ModeMatch::Tick from running the respawn logic for this hero
    // again, so one death gives one entry in the list.
    void SignalHeroRespawn(Frame& f, EntityRefHero hero) override {
        respawned.push_back(hero);
        if (Hero* h = f.GetHero(hero)) h->HeroStats.IsDie = false;
    }
    void EventCollectItem(Frame&, EntityRefHero, ItemType type, EntityRef) override {
        calls.push_back("collect " + std::to_string(static_cast<int>(type)));
    }
    void EventChangeHP(Frame&, EntityRefHero) override {}
    void EventLevelUp(Frame&, EntityRefHero, int32_t, int32_t) override {}
    void EventHeroTakeDamage(Frame&, EntityRefHero, FP, bool, uint8_t, EntityRefHero) override {}
    void EventDestroyEnvir(Frame&, EntityRefEnvirObject) override {}
    void EventReliveEnvir(Frame&, EntityRefEnvirObject) override {}
    void EventDestroyBox(Frame&, EntityRefBoxItem) override { calls.push_back("box destroyed"); }
};

// Builds a spec with a circle of radius 0.5 and, unless told otherwise, no start delay and a
// respawn time of 5. Other fields keep the defaults of the spec's type, so a test sets flags such
// as isDestroyAfterCollect itself.
template <typename Spec>
std::unique_ptr<Spec> MakeSpec(ItemType type, FP delay = FP::_0, FP respawn = FP::FromInt(5)) {
    auto spec = std::make_unique<Spec>();
    spec->ItemType = type;
    spec->delayStartTime = delay;
    spec->timeRepsawn = respawn;
    spec->ShapeConfig = Shape2D::Circle(FP::_0_50);
    return spec;
}

// A match on `mapFile` with the mode `Mode`; the mode asset and its specs are
// added before the frame is made, so tests tune the mode first through `mode`.
template <typename Mode>
struct ModeMatch {
    // The order of these members matters. The frame is declared after the assets, context, log and
    // services it works with, so it is destroyed before them.
    AssetDatabase assets;
    FrameContext context;
    RuntimeConfig config;
    RecordingLog log;
    FakeServices services;
    // A non-owning pointer to the mode. It stays usable after Start, because moving the owning
    // pointer into the database doesn't move the object.
    Mode* mode = nullptr;
    std::unique_ptr<Mode> pendingMode = std::make_unique<Mode>();
    std::vector<ItemSpecLink> specLinks;
    std::unique_ptr<Frame> frame;
    BakedMap baked;

    // Registers the baked spawners and a map asset that refers to them by guid, and fills in the
    // configuration. There is no frame yet, so a derived fixture can still tune the mode and add
    // specs.
    explicit ModeMatch(const std::string& mapFile, int players = 6) {
        baked = BakeTextMap(ReadMapText(mapFile), mapFile);
        // The database gets a copy, which leaves baked intact for tests that compare positions and
        // counts with it.
        auto data = std::make_unique<SpawnersData>(baked.spawners);
        AddAsset(assets, std::move(data), "spawners");
        auto map = std::make_unique<MapAsset>();
        map->UserAsset.Guid = "spawners";
        AddAsset(assets, std::move(map), "map");
        mode = pendingMode.get();
        // A fixed seed makes random choices repeat from run to run.
        config.Seed = 99;
        config.Map.Guid = "map";
        context.PlayerCount = players;
        context.Assets = &assets;
    }

    // Registers a spec under the next guid, "item-0", then "item-1" and so on, and links it to the
    // mode. It must run before Start, which empties pendingMode. The database returns a const
    // reference; the object itself was created non-const, so casting that away lets a test go on
    // tuning the spec.
    template <typename Spec>
    Spec& AddSpec(std::unique_ptr<Spec> spec) {
        const std::string guid = "item-" + std::to_string(specLinks.size());
        Spec& added = const_cast<Spec&>(AddAsset(assets, std::move(spec), guid));
        specLinks.push_back({guid});
        pendingMode->itemsInMaps.push_back({guid});
        return added;
    }

    // Adds the mode, makes the frame and fills the map as the controller's start does.
    Frame& Start() {
        // Gives up ownership of the mode, so Start can run only once per match and AddSpec can't
        // follow it.
        AddAsset(assets, std::move(pendingMode), "mode");
        FrameSetup setup;
        setup.runtimeConfig = &config;
        setup.log = &log;
        setup.modeServices = &services;
        frameSetup = setup;
        frame = std::make_unique<Frame>(context, frameSetup);
        frame->Global().gameController._gameData = RefOf<BaseGameData>(mode);
        const SpawnersData* data = assets.FindByGuid<SpawnersData>("spawners");
        mode->OnSpawnAllEnvirInMap(*frame, *data);
        mode->OnInit(*frame);
        return *frame;
    }

    // Needs the frame made by Start. Health is 1000 of 1000 and takenFromMap is 100, the round
    // figures that the expected values in the tests are worked out from.
    Hero& AddHero(TeamId team, int index, bool bot = false) {
        Hero* h = NotNull(frame->CreateHero());
        h->Fields.TeamId = team;
        h->Fields.index = index;
        h->Fields.IsBot = bot;
        h->EntityHealthComponent.MaxHealth = FP::FromInt(1000);
        h->EntityHealthComponent.CurrentHealth = FP::FromInt(1000);
        h->HeroUpgrade.takenFromMap = FP::FromInt(100);
        h->HeroStats.tempBonus.Init();
        // Comes last because the start position depends on the team and index set above.
        mode->SetInitialHeroPosition(*frame, *h);
        return *h;
    }

    // Runs the mode's own hooks and no item system, so tests set item flags or call Touch
    // themselves. The state is read after the logic update, which means the zone logic already
    // runs in the tick that enters PLAYING.
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            mode->GameLogicUpdate(*frame);
            if (frame->Global().gameController.State == GameState::PLAYING) mode->OnUpdateBasezoneLogic(*frame);
            for (auto h = frame->GetAllHeroes(false); h.Next();) {
                if (h.Current->HeroStats.IsDie) mode->OnHeroRespawnLogic(*frame, *h.Current);
            }
        }
    }
    // Ticks until `seconds` have passed by the frame's own (truncated) tick length.
    int TicksFor(int seconds) const {
        const int64_t dt = context.DeltaTime.RawValue;
        // Division rounded up on raw values. If a second were 100 and a tick 33, this gives (100 +
        // 32) / 33 = 4 ticks, because 3 ticks would reach only 99.
        return static_cast<int>((FP::FromInt(seconds).RawValue + dt - 1) / dt);
    }

    // Skips the phases before play and sets the countdown to the full playing time. A test that
    // needs a later moment lowers currentTimeStartGame afterwards.
    void SetPlaying() {
        frame->Global().gameController.State = GameState::PLAYING;
        frame->Global().gameController.currentTimeStartGame = mode->PlayingTime;
    }

    // Collects a dynamic or static item for the hero as the item systems do.
    template <typename Item>
    void Touch(Item& item, Hero& hero) {
        // The spec comes from the item itself, so one template serves static and dynamic items.
        // Neither distance nor flags are checked here; refusing an item is up to the spec's
        // collect code.
        const ItemSpec* spec = frame->FindAsset(item.ItemInfo._itemSpec);
        if (!spec) throw std::runtime_error("item without spec");
        spec->OnHeroCollectItem(*frame, item.ItemInfo, hero, item.EntityRef());
    }

    // Gathers the pointers before returning, so a caller can change or destroy entities while it
    // walks the result. Hidden and collected items are included unless the predicate drops them.
    template <typename T, typename Pred>
    std::vector<T*> All(Pred pred) {
        std::vector<T*> out;
        for (auto it = frame->GetAll<T>(false); it.Next();) {
            if (pred(*it.Current)) out.push_back(it.Current);
        }
        return out;
    }
    // Items flagged isDestroy are left out, so this counts what stands on the map and not the
    // slots in use.
    std::vector<BaseItemDynamic*> DynamicItemsOf(ItemType type) {
        return All<BaseItemDynamic>([&](BaseItemDynamic& i) {
            const ItemSpec* s = frame->FindAsset(i.ItemInfo._itemSpec);
            return s && s->ItemType == type && !i.ItemInfo.isDestroy;
        });
    }

private:
    FrameSetup frameSetup;
};

}  // namespace Lockstep::test
