// The check of a language's texts against the key enumerations and the layouts' own keys: every key has a
// non-empty text, no table holds a key that neither names (a misspelt key would never be shown), and every
// placeholder is well formed.
// The content check runs it over each shipped language.
#pragma once

#include <string>
#include <vector>

#include "client/data/localization/localization_mgr.h"

namespace Game {

// One line per fault, naming table and key; empty when the texts are complete.
std::vector<std::string> CheckTextTables(const TextTables& tables);

}  // namespace Game
