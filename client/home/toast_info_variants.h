// The information bubble's kinds that explain more than one line: the shop's boosters, the guild shop's boosters,
// a skill (its name in its rarity's colour over what it does) and a hero's season level (the season points a
// win, a draw and a loss give at it). Each shows and closes as the plain bubble does; the top bar holds one of
// each, made on first use.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "client/home/toast_info_view.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class HeroDataModel;
struct SkillConfig;

// Below the shop's booster markers: what battle keys, doubled season points and experience do.
class ToastInfoItemShop : public ToastInfoView {
public:
    static constexpr const char* kLayout = "toast_info_shop";
    void SetupToastInfo(glm::vec2 anchor, float pivotX);

private:
    Engine::Ref<Engine::UiText> txtBattkeyInfo, txtSeasonPointInfo, txtExptInfo;
    ENGINE_FIELDS_BASED(ToastInfoItemShop, ToastInfoView, txtBattkeyInfo, txtSeasonPointInfo, txtExptInfo)
};

// Below the guild shop's booster markers: what the quest and glory boosters do.
class ToastInfoItemShopGuild : public ToastInfoView {
public:
    static constexpr const char* kLayout = "toast_info_shop_guild";
    void SetupToastInfo(glm::vec2 anchor, float pivotX);

private:
    Engine::Ref<Engine::UiText> txtQuestBoost, txtGloryBoost;
    ENGINE_FIELDS_BASED(ToastInfoItemShopGuild, ToastInfoView, txtQuestBoost, txtGloryBoost)
};

// Above a skill: its name in its rarity's colour, and what it does.
class ToastInfoSkill : public ToastInfoView {
public:
    static constexpr const char* kLayout = "toast_info_skill";
    void SetupToastInfo(glm::vec2 anchor, float pivotX, const SkillConfig& skill);
    const std::string& SkillName() const { return txtSkillName->text; }
    const std::string& Description() const { return txtDescriptionSKill->text; }
    glm::vec4 NameColour() const { return txtSkillName->Color(); }

private:
    Engine::Ref<Engine::UiText> txtSkillName, txtDescriptionSKill;
    ENGINE_FIELDS_BASED(ToastInfoSkill, ToastInfoView, txtSkillName, txtDescriptionSKill)
};

// Above a hero's season level: the level, and the season points a win, a draw and a loss give at it for the
// hero's rarity. A level outside the season's shows no gain, never a negative one.
class ToastInfoViewSeasonLevel : public ToastInfoView {
public:
    static constexpr const char* kLayout = "toast_info_season_level";
    void SetupToastInfo(glm::vec2 anchor, float pivotX, const HeroDataModel& hero);
    struct Gains {
        std::string win, draw, lose;
    };
    Gains ShownGains() const { return {txtSPWinGain->text, txtSPDrawGain->text, txtSPLoseGain->text}; }
    const std::string& LevelTitle() const { return txtSeasonLvl1->text; }

private:
    Engine::Ref<Engine::UiText> txtSeasonLvl1, txtSeasonLvl2, txtSPWinGain, txtSPDrawGain, txtSPLoseGain;
    ENGINE_FIELDS_BASED(ToastInfoViewSeasonLevel, ToastInfoView, txtSeasonLvl1, txtSeasonLvl2, txtSPWinGain,
                        txtSPDrawGain, txtSPLoseGain)
};

}  // namespace Game
