// The menus' recycling list: a component over items of type T, placed on an object with a KorvaneScrollRect,
// that shows a long list while keeping alive only the cells that cover the view and `activePadding` past each
// end. A cell that scrolls out at one end is rebound to the next item and moved to the other end; cells are
// made only to grow the window and destroyed only by a reset reload, so a list of thousands costs a screenful
// of cells. Past either end of the data the window is covered with hidden placeholder cells. A concrete list
// derives a controller (fixing T, and `GetCellSize` when its cells differ in length) and a cell from
// BaseCell<T> that fills its view in `UpdateContent`; `cellObject` is the cell's template. The list runs down
// or sideways, and reversed it starts from the bottom or the right end. `MoveToPoint` glides the content by
// whole default cells and gaps towards an item; a drag stops the glide where it is. Main thread only.
//
// A copy of a list is a new, empty list over the copy's own content.
//
// Positions are in the frame of the content's leading side (the side item 0 starts from), y down as everywhere
// in the interface; every cell hangs from that side, spanning the content across the list.
#pragma once

#include <algorithm>
#include <iterator>
#include <list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "client/common/helper.h"
#include "client/ui_kit/widgets/korvane_scroll_rect.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/time.h"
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

    // The index of the item shown, -1 until the list binds one; out of the data's range on a placeholder.
    int DataIndex() const { return dataIndex; }
    BaseController<T>* Controller() const { return controller.Get(); }
    // Only the first list a cell is given owns it.
    void SetController(BaseController<T>& list) {
        if (!controller) controller = Engine::Ref<BaseController<T>>(list);
    }
    // The items' state changed: the list shows them again where they are.
    void UpdateUI() {
        if (BaseController<T>* list = controller.Get()) list->ReloadDataUI(false);
    }

    // The cell's rectangle in its anchors' frame. An edge set moves the cell along its axis so that the edge
    // lands there and zeroes the other axis's position; Width and Height are the size on an axis whose
    // anchors meet, and a set keeps the other.
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        Node().anchorMin = min;
        Node().anchorMax = max;
    }
    // Insets from the upper and lower anchor lines, the horizontal ones kept.
    void SetOffsetVertical(float top, float bottom) {
        Node().pivot.y = 0.0f;
        Node().position.y = top;
        Node().size.y = -(top + bottom);
    }
    // Insets from the left and right anchor lines, the vertical ones kept.
    void SetOffsetHorizontal(float left, float right) {
        Node().pivot.x = 0.0f;
        Node().position.x = left;
        Node().size.x = -(left + right);
    }
    float Width() const { return Node().size.x; }
    float Height() const { return Node().size.y; }
    void SetWidth(float width) { Node().size.x = width; }
    void SetHeight(float height) { Node().size.y = height; }
    float Left() const { return Node().position.x - Node().pivot.x * Width(); }
    float Top() const { return Node().position.y - Node().pivot.y * Height(); }
    float Right() const { return Left() + Width(); }
    float Bottom() const { return Top() + Height(); }
    void SetLeft(float x) { Place({x + Node().pivot.x * Width(), 0.0f}); }
    void SetRight(float x) { SetLeft(x - Width()); }
    void SetTop(float y) { Place({0.0f, y + Node().pivot.y * Height()}); }
    void SetBottom(float y) { SetTop(y - Height()); }

protected:
    virtual void UpdateContent(const T& item) = 0;

private:
    friend class BaseController<T>;
    Engine::UiNode& Node() const { return Owner().template Require<Engine::UiNode>(); }
    void Place(glm::vec2 position) { Node().position = position; }

    Engine::Ref<BaseController<T>> controller;
    int dataIndex = -1;
};

template <class T>
class BaseController : public Engine::Component {
public:
    Direction scrollDirection = Direction::Vertical;
    bool scrollReverse = false;
    Engine::Ref<Engine::Object> cellObject;
    float defaultCellSize = 200.0f;  // along the list; also the step of MoveToPoint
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

    const std::vector<T>& CellData() const { return cellData; }
    // New items: the list goes back to its leading end and builds its cells afresh.
    void SetCellData(std::vector<T> items) {
        cellData = std::move(items);
        ReloadData(true);
    }
    // True for new items (back to the leading end), false to show changed items where they are.
    void ReloadDataUI(bool isReset) { ReloadData(isReset); }

