/*
 * Dresses the interface's labels, images, buttons and groups: it turns prices, amounts, levels and
 * rarities into text, colours and pictures, and runs the shared fades and scale tweens. The
 * helpers keep no state of their own; texts, constants and sprites come in as arguments, and the
 * result is written straight onto the component or its node. A null text, image, mesh, button or
 * group is skipped, so callers may pass on whatever a layout lacks. Labels are reused, so a helper
 * that switches an icon or moves a label has to set the opposite case as well.
 */
#include "client/ui_kit/ui_util.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "client/data/config/param_mgr.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/localization_utils.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/utils.h"
#include "client/ui_kit/widgets/toggles.h"
#include "platform/base/text_format.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/tween/tweens.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {
namespace {

// The result is a view into the caller's text, not a copy, so it must not outlive that text. The
// casts matter: std::isspace is undefined for a negative char.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The whole text as a decimal integer, or nothing.
std::optional<int32_t> ParseAmount(std::string_view s) {
    int32_t value = 0;
    const char* end = s.data() + s.size();
    // from_chars stops at the first character that is no digit, so "12a" leaves ptr short of the
    // end and is refused, as is a number too large for int32_t. "-5" passes, while "+5" and inner
    // spaces do not.
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (s.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

void SetNodeX(Engine::Object& object, float x) {
    if (Engine::UiNode* node = object.Get<Engine::UiNode>()) node->position.x = x;
}

}  // namespace

// The first character picks the currency: "#120" is 120 gems and "&1500" is 1500 coins, each
// shortened by FormatUnitInteger and shown with its icon. Anything else, such as "$4.99", is shown
// word for word in the dollar colour without an icon. An empty price leaves the label as it was.
void UIUtil::SetPrice(const LocalizationMgr* texts, const ConstParam& param, const SpriteConfigs& sprites,
                      Engine::UiText* text, std::string_view price) {
    if (!text || price.empty()) return;
    const char marker = price.front();
    const bool gem = marker == '#';
    const bool coin = marker == '&';
    Engine::UiImage* icon = nullptr;
    // Only the first child is looked at for the icon; without an image there, the text is still
    // written.
    if (text->Owner().ChildCount() > 0) icon = text->Owner().Child(0).Get<Engine::UiImage>();
    if (gem || coin) {
        text->SetColor(Engine::ToColour(gem ? param.SH_COLOR_GEM : param.SH_COLOR_COIN));
        // The marker is cut off first and the rest trimmed, so "# 120" reads as 120.
        const std::optional<int32_t> amount = ParseAmount(Trimmed(price.substr(1)));
        if (!amount) return;
        text->SetText(Utils::FormatUnitInteger(texts, *amount));
        if (icon) {
            icon->SetEnabled(true);
            icon->SetSprite(sprites.GetSprCurrency(gem ? 2 : 1));
        }
        SetNodeX(text->Owner(), kPriceWithIconX);
        return;
    }
    text->SetColor(Engine::ToColour(param.SH_COLOR_DOLLAR));
    text->SetText(price);
    // Undoes what an earlier gem or coin price did to the same label: the icon goes off and the
    // text moves back to 0.
    if (icon) icon->SetEnabled(false);
    SetNodeX(text->Owner(), 0.0f);
}

// The first character is dropped whatever it is, so the price must carry its marker: "&250" gives
// 250, but "250" gives 50. Unlike SetPrice, an empty or unreadable price such as "$4.99" throws
// std::invalid_argument.
int32_t UIUtil::GetIntPriceFromStr(std::string_view price) {
    if (price.empty()) throw std::invalid_argument("an empty price has no amount");
    const std::optional<int32_t> amount = ParseAmount(Trimmed(price.substr(1)));
    if (!amount) throw std::invalid_argument("the price '" + std::string(price) + "' has no whole amount");
    return *amount;
}

// An amount below 1 blanks the label instead of showing a zero.
void UIUtil::SetQuantity(const LocalizationMgr* texts, Engine::UiText* text, int32_t quantity) {
    if (!text) return;
    text->SetText(quantity < 1 ? std::string() : "X" + Utils::FormatUnitInteger(texts, quantity));
}

// This overload has no blank case: zero and negative amounts are written after the X too.
void UIUtil::SetQuantity(const LocalizationMgr* texts, Engine::UiText* text, int32_t quantity, glm::vec4 colour) {
    if (!text) return;
    text->SetText("X" + Utils::FormatUnitInteger(texts, quantity));
    text->SetColor(colour);
}

// With a maxLevel of 10, level 0 reads as locked in grey, 1 to 9 show the number in the rarity's
// colour, and 10 or more show the maximum text.
void UIUtil::SetLevel(const LocalizationMgr* texts, const SpriteConfigs& sprites, Engine::UiText* text, int32_t level,
                      int32_t maxLevel, Rare rare) {
    if (!text) return;
    if (level < 1) {
        text->SetText(LocalizeRudMgr::GetWork(texts, ELRud::UH_LOCKED));
        text->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    } else if (level < maxLevel) {
        text->SetText(Base::FormatText(LocalizeRudMgr::GetWork(texts, ELRud::PP_LEVEL), level));
        text->SetColor(sprites.GetColorRare(static_cast<int32_t>(rare)));
    } else {
        text->SetText(LocalizeRudMgr::GetWork(texts, ELRud::UH_MAX_LEVEL));
    }
}

std::string UIUtil::GetPigGName(const LocalizationMgr* texts, int32_t pigGId) {
    return LocalizationUtils::GetSHPigGName(texts, pigGId);
}

std::string UIUtil::GetBattleBoxName(const LocalizationMgr* texts, int32_t boxId) {
    return LocalizationUtils::GetSHBattleBoxName(texts, boxId);
}

// The two keys have fixed names in every language. A kind without a case of its own is looked up
// by its number, so the enum's values must match the numbers the item texts use.
std::string UIUtil::GetName(const LocalizationMgr* texts, TypeItemInGame type) {
    switch (type) {
        case TypeItemInGame::Battle_Key:
            return "Battle Key";
        case TypeItemInGame::Pig_Key:
            return "Pig Key";
        case TypeItemInGame::Quest_Boost:
            return LocalizeTraskMgr::GetWork(texts, ELTrask::GS_QuestBoost);
        case TypeItemInGame::Glory_Boost:
            return LocalizeTraskMgr::GetWork(texts, ELTrask::GS_GloryBoost);
        default:
            return LocalizationUtils::GetSHItem(texts, static_cast<int32_t>(type));
    }
}

// A rarity outside 0 to 3 keeps the text's present colour. GetColorRare answers transparent black
// outside its list, which would make the text vanish.
void UIUtil::FormatTextColorByRare(const SpriteConfigs& sprites, Engine::UiText* text, int32_t rare) {
    if (text && rare >= 0 && rare <= 3) text->SetColor(sprites.GetColorRare(rare));
}

void UIUtil::FormatCardBGByRare(const SpriteConfigs& sprites, Engine::UiImage* image, int32_t rareId) {
    if (image) image->SetSprite(sprites.GetCardBGByRare(rareId));
}

void UIUtil::FormatCardBGByRare(const SpriteConfigs& sprites, Engine::MeshRenderer* mesh, Rare rare) {
    if (!mesh) return;
    // A negative rarity turns into a huge index here, so the single size check below covers both
    // ends and the mesh keeps its tint.
    const auto index = static_cast<std::size_t>(rare);
    const std::vector<glm::vec4>& colours = sprites.colorRare;
    if (index < colours.size()) mesh->values.tint = colours[index];
}

std::string UIUtil::GetHeroFilterLocalized(const LocalizationMgr* texts, EHeroFilter filter) {
    switch (filter) {
        case EHeroFilter::MASKSMAN:
            return LocalizeRudMgr::GetWork(texts, ELRud::UH_FILTER_MASKSMAN);
        case EHeroFilter::ASSASSIN:
            return LocalizeRudMgr::GetWork(texts, ELRud::UH_FILTER_ASSASSIN);
        case EHeroFilter::TANK:
            return LocalizeRudMgr::GetWork(texts, ELRud::UH_FILTER_TANK);
        default:
            return {};
    }
}

// A filter without a name of its own gives an empty string, so the label is cleared rather than
// left with its old text.
void UIUtil::FormatTextByHeroFilter(const LocalizationMgr* texts, Engine::UiText* text, EHeroFilter filter) {
    if (text) text->SetText(GetHeroFilterLocalized(texts, filter));
}

// The guard takes NANNY for the highest mark. A mark added after it leaves the text untouched
// until both the guard and the switch know it.
void UIUtil::FormatCollectionText(const LocalizationMgr* texts, Engine::UiText* text, ECollection collection) {
    // A negative mark reads as a large unsigned number: past the marks too.
    if (!text || static_cast<uint32_t>(collection) > static_cast<uint32_t>(ECollection::NANNY)) return;
    switch (collection) {
        case ECollection::MVP:
            text->SetText("MVP");
            break;
        case ECollection::SERIALKILLER:
            text->SetText(LocalizeZelMgr::GetWork(texts, ELZel::PLAYERINFO_SEKI));
            break;
        case ECollection::TEAMMVP:
            text->SetText(LocalizeZelMgr::GetWork(texts, ELZel::PLAYERINFO_TEAMMVP));
            break;
        case ECollection::ROCKSTAR:
            text->SetText(LocalizeZelMgr::GetWork(texts, ELZel::PLAYERINFO_ROCKSTAR));
            break;
        case ECollection::NANNY:
            text->SetText(LocalizeZelMgr::GetWork(texts, ELZel::PLAYERINFO_NANNY));
            break;
    }
}

// "BATTLE_KEY" becomes "Battle Key": each word's first letter is raised and the rest lowered. It
// works byte by byte and keeps the length.
std::string UIUtil::ToStringFormat(std::string_view text) {
    std::string out(text);
    bool wordStart = true;
    for (char& c : out) {
        // Must come before the space test, so that an underscore also starts a new word.
        if (c == '_') c = ' ';
        const auto u = static_cast<unsigned char>(c);
        if (std::isspace(u)) {
            wordStart = true;
            continue;
        }
        c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
        wordStart = false;
    }
    return out;
}

void UIUtil::FormatColorBoostText(const ConstParam& param, Engine::UiText* text, bool isBooster) {
    if (text) text->SetColor(Engine::ToColour(isBooster ? param.SH_COLOR_DECRIP_GREY : param.SH_COLOR_DECRIP_NORMAL));
}

void UIUtil::SoldOutColor(const ConstParam& param, Engine::UiText* text) {
    if (text) text->SetColor(Engine::ToColour(param.SH_COLOR_TEXT_SOLD_OUT));
}

// Every child goes inactive, a price icon among them. With isCalPos the text stands where a price
// with an icon stands, otherwise at 0.
void UIUtil::FormatTextSoldOut(const LocalizationMgr* texts, const ConstParam& param, Engine::UiText* text,
                               bool isCalPos) {
    if (!text) return;
    text->SetText(LocalizeTraskMgr::GetWork(texts, ELTrask::GS_SoldOut));
    SoldOutColor(param, text);
    for (Engine::Object* child : text->Owner().Children()) child->SetActive(false);
    SetNodeX(text->Owner(), isCalPos ? kPriceWithIconX : 0.0f);
}

void UIUtil::FormatSoldOut(Engine::UiButton* button, bool isDisable) {
    if (!button) return;
    Engine::Object& owner = button->Owner();
    Engine::UiGroup* group = owner.Get<Engine::UiGroup>();
    // The group is added on first use, so a button needs none in its layout. The grey look is not
    // added: a button without a UiGrey only stops reacting.
    if (!group) group = &owner.Add<Engine::UiGroup>();
    group->interactable = !isDisable;
    FormatSoldOut(owner.Get<Engine::UiGrey>(), isDisable);
}

void UIUtil::FormatSoldOut(Engine::UiGrey* effect, bool isSoldOut) {
    if (effect) effect->amount = isSoldOut ? 1.0f : 0.0f;
}

void UIUtil::SetDisable(Engine::UiGroup* group, bool isDisable) {
    if (!group) return;
    group->alpha = isDisable ? 0.0f : 1.0f;
    group->blocksTouches = !isDisable;
}

void UIUtil::Disable(Engine::UiGroup* group) {
    if (!group) return;
    group->alpha = 0.0f;
    group->blocksTouches = true;
}

void UIUtil::Enable(Engine::UiGroup* group) {
    if (!group) return;
    group->alpha = 1.0f;
    group->blocksTouches = false;
}

namespace {
// Both scale animations share this, so they last equally long and differ only in target and ease.
Engine::Tween ScaleNode(Engine::UiNode& node, glm::vec2 to, Engine::Ease ease, std::function<void()> onComplete) {
    return UIUtil::ScaleTo(node, to, UIUtil::Time_Effect).SetEase(ease).OnComplete(std::move(onComplete));
}
}  // namespace

// The start value is read from the node through the getter, and each step writes back through the
// same address, so the node must not move in memory while the tween runs.
Engine::Tween UIUtil::ScaleTo(Engine::UiNode& node, glm::vec2 to, double seconds) {
    Engine::UiNode* n = &node;
    return Engine::Value<glm::vec2>(
        node, [n] { return n->scale; }, to, seconds, [n](const glm::vec2& s) { n->scale = s; });
}

// Runs from Scale_In() to full size. Setting the scale first makes each showing begin alike,
// whatever scale the node was left at; OutBack overshoots slightly before settling at 1.
void UIUtil::ScaleOut(Engine::UiNode& node, std::function<void()> onComplete) {
    node.scale = glm::vec2(Scale_In());
    ScaleNode(node, glm::vec2(1.0f), Engine::Ease::OutBack, std::move(onComplete));
}

// The reverse of ScaleOut, but it starts from the scale the node has now.
void UIUtil::ScaleIn(Engine::UiNode& node, std::function<void()> onComplete) {
    ScaleNode(node, glm::vec2(Scale_In()), Engine::Ease::InBack, std::move(onComplete));
}

// The group turns transparent and lets touches through at once, so it stays that way during the
// delay as well. Touches are blocked again only when the fade has ended, just before onComplete,
// which therefore finds the group ready.
void UIUtil::Show(Engine::UiGroup& group, float duration, float delay, std::function<void()> onComplete) {
    group.alpha = 0.0f;
    group.blocksTouches = false;
    Engine::UiGroup* g = &group;
    Engine::Fade(group, 1.0f, duration).SetDelay(delay).OnComplete([g, done = std::move(onComplete)] {
        g->blocksTouches = true;
        if (done) done();
    });
}

// The fade starts from the present alpha and lasts Time_Effect, whatever duration is handed in.
// blocksTouches is cleared only at the end, before onComplete runs.
void UIUtil::Hiden(Engine::UiGroup& group, float, std::function<void()> onComplete) {
    Engine::UiGroup* g = &group;
    Engine::Fade(group, 0.0f, Time_Effect).OnComplete([g, done = std::move(onComplete)] {
        g->blocksTouches = false;
        if (done) done();
    });
}

// Without a component the format is applied at once and the colour stays. With one, the work waits
// for the end of the frame and the image is kept transparent until then.
void UIUtil::FormatCardImage(Engine::UiImage* img, bool isSkillFormat, Engine::Component* mono) {
    if (!img) return;
    auto format = [isSkillFormat](Engine::UiImage& image) {
        try {
            image.preserveAspect = true;
            Engine::UiNode* node = image.Owner().Get<Engine::UiNode>();
            if (!node) return;
            // Other cards get a width of 0. A skill picture is laid out again only when its width
            // is 0, as an earlier format of the other sort leaves it.
            if (!isSkillFormat)
                node->size.x = 0.0f;
            else if (node->size.x == 0.0f)
                node->RelayoutNow();
        } catch (const std::exception& e) {
            LogException(e);
        }
    };
    if (!mono) {
        format(*img);
        return;
    }
    img->colour.a = 0.0f;
    // The image may be destroyed before the frame ends, so the callback holds a Ref and checks it
    // instead of keeping the bare pointer.
    Engine::Ref<Engine::UiImage> image(img);
    TimerExtensions::AtEndOfFrame(
        [image, format] {
            if (!image) return;
            // Sets opaque white, not just the alpha, so a tint the image had before is lost.
            image->colour = glm::vec4(1.0f);
            format(*image);
        },
        *mono);
}

// Adds 5% per id: 0 keeps the size and 4 gives 1.2 times. It multiplies the present size, so a
// second call on the same node grows it again, to 1.44 times for id 4.
void UIUtil::FormatPigGSize(Engine::UiNode& image, int32_t pigGId) {
    image.size *= 1.0f + 0.05f * static_cast<float>(pigGId);
}

// Spreads the active children evenly down the parent's height, each in the middle of its slice;
// inactive ones take no slice and x is untouched. With a height of 300 and three children the
// slice is 100, and y becomes -100, 0 and 100.
void UIUtil::AlignChildren(Engine::Object& parent) {
    const Engine::UiNode* frame = parent.Get<Engine::UiNode>();
    if (!frame) return;
    std::vector<Engine::UiNode*> shown;
    for (Engine::Object* child : parent.Children()) {
        if (!child->ActiveSelf()) continue;
        if (Engine::UiNode* node = child->Get<Engine::UiNode>()) shown.push_back(node);
    }
    // Also keeps the division by the count below from dividing by zero.
    if (shown.empty()) return;
    // A frame whose canvas rectangle has no height falls back to the node's own size.
    const float height = frame->CanvasRect().height > 0.0f ? frame->CanvasRect().height : frame->size.y;
    const float slice = height / static_cast<float>(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Node positions run down the screen: the top slice is the least.
        const float up = height / 2.0f - slice / 2.0f - slice * static_cast<float>(i);
        shown[i]->position.y = -up;
    }
}

void UIUtil::Log(MyLogType type, std::string_view reason, int32_t quantity) {
    ApplicationUser::SetLog(type, reason, quantity);
}

}  // namespace Game
