// The bullet and skill templates a match shows, as the bullet and skill loaders filed them. The game's loaders,
// kept for the run, are given; a program that shows a match outside the game's road (a test, the gallery) gets
// loaders of its own over the mounted content. While the match loads, every player's weapon bullets, skills and
// fury are prepared for that player's side and skin, so that no view reads a file mid-fight.
#pragma once

#include <memory>

#include "client/loading/bullet_loader.h"
#include "client/loading/skill_loader.h"
#include "sim/core/frame/config/runtime_config.h"

namespace Engine {
class Bundles;
}
namespace Lockstep {
class AssetDatabase;
}

namespace Game {

class MatchTemplates {
public:
    // Loaders of its own over the mounted content, their headers run at once.
    explicit MatchTemplates(const Engine::Bundles& bundles);
    // The game's loaders, which outlive this.
    MatchTemplates(BulletAssetBundleLoader& bullets, SkillAssetBundleLoader& skills)
        : bullets_(&bullets), skills_(&skills) {}

    // One player's templates; `ally` when the player is on the local player's side.
    void Prepare(const Lockstep::RuntimePlayer& player, bool ally, const Lockstep::AssetDatabase& assets);

    const BulletAssetBundleLoader& Bullets() const { return *bullets_; }
    const SkillAssetBundleLoader& Skills() const { return *skills_; }

private:
    std::unique_ptr<BulletAssetBundleLoader> ownBullets_;
    std::unique_ptr<SkillAssetBundleLoader> ownSkills_;
    BulletAssetBundleLoader* bullets_;
    SkillAssetBundleLoader* skills_;
};

}  // namespace Game
