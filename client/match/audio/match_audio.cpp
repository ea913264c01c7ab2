#include "client/match/audio/match_audio.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "client/audio/audio_manager.h"
#include "client/match/controls/camera/world_camera.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/gameover/score_mode.h"
#include "client/match/view/player_entity.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "sim/core/events/events.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"

namespace Game {
namespace {

// Each hero's weapon as heard: weapons that strike left and right have two clips, one of them heard a shot;
// the special gun's second clip is its fully drawn shot.
struct FireSound {
    Lockstep::HeroType hero;
    const char* clips[2];
};
constexpr std::array<FireSound, 20> kFireSounds = {{
    {Lockstep::HeroType::REDEMPTION_0a, {"fire_shotgun", nullptr}},
    {Lockstep::HeroType::VIPER_0b, {"fire_smg", nullptr}},
    {Lockstep::HeroType::VAN_GUARD_0c, {"fire_cannon", nullptr}},
    {Lockstep::HeroType::THUNDER_0d, {"fire_laser", nullptr}},
    {Lockstep::HeroType::MORTAR_0e, {"fire_throw", nullptr}},
    {Lockstep::HeroType::IRON_SIGHT_0f, {"fire_throw", nullptr}},
    {Lockstep::HeroType::PALE_DRIFTER_1a, {"fire_magic", nullptr}},
    {Lockstep::HeroType::TORVEN_1b, {"fire_shotgun", nullptr}},
    {Lockstep::HeroType::RUSTBOLT_1c, {"fire_cannon", nullptr}},
    {Lockstep::HeroType::RAMPART_2a, {"fire_pistol_0", "fire_pistol_1"}},
    {Lockstep::HeroType::NIGHTFALL_2b, {"fire_melee_0", "fire_melee_1"}},
    {Lockstep::HeroType::PIPPA_TUFT_2c, {"fire_throw", nullptr}},
    {Lockstep::HeroType::YSOLDE_3a, {"fire_sniper", "fire_cannon"}},
    {Lockstep::HeroType::CINDER_3b, {"fire_flame", nullptr}},
    {Lockstep::HeroType::ORIEL_3c, {"fire_magic", nullptr}},
    {Lockstep::HeroType::OLD_BOOMER_4a, {"fire_rocket", nullptr}},
    {Lockstep::HeroType::DON_TORO_4b, {"fire_magic", nullptr}},
    {Lockstep::HeroType::KESTREL_4c, {"fire_rifle", nullptr}},
    {Lockstep::HeroType::GALDRA_5a, {"fire_magic", nullptr}},
    {Lockstep::HeroType::SABLE_5b, {"fire_pistol_0", "fire_pistol_1"}},
}};

// The countdown lines of the match timer, in seconds left of play.
constexpr float kHurryUpSeconds = 30.0f;
constexpr float kCountdownSeconds = 5.0f;
// The intro's line waits a moment for the ship, and is left out when play is about to start anyway.
// The local hero's voice lines wait for the announcer's opening.
constexpr float kStartVoiceDelay = 3.0f;
// A shotgun's pellets hit together: one hit sound a frame is enough.
constexpr int kHitsPerFrame = 1;
// The killer's own boast follows the announcer's line, which the kill feed starts.
constexpr float kStreakVoiceDelay = 2.5f;
// Percent of the local hero's furies that it shouts about.
constexpr int kFuryVoiceRate = 10;
// The map's tune fades out under the result lines at this speed.
constexpr float kGameOverMusicFadeSpeed = 1.0f;

float Value(Lockstep::FP v) { return static_cast<float>(v.AsDouble()); }

}  // namespace

std::string FireClip(Lockstep::HeroType hero, int level) {
    for (const FireSound& sound : kFireSounds) {
        if (sound.hero != hero) continue;
        const char* clip = sound.clips[1] && level >= 1 ? sound.clips[1] : sound.clips[0];
        return clip;
    }
    return {};
}

int FireClipCount(Lockstep::HeroType hero) {
    for (const FireSound& sound : kFireSounds)
        if (sound.hero == hero) return sound.clips[1] ? 2 : 1;
    return 1;
}

MatchAudio::~MatchAudio() { Stop(); }

void MatchAudio::WatchWeapon(const Lockstep::Hero& hero) {
    const PlayerEntity* local = setup_.controller->localPlayer ? &*setup_.controller->localPlayer : nullptr;
    const auto* weapon = local ? dynamic_cast<const WeaponEntity*>(local->Weapon()) : nullptr;
    weapon_->Step(weapon ? weapon->kind : WeaponKind::Gun, weapon && weapon->isCharging, weapon ? weapon->level : 0,
                  hero.Weapon.IsReloading, hero.HeroStats.IsDie);
}

void MatchAudio::Prepare(Setup setup) {
    if (!setup.controller || !setup.camera)
        throw std::logic_error("the match's sound needs the match controller and the camera");
    if (!setup.sounds) throw std::logic_error("the match's sound needs the run's sound");
    Stop();
    setup_ = std::move(setup);
    AudioManager& manager = *setup_.sounds;
    // The last result's loop ends as the next match comes.
    manager.StopBattleEndLoopSFX();
    audio_ = setup_.audio;
    if (!audio_) return;
    audio_->Begin(manager, setup_.loader);
    announcer_ = std::make_unique<AnnouncerController>(*audio_);
    weapon_ = std::make_unique<WeaponAudio>(*audio_);
    if (setup_.skillSounds)
        audio_->UseSkillSounds(setup_.skillSounds->GetDicSingle(), setup_.skillSounds->GetDicMulti());
    if (!setup_.tune.empty()) audio_->PlayMusic(setup_.tune);
    if (setup_.events) Subscribe(*setup_.events);
    setup_.controller->OnStartGameplay.Connect(*this, [this] {
        if (!announcer_) return;  // stopped with its match
        announcer_->PlayAudioByType(AnnouncerType::BATTLE_BEGIN, 0.0f);
        if (announcer_->IsOn()) announcer_->PlayVoiceForMainHero(HeroVoiceType::START_VOICE, kStartVoiceDelay);
    });
    setup_.controller->OnGameOver.Connect(*this, [this] {
        if (Lockstep::Frame* frame = setup_.controller->CurrentFrame()) OnMatchOver(*frame);
    });
}

void MatchAudio::Stop() {
    subscriptions_.Clear();
    setup_.events = nullptr;
    weapon_.reset();
    announcer_.reset();
    if (audio_) audio_->Silence();
    audio_ = nullptr;
}

void MatchAudio::Subscribe(Lockstep::EventDispatcher& events) {
    subscriptions_ += events.Subscribe<Lockstep::EventHeroFire>(
        [this](const Lockstep::EventHeroFire& e) { OnHeroFire(e.HeroRef, e.isSpecialFire); });
    subscriptions_ += events.Subscribe<Lockstep::EventOnHeroTakeDamage>(
        [this](const Lockstep::EventOnHeroTakeDamage& e) { OnTakeDamage(e.HeroRef, e.AttackerRef, e.SkillType); });
    subscriptions_ += events.Subscribe<Lockstep::EventOnHeroDeath>(
        [this](const Lockstep::EventOnHeroDeath& e) { OnDeath(e.HeroRef, e.KillerRef); });
    subscriptions_ += events.Subscribe<Lockstep::EventOnHeroRespawn>(
        [this](const Lockstep::EventOnHeroRespawn& e) { OnRespawn(e.HeroRef); });
    subscriptions_ +=
        events.Subscribe<Lockstep::EventOnLevelUp>([this](const Lockstep::EventOnLevelUp& e) { OnLevelUp(e.HeroRef); });
    subscriptions_ += events.Subscribe<Lockstep::EventOnCollectItem>(
        [this](const Lockstep::EventOnCollectItem& e) { OnCollect(e.HeroRef, e.itemType); });
    subscriptions_ += events.Subscribe<Lockstep::EventPlayAimOfSKill>(
        [this](const Lockstep::EventPlayAimOfSKill& e) { OnSkill(e.HeroRef, e.SkillType, e.code); });
}

void MatchAudio::TurnSound(bool on) {
    if (!audio_) return;
    if (on) {
        audio_->TurnOnSound();
        announcer_->TurnOnSound();
        return;
    }
    weapon_->Stop();
    audio_->TurnOffSound();
    announcer_->TurnOffSound();
}

glm::vec3 MatchAudio::Heard(glm::vec3 world) const {
    const float mirror = setup_.camera ? setup_.camera->reverseCamera : 1.0f;
    return {world.x * mirror, world.y, world.z};
}

PlayerEntity* MatchAudio::View(Lockstep::EntityRef hero) const {
    if (!setup_.controller) return nullptr;
    auto& views = setup_.controller->characterViewDictionary;
    auto it = views.find(hero);
    return it != views.end() && it->second ? &*it->second : nullptr;
}

bool MatchAudio::IsLocal(Lockstep::EntityRef hero) const {
    const PlayerEntity* view = View(hero);
    return view && view->IsMainPlayer;
}

BellongTo MatchAudio::OwnerOf(const PlayerEntity& view) const {
    if (view.IsMainPlayer) return BellongTo::PLAYER;
    return view.isTeamWithMain ? BellongTo::ALLY : BellongTo::ENEMY;
}

glm::vec3 MatchAudio::PositionOf(Lockstep::EntityRef hero) const {
    // Where the player sees the hero, which is where the sound should come from.
    if (const PlayerEntity* view = View(hero)) return view->Owner().Position();
    return {};
}

void MatchAudio::OnHeroFire(Lockstep::EntityRef hero, bool isSpecial) {
    PlayerEntity* view = View(hero);
    if (!view || !audio_) return;
    if (view->IsMainPlayer) weapon_->OnFire();
    // A charged shot sounds the level its charge reached, a special gun's fully drawn shot its second sound;
    // any other weapon one of its sounds at random (the view's own draw, never the match's).
    const auto* weapon = dynamic_cast<const WeaponEntity*>(view->Weapon());
    const int clips = FireClipCount(view->heroType);
    int level = clips < 2 ? 0 : std::uniform_int_distribution<int>(0, clips - 1)(random_);
    if (weapon && weapon->Charges()) level = weapon->level;
    if (weapon && weapon->kind == WeaponKind::GunSpecial) level = isSpecial ? 1 : 0;
    audio_->PlayWeaponAtPoint(FireClip(view->heroType, level), Heard(PositionOf(hero)), OwnerOf(*view));
}

void MatchAudio::OnTakeDamage(Lockstep::EntityRef victim, Lockstep::EntityRef attacker, uint8_t skillType) {
    if (!audio_) return;
    if (skillType == Lockstep::kAutoHealSkillType) {
        if (IsLocal(victim)) audio_->PlayGeneralSound(GeneralSoundType::AUTO_HEAL);
        return;
    }
    if (skillType == Lockstep::kHealSkillType) return;
    // The local player hears their own hits land, wherever the target stands.
    if (IsLocal(attacker) && !IsLocal(victim) && hitsThisFrame_ < kHitsPerFrame) {
        ++hitsThisFrame_;
        audio_->PlayGeneralSound(GeneralSoundType::HIT_TARGET);
    }
}

void MatchAudio::OnDeath(Lockstep::EntityRef victim, Lockstep::EntityRef killer) {
    if (!audio_) return;
    if (IsLocal(victim)) {
        audio_->ChangeToDeadMixer();
        announcer_->StopVoiceHero();
    } else if (IsLocal(killer)) {
        audio_->PlayGeneralSound(GeneralSoundType::KILL_TARGET);
    }
    // The announcer speaks when the kill feed shows the kill; a local killer's own boast follows its streak.
    streaks_[victim].ResetConsecutiveKill();
    if (!View(killer) || killer == victim) return;
    const MyStreakScore::Kill kill = streaks_[killer].AddStreak();
    std::string_view key = KillNoticeKey(kill);
    if (!firstBlood_) {
        firstBlood_ = true;
        key = "FIRST_BLOOD";
    }
    if (!IsLocal(killer)) return;
    if (key == "TRIPLE_KILL") announcer_->PlayVoiceForMainHero(HeroVoiceType::MULTI_KILL_VOICE, kStreakVoiceDelay);
    if (key == "RAMPAGE") announcer_->PlayVoiceForMainHero(HeroVoiceType::TAUNT_VOICE, kStreakVoiceDelay);
}

void MatchAudio::OnRespawn(Lockstep::EntityRef hero) {
    if (!audio_ || !IsLocal(hero)) return;
    audio_->ChangeToNormalMixer();
    announcer_->PlayVoiceForMainHero(HeroVoiceType::RESPAWN_VOICE, 0.0f);
}

void MatchAudio::OnLevelUp(Lockstep::EntityRef hero) {
    if (audio_ && IsLocal(hero)) audio_->PlayGeneralSound(GeneralSoundType::LEVEL_UP);
}

void MatchAudio::OnCollect(Lockstep::EntityRef hero, int itemType) {
    PlayerEntity* view = View(hero);
    if (!view || !audio_) return;
    GeneralSoundType sound = GeneralSoundType::NONE;
    switch (static_cast<Lockstep::ItemType>(itemType)) {
        case Lockstep::ItemType::EXP:
            sound = GeneralSoundType::COLLECT_EXP;
            break;
        case Lockstep::ItemType::NORMAL_STAR:
            sound = GeneralSoundType::COLLECT_NOMARD_STAR;
            break;
        case Lockstep::ItemType::SUPER_STAR:
            // Our side calls to hold on to the super star; the other side's catch is a call to go and take it.
            announcer_->PlayVoiceForMainHero(
                view->IsMainPlayer || view->isTeamWithMain ? HeroVoiceType::DEF_VOICE : HeroVoiceType::ATK_VOICE, 0.0f);
            sound = GeneralSoundType::COLLECT_SUPPER_STAR;
            break;
        case Lockstep::ItemType::CROW:
            sound = GeneralSoundType::COLLECT_SUPPER_STAR;
            break;
        case Lockstep::ItemType::NORMAL_HP:
            sound = GeneralSoundType::COLLECT_HP;
            break;
        case Lockstep::ItemType::INCREASE_MAX_HP_ITEM:
        case Lockstep::ItemType::INCREASE_DMG_ITEM:
        case Lockstep::ItemType::INCREASE_ATK_SPEED_ITEM:
        case Lockstep::ItemType::BONUS_SKILL_UPGRADE:
            sound = GeneralSoundType::UPGRADE_MORE;
            break;
    }
    // Only the local hero's own pick-ups chime; another hero's catch is seen, not heard.
    if (IsLocal(hero)) audio_->PlayAudioAtPointBySoundType(sound, Heard(PositionOf(hero)));
}

void MatchAudio::OnSkill(Lockstep::EntityRef hero, uint8_t skillType, uint8_t code) {
    // Code 1 is a skill's cast; the others are the ends and catches of its aim.
    constexpr uint8_t kCast = 1;
    const auto type = static_cast<Lockstep::SkillType>(skillType);
    PlayerEntity* view = View(hero);
    if (!view || !audio_ || code != kCast || type == Lockstep::SkillType::WEAPON_SKILL) return;
    Lockstep::Frame* frame = setup_.controller->CurrentFrame();
    const Lockstep::Hero* simHero = frame ? frame->GetHero({hero._index, hero._version}) : nullptr;
    // How long the skill lasts, for a sound that loops while it does.
    float activation = 0.0f;
    for (int i = 0; simHero && i < Lockstep::SkillButtonController::SkillsSize; ++i)
        if (const Lockstep::SkillData* skill = frame->FindAsset(simHero->SkillButtonController.Skills(i)._SkillDataRef);
            skill && skill->skillType == type)
            activation = static_cast<float>(skill->ActivationTime.AsDouble());
    audio_->PlaySkillSound(
        type, [this, hero] { return Heard(PositionOf(hero)); }, OwnerOf(*view), activation,
        [this, hero, type] {
            const PlayerEntity* caster = View(hero);
            return caster && std::any_of(caster->skillInUsing.begin(), caster->skillInUsing.end(),
                                         [type](const HeroSkillView* s) { return s && s->Type() == type; });
        });
    // Now and then the local hero shouts as its fury goes off.
    if (!simHero || !view->IsMainPlayer) return;
    const Lockstep::SkillData* fury = frame->FindAsset(simHero->SkillButtonController.Skills(0)._SkillDataRef);
    if (fury && fury->skillType == type && std::uniform_int_distribution<int>(0, 99)(random_) < kFuryVoiceRate)
        announcer_->PlayVoiceForMainHero(HeroVoiceType::FURY_VOICE, 0.0f);
}

void MatchAudio::OnSkillReturn(Lockstep::SkillType skill, glm::vec3 position, const PlayerEntity& caster) {
    if (audio_) audio_->PlaySkillReturnSound(skill, Heard(position), OwnerOf(caster));
}

void MatchAudio::OnEffect(NewEffectType type, glm::vec3 position) {
    if (!audio_) return;
    const glm::vec3 at = Heard(position);
    switch (type) {
        case NewEffectType::PAR_EFFECT_DESTROY_STONE:
        case NewEffectType::PAR_EFFECT_DESTROY_BOX:
        case NewEffectType::PAR_EFFECT_DESTROY_DECORATION:
            audio_->PlayAudioAtPointBySoundType(GeneralSoundType::EXPLORE_HIT_GROUND, at);
            break;
        case NewEffectType::EXPLOSION_BOOM_SELF_DETRUCT:
        case NewEffectType::EXPLOSION_BOOM_DETRUCT:
            audio_->PlayAudioAtPointBySoundType(GeneralSoundType::EXPLOSE_BIG, at);
            break;
        case NewEffectType::PAR_EFFECT_DESTROY_BIG_BOX:
            audio_->PlayAudioAtPointBySoundType(GeneralSoundType::EXPLORE_HIT_GROUND, at);
            break;
        default:
            break;  // a round stopped by a wall, or an effect whose own view is heard: its flash is enough
    }
}

void MatchAudio::OnBulletSound(BulletSoundType type, glm::vec3 position, BellongTo owner) {
    if (audio_) audio_->PlayAudioAtPointByBulletSoundType(type, Heard(position), owner);
}

void MatchAudio::WatchFrame(Lockstep::Frame& frame) {
    const Lockstep::GameController& gc = frame.Global().gameController;
    const float left = Value(gc.currentTimeStartGame);
    if (gc.State != state_) {
        state_ = gc.State;
        // The intro's ship flies the heroes in.
        if (state_ == Lockstep::GameState::START) audio_->PlayGeneralSound(GeneralSoundType::PLYING_SHIP);
    }
    if (state_ == Lockstep::GameState::PLAYING) {
        // The last seconds are called out where a clock ends the match; a survival match ends with its last
        // hero standing, and its clock only paces the zone.
        const bool survival = Lockstep::IsSurvival(setup_.mode);
        if (!survival && !hurryUp_ && left <= kHurryUpSeconds && left > kCountdownSeconds) {
            hurryUp_ = true;
            announcer_->PlayAudioByType(AnnouncerType::HURRYUP, 0.0f);
        }
        if (!survival && !countdown_ && left <= kCountdownSeconds && left > 0) {
            countdown_ = true;
            announcer_->PlayAudioByType(AnnouncerType::COUNTDOWN, 0.0f);
        }
        if (setup_.mode == Lockstep::InGameMode::TEAM_COLLECT_STAR && gc.wasSpawnedSuper && !superStarFell_) {
            superStarFell_ = true;
            audio_->PlayGeneralSound(GeneralSoundType::SUPPER_STAR_FALL_FIRST_TIME);
            announcer_->PlayAudioByType(AnnouncerType::SUPER_STAR_FALL, 0.0f);
        }
        const Lockstep::SurvivalUpdateSafezoneType zone = frame.Global().SurvivalGameController.UpdateSafezoneType;
        if (survival && zone_ && zone != *zone_ && zone == Lockstep::SurvivalUpdateSafezoneType::SHRINKING)
            announcer_->PlayAudioByType(AnnouncerType::WALLSHIRNKING, 0.0f);
        zone_ = zone;
        // The local hero's fury has charged.
        const PlayerEntity* local = setup_.controller->localPlayer ? &*setup_.controller->localPlayer : nullptr;
        const Lockstep::Hero* hero =
            local ? frame.GetHero({local->entityRef._index, local->entityRef._version}) : nullptr;
        if (hero) WatchWeapon(*hero);
        if (hero) {
            const Lockstep::SkillState fury = hero->SkillButtonController.Skills(0).SkillState;
            if (fury_ && *fury_ != fury && fury == Lockstep::SkillState::READY)
                audio_->PlayGeneralSound(GeneralSoundType::FURY_READY);
            fury_ = fury;
        }
    }
}

void MatchAudio::OnMatchOver(Lockstep::Frame& frame) {
    if (over_ || !audio_) return;
    over_ = true;
    audio_->FadeOutMusic(kGameOverMusicFadeSpeed);
    announcer_->StopVoiceHero();
    announcer_->PlayAudioByType(AnnouncerType::MATCH_OVER, 0.0f);
    if (!setup_.config) return;
    std::shared_ptr<BaseScoreMode> scores = MakeScoreMode(setup_.mode);
    if (!scores) return;
    AddPlayersFromFrame(*scores, frame, setup_.controller->localPlayerIndex, *setup_.config);
    const Lockstep::GameScore& teamScore = frame.Global().gameController.gameScore;
    const int blue = teamScore.teamBlueScore.AsInt32(), red = teamScore.teamRedScore.AsInt32();
    scores->UpdateScore(Lockstep::TeamId::BLUE, blue);
    scores->UpdateScore(Lockstep::TeamId::RED, red);
    scores->UpdateAssistScoreBattleEnd(frame);
    const PlayerScoreModel* main = scores->GetMainData();
    const Lockstep::TeamId team = main ? main->teamID : setup_.controller->localTeam;
    resultMargin_ = team == Lockstep::TeamId::RED ? red - blue : blue - red;
    const BattleEndResult seen = scores->GetResultEndGame(team);
    // A verdict that came first decides; the margin this device saw says nothing of a result it did not see.
    if (settled_ && *result_ != seen) resultMargin_ = 0;
    if (!settled_) result_ = seen;
    resultLine_ = LineOf(*result_, resultMargin_);
}

AnnouncerType MatchAudio::LineOf(BattleEndResult result, int margin) {
    switch (result) {
        case BattleEndResult::WIN:
            return margin > AudioManager::kGloryMargin ? AnnouncerType::GLORY_VICTORY
                                                       : AnnouncerType::CLOSE_CALL_VICTORY;
        case BattleEndResult::DRAW:
            return AnnouncerType::DRAW;
        case BattleEndResult::LOSE:
            break;
    }
    return AnnouncerType::DEFEAT;
}

void MatchAudio::SettleResult(BattleEndResult verified) {
    // A result once told stays told.
    if (settled_ || told_) return;
    settled_ = true;
    if (!result_ || *result_ == verified) {
        result_ = verified;
        return;
    }
    Base::Log::Info("match audio: the server settled a {}, this device saw a {}", Base::EnumToString(verified),
                    Base::EnumToString(*result_));
    result_ = verified;
    // The margin this device saw says nothing of a result it did not see: a verified win is a close call.
    resultMargin_ = 0;
    if (resultLine_) resultLine_ = LineOf(verified, resultMargin_);
}

void MatchAudio::TellResult() {
    announcer_->PlayAudioByType(*resultLine_, 0.0f);
    resultLine_.reset();
    told_ = true;
    // The sting over a ducked mix, and under the result screen fireworks for a win, the wind otherwise.
    AudioManager& manager = *setup_.sounds;
    manager.PlayBattleEndOpening(static_cast<int>(*result_), resultMargin_);
    manager.PlayBattleEndLoopSFX(*result_ == BattleEndResult::WIN ? MenuSfxType::snd_firework_loop
                                                                  : MenuSfxType::snd_windy_loop);
}

void MatchAudio::OnLateUpdate() {
    if (!audio_) return;
    const auto seconds = static_cast<float>(GetTime().Delta());
    hitsThisFrame_ = 0;
    for (auto& [ref, streak] : streaks_) streak.Step(seconds);
    // The camera has moved for this frame by now (it is an earlier component of the match).
    audio_->SetListener(Heard(setup_.camera->camera.target));
    if (Lockstep::Frame* frame = setup_.controller->CurrentFrame(); frame && !over_) WatchFrame(*frame);
    // The result is told once the match-over line is done, and in a paid live match once the server settled it
    // (or its wait is up).
    if (resultLine_ && !announcer_->IsBusy()) {
        const bool waiting = !settled_ && verdictPending && verdictPending() && verdictWaited_ < kVerdictWaitSeconds;
        if (waiting) {
            verdictWaited_ += seconds;
        } else {
            TellResult();
        }
    }
    announcer_->Update(seconds);
    audio_->Update(seconds);
}

}  // namespace Game
