// The theme gallery, a development screen: every widget and text style of the theme, a leaderboard of five hundred
// rows that a finger drags and the wheel scrolls (a dozen row objects recycled by the menus' list), a cooldown that
// turns, sparks from the claim button, and controls that drive the heroes below. The picture and its words are the
// layout's (content/ui/layouts/gallery/gallery.yaml); this component only moves what moves.
#pragma once

#include <string>

#include "client/ui_kit/screens/base_controller.h"
#include "client/ui_kit/widgets/korvane_scroll_rect.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/ui/effects/ui_particles.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class GalleryScreen;

// A line of the leaderboard, for the item's place (0 first).
class GalleryRow : public BaseCell<int> {
public:
    const GalleryScreen* screen = nullptr;

protected:
    void UpdateContent(const int& index) override;
};

// The leaderboard: every tenth line taller.
class GalleryRows : public BaseController<int> {
public:
    float rowHeight = 72.0f;
    float tallRowHeight = 108.0f;
    float GetCellSize(int index) const override { return (index + 1) % 10 == 0 ? tallRowHeight : rowHeight; }
};

class GalleryScreen : public Engine::Component {
public:
    // Shown at the top: what drawing the last frame cost, in the words of the layout's "{0} ... {1}".
    void ShowCost(int drawCalls, int triangles);
    // How many times the buttons were pressed, shown in the status line.
    int Presses() const { return presses_; }
    // What the controls ask of the heroes: the first one running, and the speed of every animation.
    bool HeroRuns() const { return heroRuns_; }
    float AnimationSpeed() const { return animationSpeed_; }
    // The node a hero model stands in, on the showcase panel between its floor and its badge.
    Engine::Object& ShowcaseHero() const { return *showcaseHero; }

    // Shows leaderboard line `index` on `row`: the player's own name (as typed) on the first.
    void Bind(Engine::Object& row, int index) const;

private:
    void OnPlay();
    void OnClaim();
    void OnCancel();
    void OnGems();
    void OnRun(bool on);
    void OnSpeed(float value);
    void OnName(const std::string& typed);
    void Pressed();

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;

    Engine::Ref<Engine::UiImage> cooldown;
    Engine::Ref<Engine::UiText> cost;
    Engine::Ref<Engine::UiText> status;
    Engine::Ref<KorvaneScrollRect> list;
    Engine::Ref<Engine::Object> rowTemplate;
    Engine::Ref<Engine::Object> showcaseHero;
    int items = 500;
    float rowHeight = 72.0f;
    float tallRowHeight = 108.0f;
    float rowSpacing = 12.0f;
    float cooldownSeconds = 5.0f;
    ENGINE_FIELDS(GalleryScreen, cooldown, cost, status, list, rowTemplate, showcaseHero, items, rowHeight,
                  tallRowHeight, rowSpacing, cooldownSeconds)
    ENGINE_HANDLERS(GalleryScreen, OnPlay, OnClaim, OnCancel, OnGems, OnRun, OnSpeed, OnName)

    Engine::Ref<GalleryRows> rows_;
    Engine::Ref<Engine::UiParticles> claimSparks_;  // thrown from the claim button when it is pressed
    std::string costWords_, statusWords_, rowWords_, playerName_;
    int presses_ = 0;
    bool heroRuns_ = false;
    float animationSpeed_ = 1.0f;
};

}  // namespace Game
