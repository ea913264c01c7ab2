// The minimap (layouts map_canvas and player_map_marker): a radar centred on the local hero (on its death
// spot while it is dead) that shows every hero's offset, clamped to the radar's radius in world units and
// scaled to the panel. Teammates and oneself are always on it while alive; enemies only while they hold the
// super star, and in the star mode for a moment after they dealt or took damage. A teammate's ring lights
// yellow while an enemy is close by and red after it dealt or took damage. A teammate's ping (attack, defend,
// regroup) takes the place of its dot for a moment, pulsing in the ping's colour.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "client/match/view/world/map_markers.h"
#include "client/match/view/world/survival/safezone_view.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

// The offset of `target` from `reference` on the ground, clamped to `radius`, in panel units (y down, north up).
glm::vec2 RadarOffset(glm::vec2 target, glm::vec2 reference, float radius, float unitsPerWorldUnit);
// Whether an enemy stands in the detection box around a teammate (strictly inside its half sizes).
bool InDetectBox(glm::vec2 teammate, glm::vec2 enemy, float halfWidth, float halfHeight);

enum class PingType : int;

enum class RadarState : uint8_t { NONE = 0, FOUND_ENEMY = 2, ALLY_DEAL_OR_TAKEN_DAMGE = 3, ENEMY_TAKEN_DAMAGE = 10 };

class PlayerMapMarker : public Engine::Component {
public:
    static constexpr float TIME_SHOW_IN_RADAR = 2.0f;
    static constexpr float kEnemyCheckSeconds = 0.5f;
    // One beat of the ping's pulse.
    static constexpr float kPingPulseSeconds = 0.5f;

    void SetUpPlayerControl(bool isMain, bool isTeammate, glm::vec4 teamColour, Lockstep::InGameMode mode);
    // Shown only for oneself, teammates and the super star's holder.
    void Active();
    void DeActive();
    void OnTakeSuperStar(bool taken);
    void OnInvisible(bool invisible);
    void OnPlayerDie();
    void OnRespawn();
    // A ping shows for `pingTime` in place of the marker's body, which comes back after it unless the hero
    // died meanwhile; a type without an icon keeps the last one.
    void ActivePing(PingType type, bool active);
    bool IsPinging() const { return isPinging_; }
    const std::string& PingIcon() const { return pingSprite_; }
    glm::vec4 PingColour() const { return circle->colour; }
    void AllyDealOrTakenDamage();
    void OnEnemyDealOrTakenDamage(Lockstep::InGameMode mode);
    // Each frame: moves towards `target` (panel units) and runs the ring's state; `enemyNear` answers whether
    // an enemy is in this teammate's detection box now.
    void Step(glm::vec2 target, float dt, bool enemyNear);
    // The facing arrow points where the hero faces: its ground forward (x, z), the radar mirrored by `flip`.
    void SetFacing(glm::vec2 forward, float flip);
    float FacingDegrees() const;

    bool IsShown() const { return isActive_; }
    RadarState State() const { return curRadarState_; }
    glm::vec2 Position() const;
    float DetectRadarHalfWidth = 6.0f;
    float DetectRadarHalfHeight = 3.5f;

private:
    void OnCreated() override;
    void SetEnableRadara(bool on, glm::vec4 colour);
    void Show(bool shown);

    Engine::Ref<Engine::UiGroup> canvasGroup;
    std::vector<Engine::Ref<Engine::UiImage>> allImageTeamColor;
    std::vector<Engine::Ref<Engine::UiImage>> imagRadar;
    Engine::Ref<Engine::Object> ObjAvatar;
    Engine::Ref<Engine::Object> imgSuperStar;
    Engine::Ref<Engine::UiNode> rectransDirection;
    glm::vec4 foundEnemyColour{1.0f, 0.77f, 0.19f, 1.0f};
    glm::vec4 damageColour{1.0f, 0.3f, 0.37f, 1.0f};
    float smoothTime = 0.15f;
    // The ping display: its group, the pulsing circle and the icon; the sprites of attack, defend and regroup,
    // separated by spaces, and their colours.
    Engine::Ref<Engine::UiGroup> pingCanvasGroup;
    Engine::Ref<Engine::UiImage> circle;
    Engine::Ref<Engine::UiImage> ping_Icon;
    std::string pingIcons;
    glm::vec4 attackColour{1.0f, 0.3f, 0.37f, 1.0f};
    glm::vec4 defendColour{0.22f, 0.71f, 1.0f, 1.0f};
    glm::vec4 regroupColour{1.0f, 0.77f, 0.19f, 1.0f};
    float pingTime = 1.5f;
    ENGINE_FIELDS(PlayerMapMarker, canvasGroup, allImageTeamColor, imagRadar, ObjAvatar, imgSuperStar,
                  rectransDirection, foundEnemyColour, damageColour, smoothTime, pingCanvasGroup, circle, ping_Icon,
                  pingIcons, attackColour, defendColour, regroupColour, pingTime)

