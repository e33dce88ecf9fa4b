#pragma once
// Finds references a clone kept into the tree it was copied from.
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Support {

/// Every pointer-sized word of every component of `copy` (children too) that
/// points into an object or a component of `source`, as "path: Type+offset".
/// Empty when the copy refers only to itself and to what lies outside the
/// source. Scans the components' own bytes (fields, inline captures of
/// callbacks), not what they own on the heap.
std::vector<std::string> ReferencesIntoSource(const Engine::GameObject& source, const Engine::GameObject& copy);

}  // namespace Support
