// The templates of the skills' effects and bullets, by skill, side and variant: variant 0 is the skill's own,
// and a fury has a variant of its own for each hero skin that the content dresses differently. The header
// keeps the skills' folder once a run and makes one record a skill from the skills' file; a match's
// preparation loads the templates of every player's skills for that player's side and skin, each file once,
// and the match's effect and bullet registries take them from here; so does the weapon skill's view, the weapon
// it holds out in the hero's skin.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/bundles/loaders/bullet_loader.h"
#include "client/bundles/typed_bundle_loader.h"
#include "client/bundles/view_templates.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

struct SkillAssetObjectAndBundleName {
    std::string PrefabSkillName;   // the effect
    std::string bulletPrefabName;  // the bullet; empty when this variant fires none
};

struct SkillPrefabPath {
    std::string assetBundleName;
    Lockstep::SkillType skillType{};
    bool isHasBullet = false;
    bool isHasSkillEffect = false;
    std::vector<SkillAssetObjectAndBundleName> allyPath;  // 0 the skill's own, k the fury's variant k
    std::vector<SkillAssetObjectAndBundleName> enemyPath;
};

struct SkillAssetBundleKeyType {
    Lockstep::SkillType skillType{};
    bool isAlly = false;
    int32_t skillID = 0;
    void SetData(Lockstep::SkillType type, bool ally, int32_t id) {
        skillType = type;
        isAlly = ally;
        skillID = id;
    }
    auto operator<=>(const SkillAssetBundleKeyType&) const = default;  // NOLINT(modernize-use-nullptr): no pointer here
};

// A hero's weapon templates, one a skin for each side, in a weapon folder of its own.
struct SkillWeaponPrefabPath {
    std::string assetBundleName;
    Lockstep::HeroType heroType{};
    std::vector<std::string> allyPath;  // by skin id
    std::vector<std::string> enemyPath;
};

struct SkillWeaponAssetBundleKeyType {
    Lockstep::HeroType heroType{};
    bool isAlly = false;
    int32_t skinID = 0;
    void SetData(Lockstep::HeroType type, bool ally, int32_t skin) {
        heroType = type;
        isAlly = ally;
        skinID = skin;
    }
    auto operator<=>(const SkillWeaponAssetBundleKeyType&) const =
        default;  // NOLINT(modernize-use-nullptr): no pointer here
};

class SkillAssetBundleLoader
    : public AssetBunldeLoader<SkillPrefabPath, SkillAssetBundleKeyType, Lockstep::SkillType, SkillPieceTemplate> {
public:
    static constexpr const char* kPath = kSkillTemplateFolder;

    explicit SkillAssetBundleLoader(BundleSource source);

    Engine::Routine LoadAllAssetBundleHeader() override;
    // The folder kept for the tutorial's skills only (the super rocket, the meteor slam, the spread shot and
    // the multi big shot); the records of every skill are made as by the full header and stay.
    Engine::Routine LoadTutorialAssetBundleHeader() override;
    // The full header's work at once, for a program that shows skills outside a loading sequence.
    void KeepAllBundles();
    void UnloadAllAssetBundle() override;

    // The preparation of one player's skill. A fury takes the variant of the player's skin; the weapon skill
    // loads the template of the hero's weapon in that skin, and nothing for a hero without a weapon folder.
    // Throws Engine::BundleError when the skills' folder was never kept.
    void LoadSkillBundle(Lockstep::SkillType skillType, bool isAlly, int32_t skinID, bool isFury,
                         Lockstep::HeroType heroType);
    // The fury variant of a hero skin; 0 (the skill's own) for a skin without one.
    int32_t GetSkillID(int32_t skinID, Lockstep::HeroType heroType) const;
    // The names of a skill's variant on one side, null when the skill has no record. A variant the record does
    // not hold (another player's skin is not ours to trust) is the skill's own.
    const SkillAssetObjectAndBundleName* GetSkillPath(Lockstep::SkillType skillType, int32_t skillID, bool isAlly,
                                                      bool isFury) const;
    // The weapon template's name of a hero skin on one side; null when the hero has no weapon record. A skin
    // the record does not hold carries the hero's own weapon (skin 0).
    const std::string* GetWeaponPath(Lockstep::HeroType heroType, int32_t skinID, bool isAlly) const;

    // What preparations filed.
    const std::map<SkillAssetBundleKeyType, const SkillPieceTemplate*>& Effects() const {
        return listAssetGameObjectLoaded;
    }
    const std::map<SkillAssetBundleKeyType, const SkillPieceTemplate*>& Bullets() const {
        return listBulletAssetLoaded;
    }
    const std::map<SkillWeaponAssetBundleKeyType, const SkillPieceTemplate*>& Weapons() const { return dicWeaponSkill; }

    std::vector<SkinPrefabID> skin_ID;
    // Configured: skills whose templates serve both sides; the built content colours every skill by side, so it
    // names none.
    std::vector<Lockstep::SkillType> skillUsingSamePrefab;
    // The heroes' weapon records, made by the full header from the content's weapons file, one a hero whose
    // weapon skill holds something out (its folder below the skills folder, one template a skin and side).
    std::vector<SkillWeaponPrefabPath> arrWeaponPath;
    static std::vector<SkillWeaponPrefabPath> WeaponPathsOf(const WeaponViewFile& file);

private:
    void KeepBundles(const std::vector<Lockstep::SkillType>* only);
    void LoadBundleSync(const SkillAssetBundleKeyType& key, bool isFury);
    void LoadBundleSync(const SkillWeaponAssetBundleKeyType& key);
    void KeepWeaponBundles();
    const SkillPrefabPath* RecordOf(Lockstep::SkillType skillType) const {
        return RecordWith(&SkillPrefabPath::skillType, skillType);
    }

    std::map<SkillAssetBundleKeyType, const SkillPieceTemplate*> listBulletAssetLoaded;
    std::map<Lockstep::HeroType, KeptBundle> dictWeaponAssetBundle;
    std::map<SkillWeaponAssetBundleKeyType, const SkillPieceTemplate*> dicWeaponSkill;
};

}  // namespace Game
