/*
 * Arranges a UI object's children in one row or column and works out how much room they need.
 * Layout first resizes the group when fitContent is set, then measures the children, and only then
 * writes their anchors, sizes and positions. Measuring goes through PreferredSizeOf, which asks a
 * nested group for its own PreferredSize, so sizes are gathered down the tree while placing
 * touches direct children only. Constructors and the destructor keep a shared list of living
 * groups in step with each group's slot.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace Engine::Ui {
namespace {
// Keeps child order, which becomes the order along the axis. PreferredSize and Layout share this
// filter, so the room asked for matches the children placed.
void LayoutChildren(GameObject* g, std::vector<RectTransform*>& out) {
    out.clear();
    for (auto& ch : g->children()) {
        if (!ch->activeSelf() || ch->IsDestroyed()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = ch->GetComponent<LayoutElement>(); le && le->ignoreLayout) continue;
        out.push_back(rt);
    }
}

// Built on the first call, so a group constructed during static initialisation still finds the
// list ready.
std::vector<LayoutGroup*>& Groups() {
    static std::vector<LayoutGroup*> v;
    return v;
}

void Register(LayoutGroup* g, size_t& slot) {
    slot = Groups().size();
    Groups().push_back(g);
}
}  // namespace

LayoutGroup::LayoutGroup() { Register(this, _slot); }

// The slot and working lists are not copied; the copy registers for a place of its own.
LayoutGroup::LayoutGroup(const LayoutGroup& o)
    : Component(o),
      padding(o.padding),
      spacing(o.spacing),
      childAlignment(o.childAlignment),
      childControlWidth(o.childControlWidth),
      childControlHeight(o.childControlHeight),
      childForceExpandWidth(o.childForceExpandWidth),
      childForceExpandHeight(o.childForceExpandHeight),
      fitContent(o.fitContent) {
    Register(this, _slot);
}

// Fills the gap with the last group instead of shifting the rest: of four groups, removing slot 1
// moves slot 3 there and corrects its `_slot`. Positions in All() can therefore change whenever a
// group dies.
LayoutGroup::~LayoutGroup() {
    auto& v = Groups();
    if (_slot >= v.size() || v[_slot] != this) return;
    v[_slot] = v.back();
    v[_slot]->_slot = _slot;
    v.pop_back();
}

const std::vector<LayoutGroup*>& LayoutGroup::All() { return Groups(); }

Vec2 PreferredSizeOf(GameObject* obj, bool currentAsFallback) {
    auto* rt = obj->GetComponent<RectTransform>();
    Vec2 s = rt && currentAsFallback ? rt->size() : Vec2{};
    // A nested group decides its own axis only; the other one keeps the fallback size.
    if (auto* lg = obj->GetComponent<LayoutGroup>(); lg && lg->enabled()) {
        Vec2 p = lg->PreferredSize();
        if (lg->IsVertical()) s.y = p.y;
        else s.x = p.x;
    } else if (auto* t = obj->GetComponent<Text>(); t && t->enabled()) {
        s = t->PreferredSize(t->wordWrap && rt ? rt->size().x : 0);
    }
    // Comes last so that explicit sizes win, separately for each axis.
    if (auto* le = obj->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

Vec2 LayoutGroup::PreferredSize() const {
    auto& kids = _sizeKids;
    LayoutChildren(gameObject(), kids);
    float along = 0, across = 0;
    bool v = IsVertical();
    for (auto* rt : kids) {
        Vec2 p = PreferredSizeOf(rt->gameObject(), !(v ? childControlHeight : childControlWidth));
        along += v ? p.y : p.x;
        across = std::max(across, v ? p.x : p.y);
    }
    if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
    if (v) return {across + padding.left + padding.right, along + padding.top + padding.bottom};
    return {along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void LayoutGroup::Layout() {
    auto* self = gameObject()->GetComponent<RectTransform>();
    if (!self) return;
    auto& kids = _layoutKids;
    LayoutChildren(gameObject(), kids);
    bool v = IsVertical();
    // Has to run before rect() is read below, or the children would be aligned in the old size.
    if (fitContent) {
        Vec2 need = PreferredSize();
        Vec2 cur = self->size();
        self->SetSize(v ? Vec2{cur.x, need.y} : Vec2{need.x, cur.y});
    }
    Rect r = self->rect();
    float innerW = r.w - padding.left - padding.right, innerH = r.h - padding.top - padding.bottom;
    bool controlAlong = v ? childControlHeight : childControlWidth;
    bool controlAcross = v ? childControlWidth : childControlHeight;
    bool expandAlong = v ? childForceExpandHeight : childForceExpandWidth;
    bool expandAcross = v ? childForceExpandWidth : childForceExpandHeight;
    float innerAlong = v ? innerH : innerW, innerAcross = v ? innerW : innerH;

    auto& sizes = _sizes;
    sizes.clear();
    float total = 0;
    for (auto* rt : kids) {
        Vec2 cur = rt->size();
        Vec2 pref = PreferredSizeOf(rt->gameObject(), false);
        float a = controlAlong ? (v ? pref.y : pref.x) : (v ? cur.y : cur.x);
        float c = controlAcross ? (expandAcross ? innerAcross : (v ? pref.x : pref.y)) : (v ? cur.x : cur.y);
        sizes.push_back(v ? Vec2{c, a} : Vec2{a, c});
        total += a;
    }
    // The empty check matters: size() is unsigned, so 0 - 1 would wrap to a huge gap count.
    if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    float spare = innerAlong - total;
    // Two 100-unit children with spacing 20 in 300 units leave 80 spare, so each grows to 140.
    if (expandAlong && controlAlong && !kids.empty() && spare > 0) {
        float each = spare / static_cast<float>(kids.size());
        for (auto& s : sizes) (v ? s.y : s.x) += each;
        spare = 0;
    }
    int hp = HorizontalPart(childAlignment), vp = VerticalPart(childAlignment);
    float alignAlong = v ? vp * 0.5f : hp * 0.5f;      // 0 start, 0.5 middle, 1 end
    float alignAcross = v ? hp * 0.5f : vp * 0.5f;
    float cursor = std::max(0.0f, spare) * alignAlong;
    // Children that are too long spill over by alignment: 40 too many start at -20 when centred
    // and at -40 when aligned to the end.
    if (spare < 0 && alignAlong > 0) cursor = spare * alignAlong;
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* rt = kids[i];
        Vec2 s = sizes[i];
        float sa = v ? s.y : s.x, sc = v ? s.x : s.y;
        float across = (innerAcross - sc) * alignAcross;
        // Place by the child's top-left corner measured from the group's top-left.
        float left, top;
        if (v) {
            left = padding.left + across;
            top = padding.top + cursor;
        } else {
            left = padding.left + cursor;
            top = padding.top + across;
        }
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->sizeDelta = s;
        // Anchored to the top-left corner with y up: left 10, top 20, size 100x40 and a centred
        // pivot give (60, -40).
        rt->anchoredPosition = {left + rt->pivot.x * s.x, -(top + (1 - rt->pivot.y) * s.y)};
        cursor += sa + spacing;
    }
}

}  // namespace Engine::Ui