    // The length of item `index` along the list.
    virtual float GetCellSize(int /*index*/) const { return defaultCellSize; }

    // The layout steps. Sizes the content to the items and either rebuilds the cells from the leading side
    // (`isReset`) or rebinds them in place.
    void ReloadData(bool isReset);
    // A new cell for item `index`, at the tail.
    BaseCell<T>& CreateCell(int index);
    // Binds `cell` to item `index`: sized and shown within the data, hidden (keeping its size) outside it.
    void UpdateCell(BaseCell<T>& cell, int index);
    // Rebinds every cell from the head cell's item on, each closing up behind the one before.
    void UpdateCells();
    // Makes cells at the tail until the window is covered.
    void FillCells();
    // Moves the cells that left the window at one end to the other, by the change of the normalised position.
    void ReuseCells(glm::vec2 scrollVector);
    void MoveCellFirstToLast();
    void MoveCellLastToFirst();
    // The scroll view moved.
    void OnScrolled(glm::vec2 normalizedPosition);

    // Distances along the list from the content's leading side: the window to keep covered, and the cells'.
    float ActiveHeadEdge() const { return Scrolled() - activePadding; }
    float ActiveTailEdge() const { return Scrolled() + ViewLength() + activePadding; }
    float CellsHeadEdge() const { return cells.empty() ? LeadingPadding() : HeadOf(*cells.front()); }
    float CellsTailEdge() const { return cells.empty() ? TrailingPadding() : TailOf(*cells.back()); }

    // The range of items MoveToPoint may glide to, and half the view's height, which a vertical glide adds.
    void InitMove(int min, int max);
    // Glides the content by `indexTo` default cells and gaps (the index held to the InitMove range, 0 to 1
    // before it); a vertical list adds `viewPortSizeAdd` and its two end paddings. A failure leaves the list
    // as it was.
    void MoveToPoint(int indexTo);
    // Glides the content from where it is to `endPoint`.
    void StartLerping(glm::vec2 endPoint);
    bool IsLerping() const { return isLerping; }
    float ViewPortSizeAdd() const { return viewPortSizeAdd; }

    KorvaneScrollRect& ScrollRect() const { return *scrollRect; }
    // The cell that shows item `index` now, or null when none does.
    BaseCell<T>* CellFor(int index) const;
    // Cells made so far: those showing items and the placeholders.
    int CellsMade() const { return static_cast<int>(cells.size()); }

protected:
    // Set up when it starts, so that a list added in code can be given its fields first; items given before
    // then are shown once it has.
    void OnStart() override;
    void OnUpdate() override;

private:
    bool Horizontal() const { return scrollDirection == Direction::Horizontal; }
    float ViewLength() const;
    // How far the view's leading edge has gone into the content.
    float Scrolled() const;
    float LeadingPadding() const;
    float TrailingPadding() const;
    float SizeOf(const BaseCell<T>& cell) const { return Horizontal() ? cell.Width() : cell.Height(); }
    // A cell's leading and trailing edges, from the content's leading side into the list.
    float HeadOf(const BaseCell<T>& cell) const;
    float TailOf(const BaseCell<T>& cell) const;
    void PlaceFirst(BaseCell<T>& cell);
    void PlaceAfter(BaseCell<T>& cell, const BaseCell<T>& last);
    void PlaceBefore(BaseCell<T>& cell, const BaseCell<T>& first);
    void Inset(BaseCell<T>& cell);
    void FitContent();
    [[noreturn]] void ThrowNoProgress() const;

    KorvaneScrollRect* scrollRect = nullptr;
    glm::vec2 scrollPosition{0.0f};
    std::list<BaseCell<T>*> cells;  // head to tail: consecutive items, each placed right after the one before
    std::vector<T> cellData;
    bool isLerping = false;
    glm::vec2 startPosition{0.0f}, endPosition{0.0f};
    double timeStartedLerping = 0.0;
    int minIndex = 0, maxIndex = 1;
    float viewPortSizeAdd = 0.0f;
    float fittedViewLength = -1.0f;
    Engine::Connection scrolled, dragged;

    ENGINE_FIELDS(BaseController, scrollDirection, scrollReverse, cellObject, defaultCellSize, spacing, contentPadding,
                  activePadding, timeTakenDuringLerp)
};

