/*
 * Maps sorting layer names to draw values in one table shared by the whole program, built on first
 * use so that Define works even during static initialisation.
 */
#include "engine/render/Renderer.h"

#include <map>

namespace Engine {
namespace {
std::map<std::string, int>& Layers() {
    static std::map<std::string, int> layers{{"Background", -200}, {"Ground", -100}, {"Default", 0},
                                             {"Character", 100},   {"Bullet", 200},  {"Effect", 300},
                                             {"Foreground", 400},  {"UI", 1000}};
    return layers;
}
}  // namespace

void SortingLayers::Define(const std::string& name, int value) { Layers()[name] = value; }

int SortingLayers::ValueOf(const std::string& name) {
    auto& l = Layers();
    auto it = l.find(name);
    // Looked up with find, so asking for an unknown name does not add it.
    return it == l.end() ? 0 : it->second;
}

}  // namespace Engine
