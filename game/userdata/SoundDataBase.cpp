/*
 * Keeps the two sound switches in one stored document. Getters read the store's live copy; each
 * setter changes one switch and saves the whole document.
 */
#include "game/userdata/SoundDataBase.h"

#include "game/userdata/StoreAccess.h"

namespace UserData {

DocumentStore<SoundAndMusic>& detail::SoundStore() {
    // A fresh document has both switches on, whereas a default-constructed SoundAndMusic has both
    // off.
    static DocumentStore<SoundAndMusic> store({.id = Document::Sound, .fresh = [] { return SoundAndMusic{true, true}; }});
    return store;
}

namespace {
SoundAndMusic& SoundDoc() { return detail::SoundStore().Get(); }
}  // namespace

void SoundDataBase::Load() { detail::SoundStore().Load(); }
void SoundDataBase::Save() { detail::SoundStore().Save(); }
bool SoundDataBase::GetSound() { return SoundDoc().sound; }
bool SoundDataBase::GetMusic() { return SoundDoc().music; }
void SoundDataBase::SetSound(bool sound) {
    SoundDoc().sound = sound;
    Save();
}
void SoundDataBase::SetMusic(bool music) {
    SoundDoc().music = music;
    Save();
}
void SoundDataBase::Unload() { detail::SoundStore().Unload(); }

}  // namespace UserData
