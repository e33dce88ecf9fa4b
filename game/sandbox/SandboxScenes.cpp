/*
 * Builds each developer scene in code: a camera, usually a titled canvas, and one tool component
 * whose public fields are pointed at the skeletons, pickers and texts made here. The builders only
 * create and connect objects; what the tools do with them happens in their own Start, Update or
 * click methods. RegisterSandboxScenes ties each builder to a scene name, and nothing is built
 * until that scene is loaded.
 */
#include "game/sandbox/SandboxScenes.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBuild.h"
#include "game/sandbox/Picker.h"
#include "game/sandbox/SandboxTools.h"
#include "game/ui/mainmenu/shell/MenuShell.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/Build.h"

namespace Sandbox {
using Engine::GameObject;
using Engine::Vec2;
using namespace ::Ui::Widgets;
namespace Font = ::Ui::Theme::Font;
namespace Palette = ::Ui::Theme::Palette;

namespace {
constexpr int BossCount = 6;
constexpr int CreepCount = 12;

void MakeCamera(Engine::World& world) {
    // Sets normal speed explicitly, so the scene does not depend on the time scale in force when
    // it is built.
    Engine::Time::SetTimeScale(1);
    auto* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // Half the view's height, which makes the view 16 world units high. Skeletons are placed in
    // these units, the controls in canvas units.
    cam->AddComponent<Engine::Camera>()->orthographicSize = 8;
}

/// The scene's canvas with its title at the top.
GameObject* MakeUi(const std::string& title) {
    auto* canvas = Engine::Ui::MakeCanvas("SandboxCanvas", 10)->gameObject();
    // Anchored to the middle of the top edge, so y = -90 lies 90 canvas units below it.
    MakeText(canvas, {.name = "Title", .text = title, .size = Font::Heading, .bold = true, .color = Palette::Gold,
                      .pos = {0, -90}, .box = {1000, 100}, .anchor = {0.5f, 1}});
    return canvas;
}

// The name serves as both the object's name and the skeleton to load, so callers must pass a
// skeleton's own name, such as "Chest".
Engine::SkeletonAnimation* MakeSkeleton(Engine::World& world, const std::string& name, Vec2 at, float scale,
                                        const std::string& animation) {
    auto* go = world.CreateObject(name);
    go->SetActive(false);  // wake with the fields set
    go->transform().SetPosition(at);
    go->transform().SetLocalScale({scale, scale});
    auto* s = go->AddComponent<Engine::SkeletonAnimation>();
    s->skeletonName = name;
    s->startingAnimation = animation;
    go->SetActive(true);
    return s;
}

// The bosses are stacked on one spot and the creeps on another; SandBoxEnemy::Start then hides all
// but the first of each list. It also fills the four pickers, so they stay empty here.
void BuildEnemyViewer(Engine::World& world) {
    MakeCamera(world);
    auto* ui = MakeUi("ANIMATION VIEWER");
    auto* viewer = ui->AddComponent<SandBoxEnemy>();
    // Names count from 1 but the list from 0: picker entry 0 shows BossB1 and entry 5 shows
    // BossB6.
    for (int i = 1; i <= BossCount; ++i)
        viewer->bosses.push_back(MakeSkeleton(world, "BossB" + std::to_string(i), {0, 1.8f}, 1, "animation"));
    for (int i = 1; i <= CreepCount; ++i)
        viewer->creep.push_back(MakeSkeleton(world, "Creep" + std::to_string(i), {0, -3.2f}, 2, "idle"));
    viewer->bossId = MakePicker(ui, "BossId", "BOSS", {0, 640});
    viewer->bossAnimation = MakePicker(ui, "BossAnimation", "BOSS ANIMATION", {0, 460});
    viewer->creepId = MakePicker(ui, "CreepId", "CREEP", {0, -640});
    viewer->creepAnimation = MakePicker(ui, "CreepAnimation", "CREEP ANIMATION", {0, -820});
}

// SandBoxLevel::Start writes the text, fills the picker and connects the button, which is why the
// button gets no click handler here.
void BuildStagePicker(Engine::World& world) {
    MakeCamera(world);
    auto* ui = MakeUi("STAGE PICKER");
    auto* level = ui->AddComponent<SandBoxLevel>();
    level->currentLevel = MakeText(ui, {.name = "CurrentLevel", .size = Font::Message, .pos = {0, 300}, .box = {900, 90}});
    level->dropdown = MakePicker(ui, "Dropdown", "HIGHEST STAGE", {0, 40});
    level->reload = MakeButton(ui, {.name = "Reload", .sprite = ::Ui::Theme::Look::Action, .label = "PLAY IT",
                                    .labelSize = Font::Message, .pos = {0, -260}, .box = {520, 160}});
}

void BuildTankLevel(Engine::World& world) {
    MakeCamera(world);
    // The real menu, so the level view and the tank tab follow the experience.
    Ui::MainMenu::BuildMenuShell(world);
    // Does without MakeUi: no title is wanted, and the button needs a higher canvas order than
    // MakeUi's 10 to sit over the menu.
    auto* ui = Engine::Ui::MakeCanvas("SandboxCanvas", 50)->gameObject();
    auto* tool = ui->AddComponent<SandBoxTankLevel>();
    MakeButton(ui, {.name = "AddExp", .sprite = ::Ui::Theme::Look::Action, .label = "+100 EXP",
                    .labelSize = Font::Small, .pos = {340, 600}, .box = {300, 110},
                    .onClick = [tool] { tool->AddExp(); }});
}

void BuildSkeletonCheck(Engine::World& world) {
    MakeCamera(world);
    MakeUi("BUFF BONES");
    auto* holder = world.CreateObject("SandBoxSkeleton");
    // Stays off until both references are set, because SandBoxSkeleton::Start gives up without a
    // skeleton and places no markers without a template.
    holder->SetActive(false);
    auto* check = holder->AddComponent<SandBoxSkeleton>();
    check->skeletonAnimation = MakeSkeleton(world, "BossB1", {0, 0}, 1.6f, "animation");
    // The marker template (kept hidden; copies are shown).
    auto* marker = world.CreateObject("Marker", holder);
    auto* dot = marker->AddComponent<Engine::SpriteRenderer>();
    dot->sprite = "ui_ring";
    dot->color = Palette::Danger;
    dot->size = {0.6f, 0.6f};
    dot->sortingOrder = 100;
    // Has to precede the holder's activation, or the template itself would appear beside its
    // copies.
    marker->SetActive(false);
    check->test = marker;
    holder->SetActive(true);
}

void BuildChestPreview(Engine::World& world) {
    MakeCamera(world);
    auto* ui = MakeUi("CHEST PREVIEW");
    auto* preview = ui->AddComponent<SandBoxChest>();
    preview->chest = MakeSkeleton(world, "Chest", {0, 0.5f}, 2.2f, "idle");
    // Calling Start again by hand works because it does no one-time setup; it just sets the
    // animation and skin anew.
    MakeButton(ui, {.name = "Again", .label = "OPEN AGAIN", .labelSize = Font::Choice, .pos = {0, -600},
                    .box = {460, 140}, .onClick = [preview] { preview->Start(); }});
}

void BuildClock(Engine::World& world) {
    MakeCamera(world);
    auto* ui = MakeUi("CLOCK");
    auto* clock = ui->AddComponent<FPSDisplay>();
    // Created without text, since FPSDisplay::Update writes it each frame. The tall box leaves
    // room for two lines, the date and time above the frame rate.
    clock->displayText = MakeText(ui, {.name = "DisplayText", .size = Font::Title, .bold = true,
                                       .pos = {0, 0}, .box = {1000, 260}});
}
}  // namespace

// The builders hold the world by reference, so it must live for as long as one of its scenes can
// be loaded.
void RegisterSandboxScenes(Engine::World& world) {
    world.RegisterScene("SandboxEnemy", [&world] { BuildEnemyViewer(world); });
    world.RegisterScene("SandboxLevel", [&world] { BuildStagePicker(world); });
    world.RegisterScene("SandboxTankLevel", [&world] { BuildTankLevel(world); });
    world.RegisterScene("SandboxSkeleton", [&world] { BuildSkeletonCheck(world); });
    world.RegisterScene("SandboxChest", [&world] { BuildChestPreview(world); });
    world.RegisterScene("SandboxClock", [&world] { BuildClock(world); });
}

}  // namespace Sandbox
