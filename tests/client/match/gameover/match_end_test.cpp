#include <gtest/gtest.h>

#include "client/app/screen_types.h"
#include "client/data/config/tables/table_files.h"
#include "client/data/save/hero_choices.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gameover/battle_end/game_over_screen.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/hud/scores/my_streak_score.h"
#include "client/match/match_scene.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/ui_text.h"
#include "sim/combat/hero/hero_common.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "tests/client/match/gameover/game_over_world.h"
#include "tests/client/ui_kit/run_services.h"

namespace Game {
namespace {

TEST(DamageSources, DamageGoesToTheWeaponTheFuryOrTheSkillThatDealtIt) {
    PlayerScoreModel model;
    model.skillFury = 30;
    model.skill1 = 12;
    model.skill2 = 7;
    model.DoDealDamage(100, static_cast<int32_t>(Lockstep::SkillType::WEAPON_SKILL));
    model.DoDealDamage(40, 30);
    model.DoDealDamage(25, 12);
    model.DoDealDamage(9, 7);
    EXPECT_EQ(model.questData.weaponDamage, 100);
    EXPECT_EQ(model.questData.furyDamage, 40);
    EXPECT_EQ(model.questData.skill_1Damage, 25);
    EXPECT_EQ(model.questData.skill_2Damage, 9);
    EXPECT_EQ(model.questData.TotalDamage(), 174);
    EXPECT_EQ(model.questData.SkillDamage(), 74);
    EXPECT_EQ(model.dealDamage, 174);
}

// The end of a real offline match.
class MatchEndTest : public GameTest::GameOverWorld {
protected:
    MatchEndTest() : GameOverWorld("match-end") {}

    // The game's own screens, from the built layouts, theme, sprites and English texts, for the game-over
    // manager to load into the test's scene.
    struct ShippedScreens {
        explicit ShippedScreens(MatchEndTest& test)
            : services{test.scene}, texts(Base::ReadJson<TextFile>(test.bundles.Read("texts/en.json"))) {
            AddScreenTypes(types, services.screen);
            env.theme = Base::ReadJson<Engine::Theme>(test.bundles.Read("ui/theme.json"));
            env.sprite = test.sprites.LayoutLookup();
            env.text = [this](std::string_view key) { return FindText(texts, key); };
            setup.screens.loadScreen = [this, &test](const std::string& name) -> Engine::Object& {
                const std::string path = "ui/layouts/" + name + ".json";
                return Engine::LoadLayout(test.scene, nullptr, Base::ParseJson(test.bundles.Read(path)), types, env,
                                          path);
            };
        }
        ShippedScreens(const ShippedScreens&) = delete;
        ShippedScreens& operator=(const ShippedScreens&) = delete;

