/*
 * Prepares each player's match content over one of two roads, chosen by the constructor: a bundle
 * manager given from outside, or loaders owned here together with a HeroModels. Both roads fill
 * the same four loader pointers, so the getters work alike on either, while a null manager_ steers
 * Prepare and PrepareSkill to the owned loaders. Prepare starts with the skin and bullets, then
 * sends the weapon skill, the fury and the two chosen skills through PrepareSkill.
 */
#include "client/match/view/match_templates.h"

#include "client/bundles/asset_bundle_manager.h"
#include "client/bundles/loaders/bullet_loader.h"
#include "client/bundles/loaders/robot_fx_loader.h"
#include "client/bundles/loaders/skill_loader.h"
#include "client/bundles/loaders/skill_sound_loader.h"
#include "client/bundles/typed_bundle_loader.h"
#include "client/match/view/hero_models.h"
#include "platform/base/enum_names.h"
#include "platform/lockstep/assets/asset_database.h"
#include "sim/core/frame/assets/hero_data.h"

namespace Game {

struct MatchTemplates::Own {
    explicit Own(const Engine::Bundles& bundles)
        : bullets(BundleSource(bundles)),
          skills(BundleSource(bundles)),
          sounds(BundleSource(bundles)),
          effects(BundleSource(bundles)) {}
    BulletAssetBundleLoader bullets;
    SkillAssetBundleLoader skills;
    SkillSoundAssetBundleLoader sounds;
    RobotEffectAssetBundleLoader effects;
};

// own_ is declared first in the class, so the loaders exist before the four pointers into them are
// taken.
MatchTemplates::MatchTemplates(const Engine::Bundles& bundles, HeroModels& models)
    : own_(std::make_unique<Own>(bundles)),
      models_(&models),
      bullets_(&own_->bullets),
      skills_(&own_->skills),
      sounds_(&own_->sounds),
      effects_(&own_->effects) {
    // Values from 0 to 63 are tried, and those without an enum name are skipped. The list is
    // filled before KeepAllBundles runs.
    for (int h = 0; h < 64; ++h)
        if (Base::EnumName(static_cast<Lockstep::HeroType>(h)))
            bullets_->heroes.push_back(static_cast<Lockstep::HeroType>(h));
    bullets_->KeepAllBundles();
    skills_->KeepAllBundles();
    sounds_->HoldBundle();
    effects_->LoadAll();
}

MatchTemplates::MatchTemplates(AssetBundleManager& manager)
    : manager_(&manager),
      bullets_(&manager.Bullets()),
      skills_(&manager.Skills()),
      sounds_(&manager.SkillSounds()),
      effects_(&manager.RobotEffects()) {}

MatchTemplates::~MatchTemplates() = default;

void MatchTemplates::Prepare(const Lockstep::RuntimePlayer& player, bool ally, const Lockstep::AssetDatabase& assets,
                             GraphicsType graphics) {
    if (manager_) {
        manager_->PrepareLoadSkin(player.heroType, player.skinIndex, graphics);
        manager_->PrepareLoadBullet(player.heroType, ally, player.skinIndex);
    } else {
        models_->Prepare(player.heroType, player.skinIndex, graphics);
        bullets_->LoadBulletBundle(player.heroType, ally, player.skinIndex);
    }
    PrepareSkill(Lockstep::SkillType::WEAPON_SKILL, false, player, ally);
    // The fury is found through the hero's config, so a hero type with no HeroConfig gets none
    // prepared.
    for (const Lockstep::HeroConfig* hero : assets.AllOf<Lockstep::HeroConfig>())
        if (hero->heroType == player.heroType) PrepareSkill(hero->furyInfo.skillType, true, player, ally);
    PrepareSkill(player.skillType1, false, player, ally);
    PrepareSkill(player.skillType2, false, player, ally);
}

void MatchTemplates::PrepareSkill(Lockstep::SkillType skill, bool fury, const Lockstep::RuntimePlayer& player,
                                  bool ally) {
    // The manager takes fury before the skin index and the loader takes it after, so arguments
    // can't be copied from one call to the other.
    if (manager_) {
        manager_->PrepareLoadSkill(skill, ally, fury, player.skinIndex, player.heroType);
        return;
    }
    skills_->LoadSkillBundle(skill, ally, player.skinIndex, fury, player.heroType);
    sounds_->LoadSkillSound(skill);
}

}  // namespace Game
