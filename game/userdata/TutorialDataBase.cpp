#include "game/userdata/TutorialDataBase.h"

#include "game/core/DataKeyUtils.h"
#include "game/services/account/AccountLogin.h"
#include "game/userdata/DocumentStore.h"

namespace UserData {

namespace {
const std::string kKey = Utils::DataKeyUtils::Tutorial;
struct State {
    bool loaded = false;
    TutorialData doc;
};
State& S() {
    static State s;
    return s;
}
TutorialData& Doc() {
    if (!S().loaded) TutorialDataBase::Load();
    return S().doc;
}
}  // namespace

void TutorialDataBase::Load() {
    TutorialData doc;
    S().doc = detail::LoadStored(kKey, doc)
                  ? doc
                  : TutorialData{TutorialInGameType::FirstPlay, TutorialMainMenuType::FirstPlay};
    S().loaded = true;
}

void TutorialDataBase::Save() {
    Engine::Prefs::SetString(kKey, GetDataJson());
    if (auto* account = Account::AccountLogin::Instance()) account->SaveTutorial();
}

std::string TutorialDataBase::GetDataJson() { return ToText(Doc()); }

void TutorialDataBase::SynchronizeData(const std::string& data) {
    TutorialData doc;
    if (!detail::AcceptSynchronized(kKey, data, doc)) {
        Doc();
        return;
    }
    S().doc = doc;
    S().loaded = true;
    Save();
}

TutorialInGameType TutorialDataBase::GetTutorialInGame() { return Doc().dataInGame; }
TutorialMainMenuType TutorialDataBase::GetTutorialMainMenu() { return Doc().dataMainMenu; }
void TutorialDataBase::SetTutorialInGame(TutorialInGameType type) {
    Doc().dataInGame = type;
    Save();
}
void TutorialDataBase::SetTutorialMainMenu(TutorialMainMenuType type) {
    Doc().dataMainMenu = type;
    Save();
}
void TutorialDataBase::Unload() { S() = State{}; }

}  // namespace UserData
