/*
 * Picks the mixer group for an owner's sound and finds and decodes clips by name from the bundles.
 */
#include "client/data/config/sound_types.h"

#include <array>

#include "platform/engine/device/bundles.h"

namespace Game {
namespace {

// Searched in this order, so a name present in two folders resolves to the earlier one.
constexpr std::array<const char*, 7> kSoundFolders = {"general",   "weapon", "bullet", "skill",
                                                      "announcer", "voice",  "menu"};

}  // namespace

std::string MixedGroupName(MixedGroup group) {
    const std::optional<std::string_view> name = Base::EnumName(group);
    return name ? std::string(*name) : std::string();
}

std::optional<MixedGroup> GetMixedGroup(BellongTo owner, bool isStrong) {
    switch (owner) {
        case BellongTo::PLAYER:
            return isStrong ? MixedGroup::PLAYERSTRONGFX : MixedGroup::PLAYERSOFTFX;
        case BellongTo::ENEMY:
            return isStrong ? MixedGroup::ENEMYSTRONGFX : MixedGroup::ENEMYSOFTFX;
        case BellongTo::ALLY:
            return isStrong ? MixedGroup::ALLYSTRONGFX : MixedGroup::ALLYSOFTFX;
    }
    // Reached only by a value cast from outside the enumeration.
    return std::nullopt;
}

// A plain cast by position: both enumerations must keep the same order, or heroes get each other's
// calls.
SFXHeroSelectedType HeroSelectedOf(Lockstep::HeroType hero) { return static_cast<SFXHeroSelectedType>(hero); }

ClipLoader BundleClipLoader(const Engine::Bundles& bundles) {
    // The loader keeps a reference, so the bundles must outlive it.
    return [&bundles](const std::string& name) -> std::optional<Engine::SoundData> {
        std::vector<std::string> paths;
        paths.reserve(kSoundFolders.size() + 1);
        for (const char* folder : kSoundFolders) paths.push_back(std::string("sounds/") + folder + "/" + name + ".wav");
        // Music comes last, so an effect hides a tune of the same name.
        paths.push_back("music/" + name + ".wav");
        for (const std::string& path : paths) {
            if (!bundles.Has(path)) continue;
            std::string bytes = bundles.Read(path);
            // The first path present decides; a decoding error there does not move the search on.
            return Engine::DecodeWav(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), path);
        }
        return std::nullopt;
    };
}

}  // namespace Game
