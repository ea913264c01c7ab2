#include "client/match/hud/my_player_gui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "client/match/hud/game_play_gui.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/scene/object.h"

namespace Game {
namespace {

float Seconds(Lockstep::FP value) { return static_cast<float>(value.AsDouble()); }

}  // namespace

void MyPlayerGUI::OnCreated() {
    DangerBar_color->colour.a = 0.0f;
    myStatus_.Bind(*txtStatus, statusRise, statusColour);
    objEmote->SetActive(false);
}

void MyPlayerGUI::OnShowEmoji(int emoteId, bool show) {
    if (!show) {
        playtime_ = 0.0f;
        isShowingEmoj_ = false;
        objEmote->SetActive(false);
        return;
    }
    // The table is the layout's: the id-th word of `emotes`.
    std::vector<std::string> table;
    for (size_t at = 0; at < emotes.size();) {
        const size_t end = std::min(emotes.find(' ', at), emotes.size());
        if (end > at) table.push_back(emotes.substr(at, end - at));
        at = end + 1;
    }
    if (emoteId < 1 || emoteId > static_cast<int>(table.size())) return;
    isShowingEmoj_ = true;
    playtime_ = emoteSeconds * loopTimes + 0.1f;
    emojiImage->SetSprite(table[static_cast<size_t>(emoteId - 1)]);
    objEmote->SetActive(true);
}

void MyPlayerGUI::Initiate(PlayerEntity& view, const Lockstep::Hero& hero, OverheadSide side, const std::string& name,
                           bool survival, GamePlayGUI* hud) {
    view_ = Engine::Ref<PlayerEntity>(view);
    hud_ = hud;
    side_ = side;
    const glm::vec4 teamColour = side == OverheadSide::Mine   ? mineNameColour
                                 : side == OverheadSide::Ally ? allyColour
                                                              : enemyColour;
    // Names are what players typed: never markup.
    txtPlayerName->literal = true;
    txtPlayerName->SetText(name);
    txtPlayerName->SetColor(teamColour);
    // In survival only one's own name is shown; the others are just targets.
    txtPlayerName->SetEnabled(!survival || side == OverheadSide::Mine);
    healthBar_color->SetColor(side == OverheadSide::Mine   ? mineColour
                              : side == OverheadSide::Ally ? allyColour
                                                           : enemyColour);
    imgHealthTempSlider->SetColor(trailColour);
    if (side != OverheadSide::Mine) {
        bulletBarContain->Owner().SetActive(false);
        heathBarContain->position.y = otherHeroBarHeight;
    }
    const float reload = Seconds(hero.Weapon.WpTimeReload);
    const float perShot = Seconds(hero.Weapon.WpTimeReloadForOneBullet);
    totalTrigger_ = perShot > 0.0f ? std::max(1, static_cast<int>(std::lround(reload / perShot))) : 1;
    curMag_ = totalTrigger_;
    imgHealthTempSlider->fill = 1.0f;
    fillBulletColor_img->fill = fillBulletColor_img_Ready->fill = healthBar_color->fill = 1.0f;
    maxHealth_ = std::max(1.0f, Seconds(hero.EntityHealthComponent.MaxHealth));
    SetCurrHP(Seconds(hero.EntityHealthComponent.CurrentHealth));
    level_ = stars_ = -1;
    imgObjStar->SetActive(false);
    objSuperStar->SetActive(false);
    objectStarIsOff_ = true;
    superStarShown_ = false;
    isDie_ = false;
    canvasGroup->SetAlpha(1.0f);
}

bool MyPlayerGUI::IsShown() const { return !isDie_ && canvasGroup && canvasGroup->Alpha() > 0.0f; }

bool MyPlayerGUI::HasHero() const { return static_cast<bool>(view_); }

glm::vec3 MyPlayerGUI::HeroPosition() const { return view_ ? view_->Owner().Position() : glm::vec3{0.0f}; }

void MyPlayerGUI::SetCurrHP(float health) {
    curHp_ = health;
    txtCurentHeath->SetText(static_cast<int>(std::lround(health)));
    const float fill = std::clamp(curHp_ / maxHealth_, 0.0f, 1.0f);
    healthBar_color->fill = DangerBar_color->fill = fill;
    if (side_ != OverheadSide::Mine) return;
    const float share = superStarShown_ ? kDangerShareWithSuperStar : kDangerShare;
    const bool danger = !isDie_ && curHp_ < maxHealth_ * share;
    if (danger) {
        if (hud_ && !isWarmingHP_) hud_->ShowEffectScreen(ColorSreenType::DANGER);
        isWarmingHP_ = isShowDanger_ = true;
    } else {
        // Only a tint this GUI asked for is released.
        if (isWarmingHP_ && hud_) hud_->HideEffectScreen(ColorSreenType::DANGER);
        isWarmingHP_ = isShowDanger_ = false;
    }
}

void MyPlayerGUI::DoReceiveDamgeOrAddHealth(float amount, float newHealth) {
    if (amount > 0.0f && !sliding_) {
        // The trail starts where the bar was before the hit and waits a moment before it follows.
        sliding_ = true;
        trailDelay_ = healthTempDelayTime;
        imgHealthTempSlider->fill = healthBar_color->fill;
    }
    SetCurrHP(std::min(newHealth, maxHealth_));
}

void MyPlayerGUI::UpdateStarUI(int stars) {
    txtStar->SetText(stars);
    if (stars == 0) {
        imgObjStar->SetActive(false);
        objectStarIsOff_ = true;
    } else if (objectStarIsOff_ && !superStarShown_) {
        imgObjStar->SetActive(true);
        objectStarIsOff_ = false;
    }
}

void MyPlayerGUI::SetActiveSuperStar(bool shown) {
    superStarShown_ = shown;
    objSuperStar->SetActive(shown);
    if (shown) {
        imgObjStar->SetActive(false);
        objectStarIsOff_ = true;
    }
}

void MyPlayerGUI::OnPlayerDie() {
    isDie_ = true;
    SetCurrHP(maxHealth_);
    imgHealthTempSlider->fill = 1.0f;
    sliding_ = false;
    canvasGroup->SetAlpha(0.0f);
}

void MyPlayerGUI::OnPlayerRespawn() {
    isDie_ = false;
    imgHealthTempSlider->fill = 1.0f;
    sliding_ = false;
    canvasGroup->SetAlpha(1.0f);
}

void MyPlayerGUI::InvisibleAlphaSet(float alpha) {
    if (!isDie_) canvasGroup->SetAlpha(alpha);
}

void MyPlayerGUI::Sync(const Lockstep::Hero& hero, float deltaTime) {
    if (hero.HeroStats.IsDie != isDie_) {
        if (hero.HeroStats.IsDie) {
            OnPlayerDie();
        } else {
            OnPlayerRespawn();
        }
    }
    // The badge first: holding the super star moves the danger line.
    if (hero.HeroScore.isHoldingSuper != superStarShown_) SetActiveSuperStar(hero.HeroScore.isHoldingSuper);
    maxHealth_ = std::max(1.0f, Seconds(hero.EntityHealthComponent.MaxHealth));
    const float health = Seconds(hero.EntityHealthComponent.CurrentHealth);
    if (!isDie_ && health != curHp_) DoReceiveDamgeOrAddHealth(curHp_ - health, health);
    const int level = static_cast<int>(hero.HeroUpgrade.Level.AsDouble());
    if (level != level_) txtLevel->SetText(level_ = level);
    const int stars = hero.HeroScore.currentStars;
    if (stars != stars_) UpdateStarUI(stars_ = stars);
    if (!isDie_) InvisibleAlphaSet(hero.HeroStats.IsInvisible && side_ == OverheadSide::Enemy ? 0.0f : 1.0f);
    StepTrail(deltaTime);
    StepDanger(deltaTime);
    myStatus_.Step(deltaTime);
    if (isShowingEmoj_ && (playtime_ -= deltaTime) < 0.0f) OnShowEmoji(0, false);
    if (side_ == OverheadSide::Mine) StepMagazine(hero.Weapon);
}

void MyPlayerGUI::StepTrail(float dt) {
    if (!sliding_) return;
    if (trailDelay_ > 0.0f) {
        trailDelay_ -= dt;
        return;
    }
    imgHealthTempSlider->fill -= healthTempSlider_Speed * dt;
    if (healthBar_color->fill > imgHealthTempSlider->fill) {
        sliding_ = false;
        imgHealthTempSlider->fill = healthBar_color->fill;
    }
}

void MyPlayerGUI::StepDanger(float dt) {
    // One blink: up in the half period, down in the next; a new one starts while danger lasts.
    if (dangerTime_ < 0.0f && isShowDanger_) dangerTime_ = 0.0f;
    if (dangerTime_ < 0.0f) return;
    dangerTime_ += dt;
    const float t = dangerTime_ / heathBarFadeDangerTime;
    DangerBar_color->colour.a = t < 1.0f ? t : std::max(0.0f, 2.0f - t);
    if (t >= 2.0f) dangerTime_ = -1.0f;
}

void MyPlayerGUI::StepMagazine(const Lockstep::Weapon& weapon) {
    const float perShot = Seconds(weapon.WpTimeReloadForOneBullet);
    const float progress = Seconds(weapon.CurrentTimeReload);
    const float full = Seconds(weapon.WpTimeReload);
    if (full <= 0.0f || perShot <= 0.0f) return;
    if (progress >= full) {
        curMag_ = totalTrigger_;
    } else {
        // Shots come back one at a time; the bar counts whole shots of the simulated progress.
        curMag_ = std::clamp(static_cast<int>((weapon.CurrentTimeReload / weapon.WpTimeReloadForOneBullet).AsDouble()),
                             0, totalTrigger_);
    }
    fillBulletColor_img_Ready->fill = std::min(1.0f, perShot * static_cast<float>(curMag_) / full);
    fillBulletColor_img->fill = std::min(1.0f, progress / full);
}

}  // namespace Game
