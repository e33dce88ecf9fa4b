#include "game/ui/mainmenu/checkin/DailyCheckinRules.h"

#include "game/userdata/UserDataBase.h"

namespace Ui::CheckIn {

DailyCheckinState EvaluateDaily(const UserData::DailyCheckinData& data, Engine::DateTime now) {
    DailyCheckinState s;
    // Both dates on the player's own calendar: comparing the stored UTC date
    // with the local one would pay twice in a local day east of UTC.
    const Engine::DateTime lastDate = data.LastDay.ToLocalTime().Date();
    const Engine::DateTime today = now.Date();
    s.clockWentBack = today < lastDate;
    if (s.clockWentBack) return s;
    const int c = data.CurrentDayCount;
    if (c < 1) {  // a count no claim writes: the loop starts again
        s.claimDay = 1;
        s.notice = true;
        s.loopAgain = true;
        return s;
    }
    if (lastDate.AddDays(1) <= today) {
        s.notice = true;
        if (c <= 7) s.claimDay = c;
        else {
            s.claimDay = 1;
            s.loopAgain = true;
        }
    }
    if (c == 1) {
        s.claimDay = 1;
        s.notice = true;
    }
    return s;
}

DailyCheckinState EvaluateDaily() {
    return EvaluateDaily(UserData::UserDataBase::GetDailyData(), Engine::DateTime::Now());
}

bool IsDailyClaimWaiting() { return EvaluateDaily().notice; }

}  // namespace Ui::CheckIn
