/*
 * Fills the popup of a hero's new level from the hero as it is now and the stats it had before.
 * SetData makes each stat's text and its gain, SetRow writes them into the row of that name, and
 * WithGain joins the two. An empty gain string stands for no gain throughout. Rows are looked up
 * by name, so the names passed here and those in the layout must agree.
 */
#include "client/collection/heroes/hero_level_up.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/localization_utils.h"
#include "client/match/match_feature.h"
#include "client/ui_kit/sprite_configs.h"
#include "client/ui_kit/ui_util.h"
#include "client/ui_kit/utils.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "platform/engine/scene/object.h"

namespace Game {

std::string PHeroLevelUp::WithGain(const std::string& value, const std::string& gain) {
    if (gain.empty()) return value;
    return Base::FormatText("<color=#00FFF6FF>{0}</color> <color=#11FB10FF>(+{1})</color>", value, gain);
}

void PHeroLevelUp::SetRow(const char* row, HeroStatsType type, const std::string& value, const std::string& gain) {
    // A row missing from the layout throws, while a row without a name, value or icon child just
    // leaves that part out.
    Engine::Object* line = stats->Find(row);
    if (!line) throw std::logic_error(std::string("the level-up popup has no stat row ") + row);
    const UiServices& ui = ServicesOr(services);
    if (Engine::Object* name = line->Find("name"))
        name->Require<Engine::UiText>().SetText(LocalizeUtils::GetHeroStatsName(ui.Texts(), type));
    if (Engine::Object* shown = line->Find("value")) shown->Require<Engine::UiText>().SetText(WithGain(value, gain));
    try {
        if (Engine::Object* icon = line->Find("icon"))
            icon->Require<Engine::UiImage>().SetSprite(ui.Sprites().GetSprHeroStats(type));
    } catch (const std::invalid_argument& e) {
        Base::Log::Warn("level-up popup: {}", e.what());
    }
}

void PHeroLevelUp::SetData(const HeroDataModel& hero, const HeroStatsModel& before, const std::string& portrait,
                           std::function<void()> onClose) {
    onCloseEvent = std::move(onClose);
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    const HeroItemConfig& config = hero.HeroConfig();
    imgFrame->SetSprite(RarityFrameSprite(config.heroRare));
    // An empty name skips the sprite call; with no picture set, the portrait's object is hidden
    // and the frame stays.
    const bool shown = !portrait.empty() && imgHero->SetSprite(portrait);
    imgHero->Owner().SetActive(shown);
    txtName->SetText(hero.StrHeroName(texts));
    UIUtil::SetLevel(texts, ServicesOr(services).Sprites(), &*txtLevel, hero.DtPlayerHero().level,
                     hero.DtPlayerHero().maxLevel, config.heroRare);

    // Whole stats cut to whole numbers and grouped, the others with two decimals, as the hero panel shows them.
    const HeroStatsModel& now = hero.Stats();
    const auto whole = [texts](float value) { return Utils::FormatUnitInteger(texts, static_cast<int64_t>(value)); };
    const auto wholeGain = [&](float after, float was) {
        // Both values are cut before they are subtracted, so the gain is the difference of the two
        // whole numbers: 300.6 to 315.4 gives 315 - 300 = 15, where cutting the difference of 14.8
        // would give 14.
        const auto gain = static_cast<int64_t>(after) - static_cast<int64_t>(was);
        return gain > 0 ? Utils::FormatUnitInteger(texts, gain) : std::string();
    };
    // A rise of 0.004 rounds to 0 hundredths and yields an empty gain, 0.006 rounds to 1 and is
    // shown; a stat that fell yields an empty gain too.
    const auto decimalGain = [](float after, float was) {
        // A gain too small for two decimals is none.
        return std::lround((after - was) * 100.0f) > 0 ? Utils::FormatUnit(after - was) : std::string();
    };
    SetRow("damage", HeroStatsType::Damage, whole(now.damage), wholeGain(now.damage, before.damage));
    SetRow("health", HeroStatsType::Health, whole(now.health), wholeGain(now.health, before.health));
    SetRow("attackSpeed", HeroStatsType::Attack_Speed, Utils::FormatUnit(now.attackSpeed),
           decimalGain(now.attackSpeed, before.attackSpeed));
    SetRow("speed", HeroStatsType::Speed, Utils::FormatUnit(now.speed), decimalGain(now.speed, before.speed));
    SetRow("range", HeroStatsType::Range, Utils::FormatUnit(now.range), decimalGain(now.range, before.range));
}

}  // namespace Game
