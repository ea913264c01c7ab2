// The recycling list of a cosmetics picker: rows of cells (AvatarItemView) over a scroll view, with only the
// rows in sight alive. Data given before the list has started waits and is shown when it starts; data given
// after replaces what it shows (in place while the number of rows stays, else from the top). The cells are
// layouts of their own, put into the row template before the list starts; the list fills them through the
// picker that owns it.
#pragma once

#include <functional>
#include <vector>

#include "client/data/config/avatar_configs.h"
#include "client/ui_kit/screens/base_controller.h"
#include "client/ui_kit/widgets/korvane_scroll_rect.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/ref.h"

namespace Game {

class AvatarItemListView;
class AvatarItemView;
class ListAvatarsController;

// One row of the list: the cells of the items from row x cellsPerRow on.
class AvatarItemRow : public BaseCell<int> {
public:
    const AvatarItemListView* list = nullptr;

protected:
    void UpdateContent(const int& row) override;
};

class AvatarItemRows : public BaseController<int> {};

class AvatarItemListView : public Engine::Component {
public:
    // The picker whose table and player the cells show, and who previews a tapped cell; it must outlive the list.
    void SetController(ListAvatarsController& controller) { controller_ = &controller; }
    void SetData(const std::vector<ProfileItemEntity>& items);
    // Fills the row template with `cellsPerRow` cells, each made by `makeCell` under the row it is given.
    void AddCells(const std::function<Engine::Object&(Engine::Object& row)>& makeCell);

    bool IsStarted() const { return isStarted; }
    int ItemCount() const { return static_cast<int>(data_.size()); }
    // The cell that shows an item now, or null when its row is out of sight.
    AvatarItemView* CellFor(int index) const;
    // Shows row `row` of the items on `rowObject`.
    void Bind(Engine::Object& rowObject, int row) const;

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    int RowCount() const;
    void ShowRows();
    std::vector<AvatarItemView*> CellsOf(Engine::Object& row) const;

    // The rows' template holds the cells of one row, side by side.
    Engine::Ref<KorvaneScrollRect> scroll;
    Engine::Ref<Engine::Object> rowTemplate;
    float rowHeight = 216.0f;
    float spacing = 12.0f;
    int cellsPerRow = 4;
    ENGINE_FIELDS(AvatarItemListView, scroll, rowTemplate, rowHeight, spacing, cellsPerRow)

    AvatarItemRows* rows_ = nullptr;
    ListAvatarsController* controller_ = nullptr;
    bool isStarted = false;
    std::vector<ProfileItemEntity> tempData;
    std::vector<ProfileItemEntity> data_;
};

}  // namespace Game
