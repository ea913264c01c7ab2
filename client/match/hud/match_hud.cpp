/*
 * Builds the match screen from its layouts and keeps it in step with the simulation's frame.
 * Attach() loads the panels and the templates, and OnLateUpdate() then drives the rest in a fixed
 * order. Event handlers only fill queues; the step empties them, compares each hero's HeroHud with
 * the frame so that a change is acted on once, and goes on to the boards, the bars and the radar.
 * heroes_ holds the state of each hero and heroOrder_ the order in which they appeared, and both
 * grow together. The scoreboard and the survival panel exclude each other, so one of the two
 * pointers stays null.
 */
#include "client/match/hud/match_hud.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <stdexcept>

#include "client/match/controls/camera/world_camera.h"
#include "client/match/flow/lockstep_network_stats.h"
#include "client/match/gameover/effect_end_game_controller.h"
#include "client/match/gameover/game_over_manager.h"
#include "client/match/hud/battle_help.h"
#include "client/match/hud/game_play_gui.h"
#include "client/match/hud/hud_types.h"
#include "client/match/hud/map_canvas_controller.h"
#include "client/match/hud/match_hud_reads.h"
#include "client/match/hud/my_player_gui.h"
#include "client/match/hud/notices/noti_item.h"
#include "client/match/hud/notices/notify_manager.h"
#include "client/match/hud/scores/game_score_board.h"
#include "client/match/hud/scores/game_start_effect.h"
#include "client/match/hud/scores/survival_gui.h"
#include "client/match/hud/spawn_gui.h"
#include "client/match/view/world/items/item_views.h"
#include "client/match/view/world/items/star_spawners.h"
#include "client/match/view/world/survival/safezone_view.h"
#include "platform/base/json_value.h"
#include "platform/engine/device/bundle_json.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "sim/combat/hero/hero_common.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/map/box_item_data.h"

