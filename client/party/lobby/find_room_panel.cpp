/*
 * Passes the typed room name to onFindEvent and turns the answer into a status text or the closing
 * of the panel. Input and status are cleared at each showing, so nothing of an earlier search
 * remains.
 */
#include "client/party/lobby/find_room_panel.h"

#include "platform/base/log.h"

namespace Game {

namespace {

std::string Trimmed(std::string text) {
    // Only these four characters are trimmed, and only at the ends; a name made of nothing else
    // comes out empty, which OnClickFind refuses.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::size_t from = 0;
    while (from < text.size() && blank(text[from])) ++from;
    return text.substr(from);
}

}  // namespace

void RBFindRoom::OnShowPopup() {
    PopupBase::OnShowPopup();
    SetEmpty();
    SetActive(true);
}

void RBFindRoom::SetEmpty() {
    if (ifInput) ifInput->SetTextWithoutNotify("");
    if (txtStatus) txtStatus->SetText("");
}

void RBFindRoom::SetActive(bool active) {
    if (!active) return ClosePopup();
    if (ifInput) ifInput->Focus();
}

void RBFindRoom::OnClickFind() {
    const std::string name = Trimmed(ifInput ? ifInput->Text() : std::string());
    if (name.empty()) {
        if (txtStatus) txtStatus->SetText(kEmptyInput);
        return;
    }
    if (!onFindEvent) return;
    if (txtStatus) txtStatus->SetText("");
    // The panel may be gone by the time the search answers.
    onFindEvent(name, [alive = Engine::Ref<RBFindRoom>(this)](bool hasError) {
        RBFindRoom* panel = alive.Get();
        if (!panel) return;
        if (hasError) {
            if (panel->txtStatus) panel->txtStatus->SetText(kNotFound);
            // The panel stays open with the name still typed, ready to be corrected.
            return;
        }
        panel->SetActive(false);
    });
}

}  // namespace Game
