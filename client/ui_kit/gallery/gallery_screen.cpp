/*
 * Keeps the layout's words as templates and fills the numbers in as they change. Creation saves
 * those words, turns the row node into the list's cell and adds the list component; the start then
 * hands the list its items. The list asks a cell to update, the cell passes its own object back to
 * Bind, and so the words and the typed name live in the screen alone. The four button handlers
 * meet in Pressed, while the toggle and the slider only store values for the getters.
 */
#include "client/ui_kit/gallery/gallery_screen.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <vector>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_button.h"

namespace Game {

namespace {
constexpr int kClaimSparks = 24;

// The layout's words with numbers in the places it marks "{0}" and "{1}".
std::string Fill(std::string words, std::initializer_list<long> values) {
    int index = 0;
    for (long value : values) {
        // Only the first place of each mark is filled, and a value without a mark is skipped: "{0}
        // of {1}" with 3 and 7 becomes "3 of 7".
        const std::string mark = "{" + std::to_string(index++) + "}";
        if (auto at = words.find(mark); at != std::string::npos) words.replace(at, mark.size(), std::to_string(value));
    }
    return words;
}
}  // namespace

void GalleryScreen::ShowCost(int drawCalls, int triangles) { cost->SetText(Fill(costWords_, {drawCalls, triangles})); }

void GalleryScreen::OnPlay() { Pressed(); }
void GalleryScreen::OnClaim() {
    Pressed();
    if (claimSparks_) claimSparks_->Burst(kClaimSparks);
}
void GalleryScreen::OnCancel() { Pressed(); }
void GalleryScreen::OnGems() { Pressed(); }

void GalleryScreen::OnRun(bool on) { heroRuns_ = on; }
void GalleryScreen::OnSpeed(float value) { animationSpeed_ = value; }
void GalleryScreen::OnName(const std::string& typed) {
    playerName_ = typed;
    // Rows read the name only while being bound, so the list has to bind them again.
    if (rows_) rows_->ReloadDataUI(false);
}

void GalleryScreen::Pressed() { status->SetText(Fill(statusWords_, {++presses_})); }

void GalleryScreen::OnCreated() {
    // Saved before the text is replaced, because the marks are gone from the node afterwards.
    costWords_ = cost->text;
    cost->SetText("");
    statusWords_ = status->text;
    status->SetText(Fill(statusWords_, {0}));
    for (Engine::UiButton* button : Owner().GetAllInChildren<Engine::UiButton>(true))
        if (button->Owner().Name() == "claim") claimSparks_ = Engine::Ref(&button->Owner().Add<Engine::UiParticles>());
    if (const Engine::UiText* words = rowTemplate->GetInChildren<Engine::UiText>(true)) rowWords_ = words->text;
    rowTemplate->SetActive(false);
    rowTemplate->Add<GalleryRow>().screen = this;
    GalleryRows& rows = list->Owner().Add<GalleryRows>();
    rows.cellObject = rowTemplate;
    rows.defaultCellSize = rowHeight;
    rows.rowHeight = rowHeight;
    rows.tallRowHeight = tallRowHeight;
    rows.spacing = rowSpacing;
    rows_ = Engine::Ref(&rows);
}

void GalleryScreen::OnStart() {
    // A negative count gives an empty list; cast directly, it would ask for an enormous vector. A
    // count of 500 gives the places 0 to 499.
    std::vector<int> places(static_cast<std::size_t>(std::max(items, 0)));
    std::iota(places.begin(), places.end(), 0);
    rows_->SetCellData(std::move(places));
}

void GalleryRow::UpdateContent(const int& index) {
    if (screen) screen->Bind(Owner(), index);
}

// A row reads "1  <the typed name>" on top and "N  Hero #N" below; what a player typed is shown literally.
void GalleryScreen::Bind(Engine::Object& row, int index) const {
    Engine::UiText* words = row.GetInChildren<Engine::UiText>(true);
    if (!words) return;
    const std::string place = std::to_string(index + 1);
    const bool own = index == 0 && !playerName_.empty();
    // Set on each bind, since a recycled row may have shown the typed name before.
    words->literal = own;
    words->SetText(own ? place + "  " + playerName_ : Fill(rowWords_, {index + 1, index + 1}));
}

void GalleryScreen::OnUpdate() {
    // The fraction of the current turn: 12 seconds into the game with a cooldown of 5, 2.4 turns
    // leave a fill of 0.4.
    cooldown->fill = static_cast<float>(std::fmod(GetTime().GameTime() / cooldownSeconds, 1.0));
}

}  // namespace Game
