/*
 * Loads the built end-of-match layouts onto the interface canvas, fills them with hand-made data
 * and reads back by object path what they show. Lambdas stand where the game's services would be
 * and record what the views ask of them, such as likes sent, models spawned and sounds played.
 * Fades, slides and countdowns advance only through Play, so the seconds between a call and its
 * check are part of each test. The battle log test also goes through disk: one session stores
 * battles, a second reads them, and the list shows what came back.
 */
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "client/app/screen_types.h"
#include "client/data/config/tables/table_files.h"
#include "client/home/character_menu.h"
#include "client/match/gameover/battle_end.h"
#include "client/match/gameover/battle_end/battle_end_leaderboard.h"
#include "client/match/gameover/battle_end/battle_log_list_view.h"
#include "client/match/gameover/battle_end/game_over_screen.h"
#include "client/match/gameover/battle_end/player_info_battle.h"
#include "client/match/gameover/world_game_over.h"
#include "client/ui_kit/screens/back_key_panels.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/common/placed_manager.h"
#include "tests/client/match/interface_world.h"

namespace fs = std::filesystem;

namespace Game {
namespace {

// The end-of-match layouts of the built content on the game's interface canvas, with the shipped texts.
class ResultViewsTest : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    // Runs before each test body, so the component types are registered by the time a test loads a
    // layout and requires its screen from it.
    ResultViewsTest() { AddScreenTypes(types, services.screen); }

