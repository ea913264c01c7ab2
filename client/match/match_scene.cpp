#include "client/match/match_scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <thread>

#include <glm/geometric.hpp>

#include "client/data/config/constant.h"
#include "client/data/config/lockstep_runtime_config.h"
#include "client/data/config/tables/table_files.h"
#include "client/match/audio/announcer_controller.h"
#include "client/match/audio/match_audio.h"
#include "client/match/controls/camera/world_camera.h"
#include "client/match/controls/joysticks/button_info.h"
#include "client/match/controls/joysticks/desktop_controls.h"
#include "client/match/controls/local_input_self_play.h"
#include "client/match/controls/my_player_control.h"
#include "client/match/controls/vibration.h"
#include "client/match/flow/game_controller_template.h"
#include "client/match/flow/lockstep_game_manager.h"
#include "client/match/flow/lockstep_network_stats.h"
#include "client/match/flow/match_rejoin.h"
#include "client/match/flow/match_road.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/hud/game_play_gui.h"
#include "client/match/hud/match_hud.h"
#include "client/match/hud/notices/notify_manager.h"
#include "client/match/hud/scores/game_score_board.h"
#include "client/match/hud/scores/game_start_effect.h"
#include "client/match/hud/scores/survival_gui.h"
#include "client/match/view/bullets/bullet_contacts.h"
#include "client/match/view/bullets/match_bullets.h"
#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/effects/match_effects.h"
#include "client/match/view/entity_view_updater.h"
#include "client/match/view/hero/character_view.h"
#include "client/match/view/hero/hero_event_handlers.h"
#include "client/match/view/hero/hero_view_context.h"
#include "client/match/view/hero/local_player/idle_warning.h"
#include "client/match/view/hero/local_player/move_direction.h"
#include "client/match/view/hero_models.h"
#include "client/match/view/map/map_view.h"
#include "client/match/view/match_templates.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/view_preloads.h"
#include "client/match/view/world/intro_ship.h"
#include "client/match/view/world/survival/safezone_view.h"
#include "client/match/view/world/world_models.h"
#include "client/match/view/world/world_views.h"
#include "client/social/social.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/render/mesh_data.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/ui_canvas.h"
#include "sim/combat/skills/timed/extra_time_skill_data.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/assets/weapon_data.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/records/player_ref.h"
#include "sim/core/systems/player_commands.h"

