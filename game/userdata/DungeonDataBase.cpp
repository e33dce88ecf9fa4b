/*
 * Keeps the raid document: a list of records, one looked up per raid id, plus the id of the
 * selected raid. Getters hand out the store's live document or a pointer into it, and the setters
 * change that document and then save it. Counting a raid finds the selected record, raises the
 * count on a copy and passes the copy to the setter that replaces by id.
 */
#include "game/userdata/DungeonDataBase.h"

#include <climits>

#include "game/userdata/StoreAccess.h"

namespace UserData {

DocumentStore<DungeonData>& detail::DungeonStore() {
    static DocumentStore<DungeonData> store({.id = Document::Dungeon});
    return store;
}

namespace {
DungeonData& DungeonDoc() { return detail::DungeonStore().Get(); }
// The result points into the vector, so it must not be kept once the list is replaced or grows.
DungeonDataConfig* FindEntry(DungeonData& d, int id) {
    for (auto& e : d.dungeonData)
        if (e.idDungeonRaid == id) return &e;
    return nullptr;
}
}  // namespace

void DungeonDataBase::Load() { detail::DungeonStore().Load(); }
void DungeonDataBase::Save() { detail::DungeonStore().Save(); }

DungeonDataConfig* DungeonDataBase::GetDungeonDataConfig() {
    auto& d = DungeonDoc();
    return FindEntry(d, d.idDungeonRaid);
}
int DungeonDataBase::GetIdRaid() { return DungeonDoc().idDungeonRaid; }

void DungeonDataBase::SetTimeRaid() {
    if (DungeonDataConfig* entry = GetDungeonDataConfig()) {
        DungeonDataConfig counted = *entry;
        if (counted.countRaid < INT_MAX) counted.countRaid += 1;  // a stored count may be anything
        SetDungeonById(counted);  // saves
        return;
    }
    Save();
}

// The id is not checked against the list; without a matching record GetDungeonDataConfig returns
// nullptr.
void DungeonDataBase::SetIdDungeonRaid(int id) {
    DungeonDoc().idDungeonRaid = id;
    Save();
}
DungeonData& DungeonDataBase::GetDungeonData() { return DungeonDoc(); }
void DungeonDataBase::SetDungeonData(const DungeonData& data) {
    DungeonDoc() = data;
    Save();
}
void DungeonDataBase::SetDungeonById(const DungeonDataConfig& config) {
    DungeonDataConfig* entry = FindEntry(DungeonDoc(), config.idDungeonRaid);
    if (!entry) return;
    *entry = config;
    Save();
}
void DungeonDataBase::Unload() { detail::DungeonStore().Unload(); }

}  // namespace UserData
