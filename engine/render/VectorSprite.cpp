/*
 * Builds sprites from JSON and keeps them in a table by name. A definition either names a PNG, of
 * which just the pixel size is read here, or lists shapes that are cut into coloured triangles.
 * The first lookup reads the atlas files under each resource root's Sprites folder; Find then
 * falls back to a PNG of the same name and remembers names it could not find. Atlas files and
 * Define share one path, which checks a definition fully before it enters the table. The table is
 * one function-local static without locks, so calls must not overlap between threads.
 */
#include "engine/render/VectorSprite.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>


#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {
// Width and height from a PNG file's header (signature, then the IHDR chunk):
// the registry needs image sizes, not pixels, so no image library is loaded for it.
bool ReadPngSize(const std::string& file, int& w, int& h) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Enough for the 8-byte signature, the chunk's length, its type at 12, the width at 16 and the
    // height at 20.
    unsigned char head[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    // PNG stores numbers high byte first: the bytes 00 00 01 00 read as 256.
    auto be32 = [&](int at) {
        return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
               static_cast<uint32_t>(head[at + 2]) << 8 | static_cast<uint32_t>(head[at + 3]);
    };
    uint32_t pw = be32(16), ph = be32(20);
    // Up to 2^24 a size fits an int and turns into a float without loss. On failure w and h keep
    // their old values.
    if (pw == 0 || ph == 0 || pw > 1u << 24 || ph > 1u << 24) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends triangles, three vertices each, to a sprite's vertex list. It holds the list by
// reference, so the list must outlive it.
struct Builder {
    std::vector<SpriteVertex>& out;
    void Tri(Vec2 a, Vec2 b, Vec2 c, Color col) {
        out.push_back({a, col, {}});
        out.push_back({b, col, {}});
        out.push_back({c, col, {}});
    }
    // Closes the ring itself: the last triangle runs from the last point back to the first. Each
    // edge must be in plain view of `center`, as it is from inside a convex ring.
    void Fan(const std::vector<Vec2>& ring, Vec2 center, Color col) {
        for (size_t i = 0; i < ring.size(); ++i) Tri(center, ring[i], ring[(i + 1) % ring.size()], col);
    }
    // Ear clipping of a simple polygon (any winding).
    void Polygon(std::vector<Vec2> pts, Color col) {
        if (pts.size() < 3) return;
        // Twice the signed area: the square (0,0), (1,0), (1,1), (0,1) sums to 2. A negative sum
        // means the opposite winding, and reversing the points then makes convex corners give a
        // positive cross product in the tests below.
        float area = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            area += a.x * b.y - b.x * a.y;
        }
        if (area < 0) std::reverse(pts.begin(), pts.end());
        auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
        // Points on an edge count as inside, so a vertex that touches a candidate ear blocks it.
        auto inside = [&](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
            return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
        };
        // Corners not yet cut off, in order. Each round cuts one ear and emits one triangle: five
        // points take two rounds, and the last three go to the loop at the end, three triangles in
        // all.
        std::vector<size_t> idx(pts.size());
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
        size_t guard = 0;
        while (idx.size() > 3 && guard < 10000) {
            ++guard;
            bool clipped = false;
            for (size_t i = 0; i < idx.size(); ++i) {
                size_t ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i], in = idx[(i + 1) % idx.size()];
                Vec2 a = pts[ip], b = pts[ic], c = pts[in];
                if (cross(a, b, c) <= 1e-9f) continue;  // reflex or flat
                bool empty = true;
                for (size_t j : idx) {
                    if (j == ip || j == ic || j == in) continue;
                    if (inside(pts[j], a, b, c)) {
                        empty = false;
                        break;
                    }
                }
                if (!empty) continue;
                Tri(a, b, c, col);
                idx.erase(idx.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            if (!clipped) break;  // degenerate: fall back to a fan of what is left
        }
        // One triangle when three corners are left; when no ear was found, a fan from idx[0] over
        // what remains.
        for (size_t i = 1; i + 1 < idx.size(); ++i) Tri(pts[idx[0]], pts[idx[i]], pts[idx[i + 1]], col);
    }
    // Thick polyline: a quad per segment plus mitred joins (clamped).
    void Line(const std::vector<Vec2>& pts, float width, bool closed, Color col) {
        if (pts.size() < 2 || width <= 0) return;
        float hw = width / 2;
        size_t n = pts.size();
        size_t segs = closed ? n : n - 1;
        // The segment's direction turned by 90 degrees: (1, 0) gives (0, 1).
        auto normal = [&](size_t i) {
            Vec2 d = (pts[(i + 1) % n] - pts[i]).Normalized();
            return Vec2{-d.y, d.x};
        };
        // Offset points at each vertex (miter).
        std::vector<Vec2> left(n), right(n);
        for (size_t i = 0; i < n; ++i) {
            bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
            // The end of an open line touches one segment, whose normal serves for both sides, so
            // the end is cut square.
            Vec2 nPrev = hasPrev ? normal((i + n - 1) % n) : normal(i);
            Vec2 nNext = hasNext ? normal(i % n) : nPrev;
            if (!hasNext) nNext = nPrev;
            Vec2 m = (nPrev + nNext).Normalized();
            float dot = Vec2::Dot(m, nNext);
            // The mitre grows as the corner sharpens: at a right angle dot is 0.707 and len 1.414
            // * hw. From dot 0.25 down it is held at 4 * hw, or a sharp corner would shoot out a
            // long spike.
            float len = dot > 0.25f ? hw / dot : hw * 4;
            // Where the path doubles back the two normals cancel and give no mitre direction, so
            // the point is offset straight along one normal.
            if (m.SqrLength() < 1e-6f) {
                m = nNext;
                len = hw;
            }
            left[i] = pts[i] + m * len;
            right[i] = pts[i] - m * len;
        }
        // Neighbouring quads use the same offset points, so no gap opens at a join.
        for (size_t s = 0; s < segs; ++s) {
            size_t a = s, b = (s + 1) % n;
            Tri(left[a], right[a], right[b], col);
            Tri(left[a], right[b], left[b], col);
        }
    }
};

// A curve gets more segments the larger it is within its sprite: radius 10 in a sprite of 100
// gives 16 + 4.8, cut to 20.
int Segments(float radius, float spriteSize) {
    float rel = spriteSize > 0 ? radius / spriteSize : 0.5f;
    int n = static_cast<int>(16 + rel * 48);
    return std::clamp(n, 12, 64);
}

// The closing point is left out, because Fan and Line join the last point to the first themselves
// and a repeated one would make a segment without length.
std::vector<Vec2> EllipseRing(Vec2 c, float rx, float ry, int segs) {
    std::vector<Vec2> ring;
    ring.reserve(static_cast<size_t>(segs));
    for (int i = 0; i < segs; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segs);
        ring.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
    }
    return ring;
}

