// A long list on a scroll view with only the rows in sight alive: rows of varying length, stacked from the
// leading side of the content (the top, or the bottom, left or right end), are made from one template, and a
// row that scrolls out is switched off and rebound to the next item coming into view, so that a list of
// thousands costs a screenful of objects. The data comes from a UiListSource: how many items, how long each
// is along the list, and how to show item i on a row. The source must outlive the adapter, or go with the
// object it is given with. The content is kept at least as long as the view, so that a reversed list of a
// few items sits at its leading end.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"

namespace Engine {

class Object;
class UiScrollView;

// On every row the adapter makes: the item it shows now (for a row's buttons to know what they act on).
class UiListRow : public Component {
public:
    int index = -1;
};

class UiListSource {
public:
    virtual ~UiListSource() = default;
    virtual int Count() const = 0;
    virtual float Height(int index) const = 0;  // along the list: a width when it runs sideways
    // Shows item `index` on `row`, a copy of the template that may have shown another item before.
    virtual void Bind(Object& row, int index) = 0;
};

class UiListAdapter : public Component {
public:
    Ref<UiScrollView> scroll;  // its content holds the rows
    Ref<Object> rowTemplate;   // with a UiNode; its anchors are overridden to span the content across the list
    float spacing = 0.0f;
    glm::vec4 padding{0.0f};  // left, top, right, bottom
    float overscan = 0.0f;    // canvas units kept alive past each edge of the view
    bool horizontal = false;  // the items run left to right instead of top to bottom
    bool reversed = false;    // item 0 at the bottom (or the right end) and the list grows back from there

    UiListAdapter() = default;
    // A copy is a new list with no rows and no source.
    UiListAdapter(const UiListAdapter& other);

    // The source stays in use while `owner` lives (the source itself, when it is tracked).
    void SetSource(UiListSource& source, const Tracked& owner);
    // Reads the count and heights again, rebinds every row in sight and keeps the scroll offset.
    void Reload();
    // Rebinds the rows in sight, for items whose look changed but not their height.
    void RefreshShown();
    // Scrolls so that item `index` is at the leading side (as far as the list's end allows).
    void ScrollTo(int index);
    // The content's position that shows item `index` at the leading side (below its padding) or centred in
    // the view, as far as the list's ends allow; across the list the position stays as it is.
    glm::vec2 PositionFor(int index, bool centred) const;

    // The item a row shows now, or -1; the row showing an item, or null.
    Object* RowFor(int index) const;
    int RowsAlive() const { return static_cast<int>(shown_.size()); }
    int RowsMade() const { return static_cast<int>(shown_.size() + spare_.size()); }
    // Start of item `index` from the content's leading side, and the whole length of the rows.
    float TopOf(int index) const;
    float ContentHeight() const;
    // How far the view's leading edge has scrolled into the content.
    float ScrolledBy() const;

    // Fits the rows to the current scroll offset; the scroll view's moves call it too.
    void Fill();

protected:
    void OnStart() override;
    void OnUpdate() override { Fill(); }
    void OnDestroyed() override;

private:
    UiListSource* Source() const;
    void Measure();
    Object& TakeRow();
    void Place(Object& row, int index);
    int Axis() const { return horizontal ? 0 : 1; }
    float Leading() const {
        return horizontal ? (reversed ? padding.z : padding.x) : (reversed ? padding.w : padding.y);
    }
    float Trailing() const {
        return horizontal ? (reversed ? padding.x : padding.z) : (reversed ? padding.y : padding.w);
    }

    UiListSource* source_ = nullptr;
    std::shared_ptr<Detail::Anchor> sourceOwner_;
    std::vector<float> tops_;  // tops_[i] is item i's top; one more entry for the end
    std::map<int, Ref<Object>> shown_;
    std::vector<Ref<Object>> spare_;
    Connection moved_;

    ENGINE_FIELDS(UiListAdapter, scroll, rowTemplate, spacing, padding, overscan, horizontal, reversed)
};

}  // namespace Engine
