// SDL_mixer and SDL_image are opened on their first call, not at start-up:
// the program does not link them, and the functions the engine uses are
// defined here, each forwarding to the library's own (looked up once). A
// headless run that plays no sound and reads no image never loads them or
// the few dozen codec libraries they pull in. When a library cannot be
// opened, its functions fail the way the library reports failures (null,
// -1, 0) with an SDL error saying so.
#include <dlfcn.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <mutex>

namespace {

struct LazyLibrary {
    const char* soname;
    const char* path;  // the build machine's file, when the soname is not found
    std::once_flag opened;
    void* handle = nullptr;

    void* Symbol(const char* name) {
        std::call_once(opened, [this] {
            handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
            if (!handle && path && *path) handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        });
        return handle ? dlsym(handle, name) : nullptr;
    }
    int Missing(const char* name) const { return SDL_SetError("%s is not available (%s)", soname, name); }
};

LazyLibrary& Mixer() {
    static LazyLibrary lib{TANKFALL_SDL_MIXER_SONAME, TANKFALL_SDL_MIXER_PATH, {}, nullptr};
    return lib;
}

LazyLibrary& Image() {
    static LazyLibrary lib{TANKFALL_SDL_IMAGE_SONAME, TANKFALL_SDL_IMAGE_PATH, {}, nullptr};
    return lib;
}

template <typename F>
F Lookup(LazyLibrary& lib, const char* name) {
    return reinterpret_cast<F>(lib.Symbol(name));
}

}  // namespace

// One forwarder per function: looked up on the first call, `fail` without the library.
#define TANKFALL_FORWARD(lib, ret, name, params, args, fail)                \
    extern "C" ret SDLCALL name params {                                    \
        using Fn = ret(SDLCALL*) params;                                    \
        static Fn fn = Lookup<Fn>(lib(), #name);                            \
        if (!fn) {                                                          \
            lib().Missing(#name);                                           \
            return fail;                                                    \
        }                                                                   \
        return fn args;                                                     \
    }
#define TANKFALL_FORWARD_VOID(lib, name, params, args) \
    extern "C" void SDLCALL name params {              \
        using Fn = void(SDLCALL*) params;              \
        static Fn fn = Lookup<Fn>(lib(), #name);       \
        if (fn)                                        \
            fn args;                                   \
        else                                           \
            lib().Missing(#name);                      \
    }

TANKFALL_FORWARD(Mixer, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),
                 (frequency, format, channels, chunksize), -1)
TANKFALL_FORWARD_VOID(Mixer, Mix_CloseAudio, (void), ())
TANKFALL_FORWARD(Mixer, int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels),
                 (frequency, format, channels), 0)
TANKFALL_FORWARD(Mixer, int, Mix_AllocateChannels, (int numchans), (numchans), 0)
TANKFALL_FORWARD(Mixer, Mix_Chunk*, Mix_LoadWAV, (const char* file), (file), nullptr)
TANKFALL_FORWARD_VOID(Mixer, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
TANKFALL_FORWARD(Mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops), -1)
TANKFALL_FORWARD(Mixer, int, Mix_HaltChannel, (int channel), (channel), 0)
TANKFALL_FORWARD(Mixer, int, Mix_Playing, (int channel), (channel), 0)
TANKFALL_FORWARD(Mixer, int, Mix_Volume, (int channel, int volume), (channel, volume), 0)
TANKFALL_FORWARD(Mixer, Mix_Chunk*, Mix_GetChunk, (int channel), (channel), nullptr)
TANKFALL_FORWARD(Mixer, Mix_Music*, Mix_LoadMUS, (const char* file), (file), nullptr)
TANKFALL_FORWARD_VOID(Mixer, Mix_FreeMusic, (Mix_Music * music), (music))
TANKFALL_FORWARD(Mixer, int, Mix_PlayMusic, (Mix_Music * music, int loops), (music, loops), -1)
TANKFALL_FORWARD(Mixer, int, Mix_HaltMusic, (void), (), 0)
TANKFALL_FORWARD(Mixer, int, Mix_PlayingMusic, (void), (), 0)
TANKFALL_FORWARD(Mixer, int, Mix_VolumeMusic, (int volume), (volume), 0)

TANKFALL_FORWARD(Image, SDL_Surface*, IMG_Load, (const char* file), (file), nullptr)
TANKFALL_FORWARD(Image, SDL_Texture*, IMG_LoadTexture, (SDL_Renderer * renderer, const char* file),
                 (renderer, file), nullptr)
TANKFALL_FORWARD(Image, int, IMG_SavePNG, (SDL_Surface * surface, const char* file), (surface, file), -1)