    std::string Words(std::string_view key) const { return FindText(*texts, key).value_or(""); }
    static std::string TextOf(Engine::Object& root, std::string_view path) {
        Engine::Object* part = root.Find(path);
        return part && part->Get<Engine::UiText>() ? part->Get<Engine::UiText>()->text : "<none>";
    }
    // True only if the object and all its parents are active. A path that leads nowhere gives
    // false, the same as a hidden object.
    static bool Shown(Engine::Object& root, std::string_view path) {
        Engine::Object* part = root.Find(path);
        return part && part->ActiveInHierarchy();
    }
};

// Two cards on the player's own side and two on the other, in that order; the tests find them by
// name through CardOf or by index here. Each card differs in one respect the tests look for: "You"
// is the main player and MVP, Wren has a title, and Kit alone has a portrait and the star mark.
GameOverView FourCards() {
    GameOverView view;
    view.result = 1;
    view.ownScore = "12";
    view.otherScore = "5";
    view.trophy = "+30";
    auto card = [](std::string name, bool own) {
        ResultCard c;
        c.name = std::move(name);
        c.ownSide = own;
        return c;
    };
    view.cards = {card("You", true), card("Wren", true), card("Kit", false), card("Greta", false)};
    view.cards[0].mainPlayer = true;
    view.cards[0].mvp = true;
    view.cards[0].stars = 9;
    view.cards[1].title = "Team MVP";
    view.cards[2].kills = 2;
    view.cards[2].superStar = true;
    view.cards[2].title = "Rock Star";
    view.cards[3].deaths = 5;
    view.cards[2].heroIcon = {.portrait = "ui/portraits/heroes/van_guard",
                              .rarityFrame = RarityFrameSprite(Rare::EPIC)};
    return view;
}

TEST_F(ResultViewsTest, CardsShowTheirTitleOrMvpAndCountLikesOncePerGiver) {
    GameOverScreen& screen = Load("game_over", interfaceRoot).Require<GameOverScreen>();
    std::vector<std::string> sent;
    // The second argument is what makes likes possible; it receives the name on the card that was
    // liked.
    screen.Show(FourCards(), [&](const std::string& name) { sent.push_back(name); });
    Play(0.1);
    GOItemPlayerResult* own = screen.CardOf("You");
    GOItemPlayerResult* wren = screen.CardOf("Wren");
    GOItemPlayerResult* kit = screen.CardOf("Kit");
    // CardOf gives pointers, so they are checked before the owners are taken from them.
    ASSERT_TRUE(own && wren && kit);
    Engine::Object& ownCard = own->Owner();
    Engine::Object& wrenCard = wren->Owner();
    Engine::Object& kitCard = kit->Owner();

    // MVP shows its mark alone; another title its words under the name.
    EXPECT_TRUE(Shown(ownCard, "face/mvp"));
    EXPECT_FALSE(Shown(ownCard, "face/title"));
    EXPECT_FALSE(Shown(wrenCard, "face/mvp"));
    EXPECT_EQ(TextOf(wrenCard, "face/title"), "Team MVP");
    EXPECT_TRUE(Shown(kitCard, "face/superStar"));
    EXPECT_EQ(TextOf(kitCard, "face/stats/kills"), "2");
    EXPECT_TRUE(Shown(ownCard, "face/backMain"));
    EXPECT_TRUE(Shown(wrenCard, "face/backAlly"));
    EXPECT_TRUE(Shown(kitCard, "face/backEnemy"));
    // The hero's portrait in its rarity's frame beside the name; a hero without configuration leaves the blank
    // face and no frame.
    EXPECT_NE(kitCard.Find("face/avatar")->Require<Engine::UiImage>().texture, nullptr);
    EXPECT_TRUE(Shown(kitCard, "face/avatar/rare"));
    EXPECT_NE(kitCard.Find("face/avatar/rare")->Require<Engine::UiImage>().texture, nullptr);
    EXPECT_EQ(wrenCard.Find("face/avatar")->Require<Engine::UiImage>().texture, nullptr);
    EXPECT_FALSE(Shown(wrenCard, "face/avatar/rare"));

    // Only other players' cards can be liked; a like is sent once and the card then shows its count.
    EXPECT_FALSE(Shown(ownCard, "like"));
    EXPECT_TRUE(Shown(kitCard, "like"));
    kit->OnBtnClicked_Like();
    // Comes before any callback has answered the first call, so the card itself has to remember
    // that its like was sent.
    kit->OnBtnClicked_Like();
    EXPECT_EQ(sent, std::vector<std::string>{"Kit"});
    // The giver is the local player, which turns the like button into the liked mark with its
    // count.
    kit->OnCallBackLike("You", true);  // the raising device's own copy
    EXPECT_FALSE(Shown(kitCard, "like"));
    EXPECT_TRUE(Shown(kitCard, "liked"));
    EXPECT_EQ(TextOf(kitCard, "liked/count"), "1");

    // Two likes and one taken back leave one; the own card always shows what it received.
    own->OnCallBackLike("Kit", true);
    own->OnCallBackLike("Greta", true);
    // Likes are kept by giver: Kit and Greta make two, and taking Kit's back leaves Greta's.
    own->OnCallBackLike("Kit", false);
    EXPECT_EQ(own->CountLike(), 1);
    EXPECT_TRUE(Shown(ownCard, "liked"));
    EXPECT_EQ(TextOf(ownCard, "liked/count"), "1");
    // A card the local player did not like shows a plain count.
    wren->OnCallBackLike("Kit", true);
    // "likes" and "liked" are separate objects: the first shows a count given by others, the
    // second appears here only once the local player's like is in or on the player's own card.
    EXPECT_TRUE(Shown(wrenCard, "likes"));
    EXPECT_FALSE(Shown(wrenCard, "liked"));
    Screenshot("result_cards.png");

    // Where no room carries likes there is no like button at all.
    screen.Show(FourCards());
    Play(0.1);
    // The card is looked up again because Show has run a second time since the earlier pointers
    // were taken.
    EXPECT_FALSE(Shown(screen.CardOf("Kit")->Owner(), "like"));
}

TEST_F(ResultViewsTest, TheShadeFadesInBeforeTheResultsMedalShows) {
    Engine::Object& root = Load("game_over", interfaceRoot);
    GameOverScreen& screen = root.Require<GameOverScreen>();
    // The layout's own alpha is where the fade ends. It has to be read before Show, which sets the
    // shade to its starting value.
    const float own = root.Find("shade")->Require<Engine::UiImage>().colour.a;
    GameOverView view = FourCards();
    // Result 0 picks the draw medal, replacing the 1 that FourCards sets.
    view.result = 0;
    screen.Show(view);
    // Short enough to fall within the delay, so the shade still stands at its starting alpha and
    // no medal is out.
    Play(0.05);
    EXPECT_FLOAT_EQ(root.Find("shade")->Require<Engine::UiImage>().colour.a, GameOverScreen::kBeginAlpha);
    for (const char* medal : {"medals/medalWin", "medals/medalDraw", "medals/medalLose"})
        EXPECT_FALSE(Shown(root, medal)) << medal;
    // Added to the 0.05 seconds already played, this runs just past the end of the fade, where the
    // alpha must have landed on the layout's value.
    Play(GameOverScreen::kDelayShow + GameOverScreen::kFadeDuration);
    EXPECT_FLOAT_EQ(root.Find("shade")->Require<Engine::UiImage>().colour.a, own);
    EXPECT_TRUE(Shown(root, "medals/medalDraw"));
    EXPECT_FALSE(Shown(root, "medals/medalWin"));
    // An index past the three medals changes nothing.
    screen.SetResurt(3);
    EXPECT_TRUE(Shown(root, "medals/medalDraw"));
}

// A custom battle's play again stands beside the next button with its seconds over it; once they are up it
// stays, greyed, and takes no tap.
TEST_F(ResultViewsTest, ACustomBattlesPlayAgainCountsDownBesideNextAndGoesGreyWhenItsSecondsAreUp) {
    Engine::Object& root = Load("game_over", interfaceRoot);
    GameOverScreen& screen = root.Require<GameOverScreen>();
    screen.Show(FourCards());
    EXPECT_FALSE(screen.PlayAgainShown()) << "only a custom battle offers it";
    // Alone, the next button stands at the centre; offering play again moves the two apart by the
    // same shift in opposite directions.
    EXPECT_EQ(root.Find("btnNext")->Require<Engine::UiNode>().position.x, 0.0f);
    screen.ShowPlayAgain(15);
    Play(1.0);
    ASSERT_TRUE(screen.PlayAgainShown());
    // A second has been played and the text still reads 15: the screen shows the seconds it is
    // given and does not count them down itself. SetPlayAgainTimeLeft is what changes them.
    EXPECT_EQ(TextOf(root, "btnPlayAgain/txtPlayAgainTimer"), "15s");
    EXPECT_EQ(root.Find("btnNext")->Require<Engine::UiNode>().position.x, GameOverScreen::kPlayAgainShift);
    EXPECT_EQ(root.Find("btnPlayAgain")->Require<Engine::UiNode>().position.x, -GameOverScreen::kPlayAgainShift);
    const Engine::Rect next = root.Find("btnNext")->Require<Engine::UiNode>().CanvasRect();
    const Engine::Rect again = root.Find("btnPlayAgain")->Require<Engine::UiNode>().CanvasRect();
    // Compares canvas rectangles, which include the buttons' widths; the positions above would not
    // show an overlap.
    EXPECT_LT(again.x + again.width, next.x) << "the two buttons overlap";
    Screenshot("result_custom_play_again.png");
    // A tap can be blocked by the group or by the grey effect, and either component may be absent,
    // which counts as not blocking. Both are looked up at each call, so one added after the first
    // call is seen too.
    const auto takesTaps = [&] {
        const auto* group = root.Find("btnPlayAgain")->Get<Engine::UiGroup>();
        const auto* grey = root.Find("btnPlayAgain")->Get<Engine::UiGrey>();
        return (!group || group->interactable) && (!grey || grey->amount == 0.0f);
    };
    EXPECT_TRUE(takesTaps());
    screen.SetPlayAgainTimeLeft(0);
    EXPECT_EQ(TextOf(root, "btnPlayAgain/txtPlayAgainTimer"), "0s");
    // Showing "0s" and greying the button are two steps; this one also hides the timer text.
    screen.DisablePlayAgain();
    Play(0.1);
    EXPECT_FALSE(Shown(root, "btnPlayAgain/txtPlayAgainTimer"));
    EXPECT_TRUE(screen.PlayAgainShown()) << "the button stays, greyed";
    EXPECT_FALSE(takesTaps()) << "a greyed play again takes no tap";
}

TEST_F(ResultViewsTest, APressedCardOpensItsPlayersDetailWhichCloseHandsTheHeroBack) {
    GameOverScreen& screen = Load("game_over", interfaceRoot).Require<GameOverScreen>();
    std::vector<std::string> opened;
    screen.onOpenCard = [&](const ResultCard& card) { opened.push_back(card.name); };
    screen.Show(FourCards());
    Play(0.1);
    // The card's own press area takes the touch.
    screen.CardOf("Kit")->Owner().Find("press")->Require<Engine::UiButton>().clicked.Emit();
    EXPECT_EQ(opened, std::vector<std::string>{"Kit"});

    PlayerInfoBattle& info = Load("player_info_battle", interfaceRoot).Require<PlayerInfoBattle>();
    Engine::Object& root = info.Owner();
    info.text = [this](std::string_view key) { return FindText(*texts, key); };
    std::vector<int32_t> spawned;
    int32_t despawned = 0;
    Engine::Object* model = nullptr;
    info.spawnModel = [&](int32_t heroType, int32_t skinId, Engine::Object& anchor) -> Engine::Object* {
        // Packs both numbers into one for a simple comparison: hero 7 with skin 1 is recorded as
        // 701.
        spawned.push_back(heroType * 100 + skinId);
        model = &scene.Create("model", &anchor, [](Engine::Object& o) { o.Add<Engine::UiNode>(); });
        return model;
    };
    info.despawnModel = [&](Engine::Object& given) {
        // `model` holds the last one spawned. If the view spawned the next hero before giving back
        // the old one, `model` would already have moved on and this check would fail.
        EXPECT_EQ(&given, model);
        ++despawned;
    };

    // The card brings its MVP mark and 9 stars from FourCards; the rest of what the detail shows
    // is set below.
    ResultCard card = FourCards().cards[0];
    card.kills = 4;
    card.deaths = 1;
    card.assists = 2;
    card.superStar = true;
    card.heroType = 7;
    card.skinId = 1;
    card.skillFury = static_cast<int32_t>(Lockstep::SkillType::SHIELD);
    card.level = 5;
    card.exp = 1230;
    // The badges follow this list: the two titles named here are shown, and the team MVP badge
    // stays hidden.
    card.titles = {ECollection::MVP, ECollection::ROCKSTAR};
    card.profile = CardProfile{.level = 12,
                               .avatarSprite = "ui/icons/avatars/fox",
                               .frameSprite = "ui/icons/avatars/frame_gold",
                               .medalSprite = "ui/portraits/props/medal_2",
                               .division = "Silver II",
                               .arenaTrophies = 140};
    info.OnShow(card);
    Play(0.1);
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_EQ(TextOf(root, "window/details/head/txtPlayerName"), "You");
    auto image = [&root](std::string_view path) { return root.Find(path)->Require<Engine::UiImage>().texture; };
    EXPECT_NE(image("window/details/head/imgAvatar"), nullptr);
    EXPECT_TRUE(Shown(root, "window/details/head/imgAvatar/imgAvatarFrame"));
    EXPECT_NE(root.Find("window/details/profileLine/objMedal/imgMedal")->Require<Engine::UiImage>().texture, nullptr)
        << "the arena's own medal, drawn from its model";
    EXPECT_EQ(TextOf(root, "window/details/profileLine/objMedal/txtTrophies"), "140");
    EXPECT_EQ(TextOf(root, "window/details/profileLine/objMedal/txtRank"), "Silver II");
    EXPECT_EQ(TextOf(root, "window/details/txtLevelInGame"), "Battle level 5 (1230 XP)");
    EXPECT_EQ(TextOf(root, "window/details/profileLine/txtLevelProfile"), "Level 12");
    // The profile above names no clan, so the line shows the text for having none.
    EXPECT_EQ(TextOf(root, "window/details/txtClan"), Words("GM_NoGuild"));
    EXPECT_EQ(TextOf(root, "window/details/kills/value"), "4");
    EXPECT_EQ(TextOf(root, "window/details/deaths/value"), "1");
    EXPECT_EQ(TextOf(root, "window/details/assists/value"), "2");
    EXPECT_EQ(TextOf(root, "window/details/stars/value"), "9");
    EXPECT_EQ(TextOf(root, "window/details/superStar/value"), Words("BE_YES"));
    EXPECT_TRUE(Shown(root, "window/details/badges/badgeMvp"));
    EXPECT_TRUE(Shown(root, "window/details/badges/badgeRockStar"));
    EXPECT_FALSE(Shown(root, "window/details/badges/badgeTeamMvp"));
    // Each title wears its own picture.
    std::set<decltype(image(""))> pictures;
    for (const char* badge : {"badgeMvp", "badgeTeamMvp", "badgeSerialKiller", "badgeRockStar", "badgeNanny"})
        pictures.insert(image(fmt::format("window/details/badges/{}/icon", badge)));
    EXPECT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures.count(nullptr), 0u);
    EXPECT_EQ(spawned, std::vector<int32_t>{701});
    EXPECT_EQ(info.Model(), model);
    Screenshot("player_info.png");

