#pragma once
// A battle-like world for the tank: the real assets, a private save, a main
// camera over a 9 x 16 field, the game flag on, and helpers to drive frames
// and fingers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/GameState.h"
#include "game/gameplay/DamageInterfaces.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/player/PlayerTemplates.h"
#include "game/gameplay/player/TankModels.h"
#include "game/userdata/UserDataBase.h"

namespace fs = std::filesystem;

/// A target tagged "Enemy" that records what reaches it.
class DummyEnemy : public Engine::ComponentT<DummyEnemy>,
                   public Gameplay::PlayCore::IHurt,
                   public Gameplay::PlayCore::ISlow,
                   public Gameplay::PlayCore::IPoison {
public:
    float damageTaken = 0;
    int hits = 0;
    int slows = 0;
    float lastSlowTime = 0, lastSlowEffect = 0;
    int poisons = 0;
    int lastCount = 0;
    float lastPer = 0, lastPoisonDamage = 0;
    void EarnDamage(float d) override {
        damageTaken += d;
        ++hits;
    }
    void SlowDetect(float t, float e) override {
        ++slows;
        lastSlowTime = t;
        lastSlowEffect = e;
    }
    void PoisonEffect(int c, float p, float d) override {
        ++poisons;
        lastCount = c;
        lastPer = p;
        lastPoisonDamage = d;
    }
};

class TankTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    TankTest() {
        dir = fs::temp_directory_path() /
              ("tf_player_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Engine::Prefs::SetDataDir(dir.string());
        UserData::UserDataBase::Unload();
        Engine::Resources::SetRoots({TANKFALL_SOURCE_DIR "/assets"});
        Engine::Resources::ClearCache();
        Engine::Audio::Init(true);
        Gameplay::PlayCore::InstallPlayerTemplates();
        Engine::Input::Reset();
        Engine::Input::SetPointerOverUiQuery({});
        Engine::Screen::SetSize(540, 960);
        world.AddOwnedSystem<Engine::InputSystem>();
        Engine::GameObject* camObj = world.CreateObject("Main Camera");
        camObj->tag = "MainCamera";
        camera = camObj->AddComponent<Engine::Camera>();
        camera->orthographicSize = 8;
        camera->aspectOverride = 0.5625f;
        Manager::GameState::IsRunning = true;
    }
    ~TankTest() override {
        Engine::Input::Reset();
        Engine::Input::SetPointerOverUiQuery({});
        UserData::UserDataBase::Unload();
        fs::remove_all(dir);
    }

    /// Equips skill card ids (1 Freeze, 2 Slow, 3 Poison, 4 Immortal, 5 Heal; 0 = empty) before a spawn.
    static void Equip(int a, int b, int c) {
        auto& slots = UserData::UserDataBase::GetSkillEquip();
        const int ids[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            if (ids[i] == 0)
                slots[static_cast<size_t>(i)].reset();
            else
                slots[static_cast<size_t>(i)] = UserData::SkillConfig{ids[i], 1, 0};
        }
    }

    /// The tank of template `id` placed at the bottom of the field, set up.
    Gameplay::PlayCore::PlayerController* SpawnTank(int id, Engine::Vec2 at = {0, -6}) {
        Engine::GameObject* templ = Engine::Resources::LoadTemplate("Prefabs/Tank/tank0" + std::to_string(id));
        EXPECT_NE(templ, nullptr);
        if (!templ) return nullptr;
        tankObj = world.Instantiate(*templ, at);
        Step(1);
        return tankObj->GetComponent<Gameplay::PlayCore::PlayerController>();
    }

    /// A dummy enemy with a dynamic body and a solid box.
    DummyEnemy* SpawnDummy(Engine::Vec2 at, Engine::Vec2 size = {0.6f, 0.6f}) {
        Engine::GameObject* o = world.CreateObject("dummy");
        o->tag = "Enemy";
        o->transform().SetPosition(at);
        auto* rb = o->AddComponent<Engine::Rigidbody2D>();
        rb->SetGravityScale(0);
        auto* box = o->AddComponent<Engine::BoxCollider2D>();
        box->SetSize(size);
        return o->AddComponent<DummyEnemy>();
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    void StepSeconds(double s) { Step(static_cast<int>(s / kFrame + 0.5)); }

    /// Screen pixel of a world point.
    Engine::Vec2 Screen(Engine::Vec2 w) const { return camera->WorldToScreenPoint(w); }

    /// Objects whose name starts with `prefix` (bullets are "Normal(Clone)" ...).
    int CountObjects(const std::string& prefix) const {
        int n = 0;
        for (auto& r : world.Roots())
            if (!r->IsDestroyed() && r->name.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    fs::path dir;
    Engine::World world;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* tankObj = nullptr;
};

