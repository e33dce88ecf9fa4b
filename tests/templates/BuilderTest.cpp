// Every template builder turns a broken asset into one clear error naming the
// file and the field, and builds nothing (no exception reaches the game).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider2D.h"
#include "game/vfx/ExplosionSetting.h"
#include "game/battle/TargetDummy.h"
#include "game/gameplay/TemplateFields.h"
#include "game/gameplay/boss/BossTemplates.h"
#include "game/gameplay/enemy/EnemyTemplates.h"
#include "game/gameplay/player/PlayerTemplates.h"

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Resources;

namespace {

// Gives each test an asset root of its own layered over the game's assets, with the template
// builders registered, so Write followed by LoadTemplate goes through the real loading path.
class Builders : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart and the test name keeps tests apart:
        // SaneNumbersStillBuild in process 4242 gets tankfall-templates-4242/SaneNumbersStillBuild
        // under the temp folder.
        _root = fs::temp_directory_path() / ("tankfall-templates-" + std::to_string(::getpid())) / info->name();
        fs::remove_all(_root);
        fs::create_directories(_root);
        Resources::SetRoots({std::string(TANKFALL_SOURCE_DIR) + "/assets", _root.string()});
        // A template names its builder by a string, so the builders must be registered before the
        // first LoadTemplate, or a row could not reach the field it tests.
        Gameplay::PlayCore::InstallPlayerTemplates();
        Gameplay::PlayCore::RegisterEnemyTemplates();
        Gameplay::PlayCore::InstallBosses();
        VFX::ExplosionSetting::RegisterBuilder();
        Manager::TargetDummy::RegisterBuilder();
    }
    void TearDown() override {
        Resources::ClearCache();
        fs::remove_all(_root.parent_path());
    }
    /// Writes `text` as the template at `path` in the test's own asset root.
    std::string Write(const std::string& path, const std::string& text) {
        // The suffix is added here because templates are asked for without it: Prefabs/X/array is
        // stored as Prefabs/X/array.json.
        fs::path file = _root / (path + ".json");
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed before the path is returned and
        // the template loaded.
        std::ofstream(file) << text;
        return file.string();
    }

private:
    fs::path _root;
};

// One row of the table: the path serves both to write the file and to load it, and field is text
// the error must contain. The field keeps its single quotes and dotted path, so a message that
// says only radius does not satisfy 'collider.radius'.
struct BadTemplate {
    const char* path;
    const char* json;
    const char* field;  // named in the error
};

// A good creep, boss, tank... with one field broken.
const BadTemplate kBad[] = {
    {"Prefabs/X/builder", R"({"builder": 5})", "'builder'"},
    {"Prefabs/X/noBuilder", R"({"kind": "melee"})", "'builder'"},
    {"Prefabs/X/array", R"([1, 2])", "'builder'"},
    {"Prefabs/Enemy/HugeCreep",
     R"({"builder": "Creep", "kind": "melee", "skeleton": "Creep1", "collider": {"shape": "circle", "radius": 1e30}})",
     "'collider.radius'"},
    {"Prefabs/Enemy/FlatCreep",
     R"({"builder": "Creep", "kind": "melee", "skeleton": "Creep1", "collider": {"shape": "circle", "radius": 0}})",
     "'collider.radius'"},
    {"Prefabs/Enemy/HeavyCreep", R"({"builder": "Creep", "kind": "melee", "skeleton": "Creep1", "mass": "lots"})",
     "'mass'"},
    {"Prefabs/Enemy/OddShape",
     R"({"builder": "Creep", "kind": "range", "skeleton": "Creep1", "collider": {"shape": "star"}})",
     "'collider.shape'"},
    {"Prefabs/Enemy/BadBar", R"({"builder": "Creep", "kind": "melee", "skeleton": "Creep1", "hpBar": {"color": 3}})",
     "'hpBar.color'"},
    {"Prefabs/Enemy/NoSkeleton", R"({"builder": "Creep", "kind": "melee", "skeleton": ["Creep1"]})", "'skeleton'"},
    {"Prefabs/Enemy/OddBoss", R"({"builder": "Boss", "class": "BossB9", "bossId": "B", "skeleton": "BossB1"})",
     "'class'"},
    {"Prefabs/Enemy/NoId", R"({"builder": "Boss", "class": "BossB1", "skeleton": "BossB1"})", "'bossId'"},
    {"Prefabs/Enemy/NoBones", R"({"builder": "Boss", "class": "BossB3", "bossId": "B"})", "'skeleton'"},
    {"Prefabs/Enemy/NumberId", R"({"builder": "Boss", "bossId": 3, "skeleton": "BossB1"})", "'bossId'"},
    {"Prefabs/Enemy/FastBoss", R"({"builder": "Boss", "bossId": "B", "skeleton": "BossB1", "speed": "fast"})",
     "'speed'"},
    {"Prefabs/Enemy/BoxBoss", R"({"builder": "Boss", "bossId": "B", "skeleton": "BossB1", "collider": [1, 2]})",
     "'collider'"},
    {"Prefabs/Enemy/WideBoss",
     R"({"builder": "Boss", "bossId": "B", "skeleton": "BossB1", "collider": {"size": [1e30, 2]}})",
     "'collider.size'"},
    {"Prefabs/Enemy/HandBoss",
     R"({"builder": "Boss", "class": "BossB1", "bossId": "B", "skeleton": "BossB1", "animations": {"leftHand": 1}})",
     "'animations.leftHand'"},
    {"Prefabs/Vfx/BadColour", R"({"builder": "Explosion", "particles": {"color": "#zzzzzz"}})", "'particles.color'"},
    {"Prefabs/Vfx/NumberName", R"({"builder": "Explosion", "name": 7})", "'name'"},
    {"Prefabs/Vfx/LongBang", R"({"builder": "Explosion", "time": 1099511627853})", "'time'"},
    {"Prefabs/EnemyBullet/Slow", R"({"builder": "EnemyBullet", "kind": "normal", "sprite": "s", "speed": -1})",
     "'speed'"},
    {"Prefabs/Tank/tank09",
     R"({"builder": "Tank", "model": "Tank01", "skeletons": {"body": "a", "turret": "b"},
         "slots": [{"playerSkillType": "Freeze", "level": 2.5}]})",
     "'slots[0].level'"},
    {"Prefabs/Tank/tank08", R"({"builder": "Tank", "model": "Tank01", "skeletons": {"body": "a"}})",
     "'skeletons.turret'"},
    {"Prefabs/Tank/Bullet/Odd", R"({"builder": "PlayerBullet", "kind": "Normal", "bulletType": "Huge", "sprite": "s"})",
     "'bulletType'"},
    {"Prefabs/Tank/Area/Odd", R"({"builder": "PlayerArea", "kind": "Slow", "sprite": "s", "radius": 1e30})",
     "'radius'"},
    {"Prefabs/Tank/Status/Odd", R"({"builder": "StatusVisual", "sprite": "s", "particles": {"burst": -3}})",
     "'particles.burst'"},
    {"Prefabs/X/Dummy", R"({"builder": "TargetDummy", "exp": -1000000000})", "'exp'"},
};

}  // namespace

