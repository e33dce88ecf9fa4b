// SDL_mixer and SDL_image are opened on their first call, not at start-up:
// the program does not link them, and the functions the engine uses are
// defined here, each forwarding to the library's own (looked up once). A
// headless run that plays no sound and reads no image never loads them or
// the few dozen codec libraries they pull in. When a library cannot be
// opened, its functions fail the way the library reports failures (null,
// -1, 0) with an SDL error saying so.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include "engine/platform/LazyLibrary.h"

namespace {

using Engine::Platform::LazyLibrary;

LazyLibrary& Mixer() {
    static LazyLibrary lib{TANKFALL_SDL_MIXER_SONAME, TANKFALL_SDL_MIXER_PATH};
    return lib;
}

LazyLibrary& Image() {
    static LazyLibrary lib{TANKFALL_SDL_IMAGE_SONAME, TANKFALL_SDL_IMAGE_PATH};
    return lib;
}

}  // namespace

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
