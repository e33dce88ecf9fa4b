/*
 * Keeps the player's step on the two tutorial tracks in one stored document. Getters and setters
 * work on the store's live copy, and each setter saves at once. The JSON text and the
 * synchronising call pass straight to the store.
 */
#include "game/userdata/TutorialDataBase.h"

#include "game/userdata/StoreAccess.h"

namespace UserData {

DocumentStore<TutorialData>& detail::TutorialStore() {
    // Fresh progress starts both tracks at FirstPlay, not at the None a default-constructed
    // TutorialData holds.
    static DocumentStore<TutorialData> store({
        .id = Document::Tutorial,
        .fresh = [] { return TutorialData{TutorialInGameType::FirstPlay, TutorialMainMenuType::FirstPlay}; },
    });
    return store;
}

namespace {
TutorialData& TutorialDoc() { return detail::TutorialStore().Get(); }
}  // namespace

void TutorialDataBase::Load() { detail::TutorialStore().Load(); }
void TutorialDataBase::Save() { detail::TutorialStore().Save(); }
std::string TutorialDataBase::GetDataJson() { return detail::TutorialStore().Text(); }
void TutorialDataBase::SynchronizeData(const std::string& data) { detail::TutorialStore().Synchronize(data); }

TutorialInGameType TutorialDataBase::GetTutorialInGame() { return TutorialDoc().dataInGame; }
TutorialMainMenuType TutorialDataBase::GetTutorialMainMenu() { return TutorialDoc().dataMainMenu; }
// The step is stored as given, with no check of order, so a caller can also move the track back.
void TutorialDataBase::SetTutorialInGame(TutorialInGameType type) {
    TutorialDoc().dataInGame = type;
    Save();
}
void TutorialDataBase::SetTutorialMainMenu(TutorialMainMenuType type) {
    TutorialDoc().dataMainMenu = type;
    Save();
}
void TutorialDataBase::Unload() { detail::TutorialStore().Unload(); }

}  // namespace UserData
