/*
 * Finds a mode's item, casting and effect assets by scanning its link lists in order, so the first
 * match wins and links that resolve to null are skipped. An effect record reaches the same scan
 * through the mode asset named in the frame's globals.
 */
#include "sim/core/frame/assets/game_mode_data.h"

#include "platform/base/enum_names.h"
#include "sim/core/frame/frame.h"

namespace Lockstep {

const ItemSpec* BaseGameData::GetItemConfig(Frame& frame, ItemType type) const {
    if (const AssetDatabase* db = frame.Assets()) {
        for (const auto& link : itemsInMaps) {
            const ItemSpec* spec = link.Instance(*db);
            if (spec && spec->ItemType == type) return spec;
        }
    }
    // Reached both when no spec matches and when the frame has no asset database.
    frame.LogError("Missing item type" + Base::EnumToString(type));
    return nullptr;
}

const AttrCastingEffect* BaseGameData::GetCastingEffect(Frame& frame, AttrCastingEffectType type) const {
    const AssetDatabase* db = frame.Assets();
    if (!db) return nullptr;
    for (const auto& link : arrCastingEffect) {
        const AttrCastingEffect* effect = link.Instance(*db);
        if (effect && effect->casting_Type == type) return effect;
    }
    return nullptr;
}

const AttrEffect* BaseGameData::GetSkillEffect(Frame& frame, AttrEffectType type) const {
    // NONE leaves before the scan, so a record without an effect logs no error.
    if (type == AttrEffectType::NONE) return nullptr;
    if (const AssetDatabase* db = frame.Assets()) {
        for (const auto& link : arrSkillEffect) {
            const AttrEffect* effect = link.Instance(*db);
            if (effect && effect->type == type) return effect;
        }
    }
    frame.LogError("NULL effectType" + Base::EnumToString(type));
    return nullptr;
}

const AttrEffect* AttrEffectData::ParseToEffect(Frame& frame) const {
    const BaseGameData* mode = frame.FindAsset(frame.Global().gameController._gameData);
    // An unresolved mode gives null without a log here.
    if (!mode) return nullptr;
    return mode->GetSkillEffect(frame, type);
}

}  // namespace Lockstep
