// The seven-day check-in.
#include "game/userdata/Counters.h"
#include "game/userdata/UserDataBase.h"
#include "game/userdata/UserDataBaseAccess.h"

namespace UserData {

using detail::Doc;

DailyCheckinData& UserDataBase::GetDailyData() { return Doc().DailyCheckinData; }
Engine::DateTime UserDataBase::GetLastDay() { return Doc().DailyCheckinData.LastDay; }
// Stamps the day and moves the count on together, so one call stands for one check-in: day 1
// becomes day 2. It does not wrap; starting over takes SetLoopAgain.
void UserDataBase::SetLastDay() {
    auto& daily = Doc().DailyCheckinData;
    daily.LastDay = Engine::DateTime::UtcNow();
    daily.CurrentDayCount = AddClamped(daily.CurrentDayCount, 1, "Check-in day");
    Save();
}
// Stamps the day as well, so the restart itself counts as the latest check-in.
void UserDataBase::SetLoopAgain() {
    auto& daily = Doc().DailyCheckinData;
    daily.LastDay = Engine::DateTime::UtcNow();
    daily.CurrentDayCount = 1;
    Save();
}

}  // namespace UserData
