/*
 * Compares a language's text tables with the keys the program knows and returns the differences as
 * lines of text. For each key enumeration, CheckTable looks for the expected keys in the table and
 * then for table keys nobody expects. Last come tables whose own name is unknown.
 */
#include "client/data/localization/text_check.h"

#include <set>

#include "platform/base/text_format.h"

namespace Game {

namespace {
void CheckKey(const TextTables::const_iterator& found, bool tableFound, std::string_view table, std::string_view key,
              std::vector<std::string>& faults) {
    const std::string* text = nullptr;
    // Without a table, found is the end iterator and must not be dereferenced.
    if (tableFound) {
        if (auto k = found->second.find(key); k != found->second.end()) text = &k->second;
    }
    const std::string name = std::string(table) + "." + std::string(key);
    if (!text || text->empty()) {
        faults.push_back(name + ": no text");
        return;
    }
    // Texts are formats with up to four arguments; a broken placeholder would show as written.
    if (!Base::TryFormatText(*text, 1, 2, 3, 4)) faults.push_back(name + ": bad placeholder in '" + *text + "'");
}

template <class E>
void CheckTable(const TextTables& tables, std::vector<std::string>& faults) {
    std::string_view table = KeyTableName<E>::table;
    auto found = tables.find(table);
    const bool tableFound = found != tables.end();
    // A set, so a key named by both the enumeration and the layouts is checked once, and faults
    // come out in sorted order.
    std::set<std::string_view> named;
    for (const auto& entry : Base::EnumEntries<E>()) named.insert(entry.name);
    named.insert(kLayoutKeys<E>.begin(), kLayoutKeys<E>.end());
    for (std::string_view key : named) CheckKey(found, tableFound, table, key, faults);
    // A missing table has already given one "no text" line for each expected key.
    if (!tableFound) return;
    for (const auto& [key, text] : found->second) {
        if (!named.contains(key)) faults.push_back(std::string(table) + "." + key + ": no such key");
    }
}
}  // namespace

std::vector<std::string> CheckTextTables(const TextTables& tables) {
    std::vector<std::string> faults;
    CheckTable<ELOru>(tables, faults);
    CheckTable<ELConfig>(tables, faults);
    CheckTable<ELInfoitem>(tables, faults);
    CheckTable<ELZel>(tables, faults);
    CheckTable<ELRud>(tables, faults);
    CheckTable<ELTrask>(tables, faults);
    CheckTable<ELSorl>(tables, faults);
    // Must name the same tables as the calls above; a table added to one place belongs in the
    // other too.
    static const std::set<std::string_view> kTables = {"ELOru", "ELConfig", "ELInfoitem", "ELZel",
                                                       "ELRud", "ELTrask",  "ELSorl"};
    for (const auto& [table, keys] : tables) {
        if (!kTables.contains(table)) faults.push_back(table + ": no such table");
    }
    return faults;
}

}  // namespace Game
