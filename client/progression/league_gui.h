// The league widget: the division's name and the trophies toward the next division on a bar, or, in the
// champion arena, which has no divisions, the trophy total. It is a part of a screen's layout; the parts go by
// their names there (name, progress with its bar and count, champion).
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Rules {
class League;
struct ArenaItemConfig;
}  // namespace Rules

namespace Game {

struct MainPlayer;

// A place in the league as the widget shows it.
struct ArenaMedalData {
    int32_t arena = 1;
    int32_t devision = 0;
    // The last shown name made, and the arena's row of the table (none for an arena it does not hold).
    std::string strName;
    const Rules::ArenaItemConfig* config = nullptr;
    int32_t trophieOnDivision = 0;
    // The trophies a division holds; 0 in the champion arena.
    int32_t maxTrophieOnDivision = 0;
    int32_t trophieOnArena = 0;
    // The trophies the arena holds; the most an int holds in the champion arena, which has no top.
    int32_t maxTrophieOnArena = 0;
    // The same in whole stars.
    int32_t starOnArena = 0, maxStarOnArena = 0, starOnDevision = 0, maxStarOnDevision = 0;

    bool IsChampion() const { return maxTrophieOnDivision == 0; }
    // The rank name with the division in Roman numerals, kept in strName (LocalizeUtils::FormatDivision).
    const std::string& GetDivisionName(const Rules::League& league);
    // The medal type and the division as analytics name them; "Arena=" and the number without a row.
    std::string GetDevisionNameAnalytic() const;
    friend bool operator==(const ArenaMedalData&, const ArenaMedalData&) = default;
};

// The player's place: the arena, its division by name and the trophies inside both.
ArenaMedalData ParseToArenaMedal(const Rules::League& league, const MainPlayer& player);
// Another player's place, from its arena and the trophies it holds there.
ArenaMedalData ParseToArenaMedal(const Rules::League& league, int32_t arena, int32_t trophiesInArena);

class LeagueGUI : public Engine::Component {
public:
    void Initiate(const ArenaMedalData& dataModel);
    // The bar at `current` of `maximum` trophies; without a maximum, the bare number.
    void SetTrophyProgress(int32_t current, int32_t maximum);

private:
    void BindParts();

    Engine::Ref<Engine::UiText> txtMetalName, txtChampionTrophie, txtTrophie;
    Engine::Ref<Engine::Object> objTrophieProgress;
    Engine::Ref<Engine::UiImage> imgTrophieProgress;
};

}  // namespace Game