std::vector<Vec2> RoundRectRing(Rect r, float radius, int cornerSegs) {
    // Two radii must fit on the shorter side: 30 on a 100 by 40 rectangle becomes 20. A side of
    // zero or less gives radius 0 and so the four plain corners.
    radius = std::max(0.0f, std::min(radius, std::min(r.w, r.h) / 2));
    std::vector<Vec2> ring;
    if (radius <= 0) return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    Vec2 centers[4] = {{r.x + r.w - radius, r.y + radius},
                       {r.x + r.w - radius, r.y + r.h - radius},
                       {r.x + radius, r.y + r.h - radius},
                       {r.x + radius, r.y + radius}};
    // Start angle of each corner's quarter arc, in the order of `centers`. The straight sides need
    // no points of their own: they run from the end of one arc to the start of the next.
    float start[4] = {-90, 0, 90, 180};
    // A side as long as the two radii (a pill's round end) has no straight part: its corners
    // meet in one point, kept once (a zero-length segment has no direction to mitre the outline by).
    auto same = [](Vec2 a, Vec2 b) { return (a - b).SqrLength() < 1e-6f; };
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= cornerSegs; ++i) {
            float t = (start[k] + 90.0f * static_cast<float>(i) / static_cast<float>(cornerSegs)) * kDeg2Rad;
            Vec2 p{centers[k].x + radius * std::cos(t), centers[k].y + radius * std::sin(t)};
            // A 100 by 40 pill with radius 20 and 5 steps per corner makes 4 * 6 = 24 points, of
            // which two repeats are dropped here.
            if (ring.empty() || !same(ring.back(), p)) ring.push_back(p);
        }
    // The last arc ends where the first began when the top or bottom has no straight part, as in a
    // square with a radius of half its side.
    if (ring.size() > 1 && same(ring.front(), ring.back())) ring.pop_back();
    return ring;
}

// Authored coordinates beyond this are typos (sprites are drawn in units of about 100).
constexpr double kMaxCoord = 100000;

bool Finite(const nlohmann::json& v, double min, double max) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && d >= min && d <= max;
}

