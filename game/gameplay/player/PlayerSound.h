#pragma once
#include <map>
#include <string>

namespace Engine {
class GameObject;
}

namespace Gameplay::PlayCore {

/// The tank's audio source and its named clips.
class PlayerSound {
public:
    explicit PlayerSound(Engine::GameObject* owner);
    ~PlayerSound();

    /// Loads the sound asset `path` (e.g. "Sound/Normal") under `name`.
    void Load(const std::string& name, const std::string& path);
    bool Has(const std::string& name) const;
    void Play(const std::string& name);
    /// Clips played so far, by name (logs and tests).
    int PlayCount(const std::string& name) const;

private:
    struct Impl;
    Impl* _impl = nullptr;
    std::map<std::string, int> _plays;
};

}  // namespace Gameplay::PlayCore
