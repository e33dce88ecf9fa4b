/*
 * Forwards the finished-battle counter's read and reset to UserDataBase, keeping no state here.
 */
#include "game/services/ads/AdsServices.h"

#include "game/userdata/UserDataBase.h"

namespace Ads::AdsServices {

int GetCountEndGameTimes() { return UserData::UserDataBase::GetCountEndGameTimes(); }
void ResetCountEndGameTimes() { UserData::UserDataBase::ResetCountEndGameTimes(); }

}  // namespace Ads::AdsServices
