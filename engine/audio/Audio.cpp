/*
 * Plays music and sound effects through SDL_mixer, and keeps the same bookkeeping when no device
 * is open. Clips, music and mute flags live in one shared state that the methods reach through
 * A(). Audio::Init comes before loading, since a clip made while the device is closed is cached
 * without samples. AudioSource loads clips through the cache and plays them on mixer channels;
 * without a device it tracks playback by the clock. Mixer calls that touch channels or chunks are
 * guarded by the `open` flag.
 */
#include "engine/audio/Audio.h"

#include <map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {
struct AudioState {
    bool open = false;
    bool silent = true;
    bool musicMuted = false, sfxMuted = false;
    Mix_Music* music = nullptr;
    // Set even when no device is open, so currentMusic() answers the same in silent runs; empty
    // means no music.
    std::string musicName;
    // The volume asked for, kept apart from the mute so that unmuting can restore it.
    float musicVolume = 1;
    long long plays = 0;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    // Paths that failed to load. Only the presence of a key counts; it keeps a bad path from being
    // searched and logged again on each Load.
    std::map<std::string, bool> missing;
};
AudioState& A() {
    static AudioState a;
    return a;
}
// Adding 0.5 rounds to the nearest step of the mixer's 0 to 128 scale: 0.7 gives 89.6, then 90.1,
// so 90.
int MixVolume(float v) { return static_cast<int>(Mathf::Clamp01(v) * MIX_MAX_VOLUME + 0.5f); }

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
#ifdef __EMSCRIPTEN__
    // The mixer at the page's audio rate: sounds are converted once as they
    // load, not resampled on the page's main thread as they play.
    if (Mix_OpenAudioDevice(44100, MIX_DEFAULT_FORMAT, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0)
        return true;
#else
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
#endif
    // Undoes the subsystem start, so that a second attempt starts afresh and picks up a changed
    // driver hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

std::string LocateSound(const std::string& path) {
    if (!Resources::IsSafeRelativePath(path)) return {};
    return Resources::Locate(path, {".wav", ".ogg"});
}
}  // namespace

// ---- AudioClip ----

