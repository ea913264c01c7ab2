#include "client/match/hud/game_play_gui.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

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

namespace {
// Far off the top left: where a GUI waits until the camera has said where its hero is, and where a bar goes
// that has no room on the screen.
constexpr glm::vec2 kOffScreen{-1.0e4f, -1.0e4f};
}  // namespace

void GamePlayGUI::AddPlayerUI(MyPlayerGUI& gui) {
    listPlayer_.emplace_back(gui);
    if (auto* node = gui.Owner().Get<Engine::UiNode>()) {
        node->anchorMin = node->anchorMax = {0.0f, 0.0f};
        node->position = kOffScreen;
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
    // before them that they would cover, or go under them where there is no room above, so that every name
    // and health bar stays readable in a crowd.
    for (size_t i = 0; i < placed_.size(); ++i) {
        Overhead& me = placed_[i];
        if (!me.shown) continue;
        me.at = me.local ? KeptClear(me.at, me.size, metrics.safeArea)
                         : NearPlace(me.at, me.size, metrics.safeArea, std::span(placed_).first(i));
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
    const glm::vec2 place = NearPlace(at, size, safeArea, placed_);
    placed_.push_back({nullptr, place, size, true, false});
    return place;
}

glm::vec2 GamePlayGUI::KeptClear(glm::vec2 at, glm::vec2 size, const Engine::Rect& safeArea) const {
    return FreePlace(at, size, safeArea, {}).value_or(at);
}

glm::vec2 GamePlayGUI::NearPlace(glm::vec2 at, glm::vec2 size, const Engine::Rect& safeArea,
                                 std::span<const Overhead> below) const {
    // With no room on the screen but over one's own bar, it keeps off the screen for the moment.
    return FreePlace(at, size, safeArea, below).value_or(kOffScreen);
}

std::optional<glm::vec2> GamePlayGUI::FreePlace(glm::vec2 at, glm::vec2 size, const Engine::Rect& safeArea,
                                                std::span<const Overhead> below) const {
    const Engine::Rect& contain = PlayerGuiContain->CanvasRect();
    // The safe area in the container's units; the GUI's bottom centre may go where the whole GUI fits.
    const float leftEdge = safeArea.x - contain.x, rightEdge = leftEdge + safeArea.width;
    const float topEdge = safeArea.y - contain.y, bottomEdge = topEdge + safeArea.height;
    const float leftmost = leftEdge + size.x / 2.0f, rightmost = std::max(leftmost, rightEdge - size.x / 2.0f);
    // A hero at the edge has its GUI pulled in whole while the point over its head is on the screen, or just
    // over its top with the hero still in view below. A hero further out is off the screen, and so is its GUI,
    // wherever the other GUIs off the screen are: a bar held up in the fight for a hero nobody sees would
    // mislead, and one cut by the edge reads as broken.
    if (at.x >= leftEdge && at.x <= rightEdge && at.y >= topEdge - size.y && at.y <= bottomEdge) {
        at.x = std::clamp(at.x, leftmost, rightmost);
        at.y = std::max(at.y, topEdge + size.y);
    } else if (at.x + size.x / 2.0f > leftEdge && at.x - size.x / 2.0f < rightEdge && at.y > topEdge &&
               at.y - size.y < bottomEdge) {
        return kOffScreen;
    } else {
        return at;
    }
    // Pinned by its bottom centre at `p`, the GUI covers what overlaps its rectangle.
    auto covers = [&](glm::vec2 p, float left, float top, float width, float height) {
        return p.x + size.x / 2.0f > left && p.x - size.x / 2.0f < left + width && p.y > top &&
               p.y - size.y < top + height;
    };
    auto underPanel = [&](const Engine::Rect& panel, glm::vec2 p) {
        return covers(p, panel.x - contain.x, panel.y - contain.y, panel.width, panel.height);
    };
    auto overBar = [&](const Overhead& bar, glm::vec2 p) {
        return bar.shown && covers(p, bar.at.x - bar.size.x / 2.0f, bar.at.y - bar.size.y, bar.size.x, bar.size.y);
    };
    // One's own bar is never covered, as no panel is: the player reads it all the time.
    auto clearOfPanelsAndOwn = [&](glm::vec2 p) {
        return std::ranges::none_of(keepOut_, [&](const Engine::Rect& panel) { return underPanel(panel, p); }) &&
               std::ranges::none_of(below, [&](const Overhead& b) { return b.local && overBar(b, p); });
    };
    auto clear = [&](glm::vec2 p) {
        return clearOfPanelsAndOwn(p) && std::ranges::none_of(below, [&](const Overhead& b) { return overBar(b, p); });
    };
    if (clear(at)) return at;
    // Every place just over or just under a panel of the column, and just over or under a bar of it, is a
    // candidate, in the GUI's own column and, off a panel over the head, in the columns just beside that panel:
    // a hero low behind a button at its side has its GUI slide out beside its head rather than climb high over
    // the controls. The nearest of the best kind wins: a GUI squeezed between the radar or the kill feed and a
    // button has no room in between, and pushing it off one panel or bar must not leave it under the next. Best
    // is a place on the screen clear of everything, over its hero or off a panel; then one clear of everything
    // just under a bar, where a crowd under the board leaves no room above; last, one on the screen over
    // another hero's bar but clear of the panels, as a bar half covered by another reads better than one cut
    // off by the edge. With the buttons at the bottom and the board at the top, a GUI passes over a button and
    // under a panel.
    auto isInside = [&](float y) { return y - size.y >= topEdge && y <= bottomEdge; };
    auto kind = [&](glm::vec2 p, bool underBar) -> std::optional<int> {
        if (!isInside(p.y)) return std::nullopt;
        if (clear(p)) return underBar ? 1 : 0;
        if (clearOfPanelsAndOwn(p)) return 2;
        return std::nullopt;
    };
    // How much of the other bars a GUI at `p` covers: of two places over bars, the one that hides less wins, so
    // that a name half covered never gives way to one covered whole.
    auto covered = [&](glm::vec2 p) {
        float area = 0.0f;
        for (const Overhead& bar : below) {
            if (!bar.shown) continue;
            const float w = std::min(p.x + size.x / 2.0f, bar.at.x + bar.size.x / 2.0f) -
                            std::max(p.x - size.x / 2.0f, bar.at.x - bar.size.x / 2.0f);
            const float h = std::min(p.y, bar.at.y) - std::max(p.y - size.y, bar.at.y - bar.size.y);
            if (w > 0.0f && h > 0.0f) area += w * h;
        }
        return area;
    };
    std::optional<glm::vec2> best;
    std::optional<int> bestKind;
    float bestCover = 0.0f;
    auto consider = [&](glm::vec2 p, bool underBar = false) {
        const std::optional<int> k = kind(p, underBar);
        if (!k) return;
        const float cover = *k == 2 ? covered(p) : 0.0f;
        if (best && (*k > *bestKind ||
                     (*k == *bestKind &&
                      (cover > bestCover || (cover == bestCover && glm::distance(p, at) >= glm::distance(*best, at))))))
            return;
        best = p;
        bestKind = k;
        bestCover = cover;
    };
    auto considerColumn = [&](float x) {
        consider({x, at.y});
        for (const Engine::Rect& panel : keepOut_) {
            const float top = panel.y - contain.y;
            consider({x, top - overheadGap});
            consider({x, top + panel.height + overheadGap + size.y});
        }
        for (const Overhead& bar : below) {
            if (!bar.shown) continue;
            consider({x, bar.at.y - bar.size.y - overheadGap});
            consider({x, bar.at.y + overheadGap + size.y}, true);
        }
    };
    considerColumn(at.x);
    for (const Engine::Rect& panel : keepOut_) {
        if (!underPanel(panel, at)) continue;
        const float left = panel.x - contain.x - overheadGap - size.x / 2.0f;
        const float right = panel.x - contain.x + panel.width + overheadGap + size.x / 2.0f;
        if (left >= leftmost) considerColumn(left);
        if (right <= rightmost) considerColumn(right);
    }
    // A column with no room in it but over another hero's bar, as at the top edge of a crowd pinned between
    // the edge and the kill feed: the GUI steps aside, at its own height beside a bar of the crowd, before it
    // covers one; but not so far that it no longer reads as its own hero's (then it rather covers the least of
    // another's it can).
    if (!bestKind || *bestKind == 2)
        for (const Overhead& bar : below) {
            if (!bar.shown) continue;
            for (const float x : {bar.at.x - bar.size.x / 2.0f - overheadGap - size.x / 2.0f,
                                  bar.at.x + bar.size.x / 2.0f + overheadGap + size.x / 2.0f})
                if (x >= leftmost && x <= rightmost && std::abs(x - at.x) <= overheadStepAside * size.x)
                    consider({x, at.y});
        }
    return best;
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
