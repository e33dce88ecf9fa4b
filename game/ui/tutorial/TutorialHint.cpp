#include "game/ui/tutorial/TutorialHint.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/Popup.h"
#include "game/ui/theme/Theme.h"
#include "game/ui/tutorial/TutorialMotion.h"
#include "game/ui/widgets/Build.h"

namespace Ui::Tutorial {
using Engine::GameObject;
using Engine::Vec2;
using namespace ::Ui::Widgets;
namespace Palette = ::Ui::Theme::Tutorial;
namespace Font = ::Ui::Theme::Font::Tutorial;

namespace {
// How far the hand reaches from the point it taps (its picture's far end, in canvas units).
constexpr float HandReach = 245;

bool OnScreen(GameObject* o) {
    auto* rect = Engine::Ui::RectOf(o);
    const auto r = rect->ScreenRect();
    const Vec2 c = r.Center();
    // A closed popup stays in place at scale zero.
    if (r.w < 2 || r.h < 2) return false;
    return c.x >= 0 && c.y >= 0 && c.x <= Engine::Screen::width() && c.y <= Engine::Screen::height();
}

/// An open popup stands on the screen (one on a page slid away does not count).
bool PopupOnScreen() {
    static std::vector<::Ui::Popup*> popups;  // reused every frame
    Engine::World::Get().FindObjectsOfType(popups);
    for (auto* p : popups)
        if (p->isOpen() && p->gameObject()->activeInHierarchy() && OnScreen(p->gameObject())) return true;
    return false;
}

/// Whether a shown hint's hand taps `control` (an arrow over it would stand on the hand).
bool HandOn(GameObject* control) {
    static std::vector<TutorialHint*> hints;  // reused every frame
    Engine::World::Get().FindObjectsOfType(hints);
    for (auto* h : hints)
        if (h->hand && h->body && h->body->activeSelf() && h->pointedAt() == control) return true;
    return false;
}
}  // namespace

GameObject* FindOnScreen(const std::string& name) {
    std::vector<Engine::Ui::RectTransform*> rects;
    Engine::World::Get().FindObjectsOfType(rects);
    GameObject* best = nullptr;
    for (auto* r : rects) {
        GameObject* o = r->gameObject();
        if (o->name != name || !o->activeInHierarchy() || !OnScreen(o)) continue;
        // The lowest id: the same control every frame.
        if (!best || o->Id() < best->Id()) best = o;
    }
    return best;
}

GameObject* TutorialHint::pointedAt() const {
    return _pointed && Engine::World::Get().IsAlive(_pointed) ? Engine::World::Get().FindById(_pointed) : nullptr;
}

void TutorialHint::OnEnable() { LateUpdate(); }

void TutorialHint::LateUpdate() {
    GameObject* at = target ? target() : nullptr;
    // A popup is open on the screen and the control is not in an open one: the hint waits under it.
    if (at && PopupOnScreen()) {
        auto* own = at->GetComponentInParent<::Ui::Popup>();
        if (!own || !own->isOpen()) at = nullptr;
    }
    _pointed = at ? at->Id() : 0;
    if (bubble) bubble->SetActive(!onItsPage || onItsPage());
    if (at && arrow && HandOn(at)) at = nullptr;
    if (body) body->SetActive(at != nullptr);
    if (!at || !body) return;
    auto* mine = Engine::Ui::RectOf(body);
    auto* parent = mine->parentRect();
    if (!parent) return;
    const auto r = Engine::Ui::RectOf(at)->ScreenRect();
    Vec2 screen = r.Center();
    // Low controls (the tabs) are pointed at from above, the text above the hand.
    bool low = screen.y > Engine::Screen::height() * 0.7f;
    // A control in a popup is pointed at from below while the hand fits on the screen there:
    // the popup's own lines stand above its buttons, and the hand never covers them.
    if (hand && at->GetComponentInParent<::Ui::Popup>()) {
        const float perUnit = parent->size().x > 0 ? Engine::Screen::width() / parent->size().x : 1;
        low = screen.y + 0.3f * r.h + HandReach * perUnit > Engine::Screen::height();
    }
    // The fingertip touches the control off its middle, so its label shows.
    if (hand) screen.y += (low ? -0.3f : 0.3f) * r.h;
    mine->anchorMin = mine->anchorMax = {0.5f, 0.5f};
    mine->anchoredPosition = parent->ScreenToLocal(screen);
    if (hand) hand->transform().SetLocalRotation(low ? 180.0f : 0.0f);
    if (fixedBubble || !bubble) return;
    auto* line = Engine::Ui::RectOf(bubble);
    float y = low ? 330.0f : -330.0f;
    // A control inside a popup: the line stands clear of the popup, above it
    // or, with no room there, below it.
    if (auto* popup = at->GetComponentInParent<::Ui::Popup>()) {
        const auto box = Engine::Ui::RectOf(popup->gameObject())->ScreenRect();
        const float h = line->ScreenRect().h;
        float centre = box.y - h * 0.65f;
        if (centre - h / 2 < Engine::Screen::height() * 0.08f) centre = box.y + box.h + h * 0.65f;
        y = parent->ScreenToLocal({screen.x, centre}).y - mine->anchoredPosition.y;
    }
    // Keep the text inside the screen's width.
    const float half = line->size().x / 2;
    const float edge = parent->size().x / 2 - 20;
    float x = 0;
    if (mine->anchoredPosition.x + half > edge) x = edge - half - mine->anchoredPosition.x;
    else if (mine->anchoredPosition.x - half < -edge) x = -edge + half - mine->anchoredPosition.x;
    line->anchoredPosition = {x, y};
}

TutorialHint* MakeHint(GameObject* parent, const HintSetup& setup) {
    auto* root = Engine::Ui::MakeStretched(parent, setup.name)->gameObject();
    auto* hint = root->AddComponent<TutorialHint>();
    hint->target = setup.target;
    hint->onItsPage = setup.onItsPage;
    hint->body = Engine::Ui::MakeRect(root, "Body", {0, 0}, {10, 10})->gameObject();
    // The hand's holder turns; the hand inside it taps towards the control.
    auto* turn = Engine::Ui::MakeRect(hint->body, "Turn", {0, 0}, {10, 10})->gameObject();
    hint->hand = setup.hand ? turn : nullptr;  // an arrow always points from above
    if (setup.textOnly) {
        hint->hand = nullptr;
    } else if (setup.hand) {
        // Its far end is HandReach from the tap.
        auto* finger = MakeImage(turn, {.name = "Hand", .sprite = "tut_hand", .pos = {12, -150}, .box = {190, 190}});
        auto* tap = finger->gameObject()->AddComponent<TutorialTapClaim>();
        tap->endPos = {12, -100};
        tap->duration = 0.6f;
    } else {
        // An arrow over the control, pointing down at it.
        hint->arrow = true;
        auto* arrow = MakeImage(turn, {.name = "Arrow", .sprite = "tut_arrow", .pos = {0, 110}, .box = {80, 80},
                                       .color = Palette::Title});
        auto* bob = arrow->gameObject()->AddComponent<TutorialTapClaim>();
        bob->endPos = {0, 80};
        bob->duration = 0.5f;
    }
    if (!setup.text.empty()) {
        // One line beside a hand; the text-only line takes two.
        const Vec2 box = setup.textOnly ? setup.textBox : Vec2{960, 100};
        auto* bubble = MakeImage(hint->body, {.name = "Bubble", .sprite = "tut_bubble",
                                              .pos = setup.textOnly ? setup.textAt : Vec2{0, -330}, .box = box,
                                              .sliced = true});
        hint->fixedBubble = setup.textOnly;
        hint->bubble = bubble->gameObject();
        hint->text = MakeText(bubble->gameObject(), {.name = "Text", .text = setup.text, .size = Font::Hint,
                                                     .color = Palette::Text, .box = box - Vec2{40, 20}});
    }
    root->SetActive(false);
    return hint;
}

}  // namespace Ui::Tutorial
