#pragma once
// Our vectors to Box2D's and back.
#include <box2d/b2_math.h>

#include "engine/core/Math.h"

namespace Engine {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace Engine
