/*
 * Checks the player records of the client: another player's profile, the main player's own, and
 * the ApplicationUser that holds the main player, the other players and the card models. Most
 * tests write raw values straight into public fields, run a completing call such as ParseLeague or
 * LoadMoreData, and then read the derived fields. The league tests use a small made-up league,
 * while the ApplicationUser tests load the content tables through a Holder. Each test builds its
 * own objects, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "client/data/player/account/application_user.h"

using namespace Game;

namespace {

// Nine arenas of three divisions of five stars; the champion arena has none.
Rules::ArenaConfig FiveStarLeague() {
    std::vector<Rules::ArenaItemConfig> arenas(9);
    // The index runs from 0 but arenas are numbered from 1, so arena n sits at index n - 1 and the
    // champion arena, number 9, is index 8.
    for (int32_t a = 0; a < 9; ++a) {
        auto& arena = arenas[static_cast<std::size_t>(a)];
        arena.medalType = static_cast<Rules::ArenaType>(a + 1);
        arena.countDevision = a == 8 ? 0 : 3;
        arena.starPerDevision = a == 8 ? 0 : 5;
        // The stars of all the arenas below: 0 for arena 1, 15 for arena 2 and 120 for arena 9.
        arena.totalStarPrevArena = a * 15;
    }
    return Rules::ArenaConfig::FromArenas(arenas);
}

TEST(PlayerInfo, StarsGiveTheDivisionOfAnotherPlayer) {
    const Rules::ArenaConfig league = FiveStarLeague();
    struct Case {
        int32_t star, devision, inDivision;
    };
    // Divisions count down from 3 to 1 as stars rise. Star 5 still fills division 3, star 6 is the
    // first star of division 2, and star 15 is the last of division 1. Zero stars reads as a full
    // division 3, the same as five.
    for (auto c : {Case{5, 3, 5}, Case{6, 2, 1}, Case{0, 3, 5}, Case{15, 1, 5}}) {
        OtherPlayer player;
        player.arena = 2;
        player.star = c.star;
        player.ParseLeague(league);
        EXPECT_EQ(player.devision, c.devision) << c.star;
        EXPECT_EQ(player.curStarDevision, c.inDivision) << c.star;
        // The player is in arena 2, so the 15 stars of arena 1 are added: star 6 gives a total of
        // 21.
        EXPECT_EQ(player.totalStar, c.star + 15) << c.star;
        EXPECT_EQ(player.currArenaType, Rules::ArenaType::PRIVATE);
    }
    OtherPlayer stray;
    stray.arena = 14;
    stray.LoadMoreData(league);
    EXPECT_EQ(stray.arena, 9) << "arenas are held to 1..9";
}

TEST(PlayerInfo, ReplyRecordsAreCompletedAndCopied) {
    OtherPlayer player("p9");
    player.playerName = "";
    player.statusPlaying = static_cast<int32_t>(PlayerStatus::IN_BATTLE);
    // Completion replaces the empty name and turns the plain number in statusPlaying into the
    // status enum.
    player.LoadMoreData(FiveStarLeague());
    EXPECT_EQ(player.playerName, "Not Set");
    EXPECT_EQ(player.status, PlayerStatus::IN_BATTLE);
    // No battle has been played yet, so the rate has to come out as 0 rather than as a division by
    // zero.
    EXPECT_FLOAT_EQ(player.GetWinRate(), 0.0f);
    player.playerMatch.win = 2;
    player.playerMatch.battle = 3;
    EXPECT_NEAR(player.GetWinRate(), 2.0f / 3.0f, 1e-6);
    player.devision = 3;
    EXPECT_EQ(player.StrDevision(), "III");

    MainPlayer main;
    main.id = "me";
    main.level = 7;
    main.playerName = "Ana";
    main.positionInClan = 0;
    const OtherPlayer member = main.CopyProfile();
    EXPECT_TRUE(member.Equals(main));
    EXPECT_EQ(member.level, 7);
    EXPECT_EQ(member.playerName, "Ana");
    EXPECT_EQ(member.positionInClan, 0);
    EXPECT_EQ(member.statusPlaying, 1);
}

TEST(PlayerInfo, TheChoiceCarriedIntoAMatchFollowsTheHeroSkillsAndSkinInUse) {
    OtherPlayer player("p9");
    player.heroUsing = 6;
    player.skillOne = 3;
    player.skillTwo = 9;
    player.skinUsing = 601;
    EXPECT_EQ(player.ingameInfo.heroType, 0) << "read from a reply, the choice waits for LoadMoreData";
    // Completion copies the hero, both skills and the skin in use into ingameInfo, which is a
    // separate copy and not a view of those fields.
    player.LoadMoreData(FiveStarLeague());
    EXPECT_EQ(player.ingameInfo.heroType, 6);
    EXPECT_EQ(player.ingameInfo.skill1, 3);
    EXPECT_EQ(player.ingameInfo.skill2, 9);
    EXPECT_EQ(player.ingameInfo.skinId, 601);

    MainPlayer main;
    // The arguments are hero, first skill, second skill and skin. This call updates the fields in
    // use and ingameInfo together, so no completion is needed after it.
    main.ChangeInfoGame(2, 4, 5, 203);
    EXPECT_EQ(main.heroUsing, 2);
    EXPECT_EQ(main.skinUsing, 203);
    EXPECT_EQ(main.ingameInfo.heroType, 2);
    EXPECT_EQ(main.ingameInfo.skill1, 4);
    EXPECT_EQ(main.ingameInfo.skill2, 5);
    EXPECT_EQ(main.ingameInfo.skinId, 203);
    // Writing the field directly leaves ingameInfo.skill2 at 5 until the next completion.
    main.skillTwo = 7;
    main.LoadMoreData(FiveStarLeague());
    EXPECT_EQ(main.ingameInfo.skill2, 7) << "the main player's completion rebuilds it too";
}

TEST(MainPlayer, LoadMoreDataOpensTheFirstRewardsAndNamesTheTutorialDay) {
    const Rules::ArenaConfig league = FiveStarLeague();
    MainPlayer p;
    p.trophieInCurrentArena = 160;
    p.LoadMoreData(league);
    EXPECT_EQ(p.dayOfTutorial, "NONE");
    EXPECT_EQ(p.firstRewardsClaimingStatus, 0);
    EXPECT_EQ(p.arena, 1);
    // The player stores the address of the league's own arena entry, not a copy, so the league
    // must outlive every use of arenaConfig.
    EXPECT_EQ(p.arenaConfig, &league.Arena(1));
    ASSERT_TRUE(p.arenaDataModel) << "the league position is worked out with the division";
    EXPECT_EQ(p.arenaDataModel->devision, p.devision);
    EXPECT_EQ(p.arenaDataModel->trophieOnDivision, 10);
    p.dayTutorial = 1'700'000'000'000;
    p.LoadMoreData(FiveStarLeague());
    // Only the presence of a day is checked here, not its wording.
    EXPECT_NE(p.dayOfTutorial, "NONE");
    EXPECT_FALSE(p.dayOfTutorial.empty());
}

TEST(MainPlayer, TestersStarsMoveDivisionsAndArenas) {
    const Rules::ArenaConfig league = FiveStarLeague();
    MainPlayer p;
    p.arena = 1;
    p.star = 1;
    // The result tells how far the player moved: 0 for no move, 1 for a new division, 2 for a new
    // arena.
    EXPECT_EQ(p.SubStar(league), 0);
    EXPECT_EQ(p.star, 1) << "the first arena keeps its first star";
    // Stars go from 1 to 5 here, all inside division 3, so each call returns 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.AddStar(league), 0) << i;
    EXPECT_EQ(p.AddStar(league), 1) << "the sixth star opens the second division";
    p.star = 15;
    EXPECT_EQ(p.AddStar(league), 2);
    EXPECT_EQ(p.arena, 2);
    EXPECT_EQ(p.star, 1);
    EXPECT_EQ(p.maxArena, 2);
    // starHighest belongs to the highest arena: it restarts at 1 in arena 2 although more stars
    // had been reached in arena 1.
    EXPECT_EQ(p.starHighest, 1);
    EXPECT_EQ(p.SubStar(league), 2) << "the last star of an arena steps down to the one below";
    EXPECT_EQ(p.arena, 1);
    EXPECT_EQ(p.star, 15);
    // The champion arena has neither divisions nor a next arena, so star 40 simply becomes 41 and
    // no move is reported.
    p.arena = 9;
    p.star = 40;
    EXPECT_EQ(p.AddStar(league), 0);
    EXPECT_EQ(p.starHighest, 41);

    // The season's end sends the player back to arena 1 with no stars, but trophies that fit
    // inside that arena are left alone.
    p.trophieInCurrentArena = 70;
    p.ResetDataEndSeason(league);
    EXPECT_EQ(p.arena, 1);
    EXPECT_EQ(p.star, 0);
    EXPECT_EQ(p.totalStar, 0);
    EXPECT_EQ(p.curTrophieDivision, 70) << "the trophies inside the arena stay";

    // A Diamond player keeps as many of its in-arena trophies as the first arena holds, and is inside it.
    p.arena = 7;
    p.star = 12;
    p.trophieInCurrentArena = 600;
    p.ResetDataEndSeason(league);
    EXPECT_EQ(p.arena, 1);
    EXPECT_EQ(p.star, 0);
    EXPECT_EQ(p.trophieInCurrentArena, league.Arena(1).GetMaxTrophieOnArena() - 1);
    // Arena 1 has no arena below it to add, so the total equals the trophies inside the arena.
    EXPECT_EQ(p.totalTrophie, p.trophieInCurrentArena);
    EXPECT_EQ(p.devision, 1) << "the top division of the first arena, not one past it";
}

struct Holder {
    // config must stay declared before user. Members are built in this order and user's
    // constructor reads config.profileLevels; they are destroyed in reverse, so the tables outlive
    // the user that points to them.
    GameDataConfig config = GameDataConfig::Load(std::filesystem::path(FRACAS_CONTENT_FILES) / "tables");
    ApplicationUser user{[] { return 0.0; }, config.profileLevels};
    Holder() { user.SetConfig(&config); }
};

TEST(ApplicationUser, MainPlayerIdAndTheCacheOfOtherPlayers) {
    Holder h;
    h.user.SetDeviceId("device-1");
    // The device id answers only until the main player has an id of its own.
    EXPECT_EQ(h.user.MainPlayerId(), "device-1");
    h.user.GetMainPlayer().id = "me";
    EXPECT_EQ(h.user.MainPlayerId(), "me");
    OtherPlayer first("p1"), again("p1"), self("me");
    first.level = 3;
    again.level = 9;
    // Three records go in and one stays: the second p1 repeats an id already cached, and "me" is
    // the main player.
    h.user.AddOtherPlayers({first, self, again});
    EXPECT_EQ(h.user.ListOthers().size(), 1u);
    ASSERT_NE(h.user.GetOtherPlayer("p1"), nullptr);
    EXPECT_EQ(h.user.GetOtherPlayer("p1")->level, 3) << "the first record of an id stays";
    EXPECT_EQ(h.user.GetOtherPlayer("me"), nullptr);
}

TEST(ApplicationUser, RenamesUseTicketsAndTheProfileRowFollowsTheLevel) {
    Holder h;
    std::vector<std::pair<std::string, bool>> raised;
    auto sub = h.user.OnChangeNameHandle.Connect(
        [&](const std::string& name, bool success) { raised.emplace_back(name, success); });
    std::vector<std::string> nicknames;
    h.user.links.setNickname = [&](const std::string& name) { nicknames.push_back(name); };
    // One ticket meets two granted renames: Ana uses it, and Bea is granted with the count staying
    // at 0. The empty name and the call passed false rename nobody, yet still raise the event,
    // which makes four.
    h.user.dtPlayerItems.changeNameTicket = 1;
    h.user.ChangeYourName("Ana", true);
    h.user.ChangeYourName("Bea", true);
    h.user.ChangeYourName("", true);
    h.user.ChangeYourName("Cid", false);
    EXPECT_EQ(h.user.GetMainPlayer().playerName, "Bea");
    EXPECT_EQ(nicknames, (std::vector<std::string>{"Ana", "Bea"})) << "the realtime name follows granted renames";
    EXPECT_EQ(h.user.dtPlayerItems.changeNameTicket, 0) << "a rename without a ticket leaves none, never fewer";
    EXPECT_EQ(raised.size(), 4u);

    h.user.GetMainPlayer().level = 2;
    ASSERT_NE(h.user.GetCurrentProfileConfig(), nullptr);
    EXPECT_EQ(h.user.GetCurrentProfileConfig()->level, 2);
    // No profile row exists for level 0, so callers must be ready for null.
    h.user.GetMainPlayer().level = 0;
    EXPECT_EQ(h.user.GetCurrentProfileConfig(), nullptr);
}

TEST(ApplicationUser, NewCardModelsStartUnownedAndKeepTheFirstModel) {
    Holder h;
    DTPlayerHeroModel owned;
    owned.cards = 50;
    owned.state = 1;
    owned.level = 4;
    // The cards, state and level handed in are not taken over: the new model starts locked with 0
    // cards instead of 50.
    auto hero = h.user.AddNewHeroCard(1, owned);
    EXPECT_FALSE(hero->IsUnlock());
    EXPECT_EQ(hero->DtPlayerHero().cards, 0);
    EXPECT_EQ(hero->CardNeedUpgrade(), h.config.heroUpgradeConfig.GetUpgradeConfig(0, 1).cardNeed);
    EXPECT_EQ(h.user.AddNewHeroCard(1, {})->DtPlayerHero().typeID, 1);
    EXPECT_EQ(h.user.GetHeroDataModel(1), hero) << "the dictionary keeps the model it had";

    auto skill = h.user.AddNewSkillCard(4);
    ASSERT_NE(skill, nullptr);
    EXPECT_FALSE(skill->IsUnlock());
    // Unlike a hero, a skill added a second time returns null, and so does an id that no skill
    // has.
    EXPECT_EQ(h.user.AddNewSkillCard(4), nullptr);
    EXPECT_EQ(h.user.AddNewSkillCard(999), nullptr);
    EXPECT_EQ(h.user.GetSkillCardModel(4), skill);

    // Once the menus are gone nothing listens to the models any more.
    int32_t updates = 0;
    auto heroWatch = hero->AddEventDataChange([&] { ++updates; });
    auto skillWatch = skill->AddEventDataChange([&](const SkillDataModel&) { ++updates; });
    hero->OnUpdateUI.Emit();
    skill->OnDataChangeEvent.Emit(*skill);
    EXPECT_EQ(updates, 2);
    h.user.DisposeData();
    hero->OnUpdateUI.Emit();
    skill->OnDataChangeEvent.Emit(*skill);
    EXPECT_EQ(updates, 2) << "dropped though their subscriptions are still held";
}

TEST(MainPlayer, JoinedEventsAreFiledByIdAndLinkedAccountsForgotten) {
    MainPlayer p;
    p.InitEventDataDict();
    EXPECT_TRUE(p.eventsDataDict.empty()) << "no list is no event";
    auto esport = std::make_shared<DTESportEventHistory>();
    esport->eventId = "e1";
    auto challenge = std::make_shared<DTHeroChallengeEventHistory>();
    challenge->eventId = "h1";
    auto sameId = std::make_shared<DTHeroChallengeEventHistory>();
    sameId->eventId = "e1";
    // Esport records are filed before hero challenges, so of the two records named e1 the esport
    // one stays. The null entry is skipped, and the four entries give two ids.
    p.listCurrentlyJoinedEsportsData = std::vector<std::shared_ptr<DTESportEventHistory>>{esport, nullptr};
    p.listCurrentlyJoinedHeroChallengeData =
        std::vector<std::shared_ptr<DTHeroChallengeEventHistory>>{sameId, challenge};
    p.InitEventDataDict();
    ASSERT_EQ(p.eventsDataDict.size(), 2u);
    EXPECT_EQ(p.eventsDataDict.at("e1"), esport) << "an id already filed keeps its record";
    EXPECT_EQ(p.eventsDataDict.at("h1"), challenge);
    esport->battleCount = 4;
    EXPECT_EQ(p.eventsDataDict.at("e1")->battleCount, 4) << "the dictionary and the list share the record";

    p.linkedAccounts = {"FB", "GY"};
    // Removing an account that is not linked changes nothing.
    p.RemoveLinkedAccount("GC");
    p.RemoveLinkedAccount("FB");
    EXPECT_EQ(p.linkedAccounts, std::vector<std::string>{"GY"});
}

TEST(ApplicationUser, AHeroSkillChangeReachesTheTableAndTheModel) {
    Holder h;
    // The dictionary is filled even from an empty list, and the begin() below relies on that.
    h.user.AddHeroesData({});
    const int32_t hero = h.user.DicHeroDataModel().begin()->first;
    // Taken by value, because ChangeHeroSkill rewrites this very array and the old pair is needed
    // for the comparison.
    const std::array<int32_t, 2> before = h.user.GetHeroDataModel(hero)->HeroConfig().skillBattle;
    // The skill to replace is found by its value, not by its slot: before[1] becomes 99 and the
    // other slot keeps its skill.
    auto changed = h.user.ChangeHeroSkill(hero, before[1], 99);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(*changed, (std::array<int32_t, 2>{before[0], 99}));
    EXPECT_EQ(h.user.GetHeroDataModel(hero)->HeroConfig().skillBattle, *changed);
    // The change is written into the loaded table itself, so everything reading this config sees
    // it.
    EXPECT_EQ(h.config.heroDataConfig.GetHeroConfig(hero)->skillBattle, *changed);
    EXPECT_EQ(h.user.ChangeHeroSkill(12345, before[0], 99), std::nullopt);
}

TEST(ApplicationUser, TheSeasonRewardIsOfferedOnlyOnlineAndWhenOneWaits) {
    Holder h;
    int32_t shown = 0;
    // Counts the call and, as the count is then above 0, returns true; CheckRewardSeason passes
    // that answer on.
    h.user.links.showSeasonReward = [&shown](const std::function<void()>&) { return ++shown > 0; };
    EXPECT_FALSE(h.user.CheckRewardSeason({})) << "no reward waits";
    h.user.seasonInfo.isRewardSeason = true;
    EXPECT_TRUE(h.user.CheckRewardSeason({}));
    EXPECT_EQ(shown, 1);
    // In both modes the call returns before reaching the link, so the count stays at 1 although a
    // reward still waits.
    for (PlayMode mode : {PlayMode::FAKE_DATA, PlayMode::DATA_LOCAL}) {
        h.user.SetPlayMode(mode, nullptr);
        EXPECT_FALSE(h.user.CheckRewardSeason({}));
    }
    EXPECT_EQ(shown, 1);
}

TEST(ApplicationUser, SeasonPointsLandInTheBattlePass) {
    Holder h;
    std::vector<int32_t> landed;
    h.user.reports.seasonPointsGained = [&](int32_t points) { landed.push_back(points); };
    // Points gather in seasonPointTemp, 12 and then 3, and are reported once as 15 when applied;
    // applying also resets the sum to 0.
    h.user.AddSeasonPoint(12);
    h.user.AddSeasonPoint(3);
    h.user.ApplySeasonPoint();
    EXPECT_EQ(landed, (std::vector<int32_t>{15}));
    EXPECT_EQ(h.user.seasonPointTemp, 0);
}

}  // namespace
