#include "game/services/signin/ManualSignInScreen.h"

#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/services/signin/LocalSignInService.h"
#include "game/ui/theme/Theme.h"

namespace Services::SignIn {

namespace {
Engine::InstanceSlot<ManualSignInScreen>& Slot() {
    static Engine::InstanceSlot<ManualSignInScreen> slot;
    return slot;
}

ManualSignInScreen* Build() {
    using namespace Engine::Ui;
    namespace Theme = Ui::Theme;
    Canvas* canvas = MakeCanvas("ManualSignIn", 5000);
    Engine::GameObject* root = canvas->gameObject();
    Engine::World::Get().DontDestroyOnLoad(root);

    Image* shade = MakeImage(root, "Shade", Theme::Look::Dim, {0, 0}, Theme::Space::Screen);
    RectOf(shade->gameObject())->Stretch();
    Engine::GameObject* panel = shade->gameObject();
    Image* card = MakeImage(panel, "Card", Theme::Look::Panel, {0, 0}, {920, 820});
    card->type = Image::Type::Sliced;
    Engine::GameObject* c = card->gameObject();
    Text* title = MakeText(c, "Title", "SIGN IN", Theme::Font::Heading, {0, 300}, {840, 110}, Theme::Palette::Gold);
    title->bold = true;
    MakeText(c, "Message", "Sign in to keep your progress\nsafe in the cloud.", Theme::Font::Row, {0, 140},
             {840, 160}, Theme::Palette::Ink);
    Text* player = MakeText(c, "Player", "", Theme::Font::Body, {0, 10}, {840, 70}, Theme::Palette::Muted);
    MakeButton(c, "SignInButton", Theme::Look::Confirm, "SIGN IN", {190, -250}, {360, 140},
               [] { LocalSignInService::PressSignIn(); });
    MakeButton(c, "CancelButton", Theme::Look::Cancel, "CANCEL", {-190, -250}, {360, 140},
               [] { LocalSignInService::PressCancel(); });

    auto* view = root->AddComponent<ManualSignInScreen>();
    view->panel = panel;
    view->player = player;
    return view;
}
}  // namespace

ManualSignInScreen* ManualSignInScreen::Instance() { return Slot().Get(); }

void ManualSignInScreen::Show(const std::string& id) {
    ManualSignInScreen* view = Instance();
    if (!view) {
        view = Build();
        Slot().Set(view);
    }
    if (view->player) view->player->SetText("Player: " + id);
    if (view->panel) view->panel->SetActive(true);
}

void ManualSignInScreen::Hide() {
    if (auto* view = Instance(); view && view->panel) view->panel->SetActive(false);
}

bool ManualSignInScreen::Shown() {
    auto* view = Instance();
    return view && view->panel && view->panel->activeInHierarchy();
}

void ManualSignInScreen::OnDestroy() { Slot().Clear(this); }

void ManualSignInScreen::RemapReferences(const Engine::CloneMap& map) {
    panel = map.Remap(panel);
    player = map.Remap(player);
}

}  // namespace Services::SignIn
