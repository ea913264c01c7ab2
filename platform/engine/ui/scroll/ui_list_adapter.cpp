#include "platform/engine/ui/scroll/ui_list_adapter.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/ui/scroll/ui_scroll_view.h"
#include "platform/engine/ui/ui_node.h"

namespace Engine {

UiListAdapter::UiListAdapter(const UiListAdapter& other)
    : Component(other),
      scroll(other.scroll),
      rowTemplate(other.rowTemplate),
      spacing(other.spacing),
      padding(other.padding),
      overscan(other.overscan) {}

void UiListAdapter::SetSource(UiListSource& source, const Tracked& owner) {
    source_ = &source;
    sourceOwner_ = owner.Anchor();
    Reload();
}

UiListSource* UiListAdapter::Source() const {
    return source_ && sourceOwner_ && sourceOwner_->target ? source_ : nullptr;
}

void UiListAdapter::OnStart() {
    if (!scroll) throw std::logic_error("list '" + Owner().Name() + "' has no scroll view");
    moved_ = scroll->valueChanged.Connect(*this, [this](glm::vec2) { Fill(); });
    // A list copied with its rows got copies it does not know; they would show stale items.
    if (scroll->content)
        for (Object* child : scroll->content->Owner().Children()) {
            auto mine = [&](const auto& entry) { return entry.second.Get() == child; };
            if (child->Get<UiListRow>() && std::none_of(shown_.begin(), shown_.end(), mine) &&
                std::find(spare_.begin(), spare_.end(), child) == spare_.end())
                GetScene().Destroy(*child);
        }
    Fill();
}

void UiListAdapter::OnDestroyed() { moved_.Disconnect(); }

void UiListAdapter::Measure() {
    tops_.assign(1, padding.y);
    UiListSource* source = Source();
    const int count = source ? source->Count() : 0;
    if (count < 0) throw std::invalid_argument("list '" + Owner().Name() + "' was given a negative count");
    tops_.reserve(std::size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        const float height = source->Height(i);
        if (!(height >= 0.0f))
            throw std::invalid_argument("list '" + Owner().Name() + "' item " + std::to_string(i) +
                                        " has no valid height");
        tops_.push_back(tops_.back() + height + (i + 1 < count ? spacing : 0.0f));
    }
}

float UiListAdapter::TopOf(int index) const {
    if (index < 0 || index + 1 >= static_cast<int>(tops_.size()))
        throw std::out_of_range("list '" + Owner().Name() + "' has no item " + std::to_string(index));
    return tops_[std::size_t(index)];
}

float UiListAdapter::ContentHeight() const { return (tops_.empty() ? padding.y : tops_.back()) + padding.w; }

void UiListAdapter::Reload() {
    Measure();
    // Every row goes back to the spares, so that each is bound afresh to what it shows now.
    for (auto& [index, row] : shown_) {
        if (Object* o = row.Get()) o->SetActive(false);
        spare_.push_back(row);
    }
    shown_.clear();
    Fill();
}

void UiListAdapter::RefreshShown() {
    UiListSource* source = Source();
    if (!source) return;
    for (auto& [index, row] : shown_)
        if (Object* o = row.Get()) source->Bind(*o, index);
}

void UiListAdapter::ScrollTo(int index) {
    if (!scroll || !scroll->content) return;
    const float top = TopOf(index) - padding.y;
    UiNode& content = *scroll->content;
    // The content's top sits `top` above the view's, or as far as the end lets it.
    const Rect view = scroll->ViewRect(), rect = scroll->ContentRect();
    const float furthest = std::max(0.0f, rect.height - view.height);
    const float wanted = std::min(top, furthest);
    scroll->StopMovement();
    scroll->SetContentPosition({content.position.x, content.position.y + (view.y - wanted) - rect.y});
    Fill();
}

Object* UiListAdapter::RowFor(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.Get();
}

Object& UiListAdapter::TakeRow() {
    while (!spare_.empty()) {
        Ref<Object> row = spare_.back();
        spare_.pop_back();
        if (Object* o = row.Get(); o && !o->IsDestroying()) {
            o->SetActive(true);
            return *o;
        }
    }
    if (!rowTemplate) throw std::logic_error("list '" + Owner().Name() + "' has no row template");
    Object& row = GetScene().Instantiate(*rowTemplate, &scroll->content->Owner());
    row.SetActive(true);
    if (!row.Get<UiNode>()) throw std::logic_error("the rows of list '" + Owner().Name() + "' have no interface node");
    if (!row.Get<UiListRow>()) row.Add<UiListRow>();
    return row;
}

void UiListAdapter::Place(Object& row, int index) {
    UiNode& node = row.Require<UiNode>();
    node.anchorMin = {0.0f, 0.0f};
    node.anchorMax = {1.0f, 0.0f};
    node.pivot = {0.0f, 0.0f};
    node.position = {padding.x, tops_[std::size_t(index)]};
    const float bottom = index + 1 < static_cast<int>(tops_.size()) - 1 ? spacing : 0.0f;
    node.size = {-padding.x - padding.z, tops_[std::size_t(index) + 1] - tops_[std::size_t(index)] - bottom};
}

void UiListAdapter::Fill() {
    if (!scroll || !scroll->content || tops_.empty()) return;
    UiNode& content = *scroll->content;
    // The content is as tall as its rows; a content with stretched anchors keeps its span.
    if (content.anchorMin.y == content.anchorMax.y) content.size.y = ContentHeight();
    UiListSource* source = Source();
    const int count = source ? static_cast<int>(tops_.size()) - 1 : 0;
    const Rect view = scroll->ViewRect(), rect = scroll->ContentRect();
    const float from = view.y - rect.y - overscan, to = view.y + view.height - rect.y + overscan;
    // Items in sight: from the last whose top is above `from` to the last whose top is above `to`.
    int first = static_cast<int>(std::upper_bound(tops_.begin(), tops_.end() - 1, from) - tops_.begin()) - 1;
    first = std::max(first, 0);
    int last = static_cast<int>(std::lower_bound(tops_.begin(), tops_.end() - 1, to) - tops_.begin()) - 1;
    last = std::min(last, count - 1);
    if (view.height <= 0.0f) last = first - 1;

    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->first < first || it->first > last || !it->second) {
            if (Object* o = it->second.Get()) {
                o->SetActive(false);
                spare_.push_back(it->second);
            }
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i) {
        if (shown_.contains(i)) {
            Place(*shown_[i], i);
            continue;
        }
        Object& row = TakeRow();
        shown_[i] = Ref<Object>(row);
        Place(row, i);
        row.Require<UiListRow>().index = i;
        source->Bind(row, i);
    }
}

}  // namespace Engine
