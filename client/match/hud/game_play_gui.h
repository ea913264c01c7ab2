// The in-match HUD root (layout game_play_gui): the container the overhead hero GUIs hang in, the full-screen
// tint of danger and of the crown, the blind overlay and the respawn countdown's place. After the follow
// camera has moved, DoUpdate pins every overhead GUI to its hero's point on screen; a GUI whose hero view is
// gone is skipped. Everything it shows is scene data of the layout; this component only moves and fades it.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "client/match/hud/notices/screen_tint.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"

namespace Engine {
struct Camera;
struct CanvasMetrics;
}  // namespace Engine

namespace Game {

class MyPlayerGUI;

class GamePlayGUI : public Engine::Component {
public:
    // Play begins: the GUI goes to full alpha and takes touches (a replay being watched would not).
    void StartGameplay();
    // Alpha 1 or 0; touches are unaffected.
    void SetActive(bool shown);

    // Takes an overhead GUI; it stays off screen until the next DoUpdate places it.
    void AddPlayerUI(MyPlayerGUI& gui);
    // Pins every overhead GUI to its hero's anchor as `camera` sees it, on a screen of `screen` pixels.
    void DoUpdate(const Engine::Camera& camera, glm::ivec2 screen, const Engine::CanvasMetrics& metrics);
    int CountPlayer() const { return static_cast<int>(listPlayer_.size()); }
    // The panels over the fight and the buttons, as canvas rectangles (the radar, the score board, the kill
    // feed, the controls): an overhead GUI that would pass under one is held just over, under or beside it
    // instead, so that neither covers the other.
    void SetKeepOut(std::vector<Engine::Rect> canvasRects) { keepOut_ = std::move(canvasRects); }
    const std::vector<Engine::Rect>& KeepOut() const { return keepOut_; }
    // Where a GUI of `size` pinned by its bottom centre at `at` (in the overhead container) stands clear of
    // all those panels at once, with `safeArea` (canvas units) the part of the screen the HUD is laid out in:
    // the GUI of a hero at its edge is first pulled wholly inside it, then moved to the nearest place of its
    // column, or beside a panel over its head, clear of the panels, one inside before one outside. A hero whose
    // head is off the screen keeps its GUI off it.
    glm::vec2 KeptClear(glm::vec2 at, glm::vec2 size, const Engine::Rect& safeArea) const;
    // Where a bar that is no hero's (a box's, a bomb's) goes this frame, after DoUpdate: placed as another
    // hero's GUI is, above or below the bars placed before it this frame, the heroes' first, so that it never
    // covers one's own bar nor a name while there is room.
    glm::vec2 PlaceBar(glm::vec2 at, glm::vec2 size, const Engine::Rect& safeArea);
    Engine::Object& PlayerGuiContainObject() const { return PlayerGuiContain->Owner(); }
    // Where a world point lands inside the overhead container, in its own units; rounded to whole pixels.
    glm::vec2 ContainPoint(const Engine::Camera& camera, glm::ivec2 screen, const Engine::CanvasMetrics& metrics,
                           glm::vec3 world) const;

    void ShowEffectScreen(ColorSreenType type);
    void HideEffectScreen(ColorSreenType type);
    glm::vec4 GetColorScreenEffect(ColorSreenType type) const;
    const ScreenTint& Tint() const { return tint_; }

    void ShowBlindEffect() { FadeBlind(true); }
    void HideBlindEffect() { FadeBlind(false); }
    float BlindAlpha() const;
    // Where the window in the blind overlay stands, inside the overhead container.
    glm::vec2 BlindAnchor() const;

    Engine::Object& SpawnContain() const { return spawnContain->Owner(); }
    // The colour a hero wears on the HUD: one's own, a teammate's, an enemy's.
    glm::vec4 MineColour() const { return mineTeamColour; }
    glm::vec4 AllyColour() const { return allyTeamColour; }
    glm::vec4 EnemyColour() const { return enemyTeamColour; }

private:
    void OnCreated() override;
    void OnUpdate() override;
    void FadeBlind(bool shown);
    struct Overhead {
        Engine::UiNode* node = nullptr;  // none for a box's or a bomb's bar
        glm::vec2 at{0.0f};
        glm::vec2 size{0.0f};
        bool shown = false;
        bool local = false;
    };
    // The order the bars are placed in: one's own first, then from the front (lowest on screen) to the back.
    // Last frame's order stands until a hero behind has come clearly in front, so that two heroes side by side
    // do not swap places over their heads every frame.
    void OrderOverheads();
    // Where another hero's GUI or a box's bar goes: FreePlace's place, or off the screen without one.
    glm::vec2 NearPlace(glm::vec2 at, glm::vec2 size, const Engine::Rect& safeArea,
                        std::span<const Overhead> below) const;
    // The nearest place for a bar of `size` at `at` clear of the panels and of the bars in `below`, within the
    // safe area before outside it: up or down its column, or beside a panel over its head. Never over one's own
    // bar: none when only such a place is left.
    std::optional<glm::vec2> FreePlace(glm::vec2 at, glm::vec2 size, const Engine::Rect& safeArea,
                                       std::span<const Overhead> below) const;
    void PaintTint();

    Engine::Ref<Engine::UiGroup> canvasGroupGUI;
    Engine::Ref<Engine::UiImage> imgScreenEffect;
    Engine::Ref<Engine::UiNode> PlayerGuiContain;
    Engine::Ref<Engine::UiGroup> blindCanvas;
    Engine::Ref<Engine::UiNode> tranBlindCanvas;
    Engine::Ref<Engine::UiNode> spawnContain;
    glm::vec4 dangerColour{1.0f, 0.3f, 0.37f, 0.0f};
    glm::vec4 kingColour{1.0f, 0.77f, 0.19f, 0.0f};
    float tintPeakAlpha = 0.5f;
    float tintHalfPeriod = 0.9f;
    int tintRepeats = 100;
    float blindFadeSeconds = 0.3f;
    float overheadHeight = 2.4f;       // world units above a hero's feet
    float overheadGap = 4.0f;          // canvas units between stacked overhead GUIs
    float overheadSwapMargin = 24.0f;  // how far in front a hero must come before its bars go first
    float overheadStepAside = 1.5f;    // how far aside a crowded GUI may step, in GUI widths from its hero
    glm::vec4 mineTeamColour{0.3f, 0.85f, 0.4f, 1.0f};
    glm::vec4 allyTeamColour{0.22f, 0.71f, 1.0f, 1.0f};
    glm::vec4 enemyTeamColour{1.0f, 0.3f, 0.37f, 1.0f};
    ENGINE_FIELDS(GamePlayGUI, canvasGroupGUI, imgScreenEffect, PlayerGuiContain, blindCanvas, tranBlindCanvas,
                  spawnContain, dangerColour, kingColour, tintPeakAlpha, tintHalfPeriod, tintRepeats, blindFadeSeconds,
                  overheadHeight, overheadGap, overheadSwapMargin, overheadStepAside, mineTeamColour, allyTeamColour,
                  enemyTeamColour)

    std::vector<Engine::Ref<MyPlayerGUI>> listPlayer_;
    std::vector<Overhead> placed_;  // this frame's places, kept to spare an allocation each frame
    std::vector<const Engine::UiNode*> lastOrder_;
    ScreenTint tint_;
    ColorSreenType pulseStarter_ = ColorSreenType::NONE;
    float pulseTime_ = 0.0f;
    bool isShowBlind_ = false;
    float blindFrom_ = 0.0f, blindTime_ = -1.0f;
    std::vector<Engine::Rect> keepOut_;
};

}  // namespace Game