    // A known profile without a frame picture shows the avatar alone.
    card.profile->frameSprite.clear();
    // Showing a card while another is open counts as a change of hero: this gives back the first
    // model and spawns a second.
    info.OnShow(card);
    EXPECT_TRUE(Shown(root, "window/details/head/imgAvatar"));
    EXPECT_FALSE(Shown(root, "window/details/head/imgAvatar/imgAvatarFrame"));

    // A player whose profile did not come with the match shows none of it; the hero of the last detail goes
    // back before the next stands.
    ResultCard stranger = FourCards().cards[2];
    stranger.profile.reset();
    info.OnShow(stranger);
    // One model went back at the second OnShow and one at this third; the stranger's own model is
    // still standing.
    EXPECT_EQ(despawned, 2);
    EXPECT_FALSE(Shown(root, "window/details/profileLine/txtLevelProfile"));
    EXPECT_FALSE(Shown(root, "window/details/txtClan"));
    EXPECT_FALSE(Shown(root, "window/details/head/imgAvatar"));
    EXPECT_FALSE(Shown(root, "window/details/profileLine/objMedal"));
    // Kit's star comes from the match and not from the profile, so it shows even for a player
    // whose profile is absent.
    EXPECT_EQ(TextOf(root, "window/details/superStar/value"), Words("BE_YES"));
    EXPECT_FALSE(Shown(root, "window/details/badges/badgeMvp"));
    info.OnClickClose();
    EXPECT_EQ(despawned, 3);
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_EQ(info.Model(), nullptr);

