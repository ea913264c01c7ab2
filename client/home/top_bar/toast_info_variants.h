// The information bubble's kinds that explain more than one line: the shop's boosters, the guild shop's boosters,
// a skill (its name in its rarity's colour over what it does; the fuller kind adds its icon, a level and the
// skill's stats at it) and a hero's season level (the season points a win, a draw and a loss give at it). Each shows
// and closes as the plain bubble does; the top bar holds one of each, made on first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "client/home/popups/home_links.h"
#include "client/home/top_bar/toast_info_view.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class HeroDataModel;
class LocalizationMgr;
struct SkillConfig;
struct SkillInfoShower;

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

// Above a skill at a level: its icon, its name in its rarity's colour, what it does, "Lv." and the level, and a
// row (the stat's name and value) for each of the skill's first six stats at that level that is above 0.
class ToastInfoViewSkill : public ToastInfoView {
public:
    static constexpr const char* kLayout = "toast_info_view_skill";
    static constexpr std::size_t kStatsLooked = 6;
    // Where the skill's icon is found.
    const HomeLinks* links = nullptr;
    void SetupToastInfo(glm::vec2 anchor, float pivotX, const SkillConfig& skill, int32_t level);
    struct Stat {
        std::string name, value;
    };
    std::vector<Stat> ShownStats() const;
    // A stat's figure as the skill screens show it: a share in percent and a cool-down in seconds, each with two
    // decimals, damage whole (cut toward zero, its thousands grouped as the language groups them), the rest with
    // two decimals.
    static std::string StatValue(const LocalizationMgr* texts, const SkillInfoShower& stat);
    const std::string& SkillName() const { return txtSkillName->text; }
    const std::string& Level() const { return txtSkillLevel->text; }
    const std::string& IconSprite() const { return shownIcon_; }

private:
    Engine::Ref<Engine::UiImage> imgIconFury;
    Engine::Ref<Engine::UiText> txtSkillName, txtSkillDesc, txtSkillLevel;
    // The rows' parent and the row every one is copied from (children "name" and "value").
    Engine::Ref<Engine::Object> poolInfo;
    Engine::Ref<Engine::Object> statTemplate;
    ENGINE_FIELDS_BASED(ToastInfoViewSkill, ToastInfoView, imgIconFury, txtSkillName, txtSkillDesc, txtSkillLevel,
                        poolInfo, statTemplate)

    std::vector<Engine::Object*> rows_;
    std::string shownIcon_;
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
