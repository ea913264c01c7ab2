#include "client/match/hud/game_play_gui.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/match/hud/my_player_gui.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_canvas.h"

namespace Game {

void GamePlayGUI::OnCreated() {
    imgScreenEffect->SetEnabled(false);
    blindCanvas->SetAlpha(0.0f);
}

void GamePlayGUI::StartGameplay() {
    canvasGroupGUI->interactable = true;
    canvasGroupGUI->blocksTouches = true;
    canvasGroupGUI->SetAlpha(1.0f);
}

void GamePlayGUI::SetActive(bool shown) { canvasGroupGUI->SetAlpha(shown ? 1.0f : 0.0f); }

void GamePlayGUI::AddPlayerUI(MyPlayerGUI& gui) {
    listPlayer_.emplace_back(gui);
    // Far off the top left until the camera has said where the hero is.
    if (auto* node = gui.Owner().Get<Engine::UiNode>()) {
        node->anchorMin = node->anchorMax = {0.0f, 0.0f};
        node->position = {-1.0e4f, -1.0e4f};
    }
}

glm::vec2 GamePlayGUI::ContainPoint(const Engine::Camera& camera, glm::ivec2 screen,
                                    const Engine::CanvasMetrics& metrics, glm::vec3 world) const {
    const glm::vec2 pixel = camera.WorldToScreen(world, screen);
    const glm::vec2 rounded{std::round(pixel.x), std::round(pixel.y)};
    const Engine::Rect& contain = PlayerGuiContain->CanvasRect();
    return rounded / metrics.pixelsPerUnit - glm::vec2{contain.x, contain.y};
}

void GamePlayGUI::DoUpdate(const Engine::Camera& camera, glm::ivec2 screen, const Engine::CanvasMetrics& metrics) {
    placed_.clear();
    for (const Engine::Ref<MyPlayerGUI>& gui : listPlayer_) {
        if (!gui || !gui->HasHero()) continue;
        auto* node = gui->Owner().Get<Engine::UiNode>();
        if (!node) continue;
        const glm::vec2 at =
            ContainPoint(camera, screen, metrics, gui->HeroPosition() + glm::vec3{0, overheadHeight, 0});
        placed_.push_back({node, at, node->size, gui->IsShown(), gui->IsLocal()});
        if (gui->IsLocal() && gui->IsBlind()) tranBlindCanvas->position = at;
    }
    OrderOverheads();
    // One's own bars never leave one's hero but for a panel; every other hero's climb above the bars placed
    // before them that they would cover, so that every name and health bar stays readable in a crowd.
    for (size_t i = 0; i < placed_.size(); ++i) {
        Overhead& me = placed_[i];
        if (!me.shown) continue;
        me.at = me.local ? KeptClear(me.at, me.size, metrics.safeArea)
                         : FreePlace(me.at, me.size, metrics.safeArea, std::span(placed_).first(i));
    }
    for (const Overhead& o : placed_) o.node->position = o.at;
}

void GamePlayGUI::OrderOverheads() {
    auto rank = [this](const Overhead& o) { return std::ranges::find(lastOrder_, o.node) - lastOrder_.begin(); };
    std::ranges::stable_sort(placed_, [&](const Overhead& a, const Overhead& b) {
        if (a.local != b.local) return a.local;
        return rank(a) < rank(b);
    });
    // A hero goes before the one ahead of it only once it stands clearly lower on the screen; each swap
    // undoes one pair out of screen order, so the passes end.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 1; i < placed_.size(); ++i) {
            Overhead& ahead = placed_[i - 1];
            Overhead& me = placed_[i];
            if (ahead.local || me.at.y <= ahead.at.y + overheadSwapMargin) continue;
            std::swap(ahead, me);
            swapped = true;
        }
    }
    lastOrder_.clear();
    for (const Overhead& o : placed_) lastOrder_.push_back(o.node);
}

glm::vec2 GamePlayGUI::PlaceBar(glm::vec2 at, glm::vec2 size, const Engine::Rect& safeArea) {
    const glm::vec2 place = FreePlace(at, size, safeArea, placed_);
    placed_.push_back({nullptr, place, size, true, false});
    return place;
}

glm::vec2 GamePlayGUI::KeptClear(glm::vec2 at, glm::vec2 size, const Engine::Rect& safeArea) const {
    return FreePlace(at, size, safeArea, {});
}

