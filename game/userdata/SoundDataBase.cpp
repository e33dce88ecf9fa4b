#include "game/userdata/SoundDataBase.h"

#include "game/core/DataKeyUtils.h"
#include "game/userdata/DocumentStore.h"

namespace UserData {

namespace {
const std::string kKey = Utils::DataKeyUtils::Sound;
struct State {
    bool loaded = false;
    SoundAndMusic doc;
};
State& S() {
    static State s;
    return s;
}
SoundAndMusic& Doc() {
    if (!S().loaded) SoundDataBase::Load();
    return S().doc;
}
}  // namespace

void SoundDataBase::Load() {
    SoundAndMusic doc;
    S().doc = detail::LoadStored(kKey, doc) ? doc : SoundAndMusic{true, true};
    S().loaded = true;
}
void SoundDataBase::Save() { Engine::Prefs::SetString(kKey, ToText(Doc())); }
bool SoundDataBase::GetSound() { return Doc().sound; }
bool SoundDataBase::GetMusic() { return Doc().music; }
void SoundDataBase::SetSound(bool sound) {
    Doc().sound = sound;
    Save();
}
void SoundDataBase::SetMusic(bool music) {
    Doc().music = music;
    Save();
}
void SoundDataBase::Unload() { S() = State{}; }

}  // namespace UserData