// `n` numbers of an array into `out`; false unless it is exactly that.
bool ReadNumbers(const nlohmann::json& j, size_t n, float* out, double min = -kMaxCoord, double max = kMaxCoord) {
    // On failure `out` may be partly filled. ReadVec reads into an array of its own, so its target
    // stays untouched.
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!Finite(j[i], min, max)) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

bool ReadVec(const nlohmann::json& j, Vec2& out) {
    float v[2];
    if (!ReadNumbers(j, 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}

// An optional number at `key` in [min, max]; sets `error` naming it otherwise.
bool ReadNumber(const nlohmann::json& obj, const char* key, float& out, std::string& error, double min = -kMaxCoord,
                double max = kMaxCoord) {
    // An absent key succeeds and leaves `out` alone, so the caller puts the default there first.
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!Finite(*it, min, max)) {
        error = Log::Str("'", key, "' must be a number in [", min, ", ", max, "]");
        return false;
    }
    out = it->get<float>();
    return true;
}

// An absent key succeeds with `out` empty, which means the shape has no such colour; a key with a
// bad value is an error.
bool ReadColor(const nlohmann::json& shape, const char* key, std::optional<Color>& out, std::string& error) {
    if (!shape.contains(key)) return true;
    const auto& v = shape[key];
    if (!v.is_string()) {
        error = std::string("'") + key + "' must be a colour string like \"#RRGGBB\"";
        return false;
    }
    out = ParseHexColor(v.get<std::string>());
    if (!out) {
        error = std::string("'") + key + "' is not a colour: '" + v.get<std::string>() + "'";
        return false;
    }
    return true;
}

// `missing` holds names Find has searched for in vain, so a wrong name is looked up on disk and
// logged once. Map nodes do not move, so pointers from Find survive later additions.
struct RegistryState {
    bool loaded = false;
    std::map<std::string, SpriteAsset> sprites;
    std::set<std::string> missing;
};
RegistryState& SpriteTable() {
    static RegistryState s;
    return s;
}

void LoadAllAtlases() {
    auto& r = SpriteTable();
    if (r.loaded) return;
    // Set before the work, so the files are read once even when some are bad; Clear resets it.
    r.loaded = true;
    for (const auto& root : Resources::Roots()) {
        fs::path dir = fs::path(root) / "Sprites";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
        // Directory order is unspecified. Sorting fixes which file wins when a name is defined
        // twice under one root: the last valid definition replaces the earlier one.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f);
            // Exceptions are turned off, so a syntax error gives a discarded value and the loop
            // goes on with the next file.
            auto j = nlohmann::json::parse(in, nullptr, false);
            if (j.is_discarded()) {
                Log::Error("Sprite atlas '" + f.string() + "' is not valid JSON");
                continue;
            }
            SpriteRegistry::LoadAtlasJson(j, f.string());
        }
    }
}

}  // namespace

// Takes 6 or 8 hex digits after an optional '#'. Without a fourth pair alpha stays 255: "#FF8000"
// gives 255, 128, 0, 255.
std::optional<Color> ParseHexColor(const std::string& text) {
    std::string s = text;
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::RGBA(v[0], v[1], v[2], v[3]);
}

