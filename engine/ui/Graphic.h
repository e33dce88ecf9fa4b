#pragma once
#include <string>

#include "engine/render/Painter.h"
#include "engine/render/Text.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Ui {

/// Something drawn in a UI rectangle, optionally a target for touches.
class Graphic : public Component {
public:
    Graphic();
    Graphic(const Graphic& o);
    ~Graphic() override;
    Graphic& operator=(const Graphic&) = delete;

    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    /// Draws into the rectangle; `localToScreen` maps own space (origin at pivot) to screen.
    virtual void DrawGraphic(Painter& painter, const Affine2& localToScreen, float alpha) = 0;
    /// Whether a point in own space hits the graphic (default: inside the rectangle).
    virtual bool HitTest(Vec2 local) const;

    /// Press feedback tint set by a Selectable (multiplies `color` when drawing).
    Color tint = Color::White();

private:
    friend class UiSystem;
    size_t _targetSlot = 0;  // place in the UI system's list of graphics
};

/// A sprite (or a plain rectangle when `sprite` is empty) in the rectangle. Sliced and Filled
/// images nine-slice sprites that have borders (rounded bars keep their ends when filled).
class Image : public ComponentT<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;        // see SpriteDrawOptions
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;  // border scale of sliced sprites
    /// Touches only count where the drawn shape has at least this alpha (0 = the whole rectangle).
    float alphaHitTestMinimumThreshold = 0;

    void SetFillAmount(float amount);
    /// Sizes the rectangle to the sprite's size.
    void SetNativeSize();
    /// The box the sprite is drawn in (own space), after preserveAspect.
    Rect DrawRect() const;

    void DrawGraphic(Painter& painter, const Affine2& localToScreen, float alpha) override;
    bool HitTest(Vec2 local) const override;
};

/// A text label. Font size is in canvas units; rasterised at the screen's pixel size.
class Text : public ComponentT<Text, Graphic> {
public:
    std::string text;
    int fontSize = 40;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = true;
    bool richText = true;
    float lineSpacing = 1;
    /// Shrinks the font (down to bestFitMinSize) until the text fits the rectangle.
    bool bestFit = false;
    int bestFitMinSize = 10;
    /// A drop shadow drawn under the text (alpha 0 = none); offset in canvas units.
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{3, -3};

    Text() { raycastTarget = false; }
    /// Frames in a row the text was new when drawn; from the second it is drawn
    /// from glyphs (a counter, a timer) instead of being rasterised each time.
    int changesInARow() const { return _changes; }
    void SetText(std::string t) { text = std::move(t); }
    /// Size the text wants (canvas units) without wrapping, or wrapped at `width` when > 0.
    Vec2 PreferredSize(float width = 0) const;

    void DrawGraphic(Painter& painter, const Affine2& localToScreen, float alpha) override;

private:
    std::string _drawnText;
    int _changes = 0;
};

}  // namespace Engine::Ui
