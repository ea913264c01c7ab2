// The match scene's full screens and two small pieces around them:
// - ScreenManager keeps the scene's screens (the in-match GUI, game over, reward, event reward, the blind panel)
//   by their type and shows one at a time, spawned from a pool of copies of the screen's template;
// - ReadyScreen is the scaling text shown before play;
// - CharacterConfirm is the slot that shows the model of a chosen hero skin (the shop's confirmation).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Engine {
class Object;
}

namespace Game {

enum class ScreenType : int32_t { GAME_PLAY = 0, GAME_OVER = 1, REWARD = 2, REWARD_EVENT = 3, NONE = 4 };

// The base of the match scene's full screens: showing and hiding switches the screen's object.
class ScreenBase : public Engine::Component {
public:
    virtual void OnShow();
    virtual void OnHide();

    ScreenType screenType = ScreenType::NONE;
};

// One screen of the scene's list: its type and its template.
struct ScreenConfig {
    ScreenType screenType = ScreenType::NONE;
    Engine::Ref<ScreenBase> screen;
};

class ScreenManager : public Engine::Component {
public:
    // Registers the scene's screens, one per type; throws std::invalid_argument for a repeated type or a
    // screen that is missing. The screens are spawned as copies of these templates.
    void Register(const std::vector<ScreenConfig>& allScreen);
    // Makes `type` the current screen: a copy of its template under this object, at local position zero, shown.
    // A type that is current already, or that is not registered, changes nothing. Answers the current screen
    // (null while there is none).
    ScreenBase* ShowScreenByType(ScreenType type);
    // Hides the current screen and shows `type`; null (and nothing changes) for a type that is not registered
    // or is current already.
    ScreenBase* NextScreen(ScreenType type);
    // Hides the shown copy of `type`, when one is out.
    void HideScreenByType(ScreenType type);
    // Puts every spawned screen back into its pool; no screen is current afterwards.
    void DespawnAllScreen();
    // A loaded result scene opens on the game-over screen.
    void OnSceneLoaded();

    ScreenType CurrentType() const { return currScreenType_; }
    ScreenBase* Current() const;
    bool IsRegistered(ScreenType type) const { return dicScreen_.count(type) != 0; }

private:
    static std::string PoolName(ScreenType type);

    std::map<ScreenType, Engine::Ref<ScreenBase>> dicScreen_;
    // The copies given out, by type.
    std::map<ScreenType, Engine::Ref<ScreenBase>> spawned_;
    ScreenType currScreenType_ = ScreenType::NONE;
    Engine::Ref<ScreenBase> currScreenBase_;
};

// The "ready" text before play: it springs from three times its size back to its own in a third of a second and
// goes away after a second and a half.
class ReadyScreen : public Engine::Component {
public:
    static constexpr float kStartScale = 3.0f;
    static constexpr double kScaleSeconds = 0.35;
    static constexpr double kShownSeconds = 1.5;

    // Shows the effect; `onComplete` (when given) runs as it ends, just before the effect hides.
    void StartEffect(std::function<void()> onComplete = {});

    Engine::Ref<Engine::Object> tranTextReady;
    ENGINE_FIELDS(ReadyScreen, tranTextReady)

private:
    Engine::Routine Effect(std::function<void()> onComplete);
    glm::vec3 normalScale_{1.0f};
    bool haveNormalScale_ = false;
};

// Where a hero skin's model comes from: the result and menu screens' model world.
class HeroModelSource {
public:
    virtual ~HeroModelSource() = default;
    // A model of the skin placed at `slot`; null when there is none for that skin.
    virtual Engine::Object* SpawnHeroModel(Lockstep::HeroType hero, int32_t skinId, Engine::Object& slot) = 0;
    virtual void DespawnModel(Engine::Object& model) = 0;
};

class CharacterConfirm : public Engine::Component {
public:
    // A model in overlay mode stands this far in front of the slot, over the screen it is shown on.
    static constexpr float kOverlayZ = 15.0f;

    void Save(Lockstep::HeroType hero, int32_t skin);
    // Spawns the saved skin's model at the slot, in overlay mode.
    void ShowModel(HeroModelSource& models);
    // Gives the model back, when there is one, and frees the slot.
    void Dispose();
    bool IsAvailale() const { return isAvailale_; }
    Engine::Object* Model() const;

private:
    Lockstep::HeroType heroType_ = Lockstep::HeroType::REDEMPTION_0a;
    int32_t skinId_ = 0;
    bool isAvailale_ = false;
    HeroModelSource* models_ = nullptr;
    Engine::Ref<Engine::Object> uiCharacter_;
};

}  // namespace Game
