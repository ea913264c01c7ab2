#include "client/data/player/main_player.h"

namespace Game {

void MainPlayer::LoadData(const MainDataFake& offline) {
    id = offline.id;
    playerName = offline.playerName;
    level = offline.level;
    avatar = offline.avatar;
    arena = offline.arena;
    star = offline.star;
    exp = offline.exp;
    heroUsing = offline.heroUsing;
    skillOne = offline.skillOne;
    skillTwo = offline.skillTwo;
    skinUsing = offline.skinUsing;
    coin = offline.coin;
    gem = offline.gem;
    battleKey = offline.battleKey;
    pigGKey = offline.pigKey;
    maxBattleKey = offline.maxBattleKey;
    totalTrophie = offline.totalTrophie;
    // The league position is computed from the trophies in the arena; without them a restart would drop the
    // player back to the arena's first division.
    trophieInCurrentArena = offline.trophieInCurrentArena;
    playerMatch = offline.playerMatch.value_or(PlayerMatchInfo{});
}

void MainPlayer::UpdateOffline(MainDataFake& offline) const {
    offline.coin = coin;
    offline.gem = gem;
    offline.exp = exp;
    offline.level = level;
    offline.arena = arena;
    offline.star = star;
    offline.totalTrophie = totalTrophie;
    offline.trophieInCurrentArena = trophieInCurrentArena;
    offline.battleKey = battleKey;
    offline.pigKey = pigGKey;
    offline.avatar = avatar;
    offline.playerMatch = playerMatch;
}

}  // namespace Game