AudioClip::~AudioClip() {
    // Chunks may only be freed while the mixer is open, which is why Shutdown empties the cache
    // before closing it.
    if (_chunk && A().open) Mix_FreeChunk(_chunk);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& a = A();
    if (auto it = a.clips.find(path); it != a.clips.end()) return it->second;
    if (a.missing.count(path)) return nullptr;
    std::string file = LocateSound(path);
    if (file.empty()) {
        a.missing[path] = true;
        Log::Error("Audio clip '" + path + "' was not found (tried .wav and .ogg)");
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->_name = path;
    if (a.open) {
        clip->_chunk = Mix_LoadWAV(file.c_str());
        if (!clip->_chunk) {
            a.missing[path] = true;
            Log::Error("Audio clip '" + file + "' could not be read: " + Mix_GetError());
            return nullptr;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
            int bytes = SDL_AUDIO_BITSIZE(format) / 8;
            // The mixer converts samples to the device format on loading, so the length follows
            // from the device's spec: at 44100 Hz, 2 channels and 2 bytes a sample, 352800 bytes
            // last 2 seconds.
            clip->_length = static_cast<float>(clip->_chunk->alen) / static_cast<float>(freq * channels * bytes);
        }
    }
    a.clips[path] = clip;
    return clip;
}

void AudioClip::ClearCache() {
    A().clips.clear();
    A().missing.clear();
}

int AudioClip::ReleaseUnused() {
    auto& a = A();
    auto playing = [&a](const AudioClip& clip) {
        if (!a.open || !clip._chunk) return false;
        const int channels = Mix_AllocateChannels(-1);
        // Mix_GetChunk still names the last chunk of a channel that has finished, so Mix_Playing
        // is needed too.
        for (int ch = 0; ch < channels; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == clip._chunk) return true;
        return false;
    };
    int released = 0;
    for (auto it = a.clips.begin(); it != a.clips.end();) {
        // A count of 1 means only the cache holds the clip. One-shots play without holding a
        // reference, so the channels are checked as well; freeing the chunk would cut them off.
        if (it->second.use_count() == 1 && !playing(*it->second)) {
            it = a.clips.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

// ---- Audio ----

void Audio::Init(bool silent) {
    auto& a = A();
    if (a.open) return;
    a.silent = true;
    if (silent) return;
    if (!OpenDevice()) {
        // Saved now, because the second attempt can overwrite the mixer's error text.
        std::string first = Mix_GetError();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenDevice()) {
            Log::Warning("Audio: no sound device (" + first + "); running silent");
            return;
        }
        Log::Info("Audio: no sound device (" + first + "); using the dummy driver");
    }
    // Up to 32 sounds at once; with all channels busy, Mix_PlayChannel returns -1 and the new
    // sound is dropped.
    Mix_AllocateChannels(32);
    a.open = true;
    a.silent = false;
}

void Audio::Shutdown() {
    auto& a = A();
    StopMusic();
    // Must run while `open` is still true, or the clip destructors would skip freeing their
    // chunks.
    a.clips.clear();
    a.missing.clear();
    if (a.open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    a.open = false;
    a.silent = true;
}

bool Audio::IsSilent() { return A().silent; }
bool Audio::IsOpen() { return A().open; }

void Audio::SetMusicMuted(bool muted) {
    auto& a = A();
    a.musicMuted = muted;
    // Muted music keeps running at volume 0, so unmuting continues it further on instead of
    // restarting it.
    if (a.open) Mix_VolumeMusic(muted ? 0 : MixVolume(a.musicVolume));
}
bool Audio::musicMuted() { return A().musicMuted; }
void Audio::SetSfxMuted(bool muted) { A().sfxMuted = muted; }
bool Audio::sfxMuted() { return A().sfxMuted; }

void Audio::PlayMusic(const std::string& path, bool loop, float volume) {
    auto& a = A();
    // Asking for the track that is already playing changes nothing, not even loop or volume.
    // Without a device the name alone decides.
    if (a.musicName == path && (!a.open || Mix_PlayingMusic())) return;
    StopMusic();
    std::string file = LocateSound(path);
    if (file.empty()) {
        Log::Error("Music '" + path + "' was not found (tried .wav and .ogg)");
        return;
    }
    a.musicName = path;
    a.musicVolume = volume;
    // Counted before the device check, so silent runs count plays too.
    ++a.plays;
    if (!a.open) return;
    a.music = Mix_LoadMUS(file.c_str());
    if (!a.music) {
        Log::Error("Music '" + file + "' could not be read: " + Mix_GetError());
        return;
    }
    // Set before playback starts, so a muted track is not heard for a moment.
    Mix_VolumeMusic(a.musicMuted ? 0 : MixVolume(volume));
    Mix_PlayMusic(a.music, loop ? -1 : 1);
}

void Audio::StopMusic() {
    auto& a = A();
    if (a.music) {
        Mix_HaltMusic();
        Mix_FreeMusic(a.music);
        a.music = nullptr;
    }
    a.musicName.clear();
}

const std::string& Audio::currentMusic() { return A().musicName; }
long long Audio::PlayCount() { return A().plays; }

// ---- AudioSource ----

AudioSource::AudioSource(const AudioSource& o)
    : ComponentT<AudioSource>(o),
      clipPath(o.clipPath),
      clip(o.clip),
      volume(o.volume),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      category(o.category) {}

AudioSource::~AudioSource() { Stop(); }

bool AudioSource::IsSilenced() const {
    return mute || (category == Category::Music ? Audio::musicMuted() : Audio::sfxMuted());
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::ApplyVolume() {
    if (_channel >= 0 && A().open) Mix_Volume(_channel, IsSilenced() ? 0 : MixVolume(volume));
}

// A clip already set wins over clipPath, which is loaded on the first Play only. Stopping first
// keeps the source to one channel.
void AudioSource::Play() {
    if (!clip && !clipPath.empty()) clip = AudioClip::Load(clipPath);
    if (!clip) return;
    Stop();
    ++A().plays;
    if (!A().open || !clip->chunk()) {
        _silentPlaying = true;
        _silentEnd = Time::unscaledTime() + clip->length();
        return;
    }
    _channel = Mix_PlayChannel(-1, clip->chunk(), loop ? -1 : 0);
    // A channel keeps the volume of its previous sound, so it is set anew once the channel is
    // known.
    ApplyVolume();
}

void AudioSource::Stop() {
    _silentPlaying = false;
    // The mixer reuses channels once a sound ends; comparing chunks avoids halting a different
    // clip that now plays there.
    if (_channel >= 0 && A().open && clip && Mix_GetChunk(_channel) == clip->chunk()) Mix_HaltChannel(_channel);
    _channel = -1;
}

void AudioSource::PlayOneShot(const std::string& path, float volumeScale) { PlayOneShot(AudioClip::Load(path), volumeScale); }

// The channel is not remembered, so Stop does not end a one-shot and isPlaying ignores it. Its
// volume is fixed at the start; the product is clamped, so 0.8 times 2 plays at full volume.
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c) return;
    ++A().plays;
    if (!A().open || !c->chunk() || IsSilenced()) return;
    int ch = Mix_PlayChannel(-1, c->chunk(), 0);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume * volumeScale));
}

bool AudioSource::isPlaying() const {
    // Without a device, a looping source counts as playing until Stop, others until the clip's
    // length has passed in unscaled time.
    if (_silentPlaying) return loop || Time::unscaledTime() < _silentEnd;
    return _channel >= 0 && A().open && clip && Mix_Playing(_channel) && Mix_GetChunk(_channel) == clip->chunk();
}

// Reapplied each update so that changes to volume or mute reach a sound that is already playing.
void AudioSource::Update() { ApplyVolume(); }
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine
