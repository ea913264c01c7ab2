/*
 * Checks how YAML text becomes a C++ struct described with Boost.Describe, and how mistakes in the
 * text are reported. ReadSample parses a text, reads it into a fresh Sample and returns that
 * sample with the errors the reader gathered, so a test can look at both results of one read. The
 * describe lists matter to the expected messages, which name fields and enumerators in list order:
 * a change to a list changes those strings too.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/content/yaml_record.h"

namespace {

enum class Role { TANK, MARKSMAN, ASSASSIN };
BOOST_DESCRIBE_ENUM(Role, TANK, MARKSMAN, ASSASSIN)

// A type known to the JSON mapping only: YAML reaches it through its JSON form.
struct Percent {
    int value = 0;
};

}  // namespace

template <>
struct Base::JsonTraits<Percent> {
    static JsonValue Write(const Percent& p) { return JsonValue(p.value); }
    static void Read(const JsonValue& j, Percent& p) {
        // The type check comes first, so AsDouble is asked only of numbers. Both 0 and 100 pass;
        // 140 fails the range, and a quoted "40" fails IsNumber, with the same message.
        if (!j.IsNumber() || j.AsDouble() < 0 || j.AsDouble() > 100) throw JsonError("expected a percentage");
        p.value = static_cast<int>(j.AsInt());
    }
};

namespace {

struct Weapon {
    std::string name;
    int damage = 0;
    Percent critical;
};
BOOST_DESCRIBE_STRUCT(Weapon, (), (name, damage, critical))

struct Sample {
    // Several defaults differ from zero, so a field left alone can be told from one overwritten
    // with zero.
    int health = 100;
    // One byte wide: 200 fits, while 256 and -1 must be reported, not wrapped.
    uint8_t level = 1;
    bool hidden = false;
    double scale = 1.0;
    std::string title;
    Role role = Role::TANK;
    std::vector<int> steps;
    std::array<int, 2> pair{};
    std::optional<int> bonus;
    std::map<std::string, int> costs;
    // Filled from one key per element, slot0 to slot2, not from a list. slot3 is reported as past
    // the last, slot01 as unknown.
    Base::NumberedArray<int, 3> slot{};
    Weapon weapon;
    std::vector<Weapon> spares;
};
BOOST_DESCRIBE_STRUCT(Sample, (),
                      (health, level, hidden, scale, title, role, steps, pair, bonus, costs, slot, weapon, spares))

struct Read {
    Sample sample;
    std::vector<Content::ContentError> errors;
};

Read ReadSample(const std::string& yaml) {
    Content::YamlReader reader("hero.yaml");
    Read read;
    // "kind" may stand in the text without being a field of Sample: the first test begins with
    // "kind: hero" and expects no error.
    reader.ReadRecord(YAML::Load(yaml), read.sample, "kind");
    read.errors = reader.Errors();
    return read;
}

TEST(YamlRecord, ReadsEveryFieldShapeByTheFieldList) {
    const Read read = ReadSample(R"(kind: hero
health: -5
level: 200
hidden: true
scale: 0.5
title: Brawler
role: MARKSMAN
steps: [1, 2, 3]
pair: [4, 5]
bonus: 7
costs: {gold: 10, gems: 2}
slot0: 8
slot2: 9
weapon: {name: Hammer, damage: 30, critical: 40}
spares:
  - {name: Bow}
)");
    // The message is built only when the check fails, so front() is not called on an empty list.
    ASSERT_TRUE(read.errors.empty()) << read.errors.front().what();
    const Sample& s = read.sample;
    EXPECT_EQ(s.health, -5);
    EXPECT_EQ(s.level, 200);
    EXPECT_TRUE(s.hidden);
    EXPECT_DOUBLE_EQ(s.scale, 0.5);
    EXPECT_EQ(s.title, "Brawler");
    EXPECT_EQ(s.role, Role::MARKSMAN);
    EXPECT_EQ(s.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.pair, (std::array<int, 2>{4, 5}));
    EXPECT_EQ(s.bonus, 7);
    EXPECT_EQ(s.costs, (std::map<std::string, int>{{"gold", 10}, {"gems", 2}}));
    EXPECT_EQ(s.slot[0], 8);
    EXPECT_EQ(s.slot[1], 0) << "a numbered name left out keeps its default";
    EXPECT_EQ(s.slot[2], 9);
    EXPECT_EQ(s.weapon.name, "Hammer");
    EXPECT_EQ(s.weapon.damage, 30);
    EXPECT_EQ(s.weapon.critical.value, 40);
    ASSERT_EQ(s.spares.size(), 1u);
    EXPECT_EQ(s.spares[0].name, "Bow");
}

TEST(YamlRecord, FieldsLeftOutKeepTheirDefaults) {
    const Read read = ReadSample("title: Scout\n");
    ASSERT_TRUE(read.errors.empty());
    EXPECT_EQ(read.sample.health, 100);
    EXPECT_EQ(read.sample.title, "Scout");
    EXPECT_FALSE(read.sample.bonus);
}

// Each mistake is found at its own line and column, with what was expected.
TEST(YamlRecord, MistakesNameTheLineAndWhatWasExpected) {
    struct Case {
        std::string yaml;
        std::string message;
    };
    // Lines and columns count from 1. For "critical: 140" under weapon, two spaces and the ten
    // characters of "critical: " put the value at column 13.
    const Case cases[] = {
        {"title: x\nhelth: 5\n",
         "hero.yaml:2:1: unknown field 'helth' in Sample; expected one of: health, level, hidden, scale, title, role, "
         "steps, pair, bonus, costs, slot0..slot2, weapon, spares"},
        {"weapon:\n  name: Axe\n  damge: 3\n",
         "hero.yaml:3:3: unknown field 'damge' in Weapon; expected one of: name, damage, critical"},
        {"weapon:\n  critical: 140\n", "hero.yaml:2:13: expected a percentage"},
        {"weapon:\n  critical: \"40\"\n", "hero.yaml:2:13: expected a percentage"},
        {"spares:\n  - {name: Bow}\n  - {nam: Axe}\n", "hero.yaml:3:6: unknown field 'nam' in Weapon"},
        {"health: lots\n", "hero.yaml:1:9: expected an integer, got 'lots'"},
        {"health: 1.5\n", "hero.yaml:1:9: expected an integer, got '1.5'"},
        {"level: 256\n", "hero.yaml:1:8: expected an integer from 0 to 255, got '256'"},
        {"level: -1\n", "hero.yaml:1:8: expected an integer"},
        {"hidden: yes\n", "hero.yaml:1:9: expected true or false, got 'yes'"},
        {"role: HEALER\n", "hero.yaml:1:7: unknown Role 'HEALER'; expected one of: TANK, MARKSMAN, ASSASSIN"},
        {"pair: [1, 2, 3]\n", "hero.yaml:1:7: expected a list of 2, got 3"},
        {"steps: 4\n", "hero.yaml:1:8: expected a list, got '4'"},
        {"title: [a]\n", "hero.yaml:1:8: expected text, got a list"},
        {"title:\n", "expected text, got nothing"},
        {"weapon: Axe\n", "hero.yaml:1:9: expected the fields of Weapon, got 'Axe'"},
        {"slot3: 1\n", "hero.yaml:1:1: 'slot3' is past the last of slot0..slot2 in Sample"},
        {"slot01: 1\n", "hero.yaml:1:1: unknown field 'slot01'"},
        {"health: 1\nhealth: 2\n", "hero.yaml:2:1: field 'health' is given twice"},
        {"costs: {gold: 1, gold: 2}\n", "'gold' is given twice"},
        {"- 1\n", "hero.yaml:1:1: expected the fields of Sample, got a list"},
    };
    for (const Case& c : cases) {
        const Read read = ReadSample(c.yaml);
        // One mistake must give one error, without follow-ups. The assert also guards errors[0]
        // below and ends the test at the first text that breaks this.
        ASSERT_EQ(read.errors.size(), 1u) << c.yaml;
        // A substring match, so an entry may leave out the position or the tail of the message.
        EXPECT_NE(std::string(read.errors[0].what()).find(c.message), std::string::npos)
            << "got:      " << read.errors[0].what() << "\nexpected: " << c.message;
    }
}

TEST(YamlRecord, ReportsEveryMistakeOfADocumentInOneRead) {
    const Read read = ReadSample("helth: 1\nlevel: x\nweapon: {damage: y}\nsteps: [1, z, 3]\ntitle: fine\n");
    ASSERT_EQ(read.errors.size(), 4u);
    EXPECT_EQ(read.errors[0].Place().line, 1);
    EXPECT_EQ(read.errors[1].Place().line, 2);
    EXPECT_EQ(read.errors[2].Place().line, 3);
    EXPECT_EQ(read.errors[3].Place().line, 4);
    // The bad element itself is located, not its list: in "steps: [1, z, 3]" the bracket is at
    // column 8 and z at 12.
    EXPECT_EQ(read.errors[3].Place().column, 12);
    EXPECT_EQ(read.sample.title, "fine") << "reading goes on past a mistake";
}

}  // namespace
