#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Engine {

/// One triangle-list vertex in sprite units (y up, origin at the sprite centre).
struct SpriteVertex {
    Vec2 pos;
    Color color;
    Vec2 uv;  // only for image sprites
};

/// A sprite ready to draw: a vector sprite tessellated once into triangles,
/// or an image (PNG) drawn as a textured quad.
struct SpriteAsset {
    std::string name;
    Vec2 size{100, 100};      // sprite box, centred on the origin
    /// Nine-slice borders in sprite units (left, bottom, right, top); zero = none.
    float border[4] = {0, 0, 0, 0};
    std::vector<SpriteVertex> vertices;  // triangle list
    /// Axis-aligned filled rectangles among the triangles (6 vertices each, from `first`):
    /// drawn as rectangles when the sprite is upright, so translucent ones show no seams.
    struct RectRun {
        size_t first = 0;
        Rect rect;
        Color color;
    };
    std::vector<RectRun> rects;
    std::string imagePath;               // non-empty for PNG sprites
    int imageWidth = 0, imageHeight = 0;
    bool IsImage() const { return !imagePath.empty(); }
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

/// Parses "#RRGGBB" / "#RRGGBBAA" (also without '#'); nullopt when malformed.
std::optional<Color> ParseHexColor(const std::string& text);

/// Builds a sprite from its JSON definition. Shapes (drawn in order, later on top):
///   {"type":"rect", "rect":[x,y,w,h]}            {"type":"roundrect", "rect":[...], "radius":r}
///   {"type":"circle", "center":[x,y], "radius":r}  {"type":"ellipse", "center":[x,y], "radii":[rx,ry]}
///   {"type":"polygon", "points":[[x,y],...]}      {"type":"line", "points":[...], "width":w, "closed":false}
/// each with "fill":"#RRGGBB(AA)", "alpha":0..1, "outline":"#..", "outlineWidth":w.
/// The sprite has "size":[w,h] (default 100x100) and optional "border":[l,b,r,t].
/// Returns nullopt and sets `error` on a malformed definition.
std::optional<SpriteAsset> BuildVectorSprite(const std::string& name, const nlohmann::json& def, std::string& error);

/// Sprite lookup by name. Atlases are JSON files under "Sprites/" (any depth) in
/// every asset root, each `{"sprites": {"name": {...}, ...}}`. A name not found
/// in an atlas is tried as an image "Sprites/<name>.png".
class SpriteRegistry {
public:
    /// The sprite or nullptr (an unknown name logs one error).
    static const SpriteAsset* Find(const std::string& name);
    static bool Has(const std::string& name);
    /// Adds (or replaces) a sprite from a JSON definition; false with an error logged when bad.
    static bool Define(const std::string& name, const nlohmann::json& def);
    /// Loads one atlas document; returns the number of sprites added.
    static int LoadAtlasJson(const nlohmann::json& atlas, const std::string& source);
    /// Forgets everything (asset roots changed, tests).
    static void Clear();
    /// Names of every known vector sprite (loads the atlases).
    static std::vector<std::string> Names();
};

}  // namespace Engine
