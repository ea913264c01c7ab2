#include "client/match/gameover/game_over_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "client/ads/ads.h"
#include "client/data/config/avatar_configs.h"
#include "client/data/save/play_with_bots.h"
#include "client/home/home.h"
#include "client/match/controls/camera/world_camera.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gameover/battle_end/battle_end_leaderboard.h"
#include "client/match/gameover/battle_end/game_over_screen.h"
#include "client/match/gameover/battle_end/player_info_battle.h"
#include "client/match/gameover/battle_end/reward_screen.h"
#include "client/match/gameover/like_exchange.h"
#include "client/match/gameover/world_game_over.h"
#include "client/match/room/realtime_manager.h"
#include "client/match/view/player_entity.h"
#include "client/social/social.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/lockstep/runner/runner.h"
#include "platform/realtime/room_client.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/game_controller_rules.h"

namespace Game {

namespace {

// The camera pulls back this much over the end effect.
constexpr float kEndZoom = 1.4f;

// The main player's place in the league with its division's name in `texts`.
ArenaMedalData NamedMedal(const LocalizationMgr* texts, const Rules::ArenaConfig& league, const MainPlayer& player) {
    ArenaMedalData medal = ParseToArenaMedal(league, player);
    medal.GetDivisionName(texts, league);
    return medal;
}

}  // namespace

GameOverManager::GameOverManager() = default;
GameOverManager::~GameOverManager() = default;

void GameOverManager::Prepare(Setup setup) {
    if (!setup.controller || !setup.manager || !setup.battleEnd || !setup.screens.loadScreen)
        throw std::invalid_argument("the end of the match needs its controller, manager, report and screens");
    setup_ = std::move(setup);
    setup_.controller->OnGameOver.Connect(*this, [this] { OnGameOverState(); });
}

void GameOverManager::OnGameOverState() {
    if (ended_) return;
    ended_ = true;
    // Whatever the scoring finds, the match is over: a later start must not take it for one to go back into.
    if (setup_.record.clearRoomStatus) setup_.record.clearRoomStatus();
    Lockstep::Frame* frame = setup_.controller->CurrentFrame();
    Lockstep::MatchAssembly* match = setup_.manager->Match();
    if (!frame || !match) {
        Base::Log::Error("the match ended without a frame to score it from");
        return;
    }
    mode_ = match->Mode();
    partyMode_ = setup_.party ? setup_.party->gameMode() : PartyModeOf(mode_);
    std::shared_ptr<BaseScoreMode> scores = MakeScoreMode(mode_);
    if (!scores) {
        Base::Log::Error("no score table for the mode {}", Base::EnumToString(mode_));
        return;
    }
    const int32_t localSlot = setup_.controller->localPlayerIndex;
    AddPlayersFromFrame(*scores, *frame, localSlot, match->Config());
    for (const PlayerScoreModel& model : scores->DicPlayerScore()) {
        PlayerScoreModel& scored = *scores->GetPlayerScoreModel(model.playerID);
        if (setup_.questOf) scored.questData = setup_.questOf(model.playerID);
        if (setup_.streakOf) {
            const MyStreakScore streak = setup_.streakOf(model.playerID);
            scored.AddMaxConsecutiveKill(streak.MaxConsecutiveKill());
            scored.AddkillStreak(streak.MaxStreakCount());
        }
    }
    // The local hero's view counted its shots, casts and level timings.
    if (const PlayerScoreModel* mine = scores->GetMainData(); mine && setup_.controller->localPlayer)
        scores->GetPlayerScoreModel(mine->playerID)->breakDownData = setup_.controller->localPlayer->breakDown;
    damage_.AddTo(*scores, *frame);
    damage_.Stop();
    const Lockstep::GameScore& teamScore = frame->Global().gameController.gameScore;
    scores->UpdateScore(Lockstep::TeamId::BLUE, teamScore.teamBlueScore.AsInt32());
    scores->UpdateScore(Lockstep::TeamId::RED, teamScore.teamRedScore.AsInt32());
    scores->UpdateAssistScoreBattleEnd(*frame);
    if (auto* team = dynamic_cast<TeamSuperStarScoreMode*>(scores.get())) team->SetKingRanks(setup_.kingRank);

    const PlayerScoreModel* main = scores->GetMainData();
    const Lockstep::TeamId team = main ? main->teamID : setup_.controller->localTeam;
    const BattleEndResult result = scores->GetResultEndGame(team);
    scores->ParseAndCheckCollection(result);
    main = scores->GetMainData();

    ApplicationUser& user = setup_.battleEnd->User();
    const MainPlayer& player = user.GetMainPlayer();
    GameOverData data;
    data.result = result;
    data.teamId = team;
    data.baseScoreMode = scores;
    // A live match is known by its room's unique name; offline there is none, so by the player and the
    // battle's number.
    const Realtime::RoomInfo* room = setup_.live.room ? setup_.live.room->CurrentRoom() : nullptr;
    const std::string liveKey = room && setup_.live.matchKey ? setup_.live.matchKey() : std::string();
    liveMatch_ = !liveKey.empty();
    data.matchId = liveMatch_ ? liveKey : fmt::format("{}-{}", player.id, player.playerMatch.battle + 1);
    gameOverData_ = std::make_shared<const GameOverData>(data);
    user.gameOverData = gameOverData_;

    if (main) {
        const double multiplier = Lockstep::GameControllerRules::GetBonusScore(*frame).AsDouble();
        // Account ids go by the hero's player slot, never by its shown name, which a namesake or a bot shares.
        BattleLogModel log = scores->ParseBattleLog(
            [&](int32_t slot) {
                if (slot == localSlot) return player.id;
                return setup_.live.accountOfSlot ? setup_.live.accountOfSlot(slot) : std::string();
            },
            multiplier);
        log.matchId = data.matchId;
        log.result = result;
        log.heroType = main->heroType;
        log.teamOfMain = static_cast<int32_t>(main->teamID);
        log.isMasterClient = !room || setup_.live.room->IsMasterClient();
        log.isMVP = main->IsMVP();
        log.timeEndGame = static_cast<int32_t>(user.ServerTime());
        log.time = log.timeEndGame;
        log.hasSuperStar = main->hasSuperStar;
        log.rank = main->Rank;
        if (partyMode_ == GameMode::SPECIAL_EVENT && setup_.party) {
            log.eventId = setup_.party->EventId();
            log.eventType = std::string(Base::EnumToString(setup_.party->EventType()));
        }
        battlesBefore_ = player.playerMatch.battle;
        BattleEndParty booking;
        booking.own = setup_.party ? setup_.party->OwnBattleEndReward(setup_.fakeData) : std::nullopt;
        // Titles are earned in the modes tracked on the boards only.
        if (TracksTitles(partyMode_)) booking.titles = LeaderboardTrackingModel::From(*main);
        if (setup_.party)
            booking.settled = [party = setup_.party, &user](BattleEndResult settled) {
                party->BattleEnded(settled, user);
            };
        setup_.battleEnd->NewBattleEnd(std::move(log), partyMode_, mode_, main->skill1, main->skill2,
                                       std::move(booking));
    } else {
        Base::Log::Error("the local player has no score at the end of the match; no battle end is reported");
    }
    if (const Lockstep::BaseGameData* game = match->Config().gameConfig.Instance(match->Assets()))
        battleSeconds_ = game->PlayingTime.AsFloat();
    // The match is over: its bots may be met in later matches.
    if (setup_.record.botFill) setup_.record.botFill->ReleaseBots();
    if (setup_.record.countFinishedBattle) setup_.record.countFinishedBattle();
    if (setup_.camera) cameraStart_ = setup_.camera->camera.viewHeight;
    effectLeft_ = kEndEffectSeconds;
}

void GameOverManager::OnUpdate() {
    // Hits are counted from the runner's first frames until the end.
    if (!ended_ && !damage_.Listening())
        if (Lockstep::Runner* runner = setup_.controller ? setup_.controller->GetRunner() : nullptr)
            damage_.Listen(runner->Events());
    const PlayAgainTimer::Step step = playAgain_.Advance(static_cast<float>(GetTime().Delta()));
    if (customPlayAgain_ && step != PlayAgainTimer::Step::NONE)
        if (GameOverScreen* result = ResultScreen()) {
            result->SetPlayAgainTimeLeft(playAgain_.TimeLeft());
            // A second after the last: the party is left and the button goes grey.
            if (step == PlayAgainTimer::Step::EXPIRED) {
                LeaveCustomParty(true);
                result->DisablePlayAgain();
            }
        }
    if (effectLeft_ < 0.0f) return;
    effectLeft_ -= static_cast<float>(GetTime().Delta());
    if (setup_.camera) {
        const float done = std::clamp(1.0f - effectLeft_ / kEndEffectSeconds, 0.0f, 1.0f);
        setup_.camera->camera.viewHeight = cameraStart_ * (1.0f + (kEndZoom - 1.0f) * done);
    }
    if (effectLeft_ <= 0.0f) {
        effectLeft_ = -1.0f;
        Show();
    }
}

std::optional<CardProfile> GameOverManager::ProfileOf(const PlayerScoreModel& model) const {
    const MainPlayer& me = setup_.battleEnd->User().GetMainPlayer();
    // The local player's own record is at hand; another player's profile is what the room carried.
    std::optional<ShownProfile> shown = model.profile;
    if (model.isMainPlayer)
        shown = ShownProfile{
            .level = me.level, .arena = me.arena, .star = me.star, .avatar = me.avatar, .avatarFrame = me.avatarFrame};
    if (!shown) return std::nullopt;
    CardProfile profile;
    profile.level = shown->level;
    if (setup_.screens.cosmetics) {
        profile.avatarSprite = setup_.screens.cosmetics->GetAvatarSpriteById(shown->avatar).value_or("");
        profile.frameSprite = setup_.screens.cosmetics->GetAvatarFrameSpriteById(shown->avatarFrame).value_or("");
    }
    if (const Rules::ArenaConfig* league = setup_.battleEnd->League()) {
        ArenaMedalData medal =
            model.isMainPlayer
                ? ParseToArenaMedal(*league, me)
                : ParseToArenaMedal(*league, shown->arena, shown->star * Rules::ArenaConfig::TROPHIE_PER_STAR);
        profile.medalSprite = fmt::format("ui/portraits/props/medal_{}", medal.arena);
        profile.division = medal.GetDivisionName(setup_.screens.texts, *league);
        profile.arenaTrophies = medal.trophieOnArena;
    }
    return profile;
}

void GameOverManager::Show() {
    if (!gameOverData_ || resultScreen_) return;
    const GameOverData& data = *gameOverData_;
    const BaseScoreMode& scores = *data.baseScoreMode;
    const PlayerScoreModel* main = scores.GetMainData();

    GameOverView view;
    view.result = static_cast<int32_t>(data.result);
    if (scores.Type() == ScoreByType::SCORE_TEAM_TYPE && mode_ != Lockstep::InGameMode::KING) {
        const Lockstep::TeamId other =
            data.teamId == Lockstep::TeamId::BLUE ? Lockstep::TeamId::RED : Lockstep::TeamId::BLUE;
        view.ownScore = std::to_string(scores.GetScoreByTeam(data.teamId));
        view.otherScore = std::to_string(scores.GetScoreByTeam(other));
    } else {
        const std::optional<std::string> words =
            setup_.screens.text ? setup_.screens.text("SURVIVAL_YOU_ARE") : std::nullopt;
        view.place = PlaceText(words.value_or(""), main ? main->Rank : 0);
    }
    view.trophy = TrophyText(setup_.battleEnd->GetRewardBattleEnd(data.matchId));
    // A paid match's result is the server's once it has answered (the tutorial's own win and a custom battle's
    // empty answer tell none).
    if (const std::optional<RewardBattleEnd> paid = setup_.battleEnd->GetRewardBattleEnd(data.matchId);
        paid && partyMode_ != GameMode::CUSTOM_MODE && partyMode_ != GameMode::TUTORIAL)
        view.result = paid->result;
    for (const PlayerScoreModel* card : CardOrder(scores.ListScore())) {
        const PlayerScoreModel& model = *card;
        const bool own = model.isTeamWithMan;
        std::string title;
        if (!model.dicCollection.empty() && setup_.screens.text)
            title = setup_.screens.text(CollectionTextKey(model.dicCollection.front())).value_or("");
        view.cards.push_back(
            {.name = model.playerName,
             .stars = model.totalStar,
             .kills = model.killCount,
             .deaths = model.deadCount,
             .assists = model.assistCount,
             .ownSide = own,
             .mainPlayer = model.isMainPlayer,
             .mvp = model.IsMVP(),
             .superStar = model.hasSuperStar,
             .title = std::move(title),
             .heroType = model.heroType,
             .skinId = model.skinId,
             .heroIcon = setup_.screens.heroIcon ? setup_.screens.heroIcon(model.heroType) : HeroIcon{},
             .skillFury = model.skillFury,
             .skill1 = model.skill1,
             .skill2 = model.skill2,
             .level = model.levelCur,
             .exp = model.totalExpTaked,
             .damage = model.questData.TotalDamage(),
             .titles = model.dicCollection,
             .profile = ProfileOf(model)});
    }

    Engine::Object& screen = setup_.screens.loadScreen("game_over");
    resultScreen_ = Engine::Ref<Engine::Object>(screen);
    GameOverScreen& result = screen.Require<GameOverScreen>();
    result.onNext = [this] { OnClickNext(); };
    result.onPlayAgain = [this] { OnClickPlayAgain(); };
    result.onOpenCard = [this](const ResultCard& card) { ShowPlayerInfo(card); };

    // After a live match every card takes likes from the room's other players, until the screen is left;
    // local data has nobody to like, and its cards no like button.
    totalLike_ = 0;
    const bool live = setup_.live.room && setup_.live.room->InRoom() && main;
    if (live) likes_ = std::make_unique<LikeExchange>(*setup_.live.room, main->playerName);
    if (live)
        if (const Realtime::RoomInfo* room = setup_.live.room->CurrentRoom()) roomName_ = room->Name;
    result.Show(view, likes_ ? std::function<void(const std::string&)>(
                                   [this](const std::string& name) { likes_->LikePlayer(name, true); })
                             : nullptr);
    if (likes_)
        for (const PlayerScoreModel& model : scores.ListScore())
            likes_->RegisterCallbackLike(model.playerName, [this, name = model.playerName, own = model.isMainPlayer](
                                                               const std::string& liker, bool like) {
                GOItemPlayerResult* card = ResultScreen() ? ResultScreen()->CardOf(name) : nullptr;
                if (!card) return;
                card->OnCallBackLike(liker, like);
                if (own) totalLike_ = card->CountLike();
            });

    AddRecentPlayers(scores);

    // The titles wait for the way to the rewards, after a live match only.
    listCollections_.clear();
    if (live) listCollections_ = EarnedTitles(*main, partyMode_);
    StartPlayAgainTimer();

    ApplicationUser& user = setup_.battleEnd->User();
    if (main && setup_.record.setLastTotalScore && battlesBefore_ < MAX_BATTLE_PLAY_WITH_BOT)
        setup_.record.setLastTotalScore(main->totalScoreFinish);
    if (main) ReportBattleEnd(*main, live);
    // The rating prompt counts matches played on the backend's data; local data stops short of it.
    if (live) {
        user.lastBattleResult = data.result;
        ++user.battlesCountToRating;
    }
}

void GameOverManager::ReportBattleEnd(const PlayerScoreModel& main, bool live) {
    if (!setup_.record.analytics) return;
    const GameOverData& data = *gameOverData_;
    const BaseScoreMode& scores = *data.baseScoreMode;
    ApplicationUser& user = setup_.battleEnd->User();
    const MainPlayer& player = user.GetMainPlayer();
    BattleEndReport report;
    report.gameMode = static_cast<int32_t>(partyMode_);
    report.localData = !live;
    if (const std::shared_ptr<HeroDataModel> hero = user.GetHeroDataModel(main.heroType))
        report.hero = BattleEndReport::Hero{.type = main.heroType,
                                            .level = hero->DtPlayerHero().level,
                                            .role = std::string(Base::EnumToString(hero->HeroConfig().heroFilter)),
                                            .rarity = std::string(Base::EnumToString(hero->HeroConfig().heroRare)),
                                            .seasonLevel = hero->DtPlayerHero().seasionLevel,
                                            .seasonPoint = hero->DtPlayerHero().seasonPoint,
                                            .seasonPointRequire = hero->DtPlayerHero().seasonPointRequire};
    report.damageTaken = main.questData.totalDamageTaken;
    report.damageDealt = main.questData.TotalDamage();
    auto skillOf = [&user](int32_t type, int32_t damage) -> std::optional<BattleEndReport::Skill> {
        const std::shared_ptr<SkillDataModel> card = user.GetSkillCardModel(type);
        if (!card) return std::nullopt;
        return BattleEndReport::Skill{.type = type, .level = card->DtPlayerSkill().level, .damage = damage};
    };
    report.skill1 = skillOf(main.skill1, main.questData.skill_1Damage);
    report.skill2 = skillOf(main.skill2, main.questData.skill_2Damage);
    report.kills = main.killCount;
    report.deaths = main.deadCount;
    report.stars = main.totalStar;
    report.assists = main.assistCount;
    report.result = Base::EnumToString(data.result);
    report.battleLength = battleSeconds_;
    report.titles = main.CollectionTitle();
    for (const PlayerScoreModel& model : scores.ListScore()) {
        if (model.isBot) continue;
        if (model.teamID == Lockstep::TeamId::BLUE) ++report.realPlayersA;
        if (model.teamID == Lockstep::TeamId::RED) ++report.realPlayersB;
    }
    report.finalScore = main.totalScoreFinish;
    report.reward = setup_.battleEnd->GetRewardBattleEnd(data.matchId).value_or(RewardBattleEnd{});
    if (const BoostManager* boosts = setup_.battleEnd->Boosts()) report.boostsLeft = boosts->GetBoostLeftString();
    // Friends come with the friend list; until then nobody met in a match is one.
    report.wins = player.playerMatch.win;
    report.battles = player.playerMatch.battle;
    // Team star reports both sides' totals; the modes scored by place have none.
    if (mode_ == Lockstep::InGameMode::TEAM_COLLECT_STAR) {
        const Lockstep::TeamId other =
            main.teamID == Lockstep::TeamId::BLUE ? Lockstep::TeamId::RED : Lockstep::TeamId::BLUE;
        report.ownScore = scores.GetScoreByTeam(main.teamID);
        report.enemyScore = scores.GetScoreByTeam(other);
    }
    report.userId = player.id;
    setup_.record.analytics->LogBattleEndNew(report);
}

// The two sides of a team star match are the team lists matchmaking kept: their real players are recent
// players from now on, known by their account ids.
void GameOverManager::AddRecentPlayers(const BaseScoreMode& scores) const {
    if (!setup_.record.otherPlayers || mode_ != Lockstep::InGameMode::TEAM_COLLECT_STAR) return;
    const std::string& me = setup_.battleEnd->User().GetMainPlayer().id;
    std::vector<RecentPlayer> blue, other;
    for (const PlayerScoreModel& model : scores.ListScore()) {
        if (model.isBot) continue;
        std::string id = model.isMainPlayer          ? me
                         : setup_.live.accountOfSlot ? setup_.live.accountOfSlot(model.playerIndex)
                                                     : std::string();
        (model.teamID == Lockstep::TeamId::BLUE ? blue : other).push_back({std::move(id), model.playerName});
    }
    setup_.record.otherPlayers->AddRecentPlayers(blue, other);
}

void GameOverManager::ForgetRoom() {
    likes_.reset();
    setup_.live.room = nullptr;
}

// A live match's party may queue again for a while after a two-team match; the survivals and king, where
// every player goes alone, have no such wait.
void GameOverManager::StartPlayAgainTimer() {
    playAgain_.Stop();
    customPlayAgain_ = false;
    if (setup_.controller->gamePlayType != GameplayType::REALTIME_PLAYING) return;
    // A live custom battle's party plays again from the result screen, within its own seconds.
    if (partyMode_ == GameMode::CUSTOM_MODE && setup_.party && !setup_.party->PartyId().empty() && ResultScreen()) {
        customPlayAgain_ = true;
        playAgain_.Start(kCustomPlayAgainSeconds, true);
        ResultScreen()->ShowPlayAgain(kCustomPlayAgainSeconds);
        std::printf("party: play again open for %d s\n", kCustomPlayAgainSeconds);
        std::fflush(stdout);
        return;
    }
    if (partyMode_ == GameMode::TUTORIAL || mode_ != Lockstep::InGameMode::TEAM_COLLECT_STAR) return;
    playAgain_.Start(kPlayAgainSeconds, false);
}

void GameOverManager::OnClickNext() {
    if (!resultScreen_ && !titlePopup_) return;
    if (partyMode_ == GameMode::CUSTOM_MODE || partyMode_ == GameMode::SURVIVAL || partyMode_ == GameMode::KING)
        playAgain_.Stop();
    // Each title of a live match has its popup first, the last earned first; its OK comes back here.
    if (!listCollections_.empty() && mode_ == Lockstep::InGameMode::TEAM_COLLECT_STAR) {
        const ERewardCollection title = listCollections_.back();
        listCollections_.pop_back();
        ShowTitle(title);
        return;
    }
    LeaveForPlayAgain();
    if (customPlayAgain_) {
        // A live custom battle goes straight back to the menu, out of its party.
        LeaveCustomParty(false);
        LeaveResults();
        LeaveReward(false);
        return;
    }
    LeaveResults();
    ShowReward();
}

void GameOverManager::OnClickPlayAgain() {
    if (!customPlayAgain_ || !resultScreen_ || leftParty_) return;
    playAgain_.Stop();
    LeaveResults();
    LeaveReward(true);
}

// The result screen goes, with its likes sent and its popups closed.
void GameOverManager::LeaveResults() {
    if (likes_ && likes_->TotalLike() > 0) {
        Base::Log::Info("the local player's card took {} likes", likes_->TotalLike());
        setup_.battleEnd->SendLikes(likes_->TotalLike());
    }
    likes_.reset();
    ClosePlayerInfo();
    CloseScreen(titlePopup_);
    CloseScreen(resultScreen_);
}

void GameOverManager::LeaveCustomParty(bool timedOut) {
    if (leftParty_) return;
    leftParty_ = true;
    // Whoever watches the run learns why the party was left: next, or the play-again seconds ran out.
    std::printf("party: left the custom battle's party %s\n",
                timedOut ? "as its play-again seconds ran out" : "on next");
    std::fflush(stdout);
    if (setup_.record.leaveCustomParty) setup_.record.leaveCustomParty();
}

// On the way to the rewards of a live match the match's party is left: a play-again regroups the local team
// under the room's name, with the seconds the result screen had left. A custom battle keeps its party.
void GameOverManager::LeaveForPlayAgain() {
    if (leftParty_ || roomName_.empty() || !gameOverData_ || partyMode_ == GameMode::CUSTOM_MODE) return;
    if (setup_.controller->gamePlayType != GameplayType::REALTIME_PLAYING) return;
    leftParty_ = true;
    const std::string partyId = roomName_ + "-" + Base::EnumToString(gameOverData_->teamId);
    Base::Log::Info("leaving the match's party; a play-again regroups in {}", partyId);
    if (setup_.record.leaveForPlayAgain) setup_.record.leaveForPlayAgain(partyId, playAgain_.TimeLeft());
}

void GameOverManager::ShowPlayerInfo(const ResultCard& card) {
    if (!playerInfo_) {
        Engine::Object& popup = setup_.screens.loadScreen("player_info_battle");
        playerInfo_ = Engine::Ref<Engine::Object>(popup);
        PlayerInfoBattle& info = popup.Require<PlayerInfoBattle>();
        info.text = setup_.screens.text;
        info.panels = setup_.screens.panels;
        // The hero stands in the popup when the menus' models are there to take it from.
        info.spawnModel = [this](int32_t heroType, int32_t skinId, Engine::Object& anchor) {
            return SpawnHero(heroType, skinId, anchor);
        };
        info.despawnModel = [this](Engine::Object& model) { setup_.screens.world().DespawnModel(model); };
    }
    playerInfo_->Require<PlayerInfoBattle>().OnShow(card);
}

PlayerInfoBattle* GameOverManager::PlayerInfo() const {
    return playerInfo_ ? playerInfo_->Get<PlayerInfoBattle>() : nullptr;
}

void GameOverManager::ShowTitle(ERewardCollection title) {
    if (!titlePopup_) {
        Engine::Object& popup = setup_.screens.loadScreen("battle_end_leaderboard");
        titlePopup_ = Engine::Ref<Engine::Object>(popup);
        BattleEndLeaderboard& board = popup.Require<BattleEndLeaderboard>();
        board.text = [this](std::string_view key) {
            return setup_.screens.text ? setup_.screens.text(key).value_or("") : "";
        };
        board.playSound = setup_.screens.playSound;
        // The player's own count of the title, this match's included.
        board.ownCount = [this](ERewardCollection kind) -> std::optional<int32_t> {
            const PlayerMatchInfo& info = setup_.battleEnd->User().GetMainPlayer().playerMatch;
            switch (kind) {
                case ERewardCollection::MVP:
                    return info.mvp;
                case ERewardCollection::TRIPLE:
                    return info.tripleKill;
                case ERewardCollection::MEGA:
                    return info.megaKill;
            }
            return std::nullopt;
        };
        board.onOk = [this] { OnClickNext(); };
    }
    titlePopup_->Require<BattleEndLeaderboard>().ShowTittleLeaderboard(title);
}

std::string HeroDisplayName(int32_t heroType, const std::function<std::optional<std::string>(std::string_view)>& text) {
    const std::string type(Base::EnumToString(static_cast<Lockstep::HeroType>(heroType)));
    if (text)
        if (std::optional<std::string> name = text("HERO_NAME_" + type); name && !name->empty()) return *name;
    Base::Log::Error("the hero type {} has no name text", heroType);
    // The type's words without the roster code: "PALE_DRIFTER_1a" is "Pale Drifter".
    std::string words = type.substr(0, type.rfind('_'));
    bool start = true;
    for (char& c : words) {
        if (c == '_')
            c = ' ';
        else if (!start)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        start = c == ' ';
    }
    return words;
}

Engine::Object* GameOverManager::SpawnHero(int32_t heroType, int32_t skinId, Engine::Object& anchor) {
    WorldGameOver& world = setup_.screens.world();
    if (!world.IsDonePrepare()) return nullptr;
    CharacterMenu* model = world.SpawnHeroModel(static_cast<Lockstep::HeroType>(heroType), skinId, anchor, {0.0f, 0.0f},
                                                anchor.Require<Engine::UiNode>().size);
    return model ? &model->Owner() : nullptr;
}

void GameOverManager::ShowReward() {
    const GameOverData& data = *gameOverData_;
    const PlayerScoreModel* main = data.baseScoreMode->GetMainData();
    // Only this match's reward is shown and credited; after a lost report there is none to show, and one the
    // server has not answered yet is credited and shown as it comes.
    const std::optional<RewardBattleEnd> reward = setup_.battleEnd->GetRewardBattleEnd(data.matchId);
    RewardView view;
    view.result = static_cast<int32_t>(data.result);
    if (main) {
        view.heroName = HeroDisplayName(main->heroType, setup_.screens.text);
        view.heroType = main->heroType;
        view.skinId = main->skinId;
    }
    const Rules::ArenaConfig* league = setup_.battleEnd->League();
    const MainPlayer& player = setup_.battleEnd->User().GetMainPlayer();
    // Special events have a medal of their own in the league's place.
    if (league && partyMode_ != GameMode::SPECIAL_EVENT)
        view.league = RewardView::League{.before = NamedMedal(setup_.screens.texts, *league, player), .after = {}};
    if (main) setup_.battleEnd->RewardPlayer(data.matchId, main->heroType, main->skill1, main->skill2);
    if (reward) {
        view.reward = *reward;
        if (partyMode_ != GameMode::CUSTOM_MODE && partyMode_ != GameMode::TUTORIAL) view.result = reward->result;
    }
    view.pay = PayShown(data.matchId);
    view.eventTrophies = partyMode_ == GameMode::SPECIAL_EVENT;
    if (view.league) view.league->after = NamedMedal(setup_.screens.texts, *league, player);
    // Local data keeps no season points; a watched match and the tutorial have no party to queue again.
    if (setup_.controller->gamePlayType == GameplayType::REALTIME_PLAYING && partyMode_ != GameMode::TUTORIAL) {
        view.playAgainSeconds = playAgain_.TimeLeft();
        // Survival and king regroup no party: their play-again waits for nobody.
        view.playAgainCountsDown = mode_ == Lockstep::InGameMode::TEAM_COLLECT_STAR;
    }
    rewardView_ = view;
    Engine::Object& screen = setup_.screens.loadScreen("reward");
    rewardScreen_ = Engine::Ref<Engine::Object>(screen);
    RewardScreen& rewards = screen.Require<RewardScreen>();
    rewards.spawnHero = [this](int32_t heroType, int32_t skinId, Engine::Object& anchor) {
        return SpawnHero(heroType, skinId, anchor);
    };
    rewards.spawnMedal = [this](int32_t arena, Engine::Object& anchor) -> Engine::Object* {
        Engine::UiModel* medal = setup_.screens.world().GetMedal(arena, anchor);
        return medal ? &medal->Owner() : nullptr;
    };
    rewards.despawnModel = [this](Engine::Object& model) { setup_.screens.world().DespawnModel(model); };
    rewards.onHome = [this] { LeaveReward(false); };
    rewards.onPlayAgain = [this] { LeaveReward(true); };
    rewards.Show(view);
}

void GameOverManager::LeaveReward(bool playAgain) {
    if (leaving_) return;
    leaving_ = true;
    // A live match's experience and keys stay pending for the home, which flies them in, one wave after the other,
    // a little later than from a visit without a battle; local play has no home waves to wait for.
    if (liveMatch_) {
        if (setup_.record.homeAfterBattle) setup_.record.homeAfterBattle();
    } else {
        setup_.battleEnd->CreditPending();
    }
    const int32_t secondsLeft = Rewards() ? Rewards()->PlayAgainTimeLeft() : playAgain_.TimeLeft();
    CloseScreen(rewardScreen_);
    if (playAgain && setup_.record.playAgain) setup_.record.playAgain(secondsLeft);
    if (setup_.record.nextMatch) setup_.record.nextMatch();
}

void GameOverManager::CloseScreen(Engine::Ref<Engine::Object>& screen) {
    if (screen) GetScene().Destroy(*screen);
    screen = nullptr;
}

void GameOverManager::ShowServerReward(const std::string& matchId) {
    if (!gameOverData_ || gameOverData_->matchId != matchId) return;
    if (partyMode_ == GameMode::CUSTOM_MODE) return;  // a custom battle's answer pays and tells nothing
    if (setup_.battleEnd->PaysLater(matchId)) {
        // An error answer: the reward screen, if up, stops counting and says where the pay will show.
        if (RewardScreen* rewards = Rewards(); rewards && rewardView_.pay != RewardView::Pay::Later) {
            rewardView_.pay = RewardView::Pay::Later;
            if (rewardView_.playAgainSeconds) rewardView_.playAgainSeconds = rewards->PlayAgainTimeLeft();
            rewards->Show(rewardView_);
        }
        return;
    }
    const std::optional<RewardBattleEnd> reward = setup_.battleEnd->GetRewardBattleEnd(matchId);
    if (!reward) return;
    if (onVerdict) onVerdict(static_cast<BattleEndResult>(reward->result));
    if (GameOverScreen* screen = ResultScreen()) screen->ShowPaid(reward->result, TrophyText(reward));
    // The reward screen came up before the answer: the credit was made as it came; the screen shows it now.
    if (RewardScreen* rewards = Rewards()) {
        rewardView_.reward = *reward;
        rewardView_.result = reward->result;
        rewardView_.pay = RewardView::Pay::Answered;
        const Rules::ArenaConfig* league = setup_.battleEnd->League();
        if (rewardView_.league && league)
            rewardView_.league->after =
                NamedMedal(setup_.screens.texts, *league, setup_.battleEnd->User().GetMainPlayer());
        if (rewardView_.playAgainSeconds) rewardView_.playAgainSeconds = rewards->PlayAgainTimeLeft();
        rewards->Show(rewardView_);
    }
}

RewardView::Pay GameOverManager::PayShown(const std::string& matchId) const {
    if (!liveMatch_ || partyMode_ == GameMode::CUSTOM_MODE) return RewardView::Pay::Answered;
    if (setup_.battleEnd->AwaitsServer(matchId)) return RewardView::Pay::Awaited;
    if (setup_.battleEnd->PaysLater(matchId)) return RewardView::Pay::Later;
    return RewardView::Pay::Answered;
}

bool GameOverManager::AwaitsVerdict() const {
    if (!liveMatch_ || !gameOverData_ || partyMode_ == GameMode::CUSTOM_MODE) return false;
    return setup_.battleEnd && setup_.battleEnd->AwaitsServer(gameOverData_->matchId);
}

std::string GameOverManager::TrophyText(const std::optional<RewardBattleEnd>& reward) const {
    // Special events and custom battles move no league trophies.
    if (!reward || partyMode_ == GameMode::SPECIAL_EVENT || partyMode_ == GameMode::CUSTOM_MODE) return {};
    return ShownTrophies(mode_, reward->trophieChange);
}

GameOverScreen* GameOverManager::ResultScreen() const {
    return resultScreen_ ? resultScreen_->Get<GameOverScreen>() : nullptr;
}

RewardScreen* GameOverManager::Rewards() const { return rewardScreen_ ? rewardScreen_->Get<RewardScreen>() : nullptr; }

void GameOverManager::ClosePlayerInfo() {
    if (PlayerInfoBattle* info = PlayerInfo()) info->OnClickClose();
    CloseScreen(playerInfo_);
}

void GameOverManager::OnDestroyed() {
    damage_.Stop();
    likes_.reset();
    ClosePlayerInfo();
    CloseScreen(titlePopup_);
    CloseScreen(resultScreen_);
    CloseScreen(rewardScreen_);
}

}  // namespace Game