    // While it shows it stands on the back-key stack: a press closes it, and that press asks nothing else.
    BackKeyPanels panels;
    // Until now the detail ran without a stack. From here on OnShow puts it on this one and
    // closing takes it off.
    info.panels = &panels;
    info.OnShow(card);
    EXPECT_TRUE(panels.IsTopPanel(&info));
    panels.BackKeyDown(scene.GetTime().Frame());
    Play(0.1);
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_EQ(despawned, 4) << "the back key hands the hero back as the close button does";
    EXPECT_EQ(panels.Count(), 0u);
    EXPECT_FALSE(panels.IsPressedBackButton(nullptr, scene.GetTime().Frame())) << "one press closes one panel";
    info.OnShow(card);
    info.OnClickClose();
    EXPECT_EQ(panels.Count(), 0u) << "the close button takes it off the stack too";
}

TEST_F(ResultViewsTest, ATitlePopupWaitsForItsMedalBeforeItsButtonsTakeTouches) {
    BattleEndLeaderboard& popup = Load("battle_end_leaderboard", interfaceRoot).Require<BattleEndLeaderboard>();
    Engine::Object& root = popup.Owner();
    // Gives back a plain string, empty for an unknown key, where the detail view's text function
    // passes on the optional.
    popup.text = [this](std::string_view key) { return Words(key); };
    std::vector<MenuSfxType> sounds;
    popup.playSound = [&](MenuSfxType sound) { sounds.push_back(sound); };
    // The count is fixed at 7 and turns up again in the congratulation line below.
    popup.ownCount = [](ERewardCollection) -> std::optional<int32_t> { return 7; };
    int oks = 0;
    popup.onOk = [&] { ++oks; };

    // The one title given decides the sound, the medal, the heading and the congratulation, each
    // checked in turn.
    popup.ShowTittleLeaderboard(ERewardCollection::TRIPLE);
    EXPECT_EQ(sounds, std::vector<MenuSfxType>{MenuSfxType::snd_gui_title_triple});
    EXPECT_TRUE(Shown(root, "leftPanel/back/tripleKillMedal"));
    EXPECT_FALSE(Shown(root, "leftPanel/back/mvpMedal"));
    EXPECT_EQ(TextOf(root, "rightPanel/txtTitle"), "Triple Kill Leaderboard");
    EXPECT_EQ(TextOf(root, "rightPanel/txtCongrat"), "Congratulations! TRIPLE KILL titles won: 7");
    // The medal's second, the slide and the pause: OK is not there yet.
    Play(1.5);
    EXPECT_FALSE(popup.ButtonsReady());
    // Called on the popup directly, without going through a button, so the method itself has to
    // refuse while the buttons are not ready.
    popup.OnClickOk();
    EXPECT_EQ(oks, 0);
    // Makes 2.5 seconds since the popup was shown, enough for the whole entrance.
    Play(1.0);
    EXPECT_TRUE(popup.ButtonsReady());
    Screenshot("title_popup.png");
    popup.OnClickOk();
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(root.ActiveSelf());

    // Shown again for the next title, it starts over.
    popup.ShowTittleLeaderboard(ERewardCollection::MVP);
    EXPECT_TRUE(Shown(root, "leftPanel/back/mvpMedal"));
    // The buttons were ready a moment ago, so this shows that the entrance is reset and not
    // carried over from the first title.
    EXPECT_FALSE(popup.ButtonsReady());
}

