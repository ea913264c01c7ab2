/*
 * Checks that described records can be visited, searched by name and filled field by field, with a
 * base's fields ahead of the derived ones. The visitors are generic lambdas that pick fields by
 * type, since each field arrives with its own type.
 */
#include "platform/base/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Base {
namespace {

struct Unit {
    int health = 100;
    std::string name = "unit";
};
BOOST_DESCRIBE_STRUCT(Unit, (), (health, name))

struct Tower : Unit {
    float range = 2.5f;
    NumberedArray<int, 3> slot{};
};
BOOST_DESCRIBE_STRUCT(Tower, (Unit), (range, slot))

// A component lists its private fields so that a layout can fill them.
class Panel {
public:
    int Count() const { return count_; }

private:
    std::string title_;
    int count_ = 0;
    // The four lists are bases, public, protected and private members; placed inside the class,
    // the macro can name the private ones.
    BOOST_DESCRIBE_CLASS(Panel, (), (), (), (title_, count_))
};

TEST(Fields, VisitsBaseFieldsFirstThenOwnInDeclaredOrder) {
    Tower tower;
    std::vector<std::string> names;
    ForEachField(tower, [&](std::string_view name, auto&) { names.emplace_back(name); });
    EXPECT_EQ(names, (std::vector<std::string>{"health", "name", "range", "slot"}));
    EXPECT_EQ(FieldCount<Tower>(), 4u);
    static_assert(Described<Tower> && !Described<int>);
}

TEST(Fields, GivesReferencesThatWriteThroughAndConstOnConstRecords) {
    Tower tower;
    ForEachField(tower, [](std::string_view, auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        // The lambda is compiled anew for each field type, so a plain if would not do: field[2]
        // does not compile for an int. health is the only int here.
        if constexpr (std::is_same_v<F, int>) field = 7;
        if constexpr (IsNumberedArray<F>::value) field[2] = 9;
    });
    EXPECT_EQ(tower.health, 7);
    EXPECT_EQ(tower.slot[2], 9);

    const Tower& view = tower;
    ForEachField(view, [](std::string_view, auto& field) {
        // Checked at compile time for each field of the const record.
        static_assert(std::is_const_v<std::remove_reference_t<decltype(field)>>);
    });
}

TEST(Fields, ReachesPrivateFieldsOfDescribedClasses) {
    Panel panel;
    EXPECT_EQ(FieldCount<Panel>(), 2u);
    EXPECT_TRUE(VisitField(panel, "count_", [](auto& field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, int>) field = 3;
    }));
    EXPECT_EQ(panel.Count(), 3);
}

TEST(Fields, VisitsOneFieldByName) {
    Tower tower;
    EXPECT_TRUE(VisitField(tower, "name", [](auto& field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, std::string>) field = "keep";
    }));
    EXPECT_EQ(tower.name, "keep");
    // The whole name has to match: "nam" finds nothing and the visitor is not called.
    EXPECT_FALSE(VisitField(tower, "nam", [](auto&) { FAIL() << "visited a field that is not there"; }));
}

TEST(Fields, AssignsValuesInDeclaredOrderBaseFieldsFirst) {
    Tower tower;
    // health and name belong to Unit, so their values come before range and slot.
    AssignFields(tower, 7, std::string("gate"), 4.0f, NumberedArray<int, 3>{{1, 2, 3}});
    EXPECT_EQ(tower.health, 7);
    EXPECT_EQ(tower.name, "gate");
    EXPECT_EQ(tower.range, 4.0f);
    EXPECT_EQ(tower.slot[2], 3);
}

}  // namespace
}  // namespace Base
