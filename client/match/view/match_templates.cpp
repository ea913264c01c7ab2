#include "client/match/view/match_templates.h"

#include "platform/base/enum_names.h"
#include "platform/lockstep/assets/asset_database.h"
#include "sim/core/frame/assets/hero_data.h"

namespace Game {

MatchTemplates::MatchTemplates(const Engine::Bundles& bundles)
    : ownBullets_(std::make_unique<BulletAssetBundleLoader>(BundleSource(bundles))),
      ownSkills_(std::make_unique<SkillAssetBundleLoader>(BundleSource(bundles))),
      bullets_(ownBullets_.get()),
      skills_(ownSkills_.get()) {
    for (int h = 0; h < 64; ++h)
        if (Base::EnumName(static_cast<Lockstep::HeroType>(h)))
            bullets_->heroes.push_back(static_cast<Lockstep::HeroType>(h));
    bullets_->KeepAllBundles();
    skills_->KeepAllBundles();
}

void MatchTemplates::Prepare(const Lockstep::RuntimePlayer& player, bool ally, const Lockstep::AssetDatabase& assets) {
    // The weapon, the fury and the two chosen skills, in that order.
    bullets_->LoadBulletBundle(player.heroType, ally, player.skinIndex);
    skills_->LoadSkillBundle(Lockstep::SkillType::WEAPON_SKILL, ally, player.skinIndex, false, player.heroType);
    for (const Lockstep::HeroConfig* hero : assets.AllOf<Lockstep::HeroConfig>())
        if (hero->heroType == player.heroType)
            skills_->LoadSkillBundle(hero->furyInfo.skillType, ally, player.skinIndex, true, player.heroType);
    skills_->LoadSkillBundle(player.skillType1, ally, player.skinIndex, false, player.heroType);
    skills_->LoadSkillBundle(player.skillType2, ally, player.skinIndex, false, player.heroType);
}

}  // namespace Game
