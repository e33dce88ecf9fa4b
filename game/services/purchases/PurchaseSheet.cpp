/*
 * Draws the local store's sheet and passes its buttons on to LocalPurchaseService, which closes it
 * again through Hide. The view is built when Show finds none and is then reused, with only its
 * texts and active state changing. It holds no purchase itself, so hiding it neither cancels nor
 * answers anything.
 */
#include "game/services/purchases/PurchaseSheet.h"

#include "engine/core/World.h"
#include "engine/ui/UiBuild.h"
#include "game/services/purchases/LocalPurchaseService.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/widgets/Popups.h"

namespace Services::Purchases {

namespace {
Engine::InstanceSlot<PurchaseSheet>& PurchaseSheetSlot() {
    static Engine::InstanceSlot<PurchaseSheet> slot;
    return slot;
}

PurchaseSheet* Build() {
    using namespace Engine::Ui;
    namespace Theme = Ui::Theme;
    auto overlay = ::Ui::Widgets::MakeOverlaySheet(
        {.name = "PurchaseSheet", .sortingOrder = 5100, .pos = {0, -560}, .box = {1000, 760}});
    Engine::GameObject* root = overlay.root;
    Engine::GameObject* panel = overlay.shade;
    Engine::GameObject* s = overlay.panel;
    Text* title = MakeText(s, "Title", "", Theme::Font::Heading, {0, 250}, {920, 110}, Theme::Palette::Gold);
    title->bold = true;
    Text* price = MakeText(s, "Price", "", Theme::Font::Title, {0, 120}, {920, 110}, Theme::Palette::Ink);
    MakeText(s, "Note", "test purchase", Theme::Font::Body, {0, 20}, {920, 70}, Theme::Palette::Muted);
    // The buttons capture nothing: they act on whichever purchase is open when pressed, so one
    // view serves them all.
    MakeButton(s, "Buy", Theme::Look::Confirm, "Buy", {200, -200}, {340, 140}, [] { LocalPurchaseService::PressBuy(); });
    MakeButton(s, "Cancel", Theme::Look::Cancel, "Cancel", {-200, -200}, {340, 140},
               [] { LocalPurchaseService::PressCancel(); });

    // The component goes on the root, while its panel is the shade, the object that Show and Hide
    // switch.
    auto* view = root->AddComponent<PurchaseSheet>();
    view->panel = panel;
    view->title = title;
    view->price = price;
    return view;
}
}  // namespace

PurchaseSheet* PurchaseSheet::Instance() { return PurchaseSheetSlot().Get(); }

void PurchaseSheet::Show(const Product& product) {
    PurchaseSheet* view = Instance();
    if (!view) {
        view = Build();
        PurchaseSheetSlot().Set(view);
    }
    // Texts are set on each Show because the view is reused; a product without a title shows its
    // id.
    if (view->title) view->title->SetText(product.title.empty() ? product.id : product.title);
    if (view->price) view->price->SetText(product.price);
    if (view->panel) view->panel->SetActive(true);
}

void PurchaseSheet::Hide() {
    // Hiding before the first Show does nothing and does not build the sheet.
    if (auto* view = Instance(); view && view->panel) view->panel->SetActive(false);
}

bool PurchaseSheet::visible() const { return panel && panel->activeSelf(); }

void PurchaseSheet::OnDestroy() { PurchaseSheetSlot().Clear(this); }

}  // namespace Services::Purchases
