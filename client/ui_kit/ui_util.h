// How the menus put game values on widgets, the same way everywhere: price strings, quantities, level labels,
// sold-out looks, the names of items and hero roles, and the short pop, fade and spread of panels. A price is a
// text whose first character names the currency, '#' gems and '&' coins, then the amount as a decimal
// integer; any other text is shown as it is, in the colour of other prices and without a currency icon.
// Helpers that write to a widget do nothing when it is missing; the texts are those handed in. Main thread only.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "client/data/config/tables/hero_tables.h"
#include "client/data/player/records/event_records.h"
#include "client/data/player/records/reply_records.h"
#include "client/data/save/game_modes.h"
#include "client/ui_kit/sprite_configs.h"
#include "platform/engine/tween/tween.h"

namespace Engine {
class Component;
class MeshRenderer;
class Object;
class UiButton;
class UiGrey;
class UiGroup;
class UiImage;
class UiNode;
class UiText;
}  // namespace Engine

namespace Game {

class LocalizationMgr;
struct ConstParam;

enum class MyLogType : int32_t;

struct UIUtil {
    static constexpr float Time_Effect = 0.2f;
    // Where a price label stands when a currency icon sits at its left.
    static constexpr float kPriceWithIconX = -35.0f;
    static glm::vec3 Scale_In() { return {0.95f, 0.95f, 1.0f}; }

    // Shows a price on a label in the colours of `param`, its amount grouped as `texts` group numbers; see the top
    // of this file. A gem or coin price moves the label
    // to kPriceWithIconX and shows the icon of `sprites` on the image of its first child; other texts stand at 0 with
    // the icon off. An amount that is no number leaves the text as it was (the colour has changed by then).
    static void SetPrice(const LocalizationMgr* texts, const ConstParam& param, const SpriteConfigs& sprites,
                         Engine::UiText* text, std::string_view price);
    // The amount of a price: throws std::invalid_argument for an empty price or an amount that is no number.
    static int32_t GetIntPriceFromStr(std::string_view price);

    // "X1,000" (grouped as `texts` group numbers); empty below 1.
    static void SetQuantity(const LocalizationMgr* texts, Engine::UiText* text, int32_t quantity);
    // "X{0}" whatever the quantity, in `colour`.
    static void SetQuantity(const LocalizationMgr* texts, Engine::UiText* text, int32_t quantity, glm::vec4 colour);
    // The locked text in grey below 1, the level text below the maximum in the rarity's colour, the max-level
    // text from the maximum on (the colour kept).
    static void SetLevel(const LocalizationMgr* texts, const SpriteConfigs& sprites, Engine::UiText* text,
                         int32_t level, int32_t maxLevel, Rare rare);

    static std::string GetPigGName(const LocalizationMgr* texts, int32_t pigGId);
    static std::string GetBattleBoxName(const LocalizationMgr* texts, int32_t boxId);
    // The keys by their fixed names, the two boosts by the guild table's words, the rest as the shop names them.
    static std::string GetName(const LocalizationMgr* texts, TypeItemInGame type);

    static std::string GetHeroFilterLocalized(const LocalizationMgr* texts, EHeroFilter filter);
    static void FormatTextByHeroFilter(const LocalizationMgr* texts, Engine::UiText* text, EHeroFilter filter);
    // The title's text; values past NANNY (or below MVP) change nothing.
    static void FormatCollectionText(const LocalizationMgr* texts, Engine::UiText* text, ECollection collection);
    // "BATTLE_KEY" -> "Battle Key".
    static std::string ToStringFormat(std::string_view text);

    // Rarities 0 to 3 take their colour; other values change nothing.
    static void FormatTextColorByRare(const SpriteConfigs& sprites, Engine::UiText* text, int32_t rare);
    // The card background of the rarity.
    static void FormatCardBGByRare(const SpriteConfigs& sprites, Engine::UiImage* image, int32_t rareId);
    // A 3D card keeps its material and takes the rarity's colour as its tint; a rarity without a colour leaves
    // the tint as it is.
    static void FormatCardBGByRare(const SpriteConfigs& sprites, Engine::MeshRenderer* mesh, Rare rare);
    static void FormatColorBoostText(const ConstParam& param, Engine::UiText* text, bool isBooster);
    static void SoldOutColor(const ConstParam& param, Engine::UiText* text);
    // The sold-out text in its colour, every child of the label (the currency icon) off.
    static void FormatTextSoldOut(const LocalizationMgr* texts, const ConstParam& param, Engine::UiText* text,
                                  bool isCalPos);
    // A sold-out button is deaf (through a group on its object, added when missing) and greyed when it has a grey.
    static void FormatSoldOut(Engine::UiButton* button, bool isDisable);
    // Full grey when sold out, none otherwise.
    static void FormatSoldOut(Engine::UiGrey* effect, bool isSoldOut);
    // Invisible and letting taps through, or shown and catching them.
    static void SetDisable(Engine::UiGroup* group, bool isDisable);
    // Invisible while still swallowing taps.
    static void Disable(Engine::UiGroup* group);
    // Shown while letting taps through.
    static void Enable(Engine::UiGroup* group);

    // The node's scale tween, linear over `seconds`.
    static Engine::Tween ScaleTo(Engine::UiNode& node, glm::vec2 to, double seconds);
    // The pop of dialogs and popups: from Scale_In up to 1 with an overshoot, and back down.
    static void ScaleOut(Engine::UiNode& node, std::function<void()> onComplete = {});
    static void ScaleIn(Engine::UiNode& node, std::function<void()> onComplete = {});
    // Invisible at once, fading in over `duration` after `delay`; it catches taps once shown.
    static void Show(Engine::UiGroup& group, float duration, float delay, std::function<void()> onComplete = {});
    // Fades out in Time_Effect whatever the duration asked; then taps pass through.
    static void Hiden(Engine::UiGroup& group, float duration, std::function<void()> onComplete = {});
    // Spreads the active children of `parent` over its height, each in the centre of an equal slice, the first
    // on top (y up from the parent's centre).
    static void AlignChildren(Engine::Object& parent);
    // A card's picture, drawn at its own aspect: a skill card's spans what it was given (laid out again at once
    // when it spans its anchors' width), any other spans its anchors' width. With a host the picture is hidden
    // until the end of the frame and formatted then, shown in plain white.
    static void FormatCardImage(Engine::UiImage* img, bool isSkillFormat, Engine::Component* mono = nullptr);

    // A piggy's picture grows 5 % a piggy number over its size as it stands: a second call grows it again.
    static void FormatPigGSize(Engine::UiNode& image, int32_t pigGId);

    // The menus' error hooks: a handler that gives up on a failure passes it here, and nothing is written.
    static void LogInfo(std::string_view) {}
    static void LogError(std::string_view) {}
    static void LogException(std::string_view) {}
    static void LogException(const std::exception&) {}
    // An entry of the player's own log, which keeps nothing.
    static void Log(MyLogType type, std::string_view reason, int32_t quantity);
};

}  // namespace Game
