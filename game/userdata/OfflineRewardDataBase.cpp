#include "game/userdata/OfflineRewardDataBase.h"

#include "game/core/DataKeyUtils.h"
#include "game/userdata/DocumentStore.h"

namespace UserData {

namespace {
const std::string kKey = Utils::DataKeyUtils::OfflineReward;
struct State {
    bool loaded = false;
    OfflineRewardData doc;
};
State& S() {
    static State s;
    return s;
}
OfflineRewardData& Doc() {
    if (!S().loaded) OfflineRewardDataBase::Load();
    return S().doc;
}
}  // namespace

void OfflineRewardDataBase::Load() {
    OfflineRewardData doc;
    S().doc = detail::LoadStored(kKey, doc) ? doc : OfflineRewardData{Engine::DateTime::Now()};
    S().loaded = true;
    Save();
}
void OfflineRewardDataBase::Save() { Engine::Prefs::SetString(kKey, ToText(Doc())); }
Engine::DateTime OfflineRewardDataBase::GetTimeOff() { return Doc().TimeOff; }
void OfflineRewardDataBase::SetTimeOff() {
    Doc().TimeOff = Engine::DateTime::Now();
    Save();
}
void OfflineRewardDataBase::Unload() { S() = State{}; }

}  // namespace UserData
