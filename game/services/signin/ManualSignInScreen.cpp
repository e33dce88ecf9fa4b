/*
 * Shows the manual sign-in sheet and passes its two buttons on to LocalSignInService, which holds
 * the waiting callback and hides the sheet again. Show builds the sheet once, keeps it in a slot
 * and afterwards only changes the player line and visibility. The screen itself keeps no answer
 * and decides nothing about the sign-in.
 */
#include "game/services/signin/ManualSignInScreen.h"

#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/services/signin/LocalSignInService.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/Popups.h"

namespace Services::SignIn {

namespace {
Engine::InstanceSlot<ManualSignInScreen>& ManualSignInScreenSlot() {
    static Engine::InstanceSlot<ManualSignInScreen> slot;
    return slot;
}

ManualSignInScreen* Build() {
    using namespace Engine::Ui;
    namespace Theme = Ui::Theme;
    // The sorting order is higher than the rating prompt's 4000.
    auto sheet = ::Ui::Widgets::MakeOverlaySheet({.name = "ManualSignIn", .sortingOrder = 5000, .box = {920, 820}});
    Engine::GameObject* root = sheet.root;
    Engine::GameObject* panel = sheet.shade;
    Engine::GameObject* c = sheet.panel;
    Text* title = MakeText(c, "Title", "SIGN IN", Theme::Font::Heading, {0, 300}, {840, 110}, Theme::Palette::Gold);
    title->bold = true;
    MakeText(c, "Message", "Sign in to keep your progress\nsafe in the cloud.", Theme::Font::Row, {0, 140},
             {840, 160}, Theme::Palette::Ink);
    // Left empty here because Show writes the id on each call, the first one included.
    Text* player = MakeText(c, "Player", "", Theme::Font::Body, {0, 10}, {840, 70}, Theme::Palette::Muted);
    // The handlers call static methods and capture nothing, so they do not depend on a particular
    // service object. The two buttons are 380 apart and 360 wide, which leaves 20 between them.
    auto* signIn = MakeButton(c, "SignInButton", Theme::Look::Confirm, "SIGN IN", {190, -250}, {360, 140},
                              [] { LocalSignInService::PressSignIn(); });
    ::Ui::Widgets::MarkControl(signIn->gameObject(), Controls::SignIn);
    MakeButton(c, "CancelButton", Theme::Look::Cancel, "CANCEL", {-190, -250}, {360, 140},
               [] { LocalSignInService::PressCancel(); });

    // The component goes on the root and panel is the shade, so Hide leaves the component's own
    // object as it is.
    auto* view = root->AddComponent<ManualSignInScreen>();
    view->panel = panel;
    view->player = player;
    return view;
}
}  // namespace

ManualSignInScreen* ManualSignInScreen::Instance() { return ManualSignInScreenSlot().Get(); }

void ManualSignInScreen::Show(const std::string& id) {
    ManualSignInScreen* view = Instance();
    if (!view) {
        view = Build();
        ManualSignInScreenSlot().Set(view);
    }
    if (view->player) view->player->SetText("Player: " + id);
    if (view->panel) view->panel->SetActive(true);
}

void ManualSignInScreen::Hide() {
    // Does nothing when no screen was built, so an answer may come before the first Show.
    if (auto* view = Instance(); view && view->panel) view->panel->SetActive(false);
}

bool ManualSignInScreen::Shown() {
    auto* view = Instance();
    // Asks activeInHierarchy, so a panel under a switched-off parent does not count as shown.
    return view && view->panel && view->panel->activeInHierarchy();
}

void ManualSignInScreen::OnDestroy() { ManualSignInScreenSlot().Clear(this); }

}  // namespace Services::SignIn
