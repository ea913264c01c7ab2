#include "client/data/save/save_recovery.h"

#include <algorithm>

namespace Game {

namespace {

// How the last load of a file went, worst last: whole; from its good copy; with values left at their defaults;
// afresh. The damaged file was kept aside in each case but the first.
enum class Recovery { None, FromGoodCopy, ValuesDropped, Afresh };

Recovery RecoveryOf(const SaveFileBase& file) {
    if (file.RestoredFromGoodCopy()) return Recovery::FromGoodCopy;
    if (file.SetAsidePath().empty()) return Recovery::None;
    return file.DroppedFields().empty() ? Recovery::Afresh : Recovery::ValuesDropped;
}

EDialogType DialogOf(Recovery recovery) {
    switch (recovery) {
        case Recovery::Afresh:
            return EDialogType::DIALOG_836;
        case Recovery::ValuesDropped:
            return EDialogType::DIALOG_835;
        default:
            return EDialogType::DIALOG_834;
    }
}

}  // namespace

std::optional<SaveRecoveryNotice> NoticeOf(std::span<const SaveFileBase* const> files) {
    Recovery worst = Recovery::None;
    std::string names;
    for (const SaveFileBase* file : files) {
        if (!file) continue;
        const Recovery recovery = RecoveryOf(*file);
        if (recovery == Recovery::None) continue;
        worst = std::max(worst, recovery);
        names += (names.empty() ? "" : ", ") + file->LinkData().filename().string();
    }
    if (worst == Recovery::None) return std::nullopt;
    return SaveRecoveryNotice{.dialog = DialogOf(worst), .files = names};
}

}  // namespace Game
