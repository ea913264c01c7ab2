/*
 * Checks how assets are made, stored and looked up, using two small classes defined here. A
 * registry maps a class name to a factory that turns data text into an asset; the database runs
 * those factories for a whole load, lets each asset resolve its references through OnLoaded, and
 * then answers look-ups by GUID, path or id. A load either succeeds whole or leaves the database
 * as it was. Freeze ends loading and editing, after which look-ups must give the same answers,
 * from several threads too.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/lockstep/assets/asset_database.h"

namespace Lockstep {
namespace {

// A number asset: its data is one JSON integer.
struct Speed : Asset {
    int Value = 0;
};

// An asset that refers to another by GUID and resolves it once everything is loaded.
struct Link : Asset {
    std::string Target;
    // Points at an asset held by the database and owns nothing; null until OnLoaded has run.
    const Speed* Resolved = nullptr;
    void OnLoaded(const AssetDatabase& db) override {
        // The look-up is typed, so a GUID that belongs to another class counts as missing too.
        Resolved = db.FindByGuid<Speed>(Target);
        if (!Resolved) throw AssetError("link to missing asset " + Target);
    }
};

AssetRegistry Registry() {
    AssetRegistry r;
    r.Register("Speed", [](std::string_view data) {
        auto s = std::make_unique<Speed>();
        auto [end, ec] = std::from_chars(data.data(), data.data() + data.size(), s->Value);
        // Requiring the parse to reach the end refuses "9x", which from_chars alone would read as
        // 9. The tests expect AssetError from a load, so this runtime_error has to be turned into
        // one on its way out.
        if (ec != std::errc{} || end != data.data() + data.size()) throw std::runtime_error("not a whole number");
        return s;
    });
    r.Register("Link", [](std::string_view data) {
        // The data is raw JSON text with its quotes still on. The size check comes first: a lone
        // quote would otherwise pass as both front and back, and size() - 2 would wrap round.
        if (data.size() < 2 || data.front() != '"' || data.back() != '"') throw std::runtime_error("not a GUID");
        auto l = std::make_unique<Link>();
        l->Target = std::string(data.substr(1, data.size() - 2));
        return l;
    });
    return r;
}

// The link stands before the asset it names, so loading succeeds only if references are resolved
// after the whole list has been created.
const std::string kBundle = R"([
    {"class": "Speed", "guid": "g-fast", "path": "speeds/fast", "data": 9},
    {"class": "Link", "guid": "g-link", "data": "g-slow"},
    {"class": "Speed", "guid": "g-slow", "path": "speeds/slow", "data": 2}
])";

TEST(AssetDatabase, FindsByGuidPathAndAnIdThatIgnoresLoadOrder) {
    const auto registry = Registry();
    AssetDatabase a, b;
    a.LoadBundle(registry, kBundle);
    b.Load(registry, {{"Speed", "g-slow", "", "2"}});
    // The link's target came with the previous load, so resolving has to search the whole
    // database, not just the current batch.
    b.Load(registry, {{"Speed", "g-fast", "", "9"}, {"Link", "g-link", "", "\"g-slow\""}});

    const Speed* fast = a.FindByPath<Speed>("speeds/fast");
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->Value, 9);
    EXPECT_EQ(fast->Guid(), "g-fast");
    EXPECT_TRUE(a.FindById(fast->Id()) == fast);
    EXPECT_EQ(fast->Id(), AssetDatabase::IdOf("g-fast"));
    for (const char* guid : {"g-fast", "g-slow", "g-link"}) {
        const Asset* inA = a.FindByGuid(guid);
        const Asset* inB = b.FindByGuid(guid);
        ASSERT_TRUE(inA && inB) << guid;
        EXPECT_EQ(inA->Id(), inB->Id()) << guid;
    }
    const Link* link = a.FindByGuid<Link>("g-link");
    ASSERT_TRUE(link != nullptr);
    EXPECT_TRUE(link->Resolved == a.FindByGuid("g-slow"));
    // Asking for the wrong class gives null, just as an unknown GUID does; it does not throw.
    EXPECT_TRUE(a.FindByGuid<Speed>("g-link") == nullptr) << "a link is no speed";
    EXPECT_TRUE(a.FindById(0) == nullptr);
    EXPECT_TRUE(a.FindByGuid("g-none") == nullptr);
    EXPECT_EQ(a.Count(), 3u);
}

TEST(AssetDatabase, RefusesABadLoadWholeAndKeepsWhatItHad) {
    const auto registry = Registry();
    struct Case {
        std::string bundle;
        const char* why;
    };
    // Several cases put a valid asset "x" before the bad entry. In the last one "x" is fine and
    // only the link "y" fails to resolve, yet "x" must not stay behind.
    const Case cases[] = {
        {kBundle.substr(0, kBundle.size() / 2), "truncated"},
        {R"({"class": "Speed"})", "not a list"},
        {R"([{"class": "Sped", "guid": "x", "data": 1}])", "unknown class"},
        {R"([{"class": "Speed", "guid": "x", "data": "fast"}])", "data the class cannot read"},
        {R"([{"class": "Speed", "data": 1}])", "no GUID"},
        {R"([{"class": "Speed", "guid": "", "data": 1}])", "empty GUID"},
        {R"([{"class": "Speed", "guid": "x"}])", "no data"},
        {R"([{"class": 5, "guid": "x", "data": 1}])", "class not text"},
        {R"([{"class": "Speed", "guid": "x", "data": 1}, {"class": "Speed", "guid": "x", "data": 2}])", "GUID twice"},
        {R"([{"class": "Speed", "guid": "old", "data": 1}])", "GUID already loaded"},
        {R"([{"class": "Speed", "guid": "x", "path": "p/old", "data": 1}])", "path taken"},
        {R"([{"class": "Speed", "guid": "x", "data": 1}, {"class": "Link", "guid": "y", "data": "nowhere"}])",
         "link to nothing"},
    };
    for (const auto& c : cases) {
        AssetDatabase db;
        // Each case starts from a fresh database holding one asset, which also supplies the GUID
        // and path that two of the cases clash with.
        db.Load(registry, {{"Speed", "old", "p/old", "4"}});
        EXPECT_THROW(db.LoadBundle(registry, c.bundle), AssetError) << c.why;
        EXPECT_EQ(db.Count(), 1u) << c.why;
        EXPECT_TRUE(db.FindByGuid("x") == nullptr) << c.why;
        const Speed* old = db.FindByPath<Speed>("p/old");
        ASSERT_TRUE(old != nullptr) << c.why;
        // In the "path taken" case a value of 1 here would mean that the newcomer had replaced the
        // old asset.
        EXPECT_EQ(old->Value, 4) << c.why;
    }
}

TEST(AssetDatabase, RefusesTwoGuidsWithTheSameId) {
    // Two GUIDs whose ids collide, found by searching "guid-0", "guid-1", ...
    const std::string first = "guid-19629583", second = "guid-40002060";
    // Guards the test data: if IdOf changed, the pair would no longer collide and the rest would
    // prove nothing.
    ASSERT_EQ(AssetDatabase::IdOf(first), AssetDatabase::IdOf(second));
    const auto registry = Registry();
    AssetDatabase db;
    db.Load(registry, {{"Speed", first, "", "1"}});
    try {
        db.Load(registry, {{"Speed", second, "", "2"}});
        ADD_FAILURE() << "a colliding id was accepted";
    } catch (const AssetError& e) {
        // The message has to name the GUID already loaded, so that whoever reads it can find the
        // other half of the clash. EXPECT_THROW alone would not show the text.
        EXPECT_NE(std::string(e.what()).find(first), std::string::npos) << e.what();
    }
    EXPECT_EQ(db.Count(), 1u);
}

TEST(AssetDatabase, TakesAndChangesNothingOnceFrozen) {
    const auto registry = Registry();
    AssetDatabase db;
    db.Load(registry, {{"Speed", "x", "", "1"}});
    EXPECT_NE(db.EditByGuid<Speed>("x"), nullptr) << "an asset may change until the match starts";
    EXPECT_EQ(db.EditByGuid<Speed>("y"), nullptr);
    db.Freeze();
    // Once frozen, an edit is refused with null while a load is refused by throwing, so callers of
    // EditByGuid have to check the pointer.
    EXPECT_EQ(db.EditByGuid<Speed>("x"), nullptr);
    EXPECT_THROW(db.Load(registry, {{"Speed", "z", "", "1"}}), AssetError);
    EXPECT_EQ(db.Count(), 1u);
}

TEST(AssetDatabase, FindsTheSameAssetsByIdOnceFrozen) {
    const auto registry = Registry();
    AssetDatabase db;
    std::vector<AssetSource> sources;
    for (int i = 0; i < 40; ++i) sources.push_back({"Speed", "speed-" + std::to_string(i), "", std::to_string(i)});
    db.Load(registry, sources);
    std::vector<const Asset*> before;
    // Remembers addresses, not values: freezing may not move or replace an asset, since pointers
    // such as Link::Resolved are held across it.
    for (const auto& s : sources) before.push_back(db.FindById(AssetDatabase::IdOf(s.Guid)));
    db.Freeze();
    for (size_t i = 0; i < sources.size(); ++i) {
        const uint32_t id = AssetDatabase::IdOf(sources[i].Guid);
        // Without this, an id found neither before nor after freezing would compare null with null
        // and pass.
        ASSERT_NE(before[i], nullptr);
        EXPECT_EQ(db.FindById(id), before[i]) << sources[i].Guid;
        EXPECT_EQ(db.FindById<Speed>(id), before[i]);
    }
    EXPECT_EQ(db.FindById(0), nullptr);
    EXPECT_EQ(db.FindById(AssetDatabase::IdOf("no such asset")), nullptr);
}

// A speed of its own kind, so that look-ups by the base class and by the derived one differ.
struct Boost final : Speed {};

TEST(AssetDatabase, LooksUpByClassOnceFrozenAsACastWouldFromAnyThread) {
    auto registry = Registry();
    // This factory ignores its data, so a Boost keeps the default Value of 0.
    registry.Register("Boost", [](std::string_view) { return std::make_unique<Boost>(); });
    AssetDatabase db;
    db.Load(registry, {{"Speed", "plain", "", "1"}, {"Boost", "boost", "", "0"}, {"Link", "link", "", "\"plain\""}});
    db.Freeze();
    const uint32_t plain = AssetDatabase::IdOf("plain"), boost = AssetDatabase::IdOf("boost");
    const uint32_t link = AssetDatabase::IdOf("link"), none = AssetDatabase::IdOf("none");
    // Every thread asks for the classes in its own order, so the first look-up of a class may come from any.
    auto check = [&](bool reversed, std::vector<std::string>& faults) {
        for (int round = 0; round < 200; ++round) {
            // The plain thread starts with the Speed look-up and the reversed one with Boost; both
            // swap every round. For round 0, reversed == true gives true and reversed == false
            // gives false.
            const bool boostFirst = reversed == (round % 2 == 0);
            if (boostFirst && db.FindById<Boost>(plain)) faults.push_back("a plain speed found as a boost");
            if (db.FindById<Speed>(boost) != db.FindById(boost)) faults.push_back("a boost not found as a speed");
            if (db.FindById<Boost>(boost) != db.FindById(boost)) faults.push_back("a boost not found as itself");
            if (db.FindById<Speed>(link) || db.FindById<Boost>(link)) faults.push_back("a link found as a speed");
            if (db.FindById<Link>(link) != db.FindById(link)) faults.push_back("a link not found as itself");
            if (db.FindById<Speed>(none) || db.FindById<Speed>(0)) faults.push_back("an id of no asset found");
        }
    };
    std::vector<std::string> first, second;
    // std::thread copies its arguments, so std::ref is needed to fill this vector. Each thread
    // writes to its own list, and both are read only after the join, so no lock is needed.
    std::thread other(check, true, std::ref(second));
    check(false, first);
    other.join();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(first.empty()) << first.front();
    EXPECT_TRUE(second.empty()) << second.front();
}

TEST(AssetRegistry, RefusesUnnamedMissingAndDoubleClasses) {
    AssetRegistry r = Registry();
    EXPECT_THROW(r.Register("", [](std::string_view) { return std::make_unique<Speed>(); }), AssetError);
    EXPECT_THROW(r.Register("Empty", nullptr), AssetError);
    EXPECT_THROW(r.Register("Speed", [](std::string_view) { return std::make_unique<Speed>(); }), AssetError);
    // A factory that returns null can be registered, as nothing runs it at that point; the refusal
    // comes from Create.
    r.Register("Nothing", [](std::string_view) { return std::unique_ptr<Asset>(); });
    EXPECT_THROW(r.Create("Nothing", ""), AssetError);
    EXPECT_TRUE(r.Has("Link"));
}

}  // namespace
}  // namespace Lockstep
