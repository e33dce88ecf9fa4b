#pragma once
#include <functional>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

/// Quick builders for UI made in code. Positions and sizes are canvas units
/// (reference 1080 x 1920, y up); `anchor` places the element in its parent
/// ((0.5,0.5) = centre, (0.5,1) = top centre) and is also its pivot.
namespace Engine::Ui {

/// A screen-space canvas (a root object) with its RectTransform.
Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr);
/// An empty rectangle.
RectTransform* MakeRect(GameObject* parent, const std::string& name, Vec2 pos = {}, Vec2 size = {100, 100},
                        Vec2 anchor = {0.5f, 0.5f});
/// A rectangle filling its parent (with margins left, bottom, right, top).
RectTransform* MakeStretched(GameObject* parent, const std::string& name, float left = 0, float bottom = 0,
                             float right = 0, float top = 0);
/// An image; an empty sprite name draws a plain rectangle of `color`.
Image* MakeImage(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                 Color color = Color::White(), Vec2 anchor = {0.5f, 0.5f});
Text* MakeText(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Vec2 pos,
               Vec2 size, Color color = Color::White(), TextAnchor alignment = TextAnchor::MiddleCenter,
               Vec2 anchor = {0.5f, 0.5f});
/// A button with a background image and an optional centred label (child "Text").
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& sprite, const std::string& label,
                   Vec2 pos, Vec2 size, std::function<void()> onClick = {}, Vec2 anchor = {0.5f, 0.5f});
/// A toggle: background image, check mark child "Checkmark", optional label.
Toggle* MakeToggle(GameObject* parent, const std::string& name, const std::string& sprite,
                   const std::string& checkSprite, Vec2 pos, Vec2 size, bool isOn = false,
                   ToggleGroup* group = nullptr, Vec2 anchor = {0.5f, 0.5f});
/// A horizontal slider: background, fill ("Fill Area/Fill") and a handle ("Handle").
Slider* MakeSlider(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, float minValue = 0,
                   float maxValue = 1, bool wholeNumbers = false, float value = 0, Vec2 anchor = {0.5f, 0.5f});
/// A scroll view (clipping viewport = the object itself) with a "Content" child
/// anchored at the top (vertical) or left (horizontal) with a fitting layout group.
ScrollRect* MakeScrollView(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, bool vertical = true,
                           float spacing = 20, Vec2 anchor = {0.5f, 0.5f});
/// A page view with a "Content" child; add pages with MakePage.
PageView* MakePageView(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
RectTransform* MakePage(PageView* view, const std::string& name);

}  // namespace Engine::Ui
