// The in-match HUD as a whole: loads the HUD's layouts for the match's mode over the interface, makes an
// overhead GUI and a minimap marker for every hero view the match controller registers, and each rendered
// frame, after the follow camera has moved, reads the current predicted frame into them: health, stars,
// the timer and scores, the king ranking, the survival counts, box and bomb health, experience and the
// local hero's skills in use. Kills and deaths come from the runner's events into the kill feed and the
// respawn countdown, pings onto the radar, hits onto the radar and with heals into flying numbers. It only
// reads the frame.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "client/data/config/avatar_configs.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/hud/game_play_setting.h"
#include "client/match/hud/map_canvas_controller.h"
#include "client/match/hud/notices/notify_system.h"
#include "client/match/hud/scores/my_streak_score.h"
#include "client/match/view/world/map_markers.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/ui/layout/layout_values.h"
#include "platform/lockstep/events/event_dispatcher.h"
#include "sim/core/events/events.h"

namespace Engine {
class Bundles;
class UiCanvas;
class UiNode;
}  // namespace Engine

namespace Game {

class GamePlayGUI;
class GameStartEffect;
class GameScoreBoard;
class InteractiveHpGUI;
class EffectEndGameController;
class LockstepNetworkStats;
class MapCanvasController;
class MyPlayerGUI;
class NewMapMarker;
class NotifyManafer;
class PlayerMapMarker;
class RankSkillTank;
class BattleHelp;
class SpawnGUI;
class SurvivalGUI;
class WorldCamera;

struct HudSetup {
    Engine::Object& interfaceRoot;  // holds the UiCanvas
    const Engine::LayoutEnv& env;
    const Engine::Bundles& bundles;
    Lockstep::InGameMode mode;
    NewGameController& controller;
    WorldCamera& camera;
    std::function<glm::ivec2()> screenSize;
    // Player names by the heroes' line-up index: names stay on this device and are not in the frames.
    std::map<int32_t, std::string> names;
    // The help with the controls over a newcomer's first battles, shown when play starts, after the countdown;
    // none for a match without it.
    const Base::JsonValue* battleHelp = nullptr;
    // The in-match GUI and the UI above each hero the match took for its mode; the built layouts of those
    // names when none is given.
    const Base::JsonValue* gui = nullptr;
    const Base::JsonValue* playerUi = nullptr;
    // The intro of the match's controller; null when the controller has none, and then the match opens on
    // its hero at once.
    GameStartEffect* intro = nullptr;
};

class MatchHud : public Engine::Component, public MapMarkers {
public:
    MatchHud() = default;
    MatchHud(const MatchHud&) = delete;
    ~MatchHud() override;

    // Loads the layouts; throws Engine::BundleError or Engine::LayoutError naming what is wrong.
    void Attach(const HudSetup& setup);

    GamePlayGUI& Gui() const { return *gui_; }
    GameScoreBoard* ScoreBoard() const { return scoreBoard_; }
    SurvivalGUI* Survival() const { return survival_; }
    // The newcomer's help with the controls; null when this match shows none.
    BattleHelp* Help() const { return battleHelp_; }
    NotifyManafer& Notices() const { return *notices_; }
    MapCanvasController& Minimap() const { return *minimap_; }
    // The readout of a live match's link; hidden while it reads nothing.
    LockstepNetworkStats& NetworkStats() const { return *networkStats_; }
    const EffectEndGameController& EndEffect() const { return *endEffect_; }
    SpawnGUI& Spawn() const { return *spawn_; }
    GameStartEffect* Intro() const { return intro_; }
    GamePlaySetting& Setting() { return setting_; }
    MyPlayerGUI* OverheadOf(Lockstep::EntityRef hero) const;
    // The name of the status effect a hero is under ("STUN", "FREEZE", "BLIND"), shown over one's own hero.
    void ShowStatusName(Lockstep::EntityRef hero, std::string_view status, bool shown);
    void ResetName(Lockstep::EntityRef hero);
    // The kill quest counters the kill feed has counted for a player id so far (all zero for an unknown id).
    PlayerQuestData QuestOf(uint8_t playerID) const;
    // A player id's kill streaks as the kill feed counted them; empty for an id it does not know.
    MyStreakScore StreakOf(uint8_t playerID) const;
    // The text of `key` on the line over the local hero (a skill that is locked or cooling down).
    void ShowLocalStatus(std::string_view key);
    // The player of `playerID` left the match's room: a teammate's leaving goes up the good-news column ahead
    // of the rest; an enemy's, one's own and an unknown id's show nothing. True when a notice was shown.
    bool OnPlayerLeft(uint8_t playerID);
    PlayerMapMarker* MarkerOf(Lockstep::EntityRef hero) const;
    // The minimap's markers of the health pick-ups that can be taken, the big boxes that stand and the super star
    // that lies on the map.
    std::vector<const NewMapMarker*> FixedMarkers(NewMapMarkerType type) const;
    // The health bars of the boxes and bombs that show now.
    std::vector<const InteractiveHpGUI*> ObjectBars() const;
    // The local hero's aim indicator, greyed by its overhead GUI when the magazine runs dry.
    void SetAimIndicator(RankSkillTank* aim);
    // The thumb controls under `controls` (the move stick's base, fire, skills, fury, pings, the emote opener
    // and the cancel button), which the overhead GUIs keep out from under.
    void KeepOutOf(const Engine::Object& controls);

