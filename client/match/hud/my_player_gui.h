// The GUI over one hero (layout my_player_gui): health bar with a trail that follows damage after a delay,
// the health number, name, level, experience, carried stars and the super-star badge; over the local hero
// also the magazine, the time bars of its skills in use and a danger blink that asks the HUD for the danger
// tint. Numbers fly off it when the local hero damages it, and off the local hero when it heals. The HUD keeps one
// per hero view, reads the hero from the frame each rendered frame and places it over the hero's head.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "client/match/hud/notices/player_status_ui.h"
#include "client/match/view/hero/text_fly_effect.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "sim/core/frame/entities/entities.h"

namespace Game {

class GamePlayGUI;
struct EmoteAnimConfig;
class RankSkillTank;
class SpriteConfigInGames;

// The bar of one skill in use over the local hero, filling as its time runs; free bars hold no skill.
// It shows and hides the bar that holds its fill.
class SkillActiveTimeUI {
public:
    static constexpr Lockstep::SkillType kFree = static_cast<Lockstep::SkillType>(255);

    void Bind(Engine::UiImage& fill);
    void SetUp(Lockstep::SkillType skill);
    void DoHide();
    Lockstep::SkillType Type() const { return type_; }
    bool IsShown() const { return !isHide_; }
    float CurTime() const { return img_Value ? img_Value->fill : 0.0f; }
    void SetCurTime(float fill) {
        if (img_Value) img_Value->fill = fill;
    }

private:
    Engine::Object* Bar() const;

    Engine::Ref<Engine::UiImage> img_Value;
    Lockstep::SkillType type_ = kFree;
    bool isHide_ = false;
};

// Whose GUI it is, as the bars are coloured.
enum class OverheadSide { Mine, Ally, Enemy };

class MyPlayerGUI : public Engine::Component {
public:
    // Health below this share of the maximum is danger; while holding the super star, below the larger one.
    static constexpr float kDangerShare = 0.3f;
    static constexpr float kDangerShareWithSuperStar = 0.5f;
    // Collected boosts fly off one at a time, this far apart.
    static constexpr float THRESHOLD_SHOW_NEXT_TEXTEFFECT = 0.75f;
    // The bar's punch on a hit over one's own hero: out in this time, back in the other.
    static constexpr float kPunchOutSeconds = 0.07f, kPunchBackSeconds = 0.05f;

    // Set-up for a hero that just appeared: its name (shown as written), side, level and health; the bars'
    // colours and the magazine's cut come from the match's sprite configuration.
    void Initiate(PlayerEntity& view, const Lockstep::Hero& hero, OverheadSide side, const std::string& name,
                  bool survival, GamePlayGUI* hud, const SpriteConfigInGames& sprites);
    // Reads the hero of this frame: health (with the trail), level, stars, badge, death and the magazine.
    void Sync(const Lockstep::Hero& hero, float deltaTime);

    // The health setter: number, fills and, over the local hero, the danger state.
    void SetCurrHP(float health);
    float CurrHP() const { return curHp_; }
    void DoReceiveDamgeOrAddHealth(float amount, float newHealth);
    // The numbers that fly off the hero: a hit the local hero dealt it (truncated to a whole number), and a
    // heal of the local hero, in green.
    // A hit also flashes the bar; over one's own hero the bar punches out as the flash peaks.
    void EffectTakeDamge(int damage, bool byMainPlayer);
    void EffectHeal(int amount);
    float HitFlashAlpha() const { return EffecthealthBar_color->colour.a; }
    glm::vec3 InfoBarScale() const;
    // The local hero fired: a shot leaves the magazine at once; with none left the aim greys until the
    // reload brings one back.
    void OnFireGUI(int magazine = 0);
    void SetAimIndicator(RankSkillTank* aim) { aim_ = aim; }
    // A collected boost's title and value, queued to fly off over one's own hero one at a time.
    void EffectCollectBoost(const std::string& text, const std::string& value);
    void SetBoostTextTemplate(const Engine::Object& source) { boostTemplate_ = &source; }
    int BoostTextsWaiting() const { return static_cast<int>(queueTextFlyEffect_.size()); }
    std::vector<std::string> BoostTextsShown() const;
    // The texts come from copies of this template, made under the GUI as needed and reused once they land.
    void SetFlyingTextTemplate(const Engine::Object& source) { texts_.SetTemplate(source); }
    int FlyingTextsMade() const { return texts_.Made(); }
    std::vector<std::string> FlyingTextsShown() const { return texts_.Shown(); }
    std::vector<glm::vec2> FlyingTextLandings() const { return texts_.Landings(); }
    // The experience of this level, 0 to 1.
    void UpdateProcessEXP(float fraction);
    float ExpFill() const { return imgProcessEXP->fill; }
    // The bars of the skills in use, kept compact in the order the skills began.
    void UpdateSkillActiveTime(float fill, Lockstep::SkillType skill);
    void SkillActiveRemove(Lockstep::SkillType skill);
    const std::vector<SkillActiveTimeUI>& SkillBars() const { return arrSkillActive_; }
    void UpdateStarUI(int stars);
    void SetActiveSuperStar(bool shown);
    void OnPlayerDie();
    void OnPlayerRespawn();
    // Canvas alpha for invisibility, ignored while the hero is dead.
    void InvisibleAlphaSet(float alpha);
    // Over one's own hero only: the name of the status effect it is under ("STUN", ...) in place of its name,
    // or its name again.
    void UpdatePlayerStatusName(bool active, const std::string& name);
    bool ShowsStatusName() const;
    // The player's name and its side's colour written back.
    void ResetName();
    const std::string& StatusName() const { return txtEffect->text; }

