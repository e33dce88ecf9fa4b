// The table catalogue: each table read once per set of asset roots, broken
// tables reported once by file and record and kept empty.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "game/collection/Catalogue.h"
#include "game/collection/ChestInfo.h"
#include "game/collection/CreepConfig.h"
#include "game/collection/Fields.h"
#include "game/collection/HeroConfig.h"
#include "game/collection/LevelConfig.h"

namespace fs = std::filesystem;
using Collection::Catalogue;

namespace {
// Gives each test an empty overlay folder on top of the repository's assets. Roots and parse
// counters are shared by the whole process, so SetUp sets both and TearDown puts the default root
// back. The process id and test name in the path keep parallel runs apart.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tf_catalogue_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "Collection" / "TankData");
        // The overlay is listed last, and a table in it wins over the one of the same name in the
        // first root.
        Engine::Resources::SetRoots({TANKFALL_SOURCE_DIR "/assets", dir.string()});
        Catalogue::ResetCounters();
    }
    void TearDown() override {
        Engine::Resources::SetRoots({"assets"});
        fs::remove_all(dir);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next table read.
        std::ofstream(dir / relative) << text;
    }
    fs::path dir;
};
}  // namespace

TEST_F(CatalogueTest, EachTableIsParsedOncePerAssetRoots) {
    const auto& first = Collection::LevelDesignCollection::Get();
    const auto& again = Collection::LevelDesignCollection::Get();
    // Equal addresses show that the second call handed out the kept table and not a second parse
    // of it.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.data.size(), 100u);
    EXPECT_EQ(Catalogue::ParseCount("Collection/level_design_collection"), 1);

    // Tank tables are kept per tank.
    EXPECT_NE(&Collection::HeroDataCollection::ForTank(0), &Collection::HeroDataCollection::ForTank(1));
    // A repeated fetch of tank 0, which must leave its count at 1.
    Collection::HeroDataCollection::ForTank(0);
    EXPECT_EQ(Catalogue::ParseCount("Collection/TankData/0"), 1);

    // New roots (an overlay of one table) drop the tables; the overlay wins.
    Write("Collection/TankData/0.json", R"({"data": [{"level": 1, "atk": 7, "atkSpeed": 0.5, "hp": 100,
                                                      "exp": 10, "gold": 20}]})");
    // The list is the same as in SetUp; setting it again is what drops the kept tables. The
    // overlay file was written after the first parse, so atk 7 and a count of 2 both show a second
    // read.
    Engine::Resources::SetRoots({TANKFALL_SOURCE_DIR "/assets", dir.string()});
    EXPECT_EQ(Collection::HeroDataCollection::ForTank(0).data.at(0).atk, 7);
    EXPECT_EQ(Catalogue::ParseCount("Collection/TankData/0"), 2);
}

TEST_F(CatalogueTest, AMissingTableIsReportedOnceAndStaysEmpty) {
    Engine::LogCapture log;
    EXPECT_TRUE(Collection::HeroDataCollection::ForTank(77).data.empty());
    // The second call must give the empty table again without logging another error.
    EXPECT_TRUE(Collection::HeroDataCollection::ForTank(77).data.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains("Collection/TankData/77")) << log.Text();
}

