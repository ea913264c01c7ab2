// A small match for the systems' tests: assets for one map, one hero kind and
// a mode whose phase timer counts down and advances the state, rules that
// record what the systems asked of them, and a builder of ticks with
// chosen inputs, player data and commands.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../frame/frame_fixture.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/systems/game_controller_rules.h"
#include "sim/core/systems/match_systems.h"

namespace Lockstep::test {

// Builds a small but complete match in memory and makes its inner calls observable. The fixture
// fills an asset database and a runtime config that refer to each other by Guid, then hands both
// with the fake rules to MatchSystems. The fakes and the scripted mode write the calls they record
// as strings into one shared log, in the order they were made, and tests search it by text. The
// mode drives the states from its countdown, and TickBuilder supplies what each player sends in a
// tick. The fixture has to outlive the matches made from it, because they are given pointers to
// its members.
struct Calls {
    std::vector<std::string> log;
    void Add(std::string call) { log.push_back(std::move(call)); }
    // Compares whole strings, so a call recorded with a slot is found only with that slot: "Init
    // 0" counts neither "Init 1" nor "brain Init 0".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : log) n += c == call;
        return n;
    }
};

// The hero's entity index as text, so that log entries of different heroes can be told apart. It
// need not equal Fields.index: with one player and two bots, the bots have participant indices 1
// and 2 but slots 0 and 1.
inline std::string Slot(const Hero& hero) { return std::to_string(hero._entity._ref._index); }

// The mode: the phase timer of the star modes, heroes placed by their index.
class ScriptedMode final : public BaseGameData {
public:
    // Has to be set before the mode is used, as the overrides below dereference it without a
    // check.
    Calls* calls = nullptr;
    // Can be changed in the middle of a match through MatchFixture::mode.
    FP bonus = FP::_1;

    FP GetBonusScore() const override { return bonus; }
    void SetInitialHeroPosition(Frame&, Hero& hero) const override {
        // Index 3 is placed at (3, 0), so heroes with different indices start on different points.
        hero.Transform2D.Position = {FP::FromInt(hero.Fields.index), FP::_0};
    }
    void GameLogicUpdate(Frame& f) const override {
        GameController& gc = f.Global().gameController;
        // Without this return the countdown would go on below zero and ask for a further state in
        // each tick.
        if (gc.State == GameState::GameOver) return;
        gc.currentTimeStartGame = gc.currentTimeStartGame - f.DeltaTime();
        // The timer rarely lands on zero exactly, so the comparison includes negative values. With
        // raw 1092 per tick and raw 65536 per second, 16 are left after 60 ticks and the 61st
        // brings the timer to -1076.
        if (gc.currentTimeStartGame <= FP::_0) GameControllerRules::ChangeNextState(f);
    }
    void OnHeroDeathGameModeLogic(Frame&, Hero& dead, Hero&) const override { calls->Add("mode death " + Slot(dead)); }
    void OnHeroRespawnLogic(Frame&, Hero& hero) const override { calls->Add("mode respawn " + Slot(hero)); }
    void OnUpdateBasezoneLogic(Frame&) const override { calls->Add("mode basezone"); }
    void OnCreateBasezone(Frame&, BaseZone&, const Spawner&) const override {}
    void OnSpawnAllEnvirInMap(Frame&, const SpawnersData&) const override { calls->Add("mode map"); }
};

