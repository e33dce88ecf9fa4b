/*
 * Builds UI objects in code: each builder creates an object under the given parent, sets up its
 * RectTransform, adds components and hands back the one the caller is likely to adjust. The
 * composite widgets start from MakeImage, so the background image and the widget component share
 * one object, and extra parts such as labels, check marks and handles become its children. The
 * returned pointers are borrowed, since the object tree owns what was made. Within a builder,
 * parts and ranges are wired up before the state that depends on them is set.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/World.h"

namespace Engine::Ui {
namespace {
// With no parent the object becomes a root of the current world, so a world must exist by then.
GameObject* Child(GameObject* parent, const std::string& name) {
    return parent ? parent->CreateChild(name) : World::Get().CreateObject(name);
}
RectTransform* Place(GameObject* g, Vec2 pos, Vec2 size, Vec2 anchor) {
    auto* rt = RectOf(g);
    // Both anchors meet in one point, so sizeDelta is the plain size and pos is the offset from
    // that point. With anchor (0.5, 1) and pos (0, -20), the top edge sits 20 units below the
    // parent's top.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}
}  // namespace

Canvas* MakeCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject* g = Child(parent, name);
    RectOf(g);
    auto* c = g->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    // Only a canvas nested in other UI needs this: it fills its parent and sorts by its own order.
    // Under no parent, or one without a RectTransform, both settings stay untouched.
    if (parent && parent->GetComponent<RectTransform>()) {
        c->overrideSorting = true;
        RectOf(g)->Stretch();
    }
    return c;
}

RectTransform* MakeRect(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor) {
    return Place(Child(parent, name), pos, size, anchor);
}

RectTransform* MakeStretched(GameObject* parent, const std::string& name, float left, float bottom, float right,
                             float top) {
    auto* rt = RectOf(Child(parent, name));
    rt->Stretch(left, bottom, right, top);
    return rt;
}

Image* MakeImage(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                 Color color, Vec2 anchor) {
    GameObject* g = Child(parent, name);
    Place(g, pos, size, anchor);
    auto* img = g->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

Text* MakeText(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Vec2 pos,
               Vec2 size, Color color, TextAnchor alignment, Vec2 anchor) {
    GameObject* g = Child(parent, name);
    Place(g, pos, size, anchor);
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& sprite, const std::string& label,
                   Vec2 pos, Vec2 size, std::function<void()> onClick, Vec2 anchor) {
    Image* bg = MakeImage(parent, name, sprite, pos, size, Color::White(), anchor);
    // Without a sprite the white background would be a blank white box, so it gets a visible
    // colour instead.
    if (sprite.empty()) bg->color = Color::RGBA(70, 110, 200);
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    if (!label.empty()) {
        // The label takes 45% of the button height, capped at 60 and cut to a whole number: height
        // 100 gives 45, height 200 gives 60 rather than 90.
        auto* t = MakeText(bg->gameObject(), "Text", label, static_cast<int>(std::min(size.y * 0.45f, 60.0f)), {}, size);
        t->bold = true;
        // Replaces the fixed placement MakeText just made, so the label follows later size changes
        // of the button, keeping 10 units free at the left and right.
        RectOf(t->gameObject())->Stretch(10, 0, 10, 0);
    }
    // An empty std::function is skipped, because calling it on a click would throw.
    if (onClick) b->onClick.Subscribe(std::move(onClick));
    return b;
}

Toggle* MakeToggle(GameObject* parent, const std::string& name, const std::string& sprite,
                   const std::string& checkSprite, Vec2 pos, Vec2 size, bool isOn, ToggleGroup* group, Vec2 anchor) {
    Image* bg = MakeImage(parent, name, sprite, pos, size, sprite.empty() ? Color::RGBA(60, 60, 80) : Color::White(),
                          anchor);
    // The check mark covers 70% of each side, for example 70 x 70 in a 100 x 100 toggle.
    Image* check = MakeImage(bg->gameObject(), "Checkmark", checkSprite, {}, size * 0.7f,
                             checkSprite.empty() ? Color::RGBA(120, 220, 120) : Color::White());
    // Raycasts pass over the check mark, so a touch there lands on the background.
    check->raycastTarget = false;
    auto* t = bg->gameObject()->AddComponent<Toggle>();
    t->targetGraphic = bg;
    t->graphic = check;
    // A new Toggle starts off, so the mark is hidden to match before the wanted state is applied.
    // No listener hears of this initial state.
    check->SetEnabled(false);
    t->SetIsOnWithoutNotify(isOn);
    if (group) t->SetGroup(group);
    return t;
}

Slider* MakeSlider(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, float minValue, float maxValue,
                   bool wholeNumbers, float value, Vec2 anchor) {
    Image* bg = MakeImage(parent, name, "", pos, size, Color::RGBA(40, 44, 60), anchor);
    auto* s = bg->gameObject()->AddComponent<Slider>();
    s->targetGraphic = bg;
    auto* fillArea = MakeStretched(bg->gameObject(), "Fill Area");
    Image* fill = MakeImage(fillArea->gameObject(), "Fill", "", {}, {}, Color::RGBA(90, 200, 120));
    fill->raycastTarget = false;
    auto* fillRt = RectOf(fill->gameObject());
    // The fill starts with zero width at the left edge and the full height of its area. With
    // sizeDelta at zero its extent comes from the anchors alone, which the slider moves: value 4
    // in a range of 0 to 10 covers 40%.
    fillRt->anchorMin = {0, 0};
    fillRt->anchorMax = {0, 1};
    fillRt->sizeDelta = {0, 0};
    fillRt->pivot = {0, 0.5f};
    auto* handleArea = MakeStretched(bg->gameObject(), "Handle Slide Area");
    // The handle is a square 1.2 times the slider height, so it stands out above and below the
    // bar: height 40 gives 48.
    Image* handle = MakeImage(handleArea->gameObject(), "Handle", "", {}, {size.y * 1.2f, size.y * 1.2f},
                              Color::RGBA(230, 230, 240));
    auto* hrt = RectOf(handle->gameObject());
    hrt->anchorMin = {0, 0.5f};
    hrt->anchorMax = {0, 0.5f};
    s->fillRect = fillRt;
    s->handleRect = hrt;
    s->minValue = minValue;
    s->maxValue = maxValue;
    s->wholeNumbers = wholeNumbers;
    // The value goes in after the range, rounding flag and rectangles it depends on. Against the
    // default range of 0 to 1, a value of 5 would be out of bounds.
    s->SetValueWithoutNotify(value);
    return s;
}

ScrollRect* MakeScrollView(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, bool vertical,
                           float spacing, Vec2 anchor) {
    // Raycasts find only graphics, so this transparent image lets a touch in the gaps between
    // items reach the scroll view.
    Image* bg = MakeImage(parent, name, "", pos, size, Color::Clear(), anchor);
    bg->gameObject()->AddComponent<RectMask>();
    auto* sr = bg->gameObject()->AddComponent<ScrollRect>();
    sr->vertical = vertical;
    sr->horizontal = !vertical;
    auto* content = RectOf(bg->gameObject()->CreateChild("Content"));
    LayoutGroup* lg = nullptr;
    if (vertical) {
        // Pinned to the top edge with the pivot there, the content keeps the viewport's width and
        // grows downwards as items are added. The horizontal case below does the same from the
        // left edge.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        lg = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        lg->childAlignment = TextAnchor::UpperCenter;
    } else {
        content->anchorMin = {0, 0};
        content->anchorMax = {0, 1};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {0, 0};
        lg = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
        lg->childAlignment = TextAnchor::MiddleLeft;
    }
    lg->spacing = spacing;
    lg->fitContent = true;
    sr->content = content;
    return sr;
}

PageView* MakePageView(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor) {
    Image* bg = MakeImage(parent, name, "", pos, size, Color::Clear(), anchor);
    bg->gameObject()->AddComponent<RectMask>();
    auto* pv = bg->gameObject()->AddComponent<PageView>();
    pv->content = RectOf(bg->gameObject()->CreateChild("Content"));
    pv->LayoutPages();
    return pv;
}

// Takes no position or size because LayoutPages arranges the pages, and runs again after each one
// is added. The view must already have its content, as MakePageView sets up.
RectTransform* MakePage(PageView* view, const std::string& name) {
    auto* rt = RectOf(view->content->gameObject()->CreateChild(name));
    view->LayoutPages();
    return rt;
}

}  // namespace Engine::Ui
