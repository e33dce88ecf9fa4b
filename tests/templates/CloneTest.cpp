// A clone's references point into the clone: every authored template, and a
// clone of a live copy, keep nothing that points back into what they were
// copied from.
#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "game/battle/TargetDummy.h"
#include "game/gameplay/boss/BossTemplates.h"
#include "game/gameplay/enemy/EnemyTemplates.h"
#include "game/gameplay/player/PlayerTemplates.h"
#include "game/vfx/ExplosionSetting.h"
#include "tests/support/Assets.h"
#include "tests/support/CloneCheck.h"
#include "tests/support/DataDirTest.h"

namespace {
namespace fs = std::filesystem;

// The scan reads every byte of a component's heap block, padding and slack
// included. Those bytes may still hold what an earlier, freed allocation left,
// now and then a pointer into the source. Filling freed and new memory with a
// byte pattern keeps such leftovers from reading as references.
class PoisonedHeap {
public:
    PoisonedHeap() { mallopt(M_PERTURB, 0xa5); }
    ~PoisonedHeap() { mallopt(M_PERTURB, 0); }
};

class Pointers : public Engine::ComponentT<Pointers> {
public:
    Engine::GameObject* raw = nullptr;
    Engine::Ref<Engine::GameObject> held;
};

TEST(CloneCheck, FindsARawPointerIntoTheSourceAndPassesARef) {
    PoisonedHeap poisoned;
    Engine::World world;
    auto tmpl = Engine::GameObject::CreateTemplate("T");
    auto* p = tmpl->AddComponent<Pointers>();
    p->held = tmpl->CreateChild("Child");
    EXPECT_TRUE(Support::ReferencesIntoSource(*tmpl, *world.Instantiate(*tmpl)).empty());
    p->raw = p->held;
    const auto found = Support::ReferencesIntoSource(*tmpl, *world.Instantiate(*tmpl));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("Pointers"), std::string::npos) << found[0];
}

class AuthoredTemplates : public Support::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        Gameplay::PlayCore::InstallPlayerTemplates();
        Gameplay::PlayCore::RegisterEnemyTemplates();
        Gameplay::PlayCore::InstallBosses();
        VFX::ExplosionSetting::RegisterBuilder();
        Manager::TargetDummy::RegisterBuilder();
    }
    PoisonedHeap _poisoned;
};

TEST_F(AuthoredTemplates, CloneWithNoReferenceBackIntoWhatTheyWereCopiedFrom) {
    Engine::World world;
    // Copies wait on an inactive shelf: nothing wakes outside a battle.
    Engine::GameObject* shelf = world.CreateObject("Shelf");
    shelf->SetActive(false);
    const fs::path prefabs = fs::path(Support::GameAssets()) / "Prefabs";
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(prefabs)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string path = fs::relative(entry.path(), Support::GameAssets()).replace_extension().generic_string();
        SCOPED_TRACE(path);
        Engine::GameObject* tmpl = Engine::Resources::LoadTemplate(path);
        ASSERT_NE(tmpl, nullptr);
        Engine::GameObject* copy = world.Instantiate(*tmpl, shelf);
        EXPECT_EQ(Support::ReferencesIntoSource(*tmpl, *copy), std::vector<std::string>{});
        // A live copy cloned again (a boss splitting, a pooled effect).
        Engine::GameObject* again = world.Instantiate(*copy, shelf);
        EXPECT_EQ(Support::ReferencesIntoSource(*copy, *again), std::vector<std::string>{});
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

}  // namespace
