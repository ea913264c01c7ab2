// The menus' recycling list: a component over items of type T, placed on an object with a KorvaneScrollRect,
// that shows a long list while keeping alive only the cells that cover the view and `activePadding` past each
// end. Cells that scroll out are rebound to the items coming in (the engine's list adapter does the
// recycling), so a list of thousands costs a screenful of cells. A concrete list derives a controller (fixing
// T, and `GetCellSize` when its cells differ in length) and a cell from BaseCell<T> that fills its view in
// `UpdateContent`; `cellObject` is the cell's template. The list runs down or sideways, and reversed it starts
// from the bottom or the right end. `MoveToPoint` glides the list until an item stands at the leading edge of
// the view, as far as the ends allow, counting every item as `defaultCellSize` long; a drag stops the glide
// where it is. Main thread only.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "client/ui/framework/korvane_scroll_rect.h"
#include "platform/engine/core/report.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/scroll/ui_list_adapter.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

enum class Direction { Vertical = 0, Horizontal = 1 };

template <class T>
class BaseController;

template <class T>
class BaseCell : public Engine::Component {
public:
    BaseCell() = default;
    // A copy of the template belongs to no list yet and shows nothing.
    BaseCell(const BaseCell& other) : Engine::Component(other) {}

    // The index of the item shown, -1 until the list binds one.
    int DataIndex() const { return dataIndex_; }
    BaseController<T>* Controller() const { return controller_; }
    // Only the first list a cell is given owns it.
    void SetController(BaseController<T>& controller) {
        if (!controller_) controller_ = &controller;
    }
    // The items' state changed: the list shows them again where they are.
    void UpdateUI() {
        if (controller_) controller_->ReloadDataUI(false);
    }

protected:
    virtual void UpdateContent(const T& item) = 0;

private:
    friend class BaseController<T>;
    BaseController<T>* controller_ = nullptr;
    int dataIndex_ = -1;
};

template <class T>
class BaseController : public Engine::Component, private Engine::UiListSource {
public:
    Direction scrollDirection = Direction::Vertical;
    bool scrollReverse = false;
    Engine::Ref<Engine::Object> cellObject;
    float defaultCellSize = 200.0f;  // along the list
    float spacing = 20.0f;
    glm::vec4 contentPadding{0.0f};  // left, top, right, bottom
    float activePadding = 0.0f;
    float timeTakenDuringLerp = 1.0f;  // a glide lasts this over 1.2 seconds of game time

    BaseController() = default;
    // A copy is a new, empty list.
    BaseController(const BaseController& other)
        : Engine::Component(other),
          scrollDirection(other.scrollDirection),
          scrollReverse(other.scrollReverse),
          cellObject(other.cellObject),
          defaultCellSize(other.defaultCellSize),
          spacing(other.spacing),
          contentPadding(other.contentPadding),
          activePadding(other.activePadding),
          timeTakenDuringLerp(other.timeTakenDuringLerp) {}

    const std::vector<T>& CellData() const { return cellData_; }
    // New items: the list goes back to its leading end.
    void SetCellData(std::vector<T> items) {
        cellData_ = std::move(items);
        ReloadData(true);
    }
    // True for new items (back to the leading end), false to show changed items where they are.
    void ReloadDataUI(bool isReset) { ReloadData(isReset); }

    // The range of items MoveToPoint may glide to.
    void InitMove(int min, int max) {
        minIndex_ = min;
        maxIndex_ = max;
    }
    // Glides the list by `indexTo` steps of a default cell and a gap (the index held to the InitMove range, 0 to
    // 1 before it); a vertical list adds its two end paddings. A failure leaves the list as it was.
    void MoveToPoint(int indexTo);
    // Glides the content from where it is to `endPoint`.
    void StartLerping(glm::vec2 endPoint);
    bool IsLerping() const { return isLerping_; }

    // The length of item `index` along the list.
    virtual float GetCellSize(int /*index*/) const { return defaultCellSize; }

    KorvaneScrollRect& ScrollRect() const { return *scrollRect_; }
    // The cell that shows item `index` now, or null when it is out of sight.
    BaseCell<T>* CellFor(int index) const {
        Engine::Object* row = adapter_ ? adapter_->RowFor(index) : nullptr;
        return row ? row->Get<BaseCell<T>>() : nullptr;
    }
    // Cells made so far: those showing items and those waiting to.
    int CellsMade() const { return adapter_ ? adapter_->RowsMade() : 0; }

protected:
    // Set up when it starts, so that a list added in code can be given its fields first; items given before
    // then are shown once it has.
    void OnStart() override;
    void OnUpdate() override;

private:
    void ReloadData(bool isReset);
    int Count() const override { return static_cast<int>(cellData_.size()); }
    float Height(int index) const override { return GetCellSize(index); }
    void Bind(Engine::Object& row, int index) override;

