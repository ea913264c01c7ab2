// What a match prepares of every player while it loads, and the templates, sounds and effects its views take
// from the loaders afterwards. The game's bundle manager, kept for the run, is given, and every player is
// prepared through it; a program that shows a match outside the game's road (a test, the gallery) gets
// loaders of its own over the mounted content, their headers run at once. Each player's hero and skin, weapon
// bullets, weapon, fury and two skills (with their sounds) are prepared for that player's side and skin, in
// that order, so that no view reads a file mid-fight.
#pragma once

#include <memory>

#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/bullet_loader.h"
#include "client/bundles/loaders/robot_fx_loader.h"
#include "client/bundles/loaders/skill_loader.h"
#include "client/bundles/loaders/skill_sound_loader.h"
#include "client/data/config/graphics/graphics_type.h"
#include "sim/core/frame/config/runtime_config.h"

namespace Engine {
class Bundles;
}
namespace Lockstep {
class AssetDatabase;
}

namespace Game {

class AssetBundleManager;
class HeroModels;

class MatchTemplates {
public:
    // Loaders of its own over the mounted content; the heroes are prepared on `models`, which outlives this.
    MatchTemplates(const Engine::Bundles& bundles, HeroModels& models);
    // The game's manager, which outlives this.
    explicit MatchTemplates(AssetBundleManager& manager);
    ~MatchTemplates();
    MatchTemplates(const MatchTemplates&) = delete;
    MatchTemplates& operator=(const MatchTemplates&) = delete;

    // One player's objects at the match's graphics level; `ally` when the player is on the local player's side.
    void Prepare(const Lockstep::RuntimePlayer& player, bool ally, const Lockstep::AssetDatabase& assets,
                 GraphicsType graphics);

    const BulletAssetBundleLoader& Bullets() const { return *bullets_; }
    const SkillAssetBundleLoader& Skills() const { return *skills_; }
    const SkillSoundAssetBundleLoader& SkillSounds() const { return *sounds_; }
    const RobotEffectAssetBundleLoader& RobotEffects() const { return *effects_; }

private:
    struct Own;
    void PrepareSkill(Lockstep::SkillType skill, bool fury, const Lockstep::RuntimePlayer& player, bool ally);

    std::unique_ptr<Own> own_;
    AssetBundleManager* manager_ = nullptr;
    HeroModels* models_ = nullptr;
    BulletAssetBundleLoader* bullets_;
    SkillAssetBundleLoader* skills_;
    SkillSoundAssetBundleLoader* sounds_;
    RobotEffectAssetBundleLoader* effects_;
};

}  // namespace Game
