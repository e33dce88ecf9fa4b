#pragma once
#include "engine/render/Text.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Ui {

/// Sizes a layout uses for one child (negative = not set).
class LayoutElement : public ComponentT<LayoutElement> {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Places the active children in a row or column. Children keep their own
/// size unless the group controls it; force-expand shares the spare space.
class LayoutGroup : public Component {
public:
    LayoutGroup();
    LayoutGroup(const LayoutGroup& o);
    ~LayoutGroup() override;
    LayoutGroup& operator=(const LayoutGroup&) = delete;

    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    /// Resizes the group along its axis to fit the children (list content).
    bool fitContent = false;

    virtual bool IsVertical() const = 0;
    /// Positions (and sizes) the children now.
    void Layout();
    /// Total size the children need along both axes, padding included.
    Vec2 PreferredSize() const;

    /// Every layout group alive (in the world or in templates), in no order.
    static const std::vector<LayoutGroup*>& All();

private:
    size_t _slot = 0;  // place in All()
    // Lists reused between frames (one each: PreferredSize runs inside Layout).
    std::vector<RectTransform*> _layoutKids;
    mutable std::vector<RectTransform*> _sizeKids;
    std::vector<Vec2> _sizes;
};

class HorizontalLayoutGroup : public ComponentT<HorizontalLayoutGroup, LayoutGroup> {
public:
    bool IsVertical() const override { return false; }
};
class VerticalLayoutGroup : public ComponentT<VerticalLayoutGroup, LayoutGroup> {
public:
    bool IsVertical() const override { return true; }
};

/// Preferred size of a child for layouts: LayoutElement, then a nested group or Text,
/// then its current size (or zero when `currentAsFallback` is false, for sizes a group controls).
Vec2 PreferredSizeOf(GameObject* obj, bool currentAsFallback = true);

}  // namespace Engine::Ui