glm::vec2 GamePlayGUI::FreePlace(glm::vec2 at, glm::vec2 size, const Engine::Rect& safeArea,
                                 std::span<const Overhead> below) const {
    const Engine::Rect& contain = PlayerGuiContain->CanvasRect();
    // The safe area in the container's units; the GUI's bottom centre may go where the whole GUI fits.
    const float leftEdge = safeArea.x - contain.x, rightEdge = leftEdge + safeArea.width;
    const float topEdge = safeArea.y - contain.y, bottomEdge = topEdge + safeArea.height;
    // A hero at the edge has its GUI pulled in whole while the point over its head is on the screen, or just
    // over its top with the hero still in view below. A hero further out is off the screen, and so is its GUI:
    // a bar held up in the fight for a hero nobody sees would mislead.
    if (at.x >= leftEdge && at.x <= rightEdge && at.y >= topEdge - size.y && at.y <= bottomEdge) {
        at.x =
            std::clamp(at.x, leftEdge + size.x / 2.0f, std::max(leftEdge + size.x / 2.0f, rightEdge - size.x / 2.0f));
        at.y = std::max(at.y, topEdge + size.y);
    }
    // Pinned by its bottom centre, the GUI only ever moves up or down its own column.
    auto covers = [&](float left, float top, float width, float height, float y) {
        return at.x + size.x / 2.0f > left && at.x - size.x / 2.0f < left + width && y > top &&
               y - size.y < top + height;
    };
    auto underPanel = [&](const Engine::Rect& panel, float y) {
        return covers(panel.x - contain.x, panel.y - contain.y, panel.width, panel.height, y);
    };
    auto overBar = [&](const Overhead& bar, float y) {
        return bar.shown && covers(bar.at.x - bar.size.x / 2.0f, bar.at.y - bar.size.y, bar.size.x, bar.size.y, y);
    };
    auto clearOfPanels = [&](float y) {
        return std::ranges::none_of(keepOut_, [&](const Engine::Rect& p) { return underPanel(p, y); });
    };
    auto clear = [&](float y) {
        return clearOfPanels(y) && std::ranges::none_of(below, [&](const Overhead& b) { return overBar(b, y); });
    };
    if (clear(at.y)) return at;
    // Every place just over or just under a panel of the column, and just over a bar of it, is a candidate,
    // and the nearest of the best kind wins: a GUI squeezed between the radar or the kill feed and a button
    // has no room in between, and pushing it off one panel or bar must not leave it under the next. Best is a
    // place on the screen clear of everything; then one on the screen over another bar but clear of the
    // panels, as a bar half covered by another reads better than one cut off by the edge; last one clear of
    // everything off the screen. With the buttons at the bottom and the board at the top, a GUI passes over
    // a button and under a panel.
    auto kind = [&](float y) -> std::optional<int> {
        const bool inside = y - size.y >= topEdge && y <= bottomEdge;
        if (inside && clear(y)) return 0;
        if (inside && clearOfPanels(y)) return 1;
        if (clear(y)) return 2;
        return std::nullopt;
    };
    std::optional<float> best;
    std::optional<int> bestKind;
    auto consider = [&](float y) {
        const std::optional<int> k = kind(y);
        if (!k) return;
        if (best && (*k > *bestKind || (*k == *bestKind && std::abs(y - at.y) >= std::abs(*best - at.y)))) return;
        best = y;
        bestKind = k;
    };
    consider(at.y);
    for (const Engine::Rect& panel : keepOut_) {
        const float top = panel.y - contain.y;
        consider(top - overheadGap);
        consider(top + panel.height + overheadGap + size.y);
    }
    for (const Overhead& bar : below)
        if (bar.shown) consider(bar.at.y - bar.size.y - overheadGap);
    if (best) at.y = *best;
    return at;
}

glm::vec4 GamePlayGUI::GetColorScreenEffect(ColorSreenType type) const {
    switch (type) {
        case ColorSreenType::DANGER:
            return dangerColour;
        case ColorSreenType::KING:
            return kingColour;
        default:
            return {0.0f, 0.0f, 0.0f, 0.0f};
    }
}

void GamePlayGUI::ShowEffectScreen(ColorSreenType type) {
    const bool wasShowing = tint_.IsShowing();
    if (std::ranges::find(tint_.Requested(), type) != tint_.Requested().end()) return;
    tint_.Show(type);
    imgScreenEffect->SetEnabled(true);
    if (!wasShowing) {
        pulseStarter_ = type;
        pulseTime_ = 0.0f;
    }
    PaintTint();
}

void GamePlayGUI::HideEffectScreen(ColorSreenType type) {
    tint_.Hide(type);
    if (!tint_.IsShowing()) {
        imgScreenEffect->SetEnabled(false);
        return;
    }
    PaintTint();
}

void GamePlayGUI::PaintTint() {
    const glm::vec4 colour = GetColorScreenEffect(tint_.Shown());
    const float alpha = imgScreenEffect->colour.a;
    imgScreenEffect->colour = {colour.r, colour.g, colour.b, alpha};
}

float GamePlayGUI::BlindAlpha() const { return blindCanvas->Alpha(); }

glm::vec2 GamePlayGUI::BlindAnchor() const { return tranBlindCanvas->position; }

void GamePlayGUI::FadeBlind(bool shown) {
    isShowBlind_ = shown;
    blindFrom_ = blindCanvas->Alpha();
    blindTime_ = 0.0f;
}

void GamePlayGUI::OnUpdate() {
    const float dt = static_cast<float>(GetTime().Delta());
    if (tint_.IsShowing()) {
        // Back and forth between the colour's own alpha and the peak, one leg each half period.
        pulseTime_ += dt;
        if (pulseTime_ >= tintHalfPeriod * static_cast<float>(tintRepeats)) {
            HideEffectScreen(pulseStarter_);
        } else {
            const float leg = pulseTime_ / tintHalfPeriod;
            const float within = leg - std::floor(leg);
            const float t = static_cast<int>(leg) % 2 == 0 ? within : 1.0f - within;
            const float base = GetColorScreenEffect(tint_.Shown()).a;
            imgScreenEffect->colour.a = base + (tintPeakAlpha - base) * t;
        }
    }
    if (blindTime_ >= 0.0f) {
        blindTime_ += dt;
        const float t = std::min(1.0f, blindTime_ / blindFadeSeconds);
        const float to = isShowBlind_ ? 1.0f : 0.0f;
        blindCanvas->SetAlpha(blindFrom_ + (to - blindFrom_) * t);
        if (t >= 1.0f) blindTime_ = -1.0f;
    }
}

}  // namespace Game
