/*
 * Draws what hangs over a hero's head: name, health, magazine, skill times, emote, status and
 * flying texts. Initiate ties the GUI to one hero and one side, and the side decides which parts
 * show and in what colours. Sync then compares the simulated hero with the values last shown,
 * passes changes to the setters and moves the running animations on. Calls from outside, such as a
 * hit, an emote or a boost, mostly start a timer or join a queue that Sync's steps carry through.
 * The hit flash and the danger blink count as idle while their time is negative.
 */
#include "client/match/hud/my_player_gui.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/data/config/avatar_configs.h"
#include "client/match/controls/rank_skill_tank.h"
#include "client/match/hud/game_play_gui.h"
#include "client/match/view/hero/text_fly_effect.h"
#include "client/match/view/player_entity.h"
#include "client/ui_kit/sprite_configs.h"
#include "client/ui_kit/widgets/emote_clip_player.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/arrange/ui_mask.h"

namespace Game {
namespace {

// Converts any fixed-point value, health as well as times, despite its name.
float Seconds(Lockstep::FP value) { return static_cast<float>(value.AsDouble()); }

}  // namespace

// Hiding the bar also marks it kFree, the mark by which UpdateSkillActiveTime finds a bar to take.
void SkillActiveTimeUI::Bind(Engine::UiImage& fill) {
    img_Value = Engine::Ref<Engine::UiImage>(fill);
    DoHide();
}

// The fill's parent is what gets switched, so that whatever surrounds the fill goes with it. A
// fill without a parent is switched itself, and an unbound bar gives null.
Engine::Object* SkillActiveTimeUI::Bar() const {
    if (!img_Value) return nullptr;
    Engine::Object* parent = img_Value->Owner().Parent();
    return parent ? parent : &img_Value->Owner();
}

void SkillActiveTimeUI::SetUp(Lockstep::SkillType skill) {
    type_ = skill;
    isHide_ = false;
    if (Engine::Object* bar = Bar()) bar->SetActive(true);
}

void SkillActiveTimeUI::DoHide() {
    // The type is cleared before the early return, so a bar that is already hidden still ends up
    // free.
    type_ = kFree;
    if (isHide_) return;
    isHide_ = true;
    if (Engine::Object* bar = Bar()) bar->SetActive(false);
}

// Takes the first bar that shows this skill or is free. That finds the right one because bars in
// use stand together at the front, which SkillActiveRemove keeps true; a gap would give a skill a
// second bar. When other skills hold all the bars, the call does nothing.
void MyPlayerGUI::UpdateSkillActiveTime(float fill, Lockstep::SkillType skill) {
    for (SkillActiveTimeUI& bar : arrSkillActive_) {
        if (bar.Type() != skill && bar.Type() != SkillActiveTimeUI::kFree) continue;
        if (bar.Type() == SkillActiveTimeUI::kFree) bar.SetUp(skill);
        bar.SetCurTime(std::clamp(fill, 0.0f, 1.0f));
        return;
    }
}

// With bars A, B, C and a free one, removing A leaves B, C and two free bars. The walk must go
// forward, since each bar reads its neighbour before that neighbour is overwritten. A skill that
// has no bar moves nothing.
void MyPlayerGUI::SkillActiveRemove(Lockstep::SkillType skill) {
    bool shifting = false;
    for (size_t i = 0; i < arrSkillActive_.size(); ++i) {
        SkillActiveTimeUI& bar = arrSkillActive_[i];
        if (!shifting) {
            if (bar.Type() == SkillActiveTimeUI::kFree) {
                bar.DoHide();
                continue;
            }
            if (bar.Type() != skill) continue;
            shifting = true;
        }
        // From the freed bar on, each takes over the next one, so the bars in use stay together.
        const SkillActiveTimeUI* next = i + 1 < arrSkillActive_.size() ? &arrSkillActive_[i + 1] : nullptr;
        if (next && next->Type() != SkillActiveTimeUI::kFree) {
            bar.SetUp(next->Type());
            bar.SetCurTime(next->CurTime());
        } else {
            bar.DoHide();
        }
    }
}

void MyPlayerGUI::HideSkillBars() {
    for (SkillActiveTimeUI& bar : arrSkillActive_) bar.DoHide();
}

void MyPlayerGUI::UpdateProcessEXP(float fraction) { imgProcessEXP->fill = std::clamp(fraction, 0.0f, 1.0f); }

void MyPlayerGUI::Fly(const std::string& words, glm::vec4 colour, bool isDamage) {
    // Numbers land clear of the status line over one's own hero, as they land clear of each other.
    const std::optional<TextSpot> status = myStatus_.Spot();
    texts_.Fly(Owner(), words, colour, isDamage,
               status ? std::span<const TextSpot>(&*status, 1) : std::span<const TextSpot>{});
}

// Sets the clock to zero and StepHitFlash plays the rest. A hit during an earlier flash starts it
// over, and the scale is put back to 1 so that no half-finished punch is left on the bar. The
// number flies only for damage the main player dealt.
void MyPlayerGUI::EffectTakeDamge(int damage, bool byMainPlayer) {
    // Over one's own hero the flash comes up and the bar punches; over others it strikes at once and fades.
    hitTime_ = 0.0f;
    EffecthealthBar_color->colour.a = side_ == OverheadSide::Mine ? 0.0f : 1.0f;
    if (infoBar) infoBar->SetLocalScale(glm::vec3(1.0f));
    if (byMainPlayer) Fly(std::to_string(damage), damageColour, true);
}

void MyPlayerGUI::EffectHeal(int amount) {
    if (side_ == OverheadSide::Mine) Fly("+" + std::to_string(amount), healColour, false);
}

glm::vec3 MyPlayerGUI::InfoBarScale() const { return infoBar ? infoBar->LocalScale() : glm::vec3(1.0f); }

// Over others the flash only fades: with a fade of 0.2 s, alpha is 0.75 after 0.05 s. Over one's
// own hero there are three stretches: alpha rises during the fade time, the bar punches out at
// full alpha for kPunchOutSeconds, then alpha falls during another fade time while the bar shrinks
// back.
void MyPlayerGUI::StepHitFlash(float dt) {
    if (hitTime_ < 0.0f) return;
    hitTime_ += dt;
    // The floor of a millisecond keeps the divisions below from dividing by zero.
    const float fade = std::max(heathBarGetHitFadeTime, 1e-3f);
    float alpha = 0.0f;
    glm::vec3 scale{1.0f};
    bool over = false;
    if (side_ != OverheadSide::Mine) {
        alpha = 1.0f - hitTime_ / fade;
        over = hitTime_ >= fade;
    } else if (hitTime_ < fade) {
        alpha = hitTime_ / fade;
    } else if (const float out = hitTime_ - fade; out < kPunchOutSeconds) {
        alpha = 1.0f;
        // The bar stretches 0.1 more in width than in height: a size of 1.2 gives (1.3, 1.2, 1.2).
        const glm::vec3 punched{heathBarGetHitScaleSize + 0.1f, heathBarGetHitScaleSize, heathBarGetHitScaleSize};
        scale = glm::vec3(1.0f) + (punched - glm::vec3(1.0f)) * (out / kPunchOutSeconds);
    } else {
        // out was declared in the condition above and is still in scope in this branch.
        const float back = out - kPunchOutSeconds;
        alpha = 1.0f - back / fade;
        const glm::vec3 punched{heathBarGetHitScaleSize + 0.1f, heathBarGetHitScaleSize, heathBarGetHitScaleSize};
        // Once kPunchBackSeconds have passed, scale keeps its starting value of 1 while alpha goes
        // on fading.
        if (back < kPunchBackSeconds) scale = punched + (glm::vec3(1.0f) - punched) * (back / kPunchBackSeconds);
        over = back >= fade;
    }
    // The last step writes the resting values outright, so a long frame cannot leave a trace of
    // tint or punch behind.
    EffecthealthBar_color->colour.a = over ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    if (infoBar) infoBar->SetLocalScale(over ? glm::vec3(1.0f) : scale);
    if (over) hitTime_ = -1.0f;
}

// Takes the shot off the bar at once, ahead of the simulation; StepMagazine later writes the
// frame's own count over it. With a 3 s reload at 1 s a shot, firing from a full magazine of three
// leaves a ready fill of 2/3.
void MyPlayerGUI::OnFireGUI(int) {
    if (!Owner().ActiveInHierarchy() || curMag_ <= 0) return;
    --curMag_;
    if (weaponReloadTime_ > 0.0f)
        fillBulletColor_img_Ready->fill =
            std::clamp(weaponTimeForOneBulletRegen_ * static_cast<float>(curMag_) / weaponReloadTime_, 0.0f, 1.0f);
    curentWeaponReloadTime_ -= weaponTimeForOneBulletRegen_;
    // The last shot turns the aim to its reloading look, and StepMagazine turns it back once a
    // shot has returned.
    if (curMag_ < 1 && aim_) {
        aim_->SetReloading(true);
        aim_->RangeDisableColor();
    }
}

// Prepares a text and puts it in the queue; StepBoostTexts shows it when its turn comes. Texts are
// reused, and a new copy is made only when none is idle.
void MyPlayerGUI::EffectCollectBoost(const std::string& text, const std::string& value) {
    if (!boostTemplate_) {
        Base::Log::Error("Missing pool boost");
        return;
    }
    TextEffectCollectBoost* boost = nullptr;
    for (const auto& made : boostTexts_) {
        if (!made || made->Owner().ActiveSelf()) continue;
        // A queued text is switched off too, so being inactive does not prove it is idle. Without
        // this search a text still waiting would have its words replaced.
        const bool waiting = std::any_of(queueTextFlyEffect_.begin(), queueTextFlyEffect_.end(),
                                         [&](const auto& queued) { return queued.Get() == made.Get(); });
        if (!waiting) {
            boost = &*made;
            break;
        }
    }
    if (!boost) {
        Engine::Object& copy = GetScene().Instantiate(*boostTemplate_, &Owner());
        // Off until its turn in the queue, like a text that is used again.
        copy.SetActive(false);
        boost = &copy.Require<TextEffectCollectBoost>();
        boostTexts_.emplace_back(*boost);
    }
    boost->Setup({.content = text, .value = value});
    queueTextFlyEffect_.emplace_back(*boost);
}

// Shows at most one text a call, with THRESHOLD_SHOW_NEXT_TEXTEFFECT between two. The countdown
// runs on while the queue is empty, so the first boost after a long pause appears without waiting.
void MyPlayerGUI::StepBoostTexts(float dt) {
    currentCountDownNextTextEffect_ -= dt;
    if (currentCountDownNextTextEffect_ > 0.0f) return;
    while (!queueTextFlyEffect_.empty() && !queueTextFlyEffect_.front()) queueTextFlyEffect_.pop_front();
    if (queueTextFlyEffect_.empty()) return;
    // This refers to the text itself, not to its place in the queue, so taking the entry off next
    // does not disturb it.
    TextEffectCollectBoost& next = *queueTextFlyEffect_.front();
    queueTextFlyEffect_.pop_front();
    next.Owner().SetActive(true);
    // Without a pool the text switches itself off when it lands and waits under the GUI for the next boost.
    next.ShowEffect(nullptr);
    currentCountDownNextTextEffect_ = THRESHOLD_SHOW_NEXT_TEXTEFFECT;
}

// Gives the texts on screen and leaves out those still queued. A text "Power" with the value "+1"
// reads "Power +1"; without a value field the text stands alone.
std::vector<std::string> MyPlayerGUI::BoostTextsShown() const {
    std::vector<std::string> shown;
    for (const auto& made : boostTexts_)
        if (made && made->Owner().ActiveSelf() && made->textContent)
            shown.push_back(made->textContent->text + (made->textValue ? " " + made->textValue->text : ""));
    return shown;
}

// Adds the mask and the clip player only where the layout has none. The skill bars are sized and
// bound one to one to the images in arrSkillActive, so their order there is the order in which
// they fill up.
void MyPlayerGUI::OnCreated() {
    // The emote's clip moves its picture about inside the bubble, which cuts off what would leave it.
    if (!objEmote->Get<Engine::UiMask>()) objEmote->Add<Engine::UiMask>();
    if (!emojiImage->Owner().Get<EmoteClipPlayer>()) emojiImage->Owner().Add<EmoteClipPlayer>();
    arrSkillActive_.resize(arrSkillActive.size());
    for (size_t i = 0; i < arrSkillActive.size(); ++i) arrSkillActive_[i].Bind(*arrSkillActive[i]);
    DangerBar_color->colour.a = 0.0f;
    EffecthealthBar_color->colour.a = 0.0f;
    myStatus_.Bind(*txtStatus, statusRise, statusColour);
    objEmote->SetActive(false);
    txtEffect->Owner().SetActive(false);
}

// The status text and the player's name share the place, so one is switched on as the other goes
// off. For a hero that is not local the call does nothing.
void MyPlayerGUI::UpdatePlayerStatusName(bool active, const std::string& name) {
    if (!IsLocal()) return;
    txtEffect->text = name;
    txtEffect->Owner().SetActive(active);
    txtPlayerName->Owner().SetActive(!active);
}

// Hiding ignores the id and leaves the bubble switched on, because StepEmoteScale has to shrink it
// first and then switches it off.
void MyPlayerGUI::OnShowEmoji(int emoteId, bool show) {
    if (!show) {
        playtime_ = 0.0f;
        isShowingEmoj_ = false;
        if (EmoteClipPlayer* player = emojiImage->Owner().Get<EmoteClipPlayer>()) player->PauseAtStart();
        emoteScaleTarget_ = 0.0f;  // shrinks away, then goes
        return;
    }
    const EmoteClip* clip = emoteTable_ ? emoteTable_->GetAnimClip(emoteId) : nullptr;
    const std::string* sprite = emoteTable_ ? emoteTable_->GetEmojSprite(emoteId) : nullptr;
    // An emote without both a clip and a sprite changes nothing, so one already showing plays on.
    if (!clip || !sprite) return;
    isShowingEmoj_ = true;
    // The extra 0.1 s lets the last loop finish before Sync hides the emote: two loops of 1.5 s
    // would give 3.1 s.
    playtime_ = EmoteClipPlayer::kLoopSeconds * loopTimes + 0.1f;
    emojiImage->SetSprite(*sprite);
    objEmote->SetActive(true);
    if (EmoteClipPlayer* player = emojiImage->Owner().Get<EmoteClipPlayer>()) player->Play(*clip);
    emoteScaleTarget_ = 1.0f;
}

bool MyPlayerGUI::EmoteBubbleUp() const { return objEmote->ActiveSelf(); }

bool MyPlayerGUI::EmoteClipPlaying() const {
    const EmoteClipPlayer* player = emojiImage->Owner().Get<EmoteClipPlayer>();
    return player && player->IsPlaying();
}

bool MyPlayerGUI::EmoteBubbleMasks() const { return objEmote->Get<Engine::UiMask>() != nullptr; }

// Moves the scale to its target at a steady rate and stops exactly on it. A bubble told to hide
// when half grown needs half of kEmoteShrinkSeconds, since it starts from where it stands.
void MyPlayerGUI::StepEmoteScale(float dt) {
    if (!objEmote->ActiveSelf()) return;
    const float rate = 1.0f / (emoteScaleTarget_ > emoteScale_ ? kEmoteGrowSeconds : kEmoteShrinkSeconds);
    emoteScale_ = emoteScaleTarget_ > emoteScale_ ? std::min(emoteScaleTarget_, emoteScale_ + rate * dt)
                                                  : std::max(emoteScaleTarget_, emoteScale_ - rate * dt);
    if (auto* node = objEmote->Get<Engine::UiNode>()) node->scale = glm::vec2(emoteScale_);
    // The target is tested too, because a bubble that has just been shown also begins at scale 0
    // and must not be switched off.
    if (emoteScale_ <= 0.0f && emoteScaleTarget_ <= 0.0f) objEmote->SetActive(false);
}

void MyPlayerGUI::Initiate(PlayerEntity& view, const Lockstep::Hero& hero, OverheadSide side, const std::string& name,
                           bool survival, GamePlayGUI* hud, const SpriteConfigInGames& sprites) {
    view_ = Engine::Ref<PlayerEntity>(view);
    hud_ = hud;
    side_ = side;
    const glm::vec4 teamColour = side == OverheadSide::Mine   ? mineNameColour
                                 : side == OverheadSide::Ally ? allyColour
                                                              : enemyColour;
    // Names are what players typed: never markup.
    txtPlayerName->literal = true;
    name_ = name;
    nameColour_ = teamColour;
    ResetName();
    // In survival only one's own name is shown; the others are just targets.
    txtPlayerName->SetEnabled(!survival || side == OverheadSide::Mine);
    healthBar_color->SetColor(side == OverheadSide::Mine   ? sprites.MineColor
                              : side == OverheadSide::Ally ? sprites.TeamBlueColor
                                                           : sprites.TeamRedColor);
    imgHealthTempSlider->SetColor(side == OverheadSide::Mine   ? sprites.MainTempHeathColor
                                  : side == OverheadSide::Ally ? sprites.AllyTempHeathColor
                                                               : sprites.EnemyTempHeathColor);
    if (side != OverheadSide::Mine) {
        bulletBarContain->Owner().SetActive(false);
        // No magazine or skill bars under the bar: it moves down into their place, and the name, the star
        // counter, the badge, the status line and the emote over it move down with it.
        const float shift = otherHeroBarHeight - heathBarContain->position.y;
        // The shift was measured before this move. A bar going from 60 to 40 gives -20, which the
        // parts below share; a second Initiate finds the bar in place and shifts them by 0.
        heathBarContain->position.y = otherHeroBarHeight;
        for (Engine::Object* part :
             {&txtPlayerName->Owner(), imgObjStar.Get(), objSuperStar.Get(), &txtStatus->Owner(), objEmote.Get()})
            if (auto* node = part ? part->Get<Engine::UiNode>() : nullptr) node->position.y += shift;
    }
    const float reload = Seconds(hero.Weapon.WpTimeReload);
    const float perShot = Seconds(hero.Weapon.WpTimeReloadForOneBullet);
    // Rounded rather than cut, since the reload need not be a whole number of shots: 2.0 s at 0.7
    // s a shot is 2.86 and counts as 3. With no time per shot the magazine counts as one.
    totalTrigger_ = perShot > 0.0f ? std::max(1, static_cast<int>(std::lround(reload / perShot))) : 1;
    if (side == OverheadSide::Mine)
        ShowMagazineDividers(totalTrigger_, sprites.GetLine(static_cast<std::size_t>(totalTrigger_)));
    curMag_ = totalTrigger_;
    weaponReloadTime_ = curentWeaponReloadTime_ = reload;
    weaponTimeForOneBulletRegen_ = perShot;
    EffecthealthBar_color->colour.a = 0.0f;
    hitTime_ = -1.0f;
    imgHealthTempSlider->fill = 1.0f;
    imgProcessEXP->fill = 0.0f;
    HideSkillBars();
    fillBulletColor_img->fill = fillBulletColor_img_Ready->fill = healthBar_color->fill = 1.0f;
    // At least 1, because SetCurrHP divides by it, and set first for the same reason.
    maxHealth_ = std::max(1.0f, Seconds(hero.EntityHealthComponent.MaxHealth));
    SetCurrHP(Seconds(hero.EntityHealthComponent.CurrentHealth));
    // No real count is -1, so the first Sync finds both changed and writes them, even when they
    // are 0.
    level_ = stars_ = -1;
    imgObjStar->SetActive(false);
    objSuperStar->SetActive(false);
    objectStarIsOff_ = true;
    superStarShown_ = false;
    isDie_ = false;
    canvasGroup->SetAlpha(1.0f);
}

// The first child is the pattern: it is copied until there are enough cuts, and cuts beyond the
// need are hidden rather than destroyed. Four shots need three cuts.
void MyPlayerGUI::ShowMagazineDividers(int shots, const std::string& line) {
    // One segment a shot: a cut between each two, none for a magazine of one.
    lineBullet->SetActive(shots > 1);
    if (shots <= 1 || lineBullet->Children().empty()) return;
    cutSprite_ = line;
    Engine::Object& first = *lineBullet->Children().front();
    while (static_cast<int>(lineBullet->Children().size()) < shots - 1) GetScene().Instantiate(first, lineBullet.Get());
    int i = 0;
    for (Engine::Object* cut : lineBullet->Children()) {
        ++i;
        cut->SetActive(i < shots);
        if (auto* image = cut->Get<Engine::UiImage>(); image && !image->SetSprite(line))
            Base::Log::Warn("the magazine's cut has no picture '{}'", line);
        if (auto* node = cut->Get<Engine::UiNode>()) {
            // Anchored by share of the line's width, so cuts for four shots sit at 0.25, 0.5 and
            // 0.75 however wide the line is.
            node->anchorMin = node->anchorMax = {static_cast<float>(i) / static_cast<float>(shots), 0.5f};
            node->pivot = {0.5f, 0.5f};
            node->position = {0.0f, 0.0f};
            node->size.x = lineBulletWidth;
        }
    }
}

// The line is asked first: when it is switched off, its cuts may still be marked active
// themselves.
int MyPlayerGUI::MagazineDividers() const {
    if (!lineBullet->ActiveSelf()) return 0;
    int shown = 0;
    for (const Engine::Object* cut : lineBullet->Children()) shown += cut->ActiveSelf() ? 1 : 0;
    return shown;
}

// An invisible enemy, drawn with alpha 0, counts as not shown as well.
bool MyPlayerGUI::IsShown() const { return !isDie_ && canvasGroup && canvasGroup->Alpha() > 0.0f; }

bool MyPlayerGUI::HasHero() const { return static_cast<bool>(view_); }

void MyPlayerGUI::ResetName() {
    txtPlayerName->SetText(name_);
    txtPlayerName->SetColor(nameColour_);
}

bool MyPlayerGUI::ShowsStatusName() const { return txtEffect->Owner().ActiveSelf(); }

bool MyPlayerGUI::IsBlind() const { return view_ && view_->heroViewStats.IsBlind; }

// Without a hero this is the origin, which is also a real place; HasHero tells the two apart.
glm::vec3 MyPlayerGUI::HeroPosition() const { return view_ ? view_->Owner().Position() : glm::vec3{0.0f}; }

// The bar and its two overlays get the same fill, so the danger tint and the hit flash cover
// exactly the health that is left. The danger part below is for one's own hero alone.
void MyPlayerGUI::SetCurrHP(float health) {
    curHp_ = health;
    txtCurentHeath->SetText(static_cast<int>(std::lround(health)));
    const float fill = std::clamp(curHp_ / maxHealth_, 0.0f, 1.0f);
    healthBar_color->fill = DangerBar_color->fill = EffecthealthBar_color->fill = fill;
    if (side_ != OverheadSide::Mine) return;
    const float share = superStarShown_ ? kDangerShareWithSuperStar : kDangerShare;
    // The line itself is not danger yet: with 1000 health and a share of 0.3, 300 is still fine
    // and 299 is not. A dead hero is never in danger.
    const bool danger = !isDie_ && curHp_ < maxHealth_ * share;
    if (danger) {
        // isWarmingHP_ keeps the screen tint from being asked for again at each change of health.
        if (hud_ && !isWarmingHP_) hud_->ShowEffectScreen(ColorSreenType::DANGER);
        isWarmingHP_ = isShowDanger_ = true;
    } else {
        // Only a tint this GUI asked for is released.
        if (isWarmingHP_ && hud_) hud_->HideEffectScreen(ColorSreenType::DANGER);
        isWarmingHP_ = isShowDanger_ = false;
    }
}

// Only the sign of amount counts, positive for damage and negative for healing; the bar goes by
// newHealth, held to the maximum. A further hit while the trail is moving neither restarts it nor
// adds to its wait.
void MyPlayerGUI::DoReceiveDamgeOrAddHealth(float amount, float newHealth) {
    if (amount > 0.0f && !sliding_) {
        // The trail starts where the bar was before the hit and waits a moment before it follows.
        sliding_ = true;
        trailDelay_ = healthTempDelayTime;
        // Has to come before SetCurrHP, which overwrites the fill this reads.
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

// isDie_ is set first, so that refilling the bar releases the danger tint and InvisibleAlphaSet
// cannot bring the GUI back while the hero is down. The bar is left full and unseen until
// OnPlayerRespawn.
void MyPlayerGUI::OnPlayerDie() {
    isDie_ = true;
    ResetGUI();
    SetCurrHP(maxHealth_);
    imgHealthTempSlider->fill = 1.0f;
    sliding_ = false;
    canvasGroup->SetAlpha(0.0f);
}

void MyPlayerGUI::OnPlayerRespawn() {
    isDie_ = false;
    ResetGUI();
    imgHealthTempSlider->fill = 1.0f;
    sliding_ = false;
    canvasGroup->SetAlpha(1.0f);
}

void MyPlayerGUI::ResetGUI() {
    // A status the hero was under as it fell ends with the fall; no end of it may come to give the name back.
    UpdatePlayerStatusName(false, "");
    ResetName();
    HideSkillBars();
}

void MyPlayerGUI::InvisibleAlphaSet(float alpha) {
    if (!isDie_) canvasGroup->SetAlpha(alpha);
}

// Runs once a frame, and its order counts: death or return comes first because most later steps
// ask isDie_, and the maximum is read before the health measured against it. Emotes, texts and
// flashes are moved on last, from the state just set.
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
    // Old health minus new, so 100 falling to 70 passes 30 and starts the trail, while healing
    // passes a negative amount. A dead hero's health is not followed.
    if (!isDie_ && health != curHp_) DoReceiveDamgeOrAddHealth(curHp_ - health, health);
    const int level = static_cast<int>(hero.HeroUpgrade.Level.AsDouble());
    if (level != level_) txtLevel->SetText(level_ = level);
    const int stars = hero.HeroScore.currentStars;
    if (stars != stars_) UpdateStarUI(stars_ = stars);
    // Invisibility hides the GUI of an enemy only; over oneself and allies it stays at full alpha.
    if (!isDie_) InvisibleAlphaSet(hero.HeroStats.IsInvisible && side_ == OverheadSide::Enemy ? 0.0f : 1.0f);
    StepTrail(deltaTime);
    StepDanger(deltaTime);
    StepHitFlash(deltaTime);
    myStatus_.Step(deltaTime);
    StepEmoteScale(deltaTime);
    // The time is counted down only while an emote is showing. The id 0 is a filler, since hiding
    // does not read it.
    if (isShowingEmoj_ && (playtime_ -= deltaTime) < 0.0f) OnShowEmoji(0, false);
    if (side_ == OverheadSide::Mine) {
        StepMagazine(hero.Weapon);
        StepBoostTexts(deltaTime);
    }
}

// After its wait the trail falls at a steady speed until it meets the bar. From 1.0 to 0.6 at a
// speed of 0.5 takes 0.8 s. Healing can also end it, by lifting the bar above the trail.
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
    // With a half period of 0.5 s, alpha is 0.5 at 0.25 s, full at 0.5 s and 0.5 again at 0.75 s.
    // A blink that has begun runs to its end even if the danger passes, as only its start asks
    // isShowDanger_.
    DangerBar_color->colour.a = t < 1.0f ? t : std::max(0.0f, 2.0f - t);
    if (t >= 2.0f) dangerTime_ = -1.0f;
}

// Replaces what OnFireGUI guessed with the simulation's own numbers. With a 3 s reload at 1 s a
// shot, a progress of 2.4 s gives two shots: the ready fill stands at 2/3 while the other fill
// moves on smoothly at 0.8.
void MyPlayerGUI::StepMagazine(const Lockstep::Weapon& weapon) {
    const float perShot = Seconds(weapon.WpTimeReloadForOneBullet);
    const float progress = Seconds(weapon.CurrentTimeReload);
    const float full = Seconds(weapon.WpTimeReload);
    weaponTimeForOneBulletRegen_ = perShot;
    curentWeaponReloadTime_ = progress;
    weaponReloadTime_ = full;
    // Both values are divided by below, so a weapon without reload times leaves the bar as it is.
    if (full <= 0.0f || perShot <= 0.0f) return;
    // Shots come back one at a time, a whole shot of the simulated progress each; the frame's count stands over
    // the one OnFireGUI took off, so that the bar never shows a shot the weapon has not got.
    const int simulated = std::clamp(
        static_cast<int>((weapon.CurrentTimeReload / weapon.WpTimeReloadForOneBullet).AsDouble()), 0, totalTrigger_);
    // Needed because the count above is cut, not rounded: 2.0 s at 0.7 s a shot gives 2 even at
    // full progress, while the magazine holds 3.
    if (progress >= full) {
        curMag_ = totalTrigger_;
    } else {
        curMag_ = simulated;
    }
    fillBulletColor_img_Ready->fill = std::min(1.0f, perShot * static_cast<float>(curMag_) / full);
    if (curMag_ > 0 && aim_) {
        aim_->SetReloading(false);
        aim_->RangeEnableColorForWeapon();
    }
    fillBulletColor_img->fill = std::min(1.0f, progress / full);
}

}  // namespace Game
