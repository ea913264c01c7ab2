#include "client/match/room/region_selection.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "client/match/room/region_manager.h"

namespace Game {
namespace {

// Whether a caption or option names the region: its first word is the region's name, in any case. A plain
// "contains" would put the ping of "us" on "usw" and that of "ru" on "rue".
bool Names(const std::string& text, const std::string& name) {
    std::string word = text.substr(0, text.find(' '));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word == name;
}

}  // namespace

void RegionSelectionManager::OnLatencyValueChanged(Realtime::RegionCode code, int32_t ms) {
    if (!regionDropdown || regionDropdown->options.empty()) return;
    Engine::UiDropdown& dropdown = *regionDropdown;
    const std::string name(Realtime::RegionName(code));
    const std::string text = SetPingColor(ms, code);
    // The caption is the chosen option's text.
    if (Names(dropdown.Caption(), name)) dropdown.options[static_cast<size_t>(dropdown.Value())] = text;
    for (std::string& option : dropdown.options)
        if (Names(option, name)) {
            option = text;
            break;
        }
}

}  // namespace Game
