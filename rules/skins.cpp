/*
 * Parses the skin table and refuses it whole if one skin stands under a hero other than the one
 * its id names.
 */
#include "rules/skins.h"

#include <stdexcept>

#include "platform/base/json_mapping.h"

namespace Rules {

SkinFile ReadSkins(std::string_view text) {
    SkinFile file;
    try {
        file = Base::ReadJson<SkinFile>(text);
    } catch (const Base::JsonError& e) {
        throw std::runtime_error(e.what());
    }
    for (const SkinItemConfig& hero : file.arraySkinConfig) {
        for (const SkinConfigInfo& skin : hero.arraySkinInfo) {
            // Skin 1203 belongs to hero 12, as 1203 / 100 drops the remainder; under hero 11 it
            // throws.
            if (HeroOfSkin(skin.skinId) != hero.heroType) {
                throw std::runtime_error("skin " + std::to_string(skin.skinId) + " is listed under hero " +
                                         std::to_string(hero.heroType));
            }
        }
    }
    return file;
}

}  // namespace Rules
