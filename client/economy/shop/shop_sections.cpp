/*
 * Builds the shop's offer sections and the pack cells inside them. A section's Initiate reads the
 * player's shop record, disables itself if the offer is not active, and otherwise makes one cell a
 * pack and starts the countdown. The countdown checks the server time about once a second and
 * disables the section when the offer runs out, which the promotion popup looks for. Cells take
 * their texts from the static catalogue or from localization keys, and their sold-out state from
 * the player's record.
 */
#include "client/economy/shop/shop_sections.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "client/audio/audio_manager.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/economy/shop/shop_data_mgr.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/utils.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_button.h"

namespace Game {

namespace {

// Without a text table the key itself is shown; with a table that lacks the key, the word is
// "Sorry".
std::string WordOf(const UiServices* services, const std::string& key) {
    LocalizationMgr* texts = ServicesOr(services).Texts();
    return texts ? texts->Text(key).value_or("Sorry") : key;
}

// The price before the discount, in whole gems, cut to the gem below; a discount of 100 % or more has none. Worked
// in double precision with a hair of slack, so that a whole result (300 gems at 40 % off were 500) is not cut to the
// gem below by the rounding of the fraction.
int32_t UnsaledPrice(int32_t price, int32_t saleOf) {
    // The sign of the discount does not matter: -40 counts as 40. For 100 gems at 30 % off, 0.7 is
    // kept and 142.857 is cut to 142. At 100 % or more the price comes back unchanged, which also
    // avoids a division by zero.
    const double kept = 1.0 - static_cast<double>(std::abs(saleOf)) / 100.0;
    if (kept <= 0.0) return price;
    return static_cast<int32_t>(static_cast<double>(price) / kept + 1e-6);
}

}  // namespace

// ---- cells

std::string PackItemView::Word(const std::string& key) const { return WordOf(services, key); }

Engine::Object& PackItemView::Part(std::string_view path) {
    Engine::Object* found = Owner().Find(path);
    // A layout without the part stops here with the path in the message, instead of failing later
    // on a null pointer.
    if (!found) throw std::logic_error("the pack cell has no part '" + std::string(path) + "'");
    return *found;
}

const std::string& PackItemView::Name() const { return Owner().Find("name")->Require<Engine::UiText>().text; }

void PackItemView::Fill(const std::string& name, int32_t coin, int32_t price, int32_t saleOf) {
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    Part("name").Require<Engine::UiText>().text = name;
    Part("coin/amount").Require<Engine::UiText>().text = "x" + Utils::FormatUnitInteger(texts, coin);
    // Connected once only, so filling the same cell again does not make one tap count twice.
    if (!clicked_.Connected())
        clicked_ = Part("btnBuy").Require<Engine::UiButton>().clicked.Connect(*this, [this] { OnClick(); });
    price_ = "#" + std::to_string(price);
    Part("btnBuy/price").Require<Engine::UiText>().text = Utils::FormatUnitInteger(texts, price);
    Engine::Object& sale = Part("sale");
    // The badge and the old price show only for a discount other than 0. Their texts are written
    // in either case, so both parts must exist in the layout.
    sale.SetActive(saleOf != 0);
    Part("sale/amount").Require<Engine::UiText>().text = std::to_string(saleOf) + "%";
    Engine::Object& oldPrice = Part("oldPrice");
    oldPrice.SetActive(saleOf != 0);
    oldPrice.Require<Engine::UiText>().text = Utils::FormatUnitInteger(texts, UnsaledPrice(price, saleOf));
}

void PackItemView::SetGsData(const PackItemParam& item) {
    gsParamItem = item;
    // The sold-out mark and the buy button are opposites, so exactly one of them is switched on.
    Part("soldOut").SetActive(IsSoldOut());
    Part("btnBuy").SetActive(!IsSoldOut());
}

// No purchase is made here: a tap gives a notice, and for a pack that is not sold out also a line
// in the output. The sold-out branch comes first, with its own sound and notice.
void PackItemView::OnClick() {
    ConfirmMgr* confirm = ServicesOr(services).Confirm();
    if (IsSoldOut()) {
        if (AudioManager* audio = ServicesOr(services).Audio()) audio->PlayFX(MenuSfxType::snd_gui_outstock);
        if (confirm) confirm->PushNoti(Word("SH_PURCHASED"));
        return;
    }
    if (confirm) confirm->PushNoti(Word("UH_COMING_SOON"));
    std::printf("shop: pack %d (%s, %s) is not sold here yet\n", gsParamItem.packId, Name().c_str(), Price().c_str());
    std::fflush(stdout);
}

void BooterItemView::SetData(const BooterItemConfig& data) {
    Fill(data.packName, data.coin, data.price, data.saleOf);
    // The picture is the one for a quantity of 1. Without a sprite table, or with no sprite for
    // the type, the layout's own icon stays.
    if (const ShopSpr* pictures = shopSpr; pictures)
        if (const std::string icon = pictures->GetSprite(data.booterType, 1); !icon.empty())
            Part("icon").Require<Engine::UiImage>().SetSprite(icon);
    Part("extra/icon").Require<Engine::UiImage>().SetSprite("ui/icons/currency/ticket");
    Part("extra/amount").Require<Engine::UiText>().text =
        "x" + Utils::FormatUnitInteger(ServicesOr(services).Texts(), data.ticket);
    // The extra row is filled first and then hidden for a pack that brings no tickets.
    Part("extra").SetActive(data.ticket > 0);
}

void MonthlyItemView::SetData(const MonthlyPackItemConfig& data) {
    // Only the last digit of the id picks the name: packs 13 and 23 both use the key ending in 3.
    Fill(Word("SH_SPECIAL_OFFER_PACK_NAME_" + std::to_string(data.packId % 10)), data.coin, data.price, data.saleOf);
    Part("icon").Require<Engine::UiImage>().SetSprite("ui/icons/hud/box");
    Part("extra/icon").Require<Engine::UiImage>().SetSprite("ui/icons/currency/pig_key");
    Part("extra/amount").Require<Engine::UiText>().text = Word("SH_PIGG_NAME_" + std::to_string(data.pigGId));
    Part("extra").SetActive(true);
}

// Sets its parts directly instead of through Fill, so this cell shows no coin amount, price or
// discount. An empty icon leaves the layout's picture, and an empty detail becomes a single space.
void OfferItemView::SetData(const std::string& name, const std::string& icon, const std::string& detail) {
    Part("name").Require<Engine::UiText>().text = name;
    if (!icon.empty()) Part("icon").Require<Engine::UiImage>().SetSprite(icon);
    Part("detail").Require<Engine::UiText>().text = detail.empty() ? " " : detail;
    if (!clicked_.Connected())
        clicked_ = Part("btnBuy").Require<Engine::UiButton>().clicked.Connect(*this, [this] { OnClick(); });
}

// ---- sections

std::string ShopContentBase::Word(const std::string& key) const { return WordOf(services, key); }

void ShopContentBase::OnShow() {
    for (PackItemView* cell : listItems) cell->Owner().SetActive(true);
}

void ShopContentBase::OnHide() { counting_ = false; }

// Stops the countdown, hides the section and sets the flag by which the promotion popup knows that
// the offer is over.
void ShopContentBase::DisablePack() {
    counting_ = false;
    disabled_ = true;
    Owner().SetActive(false);
}

Engine::Object& ShopContentBase::NewCell(const char* layout) {
    // The links must be set before Initiate reaches its first pack, as every cell is made through
    // them.
    if (!links || !links->load) throw std::logic_error("the shop section was handed no way to make its cells");
    return links->load(layout, *transContent);
}

void ShopContentBase::StartTimer(double timeExpired) {
    timeExpired_ = timeExpired;
    tick_ = 0.0;
    // Counting is switched on before the first display, because ShowTimeLeft may find the offer
    // already over and switch it off again through DisablePack. In the reverse order an ended
    // section would go on counting.
    counting_ = true;
    ShowTimeLeft();
}

void ShopContentBase::ShowTimeLeft() {
    const ApplicationUser* user = links && links->user ? links->user() : nullptr;
    const double now = user ? user->ServerTime() : 0.0;
    // The fraction is cut off, so the offer ends in its last second: 1.3 seconds left shows as 1,
    // while 0.5 becomes 0 and disables the section.
    const auto left = static_cast<int64_t>(timeExpired_ - now);
    if (left < 1) {
        Base::Log::Info("shop: the offer of {} has ended", Owner().Name());
        DisablePack();
        return;
    }
    txtTimer->text = Utils::ToStringTime(ServicesOr(services).Texts(), left);
}

void ShopContentBase::OnUpdate() {
    if (!counting_) return;
    // Unscaled time keeps the countdown going at its normal pace when the game's time scale is
    // slowed or stopped.
    tick_ += GetTime().UnscaledDelta();
    if (tick_ < 1.0) return;
    // One second is taken off instead of resetting to 0, so the rest carries over: two frames of
    // 0.6 make 1.2 and leave 0.2. The time shown comes from the server clock, so uneven frames
    // change only when it is refreshed, not its value.
    tick_ -= 1.0;
    ShowTimeLeft();
}

void BuyBooterManager::Initiate() {
    const ApplicationUser* user = links && links->user ? links->user() : nullptr;
    const ShopDataMgr* shop = links && links->shop ? links->shop() : nullptr;
    if (!user || !shop) return;
    const DTBoosterPackModel& data = user->dtShops.boosterPack;
    txtTitle->text = Word("SH_BOOSTER_PACK_TITLE");
    txtDecription->text = Word("SH_BOOSTER_PACK_DECRIPTION");
    // An inactive offer disables the section before any cell is made; CreatePack sees that right
    // after Initiate and closes the popup.
    if (!data.IsActive()) {
        DisablePack();
        return;
    }
    Owner().SetActive(true);
    for (const PackItemParam& item : data.arrayItem) {
        auto& cell = NewCell().Add<BooterItemView>();
        // Services and sprites go in before SetData, which uses both. The sprites are held by
        // pointer into the shop's look-up, so that must outlive the cell.
        cell.services = services;
        cell.shopSpr = &shop->GetShopSpr();
        cell.SetData(shop->GetBoosterPackConfig(item.packId));
        cell.SetGsData(item);
        listItems.push_back(&cell);
    }
    // Last, since the timer may find the time already up and disable the section that was just
    // filled.
    StartTimer(data.timeExpired);
}

void MonthPackManager::Initiate() {
    const ApplicationUser* user = links && links->user ? links->user() : nullptr;
    const ShopDataMgr* shop = links && links->shop ? links->shop() : nullptr;
    if (!user || !shop) return;
    const DTMonthPackModel& data = user->dtShops.monthPack;
    txtTitle->text = Word("SH_SPECIAL_OFFER_PACK_TITLE");
    if (!data.IsActive()) {
        DisablePack();
        return;
    }
    Owner().SetActive(true);
    // The record counts months from 0 and the text keys from 1, so month 0 reads SH_MONTH_1. If
    // the description cannot be formatted, the month's name stands alone.
    const std::string month = Word("SH_MONTH_" + std::to_string(data.month + 1));
    txtDecription->text = Base::TryFormatText(Word("SH_SPECIAL_OFFER_PACK_DECRIPTION"), month).value_or(month);
    for (const PackItemParam& item : data.arrayItem) {
        auto& cell = NewCell().Add<MonthlyItemView>();
        cell.services = services;
        cell.SetData(shop->GetMonthlyItemConfig(item.packId));
        cell.SetGsData(item);
        listItems.push_back(&cell);
    }
    StartTimer(data.timeExpired);
}

// The shared course of the pig, arena and skin offers. The subclass supplies the record through
// Offer, the text keys, and through EntryOf the name, icon and detail of each pack; the order of
// steps is the same as in the booster and monthly sections.
void OfferPackManager::Initiate() {
    const ApplicationUser* user = links && links->user ? links->user() : nullptr;
    if (!user) return;
    const DTShopPackModel& data = Offer(*user);
    txtTitle->text = Word(TitleKey());
    txtDecription->text = Word(DescriptionKey());
    if (!data.IsActive()) {
        DisablePack();
        return;
    }
    Owner().SetActive(true);
    for (const PackItemParam& item : data.arrayItem) {
        auto& cell = NewCell(OfferItemView::kLayout).Add<OfferItemView>();
        cell.services = services;
        const Entry entry = EntryOf(item.packId);
        cell.SetData(entry.name, entry.icon, entry.detail);
        cell.SetGsData(item);
        listItems.push_back(&cell);
    }
    StartTimer(data.timeExpired);
}

const DTShopPackModel& PigPackManager::Offer(const ApplicationUser& user) const { return user.dtShops.pigGPack; }

// The pack id picks the name from the same keys that the monthly cell uses for its pig, so both
// show the same word for one id.
OfferPackManager::Entry PigPackManager::EntryOf(int32_t packId) const {
    return {Word("SH_PIGG_NAME_" + std::to_string(packId)), "ui/icons/currency/pig_key", Word("SH_PIGG_PACK_CELL")};
}

const DTShopPackModel& ArenaPackManager::Offer(const ApplicationUser& user) const { return user.dtShops.arenaPack; }

OfferPackManager::Entry ArenaPackManager::EntryOf(int32_t packId) const {
    // The pack id is put into the name's text; if that text cannot be formatted, the plain arena
    // word is used.
    return {Base::TryFormatText(Word("SH_ARENA_PACK_NAME"), packId).value_or(Word("SH_ARENA")), "ui/icons/hud/trophy",
            Word("SH_ARENA_PACK_CELL")};
}

const DTShopPackModel& SkinPackManager::Offer(const ApplicationUser& user) const { return user.dtShops.skinPack; }

// A skin's id is its hero's type times 100 and its number among the hero's skins.
OfferPackManager::Entry SkinPackManager::EntryOf(int32_t packId) const {
    // Whole-number division drops the skin's number: id 302 is hero 3, while the name key keeps
    // the full 302.
    const int32_t hero = packId / 100;
    std::string portrait = links && links->heroPortrait ? links->heroPortrait(hero) : std::string();
    std::string heroName = links && links->heroName ? links->heroName(hero) : std::string();
    // Without a portrait the heroes tab icon stands in. A missing hero name goes on as an empty
    // detail, which the cell turns into a space.
    return {Word("SH_SKIN_NAME_" + std::to_string(packId)), portrait.empty() ? "ui/icons/tabs/heroes" : portrait,
            heroName};
}

}  // namespace Game
