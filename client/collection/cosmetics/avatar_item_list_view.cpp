/*
 * Shows a flat vector of items as rows of cells in a scroll whose own data is nothing but row
 * numbers. Creation prepares the row template, AddCells fills it, and the start checks it and
 * hands over the first row numbers, so the cells must be in place by then. When a row is told to
 * update it calls Bind here, and Bind fills its cells from data_.
 */
#include "client/collection/cosmetics/avatar_item_list_view.h"

#include <numeric>
#include <stdexcept>

#include "client/collection/cosmetics/avatar_item_view.h"
#include "platform/engine/scene/object.h"

namespace Game {

void AvatarItemRow::UpdateContent(const int& row) {
    if (list) list->Bind(Owner(), row);
}

void AvatarItemListView::OnCreated() {
    if (cellsPerRow < 1) throw std::logic_error("a cosmetics list wants at least one cell a row");
    rowTemplate->SetActive(false);
    rowTemplate->Add<AvatarItemRow>().list = this;
    rows_ = &scroll->Owner().Add<AvatarItemRows>();
    rows_->cellObject = rowTemplate;
    rows_->defaultCellSize = rowHeight;
    rows_->spacing = spacing;
}

void AvatarItemListView::AddCells(const std::function<Engine::Object&(Engine::Object& row)>& makeCell) {
    if (isStarted) throw std::logic_error("the cells of a cosmetics list are made before it starts");
    for (int i = 0; i < cellsPerRow; ++i) {
        Engine::Object& cell = makeCell(*rowTemplate);
        if (!cell.Get<AvatarItemView>()) throw std::logic_error("a cosmetics list cell has no AvatarItemView");
    }
}

void AvatarItemListView::OnStart() {
    // Bind takes the number of cells it finds as the row width while RowCount and CellFor use
    // cellsPerRow, so the two must agree.
    if (static_cast<int>(CellsOf(*rowTemplate).size()) != cellsPerRow)
        throw std::logic_error("a cosmetics list started before its cells were made");
    isStarted = true;
    data_ = std::move(tempData);
    tempData.clear();
    ShowRows();
}

void AvatarItemListView::SetData(const std::vector<ProfileItemEntity>& items) {
    if (!isStarted) {
        tempData = items;
        return;
    }
    // Taken before data_ changes, as RowCount reads it.
    const int rowsBefore = RowCount();
    data_ = items;
    if (RowCount() == rowsBefore)
        rows_->ReloadDataUI(false);
    else
        ShowRows();
}

// Rounds up: 9 items at 4 a row give (9 + 3) / 4 = 3 rows, and no items give none.
int AvatarItemListView::RowCount() const { return (ItemCount() + cellsPerRow - 1) / cellsPerRow; }

// The list's items are the row numbers; the rows read their items from here.
void AvatarItemListView::ShowRows() {
    std::vector<int> rows(static_cast<std::size_t>(RowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    rows_->SetCellData(std::move(rows));
}

std::vector<AvatarItemView*> AvatarItemListView::CellsOf(Engine::Object& row) const {
    std::vector<AvatarItemView*> cells;
    for (Engine::Object* child : row.Children())
        if (auto* cell = child->Get<AvatarItemView>()) cells.push_back(cell);
    return cells;
}

void AvatarItemListView::Bind(Engine::Object& rowObject, int row) const {
    const std::vector<AvatarItemView*> cells = CellsOf(rowObject);
    for (size_t i = 0; i < cells.size(); ++i) {
        const size_t item = static_cast<size_t>(row) * cells.size() + i;
        // With 9 items at 4 a row, cell 0 of row 2 takes item 8 and cell 1 would take item 9, so
        // it is hidden. Without a controller the whole row is hidden.
        const bool shown = item < data_.size() && controller_;
        cells[i]->Owner().SetActive(shown);
        if (!shown) continue;
        cells[i]->SetData(data_[item], *controller_);
        // Comes after SetData, which would clear a highlight set by the mark.
        controller_->MarkCell(*cells[i]);
    }
}

AvatarItemView* AvatarItemListView::CellFor(int index) const {
    if (!rows_ || index < 0 || index >= ItemCount()) return nullptr;
    BaseCell<int>* row = rows_->CellFor(index / cellsPerRow);
    if (!row) return nullptr;
    const std::vector<AvatarItemView*> cells = CellsOf(row->Owner());
    return cells[static_cast<size_t>(index % cellsPerRow)];
}

}  // namespace Game
