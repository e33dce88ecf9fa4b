/*
 * Builds the small world the boss tests run in: fixture tables, bullet templates, an event hub
 * that logs kills and wins, and an optional pool. Spawn assembles a boss on an inactive object and
 * activates it last, with a made-up skeleton whose event times the tests count on. Run then steps
 * the world, and Live and Current read back bullets and animations.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/io/Resources.h"
#include "engine/core/World.h"
#include "game/battle/EventManager.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/gameplay/DamageInterfaces.h"
#include "game/gameplay/boss/BossBase.h"
#include "game/gameplay/enemy/EnemyBullet.h"

namespace BossTest {

constexpr double kFrame = 0.02;

/// A skeleton with every animation the bosses play. "skill" fires its event
/// 0.25 s in (unless `skillEvent` is false); attacks fire "shoot" 0.5 s in
/// (2.5 s in when they are longer than 2.5 s).
inline std::shared_ptr<Engine::SkeletonData> TestSkeleton(bool skillEvent = true, float attackLength = 1.0f) {
    auto d = std::make_shared<Engine::SkeletonData>();
    d->name = "test";
    d->AddBone("root");
    // Left bones have a negative x and right ones a positive x, each pair at its own distance, so
    // a bullet's x tells which bone it left from.
    d->AddBone("buff-l", "root", {-1, 0.5f});
    d->AddBone("buff-r", "root", {1, 0.5f});
    d->AddBone("light2", "root", {-1.5f, 0});
    d->AddBone("light", "root", {1.5f, 0});
    d->AddBone("dia bay", "root", {0, -1});
    d->AddBone("tau", "root", {0, -1.2f});
    d->AddBone("sung", "root", {0.3f, -1.4f});
    d->AddAnimation("animation", 1.0f);
    auto& skill = d->AddAnimation("skill", 0.5f);
    if (skillEvent) d->AddEventKey(skill, 0.25f, "skill");
    // Tests of death wait just under and just over this length, so changing it moves their limits.
    d->AddAnimation("die", 0.7f);
    d->AddAnimation("move", 1.0f);
    for (const char* a : {"shoot", "left hand", "right hand", "left hand 1", "left hand 2", "right hand 1",
                          "right hand 2"}) {
        auto& anim = d->AddAnimation(a, attackLength);
        // A length of 1 puts the key at 0.5 s, and lengths of 3 or 4 put it at 2.5 s. Lengths
        // under 0.5 s would leave the key past the end.
        d->AddEventKey(anim, attackLength > 2.5f ? 2.5f : 0.5f, "shoot");
    }
    return d;
}

/// Takes hits like the tank does.
class FakeTank : public Engine::ComponentT<FakeTank>, public Gameplay::PlayCore::IHurt {
public:
    // One entry per hit, in order, so a test can check both the number of hits and their amounts.
    std::vector<float> hits;
    void EarnDamage(float damage) override { hits.push_back(damage); }
};

/// A world with the fixture tables, an event hub, a pool and bullet templates.
struct BossWorld {
    Engine::World world;
    Manager::EventManager* hub = nullptr;
    std::vector<std::string> reports;  // "kill:<exp>" and "win:<exp>" in order

    explicit BossWorld(bool withPool = true) {
        // Roots are set and the cache emptied before anything loads, so records come from the
        // fixture folder and not from an earlier test.
        Engine::Resources::SetRoots({TANKFALL_TEST_DIR "/fixture"});
        Engine::Resources::ClearCache();
        RegisterBullet<Gameplay::PlayCore::EnemyFreezeBullet>("slow");
        RegisterBullet<Gameplay::PlayCore::EnemyDestroyBullet>("destroy");
        RegisterBullet<Gameplay::PlayCore::EnemyNormalBullet>("normal");
        auto* hubObj = world.CreateObject("EventManager");
        hub = hubObj->AddComponent<Manager::EventManager>();
        // The callbacks keep `this`, so a BossWorld has to stay where it was built and must not be
        // copied.
        hub->EnemyBeKilled.Subscribe([this](int exp) { reports.push_back("kill:" + std::to_string(exp)); });
        hub->DungeonWin.Subscribe([this](int exp) { reports.push_back("win:" + std::to_string(exp)); });
        // With a pool a fallen boss is only deactivated; without one it is destroyed.
        if (withPool) world.CreateObject("Pool")->AddComponent<Manager::ObjectPoolManager>();
    }
    // Keeps the fixture's records from reaching the next test. This body runs before the members
    // are destroyed, so the world still exists here.
    ~BossWorld() { Engine::Resources::ClearCache(); }

    template <class B>
    static void RegisterBullet(const std::string& name) {
        // The factory is run later, on loading, so it captures the name by value; a reference
        // could outlive the caller's string.
        Engine::Resources::RegisterTemplate("Prefabs/EnemyBullet/" + name, [name] {
            auto t = Engine::GameObject::CreateTemplate(name);
            t->AddComponent<B>();
            return t;
        });
    }

    /// A boss of class B for the record `id`, with a spawn marker 1 unit below it.
    template <class B>
    B* Spawn(const std::string& id, Engine::Vec2 at = {}, bool skillEvent = true, float attackLength = 1.0f) {
        auto* go = world.CreateObject(id);
        // Held inactive while it is put together, because the boss reads its record on activation
        // and needs bossId, skeleton and marker by then.
        go->SetActive(false);
        go->tag = "Enemy";
        go->transform().SetPosition(at);
        auto* skeleton = go->AddComponent<Engine::SkeletonAnimation>();
        skeleton->SetSkeletonData(TestSkeleton(skillEvent, attackLength));
        auto* marker = go->CreateChild("SpawnBullet");
        marker->transform().SetLocalPosition({0, -1});
        auto* boss = go->AddComponent<B>();
        boss->bossId = id;
        boss->spawnBulletPosition = marker;
        // Only RangeBoss and its subclasses have a bullet field; for another B the assignment is
        // dropped at compile time.
        if constexpr (std::is_base_of_v<Gameplay::PlayCore::RangeBoss, B>)
            boss->bullet = Engine::Resources::LoadTemplate("Prefabs/EnemyBullet/normal");
        go->SetActive(true);
        return boss;
    }

    void Run(double seconds) {
        // Rounded to the nearest frame, so 0.66 s is 33 frames however the division falls.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    template <class C>
    std::vector<C*> Live() const {
        std::vector<C*> out;
        // Each root is searched with its children. The pointers belong to the world, so take a new
        // list after stepping it.
        for (auto& r : world.Roots())
            for (auto* c : r->GetComponentsInChildren<C>()) out.push_back(c);
        return out;
    }
};

inline std::string Current(Gameplay::PlayCore::BossBase* b, int track = 0) {
    // Both the animation component and the track's entry can be null, so each is checked before a
    // name is read.
    auto e = b->animationKey ? b->animationKey->GetCurrent(track) : nullptr;
    return e ? e->animationName : "";
}

}  // namespace BossTest
