/*
 * Keeps the tank's loaded clips by name and plays them as one-shots on the owner's audio source.
 * Load has to come before Play, since an unknown name is ignored and not counted.
 */
#include "game/gameplay/player/PlayerSound.h"

#include <memory>

#include "engine/audio/Audio.h"

namespace Gameplay::PlayCore {

struct PlayerSound::Impl {
    Engine::GameObject* owner = nullptr;
    std::map<std::string, std::shared_ptr<Engine::AudioClip>> clips;
    // Fetched on each play and added if the owner has none, so no component pointer is kept.
    Engine::AudioSource* Source() {
        if (!owner) return nullptr;
        auto* s = owner->GetComponent<Engine::AudioSource>();
        if (!s) s = owner->AddComponent<Engine::AudioSource>();
        return s;
    }
};

PlayerSound::PlayerSound(Engine::GameObject* owner) : _impl(new Impl) { _impl->owner = owner; }
PlayerSound::~PlayerSound() { delete _impl; }

void PlayerSound::Load(const std::string& name, const std::string& path) {
    // A failed load leaves the map as it was; loading a name again replaces its clip.
    if (auto clip = Engine::AudioClip::Load(path)) _impl->clips[name] = clip;
}

bool PlayerSound::Has(const std::string& name) const { return _impl->clips.count(name) != 0; }

void PlayerSound::Play(const std::string& name) {
    auto it = _impl->clips.find(name);
    if (it == _impl->clips.end()) return;
    ++_plays[name];
    if (auto* src = _impl->Source()) src->PlayOneShot(it->second);
}

int PlayerSound::PlayCount(const std::string& name) const {
    auto it = _plays.find(name);
    return it == _plays.end() ? 0 : it->second;
}

}  // namespace Gameplay::PlayCore