    // The fixed markers of the map's objects: health pick-ups.
    NewMapMarker* SpawnMarker(NewMapMarkerType kind, glm::vec3 world) override;
    void DeSpawn(NewMapMarker& marker) override;
    void ClampInRadar(NewMapMarker& marker) const override;
    bool Playing() const override { return playing_; }

private:
    struct Death {
        Lockstep::EntityRef hero, killer;
    };
    struct Ping {
        Lockstep::EntityRef hero;
        int id = 0;
    };
    struct Collect {
        Lockstep::EntityRef hero;
        Lockstep::ItemType type{};
        std::optional<int32_t> value;  // the boost's percent, read as it was collected
    };
    struct Hit {
        Lockstep::EntityRef hero, attacker;
        float damage = 0.0f;  // negative: a heal
    };
    struct HeroHud {
        Engine::Ref<MyPlayerGUI> overhead;
        Engine::Ref<PlayerMapMarker> marker;
        MyStreakScore streak;
        PlayerQuestData quest;
        uint8_t playerID = 0;
        bool isMain = false, isTeammate = false;
        float health = -1.0f;
        int stars = -1;
        bool superStar = false, dead = false, invisible = false;
        std::array<bool, Lockstep::SkillButtonController::SkillsSize> skillInUse{};
        std::string name;
        std::string avatar;  // the player's avatar picture; empty for none
    };

    void OnLateUpdate() override;
    void Listen();
    void OnDestroyed() override;
    // The layout `given` (called `name` in its mistakes), else the built layout of that name.
    Engine::Object& Load(const std::string& name, Engine::Object* parent, const Base::JsonValue* given = nullptr);
    std::string Text(std::string_view key) const;
    void MakeHeroHuds(Lockstep::Frame& frame);
    void SyncHero(Lockstep::Frame& frame, Lockstep::EntityRef ref, HeroHud& hud, float dt);
    void SyncBoard(Lockstep::Frame& frame);
    void SyncSurvival(Lockstep::Frame& frame);
    void SyncRadar(Lockstep::Frame& frame, float dt);
    void SyncFixedMarkers(Lockstep::Frame& frame, glm::vec2 reference, float dt);
    void OnPlay(Lockstep::Frame& frame);
    void OnHeroDeath(const Death& death, Lockstep::Frame& frame);
    void OnPing(const Ping& ping);
    void OnHit(const Hit& hit);
    void RadarOnDamage(HeroHud& hud);
    void OnCollect(const Collect& collect);
    void SyncExperience(Lockstep::Frame& frame, const Lockstep::Hero& hero, HeroHud& hud);
    void SyncSkillBars(Lockstep::Frame& frame, const Lockstep::Hero& hero, HeroHud& hud);
    void HideForResult();
    void FindKeepOut();
    void AddKeepOut(const Engine::Object& root, std::span<const char* const> names);
    NoticeHero NoticeOf(const HeroHud& hud) const;
    using HeroHuds = std::map<Lockstep::EntityRef, HeroHud, EntityRefOrder>;
    // The hero of `playerID` by its view's player id as it is now: a hero's view learns its player only once
    // the player's record reaches the match, which may be after its bar was made. The end for an unknown id.
    HeroHuds::const_iterator HudOfPlayer(uint8_t playerID) const;
    // The player id of `ref`'s view now; the id its bar was made with once the view is gone.
    uint8_t PlayerIdOf(Lockstep::EntityRef ref, const HeroHud& hud) const;
    std::string NameOf(const Lockstep::Frame& frame, const Lockstep::Hero& hero) const;
    std::string AvatarOf(const Lockstep::Frame& frame, const Lockstep::Hero& hero) const;
    std::vector<struct ScoreBoardHero> BoardHeroes() const;
    glm::vec4 ColourOf(const HeroHud& hud) const;
    bool IsSurvival() const;

