#include "client/ui/gallery/gallery_screen.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_layout.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

namespace {
constexpr int kClaimSparks = 24;

// The layout's words with numbers in the places it marks "{0}" and "{1}".
std::string Fill(std::string words, std::initializer_list<long> values) {
    int index = 0;
    for (long value : values) {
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

void GalleryScreen::Pressed() { status->SetText(Fill(statusWords_, {++presses_})); }

// The list shows as many rows as fit, plus one coming in; scrolling moves them up a row at a time and refills
// their words, so five hundred items cost a dozen objects.
void GalleryScreen::OnCreated() {
    costWords_ = cost->text;
    cost->SetText("");
    statusWords_ = status->text;
    status->SetText(Fill(statusWords_, {0}));
    for (Engine::UiButton* button : Owner().GetAllInChildren<Engine::UiButton>(true))
        if (button->Owner().Name() == "claim") claimSparks_ = Engine::Ref(&button->Owner().Add<Engine::UiParticles>());
    rowsTop_ = rows->Require<Engine::UiNode>().position.y;
    const Engine::UiNode& row = rowTemplate->Require<Engine::UiNode>();
    const Engine::UiNode& area = rows->Require<Engine::UiNode>();
    const Engine::UiLayout* column = rows->Get<Engine::UiLayout>();
    rowStep_ = row.size.y + (column ? column->spacing : 0.0f);
    if (rowStep_ <= 0.0f) throw std::logic_error("the gallery's list rows need a height");
    const int visible = static_cast<int>(std::floor(area.size.y / rowStep_)) + 1;
    for (int i = 0; i < visible; ++i) {
        Engine::Object& copy = GetScene().Instantiate(*rowTemplate, rows.Get());
        copy.SetName("row" + std::to_string(i));
        copy.SetActive(true);
        shown_.emplace_back(copy);
    }
}

void GalleryScreen::OnUpdate() {
    const double seconds = GetTime().GameTime();
    cooldown->fill = static_cast<float>(std::fmod(seconds / cooldownSeconds, 1.0));

    scrolled_ += GetTime().Delta() * scrollSpeed;
    const double whole = std::floor(scrolled_);
    const float part = static_cast<float>(scrolled_ - whole);
    rows->Require<Engine::UiNode>().position.y = rowsTop_ - part * rowStep_;
    const std::string& prefix = rowTemplate->GetInChildren<Engine::UiText>(true)->text;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        Engine::Object* row = shown_[i].Get();
        if (!row) continue;
        const long item = (static_cast<long>(whole) + static_cast<long>(i)) % items + 1;
        if (Engine::UiText* text = row->GetInChildren<Engine::UiText>()) text->SetText(prefix + std::to_string(item));
        // The row leaving at the top is gone by the time it is half way out, before it reaches the title; the one
        // at the bottom fades in as it comes.
        if (Engine::UiGroup* group = row->Get<Engine::UiGroup>())
            group->alpha = i == 0 ? std::max(0.0f, 1.0f - 2.0f * part) : i + 1 == shown_.size() ? part : 1.0f;
    }
}

}  // namespace Game
