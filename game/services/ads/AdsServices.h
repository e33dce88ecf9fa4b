#pragma once

// The adverts' links to the save data (the finished-battle counter).
namespace Ads::AdsServices {

int GetCountEndGameTimes();
void ResetCountEndGameTimes();

}  // namespace Ads::AdsServices
