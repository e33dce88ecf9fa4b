#include "game/scenes/InGameScene.h"

#include "game/scenes/SceneParts.h"

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BoardLine.h"
#include "game/battle/EventManager.h"
#include "game/vfx/ExplosionSetting.h"
#include "game/battle/GameState.h"
#include "game/battle/MainCamera.h"
#include "game/battle/ObjectPoolManager.h"
#include "game/battle/StageManager.h"
#include "game/battle/TargetDummy.h"
#include "game/battle/TimeCounter.h"
#include "game/battle/UIManager.h"
#include "game/vfx/VFXInit.h"
#include "game/vfx/VfxController.h"
#include "game/vfx/VfxImpact.h"
#include "game/vfx/VfxUtils.h"
#include "game/services/analytics/AnalyticsInit.h"
#include "game/sound/SceneAudio.h"

namespace Game::Scenes {
namespace {
const Engine::NumberSetting BattleTimeLimit{{.key = "battle.timeLimit",
                                             .fallback = kInGameTimeLimit,
                                             .min = 0,
                                             .max = 3600,
                                             .help = "seconds a battle lasts"}};
SceneParts<InGamePart>& InGameParts() {
    static SceneParts<InGamePart> parts;
    return parts;
}

// Half the view's height in world units: an 18 x 32 grid of half-unit cells on a 9:16 screen.
constexpr float kHalfHeight = 8;

// Returns null for a path that does not exist, so callers either test the result or store a null
// template.
Engine::GameObject* LoadIfPresent(const std::string& path) {
    return Engine::Resources::Exists(path) ? Engine::Resources::LoadTemplate(path) : nullptr;
}

// A solid wall: creeps bounce inside all four (bullets and bosses are triggers and pass).
Engine::SpriteRenderer* MakeWall(Engine::World& world, Engine::GameObject* parent, const char* name, const char* tag) {
    // No position or size is set here; the renderers of the four walls are handed to BoardLine by
    // the caller.
    auto* g = world.CreateObject(name, parent);
    g->tag = tag;
    auto* r = g->AddComponent<Engine::SpriteRenderer>();
    r->sprite = "field/wall";
    r->sortingOrder = -50;
    g->AddComponent<Engine::BoxCollider2D>();
    return r;
}
}  // namespace

void AddInGamePart(const std::string& name, InGamePart part) { InGameParts().Add(name, std::move(part)); }
void RemoveInGamePart(const std::string& name) { InGameParts().Remove(name); }

void RunInGameParts(InGameScene& scene) { InGameParts().Run(scene); }

InGameScene BuildBattleField(Engine::World& world) {
    InGameScene s;
    s.world = &world;

    // Services first; they also wake first whatever the creation order.
    auto* analytics = world.CreateObject("AnalyticsInit");
    analytics->AddComponent<Services::Analytics::AnalyticsInit>();
    if (!Manager::TimeCounter::Instance()) world.CreateObject("TimeCounter")->AddComponent<Manager::TimeCounter>();
    auto* services = world.CreateObject("BattleServices");
    s.eventManager = services->AddComponent<Manager::EventManager>();
    s.objectPool = world.CreateObject("ObjectPoolManager")->AddComponent<Manager::ObjectPoolManager>();
    world.CreateObject("GameState")->AddComponent<Manager::GameState>();

    auto* vfx = world.CreateObject("VfxController");
    s.vfxController = vfx->AddComponent<VFX::VfxController>();
    for (const char* key : {Utils::VfxUtils::FreezeCreep, Utils::VfxUtils::SlowCreep, Utils::VfxUtils::PoisonCreep,
                            Utils::VfxUtils::FreezeBoss, Utils::VfxUtils::SlowBoss, Utils::VfxUtils::PoisonBoss})
        if (auto* t = LoadIfPresent(std::string("Prefabs/Tank/Status/") + key)) s.vfxController->effects.push_back(t);
    s.vfxInit = world.CreateObject("VFXInit")->AddComponent<VFX::VFXInit>();
    VFX::AddImpactController(nullptr);
    s.vfxInit->explosion = LoadIfPresent("Prefabs/Vfx/Explosion");

    // Camera and play field.
    auto* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    s.camera = cam->AddComponent<Engine::Camera>();
    s.camera->orthographicSize = kHalfHeight;
    // The field is 9:16 on every screen; a taller phone or a tablet sees art around it.
    s.camera->aspectOverride = 9.0f / 16.0f;
    s.mainCamera = cam->AddComponent<Manager::MainCamera>();

    auto* field = world.CreateObject("BoardLine");
    s.boardLine = field->AddComponent<Manager::BoardLine>();
    auto* background = world.CreateObject("Background", field)->AddComponent<Engine::SpriteRenderer>();
    background->sprite = "field/background";
    background->sortingOrder = -100;
    // Wider than any phone's view so no edge shows.
    background->size = {2 * kHalfHeight * 0.75f, 2 * kHalfHeight};
    s.boardLine->background = background;
    s.boardLine->mainCamera = s.mainCamera;
    s.boardLine->leftLine = MakeWall(world, field, "LeftLine", "SiteLine");
    s.boardLine->rightLine = MakeWall(world, field, "RightLine", "SiteLine");
    s.boardLine->topLine = MakeWall(world, field, "TopLine", "TopLine");
    s.boardLine->bottomLine = MakeWall(world, field, "BottomLine", "BoardLine");
    // The top and bottom walls only stop things: on a screen taller than the field a drawn
    // wall would be a seam across the top and a flat band under the tank, where the field's
    // own art goes on.
    s.boardLine->topLine->SetEnabled(false);
    s.boardLine->bottomLine->SetEnabled(false);

    ::Sound::AddSceneAudio(world, "Sound/MusicBattle");

    s.spawnTankPosition = world.CreateObject("SpawnTankPosition");
    // The tank stands on the bottom wall (its top is 1.1 above the view's edge), so
    // no creep can slip underneath it.
    s.spawnTankPosition->transform().SetPosition({0, -kHalfHeight + 1.7f});
    return s;
}

// Adds the normal battle's managers to the shared field. The returned struct holds pointers to
// objects that were created in the world.
InGameScene BuildInGame(Engine::World& world) {
    InGameScene s = BuildBattleField(world);

    // Battle flow.
    auto* ui = world.CreateObject("UIManager");
    s.uiManager = ui->AddComponent<Manager::UIManager>();
    // The setting is read while the scene is built, so a new value counts from the next battle and
    // not in the running one.
    s.uiManager->timeTest =
        static_cast<float>(BattleTimeLimit.Get());
    auto* audio = ui->AddComponent<Engine::AudioSource>();
    // The callback keeps a plain pointer to the audio source. Both belong to the UIManager's
    // object, so it must not be called once that object is gone.
    s.uiManager->source = [audio](const std::string& clip) {
        Engine::Log::Info("UIManager: defeat sound " + clip);
        audio->PlayOneShot(clip);
    };

    auto* stage = world.CreateObject("StageManager");
    s.stageManager = stage->AddComponent<Manager::StageManager>();
    s.stageManager->spawnTankPosition = s.spawnTankPosition;

    // Runs last, so that the parts find the UIManager and StageManager already in the scene.
    RunInGameParts(s);
    return s;
}

void RegisterInGame(Engine::World& world) {
    Manager::TargetDummy::RegisterBuilder();
    VFX::ExplosionSetting::RegisterBuilder();
    // The world is captured by reference and must outlive the registration. The struct BuildInGame
    // returns is dropped here, as the scene itself lives in the world.
    world.RegisterScene("InGame", [&world] { BuildInGame(world); });
}

}  // namespace Game::Scenes
