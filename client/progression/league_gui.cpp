/*
 * Fills the widget's parts from an arena's data. Initiate binds the parts by path, dresses the
 * medal and then shows either the champion total or the division's bar, never both.
 * SetTrophyProgress may also be called before Initiate, because it binds the parts itself when
 * they are not yet there.
 */
#include "client/progression/league_gui.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/scene/object.h"

namespace Game {

void LeagueGUI::BindParts() {
    auto part = [this](std::string_view path) -> Engine::Object& {
        Engine::Object* found = Owner().Find(path);
        if (!found) throw std::logic_error("the league widget has no part '" + std::string(path) + "'");
        return *found;
    };
    txtMetalName = part("name").Require<Engine::UiText>();
    txtChampionTrophie = part("champion").Require<Engine::UiText>();
    objTrophieProgress = part("progress");
    imgTrophieProgress = part("progress/bar").Require<Engine::UiImage>();
    txtTrophie = part("progress/count").Require<Engine::UiText>();
    // The medal node is optional, unlike the parts above, which throw when missing. An existing
    // model is reused, so binding again on a later Initiate does not add a second one.
    if (Engine::Object* holder = Owner().Find("medal")) {
        Engine::UiModel* model = holder->Get<Engine::UiModel>();
        medal = model ? *model : holder->Add<Engine::UiModel>();
    }
}

void LeagueGUI::Initiate(const ArenaMedalData& dataModel) {
    BindParts();
    txtMetalName->SetText(dataModel.strName);
    if (medal && dressMedal) {
        // A medal missing from the content is logged where it is read; the widget then shows none.
        medalShown_ = dressMedal(*medal, dataModel.arena) ? dataModel.arena : 0;
    }
    const bool champion = dataModel.IsChampion();
    objTrophieProgress->SetActive(!champion);
    txtChampionTrophie->Owner().SetActive(champion);
    if (champion)
        txtChampionTrophie->SetText(std::to_string(dataModel.trophieOnArena));
    else
        SetTrophyProgress(dataModel.trophieOnDivision, dataModel.maxTrophieOnDivision);
}

void LeagueGUI::SetTrophyProgress(int32_t current, int32_t maximum) {
    if (!txtTrophie) BindParts();
    // This also keeps the division below from having zero as its divisor.
    if (maximum < 1) {
        txtTrophie->SetText(std::to_string(current));
        imgTrophieProgress->fill = 0.0f;
        return;
    }
    txtTrophie->SetText(std::to_string(current) + "/" + std::to_string(maximum));
    // The casts keep the fraction: 30 of 120 fills 0.25, where integers would give 0. A count of
    // 130 of 120 fills the bar to 1, while the text still reads 130/120.
    imgTrophieProgress->fill = std::min(1.0f, static_cast<float>(current) / static_cast<float>(maximum));
}

}  // namespace Game
