/*
 * Shows a long list in a scroll view with row objects for just the items in or near the view.
 * Measure turns the source's item heights into a table of starting places; Fill compares it with
 * how far the content is scrolled, puts rows that left the range among the spares and binds rows
 * to the items that came in. Scrolling runs Fill alone, so after the number or the heights of
 * items change, Reload has to be called to measure again.
 */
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
    // The source is a bare pointer, so its owner's anchor is asked first; once that has no target
    // the list counts as having no source.
    return source_ && sourceOwner_ && sourceOwner_->target ? source_ : nullptr;
}

void UiListAdapter::OnStart() {
    if (!scroll) throw std::logic_error("list '" + Owner().Name() + "' has no scroll view");
    moved_ = scroll->valueChanged.Connect(*this, [this](glm::vec2) { Fill(); });
    // A list copied with its rows got copies it does not know; they would show stale items.
    if (scroll->content)
        for (Object* child : scroll->content->Owner().Children()) {
            auto mine = [&](const auto& entry) { return entry.second.Get() == child; };
            // SetSource may have filled the list before the start, so rows in shown_ or spare_ are
            // its own and stay. Children without a UiListRow stay too.
            if (child->Get<UiListRow>() && std::none_of(shown_.begin(), shown_.end(), mine) &&
                std::find(spare_.begin(), spare_.end(), child) == spare_.end())
                GetScene().Destroy(*child);
        }
    Fill();
}

void UiListAdapter::OnDestroyed() { moved_.Disconnect(); }

void UiListAdapter::Measure() {
    // The table has one entry more than there are items: the end of the last one. With a Leading()
    // of 10, a spacing of 5 and heights 40, 40 and 60 it becomes 10, 55, 100, 160, as no spacing
    // follows the last item.
    tops_.assign(1, Leading());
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

float UiListAdapter::ContentHeight() const { return (tops_.empty() ? Leading() : tops_.back()) + Trailing(); }

float UiListAdapter::ScrolledBy() const {
    if (!scroll) return 0.0f;
    const Rect view = scroll->ViewRect(), rect = scroll->ContentRect();
    // A reversed list measures between the far edges: content that starts at -200 and is 800 long
    // ends at 600, so a view ending at 500 is scrolled by 100.
    if (horizontal) return reversed ? rect.x + rect.width - view.x - view.width : view.x - rect.x;
    return reversed ? rect.y + rect.height - view.y - view.height : view.y - rect.y;
}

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
    // Binds rows where they are without measuring, which suits items whose looks changed but not
    // their number or heights.
    UiListSource* source = Source();
    if (!source) return;
    for (auto& [index, row] : shown_)
        if (Object* o = row.Get()) source->Bind(*o, index);
}

glm::vec2 UiListAdapter::PositionFor(int index, bool centred) const {
    if (!scroll || !scroll->content) return glm::vec2(0.0f);
    const int axis = Axis();
    const float start = TopOf(index);
    const float length =
        tops_[std::size_t(index) + 1] - start - (index + 2 < static_cast<int>(tops_.size()) ? spacing : 0.0f);
    const Rect view = scroll->ViewRect(), rect = scroll->ContentRect();
    const float viewLength = horizontal ? view.width : view.height;
    const float contentLength = horizontal ? rect.width : rect.height;
    // How far into the content the view's leading edge should be, as far as the ends let it.
    const float wanted = centred ? start + (length - viewLength) * 0.5f : start - Leading();
    const float furthest = std::max(0.0f, contentLength - viewLength);
    glm::vec2 position = scroll->content->position;
    // The content moves by the difference between the wanted and the present scroll. With a
    // Leading() of 10, an item starting at 55 wants 45; from a scroll of 0 the position changes by
    // -45, or by +45 when reversed.
    position[axis] += (reversed ? 1.0f : -1.0f) * (std::clamp(wanted, 0.0f, furthest) - ScrolledBy());
    return position;
}

void UiListAdapter::ScrollTo(int index) {
    if (!scroll || !scroll->content) return;
    const glm::vec2 position = PositionFor(index, false);
    scroll->StopMovement();
    scroll->SetContentPosition(position);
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
        // A spare may have been destroyed since it was put away; such rows are dropped until a
        // usable one turns up.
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
    const float start = tops_[std::size_t(index)];
    const float gap = index + 1 < static_cast<int>(tops_.size()) - 1 ? spacing : 0.0f;
    const float length = tops_[std::size_t(index) + 1] - start - gap;
    // Anchored along the leading side, spanning the content across the list within the side paddings.
    const float lead = reversed ? 1.0f : 0.0f, sign = reversed ? -1.0f : 1.0f;
    if (horizontal) {
        node.anchorMin = {lead, 0.0f};
        node.anchorMax = {lead, 1.0f};
        node.pivot = {lead, 0.0f};
        node.position = {sign * start, padding.y};
        node.size = {length, -padding.y - padding.w};
    } else {
        node.anchorMin = {0.0f, lead};
        node.anchorMax = {1.0f, lead};
        node.pivot = {0.0f, lead};
        node.position = {padding.x, sign * start};
        // The anchors span the content's width, so this size is relative to it: side paddings of 8
        // and 12 give -20.
        node.size = {-padding.x - padding.z, length};
    }
}

void UiListAdapter::Fill() {
    if (!scroll || !scroll->content || tops_.empty()) return;
    UiNode& content = *scroll->content;
    const int axis = Axis();
    const Rect view = scroll->ViewRect();
    const float viewLength = horizontal ? view.width : view.height;
    // The content is as long as its rows, or the view; a content with stretched anchors keeps its span.
    if (content.anchorMin[axis] == content.anchorMax[axis]) content.size[axis] = std::max(ContentHeight(), viewLength);
    UiListSource* source = Source();
    const int count = source ? static_cast<int>(tops_.size()) - 1 : 0;
    const float scrolled = ScrolledBy();
    // With tops 10, 55, 100 and the end at 160, a scroll of 30, a view of 50 and an overscan of 10
    // give 20 and 90, hence items 0 and 1. The searches leave out the last entry, which is an end
    // and no item.
    const float from = scrolled - overscan, to = scrolled + viewLength + overscan;
    // Items in sight: from the last whose top is above `from` to the last whose top is above `to`.
    int first = static_cast<int>(std::upper_bound(tops_.begin(), tops_.end() - 1, from) - tops_.begin()) - 1;
    first = std::max(first, 0);
    int last = static_cast<int>(std::lower_bound(tops_.begin(), tops_.end() - 1, to) - tops_.begin()) - 1;
    last = std::min(last, count - 1);
    if (viewLength <= 0.0f) last = first - 1;

    // Rows are given back before new ones are taken, so that a row that just left can serve an
    // item that just came in.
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
        // The source is not null here: without one the count is 0, last is at most -1 and the loop
        // does not run.
        source->Bind(row, i);
    }
}

}  // namespace Engine
