#include "client/collection/cosmetics/avatar_item_list_view.h"

#include <stdexcept>

#include "client/collection/cosmetics/avatar_item_view.h"
#include "platform/engine/scene/object.h"

namespace Game {

void AvatarItemListView::OnCreated() {
    if (cellsPerRow < 1) throw std::logic_error("a cosmetics list wants at least one cell a row");
    rowTemplate->SetActive(false);
    adapter_ = &Owner().Add<Engine::UiListAdapter>();
    adapter_->scroll = scroll;
    adapter_->rowTemplate = rowTemplate;
    adapter_->spacing = spacing;
}

void AvatarItemListView::AddCells(const std::function<Engine::Object&(Engine::Object& row)>& makeCell) {
    if (isStarted) throw std::logic_error("the cells of a cosmetics list are made before it starts");
    for (int i = 0; i < cellsPerRow; ++i) {
        Engine::Object& cell = makeCell(*rowTemplate);
        if (!cell.Get<AvatarItemView>()) throw std::logic_error("a cosmetics list cell has no AvatarItemView");
    }
}

void AvatarItemListView::OnStart() {
    if (static_cast<int>(CellsOf(*rowTemplate).size()) != cellsPerRow)
        throw std::logic_error("a cosmetics list started before its cells were made");
    isStarted = true;
    data_ = std::move(tempData);
    tempData.clear();
    adapter_->SetSource(*this, *this);
}

void AvatarItemListView::SetData(const std::vector<ProfileItemEntity>& items) {
    if (!isStarted) {
        tempData = items;
        return;
    }
    data_ = items;
    adapter_->Reload();
}

int AvatarItemListView::Count() const { return (ItemCount() + cellsPerRow - 1) / cellsPerRow; }

float AvatarItemListView::Height(int) const { return rowHeight; }

std::vector<AvatarItemView*> AvatarItemListView::CellsOf(Engine::Object& row) const {
    std::vector<AvatarItemView*> cells;
    for (Engine::Object* child : row.Children())
        if (auto* cell = child->Get<AvatarItemView>()) cells.push_back(cell);
    return cells;
}

void AvatarItemListView::Bind(Engine::Object& row, int index) {
    const std::vector<AvatarItemView*> cells = CellsOf(row);
    for (size_t i = 0; i < cells.size(); ++i) {
        const size_t item = static_cast<size_t>(index) * cells.size() + i;
        const bool shown = item < data_.size() && controller_;
        cells[i]->Owner().SetActive(shown);
        if (shown) cells[i]->SetData(data_[item], *controller_);
    }
}

AvatarItemView* AvatarItemListView::CellFor(int index) const {
    if (!adapter_ || index < 0 || index >= ItemCount()) return nullptr;
    Engine::Object* row = adapter_->RowFor(index / cellsPerRow);
    if (!row) return nullptr;
    const std::vector<AvatarItemView*> cells = CellsOf(*row);
    return cells[static_cast<size_t>(index % cellsPerRow)];
}

}  // namespace Game
