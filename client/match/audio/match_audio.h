// The sound of a running match, from the simulation's events and the frame: every hero's shots and skills on
// its owner's groups (the local player, allies, enemies), the local player's hits and kills, pick-ups, stars,
// the crown and the zone, the announcer's countdown, start and end lines, the map's tune, and the muffled mix
// while the local hero is dead; the local hero's charged weapon winds up and hums, and its magazine clicks back.
// The result's sting and the loop under the result screen are the audio manager's. The listener stands where the
// camera looks; while the picture is mirrored for
// the red side, left and right are mirrored in the mix too. Reads the frame only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "client/data/player/records/reply_records.h"
#include "client/match/audio/announcer_controller.h"
#include "client/match/audio/in_game_audio_controller.h"
#include "client/match/audio/weapon_audio.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/hud/scores/my_streak_score.h"
#include "client/match/view/world/envir_event_listener.h"
#include "platform/engine/scene/component.h"
#include "platform/lockstep/events/event_dispatcher.h"
#include "sim/core/frame/enums/match_enums.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Lockstep {
class Frame;
class RuntimeConfig;
struct Hero;
}  // namespace Lockstep

namespace Game {

class AudioManager;

class NewGameController;
class PlayerEntity;
class WorldCamera;

// The fire sound of a hero's weapon at a sound level, and how many levels its weapon has (1 or 2). A charged
// weapon sounds its charge level, the last clip for any level past its clips; any other picks a level at random.
std::string FireClip(Lockstep::HeroType hero, int level);
int FireClipCount(Lockstep::HeroType hero);

class MatchAudio : public Engine::Component {
public:
    // The match plays on the audio manager's mixer, at its volumes as the match starts.
    struct Setup {
        ClipLoader loader;
        NewGameController* controller = nullptr;
        WorldCamera* camera = nullptr;
        Lockstep::EventDispatcher* events = nullptr;
        Lockstep::InGameMode mode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
        std::string tune;                                 // the map's
        const Lockstep::RuntimeConfig* config = nullptr;  // decides the result at the end; may be null
        // The sounds of every hero's skills, taken while the match loaded; may be null (no skill is heard).
        const SkillSoundAssetBundleLoader* skillSounds = nullptr;
        // The in-match audio of the match's controller, on which the sound begins; may be null (a controller
        // without one): the match is silent.
        InGameAudioController* audio = nullptr;
        // The run's sound: the battle-end sting and loops, and the loop of the last result to stop.
        AudioManager* sounds = nullptr;
    };

    MatchAudio() = default;
    MatchAudio(const MatchAudio&) = delete;
    ~MatchAudio() override;

    // Begins the sound on the controller's audio, starts the map's tune and listens to the match; throws
    // std::logic_error without a controller or camera, or when the audio manager has no mixer.
    void Prepare(Setup setup);
    // Stops listening and every sound of the match (the match is torn down).
    void Stop();

    InGameAudioController* Audio() const { return audio_.Get(); }
    AnnouncerController* Announcer() const { return announcer_.get(); }

    // How long the result's line and sting wait for the server's verdict once they are due; then this device's
    // own result is told.
    static constexpr float kVerdictWaitSeconds = 6.0f;
    // The server is still to settle the ended match's result (a paid live match): its line and sting wait for
    // SettleResult. None: this device's own result is the one told.
    std::function<bool()> verdictPending;
    // The server settled the ended match's result: the line and the sting, when not told yet, follow it.
    void SettleResult(BattleEndResult verified);
    // The result the line and the sting tell (or told); none before the match's end.
    std::optional<BattleEndResult> ToldResult() const { return result_; }

    // The idle warning silences the whole match and gives its sound back; a match that started silent stays so.
    void TurnSound(bool on);
    // Where a point of the world is heard: mirrored left to right with the picture.
    glm::vec3 Heard(glm::vec3 world) const;
    // A one-shot effect of the world went off here: rubble and bombs are heard where they are.
    void OnEffect(NewEffectType type, glm::vec3 position);
    // A bullet view's own sound (a bounce, its last burst), on its owner's group where it is.
    void OnBulletSound(BulletSoundType type, glm::vec3 position, BellongTo owner);
    // A hero's skill in use turned back (the ghost fade's return), heard on its owner's group where it is.
    void OnSkillReturn(Lockstep::SkillType skill, glm::vec3 position, const PlayerEntity& caster);

protected:
    void OnLateUpdate() override;
    void OnDestroyed() override { Stop(); }

private:
    void Subscribe(Lockstep::EventDispatcher& events);
    void OnHeroFire(Lockstep::EntityRef hero, bool isSpecial);
    void OnTakeDamage(Lockstep::EntityRef victim, Lockstep::EntityRef attacker, uint8_t skillType);
    void OnDeath(Lockstep::EntityRef victim, Lockstep::EntityRef killer);
    void OnRespawn(Lockstep::EntityRef hero);
    void OnLevelUp(Lockstep::EntityRef hero);
    void OnCollect(Lockstep::EntityRef hero, int itemType);
    void OnSkill(Lockstep::EntityRef hero, uint8_t skillType, uint8_t code);
    void WatchFrame(Lockstep::Frame& frame);
    void WatchWeapon(const Lockstep::Hero& hero);
    void OnMatchOver(Lockstep::Frame& frame);
    // The announcer's line of a result by the score's margin.
    static AnnouncerType LineOf(BattleEndResult result, int margin);
    void TellResult();

    PlayerEntity* View(Lockstep::EntityRef hero) const;
    bool IsLocal(Lockstep::EntityRef hero) const;
    BellongTo OwnerOf(const PlayerEntity& view) const;
    glm::vec3 PositionOf(Lockstep::EntityRef hero) const;

    Setup setup_;
    Engine::Ref<InGameAudioController> audio_;
    std::unique_ptr<AnnouncerController> announcer_;
    std::unique_ptr<WeaponAudio> weapon_;  // the local hero's
    Lockstep::EventSubscriptions subscriptions_;
    // Kill streaks counted as the kill feed counts them, for its lines.
    std::map<Lockstep::EntityRef, MyStreakScore, EntityRefOrder> streaks_;
    bool firstBlood_ = false;
    std::mt19937 random_{std::random_device{}()};
    Lockstep::GameState state_ = Lockstep::GameState::NONE;
    bool hurryUp_ = false, countdown_ = false, superStarFell_ = false, over_ = false;
    std::optional<Lockstep::SurvivalUpdateSafezoneType> zone_;
    std::optional<Lockstep::SkillState> fury_;
    std::optional<AnnouncerType> resultLine_;
    std::optional<BattleEndResult> result_;
    int resultMargin_ = 0;
    // The server's verdict came; and how long the due line has waited for it.
    bool settled_ = false, told_ = false;
    float verdictWaited_ = 0;

    int hitsThisFrame_ = 0;
};

}  // namespace Game
