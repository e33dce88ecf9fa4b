#pragma once
// The stores' single instances, for the stores' own code.
#include "game/userdata/DataBase.h"
#include "game/userdata/DocumentStore.h"
#include "game/userdata/SmallDocuments.h"

namespace UserData::detail {

DocumentStore<DataBase>& DataStore();
DocumentStore<SoundAndMusic>& SoundStore();
DocumentStore<TutorialData>& TutorialStore();
DocumentStore<DungeonData>& DungeonStore();
DocumentStore<OfflineRewardData>& OfflineRewardStore();

}  // namespace UserData::detail