TEST_F(ResultViewsTest, TheModelWorldSpawnsHeroesBySkinNumberAndReusesWhatComesBack) {
    WorldGameOver& world = GameTest::PlaceManager<WorldGameOver>(scene);
    std::vector<std::pair<Lockstep::HeroType, int32_t>> asked;
    world.Prepare(std::make_unique<HeroModels>(bundles));
    EXPECT_FALSE(world.IsDonePrepare()) << "until the menu models give their dictionary";
    // Plays the menu models' part: records every hero and skin it is asked for and has skins up to
    // 1 only.
    world.LoadHeroDictionary([&](Lockstep::HeroType hero, int32_t skin) {
        asked.emplace_back(hero, skin);
        return skin <= 1;
    });
    ASSERT_TRUE(world.IsDonePrepare());
    Engine::Object& panel = scene.Create("panel", &interfaceRoot, [](Engine::Object& o) { o.Add<Engine::UiNode>(); });

    // A skin id of the player's data carries its hero: 101 is the hero's skin 1.
    CharacterMenu* menu = world.SpawnHeroModel(Lockstep::HeroType::RAMPART_2a, 101, panel, {30, 0}, {480, 600});
    // The menu is dereferenced all through the rest of the test, so a missing model has to stop it
    // here.
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(asked.back(), std::make_pair(Lockstep::HeroType::RAMPART_2a, 1));
    // Kept as a reference so that the same model can be read again after time has been played.
    const Engine::UiModel& model = menu->Owner().Require<Engine::UiModel>();
    EXPECT_NE(model.mesh, nullptr);
    EXPECT_NE(model.animator, nullptr);
    EXPECT_EQ(menu->anim, model.animator);
    EXPECT_EQ(menu->Owner().Parent(), &panel);
    EXPECT_EQ(menu->Owner().Require<Engine::UiNode>().position, glm::vec2(30, 0)) << "initiated where it was asked";
    EXPECT_EQ(menu->Owner().LocalPosition().z, 0.0f) << "at the interface's depth";
    // It springs up from its feet: its framing takes in more than its own at first, and comes back to it.
    ASSERT_TRUE(menu->IsAppearing());
    // A default UiModel supplies the resting view height. A larger one fits more into the same
    // area, which draws the hero smaller.
    EXPECT_GT(model.viewHeight, Engine::UiModel().viewHeight);
    // A skin the menu models lack gives none.
    EXPECT_EQ(world.SpawnHeroModel(Lockstep::HeroType::RAMPART_2a, 105, panel, {0, 0}, {480, 600}), nullptr);
    // 105 is turned into skin 5, which the dictionary above turns down; that the question was
    // asked shows where the null came from.
    EXPECT_EQ(asked.back(), std::make_pair(Lockstep::HeroType::RAMPART_2a, 5));
    Play(0.2);
    Screenshot("model_world_appearing.png");
    // With the 0.2 seconds before it this makes 0.6, by which time the appearance is over and the
    // view height is back at rest.
    Play(0.4);
    EXPECT_FALSE(menu->IsAppearing());
    EXPECT_FLOAT_EQ(model.viewHeight, Engine::UiModel().viewHeight);
    Screenshot("model_world.png");

    // Given back through its CharacterMenu, the model waits in the pool, cleared, and is the one the next spawn
    // takes.
    Engine::Object& first = menu->Owner();
    // Set only to prove that giving the model back clears it; a pooled model must not bring old
    // state to its next use.
    menu->SetOverlayUI(true);
    world.DespawnModel(first);
    world.DespawnModel(panel);  // not the world's: left alone
    EXPECT_EQ(world.Spawned(), 0);
    EXPECT_EQ(world.Pooled(), 1);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(first.Require<CharacterMenu>().isOverlayUI);
    EXPECT_EQ(first.Require<Engine::UiModel>().mesh, nullptr);
    CharacterMenu* again = world.SpawnHeroModel(Lockstep::HeroType::VIPER_0b, 0, panel, {0, 0}, {480, 600});
    ASSERT_NE(again, nullptr);
    // Another hero gets the very same object, so the pool does not keep models apart by hero.
    EXPECT_EQ(&again->Owner(), &first);
    world.SpawnHeroModel(Lockstep::HeroType::MORTAR_0e, 1, panel, {240, 0}, {480, 600});
    world.DespawnAll();
    EXPECT_EQ(world.Spawned(), 0);
    // The single pooled object was already in use when the third hero was asked for, so a second
    // one had to be made; both are in the pool now.
    EXPECT_EQ(world.Pooled(), 2);
}