// Defines an override that does nothing but log its own name. The parameter list is variadic
// because its commas would otherwise split it into several macro arguments. A class using this
// needs a member called calls, and override makes the compiler reject a signature that differs
// from the base class.
#define FAKE_HERO_RULE(Name, ...) \
    void Name(__VA_ARGS__) const override { calls->Add(#Name); }

// Records each call; control hand-back and idle reset do what the systems rely on.
class FakeHeroRules final : public HeroRules {
public:
    Calls* calls = nullptr;

    void Init(Frame&, Hero& hero, TeamId) const override { calls->Add("Init " + Slot(hero)); }
    FAKE_HERO_RULE(UpdateMove, Frame&, Hero&, FP)
    FAKE_HERO_RULE(UpdateRotationOnly, Frame&, Hero&, FP, FP)
    FAKE_HERO_RULE(BotUpdateMove, Frame&, Hero&, FPVector2)
    FAKE_HERO_RULE(UpdateRotationOnlyByDirection, Frame&, Hero&, FPVector2, FP)
    FAKE_HERO_RULE(ForceHeroMove, Frame&, Hero&)
    void ResetControlByBot(Frame& f, Hero& hero) const override {
        // Unlike the purely recorded rules, this one changes the hero: both bot flags are cleared,
        // the brain is given back to the frame and the idle time starts again. A player whose data
        // arrives after a placeholder was spawned takes over the hero through this call.
        calls->Add("ResetControlByBot " + Slot(hero));
        hero.Fields.IsBot = false;
        hero.Fields.WasControlledByBot = false;
        f.DestroyQHeroBrain(hero.Fields.BrainInControl);
        ResetAFKTime(hero);
    }
    void ResetAFKTime(Hero& hero) const override {
        // Logs nothing, so a reset is seen in the fields themselves: the button tests set AfkTime
        // to 1 and look for 0 after the tick.
        hero.Fields.AfkTime = FP::_0;
        hero.Fields.WasWarned = false;
        hero.Fields.WasWarned2ndTime = false;
    }
    FAKE_HERO_RULE(ForceMoveReset, Hero&)
    FAKE_HERO_RULE(UpdateTimeForAssist, Frame&, Hero&)
    bool IsEnemyTeam(const Hero& a, const Hero& b) const override {
        // A hero is not its own enemy, which needs the address check because of the last
        // condition: heroes of TeamId::NONE are enemies of each other. BLUE and BLUE are not
        // enemies, BLUE and RED are, and so are two different heroes of NONE.
        return &a != &b && (a.Fields.TeamId != b.Fields.TeamId || a.Fields.TeamId == TeamId::NONE);
    }
    FAKE_HERO_RULE(StatsInit, Frame&, Hero&, const HeroStatsData*, HeroUpgradeEquipment, int32_t)
    void StatsReset(Frame&, Hero& hero) const override {
        calls->Add("StatsReset");
        // The other stats rules here only log, so movement is allowed at this point. IsCanFire is
        // not touched, and a test that fires has to set it itself.
        hero.HeroStats.IsCanMove = true;
    }
    void InitUpgradeEquipment(Frame&, Hero& hero, const HeroStatsData*, HeroUpgradeEquipment,
                              int32_t level) const override {
        // The level is part of the entry so that tests can check what is passed on: a participant
        // with heroLevel 3 shows up as level 2.
        calls->Add("InitUpgradeEquipment " + Slot(hero) + " level " + std::to_string(level));
    }
    FAKE_HERO_RULE(ApplyUpgradeForLate, Frame&, Hero&)
    FAKE_HERO_RULE(StatsUpdate, Frame&, Hero&)
    FAKE_HERO_RULE(UpdateTimeInvisible, Frame&, Hero&)
    FAKE_HERO_RULE(CheckSensor, Frame&, Hero&)
    FAKE_HERO_RULE(CheckInvisible, Frame&, Hero&)
    FAKE_HERO_RULE(AttrInit, Frame&, Hero&)
    FAKE_HERO_RULE(AttrUpdate, Frame&, Hero&)
    FAKE_HERO_RULE(AttrEffectsUpdate, Frame&, Hero&)
    FAKE_HERO_RULE(AddAttrEffect, Frame&, Hero&, const AttrEffectData&)
    FAKE_HERO_RULE(WeaponInit, Frame&, Hero&)
    FAKE_HERO_RULE(WeaponReset, Frame&, Hero&)
    FAKE_HERO_RULE(WeaponUpdate, Frame&, Hero&)
    FAKE_HERO_RULE(PrepareFire, Frame&, Hero&)
    FAKE_HERO_RULE(PlayerFireBullet, Frame&, Hero&, FPVector2)
    FAKE_HERO_RULE(CanclePrepare, Frame&, Hero&)
    void FinishOneTrigger(Frame&, Hero& hero) const override {
        calls->Add("FinishOneTrigger " + Slot(hero));
        // The one weapon field this fake changes. PrepareFire and CanclePrepare leave the weapon
        // alone, so tests set the charging state by hand.
        hero.Weapon.IsFiring = false;
    }
    FAKE_HERO_RULE(SkillButtonsInit, Frame&, Hero&, SkillType, SkillType, uint8_t, uint8_t)
    FAKE_HERO_RULE(InitFurry, Frame&, Hero&, const FuryInfo&, uint8_t)
    FAKE_HERO_RULE(SkillButtonUpdate, Frame&, Hero&, int32_t)
    void ActiveButtonSkill(Frame&, Hero&, int32_t button, FPVector2) const override {
        // The button number is logged, but not the hero or the point. UpgradeButtonSKill below
        // logs its name alone, so its button cannot be read from the log.
        calls->Add("ActiveButtonSkill " + std::to_string(button));
    }
    FAKE_HERO_RULE(RefreshSkill, Frame&, Hero&, int32_t)
    FAKE_HERO_RULE(OnGameStartFurySkill, Frame&, Hero&)
    FAKE_HERO_RULE(HeroUpgradeInit, Frame&, Hero&)
    FAKE_HERO_RULE(UpgradeFurrySKill, Frame&, Hero&)
    FAKE_HERO_RULE(UpgradeButtonSKill, Frame&, Hero&, int32_t)
    FAKE_HERO_RULE(OnAddKillScore, Frame&, Hero&, Hero&)
};

class FakeSkillRules final : public SkillRules {
public:
    Calls* calls = nullptr;
    FAKE_HERO_RULE(CastingSkill, Frame&, Hero&, const SkillData&, Skill&, FP)
    FAKE_HERO_RULE(Update, Frame&, Skill&)
    FAKE_HERO_RULE(DeActiveSkill, Frame&, Skill&)
    FAKE_HERO_RULE(UpdatePiece, Frame&, SkillPiece&)
    FAKE_HERO_RULE(BombUpdate, Frame&, BoomEntity&)
    FAKE_HERO_RULE(BombTriggerWithOther, Frame&, BoomEntity&)
};

class FakeBotRules final : public BotRules {
public:
    Calls* calls = nullptr;
    // The "brain" prefix keeps these entries apart from the hero rules' Init entries, which go to
    // the same log with the same slots.
    void Init(Frame&, Hero& hero, QHeroBrain&) const override { calls->Add("brain Init " + Slot(hero)); }
    void Update(Frame&, QHeroBrain&, Hero& hero) const override { calls->Add("brain Update " + Slot(hero)); }
    FAKE_HERO_RULE(OnGameOver, Frame&, Hero&, QHeroBrain&)
    FAKE_HERO_RULE(OnPlayerSpawn, Frame&, Hero&, QHeroBrain&)
    FAKE_HERO_RULE(InitListInfo, Frame&, Hero&, QHeroBrain&)
    FAKE_HERO_RULE(InitEnemyInfo, Frame&, Hero&, EnemyInformation&)
    FAKE_HERO_RULE(InitFSM, QHeroBrain&)
};

#undef FAKE_HERO_RULE

struct MatchLog final : SimLog {
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    // The message is copied into a string, as the characters behind a view may be gone after the
    // call.
    void Error(std::string_view message) override { errors.emplace_back(message); }
    void Info(std::string_view message) override { infos.emplace_back(message); }
};

inline RuntimePlayer Participant(int32_t index, TeamId team, bool bot) {
    RuntimePlayer p;
    p.index = index;
    p.teamId = team;
    p.isBot = bot;
    p.BotLevel = bot ? BotLevel::BRONZE : BotLevel::TUTORIAL;
    // The same level for everyone, so data built here agrees with the config's level until a test
    // changes it.
    p.heroLevel = 3;
    return p;
}

struct MatchFixture {
    // The rules and the mode point here, and the context points to assets. A fixture therefore has
    // to stay where it was built: a copy would still refer to the members of the first one.
    Calls calls;
    AssetDatabase assets;
    FrameContext context;
    RuntimeConfig config;
    MatchLog log;
    FakeHeroRules heroRules;
    FakeSkillRules skillRules;
    FakeBotRules botRules;
    ScriptedMode* mode = nullptr;

    explicit MatchFixture(InGameMode gameMode = InGameMode::TEAM_COLLECT_STAR, int players = 2, int bots = 2,
                          bool withBotAgent = true) {
        heroRules.calls = skillRules.calls = botRules.calls = &calls;
        auto modeAsset = std::make_unique<ScriptedMode>();
        modeAsset->calls = &calls;
        modeAsset->gameMode = gameMode;
        // The four delays add up to 11 seconds before play starts. They all differ, so a test of
        // the tick numbers notices when one delay is used in place of another.
        modeAsset->beforeLoadingDelay = FP::_1;
        modeAsset->beforeStartDelay = FP::_2;
        modeAsset->beforePlayingDelay = FP::FromInt(3);
        modeAsset->WaitToPlayingDelayTime = FP::FromInt(5);
        modeAsset->PlayingTime = FP::FromInt(60);
        // The database takes ownership, so mode is valid as long as assets is. The cast lets tests
        // change bonus after the asset was stored; the object itself was not created const, so
        // writing to it is allowed.
        mode = const_cast<ScriptedMode*>(&test::AddAsset(assets, std::move(modeAsset), "mode-star"));
        test::AddAsset(assets, std::make_unique<SpawnersData>(), "spawners-arena");
        auto map = std::make_unique<MapAsset>();
        // The links run by Guid from the config to the map and on to the spawners, and likewise
        // from the hero config to its stats. A renamed Guid has to be changed at both ends.
        map->UserAsset.Guid = "spawners-arena";
        test::AddAsset(assets, std::move(map), "map-arena");
        test::AddAsset(assets, std::make_unique<HeroStatsData>(), "stats-hero");
        auto hero = std::make_unique<HeroConfig>();
        hero->statsData.Guid = "stats-hero";
        test::AddAsset(assets, std::move(hero), "hero-config");
        // Without this asset, Match() throws as soon as the config contains a bot.
        if (withBotAgent) test::AddAsset(assets, std::make_unique<NavMeshAgentConfig>(), "agent-bot", "bot_agent1");
        // Stand-ins for the bots' state assets, which the start looks up by path.
        test::AddAsset(assets, std::make_unique<EntityPrefab>(), "state-idle", "fsmstateidle");
        test::AddAsset(assets, std::make_unique<EntityPrefab>(), "state-perform", "fsmstateperform");

        config.Seed = 77;
        config.Map.Guid = "map-arena";
        config.gameConfig.Guid = "mode-star";
        config.heroConfigs.push_back({"hero-config"});
        for (int i = 0; i < players; ++i)
            config.players.push_back(Participant(i, i % 2 ? TeamId::RED : TeamId::BLUE, false));
        // Bots continue the players' indices but start again with BLUE. With two players and two
        // bots, bot 2 is BLUE and bot 3 RED; with one player, bot 1 is BLUE just like player 0.
        for (int i = 0; i < bots; ++i) {
            config.bots.push_back(Participant(players + i, i % 2 ? TeamId::RED : TeamId::BLUE, true));
        }
        config.countPlayer = static_cast<uint8_t>(players);
        config.countBot = static_cast<uint8_t>(bots);
        // Bots are not counted here, as they send no input. A TickBuilder for this match is given
        // the same number.
        context.PlayerCount = players;
        context.Assets = &assets;
    }

    MatchSetup Setup() {
        MatchSetup setup;
        setup.Config = &config;
        setup.Rules = {&heroRules, &skillRules, &botRules};
        setup.Log = &log;
        return setup;
    }

    // Reads the config as it stands at the call, so a test that spoils an entry does so first.
    std::unique_ptr<MatchSystems> Match() { return std::make_unique<MatchSystems>(Setup(), assets); }
};

// One tick's inputs, player data and commands, built up before Simulate.
struct TickBuilder {
    TickInput tick;

    // The number of players has to cover each index used later, as the setters below index Players
    // without a bounds check.
    TickBuilder(int32_t number, int players) {
        tick.Tick = number;
        tick.Players.resize(static_cast<size_t>(players));
    }
    TickBuilder& Move(int player, int16_t angle) {
        Input input{};
        input.angleToMove = angle;
        return With(player, input);
    }
    // Replaces the player's whole record, so a Move after a With drops the buttons given before.
    // Move itself ends up here with every field but the angle at its default.
    TickBuilder& With(int player, const Input& input) {
        BitStream s;
        Input::Write(s, input);
        tick.Players[static_cast<size_t>(player)].Record = s.Bytes();
        return *this;
    }
    // Four bytes with the actor number follow the player data, lowest byte first: actor 1 is
    // appended as 1, 0, 0, 0.
    TickBuilder& Data(int player, const RuntimePlayer& data, int32_t actor = 1) {
        std::vector<uint8_t> bytes = data.ToByteArray();
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(actor >> shift));
        tick.Players[static_cast<size_t>(player)].Data = bytes;
        return *this;
    }
    // Commands travel in the same Data field as player data and are told apart by the flag, so a
    // player can send one or the other in a tick. The flag is added to those already set.
    TickBuilder& Command(int player, std::vector<uint8_t> bytes) {
        tick.Players[static_cast<size_t>(player)].Data = std::move(bytes);
        tick.Players[static_cast<size_t>(player)].Flags =
            tick.Players[static_cast<size_t>(player)].Flags | InputFlags::Command;
        return *this;
    }
    // Overwrites the flags where Command adds to them, so calling this after Command loses the
    // command mark. The record and the data stay as they are.
    TickBuilder& Absent(int player) {
        tick.Players[static_cast<size_t>(player)].Flags = InputFlags::PlayerNotPresent;
        return *this;
    }
};

}  // namespace Lockstep::test