    KorvaneScrollRect* scrollRect_ = nullptr;
    Engine::UiListAdapter* adapter_ = nullptr;
    std::vector<T> cellData_;
    bool isLerping_ = false;
    glm::vec2 startPosition_{0.0f}, endPosition_{0.0f};
    double timeStartedLerping_ = 0.0;
    int minIndex_ = 0, maxIndex_ = 1;
    Engine::Connection dragged_;

    ENGINE_FIELDS(BaseController, scrollDirection, scrollReverse, cellObject, defaultCellSize, spacing, contentPadding,
                  activePadding, timeTakenDuringLerp)
};

template <class T>
void BaseController<T>::OnStart() {
    scrollRect_ = Owner().template Get<KorvaneScrollRect>();
    if (!scrollRect_ || !scrollRect_->content)
        throw std::logic_error("list '" + Owner().Name() + "' has no scroll view with a content");
    if (!cellObject) throw std::logic_error("list '" + Owner().Name() + "' has no cell template");
    if (!cellObject->template Get<BaseCell<T>>())
        throw std::logic_error("the cell template of list '" + Owner().Name() + "' has no cell of its items");
    cellObject->SetActive(false);

    // The content hangs from the leading side, spanning the view across the list.
    const bool horizontal = scrollDirection == Direction::Horizontal;
    const float lead = scrollReverse ? 1.0f : 0.0f;
    Engine::UiNode& content = *scrollRect_->content;
    content.anchorMin = horizontal ? glm::vec2{lead, 0.0f} : glm::vec2{0.0f, lead};
    content.anchorMax = horizontal ? glm::vec2{lead, 1.0f} : glm::vec2{1.0f, lead};
    content.pivot = content.anchorMin;
    content.position = content.size = glm::vec2(0.0f);
    scrollRect_->horizontal = horizontal;
    scrollRect_->vertical = !horizontal;

    // A copied list brings its adapter along, without rows or source.
    adapter_ = Owner().template Get<Engine::UiListAdapter>();
    if (!adapter_) adapter_ = &Owner().template Add<Engine::UiListAdapter>();
    adapter_->scroll = Engine::Ref<Engine::UiScrollView>(*scrollRect_);
    adapter_->rowTemplate = cellObject;
    adapter_->spacing = spacing;
    adapter_->padding = contentPadding;
    adapter_->overscan = activePadding;
    adapter_->horizontal = horizontal;
    adapter_->reversed = scrollReverse;
    adapter_->SetSource(*this, *this);
    dragged_ = scrollRect_->beginDrag.Connect(*this, [this] { isLerping_ = false; });
}

template <class T>
void BaseController<T>::ReloadData(bool isReset) {
    if (!adapter_) return;
    adapter_->Reload();
    if (!isReset) return;
    isLerping_ = false;
    scrollRect_->StopMovement();
    scrollRect_->SetContentPosition(glm::vec2(0.0f));
}

template <class T>
void BaseController<T>::Bind(Engine::Object& row, int index) {
    auto* cell = row.template Get<BaseCell<T>>();
    if (!cell) throw std::logic_error("a cell of list '" + Owner().Name() + "' lost its cell component");
    cell->SetController(*this);
    cell->dataIndex_ = index;
    cell->UpdateContent(cellData_[static_cast<std::size_t>(index)]);
}

template <class T>
void BaseController<T>::MoveToPoint(int indexTo) {
    Engine::Guarded("list '" + Owner().Name() + "' gliding to an item", [&] {
        if (!adapter_ || cellData_.empty()) return;
        scrollRect_->StopMovement();
        const int index = std::min(std::max(indexTo, minIndex_), maxIndex_);
        const bool horizontal = scrollDirection == Direction::Horizontal;
        float offset = (defaultCellSize + spacing) * static_cast<float>(index);
        if (!horizontal) offset += contentPadding.y + contentPadding.w;
        const Engine::Rect view = scrollRect_->ViewRect(), content = scrollRect_->ContentRect();
        const float furthest = std::max(0.0f, horizontal ? content.width - view.width : content.height - view.height);
        // From the leading end, into the list.
        glm::vec2 end = adapter_->PositionFor(0, false);
        end[horizontal ? 0 : 1] += (scrollReverse ? 1.0f : -1.0f) * std::clamp(offset, 0.0f, furthest);
        StartLerping(end);
    });
}

template <class T>
void BaseController<T>::StartLerping(glm::vec2 endPoint) {
    if (!scrollRect_) return;
    isLerping_ = true;
    timeStartedLerping_ = GetTime().GameTime();
    startPosition_ = scrollRect_->content->position;
    endPosition_ = endPoint;
}

template <class T>
void BaseController<T>::OnUpdate() {
    if (!isLerping_ || !scrollRect_->content) return;
    const float t = static_cast<float>((GetTime().GameTime() - timeStartedLerping_) / timeTakenDuringLerp * 1.2);
    scrollRect_->SetContentPosition(glm::mix(startPosition_, endPosition_, std::clamp(t, 0.0f, 1.0f)));
    if (t >= 1.0f) isLerping_ = false;
}

}  // namespace Game
