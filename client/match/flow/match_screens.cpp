/*
 * Full screens here are copies taken from scene pools, one pool per screen type: Register files
 * the templates and defines the pools, and showing a type takes a copy or reuses the one already
 * out. Register has to run first, since a type it has not filed is ignored. The ready text is a
 * routine that scales, waits and hides itself, and the confirmation slot borrows one hero model at
 * a time from the source it is handed.
 */
#include "client/match/flow/match_screens.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/engine/pool/pools.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/tween/tweens.h"

namespace Game {

void ScreenBase::OnShow() { Owner().SetActive(true); }

void ScreenBase::OnHide() { Owner().SetActive(false); }

std::string ScreenManager::PoolName(ScreenType type) { return fmt::format("screen{}", static_cast<int32_t>(type)); }

void ScreenManager::Register(const std::vector<ScreenConfig>& allScreen) {
    Engine::Pools& pools = GetScene().GetPools();
    for (const ScreenConfig& config : allScreen) {
        if (!config.screen)
            throw std::invalid_argument(
                fmt::format("the screen list has no screen for type {}", static_cast<int32_t>(config.screenType)));
        if (config.screenType == ScreenType::NONE || dicScreen_.count(config.screenType) != 0)
            throw std::invalid_argument(fmt::format("the screen list names type {} twice, or as none",
                                                    static_cast<int32_t>(config.screenType)));
        dicScreen_.emplace(config.screenType, config.screen);
        // Pools outlive a scene: a scene loaded again finds its screens' pools defined already.
        if (!pools.Has(PoolName(config.screenType))) pools.Define(PoolName(config.screenType), config.screen->Owner());
    }
}

ScreenBase* ScreenManager::Current() const { return currScreenBase_ ? currScreenBase_.Get() : nullptr; }

ScreenBase* ScreenManager::ShowScreenByType(ScreenType type) {
    if (type == currScreenType_ || !IsRegistered(type)) return Current();
    try {
        Engine::Object* copy = nullptr;
        // A copy already out is used again, so going back to a type takes nothing more from its
        // pool; an empty reference falls through to a new copy.
        if (auto out = spawned_.find(type); out != spawned_.end() && out->second) {
            copy = &out->second->Owner();
        } else {
            copy = &GetScene().GetPools().Take(PoolName(type), &Owner());
        }
        copy->SetLocalPosition(glm::vec3(0.0f));
        ScreenBase& screen = copy->Require<ScreenBase>();
        spawned_.insert_or_assign(type, Engine::Ref<ScreenBase>(screen));
        // The current type and reference change only once the copy and its ScreenBase are in hand,
        // so an exception thrown earlier leaves the previous screen current.
        currScreenType_ = type;
        currScreenBase_ = Engine::Ref<ScreenBase>(screen);
        screen.OnShow();
    } catch (const std::exception& e) {
        Base::Log::Error("the screen of type {} could not be shown: {}", static_cast<int32_t>(type), e.what());
    }
    return Current();
}

ScreenBase* ScreenManager::NextScreen(ScreenType type) {
    if (type == currScreenType_ || !IsRegistered(type)) return nullptr;
    if (ScreenBase* current = Current()) current->OnHide();
    return ShowScreenByType(type);
}

void ScreenManager::HideScreenByType(ScreenType type) {
    auto out = spawned_.find(type);
    if (out == spawned_.end() || !out->second) return;
    out->second->OnHide();
}

void ScreenManager::DespawnAllScreen() {
    Engine::Pools& pools = GetScene().GetPools();
    for (auto& [type, screen] : spawned_)
        if (screen) pools.Return(screen->Owner());
    spawned_.clear();
    currScreenType_ = ScreenType::NONE;
    currScreenBase_ = {};
}

void ScreenManager::OnSceneLoaded() { ShowScreenByType(ScreenType::GAME_OVER); }

void ReadyScreen::StartEffect(std::function<void()> onComplete) {
    SetActive(true);
    // Stopping the earlier run also drops its onComplete, so a restart within the 1.5 seconds
    // reports one end, not two.
    StopAllRoutines();
    Start(Effect(std::move(onComplete)));
}

Engine::Routine ReadyScreen::Effect(std::function<void()> onComplete) {
    if (tranTextReady) {
        // The size is read once, because a restart in mid-tween would take an enlarged scale for
        // the normal one. A text of scale 1 starts at 3, is back at 1 after 0.35 s and stands
        // until 1.5 s, as the tween is not waited for.
        if (!haveNormalScale_) {
            normalScale_ = tranTextReady->LocalScale();
            haveNormalScale_ = true;
        }
        tranTextReady->SetLocalScale(normalScale_ * kStartScale);
        Engine::Scale(*tranTextReady, normalScale_, kScaleSeconds);
    }
    co_await Engine::Seconds(kShownSeconds);
    if (onComplete) onComplete();
    SetActive(false);
}

void CharacterConfirm::Save(Lockstep::HeroType hero, int32_t skin) {
    heroType_ = hero;
    skinId_ = skin;
    isAvailale_ = true;
}

Engine::Object* CharacterConfirm::Model() const { return uiCharacter_ ? uiCharacter_.Get() : nullptr; }

void CharacterConfirm::ShowModel(HeroModelSource& models) {
    // Dispose goes first: it needs the old models_ to give the old model back, and it clears
    // isAvailale_, which is then set again.
    Dispose();
    isAvailale_ = true;
    models_ = &models;
    Engine::Object* model = models.SpawnHeroModel(heroType_, skinId_, Owner());
    if (!model) return;
    uiCharacter_ = Engine::Ref<Engine::Object>(*model);
    glm::vec3 at = model->LocalPosition();
    at.z = kOverlayZ;
    model->SetLocalPosition(at);
}

void CharacterConfirm::Dispose() {
    if (Engine::Object* model = Model(); model && models_) models_->DespawnModel(*model);
    uiCharacter_ = {};
    isAvailale_ = false;
}

}  // namespace Game
