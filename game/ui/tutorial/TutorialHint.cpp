#include "game/ui/tutorial/TutorialHint.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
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
// How far the tap motion moves the hand (canvas units).
constexpr float HandSweep = 50;
// Frames a line keeps its place while its control stays put (texts may change meanwhile).
constexpr int RescanFrames = 10;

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

bool Under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

bool Visible(const Engine::Rect& r) {
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    return r.w >= 2 && r.h >= 2 && r.x < w && r.y < h && r.x + r.w > 0 && r.y + r.h > 0 && r.w * r.h < 0.3f * w * h;
}

/// Where a label's letters stand on the screen (its box can be much wider).
Engine::Rect InkRect(Engine::Ui::Text* t) {
    auto* rt = t->rectTransform();
    const auto box = rt->ScreenRect();
    const Vec2 local = rt->size();
    if (local.x <= 0 || local.y <= 0) return box;
    const float scale = box.w / local.x;
    const Vec2 ink = t->PreferredSize(t->wordWrap ? local.x : 0);
    const float w = std::min(box.w, ink.x * scale), h = std::min(box.h, ink.y * scale);
    const int a = static_cast<int>(t->alignment);
    return {box.x + (box.w - w) * static_cast<float>(a % 3) / 2, box.y + (box.h - h) * static_cast<float>(a / 3) / 2, w, h};
}

/// The texts and controls on the screen outside the hints' own layer (and
/// inside `within` when given): what a hint's line must leave readable.
const std::vector<Engine::Rect>& Obstacles(const GameObject* layer, const GameObject* within) {
    static std::vector<Engine::Rect> out;  // reused
    static std::vector<Engine::Ui::Text*> texts;
    static std::vector<Engine::Ui::Selectable*> controls;
    out.clear();
    auto& world = Engine::World::Get();
    world.FindObjectsOfType(texts);
    for (auto* t : texts) {
        if (!t->enabled() || t->text.empty() || t->color.a < 0.05f || Under(t->gameObject(), layer)) continue;
        if (within && !Under(t->gameObject(), within)) continue;
        const auto r = InkRect(t);
        if (Visible(r)) out.push_back(r);
    }
    world.FindObjectsOfType(controls);
    for (auto* c : controls) {
        if (!c->enabled() || Under(c->gameObject(), layer) || (within && !Under(c->gameObject(), within))) continue;
        const auto r = Engine::Ui::RectOf(c->gameObject())->ScreenRect();
        if (Visible(r)) out.push_back(r);
    }
    return out;
}

float Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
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
    line->anchoredPosition = {x, ClearOf(at, {x, y})};
}

float TutorialHint::ClearOf(GameObject* at, Vec2 wanted) {
    auto* mine = Engine::Ui::RectOf(body);
    auto* parent = mine->parentRect();
    auto* line = Engine::Ui::RectOf(bubble);
    const auto target = Engine::Ui::RectOf(at)->ScreenRect();
    // The same control where it stood: the line keeps its place between the scans.
    const bool same = at->Id() == _clearFor && target.x == _clearAt.x && target.y == _clearAt.y;
    if (same && ++_sinceScan < RescanFrames) return _clearY;
    _sinceScan = 0;
    _clearFor = at->Id();
    _clearAt = target;

    // What the line must not stand on: the texts and controls of the screen,
    // the control itself, the hand's sweep and, for a control in a popup, the popup.
    static std::vector<Engine::Rect> blocked;  // reused
    // A control in a popup: only the popup counts (the page behind it waits).
    auto* popup = at->GetComponentInParent<::Ui::Popup>();
    blocked = Obstacles(gameObject()->parent(), popup ? popup->gameObject() : nullptr);
    blocked.push_back(target);
    const auto toScreen = parent->LocalToScreen();
    const float perUnit = parent->size().x > 0 ? Engine::Screen::width() / parent->size().x : 1;
    if (hand)
        if (auto* finger = hand->FindChild("Hand")) {
            auto r = Engine::Ui::RectOf(finger)->ScreenRect();
            const float sweep = HandSweep * perUnit;
            blocked.push_back({r.x, r.y - sweep, r.w, r.h + 2 * sweep});
        }
    if (popup) blocked.push_back(Engine::Ui::RectOf(popup->gameObject())->ScreenRect());
    // The other hints' hands and arrows (their lines move, so they do not count).
    static std::vector<TutorialHint*> hints;  // reused
    Engine::World::Get().FindObjectsOfType(hints);
    for (auto* h : hints)
        if (h != this && h->body && h->body->activeSelf())
            if (auto* turn = h->body->FindChild("Turn"))
                for (const char* name : {"Hand", "Arrow"})
                    if (auto* o = turn->FindChild(name)) blocked.push_back(Engine::Ui::RectOf(o)->ScreenRect());

    const Vec2 size = line->size() * perUnit;
    const Vec2 origin = mine->anchoredPosition;
    auto cost = [&](float y) {
        const Vec2 c = toScreen.Apply(origin + Vec2{wanted.x, y});
        const Engine::Rect r{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
        if (r.y < 0 || r.y + r.h > Engine::Screen::height()) return -1.0f;
        float sum = 0;
        for (const auto& b : blocked) sum += Overlap(r, b);
        return sum;
    };
    // From the wanted place outward, a quarter of the line's height at a time,
    // below first: the first free place, else the one that covers least.
    float best = wanted.y, bestCost = cost(wanted.y);
    const float step = line->size().y / 4;
    const float reach = parent->size().y;
    for (float d = step; bestCost != 0 && d <= reach; d += step) {
        for (float y : {wanted.y - d, wanted.y + d}) {
            const float c = cost(y);
            if (c < 0) continue;
            if (bestCost < 0 || c < bestCost) {
                best = y;
                bestCost = c;
            }
            if (c == 0) break;
        }
    }
    _clearY = best;
    return best;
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