// Each row is written, loaded twice and judged on its own log. For HeavyCreep the mass is the text
// "lots", so LoadTemplate must return null and log one error holding the full file name and
// 'mass'.
TEST_F(Builders, BrokenTemplatesAreOneErrorNamingFileAndFieldAndBuildNothing) {
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.path);
        const std::string file = Write(c.path, c.json);
        // Made anew for each row, after the last one's is gone, so the count of 1 is this row's
        // alone.
        LogCapture log;
        EXPECT_EQ(Resources::LoadTemplate(c.path), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains(file)) << log.Text();
        EXPECT_TRUE(log.Contains(c.field)) << log.Text();
        // Asked again (every spawn asks), it stays quiet.
        EXPECT_EQ(Resources::LoadTemplate(c.path), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    }
}

// Registers a builder that throws a plain runtime_error, not an error about a field, to pin that
// LoadTemplate itself turns the exception into null and a logged message.
TEST_F(Builders, ABuilderThatThrowsIsCaughtByTheStore) {
    Resources::RegisterTemplateBuilder("Throws", [](const nlohmann::json&, const std::string&)
                                                     -> std::unique_ptr<Engine::GameObject> {
        throw std::runtime_error("no luck");
    });
    const std::string file = Write("Prefabs/X/Throws", R"({"builder": "Throws"})");
    LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/X/Throws"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Pins the wording: the file's path, a closing bracket, then the text from what().
    EXPECT_TRUE(log.Contains(file + ") could not be built: no luck")) << log.Text();
}

// The counterpart of the table: a creep with a radius of 2.5 and a mass of 3 has to load with no
// error, so limits that reject good values show up here.
TEST_F(Builders, SaneNumbersStillBuild) {
    Write("Prefabs/Enemy/Big", R"({"builder": "Creep", "kind": "melee", "skeleton": "Creep1",
                                   "collider": {"shape": "circle", "radius": 2.5}, "mass": 3})");
    LogCapture log;
    Engine::GameObject* t = Resources::LoadTemplate("Prefabs/Enemy/Big");
    ASSERT_NE(t, nullptr) << log.Text();
    EXPECT_FLOAT_EQ(t->GetComponent<Engine::CircleCollider2D>()->radius(), 2.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

// Int takes the field's name, a default, and the lowest and highest value allowed. The bad values
// are chosen so that a careless conversion would land inside the range and pass unseen.
TEST(TemplateFieldReaders, WholeNumbersAreNeverTruncated) {
    using Gameplay::PlayCore::TemplateFields::Fields;
    const auto doc = nlohmann::json::parse(R"({"a": 1099511627853, "b": 2.5, "c": -7, "d": 18446744073709551615,
                                              "e": {"f": [1, "x"]}})");
    const Fields f(doc);
    EXPECT_THROW(f.Int("a", 0, 0, 1000), std::exception);  // 2^40 + 77 is not 77
    // Cut to 2 it would fit 0 to 1000, so the fraction itself must be refused.
    EXPECT_THROW(f.Int("b", 0, 0, 1000), std::exception);
    // 18446744073709551615 is 2^64 - 1, which becomes -1 as a signed 64-bit number and would fit
    // -10 to 10.
    EXPECT_THROW(f.Int("d", 0, -10, 10), std::exception);
    EXPECT_EQ(f.Int("c", 0, -10, 10), -7);
    EXPECT_EQ(f.Int("missing", 4, 0, 10), 4);
    try {
        // The list has the right length but its second entry is text; the error must give the
        // nested path e.f, not just f.
        f.Object("e").Vec2("f", {}, -1, 1);
        ADD_FAILURE() << "a text in a vector must not read";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("'e.f'"), std::string::npos) << e.what();
    }
}
