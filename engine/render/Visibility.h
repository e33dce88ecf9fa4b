#pragma once
#include <optional>

#include "engine/core/GameObject.h"

namespace Engine {

/// World box around every drawn SpriteRenderer of the object and its active
/// children (a skeleton's parts included); nullopt when nothing is drawn.
std::optional<Rect> RendererBounds(const GameObject& obj);

/// Whether any enabled camera sees the object's renderers. With nothing drawn
/// it falls back to the object's position.
bool IsVisibleByAnyCamera(const GameObject& obj);

}  // namespace Engine
