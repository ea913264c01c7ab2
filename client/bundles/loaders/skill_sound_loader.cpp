/*
 * Reads the table of skill clips once, then decodes the clips of each skill on request. HoldBundle
 * must have succeeded before LoadSkillSound, which throws otherwise. The set of loaded skills
 * guards the two clip tables against repeated work, and unloading empties all three together.
 */
#include "client/bundles/loaders/skill_sound_loader.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/json_mapping.h"

namespace Game {

Engine::Routine SkillSoundAssetBundleLoader::LoadHeader() {
    HoldBundle();
    co_await Engine::NextFrame();
}

void SkillSoundAssetBundleLoader::HoldBundle() {
    // A failed hold leaves held_ false, so a later call tries again.
    if (held_ || !source_.Hold(assetbundlename)) return;
    held_ = true;
    // A bundle without the table still counts as held; skills can then be requested and simply get
    // no clips.
    if (!source_.Files().Has(kTable)) return;
    const auto file = Base::ReadJson<SkillSoundFile>(source_.Files().Read(kTable));
    arrSoundSingle = file.arrSoundSingle;
    arrSoundMulti = file.arrSoundMulti;
}

SkillSoundClip SkillSoundAssetBundleLoader::Clip(const std::string& name) const {
    const std::string file = std::string(Path) + name + ".wav";
    // A missing file still gives an entry, with the name and null samples, so users of the tables
    // must check the data.
    if (!source_.Files().Has(file)) return {name, nullptr};
    const std::string bytes = source_.Files().Read(file);
    return {name, std::make_shared<const Engine::SoundData>(
                      Engine::DecodeWav(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), file))};
}

void SkillSoundAssetBundleLoader::LoadSkillSound(Lockstep::SkillType type) {
    if (!held_) throw std::logic_error("the skill sounds are taken after their header has held the bundle");
    // The skill is marked before its clips are looked up, so one that has none is not searched for
    // again.
    if (!listLoadedSkillSound.insert(type).second) return;
    const auto single = std::find_if(arrSoundSingle.begin(), arrSoundSingle.end(),
                                     [type](const SoundAssetSingle& s) { return s.skillType == type; });
    if (single != arrSoundSingle.end()) {
        dicSoundSingle[type] = Clip(single->soundName);
        return;
    }
    const auto multi = std::find_if(arrSoundMulti.begin(), arrSoundMulti.end(),
                                    [type](const SoundAssetMulti& s) { return s.skillType == type; });
    if (multi == arrSoundMulti.end()) return;
    // Clips keep the order of the names, and a missing one keeps its place.
    std::vector<SkillSoundClip>& clips = dicSoundMulti[type];
    for (const std::string& name : multi->soundName) clips.push_back(Clip(name));
}

void SkillSoundAssetBundleLoader::UnloadAllAssetBundle() {
    listLoadedSkillSound.clear();
    dicSoundSingle.clear();
    dicSoundMulti.clear();
}

}  // namespace Game
