#include "game/userdata/DungeonDataBase.h"

#include "game/core/DataKeyUtils.h"
#include "game/userdata/DocumentStore.h"

namespace UserData {

namespace {
const std::string kKey = Utils::DataKeyUtils::Dungeon;
struct State {
    bool loaded = false;
    DungeonData doc;
};
State& S() {
    static State s;
    return s;
}
DungeonData& Doc() {
    if (!S().loaded) DungeonDataBase::Load();
    return S().doc;
}
DungeonDataConfig* FindEntry(DungeonData& d, int id) {
    for (auto& e : d.dungeonData)
        if (e.idDungeonRaid == id) return &e;
    return nullptr;
}
}  // namespace

void DungeonDataBase::Load() {
    DungeonData doc;
    S().doc = detail::LoadStored(kKey, doc) ? std::move(doc) : DungeonData{};
    S().loaded = true;
}
void DungeonDataBase::Save() { Engine::Prefs::SetString(kKey, ToText(Doc())); }

DungeonDataConfig* DungeonDataBase::GetDungeonDataConfig() {
    auto& d = Doc();
    return FindEntry(d, d.idDungeonRaid);
}
int DungeonDataBase::GetIdRaid() { return Doc().idDungeonRaid; }

void DungeonDataBase::SetTimeRaid() {
    if (DungeonDataConfig* entry = GetDungeonDataConfig()) {
        DungeonDataConfig counted = *entry;
        counted.countRaid += 1;
        SetDungeonById(counted);  // saves
        return;
    }
    Save();
}

void DungeonDataBase::SetIdDungeonRaid(int id) {
    Doc().idDungeonRaid = id;
    Save();
}
DungeonData& DungeonDataBase::GetDungeonData() { return Doc(); }
void DungeonDataBase::SetDungeonData(const DungeonData& data) {
    Doc() = data;
    Save();
}
void DungeonDataBase::SetDungeonById(const DungeonDataConfig& config) {
    DungeonDataConfig* entry = FindEntry(Doc(), config.idDungeonRaid);
    if (!entry) return;
    *entry = config;
    Save();
}
void DungeonDataBase::Unload() { S() = State{}; }

}  // namespace UserData
