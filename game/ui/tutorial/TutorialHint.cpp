#include "game/ui/tutorial/TutorialHint.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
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
bool OnScreen(GameObject* o) {
    auto* rect = Engine::Ui::RectOf(o);
    const auto r = rect->ScreenRect();
    const Vec2 c = r.Center();
    // A closed popup stays in place at scale zero.
    if (r.w < 2 || r.h < 2) return false;
    return c.x >= 0 && c.y >= 0 && c.x <= Engine::Screen::width() && c.y <= Engine::Screen::height();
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
    _pointed = at ? at->Id() : 0;
    if (body) body->SetActive(at != nullptr);
    if (!at || !body) return;
    auto* mine = Engine::Ui::RectOf(body);
    auto* parent = mine->parentRect();
    if (!parent) return;
    const Vec2 screen = Engine::Ui::RectOf(at)->ScreenRect().Center();
    mine->anchorMin = mine->anchorMax = {0.5f, 0.5f};
    mine->anchoredPosition = parent->ScreenToLocal(screen);
    // Low controls (the tabs) are pointed at from above, the text above the hand.
    const bool low = screen.y > Engine::Screen::height() * 0.7f;
    if (hand) hand->transform().SetLocalRotation(low ? 180.0f : 0.0f);
    if (fixedBubble) return;
    if (bubble) Engine::Ui::RectOf(bubble)->anchoredPosition = {0, low ? 330.0f : -330.0f};
    // Keep the text inside the screen's width.
    if (bubble) {
        const float half = Engine::Ui::RectOf(bubble)->size().x / 2;
        const float edge = parent->size().x / 2 - 20;
        float x = -mine->anchoredPosition.x;
        if (mine->anchoredPosition.x + half > edge) x = edge - half - mine->anchoredPosition.x;
        else if (mine->anchoredPosition.x - half < -edge) x = -edge + half - mine->anchoredPosition.x;
        else x = 0;
        Engine::Ui::RectOf(bubble)->anchoredPosition.x = x;
    }
}

void TutorialHint::RemapReferences(const Engine::CloneMap& map) {
    body = map.Remap(body);
    hand = map.Remap(hand);
    text = map.Remap(text);
    bubble = map.Remap(bubble);
}

TutorialHint* MakeHint(GameObject* parent, const HintSetup& setup) {
    auto* root = Engine::Ui::MakeStretched(parent, setup.name)->gameObject();
    auto* hint = root->AddComponent<TutorialHint>();
    hint->target = setup.target;
    hint->body = Engine::Ui::MakeRect(root, "Body", {0, 0}, {10, 10})->gameObject();
    // The hand's holder turns; the hand inside it taps towards the control.
    auto* turn = Engine::Ui::MakeRect(hint->body, "Turn", {0, 0}, {10, 10})->gameObject();
    hint->hand = setup.hand ? turn : nullptr;  // an arrow always points from above
    if (setup.textOnly) {
        hint->hand = nullptr;
    } else if (setup.hand) {
        auto* finger = MakeImage(turn, {.name = "Hand", .sprite = "tut_hand", .pos = {12, -150}, .box = {190, 190}});
        auto* tap = finger->gameObject()->AddComponent<TutorialTapClaim>();
        tap->endPos = {12, -100};
        tap->duration = 0.6f;
    } else {
        // An arrow over the control, pointing down at it.
        auto* arrow = MakeImage(turn, {.name = "Arrow", .sprite = "tut_arrow", .pos = {0, 110}, .box = {80, 80},
                                       .color = Palette::Title});
        auto* bob = arrow->gameObject()->AddComponent<TutorialTapClaim>();
        bob->endPos = {0, 80};
        bob->duration = 0.5f;
    }
    if (!setup.text.empty()) {
        const Vec2 box = setup.textOnly ? Vec2{560, 150} : Vec2{700, 130};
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