// Stops at the first mistake and returns nothing but the reason in `error`, so a caller does not
// get a half-built sprite. It touches neither files nor the table: an image sprite leaves with its
// path as written, and DefineFrom locates it.
std::optional<SpriteAsset> BuildVectorSprite(const std::string& name, const nlohmann::json& def, std::string& error) {
    SpriteAsset s;
    s.name = name;
    if (!def.is_object()) {
        error = "a sprite must be an object";
        return std::nullopt;
    }
    if (def.contains("size") && !ReadVec(def["size"], s.size)) {
        error = "'size' must be [w, h]";
        return std::nullopt;
    }
    if (def.contains("border")) {
        if (!ReadNumbers(def["border"], 4, s.border, 0, kMaxCoord)) {
            error = "'border' must be [left, bottom, right, top], each a number >= 0";
            return std::nullopt;
        }
    }
    // An image wins over shapes: the sprite is returned here and `shapes` is not looked at.
    if (def.contains("image")) {
        if (!def["image"].is_string()) {
            error = "'image' must be a resource path";
            return std::nullopt;
        }
        s.imagePath = def["image"].get<std::string>();
        return s;
    }
    if (!def.contains("shapes") || !def["shapes"].is_array()) {
        error = "'shapes' must be an array";
        return std::nullopt;
    }
    float ref = std::max(s.size.x, s.size.y);
    Builder b{s.vertices};
    int index = 0;
    for (const auto& sh : def["shapes"]) {
        std::string where = "shape " + std::to_string(index++) + ": ";
        if (!sh.is_object() || !sh.contains("type") || !sh["type"].is_string()) {
            error = where + "needs a \"type\"";
            return std::nullopt;
        }
        std::string type = sh["type"];
        std::optional<Color> fill, outline;
        if (!ReadColor(sh, "fill", fill, error) || !ReadColor(sh, "outline", outline, error)) {
            error = where + error;
            return std::nullopt;
        }
        // An outline colour alone gives a width of 2; without one the width has no effect.
        float alpha = 1.0f, ow = outline ? 2.0f : 0.0f;
        if (!ReadNumber(sh, "alpha", alpha, error, 0, 1) || !ReadNumber(sh, "outlineWidth", ow, error, 0)) {
            error = where + error;
            return std::nullopt;
        }
        // Multiplies the colour's own alpha: 0.5 in the colour and 0.5 here make 0.25.
        if (fill) fill->a *= alpha;
        if (outline) outline->a *= alpha;
        std::vector<Vec2> ring;
        bool closed = true;
        Rect rc;
        if (type == "rect" || type == "roundrect") {
            float r[4];
            if (!sh.contains("rect") || !ReadNumbers(sh["rect"], 4, r)) {
                error = where + "'rect' must be [x, y, w, h], four numbers";
                return std::nullopt;
            }
            rc = {r[0], r[1], r[2], r[3]};
            float radius = type == "roundrect" ? 10.0f : 0.0f;
            if (type == "roundrect" && !ReadNumber(sh, "radius", radius, error, 0)) {
                error = where + error;
                return std::nullopt;
            }
            // Each corner is a quarter of a circle: radius 10 in a sprite of 100 gives 20 / 4 = 5
            // steps.
            ring = RoundRectRing(rc, radius, std::clamp(Segments(radius, ref) / 4, 3, 12));
        } else if (type == "circle" || type == "ellipse") {
            Vec2 c{0, 0}, radii;
            if (sh.contains("center") && !ReadVec(sh["center"], c)) {
                error = where + "'center' must be [x, y]";
                return std::nullopt;
            }
            if (type == "circle") {
                if (!sh.contains("radius") || !Finite(sh["radius"], 0, kMaxCoord)) {
                    error = where + "a circle needs a 'radius', a number >= 0";
                    return std::nullopt;
                }
                radii = {sh["radius"].get<float>(), sh["radius"].get<float>()};
            } else if (!sh.contains("radii") || !ReadVec(sh["radii"], radii)) {
                error = where + "an ellipse needs 'radii': [rx, ry]";
                return std::nullopt;
            }
            ring = EllipseRing(c, radii.x, radii.y, Segments(std::max(radii.x, radii.y), ref));
        } else if (type == "polygon" || type == "line") {
            if (!sh.contains("points") || !sh["points"].is_array()) {
                error = where + "needs 'points': [[x, y], ...]";
                return std::nullopt;
            }
            for (const auto& p : sh["points"]) {
                Vec2 v;
                if (!ReadVec(p, v)) {
                    error = where + "each point must be [x, y]";
                    return std::nullopt;
                }
                ring.push_back(v);
            }
            if (type == "line") {
                float width = 2.0f;
                // Tested first, because json::value throws when the key holds another type.
                if (sh.contains("closed") && !sh["closed"].is_boolean()) {
                    error = where + "'closed' must be true or false";
                    return std::nullopt;
                }
                if (!ReadNumber(sh, "width", width, error, 0)) {
                    error = where + error;
                    return std::nullopt;
                }
                closed = sh.value("closed", false);
                // A line has no inside to fill, so `fill` colours the stroke itself, with
                // `outline` as second choice.
                Color col = fill ? *fill : (outline ? *outline : Color::White());
                b.Line(ring, width, closed, col);
                continue;
            }
            if (ring.size() < 3) {
                error = where + "a polygon needs at least 3 points";
                return std::nullopt;
            }
        } else {
            error = where + "unknown type '" + type + "'";
            return std::nullopt;
        }
        if (fill && type == "rect") {
            // Recorded before its triangles are added, so the index is that of the first of its
            // six vertices. Two rectangles without outline at the start get 0 and 6.
            s.rects.push_back({s.vertices.size(), rc, *fill});
            Vec2 p0{rc.x, rc.y}, p1{rc.x + rc.w, rc.y}, p2{rc.x + rc.w, rc.y + rc.h}, p3{rc.x, rc.y + rc.h};
            b.Tri(p0, p1, p2, *fill);
            b.Tri(p0, p2, p3, *fill);
        } else if (fill) {
            if (type == "polygon") b.Polygon(ring, *fill);
            else {
                Vec2 c;
                // The mean of a convex ring's points lies inside it, as Fan needs.
                for (auto p : ring) c += p;
                c = c / static_cast<float>(ring.size());
                b.Fan(ring, c, *fill);
            }
        }
        // Comes after the fill, so the outline covers its edge when the vertices are drawn in
        // order.
        if (outline && ow > 0) b.Line(ring, ow, closed, *outline);
    }
    return s;
}

