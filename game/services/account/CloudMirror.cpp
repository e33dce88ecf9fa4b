#include "game/services/account/CloudMirror.h"

#include "game/services/account/AccountLogin.h"
#include "game/services/account/SyncMarks.h"
#include "game/userdata/StoreEvents.h"

namespace Account {

void InstallCloudMirror() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The "not in the cloud" mark goes to disk before the save it guards, so a
    // run killed between the two never lets the cloud copy win at the next sign-in.
    UserData::StoreEvents::Saving().Subscribe([](UserData::Document doc, const std::string&) {
        auto* account = AccountLogin::Instance();
        if (!account || !account->loggedIn()) return;
        if (doc != UserData::Document::Data && doc != UserData::Document::Tutorial) return;
        SyncMarks::MarkUnsent(UserData::KeyOf(doc));
        SyncMarks::SetSavedAt(UserData::KeyOf(doc), SyncMarks::NowMillis());
    });
    UserData::StoreEvents::Saved().Subscribe([](UserData::Document doc, const std::string&) {
        auto* account = AccountLogin::Instance();
        if (!account) return;
        if (doc == UserData::Document::Data) account->SaveBaseData();
        else if (doc == UserData::Document::Tutorial) account->SaveTutorial();
    });
}

}  // namespace Account