namespace Game {

using namespace HudReads;

MatchHud::~MatchHud() = default;

// A layout passed in `given` takes the place of the bundle's file, and its bare name then stands
// in for the path. Every root made here goes into loaded_, which OnDestroyed() uses to take the
// screen down again.
Engine::Object& MatchHud::Load(const std::string& name, Engine::Object* parent, const Base::JsonValue* given) {
    const std::string path = "ui/layouts/" + name + ".json";
    const Base::JsonValue layout = given ? *given : Engine::ReadBundleJson(*bundles_, path);
    // Filled on the first call and shared by all later loads: the engine's widgets first, then the
    // HUD's own components.
    static const Engine::LayoutTypes types = [] {
        Engine::LayoutTypes t;
        Engine::AddStandardWidgets(t);
        AddHudTypes(t);
        return t;
    }();
    Engine::Object& root = Engine::LoadLayout(*scene_, parent, layout, types, *env_, given ? name : path);
    loaded_.emplace_back(root);
    return root;
}

// Stops a layout whose root lacks the expected component while the HUD is being built, so the
// pointers Attach() stores from it are not null.
template <class T>
static T& Require(Engine::Object& root, const char* layout) {
    T* found = root.Get<T>();
    if (!found) throw std::logic_error(std::string("the layout ") + layout + " names another component");
    return *found;
}

// The order matters: Load() reads scene_, bundles_ and env_, IsSurvival() reads mode_, and several
// layouts are loaded under panels made before them.
void MatchHud::Attach(const HudSetup& setup) {
    scene_ = &GetScene();
    env_ = &setup.env;
    bundles_ = &setup.bundles;
    controller_ = &setup.controller;
    camera_ = &setup.camera;
    screenSize_ = setup.screenSize;
    names_ = setup.names;
    mode_ = setup.mode;
    cosmetics_ = AvatarConfigs::FromJson(setup.bundles.Read("tables/cosmetics.json"));
    canvas_ = setup.interfaceRoot.Get<Engine::UiCanvas>();
    if (!canvas_) throw std::logic_error("the HUD needs the interface's canvas");
    Engine::Object* root = &setup.interfaceRoot;

    // Bottom to top: the end effect's blur of the world, the world's overlays, then the panels over them.
    endEffect_ = &Require<EffectEndGameController>(Load("effect_end_game", root), "effect_end_game");
    gui_ = &Require<GamePlayGUI>(Load("game_play_gui", root, setup.gui), "game_play_gui");
    // Just one of survival_ and scoreBoard_ is set. Later code tests the pointer before using
    // either, so a new use needs the same test.
    if (IsSurvival()) {
        survival_ = &Require<SurvivalGUI>(Load("survival_gui", root), "survival_gui");
        survival_->SetTexts([this](std::string_view key) { return Text(key); });
        survival_->SetController(*controller_);
    } else {
        const char* board = mode_ == Lockstep::InGameMode::KING ? "game_score_board_king" : "game_score_board_star";
        scoreBoard_ = &Require<GameScoreBoard>(Load(board, root), board);
        setting_.Initiate(false, scoreBoard_);
    }
    minimap_ = &Require<MapCanvasController>(Load("map_canvas", root), "map_canvas");
    // The red side of team star sees the map mirrored: the radar turns with the picture, so what lies to
    // the left on screen lies to the left on the radar too.
    if (camera_->reverseCamera < 0.0f) {
        // DoFlip() toggles the sign, so a second call on the same radar would undo the mirroring.
        minimap_->DoFlip();
        setting_.isFlipCamera = true;
    }
    networkStats_ = &Require<LockstepNetworkStats>(Load("network_stats", root), "network_stats");
    notices_ = &Require<NotifyManafer>(Load("notify_manafer", root), "notify_manafer");
    // Hangs inside gui_, so gui_ has to be loaded first; the help and the overhead templates
    // depend on it in the same way.
    spawn_ = &Require<SpawnGUI>(Load("spawn_gui", &gui_->SpawnContain()), "spawn_gui");
    if (setup.battleHelp)
        battleHelp_ = &Require<BattleHelp>(Load("TutorialHelper", &gui_->Owner(), setup.battleHelp), "TutorialHelper");

    // Templates: loaded once, switched off, copied for each hero, notice, marker and bar.
    auto makeTemplate = [&](const char* name, Engine::Object* parent, const Base::JsonValue* given = nullptr) {
        Engine::Object& made = Load(name, parent, given);
        // Keeps the template itself off the screen. MakeHeroHuds() and the radar's spawn methods
        // switch their copies on.
        made.SetActive(false);
        return &made;
    };
    overheadTemplate_ = makeTemplate("my_player_gui", &gui_->PlayerGuiContainObject(), setup.playerUi);
    markerTemplate_ = makeTemplate("player_map_marker", &minimap_->Owner());
    superStarMarkerTemplate_ = makeTemplate("super_star_marker", &minimap_->Owner());
    hpMarkerTemplate_ = makeTemplate("hp_map_marker", &minimap_->Owner());
    bigBoxMarkerTemplate_ = makeTemplate("big_box_marker", &minimap_->Owner());
    flyingTextTemplate_ = makeTemplate("text_fly_damage", &gui_->PlayerGuiContainObject());
    if (survival_) {
        // Boxes and bombs show the same bar.
        const Engine::Object* bar = makeTemplate("interactive_hp_gui", &gui_->PlayerGuiContainObject());
        // One configuration for each type of object, all four pointing at the same template.
        std::vector<InteractiveConfig> configs;
        for (InteractiveGUIType type : {InteractiveGUIType::SMALL_BOX, InteractiveGUIType::BIG_BOX,
                                        InteractiveGUIType::SMALL_BOMB, InteractiveGUIType::BIG_BOMB})
            configs.push_back({.type = type, .bar = bar});
        survival_->SetBarPool(std::move(configs), gui_->PlayerGuiContainObject(), *flyingTextTemplate_);
    }
    boostTextTemplate_ = makeTemplate("text_fly_boost", &gui_->PlayerGuiContainObject());
    Engine::Object* itemTemplate = makeTemplate("noti_item", &notices_->Owner());
    notices_->Build(*itemTemplate, mode_ == Lockstep::InGameMode::KING);
    // Searches the pieces loaded above by name, so it has to run after them. The controls are
    // added separately through KeepOutOf().
    FindKeepOut();
    intro_ = setup.intro;
    // Only prepares the intro; OnLateUpdate() decides whether it plays, once the local player is
    // known.
    if (intro_) intro_->Setup(*controller_, *camera_);
}

// Walks the whole tree under `root` and keeps each node whose object bears one of the names
// exactly, whether it is active or not: visibility is tested every frame in OnLateUpdate(). An
// object with a matching name but no UiNode is passed over.
void MatchHud::AddKeepOut(const Engine::Object& root, std::span<const char* const> names) {
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(const Engine::Object&)> walk = [&](const Engine::Object& object) {
        for (const char* name : names)
            if (object.Name() == name)
                if (Engine::UiNode* node = object.Get<Engine::UiNode>()) keepOut_.emplace_back(*node);
        for (const Engine::Object* child : object.Children()) walk(*child);
    };
    walk(root);
}

void MatchHud::FindKeepOut() {
    // The radar, the score board with the timer and the crown's ranking, the super star's countdown under
    // the board, and survival's counts at the top.
    static constexpr const char* kPanels[] = {"rectTransform", "blueScore", "redScore",           "rectTime",
                                              "groupSuper",    "ranking",   "superStarCDContain", "superStarIcon",
                                              "left",          "imgBoxCD",  "txtSafezoneTitle",   "txtSafezoneCD"};
    // Whichever of the scoreboard and the survival panel this mode lacks is null and is skipped.
    for (Engine::Component* piece :
         std::initializer_list<Engine::Component*>{scoreBoard_, survival_, minimap_, notices_})
        if (piece) AddKeepOut(piece->Owner(), kPanels);
}

void MatchHud::KeepOutOf(const Engine::Object& controls) {
    // The move stick's base wherever the thumb has put it, the cancel button while an aim shows it.
    static constexpr const char* kButtons[] = {"base", "fire",  "skill1",      "skill2",
                                               "fury", "pings", "emoteOpener", "CancleSkill"};
    // Adds to the list FindKeepOut() began, so a second call with the same controls would enter
    // their nodes twice.
    AddKeepOut(controls, kButtons);
}

void MatchHud::HideForResult() {
    // From here on OnLateUpdate() returns before it places bars or moves the radar. The end effect
    // is not in the list below and stays as it is.
    hidden_ = true;
    for (Engine::Component* piece :
         std::initializer_list<Engine::Component*>{gui_, scoreBoard_, survival_, minimap_, notices_})
        if (piece) piece->Owner().SetActive(false);
}

// Called every frame, because the runner may not exist yet when the HUD is attached. Once events_
// is set the method returns at once, so each event is subscribed to a single time.
void MatchHud::Listen() {
    Lockstep::Runner* runner = controller_->GetRunner();
    if (events_ || !runner) return;
    // Deaths are noted as they are told and shown in the HUD's own step, from the frame of that step.
    events_ = &runner->Events();
    subscriptions_ += events_->Subscribe<Lockstep::EventOnHeroDeath>([this](const Lockstep::EventOnHeroDeath& e) {
        deaths_.push_back({e.HeroRef, e.KillerRef});
    });
    subscriptions_ +=
        events_->Subscribe<Lockstep::EventOnCommunication>([this](const Lockstep::EventOnCommunication& e) {
            pings_.push_back({e.HeroRef, e.id});
        });
    subscriptions_ +=
        events_->Subscribe<Lockstep::EventOnHeroTakeDamage>([this](const Lockstep::EventOnHeroTakeDamage& e) {
            // The damage is turned into a float here and keeps its sign: OnHit() takes a negative
            // amount as a heal.
            hits_.push_back({e.HeroRef, e.AttackerRef, Value(e.Damage)});
        });
    subscriptions_ += events_->Subscribe<Lockstep::EventOnCollectItem>([this](const Lockstep::EventOnCollectItem& e) {
        Collect collect{e.HeroRef, static_cast<Lockstep::ItemType>(e.itemType), std::nullopt};
        // The item may be gone from the frame by the HUD's step: its percent is read now.
        if (Lockstep::Frame* frame = controller_->CurrentFrame())
            if (const std::optional<ItemState> item = ReadItemState(*frame, e.ItemRef)) collect.value = item->Value;
        // Queued even when the item could not be read, since the pick-up still counts for quests;
        // OnCollect() then uses 0 as the value.
        collects_.push_back(collect);
    });
    subscriptions_ += events_->Subscribe<Lockstep::EventHeroFire>(
        [this](const Lockstep::EventHeroFire& e) { fires_.push_back(e.HeroRef); });
}

void MatchHud::OnDestroyed() {
    // The handlers capture `this`, so they are removed before anything else is taken down.
    subscriptions_.Clear();
    // Some roots hang under others in this list. One that is already gone or going with its parent
    // is skipped rather than destroyed twice.
    for (const Engine::Ref<Engine::Object>& root : loaded_)
        if (root && !root->IsDestroying()) GetScene().Destroy(*root);
    loaded_.clear();
}

// Without a text source, or for a key it does not know, the key itself is returned, so a missing
// translation shows up as its key rather than as an empty label.
std::string MatchHud::Text(std::string_view key) const {
    if (env_ && env_->text)
        if (std::optional<std::string> found = env_->text(key)) return *found;
    return std::string(key);
}

void MatchHud::ShowLocalStatus(std::string_view key) {
    // Does nothing until MakeHeroHuds() has made the local hero's overhead.
    for (auto& entry : heroes_)
        if (entry.second.isMain && entry.second.overhead) entry.second.overhead->MyStatus().Setup(Text(key), false);
}

bool MatchHud::IsSurvival() const { return Lockstep::IsSurvival(mode_); }

void MatchHud::ShowStatusName(Lockstep::EntityRef hero, std::string_view status, bool shown) {
    MyPlayerGUI* overhead = OverheadOf(hero);
    if (!overhead) return;
    // Cleared only by the effect that is shown: a stun ending under a freeze leaves "FREEZE" up.
    const std::string text(status);
    if (shown || overhead->StatusName() == text) overhead->UpdatePlayerStatusName(shown, text);
}

void MatchHud::ResetName(Lockstep::EntityRef hero) {
    if (MyPlayerGUI* overhead = OverheadOf(hero)) overhead->ResetName();
}

// Gives null both for a hero without a HUD entry and for one whose overhead object is gone, so
// callers need a single test.
MyPlayerGUI* MatchHud::OverheadOf(Lockstep::EntityRef hero) const {
    auto it = heroes_.find(hero);
    return it != heroes_.end() && it->second.overhead ? &*it->second.overhead : nullptr;
}

// The character view's id comes first, because it can differ from the one stored when the HUD was
// made. The stored id serves when there is no controller or the view is gone.
uint8_t MatchHud::PlayerIdOf(Lockstep::EntityRef ref, const HeroHud& hud) const {
    if (!controller_) return hud.playerID;
    const auto view = controller_->characterViewDictionary.find(ref);
    return view != controller_->characterViewDictionary.end() && view->second ? view->second->playerID : hud.playerID;
}

// A linear search over the heroes by their current id. It returns heroes_.end() when nobody
// matches, which QuestOf() and StreakOf() turn into empty records.
MatchHud::HeroHuds::const_iterator MatchHud::HudOfPlayer(uint8_t playerID) const {
    return std::ranges::find_if(heroes_,
                                [&](const auto& entry) { return PlayerIdOf(entry.first, entry.second) == playerID; });
}

PlayerQuestData MatchHud::QuestOf(uint8_t playerID) const {
    const auto hud = HudOfPlayer(playerID);
    return hud != heroes_.end() ? hud->second.quest : PlayerQuestData{};
}

MyStreakScore MatchHud::StreakOf(uint8_t playerID) const {
    const auto hud = HudOfPlayer(playerID);
    return hud != heroes_.end() ? hud->second.streak : MyStreakScore{};
}

PlayerMapMarker* MatchHud::MarkerOf(Lockstep::EntityRef hero) const {
    auto it = heroes_.find(hero);
    return it != heroes_.end() && it->second.marker ? &*it->second.marker : nullptr;
}

// Empty outside survival, and bars whose object is gone are left out, so the pointers in the list
// are not null. They are plain pointers, meant for use at once and not for keeping.
std::vector<const InteractiveHpGUI*> MatchHud::ObjectBars() const {
    std::vector<const InteractiveHpGUI*> bars;
    if (survival_)
        for (const Engine::Ref<InteractiveHpGUI>& bar : survival_->Bars())
            if (bar) bars.push_back(&*bar);
    return bars;
}

namespace {

// Looks through the players first and then the bots for the hero's index. The result points into
// the frame's runtime configuration and is null when there is none or no entry matches.
const Lockstep::RuntimePlayer* ParticipantOf(const Lockstep::Frame& frame, const Lockstep::Hero& hero) {
    if (const Lockstep::RuntimeConfig* config = frame.RuntimeConfig()) {
        for (const auto* list : {&config->players, &config->bots})
            for (const Lockstep::RuntimePlayer& p : *list)
                if (p.index == hero.Fields.index) return &p;
    }
    return nullptr;
}

}  // namespace

std::string MatchHud::NameOf(const Lockstep::Frame& frame, const Lockstep::Hero& hero) const {
    std::string name;
    // A name given at Attach() wins over the participant's own. If that given name is empty, the
    // participant's is not tried and the side's default is used.
    if (auto it = names_.find(hero.Fields.index); it != names_.end()) {
        name = it->second;
    } else if (const Lockstep::RuntimePlayer* p = ParticipantOf(frame, hero)) {
        name = p->PlayerName;
    }
    // A hero nobody named goes by its side's default: the blue side's are players, the rest bots.
    if (name.empty()) name = Text(hero.Fields.TeamId == Lockstep::TeamId::BLUE ? "PLAYER" : "BOT");
    return name;
}

std::string MatchHud::AvatarOf(const Lockstep::Frame& frame, const Lockstep::Hero& hero) const {
    // A participant the room gave no profile for shows none.
    const Lockstep::RuntimePlayer* p = ParticipantOf(frame, hero);
    // An avatar id that the cosmetics table does not know also gives an empty string.
    return p && p->arena > 0 ? cosmetics_.GetAvatarSpriteById(p->avatar).value_or("") : std::string();
}

glm::vec4 MatchHud::ColourOf(const HeroHud& hud) const {
    // isMain is tested first because the local hero is flagged as a teammate too and would
    // otherwise get the ally colour.
    return hud.isMain ? gui_->MineColour() : hud.isTeammate ? gui_->AllyColour() : gui_->EnemyColour();
}

NoticeHero MatchHud::NoticeOf(const HeroHud& hud) const {
    return {.name = hud.name, .avatar = hud.avatar, .teamColour = ColourOf(hud), .isMain = hud.isMain};
}

std::vector<ScoreBoardHero> MatchHud::BoardHeroes() const {
    std::vector<ScoreBoardHero> list;
    // Goes by heroOrder_ so that the board gets its heroes in the same order each time. at()
    // relies on MakeHeroHuds() adding to both containers together.
    for (Lockstep::EntityRef ref : heroOrder_) {
        const HeroHud& hud = heroes_.at(ref);
        list.push_back({.playerID = hud.playerID,
                        .name = hud.name,
                        .avatar = hud.avatar,
                        .stars = std::max(0, hud.stars),
                        .hasSuperStar = hud.superStar,
                        .isMain = hud.isMain,
                        .teamColour = ColourOf(hud)});
    }
    return list;
}

// Runs every frame but builds each hero's HUD once. A hero whose view or simulation entity is not
// there yet is skipped and tried again on the next frame.
void MatchHud::MakeHeroHuds(Lockstep::Frame& frame) {
    for (Lockstep::EntityRef ref : controller_->characterViewKeys) {
        if (heroes_.contains(ref)) continue;
        auto view = controller_->characterViewDictionary.find(ref);
        const Lockstep::Hero* hero = frame.GetHero(HeroRef(ref));
        if (view == controller_->characterViewDictionary.end() || !view->second || !hero) continue;
        HeroHud hud;
        hud.isMain = view->second->IsMainPlayer;
        // Being the local hero implies being a teammate, whatever the team fields say; code that
        // tests isTeammate relies on this.
        hud.isTeammate = hud.isMain || hero->Fields.TeamId == controller_->localTeam;
        hud.playerID = view->second->playerID;
        hud.name = NameOf(frame, *hero);
        hud.avatar = AvatarOf(frame, *hero);
        const OverheadSide side = hud.isMain       ? OverheadSide::Mine
                                  : hud.isTeammate ? OverheadSide::Ally
                                                   : OverheadSide::Enemy;
        Engine::Object& made = scene_->Instantiate(*overheadTemplate_, &gui_->PlayerGuiContainObject());
        made.SetActive(true);
        MyPlayerGUI& overhead = made.Require<MyPlayerGUI>();
        overhead.SetEmoteTable(&cosmetics_.emoteAnimConfig);
        // Only the local hero's overhead receives the main GUI; the others get null.
        overhead.Initiate(*view->second, *hero, side, hud.name, IsSurvival(), hud.isMain ? gui_ : nullptr,
                          controller_->spriteConfig);
        overhead.SetFlyingTextTemplate(*flyingTextTemplate_);
        if (hud.isMain) {
            overhead.SetBoostTextTemplate(*boostTextTemplate_);
            // The indicator may have been set before this overhead existed. SetAimIndicator()
            // covers the opposite order.
            overhead.SetAimIndicator(aim_);
        }
        gui_->AddPlayerUI(overhead);
        hud.overhead = Engine::Ref<MyPlayerGUI>(overhead);
        PlayerMapMarker& marker = minimap_->SpawnMarker(*markerTemplate_);
        marker.SetUpPlayerControl(hud.isMain, hud.isTeammate, ColourOf(hud), mode_);
        // For a hero who appears once play has begun. Those made earlier have their markers shown
        // by OnPlay().
        if (playing_) marker.Active();
        hud.marker = Engine::Ref<PlayerMapMarker>(marker);
        // The entry is moved from here, so anything that still needs `hud` has to come before this
        // line.
        heroes_.emplace(ref, std::move(hud));
        heroOrder_.push_back(ref);
    }
    // Waits for the local player and then runs once, with the heroes whose HUDs exist at that
    // moment.
    if (scoreBoard_ && !scoreBoard_->Initiated() && controller_->localPlayer)
        scoreBoard_->Initiate(mode_, camera_->reverseCamera < 0.0f, BoardHeroes());
}

// Runs once, in the first step that finds the state at PLAYING or beyond, so joining a match
// already under way passes through it too.
void MatchHud::OnPlay(Lockstep::Frame& frame) {
    playing_ = true;
    gui_->StartGameplay();
    if (battleHelp_) battleHelp_->Show();
    minimap_->ActiveOnStart();
    for (auto& [ref, hud] : heroes_)
        if (hud.marker && !hud.dead) hud.marker->Active();
    if (scoreBoard_) scoreBoard_->OnChangePlaying();
    if (survival_) {
        const Lockstep::SurvivalGameController& sc = frame.Global().SurvivalGameController;
        survival_->InitForSurvival(mode_, sc.TeamLeftInMaps);
        survival_->InitBigBoxGUI();
    }
}

// Compares the frame with what `hud` remembers from the last step. Each remembered value is
// replaced only after its test, which is why a death, a respawn or a star pick-up acts once and
// not every frame.
void MatchHud::SyncHero(Lockstep::Frame& frame, Lockstep::EntityRef ref, HeroHud& hud, float dt) {
    const Lockstep::Hero* hero = frame.GetHero(HeroRef(ref));
    hud.playerID = PlayerIdOf(ref, hud);
    // Stands before the check for the hero, so the streak's time goes on even while the entity is
    // missing from the frame.
    hud.streak.Step(dt);
    if (!hero) return;
    if (hud.overhead) {
        hud.overhead->Sync(*hero, dt);
        SyncExperience(frame, *hero, hud);
        if (hud.isMain) SyncSkillBars(frame, *hero, hud);
    }
    const float health = Value(hero->EntityHealthComponent.CurrentHealth);
    const bool dead = hero->HeroStats.IsDie;
    PlayerMapMarker* marker = hud.marker ? &*hud.marker : nullptr;
    if (marker && playing_) {
        if (dead && !hud.dead) marker->OnPlayerDie();
        if (!dead && hud.dead) marker->OnRespawn();
        const bool invisible = hero->HeroStats.IsInvisible;
        // Invisibility takes only enemies off the radar; teammates stay on it. Only a change is
        // passed on, so the marker is not shown or hidden anew every frame.
        if (!hud.isTeammate && invisible != hud.invisible) marker->OnInvisible(invisible);
        hud.invisible = invisible;
    }
    // Noted only in the step that first sees the local hero dead, so the place stays put while it
    // waits to respawn.
    if (hud.isMain && dead && !hud.dead) localDeathPosition_ = Ground(hero->Transform2D.Position);
    hud.dead = dead;
    hud.health = health;

    const bool superStar = hero->HeroScore.isHoldingSuper;
    if (superStar != hud.superStar) {
        // Stored before BoardHeroes() is called below, which reads it: the list would otherwise
        // still show the hero without the star.
        hud.superStar = superStar;
        if (marker) marker->OnTakeSuperStar(superStar);
        if (superStar) {
            if (scoreBoard_) {
                std::vector<ScoreBoardHero> all = BoardHeroes();
                for (const ScoreBoardHero& h : all)
                    if (h.playerID == hud.playerID) scoreBoard_->DoTakeSupperStar(h, hud.isTeammate);
            }
            // In the king mode the crown only tints the local hero's own screen. In the star mode
            // everyone gets a notice, worded by side, and survival shows neither.
            if (mode_ == Lockstep::InGameMode::KING) {
                if (hud.isMain) gui_->ShowEffectScreen(ColorSreenType::KING);
            } else if (!IsSurvival()) {
                notices_->AddNoti({.killer = NoticeOf(hud),
                                   .dier = {},
                                   .strContent = Text(hud.isTeammate ? "DOUBLE_STAR_ALLY" : "DOUBLE_STAR_ENEMY"),
                                   .type = NotiType::SUPPERSTAR},
                                  hud.isTeammate, false);
            }
        } else {
            if (scoreBoard_) scoreBoard_->DoDropSupperStar();
            // Only the local hero had the king's tint put up, so only its loss takes the tint
            // away.
            if (hud.isMain) gui_->HideEffectScreen(ColorSreenType::KING);
        }
    }
    const int stars = hero->HeroScore.currentStars;
    if (stars != hud.stars) {
        // Stored first, for the same reason as the super star: the list passed to the board is
        // built from it.
        hud.stars = stars;
        if (scoreBoard_) scoreBoard_->UpdateScore(hud.playerID, BoardHeroes());
    }
}

void MatchHud::SyncExperience(Lockstep::Frame& frame, const Lockstep::Hero& hero, HeroHud& hud) {
    const Lockstep::BaseGameData* data = Lockstep::GameModeData(frame);
    if (!data) return;
    const Lockstep::HeroUpgrade& upgrade = hero.HeroUpgrade;
    // Levels count from 1 and the table from 0. At level 3 the index is 2, and with 40 needed
    // there and 10 gathered the bar stands at 0.25. An index outside the table, or a need of zero,
    // leaves the bar as it was.
    const int index = static_cast<int>(std::floor(Value(upgrade.Level))) - 1;
    // At the top level there is nothing more to gather: the bar stays full.
    if (upgrade.Level >= data->HeroMaxLevel) {
        hud.overhead->UpdateProcessEXP(1.0f);
    } else if (index >= 0 && index < static_cast<int>(data->ExpLevel.size()) &&
               data->ExpLevel[static_cast<size_t>(index)] > Lockstep::FP::_0) {
        hud.overhead->UpdateProcessEXP(Value(upgrade.Exp) / Value(data->ExpLevel[static_cast<size_t>(index)]));
    }
}

void MatchHud::SyncSkillBars(Lockstep::Frame& frame, const Lockstep::Hero& hero, HeroHud& hud) {
    for (int i = 0; i < Lockstep::SkillButtonController::SkillsSize; ++i) {
        const Lockstep::SkillButton& button = hero.SkillButtonController.Skills(i);
        const Lockstep::SkillData* skill = frame.FindAsset(button._SkillDataRef);
        // A reference, so the assignment at the end of the loop stores this step's answer for the
        // next one.
        bool& wasInUse = hud.skillInUse[static_cast<size_t>(i)];
        // Only a skill that lasts has a bar, filled with the time it has left.
        const bool inUse = skill && skill->skillDuration == Lockstep::Constant::SkillDuration::HAS_DURATION &&
                           button.SkillState == Lockstep::SkillState::USING_SKILL && !hero.HeroStats.IsDie;
        if (inUse) {
            // A skill of 5 s with 2 s left fills 0.4 of the bar; a length of zero gives an empty
            // bar instead of a division by zero.
            const float length = Value(skill->ActivationTime);
            hud.overhead->UpdateSkillActiveTime(length > 0.0f ? Value(button.TimeCurrent) / length : 0.0f,
                                                skill->skillType);
        } else if (wasInUse && skill) {
            // Reached only in the step in which the skill ends or its hero dies, so the bar is
            // removed once.
            hud.overhead->SkillActiveRemove(skill->skillType);
        }
        wasInUse = inUse;
    }
}

// Numbers fly off the heroes the local hero hits, and off the local hero for its own heals. Every blow lights
// the radar for both sides of it: a teammate's ring, and in star mode the enemy who dealt or took it.
void MatchHud::OnHit(const Hit& hit) {
    auto target = heroes_.find(hit.hero);
    if (target == heroes_.end()) return;
    // A blow to oneself counts as having no attacker, so the radar is lit once for it and the
    // number is not marked as the local hero's hit.
    auto attacker = hit.attacker == hit.hero ? heroes_.end() : heroes_.find(hit.attacker);
    if (hit.damage > 0.0f) {
        // Comes before the test for an overhead, so the radar reacts even when there is nothing
        // for a number to fly from.
        RadarOnDamage(target->second);
        if (attacker != heroes_.end()) RadarOnDamage(attacker->second);
    }
    if (!target->second.overhead) return;
    MyPlayerGUI& overhead = *target->second.overhead;
    if (hit.damage > 0.0f) {
        // The fraction is cut off, so 12.9 flies as 12. A heal arrives as a negative amount: -15
        // is shown below as a heal of 15, and exactly zero shows nothing.
        overhead.EffectTakeDamge(static_cast<int>(hit.damage), attacker != heroes_.end() && attacker->second.isMain);
    } else if (hit.damage < 0.0f) {
        overhead.EffectHeal(static_cast<int>(-hit.damage));
    }
}

void MatchHud::SetAimIndicator(RankSkillTank* aim) {
    // Remembered as well as passed on, since the local hero's overhead may be made only later, in
    // MakeHeroHuds().
    aim_ = aim;
    for (auto& [ref, hud] : heroes_)
        if (hud.isMain && hud.overhead) hud.overhead->SetAimIndicator(aim);
}

// Every orb a hero takes counts for its player's quests; a boost the local hero picks up flies its title and
// percent off its GUI.
void MatchHud::OnCollect(const Collect& collect) {
    auto it = heroes_.find(collect.hero);
    if (it == heroes_.end()) return;
    // Counted before the return below, because the quests of all players count, not just the local
    // one's.
    if (collect.type == Lockstep::ItemType::EXP) ++it->second.quest.count_exp;
    if (!it->second.isMain || !it->second.overhead) return;
    // A type without a title flies no text.
    const auto [title, value] = BoostItemCullModel::ConvertToTitle(collect.type, collect.value.value_or(0));
    if (!title.empty()) it->second.overhead->EffectCollectBoost(title, value);
}

void MatchHud::SyncBoard(Lockstep::Frame& frame) {
    if (!scoreBoard_) return;
    const Lockstep::GameController& gc = frame.Global().gameController;
    // The state goes along with the time, because the time is what is left of that state.
    setting_.SetTimer(Value(gc.currentTimeStartGame), gc.State);
    scoreBoard_->UpdateScoreUI(static_cast<int>(gc.gameScore.teamBlueScore.AsInt()),
                               static_cast<int>(gc.gameScore.teamRedScore.AsInt()));
    if (mode_ == Lockstep::InGameMode::KING) scoreBoard_->ShowKingHoldTime(Value(gc.KingHoldTime));
    // The star mode counts the super star's last seconds under the board, whole seconds down to 1.
    if (mode_ == Lockstep::InGameMode::TEAM_COLLECT_STAR) {
        const float left = Value(gc.currentTimeSpawnSuperStar);
        const int seconds = static_cast<int>(std::floor(left));
        // With 3.7 s left the count shows 3. Below one second the floor is 0 and the count
        // disappears, as it does before play and once the star has spawned.
        if (playing_ && !gc.wasSpawnedSuper && left <= SpawnSuperStar::TIME_DELAY_READY && seconds > 0) {
            notices_->ShowNotiSpawnSuperStar();
            notices_->UpdateTimerSuperStar(seconds);
        } else {
            notices_->HideNotiSpawnSuperStar();
        }
    }
}

void MatchHud::SyncSurvival(Lockstep::Frame& frame) {
    // Skips the time before play, because OnPlay() sets the survival panel up first.
    if (!survival_ || !playing_) return;
    const Lockstep::SurvivalGameController& sc = frame.Global().SurvivalGameController;
    survival_->UpdateTeamLeft(sc.TeamLeftInMaps);
    survival_->UpdateTimerCDBigBox(sc.HasBigBoxInMap,
                                   static_cast<int>(std::floor(Value(sc.currentTimeBigBoxCountDown))));
    // The zone's title and countdown come from the zone's own view, which knows its warning.
}

// Shows one queued death: it ends the victim's streak, brings up what the local player needs, and
// then posts one notice. A victim without a HUD is ignored.
void MatchHud::OnHeroDeath(const Death& death, Lockstep::Frame& frame) {
    auto victim = heroes_.find(death.hero);
    if (victim == heroes_.end()) return;
    HeroHud& dier = victim->second;
    // Done before the killer is looked at, so a death without a known killer ends the streak as
    // well.
    dier.streak.ResetConsecutiveKill();
    // The help is for steering a hero that stands: it goes with the player's fall.
    if (dier.isMain && battleHelp_) battleHelp_->Hide();
    // Survival has no respawn countdown; its dead get the death panel below instead.
    if (dier.isMain && !IsSurvival()) {
        if (const Lockstep::Hero* hero = frame.GetHero(HeroRef(death.hero)))
            spawn_->ShowSpawnScreen(Value(hero->HeroStats.TimeRespawm), [this] {
                // Back at its spawn point 2 s before it stands: the camera leaves the killer for it.
                if (controller_->localPlayer) camera_->SetCameraToTarget(&*controller_->localPlayer, false, true);
            });
    }
    // A survivor out in third place or worse may leave by the death panel; one knocked out in the top two
    // sees the result at once. A team's place is given when its last member falls, so in a team mode it may
    // be a teammate's fall that places the downed local hero.
    if (survival_ && dier.isTeammate && !deathPanelOffered_ && controller_->localPlayer) {
        // Reads the local hero and not the victim, because a teammate's fall can be the one that
        // settles the place.
        const Lockstep::Hero* local = frame.GetHero(HeroRef(controller_->localPlayer->entityRef));
        if (local && local->HeroStats.IsDie && local->SurvivalInfor.CurrentPlace >= 3) {
            // Set so that a later death in the team does not bring the panel up again.
            deathPanelOffered_ = true;
            survival_->SetShowDeathPanel(true);
        }
    }
    auto killer = heroes_.find(death.killer);
    // A killer without a HUD is treated like a death by one's own hand. The streak, the quest
    // counts and the first kill stay untouched.
    if (killer == heroes_.end() || death.killer == death.hero) {
        notices_->AddNoti({.killer = NoticeOf(dier),
                           .dier = NoticeOf(dier),
                           .strContent = Text("SUICIDE"),
                           .type = NotiType::KILL,
                           .byOwnHand = true},
                          SuicideIsGoodNews(mode_, dier.isTeammate), false);
        return;
    }
    HeroHud& by = killer->second;
    // Counted even when the first-kill text replaces the streak's text below, so the next kill
    // carries on from the right number.
    const MyStreakScore::Kill kill = by.streak.AddStreak();
    std::string_view key = KillNoticeKey(kill);
    if (!setting_.hasFisrtBlood) {
        // The match's first kill says only that.
        setting_.hasFisrtBlood = true;
        key = "FIRST_BLOOD";
    }
    // Takes the key after the first-kill override, so the counts and the announcer's line agree
    // with the text shown.
    const AnnouncerType line = CountKill(by.quest, key);
    notices_->AddNoti({.killer = NoticeOf(by),
                       .dier = NoticeOf(dier),
                       .strContent = key.empty() ? std::string() : Text(key),
                       .type = NotiType::KILL,
                       .announType = line},
                      KillIsGoodNews(mode_, by.isTeammate, dier.isTeammate), false);
}

// A teammate's call goes up the good-news column ahead of the rest; enemies' calls are not heard.
void MatchHud::OnPing(const Ping& ping) {
    auto sender = heroes_.find(ping.hero);
    // A sender without a HUD is ignored.
    if (sender == heroes_.end()) return;
    // Ids below the team pings are emotes, which everyone sees over the hero.
    if (ping.id < static_cast<int>(PingType::ATK)) {
        if (sender->second.overhead) sender->second.overhead->OnShowEmoji(ping.id, true);
        return;
    }
    // Stands after the emotes, so that an enemy's emote shows while its team calls are dropped.
    if (!sender->second.isTeammate) return;
    std::optional<std::string> words = notices_->GetTextCommunicate(ping.id);
    // An id without words is dropped whole: neither the radar ping nor the notice appears.
    if (!words) return;
    if (sender->second.marker) sender->second.marker->ActivePing(static_cast<PingType>(ping.id), true);
    notices_->AddNoti(
        {.killer = NoticeOf(sender->second), .dier = {}, .strContent = *words, .type = NotiType::COMMUNICATE}, true,
        true);
}

// Returns true only if the notice was posted. The local player, an enemy, an unknown id and a call
// before the HUD is attached all give false, so the caller can tell that nothing was shown.
bool MatchHud::OnPlayerLeft(uint8_t playerID) {
    if (!notices_ || !controller_) return false;
    const auto mate = HudOfPlayer(playerID);
    if (mate == heroes_.end()) return false;
    const auto view = controller_->characterViewDictionary.find(mate->first);
    if (view == controller_->characterViewDictionary.end() || !view->second || view->second->IsMainPlayer ||
        view->second->teamID != controller_->localTeam)
        return false;
    notices_->AddNoti(
        {.killer = NoticeOf(mate->second), .dier = {}, .strContent = Text("MATE_LEFT"), .type = NotiType::COMMUNICATE},
        true, true);
    return true;
}

// Runs once a frame, in an order the parts rely on: HUDs for new heroes, the start of play, queued
// events, the heroes' state, the boards, the end of the match, and last the bars and the radar.
void MatchHud::OnLateUpdate() {
    if (!gui_ || !controller_) return;
    Listen();
    Lockstep::Frame* frame = controller_->CurrentFrame();
    // Events that arrive while there is no frame stay queued until one exists.
    if (!frame) return;
    const float dt = static_cast<float>(GetTime().Delta());
    // Comes before the queues, so that an event about a hero who has just appeared finds that
    // hero's HUD.
    MakeHeroHuds(*frame);
    const Lockstep::GameState state = frame->Global().gameController.State;
    if (!introAsked_ && controller_->localPlayer) {
        // Set whether or not the intro plays, so the question is settled in the first step that
        // has a local player.
        introAsked_ = true;
        // A rejoin goes straight back to its hero: no flight and no "get ready", even when it simulates the
        // match again from its start.
        if (state < Lockstep::GameState::PLAYING && !controller_->isStartGameByRejoinRoom && intro_)
            intro_->StartEffect();
    }
    if (!playing_ && state >= Lockstep::GameState::PLAYING) OnPlay(*frame);
    // The queues are emptied before SyncHero(), so the handlers see each HeroHud as the last step
    // left it, while the frame they read is already the current one.
    for (const Death& death : deaths_) OnHeroDeath(death, *frame);
    deaths_.clear();
    for (const Ping& ping : pings_) OnPing(ping);
    pings_.clear();
    for (const Hit& hit : hits_) OnHit(hit);
    hits_.clear();
    for (const Collect& collect : collects_) OnCollect(collect);
    collects_.clear();
    for (Lockstep::EntityRef shooter : fires_)
        if (auto it = heroes_.find(shooter); it != heroes_.end() && it->second.isMain && it->second.overhead)
            it->second.overhead->OnFireGUI();
    fires_.clear();
    // Goes through heroOrder_, so heroes are synced in the order they appeared and not by their
    // key in heroes_.
    for (Lockstep::EntityRef ref : heroOrder_) SyncHero(*frame, ref, heroes_.at(ref), dt);
    if (controller_->localPlayer) {
        auto it = heroes_.find(controller_->localPlayer->entityRef);
        // Read after the heroes are synced, so it reflects this frame; the end of the match below
        // passes it to the survival panel.
        localDead_ = it != heroes_.end() && it->second.dead;
    }
    SyncBoard(*frame);
    SyncSurvival(*frame);
    // The match is over when the simulation says so, or for a fallen survivor when they leave it.
    if ((state == Lockstep::GameState::GameOver || controller_->gameState == Lockstep::GameState::GameOver) && !over_) {
        // A latch: the state stays at its end for many frames, but the effect has to start once.
        over_ = true;
        endEffect_->ShowEffectResultBattle();
        if (survival_) survival_->OnGameOver(localDead_);
    }
    if (over_ && !hidden_) {
        // The result cards take the screen once the end effect is over; nothing of the fight stays under them.
        overSeconds_ += dt;
        endEffect_->SetProgress(overSeconds_ / GameOverManager::kEndEffectSeconds);
        if (overSeconds_ >= GameOverManager::kEndEffectSeconds) HideForResult();
    }
    // The queues above are still emptied after the panels are hidden, so they do not grow; only
    // the placing of bars and the radar stop.
    if (hidden_) return;
    // Without a screen size function a 1920 by 1080 screen is assumed.
    const glm::ivec2 screen = screenSize_ ? screenSize_() : glm::ivec2{1920, 1080};
    // Pinning needs the canvas as this screen lays it out; a canvas not yet laid out for it is laid out now.
    const Engine::CanvasMetrics wanted = Engine::MeasureCanvas(
        screen, {static_cast<float>(canvas_->theme.referenceWidth), static_cast<float>(canvas_->theme.referenceHeight)},
        canvas_->match);
    if (wanted.size != canvas_->Metrics().size || wanted.pixelsPerUnit != canvas_->Metrics().pixelsPerUnit)
        canvas_->Layout(screen);
    // Gathered anew each frame, because panels, notices and buttons come and go. Nodes that are
    // gone or inactive take up no room.
    std::vector<Engine::Rect> panels;
    for (const Engine::Ref<Engine::UiNode>& node : keepOut_)
        if (node && node->Owner().ActiveInHierarchy()) panels.push_back(node->ShownRect());
    // The kill feed's lines while they show: no bar sits under a notice. An empty slot keeps nothing clear.
    if (notices_)
        for (const bool goodNews : {true, false})
            for (const NotiItem* item : notices_->Items(goodNews))
                if (item->IsSeen()) panels.push_back(item->Owner().Require<Engine::UiNode>().ShownRect());
    // The newcomer's help while it shows: its lines are read over a fight that goes on around them.
    if (battleHelp_ && battleHelp_->IsShown()) panels.push_back(battleHelp_->PanelRect());
    // Handed over before DoUpdate(), so that the heroes' bars are placed against this frame's
    // panels and not the last one's.
    gui_->SetKeepOut(std::move(panels));
    gui_->DoUpdate(camera_->camera, screen, canvas_->Metrics());
    // A box's or a bomb's bar keeps clear of the panels and the buttons as a hero's does, and yields to the
    // heroes' bars.
    if (survival_)
        survival_->UpdateGUI([&](glm::vec3 world, glm::vec2 size) {
            return gui_->PlaceBar(gui_->ContainPoint(camera_->camera, screen, canvas_->Metrics(), world), size,
                                  canvas_->Metrics().safeArea);
        });
    // Lies behind the return for a hidden HUD, so the markers stop moving once the result cards
    // are up.
    SyncRadar(*frame, dt);
}

}  // namespace Game