// Three battles played to their end on local data, kept in the offline player's file and read back by a new
// session, as the menus will show them.
class BattleLogTest : public ResultViewsTest {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("fracas-battle-log-" + std::to_string(::getpid()));
        // Removes what an earlier run may have left, since the log would otherwise start with that
        // run's battles.
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static BattleLogPlayerModel Player(std::string id, std::string name, int32_t team, int32_t rank = 0) {
        BattleLogPlayerModel p;
        p.playerId = std::move(id);
        // An empty id marks a bot. It is read from p, because `id` has just been moved from.
        p.isBot = p.playerId.empty();
        p.displayName = std::move(name);
        p.teamId = team;
        p.star = team * 2;
        // The rank doubles as the kill count; in the team battle both stay at 0.
        p.kill = rank;
        p.rank = rank;
        return p;
    }

    // Plays the battles and gives back the log as a restarted session reads it, and the player's id.
    std::pair<std::vector<BattleLogModel>, std::string> StoredLog() {
        // Declared outside the block below, because the id is needed after the first session has
        // ended.
        std::string id;
        {
            // The block ends the first session, destroying its user and its manager, before a
            // second one opens the same folder.
            UserDataFakeManager offline(folder, OfflineStart{"device", "Player", {}});
            offline.Start();
            // The clock stands still at 1000, so the ages of the battles below come out the same
            // on every run.
            ApplicationUser user([] { return 1000.0; }, Rules::ProfileLevels::FromRows({{1, 100}, {2, 150}}));
            user.ParseDataApplication(offline);
            LocalBattleEnd end(user, offline, nullptr);
            // The player's id comes from the parsed data, and the battles need it to mark which of
            // their players is the user.
            id = user.GetMainPlayer().id;

            BattleLogModel star;  // red side, 4 to 7
            star.matchId = "m1";
            star.result = BattleEndResult::WIN;
            // Ends 120 seconds before the fixed clock, which the list shows as "2m ago".
            star.timeEndGame = 1000 - 120;
            star.totalScoreBlue = 4;
            star.totalScoreRed = 7;
            // The sides alternate, so the list has to sort the players: team 2 holds You, Greta
            // and Moth, at places two, four and six.
            star.listPlayers = {Player("", "Ottilie", 1), Player(id, "You", 2),  Player("", "Kit", 1),
                                Player("", "Greta", 2),   Player("", "Wren", 1), Player("", "Moth", 2)};
            end.NewBattleEnd(star, GameMode::RANKED, Lockstep::InGameMode::TEAM_COLLECT_STAR);

            BattleLogModel king;  // third of six
            king.matchId = "m2";
            king.result = BattleEndResult::LOSE;
            king.timeEndGame = 1000 - 7200;
            // Everyone is on a team of their own and the ranks run from 1 to 6, with the player
            // third.
            king.listPlayers = {Player("", "A", 1, 1), Player("", "B", 2, 2), Player(id, "You", 3, 3),
                                Player("", "C", 4, 4), Player("", "D", 5, 5), Player("", "E", 6, 6)};
            end.NewBattleEnd(king, GameMode::KING, Lockstep::InGameMode::KING);
        }
        // Starts from the same folder with a new manager and a new user, so whatever the log holds
        // now was read back from disk.
        UserDataFakeManager again(folder, OfflineStart{"device", "Player", {}});
        again.Start();
        ApplicationUser user([] { return 1000.0; }, Rules::ProfileLevels::FromRows({{1, 100}, {2, 150}}));
        user.ParseDataApplication(again);
        return {user.dTPlayerBattleLog.listNew, id};
    }

