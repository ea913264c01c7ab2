/*
 * Covers the object tree: copying objects and templates, searching, transforms, reparenting and
 * references that notice when their target is gone. Copying relies on the field lists that
 * components declare, through which references into the copied subtree are turned towards the
 * copies. The small component classes at the top each supply one trait a test needs, such as a
 * shared base or a member that cannot be copied. Refused operations are checked twice where it
 * matters, once for the exception and once for the tree being unchanged.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/scene/scene.h"
#include "tests/platform/engine/engine_fixture.h"

namespace {

// A family of components with a shared base, as list rows have.
class Widget : public Engine::Component {};
class Label : public Widget {
public:
    std::string text;
};
class Button : public Widget {
public:
    Engine::Ref<Label> caption;       // inside the subtree
    Engine::Ref<Engine::Object> far;  // outside it
    std::vector<Engine::Ref<Label>> extras;
    int clicks = 0;
    // The order given here is the order in which a visitor sees the fields. A reference missing
    // from the list would not be visited.
    ENGINE_FIELDS(Button, caption, far, extras, clicks)
};

// A row of a family: its base's fields come first in its field list.
class ButtonRow : public Button {
public:
    Engine::Ref<Label> badge;
    // Naming Button as the base brings in caption, far, extras and clicks, so a copied row has its
    // inherited references redirected as well.
    ENGINE_FIELDS_BASED(ButtonRow, Button, badge)
};

// Holds something that cannot be copied.
class Unique : public Engine::Component {
public:
    // A unique_ptr member removes the implicit copy constructor, which makes the whole component
    // uncopyable.
    std::unique_ptr<int> value = std::make_unique<int>(1);
};

// Counts the hooks its copies receive, to show a template is never alive.
class Counter : public Engine::Component {
public:
    // Shared by all Counter instances and kept between tests, so a test must reset it before
    // counting.
    static inline int created = 0;

protected:
    void OnCreated() override { ++created; }
};

using SceneObjects = EngineTest::EngineFixture;

TEST_F(SceneObjects, CopyPointsInnerRefsAtTheCopiesAndLeavesOuterOnes) {
    Engine::Object& elsewhere = scene.Create("elsewhere");
    Engine::Object& tmpl = scene.CreateTemplate("button", [&](Engine::Object& b) {
        Button& button = b.Add<Button>();
        // Created under the object being built, so the caption becomes part of the template and is
        // copied with it.
        Engine::Object& child = scene.Create("caption", &b);
        Label& label = child.Add<Label>();
        label.text = "Play";
        button.caption = label;
        // Holds the same label twice, to show that references inside a list are redirected just
        // like single ones.
        button.extras = {label, label};
        button.far = elsewhere;
        button.clicks = 3;
    });
    Engine::Object& copy = scene.Instantiate(tmpl);
    Engine::Ref<Button> b(copy.Get<Button>());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->clicks, 3);
    EXPECT_EQ(b->caption.Get(), copy.Child(0).Get<Label>());
    EXPECT_NE(b->caption.Get(), tmpl.Child(0).Get<Label>());
    EXPECT_EQ(b->caption->text, "Play");
    EXPECT_EQ(b->extras[1].Get(), copy.Child(0).Get<Label>());
    // The target lies outside the copied subtree, so template and copy share it.
    EXPECT_EQ(b->far.Get(), &elsewhere);

    // A copy of a live subtree works the same way, and copies of copies too.
    Engine::Object& second = scene.Instantiate(copy);
    // The reference must lead to the second copy's own child, not back to the first copy's label.
    EXPECT_EQ(second.Require<Button>().caption.Get(), second.Child(0).Get<Label>());
    // Require throws for a component the object lacks, where Get returns null.
    EXPECT_THROW(second.Require<Unique>(), std::logic_error);
}

TEST_F(SceneObjects, FieldListOfADerivedComponentCoversItsBaseForCopiesAndBinders) {
    Engine::Object& tmpl = scene.CreateTemplate("row", [&](Engine::Object& r) {
        ButtonRow& row = r.Add<ButtonRow>();
        // Here the label sits on the same object as the row, so references within a single object
        // are redirected too.
        Label& label = r.Add<Label>();
        row.caption = label;
        row.badge = label;
    });
    Engine::Object& copy = scene.Instantiate(tmpl);
    ButtonRow& row = copy.Require<ButtonRow>();
    EXPECT_EQ(row.caption.Get(), copy.Get<Label>()) << "a base field";
    EXPECT_EQ(row.badge.Get(), copy.Get<Label>());

    // A layout binder sees every field by name, in declared order, base first.
    struct Names final : Engine::FieldVisitor {
        std::vector<std::string> seen;
        // The index is the position within a list of references and is negative for a single
        // reference, which then gets no brackets.
        void OnRef(std::string_view name, Engine::RefBase&, int index) override {
            seen.push_back(std::string(name) + (index >= 0 ? "[" + std::to_string(index) + "]" : ""));
        }
        // The type tells a visitor what the untyped pointer refers to; here it is just turned into
        // ":int" or ":?".
        void OnValue(std::string_view name, const std::type_info& type, void*) override {
            seen.push_back(std::string(name) + (type == typeid(int) ? ":int" : ":?"));
        }
    } names;
    // List elements are visited one by one, so one entry is needed for "extras[0]" to appear.
    row.extras.resize(1);
    row.VisitFields(names);
    EXPECT_EQ(names.seen, (std::vector<std::string>{"caption", "far", "extras[0]", "clicks:int", "badge"}));
}

TEST_F(SceneObjects, TemplatesAreNeverAliveNorFound) {
    Counter::created = 0;
    Engine::Object& tmpl = scene.CreateTemplate("t", [](Engine::Object& o) { o.Add<Counter>(); });
    Frame();
    EXPECT_EQ(Counter::created, 0);
    EXPECT_FALSE(tmpl.ActiveInHierarchy());
    // Even a search that includes inactive objects passes over the template.
    EXPECT_EQ(scene.Find<Counter>(true), nullptr);
    EXPECT_EQ(scene.FindObject("t"), nullptr);
    scene.Instantiate(tmpl);
    // No frame has run since Instantiate, so the created hook ran inside that call.
    EXPECT_EQ(Counter::created, 1);
    EXPECT_NE(scene.Find<Counter>(), nullptr);
}

TEST_F(SceneObjects, UncopyableComponentIsAClearErrorAndLeavesNothing) {
    Engine::Object& o = scene.Create("o", nullptr, [](Engine::Object& obj) {
        // Label can be copied and Unique cannot, so a half-made copy left behind would show up as
        // a second root or a second Label below.
        obj.Add<Label>();
        obj.Add<Unique>();
    });
    try {
        scene.Instantiate(o);
        FAIL() << "copied a component without a copy constructor";
    } catch (const std::logic_error& e) {
        // The message must name the component that prevented the copy.
        EXPECT_NE(std::string(e.what()).find("Unique"), std::string::npos) << e.what();
    }
    EXPECT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(scene.FindAll<Label>().size(), 1u);
}

// The tree is root, then row, then the inactive "hidden" with one label and the active "cell" with
// a button and a label. Creation order matters, because the searches go depth first and take the
// first match.
TEST_F(SceneObjects, SearchByBaseTypeThroughChildrenAndParents) {
    Engine::Object& root = scene.Create("root");
    Engine::Object& row = scene.Create("row", &root);
    Engine::Object& hidden = scene.Create("hidden", &row);
    hidden.SetActive(false);
    Label& hiddenLabel = hidden.Add<Label>();
    Engine::Object& cell = scene.Create("cell", &row);
    Button& button = cell.Add<Button>();
    Label& label = cell.Add<Label>();

    // The button was added to the cell before the label, so it is the first Widget met there.
    EXPECT_EQ(root.GetInChildren<Widget>(), &button) << "depth first, inactive skipped";
    EXPECT_EQ(root.GetInChildren<Label>(), &label);
    EXPECT_EQ(root.GetInChildren<Label>(true), &hiddenLabel);
    EXPECT_EQ(root.GetAllInChildren<Widget>().size(), 2u);
    // Counts the button, the cell's label and the hidden label; without the flag the last one
    // drops out, leaving two.
    EXPECT_EQ(root.GetAllInChildren<Widget>(true).size(), 3u);
    row.Add<Label>();
    // The row has a label as well by now, but the search upwards starts at the cell and stops at
    // its own.
    EXPECT_EQ(cell.GetInParents<Label>(), &label) << "the object itself first";
    // The only button is on the sibling cell, and a search upwards does not look at siblings.
    EXPECT_EQ(hidden.GetInParents<Button>(), nullptr);
    // The row's new label, the button and the cell's label; the hidden label is skipped.
    EXPECT_EQ(scene.FindAll<Widget>().size(), 3u);
    EXPECT_EQ(scene.Find<Button>(), &button);

    EXPECT_EQ(&root.Child(0).Child(1), &cell);
    EXPECT_THROW(root.Child(1), std::out_of_range);
    EXPECT_EQ(root.Find("row/cell"), &cell);
    // A path given to the scene begins with a root's name, while Object::Find starts below the
    // object. Inactive objects are found by path.
    EXPECT_EQ(scene.FindObject("root/row/hidden"), &hidden);
    // Empty path segments match nothing, whether they come from a doubled, leading or trailing
    // slash or from an empty path.
    for (const char* missing : {"row/nothing", "row//cell", "row/cell/", "", "/row"})
        EXPECT_EQ(root.Find(missing), nullptr) << "'" << missing << "'";
    cell.SetTag("Player");
    EXPECT_EQ(scene.FindWithTag("Player"), std::vector<Engine::Object*>{&cell});
}

TEST_F(SceneObjects, WorldTransformComposesThroughParents) {
    Engine::Object& parent = scene.Create("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));
    parent.SetLocalScale({2, 2, 2});
    Engine::Object& child = scene.Create("child", &parent);
    child.SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1,0,0) doubles to (2,0,0), a quarter
    // turn about y makes it (0,0,-2), and adding the parent's position gives (10,0,-2).
    const glm::vec3 world = child.Position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.z, -2.0f, 1e-5f);
    EXPECT_NEAR(child.LossyScale().x, 2.0f, 1e-6f);
    // Works backwards through the parent: the offset is (0,5,0), the turn about y leaves it alone,
    // and halving it for the scale gives 2.5.
    child.SetPosition({10, 5, 0});
    EXPECT_NEAR(child.LocalPosition().y, 2.5f, 1e-5f);
    const glm::vec3 back = parent.InverseTransformPoint(parent.TransformPoint({3, 4, 5}));
    EXPECT_NEAR(glm::length(back - glm::vec3(3, 4, 5)), 0.0f, 1e-5f);
}

TEST_F(SceneObjects, ReparentingKeepsWorldOrLocal) {
    Engine::Object& a = scene.Create("a");
    Engine::Object& b = scene.Create("b");
    b.SetLocalPosition({5, 0, 0});
    b.SetLocalScale({2, 2, 2});
    Engine::Object& o = scene.Create("o", &a);
    o.SetLocalPosition({1, 1, 1});

    // To stay at (1,1,1) under b, the local position becomes ((1-5)/2, 1/2, 1/2) = (-2, 0.5, 0.5)
    // and the local scale 1/2.
    o.SetParent(&b, Engine::Keep::World);
    EXPECT_NEAR(glm::length(o.Position() - glm::vec3(1, 1, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(o.LocalScale().x, 0.5f, 1e-6f);
    // Keeps those local numbers as they are, so (-2, 0.5, 0.5) is now read relative to a.
    o.SetParent(&a, Engine::Keep::Local);
    EXPECT_NEAR(glm::length(o.LocalPosition() - glm::vec3(-2, 0.5f, 0.5f)), 0.0f, 1e-5f);
    EXPECT_EQ(a.ChildCount(), 1u);
    EXPECT_EQ(b.ChildCount(), 0u);

    // The object o is a child of a at this point, so a would become its own ancestor.
    EXPECT_THROW(a.SetParent(&o), std::invalid_argument) << "a loop";
    EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
    Engine::Object& tmpl = scene.CreateTemplate("t");
    EXPECT_THROW(o.SetParent(&tmpl), std::invalid_argument);
    o.SetParent(nullptr);
    // The roots are a, b and o. The template is not counted, and the refused moves changed
    // nothing.
    EXPECT_EQ(scene.Roots().size(), 3u);
}

TEST_F(SceneObjects, MovingUnderAnInactiveParentDisablesAndBackEnables) {
    EngineTest::Log& events = log;
    class Lamp : public Engine::Component {
    public:
        explicit Lamp(EngineTest::Log& l) : l_(&l) {}

    protected:
        void OnEnabled() override { l_->push_back("on"); }
        void OnDisabled() override { l_->push_back("off"); }

    private:
        EngineTest::Log* l_;
    };
    Engine::Object& shelf = scene.Create("shelf");
    shelf.SetActive(false);
    Engine::Object& lamp = scene.Create("lamp", nullptr, [&](Engine::Object& o) { o.Add<Lamp>(events); });
    // The lamp's own active flag is never touched; the inactive parent alone switches it off, and
    // leaving that parent switches it on again. Both hooks run inside SetParent, without a frame.
    lamp.SetParent(&shelf);
    lamp.SetParent(nullptr);
    EXPECT_EQ(events, (EngineTest::Log{"on", "off", "on"}));
}

TEST_F(SceneObjects, ComponentDestroyedAloneLeavesItsObject) {
    Engine::Object& o = scene.Create("o");
    Label& label = o.Add<Label>();
    Engine::Ref<Label> ref(label);
    scene.Destroy(label);
    EXPECT_TRUE(ref) << "until the end of the frame";
    EXPECT_EQ(o.Get<Label>(), nullptr) << "but no longer found";
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.ComponentCount(), 0u);
    // The arrow operator throws before text is reached, so the dead component is never read.
    EXPECT_THROW(ref->text.size(), Engine::DeadRef);
}

// Uses no fixture, because the scene itself has to be destroyed in the middle of the test.
TEST(Refs, FalseOnceGoneAndThrowWhenUsed) {
    Engine::Ref<Label> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_THROW(*empty, Engine::DeadRef);
    // Declared outside the block so that it outlives the scene and can be checked afterwards.
    Engine::Ref<Widget> widget;
    {
        Engine::Scene scene;
        Engine::Object& o = scene.Create("o");
        Label& label = o.Add<Label>();
        Engine::Ref<Label> ref(label);
        widget = ref;  // to a base
        EXPECT_EQ(widget.Get(), &label);
        EXPECT_TRUE(widget.Bind(&o) == false) << "an object is not a widget";
        EXPECT_EQ(widget.Get(), &label) << "a refused bind changes nothing";
    }
    EXPECT_FALSE(widget);
    try {
        // The error names the type the reference was declared with, Widget, although it last
        // pointed at a Label.
        widget->IsEnabled();
        FAIL();
    } catch (const Engine::DeadRef& e) {
        EXPECT_NE(std::string(e.what()).find("Widget"), std::string::npos) << e.what();
    }
}

}  // namespace
