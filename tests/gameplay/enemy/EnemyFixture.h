/*
 * Builds a small battle world without the game's scene, for tests of single enemies and bullets.
 * SetUp creates the camera and services and loads the stage ratios, after which Spawn takes creeps
 * from the pool and Run steps time. Effects on a Target end up in its lists and kills in the
 * fixture's own, so tests compare plain values. Objects in the world belong to it, and the
 * fixture's raw pointers to them end with it.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Camera.h"
#include "engine/io/Prefs.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/EventManager.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/battle/StageManager.h"
#include "game/vfx/VfxController.h"
#include "game/gameplay/DamageInterfaces.h"
#include "game/gameplay/enemy/EnemyTemplates.h"
#include "game/userdata/UserDataBase.h"
#include "tests/support/DataDirTest.h"

namespace EnemyTest {

inline std::string FixtureDir() { return std::string(TANKFALL_TEST_DIR) + "/fixture"; }

/// A target that records what enemies do to it.
class Target : public Engine::ComponentT<Target>,
               public Gameplay::PlayCore::IHurt,
               public Gameplay::PlayCore::ISlow,
               public Gameplay::PlayCore::IPoison {
public:
    // Values are stored in order of arrival and nothing is applied, so a Target never dies and a
    // test can compare exact calls.
    std::vector<float> hurts;
    struct Slow {
        float time, effect;
    };
    std::vector<Slow> slows;
    struct Poison {
        // The members follow the order of PoisonEffect's parameters, which the braces there rely
        // on.
        int count;
        float interval, rating;
    };
    std::vector<Poison> poisons;
    void EarnDamage(float d) override { hurts.push_back(d); }
    void SlowDetect(float t, float e) override { slows.push_back({t, e}); }
    void PoisonEffect(int c, float i, float r) override { poisons.push_back({c, i, r}); }
};

/// A world with the battle services, a camera of half-height 8 on a 9:16
/// screen (cells of 0.5), the game's assets with the creep fixture laid over
/// them, and the fixture stage's ratios (health x2, attack x3).
class EnemyWorld : public Support::DataDirTest {
protected:
    std::vector<std::string> ExtraAssetRoots() const override { return {FixtureDir()}; }
    void SetUp() override {
        DataDirTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::Random::Seed(7);
        world = std::make_unique<Engine::World>();
        // Registered before any spawn, because Template finds creeps through Resources by their
        // key.
        Gameplay::PlayCore::RegisterEnemyTemplates();

        auto* cam = world->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Engine::Camera>();
        // Half-height 8 puts the view's bottom at -8, and 9:16 makes it 8 x 9 / 16 = 4.5 wide to
        // each side.
        camera->orthographicSize = 8;
        camera->aspectOverride = 9.0f / 16.0f;
        events = world->CreateObject("Events")->AddComponent<Manager::EventManager>();
        pool = world->CreateObject("Pool")->AddComponent<Manager::ObjectPoolManager>();
        auto* vfxObj = world->CreateObject("Vfx");
        // Kept inactive while the component is added and its effect list filled, so the controller
        // first becomes active with the "poisonCreep" template already in place.
        vfxObj->SetActive(false);
        vfx = vfxObj->AddComponent<VFX::VfxController>();
        poisonVisual = Engine::GameObject::CreateTemplate("poisonCreep");
        // The controller gets a bare pointer. The fixture keeps ownership, so the template must
        // outlive the world.
        vfx->effects.push_back(poisonVisual.get());
        vfxObj->SetActive(true);
        // Records the experience passed with each kill, so the list's length is the number of
        // kills.
        events->EnemyBeKilled.Subscribe([this](int exp) { kills.push_back(exp); });

        // The stage object ends with SetUp, but the ratios it loads stay in force for creeps
        // spawned later.
        Manager::StageManager stage;  // reads stage 1 of the fixture table: ratios 2 and 3
        stage.LoadStage();
    }
    void TearDown() override {
        // The order matters: the world's effect controller points to the template, so the world
        // goes before the template, and both before the base class cleans up.
        world.reset();
        poisonVisual.reset();
        DataDirTest::TearDown();
    }

    Engine::GameObject* Template(const std::string& key) {
        return Engine::Resources::LoadTemplate(std::string("Prefabs/Enemy/") + key);
    }
    // Goes through the pool as in battle, so a creep that died and went back is handed out again
    // for the same key.
    Engine::GameObject* Spawn(const std::string& key, Engine::Vec2 at) {
        return pool->GetObjectFromPool(Template(key), at);
    }
    /// Frames of one physics step each.
    void Run(double seconds) {
        // Adding 0.5 before the cut rounds to the nearest frame. A quotient such as 0.6 / 0.02 can
        // come out just under 30 and would otherwise lose one.
        int frames = static_cast<int>(seconds / 0.02 + 0.5);
        for (int i = 0; i < frames; ++i) world->Step(0.02);
    }
    /// A static box tagged `tag` spanning `size` at `at`.
    Engine::GameObject* Wall(const std::string& name, const std::string& tag, Engine::Vec2 at, Engine::Vec2 size) {
        auto* g = world->CreateObject(name);
        g->tag = tag;
        // Placed before the collider is added, so the box starts out at its final position.
        g->transform().SetPosition(at);
        g->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
        return g;
    }

    std::unique_ptr<Engine::World> world;
    Engine::Camera* camera = nullptr;
    Manager::EventManager* events = nullptr;
    Manager::ObjectPoolManager* pool = nullptr;
    VFX::VfxController* vfx = nullptr;
    std::unique_ptr<Engine::GameObject> poisonVisual;  // the "poisonCreep" status visual
    std::vector<int> kills;
};

}  // namespace EnemyTest