        Engine::LayoutTypes types;
        GameTest::RunServices services;
        Engine::LayoutEnv env;
        const TextFile texts;
        // What the manager is prepared with: these screens.
        GameOverManager::Setup setup;
    };
};

TEST_F(MatchEndTest, TheHitsAndScoresOfAMatchAreCountedForEveryHero) {
    auto match = std::make_unique<MatchScene>(scene, display, bundles, MatchChoice{}, log);
    GameOverManager& over = PrepareOver(*match);
    Play(45.0);
    match->Controller().OnGameOverState();
    ASSERT_TRUE(over.Data());

    int32_t dealt = 0, taken = 0;
    for (const PlayerScoreModel& model : over.Data()->baseScoreMode->DicPlayerScore()) {
        EXPECT_EQ(model.dealDamage, model.questData.TotalDamage()) << model.playerName;
        dealt += model.questData.TotalDamage();
        taken += model.questData.totalDamageTaken;
    }
    EXPECT_GT(dealt, 0) << "45 s of bots fighting deal damage";
    // Every dealt hit was taken by somebody; the whole numbers of each hero's sums may lose a point each.
    EXPECT_LE(dealt, taken + 12);

    // The experience shown is what each hero's levels needed, as the simulation levelled it up, plus what it holds
    // toward the next; the progress only passes through a float, so a point may be lost.
    Lockstep::Frame& frame = *match->Controller().CurrentFrame();
    const Lockstep::BaseGameData* data = Lockstep::GameModeData(frame);
    ASSERT_TRUE(data);
    int32_t levelledUp = 0, deaths = 0;
    for (auto it = frame.GetAllHeroes(false); it.Next();) {
        const Lockstep::HeroUpgrade& upgrade = it.Current->HeroUpgrade;
        const PlayerScoreModel* model = over.Data()->baseScoreMode->GetPlayerScoreModel(PlayerIdOf(*it.Current));
        ASSERT_NE(model, nullptr);
        // Kills, deaths, assists and stars are the final frame's, counted by the simulation.
        const Lockstep::HeroScore& score = it.Current->HeroScore;
        EXPECT_EQ(model->killCount, score.Kill) << model->playerName;
        EXPECT_EQ(model->deadCount, score.Death) << model->playerName;
        EXPECT_EQ(model->assistCount, score.Assist) << model->playerName;
        EXPECT_EQ(model->totalStar, score.totalStar) << model->playerName;
        EXPECT_EQ(model->star, score.currentStars) << model->playerName;
        deaths += score.Death;
        const int32_t level = upgrade.Level.AsInt32();
        int32_t passed = 0;
        for (int32_t k = 0; k + 1 < level; ++k) passed += data->ExpLevel.at(static_cast<size_t>(k)).AsInt32();
        EXPECT_EQ(model->levelCur, level);
        EXPECT_NEAR(model->totalExpTaked, passed + upgrade.Exp.AsInt32(), 1) << model->playerName;
        if (level >= 3) ++levelledUp;
    }
    EXPECT_GT(levelledUp, 0) << "45 s of fighting take somebody past level 2";
    EXPECT_GT(deaths, 0) << "45 s of fighting knock somebody out";
}

// On local data the result screen counts the match in the player's match record and nowhere else: the rating
// prompt's count and last result are the backend's data.
TEST_F(MatchEndTest, ALocalDataMatchCountsOnlyInTheMatchRecord) {
    auto match = std::make_unique<MatchScene>(scene, display, bundles, MatchChoice{}, log);
    ShippedScreens screens(*this);
    GameOverManager& over = PrepareOver(*match, std::move(screens.setup));
    const int32_t battles = user.GetMainPlayer().playerMatch.battle;
    Play(20.0);
    match->Controller().OnGameOverState();
    Play(GameOverManager::kEndEffectSeconds + 0.5);
    ASSERT_NE(over.ResultScreen(), nullptr) << "the result screen is up";
    EXPECT_EQ(user.GetMainPlayer().playerMatch.battle, battles + 1);
    EXPECT_FALSE(user.lastBattleResult.has_value());
    EXPECT_EQ(user.battlesCountToRating, 0);
}

// The result screen tells the trophies the battle end credited: a player who holds fewer trophies than a loss
// takes sees what was taken, not what the place's table would give.
TEST_F(MatchEndTest, TheResultScreenTellsTheCreditedTrophiesNotTheTables) {
    // The shown text and the change credited.
    auto shownTrophy = [&]() -> std::optional<std::pair<std::string, int32_t>> {
        user.GetMainPlayer().totalTrophie = 10;
        MatchChoice choice;
        choice.mode = Lockstep::InGameMode::KING;
        auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
        ShippedScreens screens(*this);
        GameOverManager& over = PrepareOver(*match, std::move(screens.setup));
        Play(20.0);
        match->Controller().OnGameOverState();
        Play(GameOverManager::kEndEffectSeconds + 0.5);
        if (!over.ResultScreen() || !over.Data()) return std::nullopt;
        const std::optional<RewardBattleEnd> reward = battleEnd->GetRewardBattleEnd(over.Data()->matchId);
        if (!reward) return std::nullopt;
        for (Engine::UiText* text : over.ResultScreen()->Owner().GetAllInChildren<Engine::UiText>(true))
            if (text->Owner().Name() == "txtTrophy") return std::make_pair(text->text, reward->trophieChange);
        return std::nullopt;
    };
    const auto shown = shownTrophy();
    ASSERT_TRUE(shown);
    EXPECT_GE(shown->second, -10) << "no more is taken than the player holds";
    EXPECT_EQ(shown->first, std::to_string(shown->second)) << "king tells the credited change, unsigned";
}

// The kill feed's longest runs reach each player's score at the end: what the triple and mega kill titles go by.
TEST_F(MatchEndTest, TheKillFeedsStreaksAreScoredAtTheEnd) {
    auto match = std::make_unique<MatchScene>(scene, display, bundles, MatchChoice{}, log);
    GameOverManager::Setup setup;
    MyStreakScore triple;
    for (int i = 0; i < 3; ++i) triple.AddStreak();
    uint8_t asked = 0;
    setup.streakOf = [&](uint8_t id) {
        ++asked;
        return id == match->Controller().localPlayer->playerID ? triple : MyStreakScore{};
    };
    GameOverManager& over = PrepareOver(*match, std::move(setup));
    Play(20.0);
    match->Controller().OnGameOverState();
    ASSERT_TRUE(over.Data());
    const PlayerScoreModel* mine = over.Data()->baseScoreMode->GetMainData();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->maxConsecutiveKill, 3);
    EXPECT_EQ(mine->maxStreakKill, 3);
    EXPECT_EQ(asked, over.Data()->baseScoreMode->DicPlayerScore().size()) << "every player is asked";
}

// Names are only shown: with every participant named alike, the local player is still the hero of its own
// player slot, and the only main player of the table.
TEST_F(MatchEndTest, AmongNamesakesTheLocalPlayerIsTheHeroOfItsSlot) {
    MatchChoice choice;
    choice.playerName = "Twin";
    auto match = std::make_unique<MatchScene>(scene, display, bundles, choice, log);
    Play(14.0);
    Lockstep::Frame* frame = match->Controller().CurrentFrame();
    ASSERT_TRUE(frame && match->Manager().Match());
    Lockstep::RuntimeConfig config = match->Manager().Match()->Config();
    ASSERT_GE(config.bots.size(), 2u);
    for (auto* list : {&config.players, &config.bots})
        for (Lockstep::RuntimePlayer& p : *list) p.PlayerName = "Twin";
    const int32_t slot = match->Controller().localPlayerIndex;
    for (auto mode : {Lockstep::InGameMode::TEAM_COLLECT_STAR, Lockstep::InGameMode::SOLO_SURVIVAL}) {
        std::unique_ptr<BaseScoreMode> scores = MakeScoreMode(mode);
        AddPlayersFromFrame(*scores, *frame, slot, config);
        int mains = 0;
        for (const PlayerScoreModel& model : scores->DicPlayerScore()) {
            EXPECT_EQ(model.playerName, "Twin");
            if (!model.isMainPlayer) continue;
            ++mains;
            EXPECT_EQ(model.playerIndex, slot);
            EXPECT_FALSE(model.isBot);
        }
        EXPECT_EQ(mains, 1);
        ASSERT_TRUE(scores->GetMainData());
        EXPECT_EQ(scores->GetMainData()->playerIndex, slot);
    }
}

}  // namespace
}  // namespace Game