template <class T>
void BaseController<T>::OnStart() {
    auto* view = Owner().template Get<KorvaneScrollRect>();
    if (!view || !view->content || !Owner().template Get<Engine::UiNode>())
        throw std::logic_error("list '" + Owner().Name() + "' has no scroll view with a content");
    if (!cellObject) throw std::logic_error("list '" + Owner().Name() + "' has no cell template");
    if (!cellObject->template Get<BaseCell<T>>())
        throw std::logic_error("the cell template of list '" + Owner().Name() + "' has no cell of its items");
    if (defaultCellSize + spacing <= 0.0f)
        throw std::logic_error("list '" + Owner().Name() + "' needs a default cell and a gap longer than nothing");
    cellObject->SetActive(false);
    scrollRect = view;

    // The content hangs from the leading side, spanning the view across the list.
    const bool horizontal = Horizontal();
    const float lead = scrollReverse ? 1.0f : 0.0f;
    Engine::UiNode& content = *scrollRect->content;
    content.anchorMin = horizontal ? glm::vec2{lead, 0.0f} : glm::vec2{0.0f, lead};
    content.anchorMax = horizontal ? glm::vec2{lead, 1.0f} : glm::vec2{1.0f, lead};
    content.pivot = content.anchorMin;
    content.position = content.size = glm::vec2(0.0f);
    scrollRect->horizontal = horizontal;
    scrollRect->vertical = !horizontal;

    // A copy of a live list comes with copies of its cells, which no list would ever rebind: they go.
    const std::vector<Engine::Object*> copied = content.Owner().Children();
    for (Engine::Object* child : copied) {
        if (!child->template Get<BaseCell<T>>()) continue;
        child->SetActive(false);
        GetScene().Destroy(*child);
    }

    scrolled = scrollRect->valueChanged.Connect(*this, [this](glm::vec2 n) { OnScrolled(n); });
    dragged = scrollRect->OnBeginHandle.Connect(*this, [this] { isLerping = false; });
    ReloadData(true);
}

template <class T>
float BaseController<T>::ViewLength() const {
    const Engine::Rect view = scrollRect->ViewRect();
    return Horizontal() ? view.width : view.height;
}

template <class T>
float BaseController<T>::Scrolled() const {
    const glm::vec2 pos = scrollRect->content->position;
    const float along = Horizontal() ? pos.x : pos.y;
    return scrollReverse ? along : -along;
}

template <class T>
float BaseController<T>::LeadingPadding() const {
    const glm::vec4& p = contentPadding;
    return Horizontal() ? (scrollReverse ? p.z : p.x) : (scrollReverse ? p.w : p.y);
}

template <class T>
float BaseController<T>::TrailingPadding() const {
    const glm::vec4& p = contentPadding;
    return Horizontal() ? (scrollReverse ? p.x : p.z) : (scrollReverse ? p.y : p.w);
}

template <class T>
float BaseController<T>::HeadOf(const BaseCell<T>& cell) const {
    if (Horizontal()) return scrollReverse ? -cell.Right() : cell.Left();
    return scrollReverse ? -cell.Bottom() : cell.Top();
}

template <class T>
float BaseController<T>::TailOf(const BaseCell<T>& cell) const {
    if (Horizontal()) return scrollReverse ? -cell.Left() : cell.Right();
    return scrollReverse ? -cell.Top() : cell.Bottom();
}

template <class T>
void BaseController<T>::PlaceFirst(BaseCell<T>& cell) {
    if (Horizontal())
        scrollReverse ? cell.SetRight(-contentPadding.z) : cell.SetLeft(contentPadding.x);
    else
        scrollReverse ? cell.SetBottom(-contentPadding.w) : cell.SetTop(contentPadding.y);
    Inset(cell);
}

template <class T>
void BaseController<T>::PlaceAfter(BaseCell<T>& cell, const BaseCell<T>& last) {
    if (Horizontal())
        scrollReverse ? cell.SetRight(last.Left() - spacing) : cell.SetLeft(last.Right() + spacing);
    else
        scrollReverse ? cell.SetBottom(last.Top() - spacing) : cell.SetTop(last.Bottom() + spacing);
    Inset(cell);
}

