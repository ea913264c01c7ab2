// The camera's shake: a decaying sine on the follow camera's position and tilt, chosen by the simulation's
// shake type from a table of settings (content/tables/camera_shakes.yaml). A shake raised by another hero is
// felt only within its setting's distance of the local hero, and a setting can be kept to the local hero's
// own doings. At most one shake runs; a new one restarts from the rest pose, and a finished one leaves the
// camera exactly at rest.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/base/fields.h"
#include "platform/engine/scene/component.h"
#include "platform/lockstep/events/event_dispatcher.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/records/entity_ref.h"

namespace Game {

class NewGameController;
class PlayerEntity;

// One shake setting.
struct UShakeInfo {
    bool isOnlyMe = false;            // felt only when the local hero caused it
    float distanceShake = 0.0f;       // amplitude on x and z, world units
    float shakeSpeed = 60.0f;         // radians of the sine per second
    float decreaseMultiplier = 0.5f;  // amplitude factor after each full period
    int32_t numberOfShakes = 8;       // full periods
    float distanceToSee = 5.0f;       // the source lies this near the local hero or it is not felt
};
BOOST_DESCRIBE_STRUCT(UShakeInfo, (),
                      (isOnlyMe, distanceShake, shakeSpeed, decreaseMultiplier, numberOfShakes, distanceToSee))

struct TypeShakeInfo {
    Lockstep::ShakeType shakeType = Lockstep::ShakeType::GRAPESHOT;
    UShakeInfo shakeInfo;
};
BOOST_DESCRIBE_STRUCT(TypeShakeInfo, (), (shakeType, shakeInfo))

struct ShakeVector {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    glm::vec3 Vec() const { return {x, y, z}; }
};
BOOST_DESCRIBE_STRUCT(ShakeVector, (), (x, y, z))

// The table as authored: the default shake, the tilt every shake adds, and one setting per shake type.
struct CameraShakeFile {
    ShakeVector startingShakeDistance;   // amplitude of the default shake
    ShakeVector startingRotationAmount;  // tilt amplitude of every shake, in quaternion parts (x, y, z)
    float shakeSpeed = 60.0f;
    float decreaseMultiplier = 0.5f;
    int32_t numberOfShakes = 8;
    bool shakeContinuous = false;
    std::vector<TypeShakeInfo> shakeInfoLists;
};
BOOST_DESCRIBE_STRUCT(CameraShakeFile, (),
                      (startingShakeDistance, startingRotationAmount, shakeSpeed, decreaseMultiplier, numberOfShakes,
                       shakeContinuous, shakeInfoLists))

// A shake preset: the default shake and the tilt of every shake, and whether the camera shakes at once.
struct Preset {
    bool vibrateOnAwake = true;
    glm::vec3 startingShakeDistance{0.0f};
    glm::vec3 startingRotationAmount{0.0f};  // quaternion parts (x, y, z)
    float shakeSpeed = 60.0f;
    float decreaseMultiplier = 0.5f;
    int32_t numberOfShakes = 8;
    bool shakeContinuous = false;
};

class Vibration : public Engine::Component {
public:
    Vibration() = default;
    Vibration(const Vibration&) = delete;
    ~Vibration() override = default;

    // The table; a later entry for a type replaces an earlier one.
    void Setup(const CameraShakeFile& table);
    // Takes the preset's default shake, keeping the settings of the shake types; starts it now when the
    // preset vibrates on awake.
    void UsePreset(const Preset& preset);
    // Shakes for the match's shake and death events, as the local hero feels them.
    void Listen(NewGameController& controller);

    std::optional<UShakeInfo> GetShakeInfo(Lockstep::ShakeType type) const;
    // A shake raised by `hero`, by the simulation or by one of its skill views: felt in this component's next
    // step, from where the heroes' views stand then.
    void ShakeFrom(Lockstep::ShakeType type, Lockstep::EntityRef hero);
    // A shake caused by a hero standing at `source` (`sourceIsLocal` when it is the local hero), felt from
    // the local hero at `local`.
    void DoShakeLockstep(Lockstep::ShakeType type, glm::vec3 source, bool sourceIsLocal, glm::vec3 local);
    // A shake at a point of the world, such as a death; `isMainPlayer` when the local hero caused it.
    void DoShakeByPos(Lockstep::ShakeType type, glm::vec3 position, bool isMainPlayer, glm::vec3 local);
    // The default shake after `delay` seconds.
    void DoShaking(float delay);
    void DoShaking(float distance, int numberOfShakes, float speedShake, float decreaseMultiplier);
    void StopShaking();

    bool IsShaking() const { return running_ || delay_ >= 0.0f; }
    // Where the camera stands off its rest pose now: a position offset, and the tilt added to its rotation.
    glm::vec3 PositionOffset() const { return position_; }
    glm::vec3 RotationOffset() const { return rotation_; }

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void Start(glm::vec3 amplitude, float speed, float decrease, int count);
    void Step(double now);
    void Subscribe();
    void FeelPending();
    struct Pending {
        Lockstep::EntityRef hero;  // the cause; for a death, the killer
        Lockstep::ShakeType type = Lockstep::ShakeType::GRAPESHOT;
        bool death = false;
        glm::vec3 at{0.0f};
    };
    std::vector<Pending> pending_;

    CameraShakeFile defaults_;
    std::map<uint8_t, UShakeInfo> dictionShakeType;

    // The running shake.
    bool running_ = false;
    bool started_ = false;
    double t0_ = 0.0;
    float n_ = 0.0f;
    glm::vec3 amplitude_{0.0f}, rotationAmplitude_{0.0f};
    float speed_ = 60.0f, decrease_ = 0.5f;
    float delay_ = -1.0f;  // seconds before a delayed default shake; negative when none waits
    glm::vec3 position_{0.0f}, rotation_{0.0f};

    NewGameController* controller_ = nullptr;
    Lockstep::EventDispatcher* events_ = nullptr;
    Lockstep::EventSubscriptions subscriptions_;
};

}  // namespace Game