    Engine::Scene* scene_ = nullptr;
    const Engine::LayoutEnv* env_ = nullptr;
    const Engine::Bundles* bundles_ = nullptr;
    NewGameController* controller_ = nullptr;
    WorldCamera* camera_ = nullptr;
    Engine::UiCanvas* canvas_ = nullptr;
    std::function<glm::ivec2()> screenSize_;
    std::map<int32_t, std::string> names_;
    Lockstep::InGameMode mode_ = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    // The emotes' pictures, for the bubbles over the heroes.
    AvatarConfigs cosmetics_;  // the players' avatars, and the emotes the heroes show

    GamePlayGUI* gui_ = nullptr;
    GameScoreBoard* scoreBoard_ = nullptr;
    SurvivalGUI* survival_ = nullptr;
    BattleHelp* battleHelp_ = nullptr;
    NotifyManafer* notices_ = nullptr;
    MapCanvasController* minimap_ = nullptr;
    LockstepNetworkStats* networkStats_ = nullptr;
    EffectEndGameController* endEffect_ = nullptr;
    SpawnGUI* spawn_ = nullptr;
    GameStartEffect* intro_ = nullptr;
    bool introAsked_ = false;
    Engine::Object* overheadTemplate_ = nullptr;
    Engine::Object* markerTemplate_ = nullptr;
    Engine::Object* superStarMarkerTemplate_ = nullptr;
    NewMapMarker* superStarMarker_ = nullptr;
    struct FixedMarker {
        Engine::Ref<NewMapMarker> marker;
        NewMapMarkerType type = NewMapMarkerType::NONE;
        bool seen = false;
        float UpdateTime = 0.0f;  // to the marker's next beat
    };
    Engine::Object* hpMarkerTemplate_ = nullptr;
    std::vector<Engine::Ref<NewMapMarker>> freeHpMarkers_;
    // The radar's centre on the ground as the last step placed it.
    glm::vec2 radarReference_{0.0f};
    Engine::Object* bigBoxMarkerTemplate_ = nullptr;
    std::map<Lockstep::EntityRef, FixedMarker, EntityRefOrder> fixedMarkers_;
    std::map<NewMapMarkerType, std::vector<Engine::Ref<NewMapMarker>>> freeMarkers_;
    Engine::Object* flyingTextTemplate_ = nullptr;
    Engine::Object* boostTextTemplate_ = nullptr;
    RankSkillTank* aim_ = nullptr;
    std::vector<Engine::Ref<Engine::Object>> loaded_;
    // The panels over the top of the fight that the overhead GUIs keep below.
    std::vector<Engine::Ref<Engine::UiNode>> keepOut_;

    GamePlaySetting setting_;
    HeroHuds heroes_;
    std::vector<Lockstep::EntityRef> heroOrder_;
    std::vector<Death> deaths_;
    std::vector<Ping> pings_;
    std::vector<Hit> hits_;
    std::vector<Collect> collects_;
    std::vector<Lockstep::EntityRef> fires_;
    Lockstep::EventDispatcher* events_ = nullptr;
    Lockstep::EventSubscriptions subscriptions_;
    glm::vec2 localDeathPosition_{0.0f};
    bool playing_ = false, over_ = false, localDead_ = false, superStarHeld_ = false, hidden_ = false;
    bool deathPanelOffered_ = false;
    float overSeconds_ = 0.0f;
    Lockstep::EntityRef superStarHolder_{};
};

}  // namespace Game
