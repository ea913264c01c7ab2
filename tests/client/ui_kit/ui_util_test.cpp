/*
 * Checks the UIUtil helpers, and the UIImageModel and UIItemView that show items, by calling them
 * on small scenes and reading back text, colour, position, alpha and size. Objects are created in
 * the fixture's scene, often with marker values such as the text "old", so that an untouched field
 * can be told from one written. Fades and pops move while Frames advances the virtual clock and
 * runs the loop, so their end states are read after it. Many helpers are also called with a null
 * target, which they have to accept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "client/data/config/avatar_configs.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/shop/shop_spr.h"
#include "client/ui_kit/ui_util.h"
#include "client/ui_kit/widgets/ui_item_view.h"
#include "platform/base/enum_names.h"
#include "platform/base/log_listener.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/ui_kit/english_texts.h"
#include "tests/client/ui_kit/scoped_param.h"

namespace Game {
namespace {

class UiUtilTest : public ::testing::Test {
protected:
    // No menu sprites: a price's currency icon has none.
    const SpriteConfigs noSprites{};
    // Static, because it builds the param member while the fixture is still under construction.
    // The three colours differ, so a label's colour tells which currency was recognised.
    static ConstParam PriceColours() {
        ConstParam p;
        p.SH_COLOR_GEM = {25, 204, 76};
        p.SH_COLOR_COIN = {230, 204, 25};
        p.SH_COLOR_DOLLAR = {255, 255, 255};
        return p;
    }
    // A price label with its icon slot as first child, or without one.
    Engine::UiText& Label(bool withIcon) {
        Engine::Object& label = scene.Create("price", nullptr, [](Engine::Object& o) {
            o.Add<Engine::UiNode>();
            o.Add<Engine::UiText>().text = "old";
        });
        // The slot has to be child 0, where IconOn and the sold-out test look for it.
        if (withIcon) {
            scene.Create("icon", &label, [](Engine::Object& o) {
                o.Add<Engine::UiNode>();
                o.Add<Engine::UiImage>();
            });
        }
        return label.Require<Engine::UiText>();
    }
    static float X(const Engine::UiText& t) { return t.Owner().Require<Engine::UiNode>().position.x; }
    // Reads whether the image component is enabled, which is apart from the object being active:
    // SetPrice changes the first, FormatTextSoldOut the second.
    static bool IconOn(const Engine::UiText& t) { return t.Owner().Child(0).Require<Engine::UiImage>().IsEnabled(); }
    void Frames(double seconds) {
        // Steps until the running sum reaches the time asked, so at least that much passes, in
        // whole frames of 1/60 s. The clock moves before each frame, so the frame sees the new
        // time.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            clock.Advance(1.0 / 60);
            loop.RunFrame();
        }
    }

    const ConstParam param = PriceColours();
    GameTest::ScopedParam useParam{param};
    GameTest::EnglishTexts texts;
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
};

TEST_F(UiUtilTest, PricesShowTheirCurrencyOrStandAsWritten) {
    Engine::UiText& gem = Label(true);
    // The first character names the currency, here # for gems. It is dropped, the amount gets its
    // thousands separator, and the label moves 35 units left beside its icon.
    UIUtil::SetPrice(nullptr, param, noSprites, &gem, "#1500");
    EXPECT_EQ(gem.text, "1,500");
    EXPECT_EQ(gem.colour, Engine::ToColour(param.SH_COLOR_GEM));
    EXPECT_TRUE(IconOn(gem));
    EXPECT_EQ(X(gem), -35.0f);

    Engine::UiText& coin = Label(true);
    // The & marks coins, and the spaces around the number are dropped.
    UIUtil::SetPrice(nullptr, param, noSprites, &coin, "& 20 ");
    EXPECT_EQ(coin.text, "20");
    EXPECT_EQ(coin.colour, Engine::ToColour(param.SH_COLOR_COIN));
    EXPECT_TRUE(IconOn(coin));

    Engine::UiText& dollars = Label(true);
    // A dollar price is already in its final form: the text stays whole, the icon goes off and the
    // label sits at 0.
    UIUtil::SetPrice(nullptr, param, noSprites, &dollars, "$0.99");
    EXPECT_EQ(dollars.text, "$0.99");
    EXPECT_EQ(dollars.colour, Engine::ToColour(param.SH_COLOR_DOLLAR));
    EXPECT_FALSE(IconOn(dollars));
    EXPECT_EQ(X(dollars), 0.0f);

    Engine::UiText& bare = Label(false);
    UIUtil::SetPrice(nullptr, param, noSprites, &bare, "#5");
    EXPECT_EQ(X(bare), -35.0f) << "a label without an icon slot still moves";
}

TEST_F(UiUtilTest, EmptyOrMalformedPricesChangeLittle) {
    Engine::UiText& label = Label(true);
    label.colour = {0.2f, 0.2f, 0.2f, 1.0f};
    UIUtil::SetPrice(nullptr, param, noSprites, &label, "");
    EXPECT_EQ(label.text, "old");
    EXPECT_EQ(label.colour, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f)) << "not even the colour";
    UIUtil::SetPrice(nullptr, param, noSprites, nullptr, "#1");

    // The colour follows from the # alone and is written even though the rest fails to parse as a
    // number.
    UIUtil::SetPrice(nullptr, param, noSprites, &label, "#lots");
    EXPECT_EQ(label.text, "old") << "a gem price that is no number keeps the text";
    EXPECT_EQ(label.colour, Engine::ToColour(param.SH_COLOR_GEM));

    EXPECT_EQ(UIUtil::GetIntPriceFromStr("& 250"), 250);
    // Called directly, the parser throws on an empty or malformed price, where SetPrice leaves the
    // text as it was.
    EXPECT_THROW(UIUtil::GetIntPriceFromStr(""), std::invalid_argument);
    EXPECT_THROW(UIUtil::GetIntPriceFromStr("#12x"), std::invalid_argument);
}

TEST_F(UiUtilTest, QuantitiesLevelsAndNames) {
    Engine::UiText& t = Label(false);
    // Without a colour, zero means nothing to show and clears the text.
    UIUtil::SetQuantity(nullptr, &t, 0);
    EXPECT_EQ(t.text, "");
    UIUtil::SetQuantity(nullptr, &t, 1000);
    EXPECT_EQ(t.text, "X1,000");
    UIUtil::SetQuantity(nullptr, &t, 0, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(t.text, "X0") << "the coloured form writes zero too";

    const glm::vec4 epic{0.6f, 0.2f, 0.9f, 1.0f};
    SpriteConfigs sprites;
    sprites.colorRare = {glm::vec4(1.0f), epic};
    // Level 0 reads as locked, in a fixed grey and not the rarity's colour. The two numbers are
    // the level and the maximum, so 9 of 9 below takes the max-level text.
    UIUtil::SetLevel(texts.Get(), sprites, &t, 0, 0, Rare::EPIC);
    EXPECT_EQ(t.text, "Locked");
    EXPECT_EQ(t.colour, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    UIUtil::SetLevel(texts.Get(), sprites, &t, 3, 9, Rare::EPIC);
    EXPECT_EQ(t.text, "Level 3");
    EXPECT_EQ(t.colour, epic) << "the rarity's colour";
    // COMMON would be white here, so the purple left from the call before shows that no colour is
    // written.
    UIUtil::SetLevel(texts.Get(), sprites, &t, 9, 9, Rare::COMMON);
    EXPECT_EQ(t.text, "Max level");
    EXPECT_EQ(t.colour, epic) << "the max-level text keeps the colour";

    // Splits at the underscore and lowers all but the first letter of each word.
    EXPECT_EQ(UIUtil::ToStringFormat("BATTLE_KEY"), "Battle Key");
    EXPECT_EQ(UIUtil::GetHeroFilterLocalized(texts.Get(), EHeroFilter::NONE), "");
    for (const auto& [filter, shown] : std::vector<std::pair<EHeroFilter, std::string>>{
             {EHeroFilter::MASKSMAN, "Marksman"}, {EHeroFilter::TANK, "Tank"}, {EHeroFilter::NONE, ""}}) {
        // Reset each time, so that the empty text for NONE is seen to be written and not left
        // over.
        t.text = "old";
        UIUtil::FormatTextByHeroFilter(texts.Get(), &t, filter);
        EXPECT_EQ(t.text, shown) << Base::EnumToString(filter);
    }
    UIUtil::FormatTextByHeroFilter(texts.Get(), nullptr, EHeroFilter::TANK);
}

// The shop's description and sold-out colours come from the interface's constants.
TEST_F(UiUtilTest, BoostAndSoldOutTextsTakeTheirConstantsColours) {
    // Three colours that differ from one another, so each case proves which constant its helper
    // reads.
    ConstParam colours;
    colours.SH_COLOR_DECRIP_NORMAL = {250, 240, 230};
    colours.SH_COLOR_DECRIP_GREY = {90, 90, 90};
    colours.SH_COLOR_TEXT_SOLD_OUT = {200, 10, 10};
    Engine::UiText& t = Label(false);
    struct Case {
        std::function<void(Engine::UiText*)> format;
        Engine::ThemeColor colour;
    };
    for (const Case& c :
         {Case{[&](Engine::UiText* x) { UIUtil::FormatColorBoostText(colours, x, true); },
               colours.SH_COLOR_DECRIP_GREY},
          Case{[&](Engine::UiText* x) { UIUtil::FormatColorBoostText(colours, x, false); },
               colours.SH_COLOR_DECRIP_NORMAL},
          Case{[&](Engine::UiText* x) { UIUtil::SoldOutColor(colours, x); }, colours.SH_COLOR_TEXT_SOLD_OUT}}) {
        c.format(&t);
        EXPECT_EQ(t.colour, Engine::ToColour(c.colour));
        EXPECT_EQ(t.text, "old") << "the text stays";
        c.format(nullptr);
    }
}

// The menus' error hooks give up quietly: nothing reaches the log.
TEST_F(UiUtilTest, TheMenusErrorHooksWriteNothing) {
    // Has to exist before the calls, since it can hold only lines logged during its life.
    Base::LogCapture log;
    UIUtil::LogInfo("info");
    UIUtil::LogError("error");
    UIUtil::LogException("exception");
    UIUtil::LogException(std::runtime_error("thrown"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UiUtilTest, EachTitleShowsItsOwnTextByItsStoredNumber) {
    // The score table and the battle log keep titles by number, so each number must show its own title.
    struct Case {
        int32_t stored;
        ECollection title;
        const char* text;
    };
    for (const Case& c : {Case{0, ECollection::MVP, "MVP"}, Case{1, ECollection::TEAMMVP, "Team MVP"},
                          Case{2, ECollection::SERIALKILLER, "Sharpshooter"},
                          Case{3, ECollection::ROCKSTAR, "Rock Star"}, Case{4, ECollection::NANNY, "Guardian Angel"}}) {
        // Pins the enum's numbers. Reordering ECollection would make stored results show another
        // title.
        EXPECT_EQ(static_cast<int32_t>(c.title), c.stored);
        Engine::UiText& t = Label(false);
        UIUtil::FormatCollectionText(texts.Get(), &t, static_cast<ECollection>(c.stored));
        EXPECT_EQ(t.text, c.text) << "title " << c.stored;
    }
    Engine::UiText& t = Label(false);
    // 5 is one past the titles listed above and -1 one below them; neither is an error, and the
    // text stays.
    UIUtil::FormatCollectionText(texts.Get(), &t, static_cast<ECollection>(5));
    UIUtil::FormatCollectionText(texts.Get(), &t, static_cast<ECollection>(-1));
    EXPECT_EQ(t.text, "old");
}

TEST_F(UiUtilTest, ItemNamesAndRarityColours) {
    struct Case {
        TypeItemInGame type;
        const char* name;
    };
    for (const Case& c : {Case{TypeItemInGame::Battle_Key, "Battle Key"}, Case{TypeItemInGame::Pig_Key, "Pig Key"},
                          Case{TypeItemInGame::Quest_Boost, "Quest Boost"},
                          Case{TypeItemInGame::Glory_Boost, "Glory Boost"}, Case{TypeItemInGame::GEM, "Gems"}})
        EXPECT_EQ(UIUtil::GetName(texts.Get(), c.type), c.name) << static_cast<int>(c.type);
    EXPECT_EQ(UIUtil::GetPigGName(texts.Get(), 1), "Silver Piggy");
    EXPECT_EQ(UIUtil::GetBattleBoxName(texts.Get(), 1), "Silver Box");

    SpriteConfigs sprites;
    sprites.colorRare = {glm::vec4(1.0f), glm::vec4(0, 0, 1, 1), glm::vec4(0.6f, 0.2f, 0.9f, 1),
                         glm::vec4(1, 0.8f, 0, 1)};
    Engine::UiText& t = Label(false);
    UIUtil::FormatTextColorByRare(sprites, &t, 2);
    EXPECT_EQ(t.colour, sprites.colorRare[2]);
    UIUtil::FormatTextColorByRare(sprites, &t, 4);
    UIUtil::FormatTextColorByRare(sprites, &t, -1);
    EXPECT_EQ(t.colour, sprites.colorRare[2]) << "a rarity past the four changes nothing";
    UIUtil::FormatTextColorByRare(sprites, nullptr, 1);
    // The cast names the overload meant, since FormatCardBGByRare takes an image or a mesh
    // renderer.
    UIUtil::FormatCardBGByRare(sprites, static_cast<Engine::UiImage*>(nullptr), 1);

    // A 3D card keeps its material and is tinted by its rarity's colour; a rarity without a colour keeps the
    // tint it has.
    const Engine::Material cardMaterial;
    Engine::MeshRenderer& card = scene.Create("card", nullptr, [](Engine::Object& o) { o.Add<Engine::MeshRenderer>(); })
                                     .Require<Engine::MeshRenderer>();
    card.material = &cardMaterial;
    for (Rare rare : {Rare::COMMON, Rare::EPIC, Rare::LEGENDARY}) {
        UIUtil::FormatCardBGByRare(sprites, &card, rare);
        EXPECT_EQ(card.material, &cardMaterial) << static_cast<int>(rare);
        EXPECT_EQ(card.values.tint, sprites.colorRare[static_cast<std::size_t>(rare)]) << static_cast<int>(rare);
    }
    const glm::vec4 legendary = card.values.tint;
    // Leaves colours for indexes 0 and 1 only, so LEGENDARY now has none. The tint was copied
    // before this, as the value to keep.
    sprites.colorRare.resize(2);
    UIUtil::FormatCardBGByRare(sprites, &card, Rare::LEGENDARY);
    EXPECT_EQ(card.values.tint, legendary) << "a rarity without a colour keeps the tint";
    UIUtil::FormatCardBGByRare(sprites, static_cast<Engine::MeshRenderer*>(nullptr), Rare::EPIC);
}

// A record set from an item kind shows the kind's own picture from the shop's table: coins and gems by the pile
// the amount makes; boxes, piggies, avatars and ships by their id.
TEST_F(UiUtilTest, ARecordOfAnItemKindShowsItsPicture) {
    ShopSpr shop;
    // Each row holds a kind, the smallest amount for its picture, and the picture. 500 coins reach
    // the row at 200 but not the one at 800, so they show the heap; 0 coins lie below the first
    // row and still show it.
    shop.arrayItemSpr = {{0, 1, "ui/icons/coin_one", ""},
                         {0, 200, "ui/icons/coins_heap", ""},
                         {0, 800, "ui/icons/coins_chest", ""},
                         {1, 1, "ui/icons/gem_one", ""},
                         {16, 0, "ui/icons/pig_key", ""}};
    SpriteConfigs sprites;
    sprites.arrayBattleBoxImage = {"ui/boxes/paper", "ui/boxes/bronze"};
    sprites.arrayPygImage = {"ui/piggies/plain", "ui/piggies/silver", "ui/piggies/gold"};
    AvatarConfigs cosmetics;
    // A folder and the pictures in it. Ids are not positions here: avatar 3 is found by its id in
    // the database, gives the name fox, and the folder is put in front: ui/icons/avatars/fox.
    cosmetics.avatarAtlas = {"ui/icons/avatars", {"fox"}};
    cosmetics.shipAtlas = {"ui/icons/ships", {"dart"}};
    cosmetics.avatarDatabase.avatar = {{3, ProfileItemType::AVATAR, ProfileSellType::FREE, "fox", 0, ""}};
    cosmetics.avatarDatabase.ship = {{2, ProfileItemType::SHIP, ProfileSellType::FREE, "dart", 0, ""}};
    struct Case {
        TypeItemInGame kind;
        int32_t itemId, amount;
        std::string sprite;
    };
    // Boxes and piggies use the id as an index, so box 1 is bronze. Coins, gems and keys ignore
    // the id, which is 9 to show it. TICKET has no row and gives an empty picture, yet the record
    // is active all the same.
    for (const Case& c :
         {Case{TypeItemInGame::BATTLE_BOX, 1, 1, "ui/boxes/bronze"},
          Case{TypeItemInGame::PIGG_BOX, 2, 1, "ui/piggies/gold"},
          Case{TypeItemInGame::AVATAR, 3, 1, "ui/icons/avatars/fox"},
          Case{TypeItemInGame::SPACE_SHIP, 2, 1, "ui/icons/ships/dart"},
          Case{TypeItemInGame::COIN, 9, 500, "ui/icons/coins_heap"},
          Case{TypeItemInGame::COIN, 9, 0, "ui/icons/coin_one"}, Case{TypeItemInGame::GEM, 9, 1, "ui/icons/gem_one"},
          Case{TypeItemInGame::Pig_Key, 9, 2, "ui/icons/pig_key"}, Case{TypeItemInGame::TICKET, 9, 2, ""}}) {
        UIImageModel record;
        record.Set(texts.Get(), shop, c.kind, c.itemId, c.amount, 1, cosmetics, sprites);
        EXPECT_EQ(record.sprImage, c.sprite) << static_cast<int>(c.kind);
        EXPECT_EQ(record.Type(), c.kind);
        EXPECT_EQ(record.quantity, c.amount);
        EXPECT_TRUE(record.isActive);
    }
}

// A reward card shows an active record only: the name (hidden when there is none), the picture spanning its
// anchors' width unless it is a skill card's, the amount and the rarity's background.
TEST_F(UiUtilTest, AnItemViewShowsAnActiveRecordOnItsRaritysCard) {
    SpriteConfigs sprites;
    sprites.sprBackgroundByRare = {"ui/cards/common", "ui/cards/epic"};
    // A size of 96 on each part makes it visible when a call sets the width to 0 or leaves it
    // alone.
    auto part = [&](const char* name, Engine::Object& parent, auto add) -> Engine::Object& {
        return scene.Create(name, &parent, [&](Engine::Object& o) {
            o.Add<Engine::UiNode>().size = {96, 96};
            add(o);
        });
    };
    Engine::Object& card = scene.Create("card", nullptr, [](Engine::Object& o) {
        o.Add<Engine::UiNode>();
        o.Add<Engine::UiGroup>();
    });
    UIItemView& view = card.Add<UIItemView>();
    // Both ui and sprites are locals that the view reaches through pointers, so they have to
    // outlive each SetValue, and services has to be set first.
    UiServices ui;
    ui.sprites = [&sprites] { return &sprites; };
    view.services = &ui;
    view.txtName = part("name", card, [](Engine::Object& o) { o.Add<Engine::UiText>(); }).Require<Engine::UiText>();
    view.txtQuantity =
        part("count", card, [](Engine::Object& o) { o.Add<Engine::UiText>(); }).Require<Engine::UiText>();
    view.imgIcon = part("icon", card, [](Engine::Object& o) { o.Add<Engine::UiImage>(); }).Require<Engine::UiImage>();
    view.imgBgCard = part("back", card, [](Engine::Object& o) { o.Add<Engine::UiImage>(); }).Require<Engine::UiImage>();

    UIImageModel never;
    view.SetValue(never);
    EXPECT_EQ(view.txtQuantity->text, "") << "a record never set shows nothing";

    UIImageModel gems;
    // This form is given no name and takes it from the kind: GEM becomes Gems.
    gems.Set(texts.Get(), "ui/icons/gem", TypeItemInGame::GEM, 1500, 1);
    EXPECT_EQ(gems.strName, "Gems");
    view.SetValue(gems);
    EXPECT_EQ(view.txtName->text, "Gems");
    EXPECT_EQ(view.txtQuantity->text, "X1,500");
    EXPECT_EQ(view.imgIcon->Owner().Require<Engine::UiNode>().size.x, 0.0f) << "spans its anchors' width";
    EXPECT_TRUE(view.imgIcon->preserveAspect) << "the picture keeps its own aspect";

    UIImageModel skill;
    // This form takes the name as given, here none, and no kind, so type is set by hand
    // afterwards.
    skill.Set("", "ui/icons/skills/shield", 0, 0);
    skill.type = TypeItemInGame::SKILL_CARD;
    // The gem card left the width at 0, so a new value is needed to show that the skill card keeps
    // it.
    view.imgIcon->Owner().Require<Engine::UiNode>().size.x = 120;
    view.SetValue(skill);
    EXPECT_FALSE(view.txtName->Owner().ActiveSelf()) << "no name, no label";
    EXPECT_EQ(view.txtQuantity->text, "");
    EXPECT_EQ(view.imgIcon->Owner().Require<Engine::UiNode>().size.x, 120) << "a skill card's keeps its size";
    EXPECT_TRUE(view.imgIcon->preserveAspect);

    view.SetActive(false);
    EXPECT_EQ(card.Require<Engine::UiGroup>().alpha, 0.0f) << "the object's own group";
    view.SetActive(true);
    EXPECT_EQ(card.Require<Engine::UiGroup>().alpha, 1.0f);

    // With a host the picture waits, unseen, for the end of the frame.
    Engine::UiImage& icon = *view.imgIcon;
    // Undoes what SetValue did to this picture, so the deferred call has a change to make.
    icon.Owner().Require<Engine::UiNode>().size.x = 64;
    icon.preserveAspect = false;
    // Alpha is read at once and the width and aspect after Frames, because the call itself hides
    // the picture and the sizing comes later, together with the return to full colour.
    UIUtil::FormatCardImage(&icon, false, &view);
    EXPECT_EQ(icon.colour.a, 0.0f);
    Frames(0.05);
    EXPECT_EQ(icon.colour, glm::vec4(1.0f));
    EXPECT_TRUE(icon.preserveAspect);
    EXPECT_EQ(icon.Owner().Require<Engine::UiNode>().size.x, 0.0f);
    UIUtil::FormatCardImage(nullptr, true);
}

TEST_F(UiUtilTest, SoldOutOffersLoseTheirIconAndTheirButtonsGoDeaf) {
    Engine::UiText& price = Label(true);
    // A gem price first, so that there is an icon to remove and a shift of 35 to take back.
    UIUtil::SetPrice(nullptr, param, noSprites, &price, "#30");
    UIUtil::FormatTextSoldOut(texts.Get(), param, &price, false);
    EXPECT_EQ(price.text, LocalizeTraskMgr::GetWork(texts.Get(), ELTrask::GS_SoldOut));
    // The line above compares one lookup with the same lookup, and two empty texts would match, so
    // the text must also be there.
    EXPECT_FALSE(price.text.empty());
    EXPECT_EQ(price.colour, Engine::ToColour(param.SH_COLOR_TEXT_SOLD_OUT));
    EXPECT_FALSE(price.Owner().Child(0).ActiveSelf()) << "the currency icon goes";
    EXPECT_EQ(X(price), 0.0f);

    Engine::UiButton& buy = scene
                                .Create("buy", nullptr,
                                        [](Engine::Object& o) {
                                            o.Add<Engine::UiNode>();
                                            o.Add<Engine::UiButton>();
                                            o.Add<Engine::UiGrey>().amount = 0.0f;
                                        })
                                .Require<Engine::UiButton>();
    UIUtil::FormatSoldOut(&buy, true);
    EXPECT_FALSE(buy.Owner().Require<Engine::UiGroup>().interactable);
    EXPECT_EQ(buy.Owner().Require<Engine::UiGrey>().amount, 1.0f);
    UIUtil::FormatSoldOut(&buy, false);
    EXPECT_TRUE(buy.Owner().Require<Engine::UiGroup>().interactable);
    EXPECT_EQ(buy.Owner().Require<Engine::UiGrey>().amount, 0.0f);

    Engine::UiGrey& grey = buy.Owner().Require<Engine::UiGrey>();
    UIUtil::FormatSoldOut(&grey, true);
    EXPECT_EQ(grey.amount, 1.0f);
    EXPECT_TRUE(buy.Owner().Require<Engine::UiGroup>().interactable) << "the effect alone leaves the button be";
    UIUtil::FormatSoldOut(&grey, false);
    EXPECT_EQ(grey.amount, 0.0f);
    UIUtil::FormatSoldOut(static_cast<Engine::UiGrey*>(nullptr), true);
}

TEST_F(UiUtilTest, GroupsFadeAndChildrenSpreadOverTheParent) {
    Engine::Object& panel = scene.Create("panel", nullptr, [](Engine::Object& o) {
        o.Add<Engine::UiNode>().size = {400.0f, 300.0f};
        o.Add<Engine::UiGroup>();
    });
    Engine::UiGroup& group = panel.Require<Engine::UiGroup>();
    // Disable and Enable work opposite to a usual hide: touches are blocked while the group is
    // invisible and let through once it shows.
    UIUtil::Disable(&group);
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_TRUE(group.blocksTouches) << "invisible and still swallowing taps";
    UIUtil::Enable(&group);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_FALSE(group.blocksTouches);

    bool hidden = false;
    UIUtil::Hiden(group, 1.0f, [&] { hidden = true; });
    Frames(0.25);
    EXPECT_TRUE(hidden) << "a hide takes 0.2 s whatever it is asked";
    EXPECT_EQ(group.alpha, 0.0f);

    bool shown = false;
    // Touches stay off while the group fades in and come on by the end. 0.35 s outlasts the 0.2
    // and 0.1 together.
    UIUtil::Show(group, 0.2f, 0.1f, [&] { shown = true; });
    EXPECT_FALSE(group.blocksTouches);
    Frames(0.35);
    EXPECT_TRUE(shown);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.blocksTouches);

    std::vector<Engine::UiNode*> nodes;
    nodes.reserve(4);
    for (int i = 0; i < 4; ++i) {
        nodes.push_back(
            &scene.Create("c" + std::to_string(i), &panel, [](Engine::Object& o) { o.Add<Engine::UiNode>(); })
                 .Require<Engine::UiNode>());
    }
    nodes[1]->position.y = 77.0f;
    // Left out of the count as well: the height of 300 is shared by three active children, giving
    // steps of 100 centred on the parent, at -100, 0 and 100. Four would have given steps of 75.
    nodes[1]->Owner().SetActive(false);
    UIUtil::AlignChildren(panel);
    // Node positions run down the screen: 100 up is -100.
    EXPECT_EQ(nodes[0]->position.y, -100.0f);
    EXPECT_EQ(nodes[1]->position.y, 77.0f) << "an inactive child keeps its place";
    EXPECT_EQ(nodes[2]->position.y, 0.0f);
    EXPECT_EQ(nodes[3]->position.y, 100.0f);

    Engine::UiNode& node = panel.Require<Engine::UiNode>();
    bool popped = false;
    // Jumps to 0.95 at once and grows to 1 over time; ScaleIn below goes the other way and ends at
    // 0.95.
    UIUtil::ScaleOut(node, [&] { popped = true; });
    EXPECT_EQ(node.scale, glm::vec2(0.95f));
    Frames(0.25);
    EXPECT_TRUE(popped);
    EXPECT_EQ(node.scale, glm::vec2(1.0f));
    bool shrunk = false;
    UIUtil::ScaleIn(node, [&] { shrunk = true; });
    Frames(0.1);
    EXPECT_FALSE(shrunk) << "the pop back takes Time_Effect";
    Frames(0.15);
    EXPECT_TRUE(shrunk);
    EXPECT_EQ(node.scale, glm::vec2(0.95f)) << "back down to Scale_In";

    node.size = {100.0f, 80.0f};
    // Each call multiplies the present size by 1.1: 100 becomes 110 and then 121, 80 becomes 88
    // and then 96.8. A caller that repeats it on the same node gets a larger picture every time.
    UIUtil::FormatPigGSize(node, 2);
    UIUtil::FormatPigGSize(node, 2);
    EXPECT_FLOAT_EQ(node.size.x, 121.0f) << "the second call grows the grown picture";
    EXPECT_FLOAT_EQ(node.size.y, 96.8f);
}

}  // namespace
}  // namespace Game
