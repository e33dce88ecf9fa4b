#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

struct Mix_Chunk;

namespace Engine {

/// A sound loaded from the resource store ("Sound/Normal" -> Sound/Normal.wav or .ogg).
class AudioClip {
public:
    ~AudioClip();
    const std::string& name() const { return _name; }
    /// Seconds (0 when unknown, e.g. in a silent run).
    float length() const { return _length; }
    Mix_Chunk* chunk() const { return _chunk; }

    /// The cached clip, or nullptr with one logged error when the asset is missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    static void ClearCache();
    /// Drops the cached clips nobody holds and no channel plays; returns how many.
    static int ReleaseUnused();

private:
    std::string _name;
    float _length = 0;
    Mix_Chunk* _chunk = nullptr;
};

/// The audio device and the global switches. Headless runs (and runs where no
/// device opens at all) are silent: every call works, nothing is heard.
class Audio {
public:
    /// Opens the device (silent = no device); falls back to SDL's dummy driver when none opens.
    static void Init(bool silent);
    static void Shutdown();
    static bool IsSilent();
    static bool IsOpen();

    static void SetMusicMuted(bool muted);
    static bool musicMuted();
    static void SetSfxMuted(bool muted);
    static bool sfxMuted();

    /// Background music by resource path (streamed); replaces the current one.
    static void PlayMusic(const std::string& path, bool loop = true, float volume = 1);
    static void StopMusic();
    static const std::string& currentMusic();

    /// Sounds started since start (tests check that calls arrive even when silent).
    static long long PlayCount();
};

/// Plays clips from an object. Music sources follow the global music switch,
/// the others the effects switch; `mute` silences this source only.
class AudioSource : public ComponentT<AudioSource> {
public:
    enum class Category { Sfx, Music };
    std::string clipPath;        // loaded on first Play when `clip` is empty
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    Category category = Category::Sfx;

    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    void Play();
    void Stop();
    void PlayOneShot(const std::string& path, float volumeScale = 1);
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
    bool isPlaying() const;
    /// Muted by itself or by its global switch.
    bool IsSilenced() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyVolume();
    int _channel = -1;
    double _silentEnd = 0;  // silent runs: when a non-looping play ends (unscaled time)
    bool _silentPlaying = false;
};

}  // namespace Engine