    fs::path folder;
};

TEST_F(BattleLogTest, StoredBattlesShowAsRowsWithTheirSidesResultsAndTimes) {
    const auto [log, id] = StoredLog();
    ASSERT_EQ(log.size(), 2u);
    BattleLogListView& list = Load("battle_log", interfaceRoot).Require<BattleLogListView>();
    list.text = [this](std::string_view key) { return FindText(*texts, key); };
    list.mainPlayerId = id;
    // The same moment as the clock the battles were stored under, so their ages follow from the
    // end times alone.
    list.serverTime = [] { return 1000.0; };
    // Given before the list starts, the data waits for it.
    list.SetData(log);
    EXPECT_FALSE(list.IsStarted());
    Play(0.2);
    ASSERT_TRUE(list.IsStarted());
    EXPECT_FALSE(Shown(list.Owner(), "empty"));

    // Finds a row by its match id, so the test does not depend on the order of the log. An unknown
    // id throws instead of giving an object that does not exist.
    auto rowOf = [&, &rows = log](const std::string& matchId) -> Engine::Object& {
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            if (rows[static_cast<std::size_t>(i)].matchId == matchId) return *list.RowFor(i);
        throw std::logic_error("no row of " + matchId);
    };
    Engine::Object& star = rowOf("m1");
    EXPECT_EQ(TextOf(star, "resultWIN"), Words("BL_RESULT_WIN"));
    EXPECT_TRUE(Shown(star, "backWin"));
    EXPECT_EQ(TextOf(star, "mode"), Words("BL_GAMEMODE_RANKED"));
    // The player was red: its side's stars come first, and its team-mates are on its side.
    EXPECT_EQ(TextOf(star, "stars/own"), "7");
    EXPECT_EQ(TextOf(star, "stars/other"), "4");
    Engine::Object& own = *star.Find("players/own");
    ASSERT_EQ(own.Children().size(), 3u);
    EXPECT_EQ(TextOf(own.Child(0), "name"), "You");
    // Greta came fourth in the stored list but is the second of the player's side, after You.
    EXPECT_EQ(TextOf(own.Child(1), "name"), "Greta");
    EXPECT_EQ(TextOf(star, "timeAgo"), "2m ago");
    EXPECT_FALSE(Shown(star, "watch"));

    Engine::Object& king = rowOf("m2");
    // A battle of single players has a place to report, so the rank is added to the result.
    EXPECT_EQ(TextOf(king, "resultLOSE"), Words("BL_RESULT_LOSE") + " #3");
    EXPECT_EQ(TextOf(king, "mode"), Words("GAMEMODE_NAME_KING"));
    EXPECT_FALSE(Shown(king, "stars"));
    // Places split in halves: the first three on one side.
    ASSERT_EQ(king.Find("players/own")->Children().size(), 3u);
    // Ranks 1 to 3 are A, B and You; the other half starts with rank 4, which is C.
    EXPECT_EQ(TextOf(king.Find("players/other")->Child(0), "name"), "C");
    // Three lines of players under the head.
    EXPECT_FLOAT_EQ(king.Require<Engine::UiNode>().size.y, 144.0f + 3 * 48.0f);
    Screenshot("battle_log.png");

    // An empty log says so.
    list.SetData({});
    Play(0.1);
    EXPECT_TRUE(Shown(list.Owner(), "empty"));
}

}  // namespace
}  // namespace Game
