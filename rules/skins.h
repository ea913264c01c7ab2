// The skin table: the skins of every hero, the default selection and the gem price by rarity. A skin id is hero
// type x 100 + n; n = 0 is the hero's default skin. Client and server read the same table, so a table the server
// serves is one every client can start with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"

namespace Rules {

enum class SkinRare : int32_t { DEFAULT, COMMON, EPIC, LEGENDARY, EVENT };
BOOST_DESCRIBE_ENUM(SkinRare, DEFAULT, COMMON, EPIC, LEGENDARY, EVENT)

inline int32_t HeroOfSkin(int32_t skinId) { return skinId / 100; }
inline bool IsDefaultSkin(int32_t skinId) { return skinId % 100 == 0; }

struct SkinConfigInfo {
    int32_t skinId = 0;
    // The text key of the skin's name.
    std::string skinName;
    SkinRare skinRare = SkinRare::DEFAULT;
    float coinBenefit = 0;
    float expBenefit = 0;
    bool isUnlocked = false;
};
BOOST_DESCRIBE_STRUCT(SkinConfigInfo, (), (skinId, skinName, skinRare, coinBenefit, expBenefit, isUnlocked))

struct SkinItemConfig {
    int32_t heroType = 0;
    std::vector<SkinConfigInfo> arraySkinInfo;
};
BOOST_DESCRIBE_STRUCT(SkinItemConfig, (), (heroType, arraySkinInfo))

struct SkinSelected {
    int32_t heroType = 0;
    int32_t skinSelectedId = 0;
};
BOOST_DESCRIBE_STRUCT(SkinSelected, (), (heroType, skinSelectedId))

struct SkinPriceConfig {
    SkinRare skinRare = SkinRare::DEFAULT;
    int32_t price = 0;
};
BOOST_DESCRIBE_STRUCT(SkinPriceConfig, (), (skinRare, price))

struct SkinFile {
    std::vector<SkinItemConfig> arraySkinConfig;
    std::vector<SkinSelected> arraySkinSelected;
    std::vector<SkinPriceConfig> arrayPriceByRare;
};
BOOST_DESCRIBE_STRUCT(SkinFile, (), (arraySkinConfig, arraySkinSelected, arrayPriceByRare))

// Reads skins.json: every skin listed under the hero its id names. Throws std::runtime_error saying what is
// wrong; the caller names the file.
SkinFile ReadSkins(std::string_view text);

}  // namespace Rules
