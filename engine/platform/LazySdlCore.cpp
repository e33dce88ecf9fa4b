// SDL itself and SDL_ttf are opened on their first call, like SDL_mixer and
// SDL_image (LazySdlLibraries.cpp): SDL links the whole display and sound
// stack (X11, Wayland, PulseAudio, ALSA and theirs) and SDL_ttf the font
// stack, and a headless run that draws nothing needs none of it. Every SDL
// and SDL_ttf function the program calls has a forwarder here; a new call
// needs one too (the link fails without it).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdarg>
#include <cstdio>

#include "engine/platform/LazyLibrary.h"

namespace {

using Engine::Platform::LazyLibrary;

// A function-local static is built on the first call, so a forwarder called during another file's
// static initialisation still finds a complete object. Building it opens nothing: dlopen waits for
// the first Symbol call.
LazyLibrary& Sdl() {
    static LazyLibrary lib{TANKFALL_SDL_SONAME, TANKFALL_SDL_PATH};
    return lib;
}

// A handle apart from SDL's, so a run that opens a window but writes no text leaves the font stack
// unloaded.
LazyLibrary& Ttf() {
    static LazyLibrary lib{TANKFALL_SDL_TTF_SONAME, TANKFALL_SDL_TTF_PATH};
    return lib;
}

// The error text while SDL itself cannot be opened.
char g_localError[256] = "";

}  // namespace

// Goes through the SDL_SetError defined below, so it also works when SDL itself is what cannot be
// opened: the text then lands in g_localError. For a soname libfoo.so and TTF_Init it reads
// "libfoo.so is not available (TTF_Init)". The result is -1 on both ways.
int Engine::Platform::ReportMissing(const LazyLibrary& lib, const char* function) {
    return SDL_SetError("%s is not available (%s)", lib.soname, function);
}

// Written by hand for two reasons. A variable argument list cannot be passed on by the forwarding
// macro, so the message is formatted here and handed over as one string. And the macro reports a
// missing library through ReportMissing, which calls this function: with SDL missing it would call
// itself without end.
extern "C" int SDLCALL SDL_SetError(SDL_PRINTF_FORMAT_STRING const char* fmt, ...) {
    // As large as the fallback buffer, so the copy below never cuts further. A longer message
    // loses its tail: vsnprintf keeps 255 characters and the terminator.
    char text[sizeof g_localError];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    using Fn = int(SDLCALL*)(const char*, ...);
    // Looked up once, failure included: a null stays null for the rest of the run, so later errors
    // keep going to the same place. When only another library is missing, this call is what opens
    // SDL.
    static Fn fn = reinterpret_cast<Fn>(Sdl().Symbol("SDL_SetError"));
    // The text is passed as an argument, not as the format: a percent sign left in it after
    // formatting, as in "50% done", would otherwise be read as a conversion.
    if (fn) return fn("%s", text);
    std::snprintf(g_localError, sizeof g_localError, "%s", text);
    return -1;
}

// Reads from the place SDL_SetError writes to: both look in the same library, so they agree on
// SDL's own error or the local buffer. It cannot use the macro either, since reporting a missing
// library here would replace the very message being asked for. The local text changes with the
// next error, so a caller that needs it longer copies it.
extern "C" const char* SDLCALL SDL_GetError(void) {
    using Fn = const char*(SDLCALL*)(void);
    static Fn fn = reinterpret_cast<Fn>(Sdl().Symbol("SDL_GetError"));
    return fn ? fn() : g_localError;
}

// Sdl is passed as a name, not called: the forwarder's body expands it to lib(), so the library is
// first touched when the forwarded function runs.
#define SDL_FN(ret, name, params, args, fail) TANKFALL_FORWARD(Sdl, ret, name, params, args, fail)
// With no return value to signal failure, a missing library shows up just as an SDL error.
#define SDL_VOID(name, params, args) TANKFALL_FORWARD_VOID(Sdl, name, params, args)

