/*
 * Tests the object pool, the view's cell maths, the walls and the timed effects in small worlds
 * built for each case, plus two physics checks in the full battle scene. Scene builders create the
 * components and store plain pointers to them in the fixture, so those pointers are valid only
 * after LoadScene and until the next load. Time moves only through world->Step, mostly in 0.02 s
 * steps, so delays are checked by counting steps on both sides of the deadline. The screen size is
 * shared between tests, which is why the fixtures and the wall test set it explicitly.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/core/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BoardLine.h"
#include "game/battle/Calculator.h"
#include "game/vfx/ExplosionSetting.h"
#include "game/battle/MainCamera.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/vfx/VFXInit.h"
#include "game/vfx/VfxController.h"

using Manager::ObjectPoolManager;

namespace {
/// Counts its activations (a pooled object's re-initialisation).
class Activations : public Engine::ComponentT<Activations> {
public:
    // Tells a fresh copy from a reused one: 0 while it has never been woken, 1 after its first
    // hand-out, 2 after a return and a second request.
    int count = 0;
    void OnEnable() override { ++count; }
};

// The world owns the pool component and the copies; the fixture owns the template. The template's
// name is the key under which the pool files its copies.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(540, 960);
        world = std::make_unique<Engine::World>();
        world->RegisterScene("Pool", [this] {
            pool = world->CreateObject("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
        });
        // The builder registered above runs here, so pool is null before this call.
        world->LoadScene("Pool");
        bullet = Engine::GameObject::CreateTemplate("Bullet");
        bullet->AddComponent<Activations>();
    }
    std::unique_ptr<Engine::World> world;
    ObjectPoolManager* pool = nullptr;
    std::unique_ptr<Engine::GameObject> bullet;
};
}  // namespace

TEST_F(PoolTest, FirstRequestMakesOneCopyNamedAsTheTemplate) {
    Engine::GameObject* a = pool->GetObjectFromPool(bullet.get());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->name, "Bullet");
    EXPECT_EQ(a->parent(), pool->PoolHolder());
    EXPECT_EQ(pool->PoolHolder()->name, "PoolHolder");
    EXPECT_TRUE(pool->HasPool("Bullet"));
    // The missing pool was made with a single copy, and this same request took it, leaving the
    // queue empty.
    EXPECT_EQ(pool->QueueSize("Bullet"), 0u);
    EXPECT_EQ(a->GetComponent<Activations>()->count, 1);
}

TEST_F(PoolTest, ReuseAndDistinctObjects) {
    Engine::GameObject* a = pool->GetObjectFromPool(bullet.get());
    pool->ReturnObjectToPool(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->GetObjectFromPool(bullet.get()), a);
    EXPECT_EQ(a->GetComponent<Activations>()->count, 2);  // activation logic runs again
    // The only copy is in use again and the queue is empty, so the pool has to grow.
    Engine::GameObject* b = pool->GetObjectFromPool(bullet.get());
    EXPECT_NE(b, a);
    EXPECT_EQ(b->name, "Bullet");
}

TEST_F(PoolTest, QueueStaysFirstInFirstOutUnderChurn) {
    pool->CreatePool(bullet.get(), 3);
    std::vector<Engine::GameObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool->GetObjectFromPool(bullet.get()));
    for (int round = 0; round < 50; ++round) {
        // Changes the return order every round (abc, bca, cab), so the requests must follow the
        // order of the returns. A last-in, first-out pool would hand the objects back reversed and
        // fail in the first round.
        std::rotate(out.begin(), out.begin() + 1, out.end());
        for (auto* o : out) pool->ReturnObjectToPool(o);
        for (auto* o : out) ASSERT_EQ(pool->GetObjectFromPool(bullet.get()), o) << "round " << round;
    }
    // 150 returns and requests made no extra copy.
    EXPECT_EQ(pool->PoolHolder()->children().size(), 3u);
}

TEST_F(PoolTest, AnObjectInUseIsSkipped) {
    Engine::GameObject* a = pool->GetObjectFromPool(bullet.get());
    pool->ReturnObjectToPool(a);
    // A double return must not give one object to two users: once it has been taken, the next
    // request has to yield a different object and leave the first one active.
    pool->ReturnObjectToPool(a);
    EXPECT_EQ(pool->GetObjectFromPool(bullet.get()), a);
    Engine::GameObject* b = pool->GetObjectFromPool(bullet.get());
    EXPECT_NE(b, a);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(PoolTest, CreatePoolMakesIdleCopiesOnce) {
    pool->CreatePool(bullet.get(), 5);
    EXPECT_EQ(pool->QueueSize("Bullet"), 5u);
    // A pool that already exists under this name is left alone: the count stays at 5, neither cut
    // to 3 nor raised to 8.
    pool->CreatePool(bullet.get(), 3);
    EXPECT_EQ(pool->QueueSize("Bullet"), 5u);
    // Copies wake only when taken.
    for (auto& ch : pool->PoolHolder()->children()) {
        EXPECT_FALSE(ch->activeSelf());
        EXPECT_EQ(ch->GetComponent<Activations>()->count, 0);
    }
    EXPECT_TRUE(bullet->activeSelf());  // the template itself is left as it was
}

TEST_F(PoolTest, ReturningAForeignCopyStartsItsOwnPoolWithAnError) {
    Engine::GameObject* clone = world->Instantiate(*bullet);
    ASSERT_EQ(clone->name, "Bullet(Clone)");
    Engine::LogCapture log;
    pool->ReturnObjectToPool(clone);
    EXPECT_TRUE(log.Contains("Pool with tag Bullet(Clone) doesn't exist."));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_EQ(pool->QueueSize("Bullet(Clone)"), 2u);  // one copy made from it, then itself
    // The name is used as it stands, suffix included, so the original template's pool is not
    // created or filled by this return.
    EXPECT_FALSE(pool->HasPool("Bullet"));
}

TEST_F(PoolTest, DestroyedObjectsAreNotHandedOut) {
    Engine::GameObject* a = pool->GetObjectFromPool(bullet.get());
    pool->ReturnObjectToPool(a);
    world->Destroy(a);
    // Lets the destruction go through before the next request, which must then get a live object
    // although the destroyed one had been returned to the pool.
    world->Step(0.02);
    Engine::GameObject* b = pool->GetObjectFromPool(bullet.get());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeSelf());
}

// ---- cells and walls ----

namespace {
// The half argument is half the view's height in world units: 8 with an aspect of 0.5625 gives a
// view of 9 x 16. An aspect of 0 leaves the shape to the screen size, which the wall test relies
// on.
Engine::Camera* MakeCamera(Engine::World& w, float half, float aspect) {
    auto* g = w.CreateObject("Main Camera");
    g->tag = "MainCamera";
    auto* c = g->AddComponent<Engine::Camera>();
    c->orthographicSize = half;
    c->aspectOverride = aspect;
    return c;
}
}  // namespace

TEST(Calculator, CellsOfTheView) {
    Engine::World w;
    // No camera exists yet, and the cell size then reads as zero.
    Engine::Vec2 none = Utils::Calculator::GetSquareSize(18, 32);
    EXPECT_EQ(none.x, 0);
    MakeCamera(w, 8, 0.5625f);
    // The 9 x 16 view split into 18 x 32 cells gives 9 / 18 = 0.5 across and 16 / 32 = 0.5 up.
    Engine::Vec2 cell = Utils::Calculator::GetSquareSize(18, 32);
    EXPECT_FLOAT_EQ(cell.x, 0.5f);
    EXPECT_FLOAT_EQ(cell.y, 0.5f);

    // A 2 x 1 sprite fitted to 3 cells across, uniformly: scale 0.75.
    auto* obj = w.CreateObject("Projectile");
    obj->AddComponent<Engine::SpriteRenderer>()->size = {2, 1};
    // Three cells are 3 * 0.5 = 1.5 units, and 1.5 over the sprite's width of 2 is 0.75, applied
    // to both axes.
    Utils::Calculator::SetObjectSize(obj, 3, 3, 18, 32, true);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(obj->transform().localScale().y, 0.75f);
    obj->transform().SetLocalScale({1, 1});
    // Without the uniform flag the height is fitted by itself: 4 * 0.5 = 2 units over a sprite
    // height of 1 gives 2.
    Utils::Calculator::SetObjectSize(obj, 3, 4, 18, 32, false);
    EXPECT_FLOAT_EQ(obj->transform().localScale().y, 2.0f);
}

TEST(BoardLine, WallsSitOnTheViewEdgesForAnyScreenShape) {
    struct Shape {
        int w, h;
    };
    for (auto [sw, sh] : std::vector<Shape>{{540, 960}, {1080, 2400}, {768, 1024}}) {
        SCOPED_TRACE(std::to_string(sw) + "x" + std::to_string(sh));
        Engine::Screen::SetSize(sw, sh);
        Engine::World w;
        Manager::BoardLine* board = nullptr;
        w.RegisterScene("Field", [&] {
            auto* cam = MakeCamera(w, 8, 0);
            cam->gameObject()->AddComponent<Manager::MainCamera>();
            auto* field = w.CreateObject("BoardLine");
            board = field->AddComponent<Manager::BoardLine>();
            // The camera and the four walls are wired inside the builder, so the board has them
            // all before the first step places the walls.
            board->mainCamera = cam->gameObject()->GetComponent<Manager::MainCamera>();
            for (auto* wall : {&board->leftLine, &board->rightLine, &board->topLine, &board->bottomLine})
                *wall = w.CreateObject("Wall", field)->AddComponent<Engine::SpriteRenderer>();
        });
        w.LoadScene("Field");
        w.Step(0.02);
        // Half the view's width follows the screen shape: 4.5 for 540 x 960, 3.6 for 1080 x 2400
        // and 6 for 768 x 1024.
        float halfW = 8.0f * sw / sh;
        // The camera's left bound lies 0.7 inside the view's edge, while the wall itself sits
        // exactly on it.
        EXPECT_NEAR(board->mainCamera->xMinCamera, -halfW + 0.7f, 1e-4f);
        EXPECT_NEAR(board->leftLine->transform().position().x, -halfW, 1e-4f);
        EXPECT_NEAR(board->rightLine->transform().position().x, halfW, 1e-4f);
        EXPECT_NEAR(board->leftLine->transform().localScale().y, 16, 1e-4f);
        EXPECT_NEAR(board->leftLine->WorldBounds().w, 0.03f, 1e-4f);
        EXPECT_NEAR(board->topLine->transform().position().y, 8, 1e-4f);
        EXPECT_NEAR(board->bottomLine->transform().position().y, -8, 1e-4f);
        Engine::Rect bottom = board->bottomLine->WorldBounds();
        // The bottom wall is 1 unit wider than the view, so it reaches half a unit past both side
        // walls. Being 2.2 high and centred on the edge, it has its upper half inside the view.
        EXPECT_NEAR(bottom.w, 2 * halfW + 1, 1e-4f);
        EXPECT_NEAR(bottom.h, 2.2f, 1e-4f);
    }
    // The screen size outlives the world, so it is put back for the tests that follow.
    Engine::Screen::SetSize(540, 960);
}

using BattleTest::BattleFixture;
TEST_F(BattleFixture, InGameWallsAreSolidAndTagged) {
    LoadInGame();
    world->Step(0.02);
    ASSERT_EQ(world->FindGameObjectsWithTag("SiteLine").size(), 2u);
    auto bottom = world->FindGameObjectsWithTag("BoardLine");
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_NEAR(bottom[0]->transform().position().y, -8, 1e-4f);

    // A falling ball comes to rest on the bottom wall (its top edge is 1.1 above the view's bottom);
    // one thrown sideways stays inside the side walls, one thrown up under the top wall.
    auto drop = [&](Engine::Vec2 at, Engine::Vec2 velocity) {
        auto* ball = world->CreateObject("Ball");
        ball->transform().SetPosition(at);
        auto* body = ball->AddComponent<Engine::Rigidbody2D>();
        ball->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.25f);
        body->SetVelocity(velocity);
        return ball;
    };
    auto* falling = drop({0, 0}, {0, 0});
    // At 40 units a second the ball covers 0.8 in one step, far more than a side wall's visible
    // width of 0.03, so this also catches a ball that jumps through between two steps.
    auto* thrown = drop({3, -4}, {40, 0});
    auto* up = drop({-3, 4}, {-2, 30});
    float highest = -100;
    for (int i = 0; i < 200; ++i) {  // 4 s
        world->Step(0.02);
        // Tracked on every step, because the ball falls back and its final position would hide a
        // moment above the wall.
        highest = std::max(highest, up->transform().position().y);
    }
    EXPECT_NEAR(falling->transform().position().y, -8 + 1.1f + 0.25f, 0.05f);
    EXPECT_LT(thrown->transform().position().x, 4.5f);
    EXPECT_LT(highest, 8);
    EXPECT_GT(up->transform().position().x, -4.5f);
}

// ---- effects ----

namespace {
class EffectsTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        slow = Engine::GameObject::CreateTemplate("slowCreep");
        freeze = Engine::GameObject::CreateTemplate("freezeCreep");
        // The base SetUp has already loaded its own scene. Loading this one replaces it, so pool
        // is assigned again and must not be used through the earlier pointer.
        world->RegisterScene("Effects", [this] {
            pool = world->CreateObject("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
            auto* g = world->CreateObject("VfxController");
            vfx = g->AddComponent<VFX::VfxController>();
            // Set within the builder, since the controller has one instance of each effect ready
            // by the time LoadScene returns. It refers to the templates by plain pointer, so the
            // fixture keeps them alive.
            vfx->effects = {slow.get(), freeze.get()};
            creep = world->CreateObject("Creep");
        });
        world->LoadScene("Effects");
    }
    std::unique_ptr<Engine::GameObject> slow, freeze;
    VFX::VfxController* vfx = nullptr;
    Engine::GameObject* creep = nullptr;
};
}  // namespace

TEST_F(EffectsTest, SixSlowedCreepsGrowTheListThenReuseIt) {
    EXPECT_EQ(vfx->InstanceCount("slowCreep"), 1u);
    std::vector<Engine::GameObject*> first;
    for (int i = 0; i < 6; ++i) {
        Engine::GameObject* e = vfx->GetEffect("slowCreep");
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->activeSelf());
        EXPECT_EQ(e->name, "slowCreep");
        e->SetParent(creep);
        // Only schedules the return in 6 s; the effect stays active on the creep until then. None
        // is free while the loop runs, so the list grows from 1 to 6.
        vfx->ReturnEffect(e, 6);
        first.push_back(e);
    }
    EXPECT_EQ(vfx->InstanceCount("slowCreep"), 6u);
    for (int i = 0; i < 298; ++i) world->Step(0.02);  // 5.96 s
    for (auto* e : first) EXPECT_TRUE(e->activeSelf());
    // Four more steps bring the time to 302 * 0.02 = 6.04 s, just past the deadline.
    for (int i = 0; i < 4; ++i) world->Step(0.02);
    for (auto* e : first) {
        EXPECT_FALSE(e->activeSelf());
        // Back under the controller, the effect no longer hangs on the creep it was shown on.
        EXPECT_EQ(e->parent(), vfx->gameObject());
    }
    for (int i = 0; i < 6; ++i) {
        Engine::GameObject* e = vfx->GetEffect("slowCreep");
        // Checks membership and not order: the effects may come back in any sequence as long as
        // none is new.
        EXPECT_NE(std::find(first.begin(), first.end(), e), first.end());
    }
    EXPECT_EQ(vfx->InstanceCount("slowCreep"), 6u);
}

TEST_F(EffectsTest, ReturnSoonerCancelsThePendingReturn) {
    Engine::GameObject* e = vfx->GetEffect("freezeCreep");
    vfx->ReturnEffect(e, 4);
    // One second passes, so 3 s of the scheduled return are still open when the creep dies.
    for (int i = 0; i < 50; ++i) world->Step(0.02);
    vfx->ReturnSooner(e);  // the frozen creep died
    EXPECT_FALSE(e->activeSelf());
    EXPECT_EQ(vfx->GetEffect("freezeCreep"), e);  // another creep gets it
    // Another 4 s take the clock to 5 s, beyond the moment of the first return. Were it still
    // pending, it would hide the effect from its new user.
    for (int i = 0; i < 200; ++i) world->Step(0.02);
    EXPECT_TRUE(e->activeSelf());  // the old 4 s return did not hide it
}

TEST_F(EffectsTest, UnknownKeyGivesNothingWithOneError) {
    Engine::LogCapture log;
    EXPECT_EQ(vfx->GetEffect("burnCreep"), nullptr);
    EXPECT_EQ(vfx->GetEffect("burnCreep"), nullptr);
    // The second miss of the same key is not logged again.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

TEST_F(EffectsTest, ExplosionGoesBackToThePoolAfterItsTime) {
    auto explosion = Engine::GameObject::CreateTemplate("Explosion");
    // The value is in milliseconds: the explosion is still active after 14 steps (0.28 s) and gone
    // after 16 (0.32 s).
    explosion->AddComponent<VFX::ExplosionSetting>()->time = 300;
    world->RegisterScene("Boom", [&] {
        pool = world->CreateObject("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
        world->CreateObject("VFXInit")->AddComponent<VFX::VFXInit>()->explosion = explosion.get();
    });
    world->LoadScene("Boom");
    ASSERT_NE(VFX::VFXInit::Instance(), nullptr);
    // The pool is filled while the scene loads, before anything asks for an explosion.
    EXPECT_EQ(pool->QueueSize("Explosion"), 5u);
    Engine::GameObject* e = pool->GetObjectFromPool(VFX::VFXInit::Instance()->explosion);
    EXPECT_EQ(pool->QueueSize("Explosion"), 4u);
    for (int i = 0; i < 14; ++i) world->Step(0.02);
    EXPECT_TRUE(e->activeSelf());
    for (int i = 0; i < 2; ++i) world->Step(0.02);
    EXPECT_FALSE(e->activeSelf());
    EXPECT_EQ(pool->QueueSize("Explosion"), 5u);

    Engine::GameObject* f = pool->GetObjectFromPool(explosion.get());
    Engine::LogCapture log;
    // Destroyed while its return is still pending; the wait ends with a log entry instead of
    // putting a dead object in the pool.
    world->Destroy(f);
    world->Step(0.02);
    EXPECT_TRUE(log.Contains("The task was cancelled."));
}

TEST_F(BattleFixture, ABallPressedIntoASideWallByTheTankStaysInTheField) {
    // The tank may stand 0.2 from the view's edge, so its body reaches past the wall;
    // a ball caught between them must come back out on the field's side.
    LoadInGame();
    world->Step(0.02);
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        auto* tank = world->CreateObject("Pusher");
        tank->tag = "Player";
        // The tank's near side starts at 2.5 + 0.55 = 3.05 and the ball's at 4.0 - 0.45 = 3.55, so
        // they begin apart and the tank has to run into the ball.
        tank->transform().SetPosition({side * 2.5f, -6.3f});
        tank->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        tank->AddComponent<Engine::BoxCollider2D>()->SetSize({1.1f, 1.15f});
        auto* ball = world->CreateObject("Ball");
        ball->transform().SetPosition({side * 4.0f, -6.3f});
        auto* body = ball->AddComponent<Engine::Rigidbody2D>();
        // Without gravity the ball stays at the tank's height and gets squeezed instead of
        // dropping out of the way.
        body->SetGravityScale(0);
        ball->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.45f);
        // The tank eases to its bound, as a held finger drives it, waits, and goes back.
        auto drive = [&](float to, int steps) {
            for (int i = 0; i < steps; ++i) {
                Engine::Vec2 p = tank->transform().position();
                // Covers 30 % of the remaining distance per step: from 2.5 towards 4.3 the first
                // move is 0.54, and the later ones shrink. Sixty steps bring it practically to the
                // target.
                p.x += (to - p.x) * 0.3f;
                tank->transform().SetPosition(p);
                world->Step(0.02);
            }
        };
        // At 4.3 the tank's outer side reaches 4.3 + 0.55 = 4.85, past the wall at 4.5, leaving
        // the ball no room between them.
        drive(side * 4.3f, 60);
        drive(0, 60);
        // Judged only after the tank has backed off, since the ball may be pushed into the wall
        // while it is pressed.
        EXPECT_LT(std::fabs(ball->transform().position().x), 4.5f);
        world->Destroy(tank);
        world->Destroy(ball);
        // Clears both bodies out of the field before the other side is tried.
        world->Step(0.02);
    }
}