    bool HasHero() const;
    glm::vec3 HeroPosition() const;
    bool IsLocal() const { return side_ == OverheadSide::Mine; }
    bool IsBlind() const;  // as the hero view's stats say
    bool IsDie() const { return isDie_; }
    // Seen at all: not dead, not faded out by invisibility.
    bool IsShown() const;
    bool IsShowDanger() const { return isShowDanger_; }
    float HealthFill() const { return healthBar_color->fill; }
    float TrailFill() const { return imgHealthTempSlider->fill; }
    glm::vec4 HealthColour() const { return healthBar_color->Color(); }
    glm::vec4 TrailColour() const { return imgHealthTempSlider->Color(); }
    int CurMag() const { return curMag_; }
    // The cuts that show between the magazine's shots, and the picture they show.
    int MagazineDividers() const;
    const std::string& MagazineCutSprite() const { return cutSprite_; }
    const std::string& ShownName() const { return txtPlayerName->text; }
    const std::string& ShownHealth() const { return txtCurentHeath->text; }
    // The rising line over the hero: a notice (white, dropped while another shows) or a status (queued).
    PlayerStatusUI& MyStatus() { return myStatus_; }
    // The emote bubble: shown for its length (repeated) or hidden; an id that the emote table lacks shows
    // nothing. The table must outlive the bar.
    void SetEmoteTable(const EmoteAnimConfig* table) { emoteTable_ = table; }
    void OnShowEmoji(int emoteId, bool show);
    bool IsShowingEmoji() const { return isShowingEmoj_; }
    // The bubble pops up over kEmoteGrowSeconds and shrinks away over kEmoteShrinkSeconds.
    static constexpr float kEmoteGrowSeconds = 0.15f;
    static constexpr float kEmoteShrinkSeconds = 0.1f;
    float EmoteScale() const { return emoteScale_; }
    bool EmoteBubbleUp() const;
    bool EmoteClipPlaying() const;
    bool EmoteBubbleMasks() const;

private:
    void OnCreated() override;