// Each entry defines the SDL function itself, so its signature has to match the header's
// declaration. The last argument is what callers get without the library, chosen to lead them down
// a path they already have: -1 here makes the window's Init give up, and 0 from SDL_PollEvent ends
// an event loop. The performance frequency is 1, not 0, because FrameSeconds divides by it: (0 -
// 0) / 1 gives 0, which it replaces with a nominal frame time. SDL_QuitSubSystem does not open the
// library, so shutting down cannot load it.
SDL_FN(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
TANKFALL_FORWARD_IF_OPEN(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags), void())
SDL_FN(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
SDL_VOID(SDL_Delay, (Uint32 ms), (ms))
SDL_FN(Uint64, SDL_GetPerformanceCounter, (void), (), 0)
SDL_FN(Uint64, SDL_GetPerformanceFrequency, (void), (), 1)
SDL_FN(int, SDL_OpenURL, (const char* url), (url), -1)

// Events and input.
SDL_FN(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
SDL_VOID(SDL_PumpEvents, (void), ())
SDL_FN(int, SDL_PushEvent, (SDL_Event * event), (event), -1)
SDL_VOID(SDL_FlushEvents, (Uint32 minType, Uint32 maxType), (minType, maxType))
SDL_FN(const Uint8*, SDL_GetKeyboardState, (int* numkeys), (numkeys), nullptr)

// Windows.
SDL_FN(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
       (title, x, y, w, h, flags), nullptr)
SDL_VOID(SDL_DestroyWindow, (SDL_Window * window), (window))
SDL_VOID(SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
SDL_VOID(SDL_SetWindowMinimumSize, (SDL_Window * window, int w, int h), (window, w, h))

// Surfaces.
SDL_FN(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format),
       (flags, width, height, depth, format), nullptr)
SDL_FN(SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface * src, Uint32 format, Uint32 flags), (src, format, flags),
       nullptr)
SDL_VOID(SDL_FreeSurface, (SDL_Surface * surface), (surface))
SDL_FN(int, SDL_FillRect, (SDL_Surface * dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color), -1)
SDL_FN(int, SDL_UpperBlit, (SDL_Surface * src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect),
       (src, srcrect, dst, dstrect), -1)
SDL_FN(int, SDL_SetSurfaceBlendMode, (SDL_Surface * surface, SDL_BlendMode mode), (surface, mode), -1)
SDL_FN(Uint32, SDL_MapRGBA, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (format, r, g, b, a), 0)
SDL_VOID(SDL_GetRGB, (Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b),
         (pixel, format, r, g, b))
SDL_FN(SDL_bool, SDL_IntersectRect, (const SDL_Rect* a, const SDL_Rect* b, SDL_Rect* result), (a, b, result),
       SDL_FALSE)

// Renderers and textures.
SDL_FN(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags),
       nullptr)
SDL_FN(SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface), nullptr)
SDL_VOID(SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
SDL_FN(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info), (renderer, info), -1)
SDL_FN(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h), -1)
SDL_FN(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
       (renderer, format, access, w, h), nullptr)
SDL_FN(SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer * renderer, SDL_Surface* surface),
       (renderer, surface), nullptr)
SDL_VOID(SDL_DestroyTexture, (SDL_Texture * texture), (texture))
SDL_FN(int, SDL_SetTextureAlphaMod, (SDL_Texture * texture, Uint8 alpha), (texture, alpha), -1)
SDL_FN(int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode mode), (texture, mode), -1)
SDL_FN(int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
       (texture, rect, pixels, pitch), -1)
SDL_FN(int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode mode), (texture, mode), -1)
SDL_FN(int, SDL_SetTextureColorMod, (SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b), -1)
SDL_FN(int, SDL_SetRenderTarget, (SDL_Renderer * renderer, SDL_Texture* texture), (renderer, texture), -1)
SDL_FN(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode mode), (renderer, mode), -1)
SDL_FN(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
       (renderer, r, g, b, a), -1)
SDL_FN(int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect), -1)
SDL_FN(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer), -1)
SDL_FN(int, SDL_RenderCopy,
       (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect),
       (renderer, texture, srcrect, dstrect), -1)
SDL_FN(int, SDL_RenderCopyF,
       (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect),
       (renderer, texture, srcrect, dstrect), -1)
SDL_FN(int, SDL_RenderFillRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect), -1)
SDL_FN(int, SDL_RenderFillRectF, (SDL_Renderer * renderer, const SDL_FRect* rect), (renderer, rect), -1)
SDL_FN(int, SDL_RenderGeometry,
       (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int numVertices,
        const int* indices, int numIndices),
       (renderer, texture, vertices, numVertices, indices, numIndices), -1)
SDL_VOID(SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
SDL_FN(int, SDL_RenderReadPixels,
       (SDL_Renderer * renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),
       (renderer, rect, format, pixels, pitch), -1)

// Fonts.
#define TTF_FN(ret, name, params, args, fail) TANKFALL_FORWARD(Ttf, ret, name, params, args, fail)
TTF_FN(int, TTF_Init, (void), (), -1)
TANKFALL_FORWARD_IF_OPEN(Ttf, int, TTF_WasInit, (void), (), 0)
TANKFALL_FORWARD_IF_OPEN(Ttf, void, TTF_Quit, (void), (), void())
TTF_FN(TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize), nullptr)
TANKFALL_FORWARD_VOID(Ttf, TTF_CloseFont, (TTF_Font * font), (font))
TTF_FN(int, TTF_FontHeight, (const TTF_Font* font), (font), 0)
TTF_FN(int, TTF_FontLineSkip, (const TTF_Font* font), (font), 0)
TTF_FN(int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h), (font, text, w, h), -1)
TTF_FN(SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color fg), (font, text, fg),
       nullptr)
TTF_FN(int, TTF_FontAscent, (const TTF_Font* font), (font), 0)
TTF_FN(int, TTF_GlyphMetrics32, (TTF_Font * font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance),
       (font, ch, minx, maxx, miny, maxy, advance), -1)
TTF_FN(SDL_Surface*, TTF_RenderGlyph32_Blended, (TTF_Font * font, Uint32 ch, SDL_Color fg), (font, ch, fg), nullptr)
