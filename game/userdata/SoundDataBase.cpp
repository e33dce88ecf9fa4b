/*
 * Keeps the sound and music switches in one document store; a setter changes the live document
 * first and then saves it, so readers see the new value at once.
 */
#include "game/userdata/SoundDataBase.h"

#include "game/userdata/StoreAccess.h"

namespace UserData {

// A fresh document names both switches explicitly, because a default SoundAndMusic has them off.
DocumentStore<SoundAndMusic>& detail::SoundStore() {
    static DocumentStore<SoundAndMusic> store({.id = Document::Sound, .fresh = [] { return SoundAndMusic{true, true}; }});
    return store;
}

namespace {
SoundAndMusic& Doc() { return detail::SoundStore().Get(); }
}  // namespace

void SoundDataBase::Load() { detail::SoundStore().Load(); }
void SoundDataBase::Save() { detail::SoundStore().Save(); }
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
void SoundDataBase::Unload() { detail::SoundStore().Unload(); }

}  // namespace UserData