// Tries the table, then the known failures, then a PNG file. The pointer holds until Clear;
// defining the name again changes the sprite behind it.
const SpriteAsset* SpriteRegistry::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    LoadAllAtlases();
    auto& r = SpriteTable();
    if (auto it = r.sprites.find(name); it != r.sprites.end()) return &it->second;
    if (r.missing.count(name)) return nullptr;
    // An image sprite: Sprites/<name>.png
    if (Resources::IsSafeRelativePath("Sprites/" + name)) {
        std::string file = Resources::Locate("Sprites/" + name, {".png"});
        if (!file.empty()) {
            SpriteAsset s;
            s.name = name;
            s.imagePath = file;
            if (int w = 0, h = 0; ReadPngSize(file, w, h)) {
                s.imageWidth = w;
                s.imageHeight = h;
                s.size = {static_cast<float>(w), static_cast<float>(h)};
                // Entered under its plain name, so the next Find takes it from the table without
                // reading the file.
                return &(r.sprites[name] = std::move(s));
            }
            Log::Error("Sprite image '" + file + "' could not be read: not a PNG image");
        }
    }
    r.missing.insert(name);
    Log::Error("Sprite '" + name + "' was not found in any atlas under Sprites/");
    return nullptr;
}

// Does not look for PNG files: such a sprite counts once Find has entered it in the table.
bool SpriteRegistry::Has(const std::string& name) {
    LoadAllAtlases();
    return SpriteTable().sprites.count(name) != 0;
}

namespace {
// Adds one sprite; logs one error naming `source` (an atlas file) and the field when bad.
bool DefineFrom(const std::string& name, const nlohmann::json& def, const std::string& source) {
    const std::string where = source.empty() ? "Sprite '" + name + "'" : "Sprite atlas '" + source + "': sprite '" + name + "'";
    std::string error;
    auto s = BuildVectorSprite(name, def, error);
    // Returns before the table is touched, so a bad definition leaves an earlier sprite of that
    // name in place.
    if (!s) {
        Log::Error(where + ": " + error + "; it is not loaded");
        return false;
    }
    if (s->IsImage()) {
        std::string file = Resources::IsSafeRelativePath(s->imagePath) ? Resources::Locate(s->imagePath, {".png"}) : "";
        int w = 0, h = 0;
        if (file.empty() || !ReadPngSize(file, w, h)) {
            Log::Error(where + ": image '" + s->imagePath + "' could not be read; it is not loaded");
            return false;
        }
        s->imagePath = file;
        s->imageWidth = w;
        s->imageHeight = h;
        // Without a size of its own the sprite takes the image's pixels: 64 by 32 gives (64, 32).
        if (!def.contains("size")) s->size = {static_cast<float>(w), static_cast<float>(h)};
    }
    SpriteTable().missing.erase(name);
    SpriteTable().sprites[name] = std::move(*s);
    return true;
}
}  // namespace

bool SpriteRegistry::Define(const std::string& name, const nlohmann::json& def) { return DefineFrom(name, def, ""); }

// Returns how many sprites were added. A bad one adds 0 to the count and does not stop the rest.
int SpriteRegistry::LoadAtlasJson(const nlohmann::json& atlas, const std::string& source) {
    if (!atlas.is_object() || !atlas.contains("sprites") || !atlas["sprites"].is_object()) {
        Log::Error("Sprite atlas '" + source + "' needs an object \"sprites\"");
        return 0;
    }
    int n = 0;
    for (auto it = atlas["sprites"].begin(); it != atlas["sprites"].end(); ++it) n += DefineFrom(it.key(), it.value(), source);
    return n;
}

// Sprites added by Define are dropped too, and pointers from Find are dead afterwards. `loaded`
// becomes false, so the next lookup reads the atlas files again.
void SpriteRegistry::Clear() { SpriteTable() = RegistryState{}; }

// The names come out sorted, as std::map keeps its keys in order.
std::vector<std::string> SpriteRegistry::Names() {
    LoadAllAtlases();
    std::vector<std::string> out;
    for (auto& [k, v] : SpriteTable().sprites) out.push_back(k);
    return out;
}

}  // namespace Engine
