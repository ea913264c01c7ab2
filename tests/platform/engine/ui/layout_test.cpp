/*
 * Loads whole screens from JSON and checks what is built, what is bound and which mistakes are
 * refused. TestTypes says which widget and component names a layout may use, and TestEnv answers
 * for its words, colours, sprites and sounds. LoadLayout takes both, makes the objects under the
 * canvas, fills the component's fields, connects its handlers and then lets the creation hooks
 * run; CheckLayout takes the same two and returns a list of problems. Hooks, handlers and sounds
 * all write to one log, so the order of its entries shows the order of the work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/json_value.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/pointer_router.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/platform/engine/engine_fixture.h"

namespace Engine {
namespace {

// Components are made by the loader from their names and get no reference to the test, so they
// write through this pointer. It is null outside a LayoutTest, and a hook or handler may run only
// while one exists.
std::vector<std::string>* gLog = nullptr;

// A widget whose event carries a value, to try handlers of the wrong shape against.
class Dial : public UiPointerHandler {
public:
    // The float decides which handlers fit: OnTurn(float) does, while OnPlay() is refused with a
    // message that shows both shapes.
    Signal<float> turned{"dial turn"};
};

// Stands for a typical screen. Its two refs must find an object, by a path given under "fields" or
// else by the field's own name, or the layout is refused. The plain values may be left out and
// then keep their defaults, as `greeting` does in kShop.
class ShopScreen : public Component {
public:
    Ref<UiText> title;
    Ref<Object> shelf;
    int price = 0;
    std::string greeting;

    void OnPlay() { gLog->push_back("play " + std::to_string(price)); }
    void OnClose() {
        // The entry is written first, since the next line destroys the object that owns this
        // component. That object is also the parent of the button whose click is being handled.
        gLog->push_back("close");
        GetScene().Destroy(Owner());
    }
    void OnTurn(float amount) { gLog->push_back("turn " + std::to_string(static_cast<int>(amount))); }

protected:
    // Records what the refs held at the moment of the hook, so "unbound" in the log would mean
    // that it ran before the fields were filled.
    void OnCreated() override {
        gLog->push_back(std::string("created, title ") + (title ? title->text : "unbound") + ", shelf " +
                        (shelf ? shelf->Name() : "unbound"));
    }

    // These lists are what JSON can reach: a name under "fields" must be in the first and an
    // event's handler in the second. The message for an unknown handler prints the second in this
    // order, so a test below depends on it.
    ENGINE_FIELDS(ShopScreen, title, shelf, price, greeting)
    ENGINE_HANDLERS(ShopScreen, OnPlay, OnClose, OnTurn)
};

// Has a list of refs as its only field, which a layout fills from a list of paths.
class TabsScreen : public Component {
public:
    std::vector<Ref<UiButton>> tabs;
    ENGINE_FIELDS(TabsScreen, tabs)
};

// A component with nothing to bind, which a node below the root may carry.
class Sparkle : public Component {
public:
    // The 3 remains unless something handed in through Prepare changes it, so a test can tell the
    // two apart.
    int rate = 3;

protected:
    void OnCreated() override { gLog->push_back("sparkle on " + Owner().Name()); }
};
class Halo : public Component {};

LayoutTypes TestTypes() {
    LayoutTypes types;
    AddStandardWidgets(types);
    // "dial" becomes a key that makes this widget, and "turn" a property of it that names a
    // handler.
    types.Widget<Dial>("dial").Event("turn", &Dial::turned);
    types.Component<ShopScreen>("ShopScreen");
    types.Component<TabsScreen>("TabsScreen");
    types.Component<Sparkle>("Sparkle");
    types.Component<Halo>("Halo");
    return types;
}

LayoutEnv TestEnv() {
    LayoutEnv env;
    env.theme.textStyles["title"] = {.size = 96};
    env.theme.palette.panel = {43, 50, 112};
    env.theme.palette.gem = {200, 107, 255};
    // An empty result means that the key is unknown; the checker turns that into a problem at the
    // place where the key was used.
    env.text = [](std::string_view key) -> std::optional<std::string> {
        if (key == "SHOP_TITLE") return "Shop";
        if (key == "BUY") return "Buy";
        return std::nullopt;
    };
    // Only the answer counts here: the texture parameter is left untouched, and a sprite called
    // "coin" merely exists.
    env.sprite = [](std::string_view name, const Texture*&) { return name == "coin"; };
    // This is asked whether a sound of that name exists, while `play` below is called when the
    // button is tapped. Loading a layout therefore adds no sound to the log.
    env.sound = [](std::string_view name) { return name == "click"; };
    env.play = [](std::string_view name) { gLog->push_back("sound " + std::string(name)); };
    return env;
}

class LayoutTest : public EngineTest::EngineFixture {
protected:
    LayoutTest() {
        gLog = &log;
        canvasObject.Add<UiNode>();
    }
    ~LayoutTest() override { gLog = nullptr; }

    // The last argument names the layout, and a LayoutError starts its message with it.
    Object& Load(std::string_view json) {
        return LoadLayout(scene, &canvasObject, Base::ParseJson(json), types, env, "shop");
    }
    // The path starts at the canvas, so it includes the root's own name, as in "shop/body/buy".
    // The canvas is laid out first because the tap lands in the middle of the target's rectangle.
    // A failed ASSERT leaves only this function, and the calling test goes on.
    void Tap(const std::string& path) {
        canvas.Layout({1920, 1080});
        Object* target = canvasObject.Find(path);
        ASSERT_NE(target, nullptr) << path;
        const glm::vec2 at = target->Require<UiNode>().CanvasRect().Centre();
        router.Handle({.kind = InputKind::PointerDown, .pointer = 1, .position = at});
        router.Handle({.kind = InputKind::PointerUp, .pointer = 1, .position = at});
    }

    LayoutTypes types = TestTypes();
    LayoutEnv env = TestEnv();
    // These three are initialised in the order of their declaration, and each uses the one before
    // it: the canvas is added to the object and the router is built on the canvas.
    Object& canvasObject = scene.Create("canvas");
    UiCanvas& canvas = canvasObject.Add<UiCanvas>();
    PointerRouter router{canvas};
};

// The fields list does not mention `title`, which is bound because a label has that name; `shelf`
// needs its path since it lies inside the column.
constexpr std::string_view kShop = R"({
  "component": "ShopScreen",
  "fields": {"price": 120, "shelf": "body/shelf"},
  "root": {"node": "shop", "stretch": true, "children": [
    {"label": "title", "style": "title", "key": "SHOP_TITLE", "anchor": "top", "size": [960, 144]},
    {"column": "body", "anchor": "centre", "size": [600, 600], "spacing": 24, "children": [
      {"panel": "shelf", "size": [600, 240], "colour": "gem"},
      {"button": "buy", "size": [480, 144], "role": "action", "key": "BUY", "style": "title", "sound": "click",
       "click": "OnPlay"}
    ]},
    {"button": "close", "anchor": "top-right", "size": [96, 96], "role": "danger", "text": "X", "click": "OnClose"}
  ]}
})";

TEST_F(LayoutTest, BuildsTheTreeAndBindsFieldsAndHandlersBeforeTheCreationHook) {
    Object& shop = Load(kShop);
    // One entry proves both things: the hook ran once, and by then the title had its words and the
    // shelf its object.
    EXPECT_EQ(log, std::vector<std::string>{"created, title Shop, shelf shelf"});
    const ShopScreen& screen = shop.Require<ShopScreen>();
    EXPECT_EQ(screen.price, 120);
    // A button keeps its words on a child object called "label".
    EXPECT_EQ(shop.Find("body/buy/label")->Require<UiText>().text, "Buy");
    EXPECT_FLOAT_EQ(shop.Find("title")->Require<UiText>().size, 96.0f) << "the theme's style";
    EXPECT_EQ(shop.Find("body/shelf")->Require<UiImage>().colour, ToColour(env.theme.palette.gem));
    EXPECT_EQ(shop.Find("body/buy")->Require<UiButton>().role, UiButtonRole::Action);

    canvas.Layout({1920, 1080});
    // A node anchored at the top is centred across: 1920 less 960 leaves 480 on either side.
    const Rect title = shop.Find("title")->Require<UiNode>().CanvasRect();
    EXPECT_FLOAT_EQ(title.x, (1920 - 960) / 2.0f);
    EXPECT_FLOAT_EQ(title.y, 0.0f);
    const Rect buy = shop.Find("body/buy")->Require<UiNode>().CanvasRect();
    // The column of 600 is centred in 1080 and so starts at 240. The shelf takes 240 more and the
    // spacing 24, which puts the button at 504.
    EXPECT_FLOAT_EQ(buy.y, 240 + 240 + 24) << "second in the column, after the shelf and the spacing";
    // A button's words keep a twentieth of its face off either end, and shrink to stay on it whatever their style.
    const UiText& buyLabel = shop.Find("body/buy/label")->Require<UiText>();
    const Rect label = buyLabel.Owner().Require<UiNode>().CanvasRect();
    // A twentieth of the button's 480 is 24, taken off both ends, which leaves 432 for the words.
    EXPECT_FLOAT_EQ(label.x, buy.x + 24);
    EXPECT_FLOAT_EQ(label.width, 480 - 2 * 24);
    // `size` keeps the 96 of the style; shrinking is left to autoSize and does not overwrite it.
    EXPECT_FLOAT_EQ(buyLabel.size, 96.0f);
    EXPECT_TRUE(buyLabel.autoSize);

    log.clear();
    Tap("shop/body/buy");
    // The sound comes before the handler, and the 120 shows that the handler ran on the component
    // whose price the layout had set.
    EXPECT_EQ(log, (std::vector<std::string>{"sound click", "play 120"}));
}

TEST_F(LayoutTest, DestroyingTheOwnerFromItsOwnHandlerIsClean) {
    Object& shop = Load(kShop);
    // The ref turns false once the object is gone, so it can be asked about a shop that `shop`
    // itself may no longer be used for.
    const Ref<Object> alive(shop);
    log.clear();
    Tap("shop/close");
    EXPECT_EQ(log, std::vector<std::string>{"close"});
    // Destroy takes effect at the end of a frame, so the object is still there while the tap is
    // being handled and gone after this.
    Frame();
    EXPECT_FALSE(alive) << "gone at the end of the frame";
    // The router and the button's signal outlive the screen; nothing of it is reached again.
    router.Handle({.kind = InputKind::PointerDown, .pointer = 1, .position = {1900, 20}});
    // The point lies where the close button stood, 96 units square in the top right corner, so a
    // leftover target would have logged a second "close".
    router.Handle({.kind = InputKind::PointerUp, .pointer = 1, .position = {1900, 20}});
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"close"});
    EXPECT_TRUE(caught.empty()) << caught.front();
}

TEST_F(LayoutTest, PiecesAreReusedWithOverrides) {
    // Properties beside "use" go to the root of the piece, "set" reaches the objects inside it by
    // name, and "children" are added after those it already has. A use without a name keeps the
    // name of the piece's own root, which is why the first tile of the pair is found as
    // "pair/tile".
    Object& shop = Load(R"({
      "pieces": {
        "tile": {"panel": "tile", "size": [240, 240], "colour": "panel", "children": [
          {"label": "name", "text": "?"},
          {"label": "price", "text": "0"}
        ]},
        "pair": {"row": "pair", "children": [{"use": "tile"}, {"use": "tile", "name": "second"}]}
      },
      "root": {"row": "shelf", "children": [
        {"use": "tile", "name": "gems", "colour": "gem", "set": {"name": {"text": "Gems"}},
         "children": [{"label": "badge", "text": "new"}]},
        {"use": "tile", "name": "coins", "set": {"price": {"text": "25"}}},
        {"use": "pair"}
      ]}
    })");
    const Object& gems = *shop.Find("gems");
    EXPECT_EQ(gems.Require<UiImage>().colour, ToColour(env.theme.palette.gem));
    EXPECT_EQ(gems.Find("name")->Require<UiText>().text, "Gems");
    EXPECT_EQ(gems.Find("price")->Require<UiText>().text, "0");
    EXPECT_EQ(gems.ChildCount(), 3u) << "the use adds a child to the piece's";
    const Object& coins = *shop.Find("coins");
    // The gems use changed the colour of its own copy; this one still has the colour written in
    // the piece.
    EXPECT_EQ(coins.Require<UiImage>().colour, ToColour(env.theme.palette.panel)) << "one use leaves the others be";
    EXPECT_EQ(coins.Find("name")->Require<UiText>().text, "?");
    EXPECT_EQ(coins.Find("price")->Require<UiText>().text, "25");
    ASSERT_NE(shop.Find("pair/tile/name"), nullptr) << "pieces use pieces";
    EXPECT_NE(shop.Find("pair/second/price"), nullptr);
}

TEST_F(LayoutTest, EveryMistakeIsNamedWithItsPlace) {
    // `where` is the exact place that starts the message, and `says` is a part of what follows it.
    struct Case {
        const char* json;
        const char* where;
        const char* says;
    };
    // Only the first problem is compared, so each layout is right up to the mistake it is about;
    // the ShopScreen cases, for instance, supply the title and shelf unless the missing binding is
    // the point. The number 1e30 is whole but fits no int. In the circle of pieces, a uses b and b
    // uses a, and the fault is placed at pieces.b.use, where the circle closes.
    const Case cases[] = {
        {R"({"root": {"slyder": "volume"}})", "root", "names no widget type"},
        {R"({"root": {"panel": "a", "label": "b"}})", "root.label", "a node is one widget"},
        {R"({"root": {"panel": "a", "colur": "gem"}})", "root.colur", "unknown property 'colur' of panel"},
        {R"({"root": {"panel": "a", "colour": "teal"}})", "root.colour", "unknown colour 'teal'"},
        {R"({"root": {"panel": "a", "size": [100, 96]}})", "root.size", "off the 12-unit grid"},
        {R"({"root": {"label": "a", "key": "NOPE"}})", "root.key", "unknown text key 'NOPE'"},
        {R"({"root": {"label": "a", "style": "huge"}})", "root.style", "unknown text style 'huge'"},
        {R"({"root": {"image": "a", "sprite": "cion"}})", "root.sprite", "unknown sprite 'cion'"},
        {R"({"root": {"button": "a", "sound": "boom"}})", "root.sound", "unknown sound 'boom'"},
        {R"({"root": {"button": "a", "click": "OnPlay"}})", "root.click", "the layout has no component"},
        {R"({"component": "Shop", "root": {"node": "a"}})", "component", "unknown component 'Shop'"},
        {R"({"component": "ShopScreen", "fields": {"shelf": "shelf"}, "root": {"label": "title", "children": [
             {"panel": "shelf"}, {"button": "b", "click": "OnPaly"}]}})",
         "root.children[1].click", "unknown handler 'OnPaly' of ShopScreen; it has: OnPlay, OnClose, OnTurn"},
        {R"({"component": "ShopScreen", "fields": {"shelf": "shelf"}, "root": {"label": "title", "children": [
             {"panel": "shelf"}, {"dial": "d", "turn": "OnPlay"}]}})",
         "root.children[1].turn", "handler 'OnPlay' of ShopScreen takes (), but 'turn' gives (float)"},
        {R"({"component": "ShopScreen", "fields": {"shelf": "shelf"}, "root": {"node": "a"}})", "component",
         "field 'title' of ShopScreen is not bound: no object is named 'title'"},
        {R"({"component": "ShopScreen", "fields": {"shelf": "x"}, "root": {"label": "title"}})", "fields.shelf",
         "no object at 'x'"},
        {R"({"component": "ShopScreen", "fields": {"shelf": "shelf"}, "root": {"node": "title", "children": [
             {"panel": "shelf"}]}})",
         "component", "field 'title' of ShopScreen wants a Engine::UiText, and 'title' has none"},
        {R"({"component": "ShopScreen", "fields": {"shelf": "s", "cost": 3}, "root": {"label": "title",
             "children": [{"panel": "s"}]}})",
         "fields.cost", "unknown field 'cost' of ShopScreen"},
        {R"({"component": "ShopScreen", "fields": {"shelf": "s", "price": "free"}, "root": {"label": "title",
             "children": [{"panel": "s"}]}})",
         "fields.price", "expected a number, got 'free'"},
        {R"({"component": "ShopScreen", "fields": {"shelf": "s", "price": 1e30}, "root": {"label": "title",
             "children": [{"panel": "s"}]}})",
         "fields.price", "expected a whole number that fits"},
        {R"({"root": {"use": "tile"}})", "root.use", "unknown piece 'tile'; this layout has: none"},
        {R"({"pieces": {"a": {"use": "b"}, "b": {"use": "a"}}, "root": {"use": "a"}})", "pieces.b.use",
         "piece 'a' uses itself"},
        {R"({"pieces": {"t": {"panel": "t"}}, "root": {"use": "t", "set": {"name": {"text": "x"}}}})", "root.set.name",
         "piece 't' has no object 'name'"},
        {R"({"root": {"panel": "a"}, "title": "x"})", "title", "unknown key 'title' of a layout"},
        {R"({"root": {"node": "a", "children": [{"node": "b", "component": "Sparkel"}]}})",
         "root.children[0].component", "unknown component 'Sparkel'; expected one of: "},
        {R"({"root": {"node": "a", "children": [{"node": "b", "component": 3}]}})", "root.children[0].component",
         "expected a component name, got 3"},
        {R"({"root": {"node": "a", "children": [{"label": "title", "component": "ShopScreen"}]}})",
         "root.children[0].component", "ShopScreen has objects to bind ('title')"},
    };
    for (const Case& c : cases) {
        const auto problems = CheckLayout(Base::ParseJson(c.json), types, env);
        ASSERT_FALSE(problems.empty()) << c.json;
        const std::string said = problems.front().Describe();
        // rfind with position 0 looks only at the very start, so this asks for a prefix. The colon
        // belongs to it: without it, "root" would also accept "root.label".
        EXPECT_EQ(said.rfind(std::string(c.where) + ": ", 0), 0u) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
    // The sound layout gives no problems, which shows that the checker does not simply object to
    // everything.
    EXPECT_TRUE(CheckLayout(Base::ParseJson(kShop), types, env).empty());
    EXPECT_TRUE(log.empty()) << "a check runs no hook of the component";
}

TEST_F(LayoutTest, ANodeBelowTheRootCarriesItsOwnComponent) {
    Object& shop = Load(R"({
      "component": "ShopScreen",
      "fields": {"shelf": "shelf"},
      "pieces": {"spark": {"node": "spark", "component": "Sparkle"}},
      "root": {"node": "shop", "children": [
        {"label": "title", "key": "SHOP_TITLE", "children": [{"node": "deep", "active": false, "component": "Sparkle"}]},
        {"panel": "shelf", "children": [{"use": "spark"}, {"use": "spark", "name": "plain", "component": "Halo"}]}
      ]}
    })");
    const Object& deep = *shop.Find("title/deep");
    ASSERT_NE(deep.Get<Sparkle>(), nullptr) << "an inactive node has its component too";
    EXPECT_EQ(deep.Get<Sparkle>()->rate, 3) << "with its defaults";
    EXPECT_NE(shop.Find("shelf/spark")->Get<Sparkle>(), nullptr) << "a piece brings its component";
    EXPECT_EQ(shop.Find("shelf/plain")->Get<Sparkle>(), nullptr) << "a use names another";
    // A component named beside "use" takes the place of the piece's own: "plain" has a Halo and no
    // Sparkle.
    EXPECT_NE(shop.Find("shelf/plain")->Get<Halo>(), nullptr);
    EXPECT_EQ(shop.Get<Sparkle>(), nullptr);
    // The true counts inactive objects as well: one Sparkle is on "deep", which is switched off,
    // and the other on "spark".
    EXPECT_EQ(shop.GetAllInChildren<Sparkle>(true).size(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"created, title Shop, shelf shelf", "sparkle on spark"}))
        << "hooks wait for the whole layout, and for an inactive node to come on";
}

TEST_F(LayoutTest, WhatTheGameHandsAComponentIsThereBeforeItsHooks) {
    // Registered by type name before the load, and called with each Sparkle the loader makes. The
    // 7 replaces the default of 3.
    types.Prepare<Sparkle>("Sparkle", [](Sparkle& made) {
        made.rate = 7;
        gLog->push_back("prepared on " + made.Owner().Name());
    });
    types.Prepare<ShopScreen>("ShopScreen", [](ShopScreen& made) { made.greeting = "handed in"; });
    Object& shop = Load(R"({
      "component": "ShopScreen",
      "fields": {"shelf": "shelf"},
      "root": {"node": "shop", "children": [{"label": "title", "key": "SHOP_TITLE"},
                                            {"panel": "shelf", "component": "Sparkle"}]}
    })");
    // "prepared" stands before both hooks, the root's included, so preparation is over for the
    // whole layout before the first hook runs. The root's hook then comes before the one on its
    // child.
    EXPECT_EQ(log,
              (std::vector<std::string>{"prepared on shelf", "created, title Shop, shelf shelf", "sparkle on shelf"}));
    EXPECT_EQ(shop.Find("shelf")->Require<Sparkle>().rate, 7);
    EXPECT_EQ(shop.Require<ShopScreen>().greeting, "handed in");
    // "Glow" was never registered as a component, so there is nothing to prepare and the call
    // throws.
    EXPECT_THROW(types.Prepare<Halo>("Glow", [](Halo&) {}), std::invalid_argument);
}

TEST_F(LayoutTest, AListOfRefsBindsInTheOrderOfItsPaths) {
    // The %s only marks a place: `with` swaps those two characters for a list of quoted paths and
    // then parses the result.
    constexpr std::string_view kTabs = R"({"component": "TabsScreen", "fields": {"tabs": [%s]},
      "root": {"row": "tabs", "children": [{"button": "heroes"}, {"button": "shop"}, {"label": "title"}]}})";
    auto with = [&](std::string_view paths) {
        std::string json(kTabs);
        json.replace(json.find("%s"), 2, paths);
        return Base::ParseJson(json);
    };
    Object& tabs = LoadLayout(scene, &canvasObject, with(R"("shop", "heroes")"), types, env);
    const auto& bound = tabs.Require<TabsScreen>().tabs;
    ASSERT_EQ(bound.size(), 2u);
    // "shop" comes first because its path does, although "heroes" is the earlier button in the
    // tree.
    EXPECT_EQ(&bound[0]->Owner(), tabs.Find("shop"));
    EXPECT_EQ(&bound[1]->Owner(), tabs.Find("heroes"));

    const auto wrong = CheckLayout(with(R"("shop", "title")"), types, env);
    ASSERT_EQ(wrong.size(), 1u);
    // The index in the place counts from zero, so [1] is the second path, the one that leads to a
    // label.
    EXPECT_EQ(wrong[0].Describe(),
              "fields.tabs[1]: field 'tabs' of TabsScreen wants a Engine::UiButton, and 'title' "
              "has none");
    // A single ref can fall back on an object with the field's name, but a list cannot, so leaving
    // it out is a mistake and does not give an empty list.
    const auto missing =
        CheckLayout(Base::ParseJson(R"({"component": "TabsScreen", "root": {"node": "a"}})"), types, env);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].Describe(),
              "component: field 'tabs' of TabsScreen is a list: give the paths of its objects under fields:");
}

TEST_F(LayoutTest, ALayoutWithAMistakeLeavesNothingBehind) {
    const std::size_t before = canvasObject.ChildCount();
    try {
        // The title is found by its name and only the shelf is missing, so the loader has one
        // thing to refuse.
        Load(R"({"component": "ShopScreen", "root": {"node": "shop", "children": [{"label": "title"}]}})");
        // Reached only if Load did not throw, and then it fails the test.
        FAIL() << "a layout with an unbound field loaded";
    } catch (const LayoutError& e) {
        // The message gives the layout's name on the first line and then the problem, indented, on
        // a line of its own.
        EXPECT_NE(std::string(e.what()).find("shop:\n  component: field 'shelf' of ShopScreen is not bound"),
                  std::string::npos)
            << e.what();
    }
    // Objects go at the end of a frame, so the children are counted after one has passed.
    Frame();
    EXPECT_EQ(canvasObject.ChildCount(), before);
    // No creation hook ran for a screen that was refused.
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace Engine
