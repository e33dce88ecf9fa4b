#include "game/services/account/AccountLogin.h"

namespace Account {

AccountLogin* AccountLogin::Instance() { return nullptr; }
void AccountLogin::SaveBaseData() {}
void AccountLogin::SaveTutorial() {}

}  // namespace Account