template <class T>
void BaseController<T>::PlaceBefore(BaseCell<T>& cell, const BaseCell<T>& first) {
    if (Horizontal())
        scrollReverse ? cell.SetLeft(first.Right() + spacing) : cell.SetRight(first.Left() - spacing);
    else
        scrollReverse ? cell.SetTop(first.Bottom() + spacing) : cell.SetBottom(first.Top() - spacing);
    Inset(cell);
}

template <class T>
void BaseController<T>::Inset(BaseCell<T>& cell) {
    if (Horizontal())
        cell.SetOffsetVertical(contentPadding.y, contentPadding.w);
    else
        cell.SetOffsetHorizontal(contentPadding.x, contentPadding.z);
}

template <class T>
void BaseController<T>::UpdateCell(BaseCell<T>& cell, int index) {
    cell.dataIndex = index;
    if (index < 0 || index >= static_cast<int>(cellData.size())) {
        cell.SetActive(false);
        return;
    }
    const float size = GetCellSize(index);
    Horizontal() ? cell.SetWidth(size) : cell.SetHeight(size);
    cell.UpdateContent(cellData[static_cast<std::size_t>(index)]);
    cell.SetActive(true);
}

template <class T>
BaseCell<T>& BaseController<T>::CreateCell(int index) {
    Engine::Object& made = GetScene().Instantiate(*cellObject, &scrollRect->content->Owner());
    // Made from the hidden template, the cell is switched on first, so that its creation hooks have run
    // before it is bound; a cell past the data is hidden again at once.
    made.SetActive(true);
    auto* cell = made.template Get<BaseCell<T>>();
    if (!cell) throw std::logic_error("a cell of list '" + Owner().Name() + "' lost its cell component");
    cell->SetController(*this);
    const glm::vec2 anchorMin = scrollRect->content->anchorMin, anchorMax = scrollRect->content->anchorMax;
    cell->SetAnchors(anchorMin, anchorMax);
    cell->Node().pivot = glm::vec2(0.0f);
    // A placeholder past the data is as long as a default cell until it shows an item.
    Horizontal() ? cell->SetWidth(defaultCellSize) : cell->SetHeight(defaultCellSize);
    UpdateCell(*cell, index);
    if (cells.empty())
        PlaceFirst(*cell);
    else
        PlaceAfter(*cell, *cells.back());
    cells.push_back(cell);
    return *cell;
}

template <class T>
void BaseController<T>::FillCells() {
    if (cells.empty()) CreateCell(0);
    while (ActiveTailEdge() >= CellsTailEdge() + spacing) {
        const float tail = CellsTailEdge();
        CreateCell(cells.back()->dataIndex + 1);
        if (CellsTailEdge() <= tail) ThrowNoProgress();
    }
}

template <class T>
void BaseController<T>::ReuseCells(glm::vec2 scrollVector) {
    if (cells.empty()) return;
    if (scrollReverse) scrollVector = -scrollVector;
    const float towardsEnd = Horizontal() ? scrollVector.x : -scrollVector.y;
    // A hidden placeholder is measured by the size it kept: it has no item to ask about.
    if (towardsEnd > 0.0f) {
        while (ActiveHeadEdge() >= CellsHeadEdge() + SizeOf(*cells.front())) {
            const float head = CellsHeadEdge();
            MoveCellFirstToLast();
            if (CellsHeadEdge() <= head) ThrowNoProgress();
        }
    } else if (towardsEnd < 0.0f) {
        while (ActiveTailEdge() <= CellsTailEdge() - SizeOf(*cells.back())) {
            const float tail = CellsTailEdge();
            MoveCellLastToFirst();
            if (CellsTailEdge() >= tail) ThrowNoProgress();
        }
    }
}

template <class T>
void BaseController<T>::MoveCellFirstToLast() {
    if (cells.empty()) return;
    BaseCell<T>& cell = *cells.front();
    UpdateCell(cell, cells.back()->dataIndex + 1);
    PlaceAfter(cell, *cells.back());
    cells.splice(cells.end(), cells, cells.begin());
}

