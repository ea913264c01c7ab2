/*
 * Checks that assets survive the trip between JSON text and typed objects. Single values come
 * first (fixed-point numbers, shapes, vectors, links), then each listed asset class made through a
 * registry, and last a small bundle loaded into a database and followed from hero to stats. A
 * registry has to be filled by RegisterMatchAssets before it can create anything.
 */
#include "sim/match/match_assets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lockstep/assets/asset_database.h"
#include "sim/core/frame/assets/asset_json.h"
#include "sim/match/asset_classes.h"

namespace Lockstep {
namespace {

TEST(AssetJson, FixedPointTextReadsBackToTheSameBits) {
    for (const char* text : {"0", "1", "-1", "0.35", "2.5", "-0.75", "0.00001", "123.45678", "-4096"}) {
        const FP value = FP::FromText(text);
        const std::string written = Base::WriteJson(value);
        EXPECT_EQ(Base::ReadJson<FP>(written), value) << text << " written as " << written;
    }
    // Numbers read by the same text rule as strings, so 0.35 and "0.35" agree.
    EXPECT_EQ(Base::ReadJson<FP>("0.35"), FP::FromText("0.35"));
    EXPECT_EQ(Base::ReadJson<FP>("7"), FP::FromInt(7));
    // A computed value that no decimal text gives keeps its bits.
    const FP third = FP::_1 / FP::FromInt(3);
    EXPECT_EQ(Base::ReadJson<FP>(Base::WriteJson(third)), third);
    // Text that begins as a number but ends in a stray letter must fail as a whole, not yield the
    // part that reads.
    EXPECT_THROW(Base::ReadJson<FP>("\"0.3x\""), Base::JsonError);
    EXPECT_THROW(Base::ReadJson<FP>("\"raw:12a\""), Base::JsonError);
}

TEST(AssetJson, ShapesVectorsAndLinks) {
    const auto circle = Base::ReadJson<Shape2D>(R"({"circle": 0.45})");
    EXPECT_EQ(circle, Shape2D::Circle(FP::FromText("0.45")));
    // One side is a JSON number and the other a string, since a vector's components may mix both
    // forms.
    const auto box = Base::ReadJson<Shape2D>(R"({"box": [0.5, "1.25"]})");
    EXPECT_EQ(box, Shape2D::Box({FP::FromText("0.5"), FP::FromText("1.25")}));
    EXPECT_EQ(Base::ReadJson<Shape2D>(Base::WriteJson(box)), box);
    EXPECT_THROW(Base::ReadJson<Shape2D>(R"({"circle": -1})"), Base::JsonError);
    EXPECT_THROW(Base::ReadJson<Shape2D>(R"({"sphere": 1})"), Base::JsonError);
    // A third component is refused, not dropped.
    EXPECT_THROW(Base::ReadJson<FPVector2>("[1, 2, 3]"), Base::JsonError);
    EXPECT_EQ(Base::ReadJson<AssetLink<HeroConfig>>(R"("hero-7")").Guid, "hero-7");
    EXPECT_TRUE(Base::ReadJson<AssetLink<HeroConfig>>("null").IsNone());
}

// Every listed class is made by the registry from what it writes of itself,
// so content can name each one and every field it lists is readable.
struct RoundTrip {
    AssetRegistry registry;
    std::vector<std::string> names;

    template <class T>
    void Add(const char* name) {
        // Starts from a default-made T and compares JSON text instead of objects, so no asset
        // class needs an equality operator.
        names.emplace_back(name);
        const std::string written = Base::WriteJson(T{});
        std::unique_ptr<Asset> made = registry.Create(name, written);
        auto* typed = dynamic_cast<T*>(made.get());
        // The cast catches a name registered for another class. ASSERT leaves only this call of
        // Add, so the classes after it are still checked.
        ASSERT_NE(typed, nullptr) << name;
        EXPECT_EQ(Base::WriteJson(*typed), written) << name;
    }
};

TEST(MatchAssets, EveryListedClassLoadsFromItsOwnData) {
    RoundTrip trip;
    RegisterMatchAssets(trip.registry);
    ListAssetClasses(trip);
    // Without this floor an empty class list would pass, as no Add would run.
    EXPECT_GT(trip.names.size(), 50u);
}

TEST(MatchAssets, DataFillsFieldsAndRefusesBadValues) {
    AssetRegistry registry;
    RegisterMatchAssets(registry);
    AssetDatabase db;
    db.LoadBundle(registry, R"([
        {"class": "HeroStatsData", "guid": "stats-0", "data": {"MaxHealth": 3200, "Armor": "150",
                                                             "ShapeConfig": {"circle": 0.45}}},
        {"class": "HeroConfig", "guid": "hero-0", "data": {"heroType": "REDEMPTION_0a", "heroRole": "MARKSMAN",
                                                         "statsData": "stats-0"}}
    ])");
    const auto* hero = db.FindByGuid<HeroConfig>("hero-0");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->heroRole, HeroRole::MARKSMAN);
    // The link holds only the guid "stats-0"; the database turns it into the object.
    const HeroStatsData* stats = hero->statsData.Instance(db);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->MaxHealth, FP::FromInt(3200));
    EXPECT_EQ(stats->Armor, FP::FromInt(150));
    EXPECT_EQ(stats->ShapeConfig.CircleRadius, FP::FromText("0.45"));
    EXPECT_EQ(stats->RotateSpeed, FP::FromText("0.6")) << "a field left out keeps its default";

    try {
        registry.Create("HeroConfig", R"({"heroRole": "HEALER"})");
        ADD_FAILURE() << "an unknown role was accepted";
    } catch (const AssetError& e) {
        // The message must name the field, so that whoever edits the content can find the bad
        // value.
        EXPECT_NE(std::string(e.what()).find("heroRole"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Lockstep
