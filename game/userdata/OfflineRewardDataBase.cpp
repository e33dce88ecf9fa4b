/*
 * Keeps the time of the last offline-income claim in one document store, which
 * OfflineRewardStore() builds on first use and the class's methods pass their calls to.
 */
#include "game/userdata/OfflineRewardDataBase.h"

#include "game/userdata/StoreAccess.h"

namespace UserData {

// A fresh document is stamped with the moment it is made, so it is saved right after the load;
// left unsaved, a later start would stamp a later time and lose the span between.
DocumentStore<OfflineRewardData>& detail::OfflineRewardStore() {
    static DocumentStore<OfflineRewardData> store({
        .id = Document::OfflineReward,
        .fresh = [] { return OfflineRewardData{Engine::DateTime::Now()}; },
        .saveAfterLoad = true,
    });
    return store;
}

void OfflineRewardDataBase::Load() { detail::OfflineRewardStore().Load(); }
void OfflineRewardDataBase::Save() { detail::OfflineRewardStore().Save(); }
Engine::DateTime OfflineRewardDataBase::GetTimeOff() { return detail::OfflineRewardStore().Get().TimeOff; }
void OfflineRewardDataBase::SetTimeOff() {
    detail::OfflineRewardStore().Get().TimeOff = Engine::DateTime::Now();
    Save();
}
void OfflineRewardDataBase::Unload() { detail::OfflineRewardStore().Unload(); }

}  // namespace UserData
