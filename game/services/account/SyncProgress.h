#pragma once
// Which of two copies of a mirrored document to keep when the cloud refuses an
// upload as stale: the save document with more progress (highest stage, then
// the tanks' levels, then their experience), then the newer save; the
// tutorial document by the newer save. A copy that does not parse loses.
#include <cstdint>
#include <string>

#include "game/userdata/StoreEvents.h"

namespace Account {

struct SyncCopy {
    std::string text;
    /// When it was saved, ms since the epoch (0: unknown).
    int64_t savedAt = 0;
};

/// True when `local` is the copy to keep over `cloud` (on a full tie the local one).
bool KeepLocal(UserData::Document doc, const SyncCopy& local, const SyncCopy& cloud);

}  // namespace Account
