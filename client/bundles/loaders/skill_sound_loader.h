// The sounds of the skills, taken skill by skill as a match prepares its skills. The header holds the sounds
// bundle once a run, with the table that says which clips each skill has (tables/skill_sounds.yaml): one cast
// clip, or clips played in turn while the skill lasts. Each skill's clips are read once a match, so that no
// clip is decoded mid-fight; the match's sound keeps the two tables themselves and finds later skills there
// too. Between matches the tables empty and the bundle stays.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/bundles/typed_bundle_loader.h"
#include "platform/base/fields.h"
#include "platform/engine/audio/sound_data.h"
#include "platform/engine/routine/routine.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Game {

struct SoundAssetSingle {
    std::string soundName;
    Lockstep::SkillType skillType{};
};
BOOST_DESCRIBE_STRUCT(SoundAssetSingle, (), (soundName, skillType))

struct SoundAssetMulti {
    Lockstep::SkillType skillType{};
    std::vector<std::string> soundName;  // in play order: the start, the loop, the end
};
BOOST_DESCRIBE_STRUCT(SoundAssetMulti, (), (skillType, soundName))

// The skill sounds table as the content build writes it.
struct SkillSoundFile {
    std::vector<SoundAssetSingle> arrSoundSingle;
    std::vector<SoundAssetMulti> arrSoundMulti;
};
BOOST_DESCRIBE_STRUCT(SkillSoundFile, (), (arrSoundSingle, arrSoundMulti))

// One clip of a skill: its name and its samples, none when the bundle lacks it.
struct SkillSoundClip {
    std::string name;
    std::shared_ptr<const Engine::SoundData> data;
};
using SkillSoundSingles = std::map<Lockstep::SkillType, SkillSoundClip>;
using SkillSoundMultis = std::map<Lockstep::SkillType, std::vector<SkillSoundClip>>;

class SkillSoundAssetBundleLoader {
public:
    static constexpr const char* assetbundlename = "sounds";
    static constexpr const char* Path = "sounds/skill/";
    static constexpr const char* kTable = "tables/skill_sounds.json";

    explicit SkillSoundAssetBundleLoader(BundleSource source) : source_(source) {}

    // Holds the sounds bundle and reads the table, unless held already.
    Engine::Routine LoadHeader();
    // The same at once, for a program that plays a match outside the loading sequences.
    void HoldBundle();
    bool IsHeld() const { return held_; }
    // Takes the clips of one skill, once until the next unload; a skill with a single clip gets only that.
    // Throws std::logic_error before the header has held the bundle, Engine::AudioError for a damaged clip.
    void LoadSkillSound(Lockstep::SkillType type);
    bool IsLoaded(Lockstep::SkillType type) const { return listLoadedSkillSound.count(type) > 0; }
    const SkillSoundSingles& GetDicSingle() const { return dicSoundSingle; }
    const SkillSoundMultis& GetDicMulti() const { return dicSoundMulti; }
    // Forgets the skills taken; the tables stay the same objects, emptied, and the bundle stays held.
    void UnloadAllAssetBundle();

    std::vector<SoundAssetSingle> arrSoundSingle;
    std::vector<SoundAssetMulti> arrSoundMulti;

private:
    SkillSoundClip Clip(const std::string& name) const;

    BundleSource source_;
    bool held_ = false;
    std::set<Lockstep::SkillType> listLoadedSkillSound;
    SkillSoundSingles dicSoundSingle;
    SkillSoundMultis dicSoundMulti;
};

}  // namespace Game
