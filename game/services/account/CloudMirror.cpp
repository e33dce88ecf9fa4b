/*
 * Forwards each local data or tutorial save to the live AccountLogin for upload, and skips it when
 * there is none. The static flag prevents a second subscription, which would upload every save
 * twice.
 */
#include "game/services/account/CloudMirror.h"

#include "game/services/account/AccountLogin.h"
#include "game/userdata/StoreEvents.h"

namespace Account {

void InstallCloudMirror() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    UserData::StoreEvents::Saved().Subscribe([](UserData::Document doc, const std::string&) {
        auto* account = AccountLogin::Instance();
        if (!account) return;
        if (doc == UserData::Document::Data) account->SaveBaseData();
        else if (doc == UserData::Document::Tutorial) account->SaveTutorial();
    });
}

}  // namespace Account