    Engine::Ref<Engine::UiGroup> canvasGroup;
    Engine::Ref<Engine::UiText> txtPlayerName;
    Engine::Ref<Engine::UiText> txtCurentHeath;
    Engine::Ref<Engine::UiText> txtLevel;
    Engine::Ref<Engine::UiText> txtStar;
    Engine::Ref<Engine::UiText> txtEffect;
    Engine::Ref<Engine::UiNode> heathBarContain;
    Engine::Ref<Engine::UiNode> bulletBarContain;
    Engine::Ref<Engine::UiImage> healthBar_color;
    Engine::Ref<Engine::UiImage> imgHealthTempSlider;
    Engine::Ref<Engine::UiImage> DangerBar_color;
    Engine::Ref<Engine::UiImage> EffecthealthBar_color;
    Engine::Ref<Engine::Object> infoBar;
    Engine::Ref<Engine::UiImage> fillBulletColor_img;
    Engine::Ref<Engine::UiImage> fillBulletColor_img_Ready;
    Engine::Ref<Engine::Object> lineBullet;  // the magazine's cuts between shots: copies of its first child
    float lineBulletWidth = 3.0f;            // a cut's width, finer than the layout grid
    Engine::Ref<Engine::UiImage> imgProcessEXP;
    std::vector<Engine::Ref<Engine::UiImage>> arrSkillActive;  // the fills of the skill bars
    Engine::Ref<Engine::Object> imgObjStar;
    Engine::Ref<Engine::Object> objSuperStar;
    Engine::Ref<Engine::UiText> txtStatus;
    Engine::Ref<Engine::Object> objEmote;
    Engine::Ref<Engine::UiImage> emojiImage;
    float loopTimes = 2.0f;
    glm::vec2 statusRise{0.0f, -40.0f};
    glm::vec4 statusColour{0.0f, 1.0f, 1.0f, 1.0f};
    // The names' team colours; the bars take theirs from the match's sprite configuration.
    glm::vec4 allyColour{0.22f, 0.71f, 1.0f, 1.0f};
    glm::vec4 enemyColour{1.0f, 0.3f, 0.37f, 1.0f};
    glm::vec4 mineNameColour{1.0f, 1.0f, 1.0f, 1.0f};
    // Flying numbers: hits one deals to others, heals.
    glm::vec4 damageColour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 healColour{0.3f, 0.85f, 0.4f, 1.0f};
    float healthTempSlider_Speed = 0.6f;  // fill a second
    float healthTempDelayTime = 0.4f;
    float heathBarFadeDangerTime = 0.4f;
    float heathBarGetHitFadeTime = 0.3f;
    float heathBarGetHitScaleSize = 1.1f;
    float otherHeroBarHeight = 36.0f;  // where the bar sits in the GUI when no magazine is under it
    ENGINE_FIELDS(MyPlayerGUI, canvasGroup, txtPlayerName, txtCurentHeath, txtLevel, txtStar, heathBarContain,
                  bulletBarContain, healthBar_color, imgHealthTempSlider, DangerBar_color, EffecthealthBar_color,
                  infoBar, fillBulletColor_img, fillBulletColor_img_Ready, lineBullet, lineBulletWidth, imgProcessEXP,
                  arrSkillActive, imgObjStar, objSuperStar, txtStatus, txtEffect, objEmote, emojiImage, loopTimes,
                  statusRise, statusColour, allyColour, enemyColour, mineNameColour, damageColour, healColour,
                  healthTempSlider_Speed, healthTempDelayTime, heathBarFadeDangerTime, heathBarGetHitFadeTime,
                  heathBarGetHitScaleSize, otherHeroBarHeight)

    void StepTrail(float dt);
    void StepEmoteScale(float dt);
    void StepDanger(float dt);
    void StepMagazine(const Lockstep::Weapon& weapon);
    void ShowMagazineDividers(int shots, const std::string& line);
    void StepHitFlash(float dt);
    void StepBoostTexts(float dt);
    void Fly(const std::string& words, glm::vec4 colour, bool isDamage);
    void HideSkillBars();
    // On a fall and on the way back: the name in its colour, no status, no skill bars.
    void ResetGUI();

    FlyingTexts texts_;
    std::vector<SkillActiveTimeUI> arrSkillActive_;
    const Engine::Object* boostTemplate_ = nullptr;
    std::vector<Engine::Ref<TextEffectCollectBoost>> boostTexts_;
    std::deque<Engine::Ref<TextEffectCollectBoost>> queueTextFlyEffect_;
    float currentCountDownNextTextEffect_ = 0.0f;
    float hitTime_ = -1.0f;  // seconds into the hit flash; below 0 none runs
    RankSkillTank* aim_ = nullptr;
    float weaponReloadTime_ = 0.0f, weaponTimeForOneBulletRegen_ = 0.0f, curentWeaponReloadTime_ = 0.0f;

    PlayerStatusUI myStatus_;
    const EmoteAnimConfig* emoteTable_ = nullptr;
    bool isShowingEmoj_ = false;
    float playtime_ = 0.0f;
    float emoteScale_ = 0.0f, emoteScaleTarget_ = 0.0f;
    Engine::Ref<PlayerEntity> view_;
    GamePlayGUI* hud_ = nullptr;
    OverheadSide side_ = OverheadSide::Enemy;
    std::string name_;
    glm::vec4 nameColour_{1.0f};
    float maxHealth_ = 1.0f, curHp_ = 0.0f;
    bool isShowDanger_ = false, isWarmingHP_ = false;
    float dangerTime_ = -1.0f;
    bool sliding_ = false;
    float trailDelay_ = 0.0f;
    bool objectStarIsOff_ = true, superStarShown_ = false;
    bool isDie_ = false;
    int curMag_ = 0, totalTrigger_ = 0;
    std::string cutSprite_;
    int level_ = -1, stars_ = -1;
};

}  // namespace Game
