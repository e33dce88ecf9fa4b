// Hit feedback: flashes end and leave the tint alone, damage numbers come from a
// fixed pool (no allocation per hit), the shake moves the picture only.
#include <gtest/gtest.h>

#include "bench/AllocCounter.h"
#include "engine/core/Camera.h"
#include "engine/settings/Settings.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/vfx/VfxImpact.h"
#include "tests/support/Globals.h"

using namespace Engine;
using VFX::HitSize;
using VFX::ImpactController;

namespace {
struct ImpactTest : ::testing::Test {
    void SetUp() override { Support::ResetGlobals(); }
    void TearDown() override { Support::ResetGlobals(); }

    World world;
    Camera* camera = nullptr;
    ImpactController* impact = nullptr;

    void Build() {
        auto* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 8;
        camera->aspectOverride = 9.0f / 16.0f;
        impact = VFX::AddImpactController(nullptr);
        world.Step(1.0 / 60);
    }
    SpriteRenderer* Creep(Color tint) {
        auto* r = world.CreateObject("Creep")->AddComponent<SpriteRenderer>();
        r->sprite = "enemy/body";
        r->color = tint;
        return r;
    }
};
}  // namespace

TEST_F(ImpactTest, AFlashEndsAfterItsTimeAndLeavesTheTintAsItIs) {
    Build();
    const Color frozen = Color::RGBA(120, 180, 255);
    SpriteRenderer* creep = Creep(frozen);
    SpriteRenderer* other = Creep(Color::White());
    ImpactController::Hit(creep->gameObject(), 12, HitSize::Small);
    EXPECT_FLOAT_EQ(creep->flash, 1);
    EXPECT_EQ(creep->color, frozen);
    EXPECT_FLOAT_EQ(other->flash, 0);

    // Full for the first half of its time, then fading; gone at its end.
    impact->Step(impact->flashSeconds * 0.25f, 0);
    EXPECT_FLOAT_EQ(creep->flash, 1);
    impact->Step(impact->flashSeconds * 0.5f, 0);
    EXPECT_GT(creep->flash, 0);
    EXPECT_LT(creep->flash, 1);
    impact->Step(impact->flashSeconds * 0.3f, 0);
    EXPECT_FLOAT_EQ(creep->flash, 0);
    EXPECT_EQ(impact->activeFlashes(), 0);

    // The tint changed during a flash (a freeze ended) stays as it was set.
    ImpactController::Hit(creep->gameObject(), 12, HitSize::Small);
    creep->color = Color::White();
    impact->Step(impact->flashSeconds * 2, 0);
    EXPECT_EQ(creep->color, Color::White());
    EXPECT_FLOAT_EQ(creep->flash, 0);

    // A hit again restarts the flash; a creep back in its pool mid-flash comes out clean.
    ImpactController::Hit(creep->gameObject(), 12, HitSize::Small);
    creep->gameObject()->SetActive(false);
    impact->Step(impact->flashSeconds * 2, 0);
    EXPECT_FLOAT_EQ(creep->flash, 0);
}

TEST_F(ImpactTest, MoreFlashesThanSlotsEndTheOldestRatherThanLeaveOneLit) {
    Build();
    std::vector<SpriteRenderer*> creeps;
    for (int i = 0; i < ImpactController::kMaxFlashes + 5; ++i) {
        creeps.push_back(Creep(Color::White()));
        ImpactController::Hit(creeps.back()->gameObject(), 1, HitSize::Small);
        impact->Step(0.001f, 0);
    }
    EXPECT_EQ(impact->activeFlashes(), ImpactController::kMaxFlashes);
    impact->Step(1, 0);
    for (auto* c : creeps) EXPECT_FLOAT_EQ(c->flash, 0);
}

TEST_F(ImpactTest, DamageNumbersArePooledWithoutAnAllocationPerHit) {
    Build();
    SpriteRenderer* creep = Creep(Color::White());
    // Warm up: the first hits may settle containers and the camera.
    for (int i = 0; i < 10; ++i) ImpactController::Hit(creep->gameObject(), 7.6f, HitSize::Large);
    impact->Step(1.0f / 60, 1.0f / 60);
    long long before = AllocCount();
    for (int i = 0; i < 500; ++i) {
        ImpactController::Hit(creep->gameObject(), 10 + i, i % 3 ? HitSize::Small : HitSize::Boss);
        if (i % 50 == 0) ImpactController::Killed(creep->gameObject(), i % 100 ? HitSize::Large : HitSize::Boss);
        if (i % 4 == 3) impact->Step(1.0f / 60, 1.0f / 60);  // a busy fight: several hits a frame
    }
    EXPECT_EQ(AllocCount() - before, 0);
    EXPECT_EQ(impact->activeNumbers(), ImpactController::kMaxNumbers);

    // The newest hits are the ones shown, rounded, and all are gone after their time.
    int newest = 0;
    for (const auto& n : impact->numbers()) newest = std::max(newest, n.value);
    EXPECT_EQ(newest, 509);
    impact->Step(impact->numberSeconds, 0);
    EXPECT_EQ(impact->activeNumbers(), 0);
}

TEST_F(ImpactTest, TheSettingTurnsDamageNumbersOff) {
    Settings::Set("vfx.damageNumbers", "0");
    Build();
    SpriteRenderer* creep = Creep(Color::White());
    ImpactController::Hit(creep->gameObject(), 30, HitSize::Small);
    EXPECT_EQ(impact->activeNumbers(), 0);
    EXPECT_FLOAT_EQ(creep->flash, 1);  // the flash stays
}

TEST_F(ImpactTest, TheShakeMovesThePictureOnlyAndSettles) {
    Build();
    SpriteRenderer* creep = Creep(Color::White());
    Vec2 camAt = camera->transform().position();
    Rect view = camera->WorldRect();
    ImpactController::Killed(creep->gameObject(), HitSize::Large);
    impact->Step(0, 1.0f / 60);
    EXPECT_GT(camera->drawOffset.Length(), 0);
    EXPECT_EQ(camera->transform().position(), camAt);  // the view the game reads stays put
    EXPECT_EQ(camera->WorldRect().x, view.x);
    // A light boss hit does not cut the kill's stronger shake short.
    ImpactController::Hit(creep->gameObject(), 5, HitSize::Boss);
    for (int i = 0; i < 60; ++i) impact->Step(0, 1.0f / 60);
    EXPECT_EQ(camera->drawOffset, (Vec2{0, 0}));
}

TEST_F(ImpactTest, WithoutAControllerHitsShowNothing) {
    SpriteRenderer* creep = Creep(Color::White());
    ImpactController::Hit(creep->gameObject(), 30, HitSize::Boss);
    ImpactController::Killed(creep->gameObject(), HitSize::Boss);
    EXPECT_FLOAT_EQ(creep->flash, 0);
}