namespace Game {
namespace {

constexpr const char* kSimContent = "sim/assets.json";
constexpr const char* kControlsLayout = "ui/layouts/controls.json";
constexpr const char* kHeroViewPath = "HeroClone/Robot_Shadow";
// The predicted frames stay exact this far around the local hero.
constexpr Lockstep::FP kPredictionRadius = Lockstep::FP::FromInt(8);
// Heroes ease over a tenth of a second.
ViewTemplate HeroViewSettings() {
    ViewTemplate settings;
    settings.interpolatePositionSpeed = settings.interpolateRotationSpeed = 0.06f;
    return settings;
}
// Objects hold a model as far as the picture reaches on the ground, corners included, and this much beyond, so
// that a tall one standing just outside still shows its top.
constexpr float kCullMargin = 2.5f;

}  // namespace

std::unique_ptr<Lockstep::MatchAssembly> ReadMatchAssembly(const Engine::Bundles& bundles, Lockstep::InGameMode mode) {
    return ReadMatchAssembly(bundles, mode, bundles.Read("maps/" + Lockstep::MapFileOf(mode)));
}

std::unique_ptr<Lockstep::MatchAssembly> ReadMatchAssembly(const Engine::Bundles& bundles, Lockstep::InGameMode mode,
                                                           std::string_view mapText) {
    return std::make_unique<Lockstep::MatchAssembly>(mode, bundles.Read(kSimContent), mapText, kSimContent);
}

std::unique_ptr<Lockstep::MatchAssembly> ReadMatchAssembly(const Engine::Bundles& bundles, Lockstep::InGameMode mode,
                                                           Lockstep::RuntimeConfig config) {
    const std::string mapText = bundles.Read("maps/" + Lockstep::MapFileOfGuid(config.Map.Guid));
    return std::make_unique<Lockstep::MatchAssembly>(mode, std::move(config), bundles.Read(kSimContent), mapText,
                                                     kSimContent);
}

namespace {

// The map a choice plays: the one its runtime configuration names for the mode, else the mode's own.
std::string MapTextOf(const Engine::Bundles& bundles, const MatchChoice& choice) {
    if (!choice.content.runtimeConfig) return bundles.Read("maps/" + Lockstep::MapFileOf(choice.mode));
    const std::string guid = choice.content.runtimeConfig->GetMapByArena(choice.mode);
    const std::string file = Lockstep::MapFileOfGuid(guid);
    if (file.empty()) throw std::runtime_error("no map file is known for the map \"" + guid + "\"");
    return bundles.Read("maps/" + file);
}

}  // namespace

MatchPreparation::MatchPreparation(const Engine::Bundles& bundles, const MatchChoice& choice)
    : MatchPreparation(bundles, choice, MapTextOf(bundles, choice)) {}

MatchPreparation::MatchPreparation(const Engine::Bundles& bundles, const MatchChoice& choice, std::string_view mapText)
    : choice_(choice) {
    match_ = choice.content.runtimeConfig
                 ? std::make_unique<Lockstep::MatchAssembly>(
                       choice.mode, choice.content.runtimeConfig->ConvertRuntimeConfig(choice.mode),
                       bundles.Read(kSimContent), mapText, kSimContent)
                 : ReadMatchAssembly(bundles, choice.mode, mapText);
    if (choice.content.tables && choice.content.tables->version != 0) {
        match_->PlayTables(*choice.content.tables);
        // What the simulation now holds for the chosen hero: its health and the damage of its weapon's hits.
        const Lockstep::RuntimeConfig& config = match_->Config();
        const Lockstep::HeroConfig* hero =
            config.GetHeroConfig(choice.hero.value_or(Lockstep::HeroType::REDEMPTION_0a), match_->Assets());
        const auto* stats = hero ? hero->statsData.Instance(match_->Assets()) : nullptr;
        const auto* weapon = hero ? hero->weaponData.Instance(match_->Assets()) : nullptr;
        const auto* gun = weapon ? weapon->skillWeapon.Instance(match_->Assets()) : nullptr;
        if (stats && gun)
            std::printf("match: tables of version %u, hero %d plays %d health and %d weapon damage\n",
                        config.tablesVersion, static_cast<int>(hero->heroType), stats->MaxHealth.AsInt32(),
                        gun->skillStatData.dmg.AsInt32());
        // And the damage a hit of each skill the player chose deals.
        for (const Lockstep::SkillType type : choice.skills)
            if (const Lockstep::SkillData* skill = config.GetSkillConfig(type, match_->Assets()))
                std::printf("match: tables of version %u, skill %d deals %d damage a hit\n", config.tablesVersion,
                            static_cast<int>(type), skill->skillStatData.dmg.AsInt32());
    }
    road_ = std::make_unique<MatchRoad>(static_cast<uint32_t>(choice.seed), choice.online, choice.run.bots,
                                        choice.run.parties, choice.run.link, choice.run.pauseNotice);
    road_->Begin(*match_, choice_);
}

MatchPreparation::~MatchPreparation() = default;

bool MatchPreparation::Step() { return road_->Step(); }

bool MatchPreparation::LinkReady() const { return road_->LinkReady(); }

namespace {

// Every player's hero, skin, templates and skill sounds, while the match loads, so that no view decodes one
// mid-fight; each is loaded once however often it is asked for.
void PrepareAssets(const Lockstep::MatchAssembly& match, const Lockstep::RuntimePlayer& local, GraphicsType graphics,
                   MatchTemplates& templates) {
    for (const auto* list : {&match.Config().players, &match.Config().bots})
        for (const Lockstep::RuntimePlayer& p : *list)
            templates.Prepare(p, p.teamId == local.teamId, match.Assets(), graphics);
}

std::unique_ptr<MatchPreparation> Walked(std::unique_ptr<MatchPreparation> preparation) {
    while (!preparation->Step()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return preparation;
}

}  // namespace

void MatchPreparation::LoadAssetInGame() {
    if (!road_->Done()) throw std::logic_error("the match's road is not walked yet");
    if (!choice_.run.assets) return;
    MatchTemplates templates(*choice_.run.assets);
    PrepareAssets(*match_, road_->Local(), choice_.graphics, templates);
}

MatchScene::MatchScene(Engine::Scene& scene, Engine::Display& display, const Engine::Bundles& bundles,
                       const MatchChoice& choice, Lockstep::SimLog& log)
    : MatchScene(scene, display, bundles, Walked(std::make_unique<MatchPreparation>(bundles, choice)), log,
                 InstantiateGameController(scene, bundles)) {}

MatchScene::MatchScene(Engine::Scene& scene, Engine::Display& display, const Engine::Bundles& bundles,
                       std::unique_ptr<MatchPreparation> ready, Lockstep::SimLog& log,
                       const GameControllerInstance& made)
    : scene_(scene), display_(display), parts_(made), mode_(ready->choice_.mode) {
    if (!made.controller) throw std::logic_error("the match's controller is gone");
    if (!ready->road_->Done()) throw std::logic_error("the match's road is not walked yet");
    const MatchChoice& choice = ready->choice_;
    std::unique_ptr<Lockstep::MatchAssembly> match = std::move(ready->match_);
    road_ = std::move(ready->road_);
    const Lockstep::RuntimePlayer local = road_->Local();
    if (choice.run.assets) {
        heroModels_ = std::make_unique<HeroModels>(choice.run.assets->HeroAndSkin());
        templates_ = std::make_unique<MatchTemplates>(*choice.run.assets);
    } else {
        heroModels_ = std::make_unique<HeroModels>(bundles);
        templates_ = std::make_unique<MatchTemplates>(bundles, *heroModels_);
    }
    PrepareAssets(*match, local, choice.graphics, *templates_);
    // Stones break and come back, so their own views draw them rather than the map.
    mapFile_ = match->MapFile();
    const MapTheme theme = MapThemeOf(mapFile_);
    map_ = std::make_unique<MapView>(match->Grid(), theme, /*withStones=*/false,
                                     /*seenFromRed=*/local.teamId == Lockstep::TeamId::RED);
    worldModels_ = std::make_unique<WorldModels>(theme);

    root_ = &scene.Create("Match");
    manager_ = &root_->Add<LockstepGameManager>();
    // The controller goes with the match. It was made before the match's other objects, so every frame it reads
    // the runner's frame into the views before the camera and the HUD follow them.
    controller_ = made.controller.Get();
    controller_->Owner().SetParent(root_);
    controller_->spriteConfig =
        SpriteConfigInGames::FromFile(Base::ReadJson<SpriteConfigInGamesFile>(bundles.Read("ui/match_sprites.json")));
    camera_ = &root_->Add<WorldCamera>();
    camera_->Follow(*controller_);
    root_->Add<IntroShip>().Setup(*controller_, *camera_, bundles);
    Vibration& shake = root_->Add<Vibration>();
    shake.Setup(Base::ReadJson<CameraShakeFile>(bundles.Read("tables/camera_shakes.json")));
    const auto skills = Base::ReadJson<SkillStatFile>(bundles.Read("tables/skill_stats.json"));
    for (const auto* list : {&skills.listSkills, &skills.listSkillFurys})
        for (const SkillStatEntity& row : *list) skillActiveTypes_[row.skillType] = row.skillActiveType;
    shake.Listen(*controller_);
    camera_->ShakeWith(&shake);
    controller_->localPlayerIndex = local.index;
    controller_->ProcessGameLoaded(match->Mode());
    controller_->expectedHeroes = match->Config().players.size() + match->Config().bots.size();
    controller_->localTeam = local.teamId;
    // Team star is seen from the red side turned half a circle, so that both sides see their own base alike.
    if (choice.mode == Lockstep::InGameMode::TEAM_COLLECT_STAR && local.teamId == Lockstep::TeamId::RED)
        camera_->SetMirrored(true);

    PrepareHeroViews(*match, choice);
    // At the high graphics level the local hero wears a halo in its own marker's green, so the player finds it at
    // once in a crowd, and behind walls and leaves too.
    if (heroContext_->highGraphics)
        camera_->camera.glowOutline = Engine::GlowOutline{.colour = heroContext_->markerColours.GreenText};
    // The god mode, the upper cut and the meteor slam shake the camera from their skill views.
    heroContext_->services.shakeCamera = [&shake](uint8_t type, Lockstep::EntityRefHero hero) {
        shake.ShakeFrom(static_cast<Lockstep::ShakeType>(type), hero);
    };
    world_ = std::make_unique<WorldViews>(scene, *root_, *controller_, match->Map(), worldModels_.get(),
                                          parts_.SpawnStar.Get());
    world_->Listener().cameraPosition = [this] { return camera_->camera.target; };
    world_->SuperStar().shakeCamera = [&shake](float delay) { shake.DoShaking(delay); };
    world_->Listener().bushChanged = [this](glm::vec3 position, bool gone) { map_->SetBushGone(position, gone); };
    world_->Listener().cullReach = [this] { return camera_->GroundReach(display_.GetDevice().Size()) + kCullMargin; };
    // The lock base lights up at the local team's own base.
    world_->MapPoints().lockBase =
        local.teamId == Lockstep::TeamId::RED ? map_->Points().baseRed : map_->Points().baseBlue;
    controller_->starSpawnerStep = bound_.Bind([this] {
        if (Lockstep::Frame* frame = controller_->CurrentFrame())
            world_->StepStars(*frame, static_cast<float>(scene_.GetTime().Delta()));
    });
    RegisterViews(*match);
    contacts_ = std::make_unique<BulletContacts>(match->Map().colliders);
    input_ = std::make_unique<LocalInputSelfPlay>(*controller_);
    controller_->OnStartGameplay.Connect(*controller_, [this] {
        input_->StartGameplay();
        // The online road's scripts read when the loading gave way and play began, by the confirmed tick.
        if (road_->Online() && manager_->GetRunner()) {
            std::printf("online: play starts at tick %d\n", manager_->GetRunner()->VerifiedTick());
            std::fflush(stdout);
        }
    });
    controller_->OnGameOver.Connect(*controller_, [this] {
        over_ = true;
        input_->OnGameOver();
        if (idle_) idle_->OnMatchOver();
    });

    manager_->Prepare(std::move(match), *input_, local);
    manager_->firstBattles = choice.firstBattles;
    manager_->battlesPlayed = choice.player.battle;
    // A rejoin that found no snapshot simulates the match again from tick 0, then syncs its state as a late
    // joiner does.
    if (const std::optional<OnlineMatch>& online = road_->Online()) {
        controller_->isStartGameByRejoinRoom = online->rejoin;
        controller_->isReconnectFromStart = online->rejoin && online->snapshot.empty();
    }
    const bool started = road_->Online()
                             ? manager_->StartGameMulti(
                                   log, *road_->Online()->link, road_->Online()->slot, road_->Online()->playerCount,
                                   road_->Online()->runtimeConfig, [room = road_->Online()->room] { room->Service(); },
                                   road_->Online()->snapshot)
                             : manager_->StartTutorialGame(log);
    if (!started) throw std::logic_error("the match could not start");
    if (const std::optional<OnlineMatch>& online = road_->Online()) {
        snapshots_ = std::make_unique<SnapshotAnswer>(
            *online->room, [this] { return manager_->GetRunner(); }, mapFile_, manager_->Match()->Config().Seed);
        linkWatch_ = std::make_unique<LinkLossWatch>(*online->room, [this](Realtime::DisconnectCause cause) {
            if (linkLost_ || IsOver()) return;
            Base::Log::Warn("match: the link to the room was lost ({})", Realtime::CauseName(cause));
            linkLost_ = true;
            if (manager_->GetRunner()) manager_->GetRunner()->Shutdown();
            if (onLinkLost) onLinkLost();
        });
        leaverWatch_ = std::make_unique<LeaverWatch>(*online->room, [this](const std::string& accountId) {
            if (IsOver()) return;
            const std::optional<int32_t> slot = SlotOfAccount(accountId);
            if (!slot) {
                std::printf("online: %s left, a player of no slot\n", accountId.c_str());
            } else {
                const bool told =
                    hud_ && hud_->OnPlayerLeft(static_cast<uint8_t>(Lockstep::PlayerRef::FromSlot(*slot)._index));
                std::printf("online: slot %d left the match%s\n", *slot, told ? ", a mate" : "");
            }
            std::fflush(stdout);
        });
    }
    manager_->GetRunner()->AddCallbacks(*controller_);
    world_->Subscribe(manager_->GetRunner()->Events());
    ListenToHeroes(manager_->GetRunner()->Events());

    draw_ = display.drawWorld.Connect(*root_, [this](Engine::Renderer& renderer) { DrawWorld(renderer); });
    inputEvents_ = display.input.Connect(*root_, [this](const Engine::InputEvent& e) {
        if (desktop_) desktop_->Handle(e, display_.GetDevice().Size());
    });
}

MatchScene::~MatchScene() {
    if (onClosing) onClosing();
    linkWatch_.reset();
    leaverWatch_.reset();
    snapshots_.reset();
    // The match ends while every view it hands back still has its owners: the scene's own destruction of
    // the match objects comes only at the end of the frame, after these members are gone.
    if (audio_) audio_->Stop();
    if (manager_ && manager_->GetRunner()) manager_->GetRunner()->Shutdown();
    if (manager_) manager_->ForgetLink();
    // From here the controller's and the HUD's callbacks into this scene do nothing: both go only at the end of
    // the frame.
    bound_.End();
    draw_.Disconnect();
    inputEvents_.Disconnect();
    // The controls go with the match they play.
    if (panel_) panel_->SetNonPlayerTargets(nullptr);
    if (panel_) scene_.Destroy(panel_->Owner());
    if (root_) scene_.Destroy(*root_);
}

MyPlayerControl& MatchScene::AttachControls(Engine::UiCanvas& canvas, const Base::JsonValue& layout,
                                            const Engine::LayoutTypes& types, const Engine::LayoutEnv& env) {
    if (panel_) throw std::logic_error("the match has its controls already");
    Engine::Object& controls = Engine::LoadLayout(scene_, &canvas.Owner(), layout, types, env, kControlsLayout);
    panel_ = controls.Get<MyPlayerControl>();
    if (!panel_) {
        scene_.Destroy(controls);
        throw std::runtime_error(std::string(kControlsLayout) + " makes no MyPlayerControl");
    }
    panel_->Connect(*controller_, *camera_, mode_);
    panel_->SetSkillActiveTypes(skillActiveTypes_);
    panel_->SetNonPlayerTargets(&world_->Listener().NonPlayerFocusInMap);
    panel_->obstacleReach = [this](glm::vec2 from, glm::vec2 direction, float length) {
        return world_->Listener().FirstObstacle(from, direction, length);
    };
    // Why a press did nothing shows over the local hero.
    panel_->showStatus = [this](std::string_view key) {
        if (hud_) hud_->ShowLocalStatus(key);
    };
    input_->SetPanel(panel_);
    desktop_ = &root_->Add<DesktopControls>(*panel_, *controller_, *camera_, canvas);
    if (hud_) hud_->SetAimIndicator(&panel_->AimIndicator());
    if (hud_) hud_->KeepOutOf(panel_->Owner());
    return *panel_;
}

MatchHud& MatchScene::AttachHud(Engine::Object& interfaceRoot, const Engine::LayoutEnv& env,
                                const Engine::Bundles& bundles, const Base::JsonValue* gui,
                                const Base::JsonValue* playerUi, const Base::JsonValue* battleHelp) {
    // After the camera on the same object, so that the HUD places its pieces where the camera has just moved.
    // It is the scene's HUD once all its pieces are in: one that failed to load is not taken apart as a whole one.
    MatchHud& hud = root_->Add<MatchHud>();
    std::map<int32_t, std::string> names;
    if (const Lockstep::MatchAssembly* match = manager_->Match())
        for (const auto* list : {&match->Config().players, &match->Config().bots})
            for (const Lockstep::RuntimePlayer& p : *list) names[p.index] = p.PlayerName;
    try {
        hud.Attach({.interfaceRoot = interfaceRoot,
                    .env = env,
                    .bundles = bundles,
                    .mode = mode_,
                    .controller = *controller_,
                    .camera = *camera_,
                    .screenSize = [this] { return display_.GetDevice().Size(); },
                    .names = std::move(names),
                    .battleHelp = manager_->battlesPlayed < Constant::BATTLE_NEED_HELP ? battleHelp : nullptr,
                    .gui = gui,
                    .playerUi = playerUi,
                    .intro = parts_.startEffect.Get()});
    } catch (...) {
        scene_.Destroy(hud);
        throw;
    }
    hud_ = &hud;
    world_->Listener().mapMarkers = hud_;
    world_->Listener().survivalGui = hud_->Survival();
    // Out of a survival match, the player has nothing left to steer: the controls go with the death panel's coming.
    if (hud_->Survival())
        hud_->Survival()->onDeathPanelShown = bound_.Bind([this] {
            if (panel_) panel_->SetActive(false);
        });
    world_->SuperStar().activeSuperStarIcon = [this] {
        if (hud_ && hud_->ScoreBoard()) hud_->ScoreBoard()->ActiveSuperStarIcon();
    };
    hud_->Notices().announce = bound_.Bind([this](AnnouncerType line) {
        if (audio_ && audio_->Announcer()) audio_->Announcer()->PlayAudioByType(line, 0.0f);
    });
    if (hud_->Intro())
        hud_->Intro()->onGetReady = bound_.Bind([this] {
            if (audio_ && audio_->Announcer()) audio_->Announcer()->PlayAudioByType(AnnouncerType::GET_READY, 2.0f);
        });
    // A live match shows its link once its loading is over; a match on local data has none to show.
    controller_->OnLoadingDone.Connect(*hud_, [this] {
        loaded_ = true;
        if (road_->Online() && manager_->GetRunner()) {
            std::printf("online: loading over at tick %d\n", manager_->GetRunner()->VerifiedTick());
            std::fflush(stdout);
        }
    });
    hud_->NetworkStats().Bind(
        bound_.Bind([this]() -> std::optional<NetworkSample> {
            const std::optional<int32_t> ping = loaded_ ? LinkPingMs() : std::nullopt;
            if (!ping) return std::nullopt;
            return NetworkSample{.traffic = OnlineRoom()->Traffic(), .pingMs = *ping};
        }),
        [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
        *controller_);
    if (panel_) hud_->SetAimIndicator(&panel_->AimIndicator());
    if (panel_) hud_->KeepOutOf(panel_->Owner());
    return *hud_;
}

MatchAudio& MatchScene::AttachAudio(const Engine::Bundles& bundles, AudioManager& sounds) {
    if (audio_) throw std::logic_error("the match has its sound already");
    // After the camera on the same object, so that the listener stands where the camera has just moved.
    audio_ = &root_->Add<MatchAudio>();
    // Each map has its own tune, named as the map.
    const std::string tune = mapFile_.substr(0, mapFile_.find('.'));
    const Lockstep::MatchAssembly* match = manager_->Match();
    audio_->Prepare({.loader = BundleClipLoader(bundles),
                     .controller = controller_,
                     .camera = camera_,
                     .events = &manager_->GetRunner()->Events(),
                     .mode = mode_,
                     .tune = tune,
                     .config = match ? &match->Config() : nullptr,
                     .skillSounds = &templates_->SkillSounds(),
                     .audio = parts_.ingameAudio.Get(),
                     .sounds = &sounds});
    return *audio_;
}

BotMatchingManager& MatchScene::BotFill() { return road_->BotFill(); }

void MatchScene::WatchIdle(IdleWarningServices services) { *idle_ = IdleWarning(std::move(services)); }

Realtime::RoomClient* MatchScene::OnlineRoom() const { return road_->Online() ? road_->Online()->room : nullptr; }

std::string MatchScene::MatchKey() const {
    const Realtime::RoomInfo* room = OnlineRoom() ? OnlineRoom()->CurrentRoom() : nullptr;
    return room ? NewMatchMakingManager::GetRoomNameUnique(*room) : std::string();
}

std::string MatchScene::AccountOfSlot(int32_t slot) const {
    if (!road_->Online() || slot < 0) return {};
    const std::vector<std::string>& accounts = road_->Online()->slotAccounts;
    return static_cast<size_t>(slot) < accounts.size() ? accounts[static_cast<size_t>(slot)] : std::string();
}

std::optional<int32_t> MatchScene::SlotOfAccount(const std::string& accountId) const {
    if (!road_->Online() || accountId.empty()) return std::nullopt;
    const std::vector<std::string>& accounts = road_->Online()->slotAccounts;
    const auto found = std::ranges::find(accounts, accountId);
    if (found == accounts.end()) return std::nullopt;
    return static_cast<int32_t>(found - accounts.begin());
}

std::optional<int32_t> MatchScene::LinkPingMs() const {
    const std::optional<OnlineMatch>& online = road_->Online();
    const Lockstep::Runner* runner = manager_->GetRunner();
    if (!online || !runner || !runner->IsRunning() || IsOver() || !online->room->IsConnected()) return std::nullopt;
    return static_cast<int32_t>(online->link->RoundTripMs());
}

// Latched: once over, the match stays over when its runner stops and there is no frame left to read.
bool MatchScene::IsOver() const { return over_ || controller_->MatchState() == Lockstep::GameState::GameOver; }

void MatchScene::RegisterViews(const Lockstep::MatchAssembly& match) {
    const Lockstep::AssetDatabase& assets = match.Assets();
    auto updater = std::make_unique<EntityPrefabViewUpdater>(scene_, root_);
    const Lockstep::EntityPrefab* heroPrefab = assets.FindByPath<Lockstep::EntityPrefab>(kHeroViewPath);
    if (!heroPrefab) throw std::runtime_error(std::string("the content names no hero view \"") + kHeroViewPath + "\"");
    Engine::Object& heroTemplate = scene_.CreateTemplate("HeroView", [](Engine::Object& o) { o.Add<PlayerEntity>(); });
    updater->RegisterTemplate(heroPrefab->Id(), heroTemplate, HeroViewSettings());
    updater->Preload(heroPrefab->Id(), static_cast<size_t>(match.LineUp().places));

    world_->RegisterTemplates(*updater, assets);
    PreloadModeItems(*updater, assets, match.Mode());
    effects_ =
        std::make_unique<MatchEffects>(scene_, *root_, *controller_, parts_.newEffectController.Get(),
                                       world_->MapPoints().listEffectPrefabs, templates_->RobotEffects().Table());
    effects_->RegisterTemplates(*updater, assets, templates_->Skills());
    effects_->localAimRange = [this](float range) {
        if (panel_) panel_->AimIndicator().SetCurrentRange(range);
    };
    bullets_ = std::make_unique<MatchBullets>(scene_, *templates_);
    bullets_->RegisterTemplates(*updater, assets, [this, heroPrefab](uint32_t id) {
        return id == heroPrefab->Id() || world_->Owns(id) || effects_->Owns(id);
    });
    world_->Listener().activeEffectInGame = [this](NewEffectType type, glm::vec3 position, float yawDegrees,
                                                   std::optional<ShotSide> side) {
        const bool shown = effects_->ActiveEffect(type, position, side, yawDegrees) != nullptr;
        if (audio_) audio_->OnEffect(type, position);
        return shown;
    };
    world_->Listener().playSound = [this](GeneralSoundType sound, glm::vec3 position) {
        if (audio_ && audio_->Audio()) audio_->Audio()->PlayAudioAtPointBySoundType(sound, audio_->Heard(position));
    };
    world_->Listener().playBulletSound = [this](BulletSoundType sound, glm::vec3 position, BellongTo owner) {
        if (audio_) audio_->OnBulletSound(sound, position, owner);
    };
    controller_->onHeroView =
        bound_.Bind([this](PlayerEntity& hero, const Lockstep::Hero& simulated, Lockstep::Frame& frame) {
            bullets_->PreparePools(hero, frame, simulated, hero.teamID == controller_->localTeam);
        });
    controller_->onOtherView =
        bound_.Bind([this](Engine::Object& view, Lockstep::EntityRef ref, Lockstep::Frame& frame) {
            if (!effects_->OnViewMade(view, ref, frame)) world_->OnViewMade(view, ref, frame);
        });
    controller_->onOtherViewGone = bound_.Bind([this](Engine::Object& view, Lockstep::EntityRef ref) {
        if (!effects_->OnViewGone(view, ref)) world_->OnViewGone(view, ref);
    });
    controller_->Prepare(*heroModels_, std::move(updater), heroPrefab->Id());
}

const WallRay& MatchScene::MoveProbe() const { return heroContext_->walls; }

void MatchScene::PrepareHeroViews(const Lockstep::MatchAssembly& match, const MatchChoice& choice) {
    heroContext_ = std::make_unique<HeroViewContext>();
    HeroViewContext& context = *heroContext_;
    context.mode = choice.mode;
    context.highGraphics = choice.graphics == GraphicsType::HIGH;
    walls_ = std::make_unique<GridWalls>(match.Grid());
    // The map's walls stand for good; a stone stops the probe only while its view shows it standing.
    context.walls = [this](glm::vec2 from, glm::vec2 direction, float length) -> std::optional<WallHit> {
        std::optional<WallHit> hit = walls_->Cast(from, direction, length, 1u << kWallLayer);
        const float reach = hit ? glm::distance(from, hit->point) : length;
        if (!world_) return hit;
        if (const std::optional<Engine::RayHit> stone = world_->Listener().FirstObstacleHit(from, direction, reach))
            hit = WallHit{{stone->point.x, stone->point.z}, {stone->normal.x, stone->normal.z}};
        return hit;
    };
    // Every hero shares the rig's skill clips, so one hero's model gives the table its times; a skill that
    // acts longer than its clip holds its cast while it acts.
    std::map<Lockstep::SkillType, float> acting;
    for (const Lockstep::SkillData* data : match.Assets().AllOf<Lockstep::SkillData>()) {
        float seconds = data->ActivationTime.AsFloat();
        if (const auto* booted = dynamic_cast<const Lockstep::ExtraTimeSkillData*>(data))
            seconds += booted->bootTime.AsFloat();
        acting[data->skillType] = std::max(acting[data->skillType], seconds);
    }
    context.animations = ListAnimationParameter::ForHeroRig(
        heroModels_->For(choice.hero.value_or(Lockstep::HeroType::REDEMPTION_0a)).model.clips, acting);
    std::map<int32_t, int32_t> skins;
    for (const auto* list : {&match.Config().players, &match.Config().bots})
        for (const Lockstep::RuntimePlayer& p : *list) skins[p.index] = heroModels_->ShownSkin(p.heroType, p.skinIndex);
    context.skinOf = [skins = std::move(skins)](int32_t heroIndex) {
        auto it = skins.find(heroIndex);
        return it == skins.end() ? 0 : it->second;
    };
    context.reverseCamera = [this] { return camera_->reverseCamera; };
    context.playStarted = [this] {
        const Lockstep::GameState state = controller_->MatchState();
        return state == Lockstep::GameState::PLAYING || state == Lockstep::GameState::GameOver;
    };
    context.localHero = [this]() -> const PlayerEntity* {
        return controller_->localPlayer ? &*controller_->localPlayer : nullptr;
    };
    context.cameraFollows = [this] { return camera_->Follower(); };
    context.services.predictionArea = [this](glm::vec3 position) {
        if (Lockstep::Runner* runner = controller_->GetRunner())
            runner->SetPredictionArea({ToFixed(position.x), Lockstep::FP{}, ToFixed(position.z)}, kPredictionRadius);
    };
    // A newcomer's first battles on local data give the local hero armour and damage on top, once a match; the
    // tutorial's battle gives its own.
    if (!road_->Online())
        context.services.firstBattleBonus = [this, battle = choice.player.battle,
                                             lastScore = choice.player.lastTotalScoreFinish, tutorial = choice.tutorial,
                                             given = false](Lockstep::EntityRef ref) mutable {
            Lockstep::Runner* runner = controller_->GetRunner();
            if (given || !runner || runner->Mode() != Lockstep::RunnerMode::Local || runner->LocalPlayers().size() != 1)
                return;
            auto* frame = dynamic_cast<Lockstep::Frame*>(&runner->MutableFrame());
            Lockstep::Hero* hero = frame ? frame->GetHero({ref._index, ref._version}) : nullptr;
            if (!hero) return;
            given = true;
            if (tutorial) {
                ApplyFirstBattleBonus(*hero, kTutorialBattleBonus);
            } else if (const auto bonus = road_->BotFill().GetBonusFirstBattles(battle, lastScore)) {
                ApplyFirstBattleBonus(*hero, *bonus);
            }
        };
    // The match timer's whole seconds, as the board shows them, for the local hero's level timings.
    context.services.matchSeconds = [this] {
        const Lockstep::Frame* frame = controller_->CurrentFrame();
        return frame ? static_cast<int>(std::floor(frame->Global().gameController.currentTimeStartGame.AsDouble())) : 0;
    };
    context.services.activeEffectInGame = [this](uint16_t type, glm::vec3 position) {
        if (effects_) effects_->ActiveEffect(static_cast<NewEffectType>(type), position);
    };
    // Hits, kills, level-ups and heals are heard from the simulation's events; a fallen hero's blast and a
    // dropped star where they are.
    context.services.playSound = [this](GeneralSoundType sound, glm::vec3 position) {
        const bool heardHere = sound == GeneralSoundType::EXPLOSE_BIG || sound == GeneralSoundType::SUPPER_FALL;
        if (heardHere && audio_ && audio_->Audio())
            audio_->Audio()->PlayAudioAtPointBySoundType(sound, audio_->Heard(position));
    };
    context.services.statusLine = [this](PlayerEntity& hero, const std::string& status, bool shown) {
        if (hud_) hud_->ShowStatusName(hero.entityRef, status, shown);
    };
    context.services.resetName = [this](PlayerEntity& hero) {
        if (hud_) hud_->ResetName(hero.entityRef);
    };
    context.services.showBlindScreen = [this](bool blind) {
        if (!hud_) return;
        if (blind)
            hud_->Gui().ShowBlindEffect();
        else
            hud_->Gui().HideBlindEffect();
    };
    context.services.skillReturnSound = [this](Lockstep::SkillType skill, glm::vec3 position, PlayerEntity& caster) {
        if (audio_) audio_->OnSkillReturn(skill, position, caster);
    };
    controller_->heroContext = heroContext_.get();
}

void MatchScene::ListenToHeroes(Lockstep::EventDispatcher& events) {
    // The idle warning watches nothing until the game hands it what it works with (WatchIdle).
    IdleWarningServices unwatched;
    unwatched.watched = [] { return false; };
    idle_ = std::make_unique<IdleWarning>(std::move(unwatched));
    EventHandlers::Links links;
    links.find = [this](Lockstep::EntityRef ref) {
        return CharacterView::GetCharacterView(controller_->characterViewDictionary, ref);
    };
    links.localHero = [this]() -> PlayerEntity* {
        return controller_->localPlayer ? &*controller_->localPlayer : nullptr;
    };
    links.currentFrame = [this] { return controller_->CurrentFrame(); };
    links.localSlot = [this] { return controller_->localPlayerIndex; };
    links.onLocalPlayer = [this](PlayerEntity& hero) {
        if (controller_->localPlayer) return;
        controller_->localPlayer = Engine::Ref<PlayerEntity>(hero);
        controller_->localTeam = hero.teamID;
    };
    links.services = &heroContext_->services;
    // Down, the local hero watches its killer, from a little further out, until it stands again; out of a
    // survival match, it watches the heroes still standing.
    links.onPlayerDie = [this](PlayerEntity* killer, PlayerEntity& dier) {
        if (Lockstep::IsSurvival(mode_)) return WatchAfterSurvivalDeath(killer, dier);
        if (killer && dier.IsMainPlayer && killer != &dier && !killer->heroViewStats.IsDie)
            camera_->SetCameraToTarget(killer, true, true);
    };
    links.registeredViews = [this] { return controller_->characterViewDictionary.size(); };
    links.expectedViews = [this] { return controller_->expectedHeroes; };
    // A stun, freeze, exhaust or cast that forbids skills locks the local controls' skill buttons.
    links.lockSkills = [this](bool canUseSkill) {
        if (panel_) panel_->LockSkill(!canUseSkill);
    };
    heroEvents_ = std::make_unique<EventHandlers>(std::move(links), idle_.get());
    heroEvents_->ListenForPlayerData(events);
    controller_->onLocalPlayerInstantiated.Connect(*controller_,
                                                   [this, &events] { heroEvents_->StartRegisterEvent(events); });
    controller_->onViewsUpdated = bound_.Bind([this] {
        effects_->DressHeroes();
        contacts_->Step(scene_, *controller_, &world_->Listener(), controller_->CurrentFrame());
        heroEvents_->Step();
        OpenBushes();
        PoseForGameOver();
    });
    controller_->OnGameOver.Connect(*controller_, [this] { gameOverPosePending_ = true; });
    controller_->OnLocalOutWhenJoinLate.Connect(*controller_, [this] { WatchWhenOut(); });
}

// Back in a survival match it is already out of, the player sees its death panel, has no controls, and
// watches a hero still standing, as it would have after its fall.
void MatchScene::WatchWhenOut() {
    if (hud_ && hud_->Survival()) hud_->Survival()->SetShowDeathPanel(true);
    WatchAStandingHero();
}

void MatchScene::WatchAStandingHero() {
    std::vector<PlayerEntity*> standing;
    for (const auto& [ref, view] : controller_->characterViewDictionary)
        if (view && !view->IsMainPlayer && !view->heroViewStats.IsDie) standing.push_back(view.Get());
    if (standing.empty()) return;
    std::uniform_int_distribution<size_t> pick(0, standing.size() - 1);
    PlayerEntity& watched = *standing[pick(watchDraw_)];
    camera_->SetCameraToTarget(&watched, false, true);
}

// Out of a survival match the camera stays on the living: it goes to the killer of the local hero or of the
// hero it watches, or, when that one fell to the zone or a bomb or its killer is down too, to any hero still
// standing. While the local hero stands, or when another hero falls, it stays where it is.
void MatchScene::WatchAfterSurvivalDeath(PlayerEntity* killer, PlayerEntity& dier) {
    const PlayerEntity* local = controller_->localPlayer ? &*controller_->localPlayer : nullptr;
    if (!local || !local->heroViewStats.IsDie) return;
    if (!dier.IsMainPlayer && camera_->Follower() != &dier) return;
    if (killer && killer != &dier && !killer->heroViewStats.IsDie) {
        camera_->SetCameraToTarget(killer, false, true);
        return;
    }
    WatchAStandingHero();
}

// The end-of-match poses wait for the game-over record, which the game-over flow writes when it hears the
// end after this scene does.
void MatchScene::PoseForGameOver() {
    if (!gameOverPosePending_ || !gameOverResult) return;
    const std::optional<int> ended = gameOverResult();
    if (!ended) return;
    gameOverPosePending_ = false;
    const auto result = static_cast<BattleResult>(*ended);
    // The result screen's tables take the top of the picture, one side's to the left of the middle and the
    // other's to the right: the local hero steps into the open ground under its own team's.
    camera_->FrameAt({0.25f, 0.66f}, display_.GetDevice().Size());
    for (PlayerEntity* view :
         CharacterView::GetListPlayerEntity(controller_->characterViewDictionary, controller_->characterViewKeys))
        view->AnimationView.OnGameOver(result, view->isTeamWithMain);
}

// Bushes open up around every teammate and around every other hero that can be seen, so that nobody hides
// from the player behind leaves they are not hidden by.
void MatchScene::OpenBushes() {
    std::vector<BushViewer> viewers;
    for (const PlayerEntity* view :
         CharacterView::GetListPlayerEntity(controller_->characterViewDictionary, controller_->characterViewKeys))
        viewers.push_back({view->Owner().Position(), view->isTeamWithMain, view->heroViewStats.IsInvisible});
    std::vector<glm::vec3> positions;
    CollectBushPositions(viewers, positions);
    map_->SetBushOpenings(positions);
}

void MatchScene::DrawWorld(Engine::Renderer& renderer) {
    renderer.BeginWorld(camera_->camera);
    map_->Draw(renderer, static_cast<float>(scene_.GetTime().GameTime()));
    Engine::DrawScene(scene_, renderer);
    for (const SafezoneEntity* zone : scene_.FindAll<SafezoneEntity>()) zone->DrawOutside(renderer);
    if (panel_) panel_->DrawAim(renderer);
    world_->DrawStars(EffectPainter(bullets_->Shots(), renderer), static_cast<float>(scene_.GetTime().GameTime()));
    bullets_->Draw(renderer);
    effects_->Draw(renderer, bullets_->Shots());
    renderer.EndWorld();
}

}  // namespace Game
