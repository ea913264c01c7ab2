// One player's result card: the hero's picture and the player's name, stars, knockouts, defeats and assists, the back
// of its kind (the local player's, a team-mate's, an opponent's), the MVP mark or else the first title held, the
// super-star icon, and the likes. Another player's card carries a like button while the room can carry likes; once
// liked, or once likes arrive, the card shows its count instead: the local player's own card always as received,
// another's as liked (highlighted) when the local player liked it, else plainly. A press on the card opens the
// player's detail.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/save/game_modes.h"
#include "client/match/gameover/score_mode.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

// The profile beside a player's name where it is known: the profile level, the avatar and frame pictures
// (empty for none) and the place in the league (the arena's medal, the division's name and the trophies of the
// arena).
struct CardProfile {
    int32_t level = 1;
    std::string avatarSprite, frameSprite, medalSprite;
    std::string division;
    int32_t arenaTrophies = 0;
};

// What one result card shows; a copy, since the match's views are gone when the screen shows it.
// A hero as the result cards picture it: its portrait, drawn from its model, in the frame of its rarity; both
// empty for a hero without configuration, whose card keeps the template's blank face.
struct HeroIcon {
    std::string portrait, rarityFrame;
};

// The frame around a hero's picture: grey for common, violet for epic, gold for legendary (and common for none).
std::string RarityFrameSprite(Rare rare);

class GameDataConfig;
class MenuModelAssetBundleLoader;
// A hero's icon from the tables and the menu's models; empty without either, or for a hero the tables lack.
HeroIcon HeroIconOf(const GameDataConfig* tables, const MenuModelAssetBundleLoader* models, int32_t heroType);

struct ResultCard {
    std::string name;
    int32_t stars = 0, kills = 0, deaths = 0, assists = 0;
    bool ownSide = false;
    bool mainPlayer = false;
    bool mvp = false;
    bool superStar = false;
    std::string title;  // the first title's words, shown without MVP; empty for none
    // What the player's detail adds: the hero and its skills, the level and experience reached in the match,
    // the damage dealt and every title held.
    int32_t heroType = 0, skinId = 0;
    HeroIcon heroIcon;
    int32_t skillFury = 0, skill1 = 0, skill2 = 0;
    int32_t level = 0, exp = 0;
    int32_t damage = 0;
    std::vector<ECollection> titles;
    // The detail shows the player's avatar and profile.
    std::optional<CardProfile> profile;
};

class GOItemPlayerResult : public Engine::Component {
public:
    // Fills the card, a copy of the result screen's template whose parts go by their names there. `like` sends the
    // local player's like of this card; without one (no room to carry likes) the card has no like button.
    void Setup(const ResultCard& data, std::function<void(const std::string& playerName)> like);
    // A press on the card: the player's detail.
    void OnPointerCard();
    std::function<void(const ResultCard&)> onPointerDownCard;
    // A like (or its taking back) that reached this card's player.
    void OnCallBackLike(const std::string& liker, bool like);
    void OnBtnClicked_Like();

    const ResultCard& Data() const { return data_; }
    int32_t CountLike() const { return countLike; }

private:
    void BindParts();
    void UpdateLikeButton();
    void ShowCount();

    Engine::Ref<Engine::UiText> txtPlayerName, txtStarCount, txtKillCount, txtDeadCount, txtSupportCount;
    Engine::Ref<Engine::Object> objSuperStarIcon, objMVP, backMain, backAlly, backEnemy;
    Engine::Ref<Engine::UiText> txtCollection;
    Engine::Ref<Engine::UiImage> imgAvatar, imgRare;
    Engine::Ref<Engine::UiButton> btnLike, btnCard;
    Engine::Ref<Engine::Object> btnLikeHaveNum, btnLiked;
    Engine::Ref<Engine::UiText> txtBtnLiked, txtBtnLikeHaveNum;

    ResultCard data_;
    std::function<void(const std::string&)> like_;
    bool isLiked = false;
    int32_t countLike = 0;
};

}  // namespace Game