// A bad value anywhere rejects the table with one error naming the file, the
// record and the field; nothing is truncated into a plausible number.
TEST_F(CatalogueTest, BadRecordsRejectTheTableNamingFileRecordAndField) {
    // This valid record comes first in each table, so an empty result shows that the whole table
    // is dropped and not just the bad record.
    const std::string good = R"({"level": 1, "atk": 12, "atkSpeed": 0.4, "hp": 240, "exp": 40, "gold": 100})";
    struct Case {
        const char* name;
        std::string second;  // the table's second record
        const char* mentions;
    } cases[] = {
        {"exp past every int", R"({"level": 2, "atk": 1, "atkSpeed": 0.4, "hp": 1, "exp": 1099511627853, "gold": 1})",
         "'exp'"},
        {"negative price", R"({"level": 2, "atk": 1, "atkSpeed": 0.4, "hp": 1, "exp": 1, "gold": -5})", "'gold'"},
        {"fraction for a whole number", R"({"level": 2, "atk": 1.5, "atkSpeed": 0.4, "hp": 1, "exp": 1, "gold": 1})",
         "whole number"},
        {"text for a number", R"({"level": 2, "atk": 1, "atkSpeed": "fast", "hp": 1, "exp": 1, "gold": 1})",
         "'atkSpeed'"},
        {"missing field", R"({"level": 2, "atk": 1, "atkSpeed": 0.4, "exp": 1, "gold": 1})", "'hp' is missing"},
        {"not an object", "[2, 1]", "must be an object"},
    };
    int tank = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a tank id of its own, 101 to 106, so none is answered from a table kept
        // for the case before.
        const std::string file = "Collection/TankData/" + std::to_string(++tank) + ".json";
        Write(file, "{\"data\": [" + good + ", " + c.second + "]}");
        Engine::LogCapture log;
        EXPECT_TRUE(Collection::HeroDataCollection::ForTank(tank).data.empty());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(file)) << log.Text();
        // Records are counted from 0, so the second one is record 1.
        EXPECT_TRUE(log.Contains("record 1")) << log.Text();
        EXPECT_TRUE(log.Contains(c.mentions)) << log.Text();
    }
}

TEST_F(CatalogueTest, BrokenDocumentsAreReportedByFile) {
    // The last text is well formed but has no records, which is an error too. 1e999 is valid JSON
    // syntax but exceeds the range of a double.
    for (const char* text : {"{\"data\": [", "{\"rows\": []}", "[]", "{\"data\": [{\"id\": 1e999}]}", "{\"data\":[]}"}) {
        SCOPED_TRACE(text);
        Write("Collection/chest_collection.json", text);
        // All cases rewrite the same path, so what was cached for the previous text has to go
        // first.
        Engine::Resources::ClearCache();
        Engine::LogCapture log;
        EXPECT_TRUE(Collection::ChestCollection::Get().data.empty());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains("chest_collection.json")) << log.Text();
    }
}

TEST(CatalogueParse, TablesParseFromTextWithoutTheStore) {
    auto creeps = Catalogue::ParseText<Collection::CreepEnemyCollection>(
        R"({"data": [{"creepId": "A", "exp": 3}, {"creepId": "B", "baseHp": 5}]})", "creeps");
    ASSERT_EQ(creeps.data.size(), 2u);
    EXPECT_EQ(creeps.data[0].exp, 3);
    EXPECT_FLOAT_EQ(creeps.data[1].baseHp, 5);  // absent numbers keep their defaults

    Engine::LogCapture log;
    EXPECT_TRUE(Catalogue::ParseText<Collection::CreepEnemyCollection>(
                    R"({"data": [{"creepId": "A", "exp": -1000000000}]})", "creeps")
                    .data.empty());
    // The label given to ParseText stands where a file name would, and the record's own id follows
    // its index.
    EXPECT_TRUE(log.Contains("creeps: record 0 (creepId \"A\")")) << log.Text();
}

TEST(Fields, WholeNumbersAreNeverNarrowedSilently) {
    using namespace Collection::Fields;
    // 1099511627853 is 2^40 + 77, so cutting it to 32 bits would give a believable 77. "huge" is
    // 2^64 - 1, which would turn into -1 as a signed 64-bit number, and "neg" is one below the
    // smallest 32-bit int.
    const auto j = nlohmann::json::parse(R"({"a": 3.0, "big": 1099511627853, "huge": 18446744073709551615,
                                             "neg": -2147483649, "flag": 1})");
    // A number written as 3.0 has no fraction and passes as whole.
    EXPECT_EQ(Int(j, "a", 0, 10), 3);
    EXPECT_THROW(Int(j, "big", 0, 1LL << 62), Collection::FieldError);  // past int, whatever range asked
    EXPECT_THROW(Int(j, "huge", 0, 1LL << 62), Collection::FieldError);
    EXPECT_THROW(Int(j, "neg", -(1LL << 62), 0), Collection::FieldError);
    // The same value and range that make Int throw pass here, because WholeValue returns a wider
    // type and has no int limit.
    EXPECT_EQ(WholeValue(j["big"], 0, 1LL << 62, "big"), 1099511627853LL);
    // The last argument is the result for an absent key.
    EXPECT_EQ(Int(j, "missing", 0, 10, 7), 7);
    EXPECT_TRUE(Bool(j, "flag"));
}
