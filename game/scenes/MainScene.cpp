#include "game/scenes/MainScene.h"

#include "game/scenes/SceneParts.h"

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/services/ads/AdsManager.h"
#include "game/sound/SceneAudio.h"
#include "game/ui/mainmenu/shell/MenuShell.h"
#include "game/userdata/UserDataBase.h"

namespace Game::Scenes {

namespace {
SceneParts<MainScenePart>& MainParts() {
    static SceneParts<MainScenePart> parts;
    return parts;
}
}  // namespace

void AddMainScenePart(const std::string& name, MainScenePart part) { MainParts().Add(name, std::move(part)); }
void RemoveMainScenePart(const std::string& name) { MainParts().Remove(name); }

void BuildMainScene(Engine::World& world) {
    // A battle may end frozen; the menu always runs at normal speed.
    Engine::Time::SetTimeScale(1);
    Engine::Screen::SetTargetFrameRate(90);
    auto* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Engine::Camera>();
    // The advert service lives for the whole run; the menu is the first scene.
    Ads::AdsManager::Ensure();
    // A save with empty skill places and nothing to fill them never leaves PLAY refusing.
    UserData::UserDataBase::FillEmptySkillPlaces();
    Ui::MainMenu::BuildMenuShell(world);
    ::Sound::AddSceneAudio(world, "Sound/MusicMenu");
    MainParts().Run(world);
}

}  // namespace Game::Scenes
