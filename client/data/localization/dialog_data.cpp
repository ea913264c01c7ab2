/*
 * Finds dialogs by id, splits their captions, fills in their placeholders and checks a whole table
 * against the enumeration. Lookups go through positions recorded by InitDic, so it has to run
 * again after the rows change. The check walks the rows themselves and needs no index.
 */
#include "client/data/localization/dialog_data.h"

#include <set>

#include "platform/base/log.h"

namespace Game {

void DialogEntity::InitDic() {
    dicParams.clear();
    for (std::size_t i = 0; i < dialogs.size(); ++i) dicParams.try_emplace(dialogs[i].dialogId, i);
}

DialogDataModel DialogEntity::GetData(std::string_view dialogId) const {
    auto found = dicParams.find(dialogId);
    // The bounds test turns a position left over from a longer row list into a miss instead of a
    // read past the end.
    if (found != dicParams.end() && found->second < dialogs.size()) return dialogs[found->second];
    Base::Log::Error("No This dialog data with id {}", dialogId);
    DialogDataModel empty;
    empty.isLocalize = 0;
    return empty;
}

// An empty piece (two underscores together, or one at an end) is no caption.
std::vector<std::string> DialogDataModel::GetButtons() const {
    std::vector<std::string> captions;
    std::size_t from = 0;
    // With "Yes_No" the first pass takes "Yes" and moves to 4, the second finds no underscore and
    // takes "No". After a trailing underscore the start equals the size, which find accepts, and
    // the pass adds nothing.
    while (from <= button.size()) {
        const std::size_t at = button.find('_', from);
        const std::size_t end = at == std::string::npos ? button.size() : at;
        if (end > from) captions.push_back(button.substr(from, end - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return captions;
}

std::string FillParameters(std::string content, const std::vector<std::string>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted value, so a value that itself contains "{0}"
        // cannot make the loop endless.
        for (std::size_t at = content.find(placeholder); at != std::string::npos;
             at = content.find(placeholder, at + params[i].size())) {
            content.replace(at, placeholder.size(), params[i]);
        }
    }
    return content;
}

std::vector<std::string> CheckDialogTable(const DialogEntity& table) {
    std::vector<std::string> faults;
    std::set<std::string> named;
    for (const auto& entry : Base::EnumEntries<EDialogType>()) named.insert(std::string(entry.name));
    std::set<std::string> seen;
    for (const DialogDataModel& row : table.dialogs) {
        const std::string& id = row.dialogId;
        if (!named.contains(id)) faults.push_back(id + ": no such dialog");
        // Unknown ids are recorded too, so a repeated one is reported for both reasons.
        if (!seen.insert(id).second) faults.push_back(id + ": given twice");
        if (row.title.empty()) faults.push_back(id + ": no title");
        if (row.content.empty()) faults.push_back(id + ": no text");
        const std::size_t buttons = row.GetButtons().size();
        if (buttons < 1 || buttons > 2)
            faults.push_back(id + ": needs one or two button captions, has " + std::to_string(buttons));
        for (std::size_t at = row.content.find('{'); at != std::string::npos; at = row.content.find('{', at + 1)) {
            const std::size_t close = row.content.find('}', at);
            // An unclosed brace counts as empty and so fails the test below, as does "{10}", whose
            // inside has two characters.
            const std::string inside = close == std::string::npos ? "" : row.content.substr(at + 1, close - at - 1);
            if (inside.size() != 1 || inside[0] < '0' || inside[0] > '3') {
                faults.push_back(id + ": bad placeholder in '" + row.content + "'");
                // One bad placeholder is enough: the message already quotes the whole text.
                break;
            }
        }
    }
    for (const std::string& id : named) {
        if (!seen.contains(id)) faults.push_back(id + ": no row");
    }
    return faults;
}

}  // namespace Game