    void StepPing(float dt);

    bool isMain_ = false, isTeammate_ = false, hasSuperStar_ = false, isActive_ = false, dead_ = false;
    Lockstep::InGameMode mode_ = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    std::string pingSprite_;  // the sprite of the ping shown last
    bool isPinging_ = false;
    float curTime_ = 0.0f, pulse_ = 0.0f;
    glm::vec2 circleSize_{0.0f};
    RadarState curRadarState_ = RadarState::NONE;
    float timeUpdate_ = 0.0f;
    glm::vec2 velocity_{0.0f};
};

// A marker of something that stays put (the super star, a health pick-up, a big box): it sits at its map point and is
// clamped into the radar around the reference each frame.
class NewMapMarker : public Engine::Component {
public:
    void Setup(glm::vec2 mapPoint, float radius, float unitsPerWorldUnit);
    void Active();
    void DeActive();
    // Flags the marker shown without showing it yet (before play the minimap is not up).
    void FlagActive() { isActive_ = true; }
    void ClampFixedPosInRadarPos(glm::vec2 reference, float flip);
    bool IsShown() const { return isActive_; }
    // Seen on the radar now: flagged shown and drawn.
    bool IsSeen() const;
    glm::vec2 FixedPos() const { return fixedPos_; }
    glm::vec2 Position() const;

private:
    Engine::Ref<Engine::UiGroup> canvasGroup;
    ENGINE_FIELDS(NewMapMarker, canvasGroup)

    glm::vec2 fixedPos_{0.0f};
    float radius_detect_ = 5.0f, percent_distance_and_radius_ = 20.0f;
    bool isActive_ = false;
};

class MapCanvasController : public Engine::Component {
public:
    // A marker for a hero, made from the marker template under the radar panel.
    PlayerMapMarker& SpawnMarker(const Engine::Object& markerTemplate);
    // A fixed marker at a ground point (x, z), shown.
    NewMapMarker& SpawnFixedMarker(const Engine::Object& markerTemplate, glm::vec2 mapPoint);
    // Health pick-ups' markers, shown again when the radar appears if they were flagged shown before.
    void AddHealthMarker(NewMapMarker& marker);
    const std::vector<Engine::Ref<NewMapMarker>>& HealthMarkers() const { return listMarker_; }
    // At the start of play the radar appears.
    void ActiveOnStart();
    // The view is mirrored for the red side of team star: the radar turns with it.
    void DoFlip() { flip_ = -flip_; }
    // Panel units per world unit: half the panel's height over the radar's radius.
    float PercentMap() const;
    float Radius_Detect() const { return radius_Detect; }
    float Flip() const { return flip_; }
    // The survival zone on the radar around `reference`: the next zone's centre, held on the rim when far,
    // and while the reference stands outside the next zone an arrow on the rim towards it. None: both hidden.
    void ShowZone(const SafezoneMarker* zone, glm::vec2 reference);

private:
    void OnCreated() override;

    Engine::Ref<Engine::UiNode> rectTransform;
    Engine::Ref<Engine::UiGroup> canvasGroup;
    Engine::Ref<Engine::UiNode> markers;
    // The zone's centre mark and the arrow's pivot at the radar's middle (its arrow points up at 0 degrees).
    Engine::Ref<Engine::UiNode> zoneCentre;
    Engine::Ref<Engine::UiNode> zoneGuide;
    float radius_Detect = 5.0f;
    ENGINE_FIELDS(MapCanvasController, rectTransform, canvasGroup, markers, zoneCentre, zoneGuide, radius_Detect)

    float flip_ = 1.0f;
    std::vector<Engine::Ref<NewMapMarker>> listMarker_;
};

}  // namespace Game
