/*
 * Builds what the player sees while signing in: a loading screen and a cloud error popup, each on
 * its own canvas. The code only lays out widgets and hands them to AccountLogin and
 * SignInErrorPopup, which drive them from then on. The popup's canvas has the higher order, 4500
 * against 4000, so an error shows over the loading screen.
 */
#include "game/scenes/LoginScene.h"

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/services/account/AccountLogin.h"
#include "game/services/account/SignInErrorPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/Build.h"
#include "game/ui/widgets/Popups.h"
#include "game/ui/widgets/ProgressBar.h"

namespace Game::Scenes {

namespace {
using namespace Engine::Ui;
using namespace ::Ui::Widgets;
namespace Theme = ::Ui::Theme;

void BuildLoadingScreen() {
    Canvas* canvas = MakeCanvas("AccountLogin", 4000);
    Engine::GameObject* root = canvas->gameObject();
    auto* bg = MakeImage(root, {.name = "Background", .sprite = "menu_bg", .box = Theme::Space::Screen, .touchable = true});
    RectOf(bg->gameObject())->Stretch();
    Engine::GameObject* screen = bg->gameObject();
    MakeText(screen, {.name = "Title", .text = "TANKFALL", .size = Theme::Font::Hero, .bold = true,
                      .color = Theme::Palette::Gold, .pos = {0, 260}, .box = {1000, 200}});
    // The bar is full at 1.8, not at 1, so progress must be given on that scale: 0.9 is half way
    // from zero.
    Slider* bar = MakeSliderBar(screen, {.name = "Progress", .pos = {0, -520}, .box = {820, 56}, .maxValue = 1.8f});
    Text* info = MakeText(screen, {.name = "Info", .text = "", .size = Theme::Font::Row,
                                   .color = Theme::Palette::Muted, .pos = {0, -430}, .box = {1000, 80}});

    // The component sits on the canvas root and the background is a child, so hiding the
    // background does not switch the component off.
    auto* account = root->AddComponent<Account::AccountLogin>();
    account->progress = bar;
    account->info = info;
    account->background = screen;
}

void BuildErrorPopup() {
    Canvas* canvas = MakeCanvas("SignInErrorPopup", 4500);
    Engine::GameObject* root = canvas->gameObject();
    auto frame = MakePopupFrame(root, {.name = "SignInError", .box = {880, 640}});
    Engine::GameObject* panel = frame.panel->gameObject();
    MakeText(panel, {.name = "Title", .text = "NO CONNECTION", .size = Theme::Font::Heading, .bold = true,
                     .color = Theme::Palette::Gold, .pos = {0, 190}, .box = {800, 110}});
    MakeText(panel, {.name = "Message", .text = "Your progress could not\nreach the cloud.\nIt is kept on this device.",
                     .size = Theme::Font::Row, .pos = {0, 40}, .box = {800, 170}});
    auto* reload = MakeButton(panel, {.name = "ReloadButton", .label = "RECONNECT", .labelSize = Theme::Font::Choice,
                                      .pos = {0, -190}, .box = {460, 140}});
    ::Ui::Widgets::MarkControl(reload->gameObject(), Controls::Reconnect);
    // The popup goes on the frame and its controller on the canvas root, so closing the frame
    // leaves the controller running.
    auto* popup = frame.root->AddComponent<::Ui::Popup>();
    popup->animationTime = Theme::Motion::Popup;
    auto* errors = root->AddComponent<Account::SignInErrorPopup>();
    errors->signInError = popup;
    errors->reload = reload;
}
}  // namespace

void BuildLoginScene(Engine::World& world) {
    // The time scale outlives a scene, so one left at 0 by a frozen battle would carry over to
    // this screen.
    Engine::Time::SetTimeScale(1);
    auto* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Engine::Camera>();
    BuildLoadingScreen();
    BuildErrorPopup();
}

}  // namespace Game::Scenes
