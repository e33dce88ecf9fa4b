#pragma once
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace Engine {

/// A frame's renderer calls, kept instead of sent: the window compares a frame
/// with the one on the screen and draws again only the part that differs (or
/// nothing). Textures are referred to by pointer; a texture made or changed
/// since the last frame counts as a change of the whole frame (TextureUploads).
class DrawList {
public:
    void Reset();
    bool Empty() const { return _commands.empty(); }
    size_t Size() const { return _commands.size(); }

    void Clear(SDL_Color color);
    /// Triangles with the renderer's draw blend mode (untextured) or the texture's.
    void Geometry(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count);
    /// `texture`'s `source` (whole texture when null) into `target`, with colour and alpha modulation.
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color modulate);
    void FillRect(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend);
    /// Clips the following commands (`rect` null: no clip).
    void Clip(const SDL_Rect* rect);

    /// Sends every command to `renderer`, in order. With `only`, nothing outside
    /// that rectangle is touched (a clear becomes a fill of it).
    void Submit(SDL_Renderer* renderer, const SDL_Rect* only = nullptr) const;
    /// Same commands, same vertices, bit for bit.
    bool operator==(const DrawList& o) const;
    /// The pixels where this frame can differ from `shown`: false when the two
    /// are not command for command alike (other clears or counts, a clip put or
    /// taken away: draw it all); else true with `rects` (at most kMaxAreas)
    /// covering every command that differs, before and now (none when none does).
    bool ChangedAreas(const DrawList& shown, std::vector<SDL_Rect>& rects) const;
    static constexpr size_t kMaxAreas = 8;
    void Swap(DrawList& o) noexcept;

private:
    enum class Kind : uint8_t { Clear, Geometry, Copy, FillRect, Clip };
    struct Command {
        Kind kind = Kind::Clear;
        uint8_t blend = 0;
        uint8_t hasRect = 0;  // Copy: a source rectangle; Clip: a clip
        uint8_t pad = 0;
        SDL_Color color{0, 0, 0, 0};
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{0, 0, 0, 0};    // Copy: source; Clip: the clip
        SDL_FRect frect{0, 0, 0, 0};  // Copy: target; FillRect: the rectangle
        int first = 0, count = 0;     // Geometry: vertices
        SDL_Rect bounds{0, 0, 0, 0};  // pixels the command can touch
    };
    Command& Add(Kind kind);
    bool SameCommand(const Command& a, const DrawList& o, const Command& b) const;
    static void Add(std::vector<SDL_Rect>& rects, const SDL_Rect& r);
    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
};

/// Counts texture contents made or changed through the engine's caches (label
/// textures, glyph pages, sprite images and bitmaps). A recorded frame that
/// matches the last one is only the same picture when this did not move.
unsigned long long TextureUploads();
void NoteTextureUpload();

}  // namespace Engine
