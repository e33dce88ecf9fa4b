#pragma once
// Readers of the fields that tank, creep and boss templates share. They throw
// std::invalid_argument naming the field, so a builder can report a broken template.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/VectorSprite.h"

namespace Gameplay::PlayCore::TemplateFields {

/// "Prefabs/Enemy/Creep1" -> "Creep1".
inline std::string StemOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// `[x, y]` at `key`, or the fallback when absent.
inline Engine::Vec2 ReadVec2(const nlohmann::json& j, const char* key, Engine::Vec2 fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != 2) throw std::invalid_argument(std::string(key) + " must be [x, y]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

/// "#RRGGBB(AA)" at `key`, or the fallback when absent.
inline Engine::Color ReadColor(const nlohmann::json& j, const char* key, Engine::Color fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    auto c = it->is_string() ? Engine::ParseHexColor(it->get<std::string>()) : std::nullopt;
    if (!c) throw std::invalid_argument(std::string(key) + " is not a colour: " + it->dump());
    return *c;
}

}  // namespace Gameplay::PlayCore::TemplateFields