template <class T>
void BaseController<T>::MoveCellLastToFirst() {
    if (cells.empty()) return;
    BaseCell<T>& cell = *cells.back();
    UpdateCell(cell, cells.front()->dataIndex - 1);
    PlaceBefore(cell, *cells.front());
    cells.splice(cells.begin(), cells, std::prev(cells.end()));
}

template <class T>
void BaseController<T>::OnScrolled(glm::vec2 normalizedPosition) {
    ReuseCells(normalizedPosition - scrollPosition);
    FillCells();
    scrollPosition = normalizedPosition;
}

template <class T>
void BaseController<T>::FitContent() {
    float total = 0.0f;
    for (int i = 0; i < static_cast<int>(cellData.size()); ++i) total += GetCellSize(i);
    if (!cellData.empty()) total += spacing * static_cast<float>(cellData.size() - 1);
    fittedViewLength = ViewLength();
    const float length = std::max(total + LeadingPadding() + TrailingPadding(), fittedViewLength);
    (Horizontal() ? scrollRect->content->size.x : scrollRect->content->size.y) = length;
}

template <class T>
void BaseController<T>::ReloadData(bool isReset) {
    if (!scrollRect) return;
    FitContent();
    if (!isReset) {
        UpdateCells();
        FillCells();
        return;
    }
    for (BaseCell<T>* cell : cells) {
        cell->SetActive(false);
        GetScene().Destroy(cell->Owner());
    }
    cells.clear();
    isLerping = false;
    scrollRect->StopMovement();
    scrollRect->SetContentPosition(glm::vec2(0.0f));
    scrollRect->valueChanged.Emit(scrollRect->NormalizedPosition());
}

template <class T>
void BaseController<T>::UpdateCells() {
    if (cells.empty()) return;
    auto it = cells.begin();
    UpdateCell(**it, (*it)->dataIndex);
    for (auto previous = it++; it != cells.end(); previous = it++) {
        UpdateCell(**it, (*previous)->dataIndex + 1);
        PlaceAfter(**it, **previous);
    }
}

template <class T>
BaseCell<T>* BaseController<T>::CellFor(int index) const {
    if (index < 0 || index >= static_cast<int>(cellData.size())) return nullptr;
    for (BaseCell<T>* cell : cells)
        if (cell->dataIndex == index) return cell;
    return nullptr;
}

template <class T>
void BaseController<T>::InitMove(int min, int max) {
    minIndex = min;
    maxIndex = max;
    if (scrollRect) viewPortSizeAdd = scrollRect->ViewRect().height / 2.0f;
}

template <class T>
void BaseController<T>::MoveToPoint(int indexTo) {
    try {
        if (!scrollRect) return;
        scrollRect->StopMovement();
        glm::vec2 target = scrollRect->content->position;
        const float i = static_cast<float>(std::min(std::max(indexTo, minIndex), maxIndex));
        const float into = defaultCellSize * i + spacing * i;
        // Into the list is up the screen from a bottom end and right from a right end.
        const float sign = scrollReverse ? 1.0f : -1.0f;
        if (Horizontal())
            target.x = sign * into;
        else
            target.y = sign * (viewPortSizeAdd + into + contentPadding.y + contentPadding.w);
        StartLerping(target);
    } catch (const std::exception& e) {
        CommonLog::LogError(e.what());
    }
}

template <class T>
void BaseController<T>::StartLerping(glm::vec2 endPoint) {
    if (!scrollRect) return;
    isLerping = true;
    timeStartedLerping = GetTime().GameTime();
    startPosition = scrollRect->content->position;
    endPosition = endPoint;
}

template <class T>
void BaseController<T>::OnUpdate() {
    if (!scrollRect) return;
    // A view that changed its size (a first layout, a turned phone) is covered anew.
    if (ViewLength() != fittedViewLength) {
        FitContent();
        FillCells();
    }
    if (!isLerping) return;
    const float t = static_cast<float>((GetTime().GameTime() - timeStartedLerping) / timeTakenDuringLerp * 1.2);
    scrollRect->SetContentPosition(glm::mix(startPosition, endPosition, std::clamp(t, 0.0f, 1.0f)));
    if (t >= 1.0f) isLerping = false;
}

template <class T>
void BaseController<T>::ThrowNoProgress() const {
    throw std::logic_error("list '" + Owner().Name() + "' has a cell that, with its gap, is no longer than nothing");
}

}  // namespace Game
