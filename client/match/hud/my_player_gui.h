// The GUI over one hero (layout my_player_gui): health bar with a trail that follows damage after a delay,
// the health number, name, level, carried stars and the super-star badge; over the local hero also the
// magazine and a danger blink that asks the HUD for the danger tint. The HUD keeps one per hero view, reads
// the hero from the frame each rendered frame and places it over the hero's head.
#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "client/match/hud/player_status_ui.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "sim/core/frame/entities/entities.h"

namespace Game {

class GamePlayGUI;

// Whose GUI it is, as the bars are coloured.
enum class OverheadSide { Mine, Ally, Enemy };

class MyPlayerGUI : public Engine::Component {
public:
    // Health below this share of the maximum is danger; while holding the super star, below the larger one.
    static constexpr float kDangerShare = 0.3f;
    static constexpr float kDangerShareWithSuperStar = 0.5f;

    // Set-up for a hero that just appeared: its name (shown as written), side, level and health.
    void Initiate(PlayerEntity& view, const Lockstep::Hero& hero, OverheadSide side, const std::string& name,
                  bool survival, GamePlayGUI* hud);
    // Reads the hero of this frame: health (with the trail), level, stars, badge, death and the magazine.
    void Sync(const Lockstep::Hero& hero, float deltaTime);

    // The health setter: number, fills and, over the local hero, the danger state.
    void SetCurrHP(float health);
    float CurrHP() const { return curHp_; }
    void DoReceiveDamgeOrAddHealth(float amount, float newHealth);
    void UpdateStarUI(int stars);
    void SetActiveSuperStar(bool shown);
    void OnPlayerDie();
    void OnPlayerRespawn();
    // Canvas alpha for invisibility, ignored while the hero is dead.
    void InvisibleAlphaSet(float alpha);

    bool HasHero() const;
    glm::vec3 HeroPosition() const;
    bool IsLocal() const { return side_ == OverheadSide::Mine; }
    bool IsBlind() const { return false; }  // the blind state is the hero view's to report
    bool IsDie() const { return isDie_; }
    // Seen at all: not dead, not faded out by invisibility.
    bool IsShown() const;
    bool IsShowDanger() const { return isShowDanger_; }
    float HealthFill() const { return healthBar_color->fill; }
    float TrailFill() const { return imgHealthTempSlider->fill; }
    int CurMag() const { return curMag_; }
    const std::string& ShownName() const { return txtPlayerName->text; }
    const std::string& ShownHealth() const { return txtCurentHeath->text; }
    // The rising line over the hero: a notice (white, dropped while another shows) or a status (queued).
    PlayerStatusUI& MyStatus() { return myStatus_; }
    // The emote bubble: shown for its length (repeated) or hidden; an id without an emote shows nothing.
    void OnShowEmoji(int emoteId, bool show);
    bool IsShowingEmoji() const { return isShowingEmoj_; }

private:
    void OnCreated() override;

    Engine::Ref<Engine::UiGroup> canvasGroup;
    Engine::Ref<Engine::UiText> txtPlayerName;
    Engine::Ref<Engine::UiText> txtCurentHeath;
    Engine::Ref<Engine::UiText> txtLevel;
    Engine::Ref<Engine::UiText> txtStar;
    Engine::Ref<Engine::UiNode> heathBarContain;
    Engine::Ref<Engine::UiNode> bulletBarContain;
    Engine::Ref<Engine::UiImage> healthBar_color;
    Engine::Ref<Engine::UiImage> imgHealthTempSlider;
    Engine::Ref<Engine::UiImage> DangerBar_color;
    Engine::Ref<Engine::UiImage> fillBulletColor_img;
    Engine::Ref<Engine::UiImage> fillBulletColor_img_Ready;
    Engine::Ref<Engine::Object> imgObjStar;
    Engine::Ref<Engine::Object> objSuperStar;
    Engine::Ref<Engine::UiText> txtStatus;
    Engine::Ref<Engine::Object> objEmote;
    Engine::Ref<Engine::UiImage> emojiImage;
    // The emotes' sprites by id from 1, separated by spaces, and how long one plays.
    std::string emotes;
    float emoteSeconds = 1.0f;
    float loopTimes = 2.0f;
    glm::vec2 statusRise{0.0f, -48.0f};
    glm::vec4 statusColour{0.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 mineColour{0.3f, 0.85f, 0.4f, 1.0f};
    glm::vec4 allyColour{0.22f, 0.71f, 1.0f, 1.0f};
    glm::vec4 enemyColour{1.0f, 0.3f, 0.37f, 1.0f};
    glm::vec4 trailColour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 mineNameColour{1.0f, 1.0f, 1.0f, 1.0f};
    float healthTempSlider_Speed = 0.6f;  // fill a second
    float healthTempDelayTime = 0.4f;
    float heathBarFadeDangerTime = 0.4f;
    float otherHeroBarHeight = 0.0f;  // the bar's height in the GUI where no magazine sits under it
    ENGINE_FIELDS(MyPlayerGUI, canvasGroup, txtPlayerName, txtCurentHeath, txtLevel, txtStar, heathBarContain,
                  bulletBarContain, healthBar_color, imgHealthTempSlider, DangerBar_color, fillBulletColor_img,
                  fillBulletColor_img_Ready, imgObjStar, objSuperStar, txtStatus, objEmote, emojiImage, emotes,
                  emoteSeconds, loopTimes, statusRise, statusColour, mineColour, allyColour, enemyColour, trailColour,
                  mineNameColour, healthTempSlider_Speed, healthTempDelayTime, heathBarFadeDangerTime,
                  otherHeroBarHeight)

    void StepTrail(float dt);
    void StepDanger(float dt);
    void StepMagazine(const Lockstep::Weapon& weapon);

    PlayerStatusUI myStatus_;
    bool isShowingEmoj_ = false;
    float playtime_ = 0.0f;
    Engine::Ref<PlayerEntity> view_;
    GamePlayGUI* hud_ = nullptr;
    OverheadSide side_ = OverheadSide::Enemy;
    float maxHealth_ = 1.0f, curHp_ = 0.0f;
    bool isShowDanger_ = false, isWarmingHP_ = false;
    float dangerTime_ = -1.0f;
    bool sliding_ = false;
    float trailDelay_ = 0.0f;
    bool objectStarIsOff_ = true, superStarShown_ = false;
    bool isDie_ = false;
    int curMag_ = 0, totalTrigger_ = 0;
    int level_ = -1, stars_ = -1;
};

}  // namespace Game
