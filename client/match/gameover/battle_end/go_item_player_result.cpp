/*
 * Fills one player's card on the result screen and keeps its likes. Setup finds the parts in the
 * copied card, stores the data and the like callback, and connects the buttons. A tap on like goes
 * out through like_ once, while the number shown changes through OnCallBackLike. HeroIconOf
 * prepares the portrait and rarity frame that Setup draws.
 */
#include "client/match/gameover/battle_end/go_item_player_result.h"

#include <stdexcept>

#include "client/bundles/loaders/menu_model_loader.h"
#include "client/data/config/tables/game_data_config.h"
#include "platform/engine/scene/object.h"

namespace Game {

namespace {

// Throws with the path in the message when the layout lacks the part, so a renamed node shows up
// as soon as a card is bound.
Engine::Object& Part(Engine::Object& card, std::string_view path) {
    Engine::Object* part = card.Find(path);
    if (!part) throw std::logic_error("the result card has no part '" + std::string(path) + "'");
    return *part;
}

template <class T>
T& PartWith(Engine::Object& card, std::string_view path) {
    T* widget = Part(card, path).Get<T>();
    if (!widget) throw std::logic_error("the result card's part '" + std::string(path) + "' is of another kind");
    return *widget;
}

}  // namespace

// Common, none and any value not listed all end at the common frame, so the result is never empty.
std::string RarityFrameSprite(Rare rare) {
    switch (rare) {
        case Rare::EPIC:
            return "ui/icons/rarity/epic";
        case Rare::LEGENDARY:
            return "ui/icons/rarity/legendary";
        case Rare::COMMON:
        case Rare::NONE:
            break;
    }
    return "ui/icons/rarity/common";
}

// Without the tables, the models or an entry for the hero, both names stay empty and the card
// keeps the layout's picture with no frame. A hero with an entry but no portrait still gets its
// frame.
HeroIcon HeroIconOf(const GameDataConfig* tables, const MenuModelAssetBundleLoader* models, int32_t heroType) {
    const HeroItemConfig* config = tables ? tables->heroDataConfig.GetHeroConfig(heroType) : nullptr;
    if (!config || !models) return {};
    return {.portrait = models->GetHeroPortrait(static_cast<Lockstep::HeroType>(heroType)).value_or(""),
            .rarityFrame = RarityFrameSprite(config->heroRare)};
}

// Paths are looked up under this card's own object, so each copy holds references to its own
// parts. This has to run before anything else in Setup touches a widget.
void GOItemPlayerResult::BindParts() {
    Engine::Object& card = Owner();
    txtPlayerName = PartWith<Engine::UiText>(card, "face/name");
    txtStarCount = PartWith<Engine::UiText>(card, "face/stats/stars");
    txtKillCount = PartWith<Engine::UiText>(card, "face/stats/kills");
    txtDeadCount = PartWith<Engine::UiText>(card, "face/stats/deaths");
    txtSupportCount = PartWith<Engine::UiText>(card, "face/stats/assists");
    objSuperStarIcon = Part(card, "face/superStar");
    objMVP = Part(card, "face/mvp");
    backMain = Part(card, "face/backMain");
    backAlly = Part(card, "face/backAlly");
    backEnemy = Part(card, "face/backEnemy");
    txtCollection = PartWith<Engine::UiText>(card, "face/title");
    imgAvatar = PartWith<Engine::UiImage>(card, "face/avatar");
    imgRare = PartWith<Engine::UiImage>(card, "face/avatar/rare");
    btnLike = PartWith<Engine::UiButton>(card, "like");
    btnCard = PartWith<Engine::UiButton>(card, "press");
    btnLikeHaveNum = Part(card, "likes");
    btnLiked = Part(card, "liked");
    txtBtnLikeHaveNum = PartWith<Engine::UiText>(card, "likes/count");
    txtBtnLiked = PartWith<Engine::UiText>(card, "liked/count");
}

void GOItemPlayerResult::Setup(const ResultCard& data, std::function<void(const std::string&)> like) {
    BindParts();
    data_ = data;
    like_ = std::move(like);
    // Likes start afresh with each Setup: the card counts from zero and may be liked again.
    isLiked = false;
    countLike = 0;
    txtPlayerName->SetText(data.name);
    if (!data.heroIcon.portrait.empty()) imgAvatar->SetSprite(data.heroIcon.portrait);
    // The empty check runs first, so no sprite is asked for by an empty name. The frame shows just
    // when SetSprite reports success.
    imgRare->Owner().SetActive(!data.heroIcon.rarityFrame.empty() && imgRare->SetSprite(data.heroIcon.rarityFrame));
    txtStarCount->SetText(std::to_string(data.stars));
    txtKillCount->SetText(std::to_string(data.kills));
    txtDeadCount->SetText(std::to_string(data.deaths));
    txtSupportCount->SetText(std::to_string(data.assists));
    backMain->SetActive(data.mainPlayer);
    backAlly->SetActive(!data.mainPlayer && data.ownSide);
    backEnemy->SetActive(!data.ownSide);
    objMVP->SetActive(data.mvp);
    objSuperStarIcon->SetActive(data.superStar);
    // The MVP badge takes precedence: a player with both the badge and a title shows the badge
    // alone.
    const bool titled = !data.mvp && !data.title.empty();
    txtCollection->Owner().SetActive(titled);
    if (titled) txtCollection->SetText(data.title);
    // A copied card shares no handlers with its template.
    btnLike->clicked.Connect(*this, [this] { OnBtnClicked_Like(); });
    btnCard->clicked.Connect(*this, [this] { OnPointerCard(); });
    // Needs data_ and like_ already stored, as both decide whether the like button appears.
    UpdateLikeButton();
}

void GOItemPlayerResult::OnPointerCard() {
    if (onPointerDownCard) onPointerDownCard(data_);
}

// The button is offered on other players' cards, and just where a like can be sent. Both counters
// stay hidden until ShowCount runs.
void GOItemPlayerResult::UpdateLikeButton() {
    btnLike->Owner().SetActive(!data_.mainPlayer && like_ != nullptr);
    btnLikeHaveNum->SetActive(false);
    btnLiked->SetActive(false);
}

void GOItemPlayerResult::OnBtnClicked_Like() {
    if (isLiked || !like_ || data_.mainPlayer) return;
    // Set before the call, so that a like_ that answers at once through OnCallBackLike already
    // finds the card liked and shows the highlighted counter. The count itself is not raised here.
    isLiked = true;
    btnLike->Owner().SetActive(false);
    like_(data_.name);
}

// Each call moves the count by one, up for a like and down for one taken back: two likes and one
// withdrawal leave 1. Who sent it makes no difference.
void GOItemPlayerResult::OnCallBackLike(const std::string& liker, bool like) {
    (void)liker;
    countLike += like ? 1 : -1;
    ShowCount();
}

void GOItemPlayerResult::ShowCount() {
    btnLike->Owner().SetActive(false);
    // The highlighted counter is for the main player's own card and for cards liked from here;
    // others get the plain one. Both texts are written, so the right number is there whichever of
    // the two is shown.
    const bool highlighted = data_.mainPlayer || isLiked;
    btnLiked->SetActive(highlighted);
    btnLikeHaveNum->SetActive(!highlighted);
    txtBtnLiked->SetText(std::to_string(countLike));
    txtBtnLikeHaveNum->SetText(std::to_string(countLike));
}

}  // namespace Game
