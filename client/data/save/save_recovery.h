// What the player is told once the menu is up when save files were damaged at the start of the run: one dialog
// for the worst case among them (a file started afresh, then one with values left at their defaults, then one
// that went on from its last good copy), naming every file it is about. Nothing when every file loaded whole.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "client/data/localization/dialog_data.h"
#include "client/data/save/save_file.h"

namespace Game {

struct SaveRecoveryNotice {
    EDialogType dialog = EDialogType::DIALOG_834;
    std::string files;  // the files' names, joined by ", "
};

std::optional<SaveRecoveryNotice> NoticeOf(std::span<const SaveFileBase* const> files);

}  // namespace Game
