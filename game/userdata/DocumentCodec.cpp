#include "game/userdata/DocumentCodec.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "game/userdata/JsonText.h"

namespace UserData {

using nlohmann::json;
using Json::Writer;

namespace {

// ---- reading ----

[[noreturn]] void Fail(const std::string& path, const char* what) { throw DocumentError(path + ": " + what); }

std::string Child(const std::string& path, const char* key) { return path + "/" + key; }
std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

void RequireObject(const json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected an object");
}

/// The member's value, or nullptr when it is missing or null.
const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

void ReadValue(const json& v, int& out, const std::string& path) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
                Fail(path, "integer out of range");
            out = static_cast<int>(v.get<uint64_t>());
            return;
        }
        const int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            Fail(path, "integer out of range");
        out = static_cast<int>(i);
        return;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            Fail(path, "expected an integer");
        out = static_cast<int>(d);
        return;
    }
    Fail(path, "expected an integer");
}

void ReadValue(const json& v, float& out, const std::string& path) {
    if (v.is_number()) {
        const double d = v.get<double>();
        if (d > FLT_MAX) out = std::numeric_limits<float>::infinity();
        else if (d < -FLT_MAX) out = -std::numeric_limits<float>::infinity();
        else out = static_cast<float>(d);
        return;
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN") { out = std::numeric_limits<float>::quiet_NaN(); return; }
        if (s == "Infinity") { out = std::numeric_limits<float>::infinity(); return; }
        if (s == "-Infinity") { out = -std::numeric_limits<float>::infinity(); return; }
    }
    Fail(path, "expected a number");
}

void ReadValue(const json& v, bool& out, const std::string& path) {
    if (!v.is_boolean()) Fail(path, "expected true or false");
    out = v.get<bool>();
}

void ReadValue(const json& v, Engine::DateTime& out, const std::string& path) {
    if (!v.is_string()) Fail(path, "expected a date-time string");
    auto d = Json::ParseDateTime(v.get_ref<const std::string&>());
    if (!d) Fail(path, "unreadable date-time");
    out = *d;
}

// Enumerations are stored as their integers; values this build does not name are kept.
template <class E>
    requires std::is_enum_v<E>
void ReadValue(const json& v, E& out, const std::string& path) {
    int i = 0;
    ReadValue(v, i, path);
    out = static_cast<E>(i);
}

void ReadValue(const json& v, SkillConfig& out, const std::string& path);
void ReadValue(const json& v, ChestData& out, const std::string& path);
void ReadValue(const json& v, Experience& out, const std::string& path);
void ReadValue(const json& v, DungeonDataConfig& out, const std::string& path);
void ReadValue(const json& v, SkillData& out, const std::string& path);
void ReadValue(const json& v, StageLevel& out, const std::string& path);
void ReadValue(const json& v, ChestCollect& out, const std::string& path);
void ReadValue(const json& v, Currency& out, const std::string& path);
void ReadValue(const json& v, TankOwnedExperience& out, const std::string& path);
void ReadValue(const json& v, LevelProgress& out, const std::string& path);
void ReadValue(const json& v, DailyCheckinData& out, const std::string& path);

/// A list; null elements hold nothing and are skipped.
template <class T>
void ReadValue(const json& v, std::vector<T>& out, const std::string& path) {
    if (!v.is_array()) Fail(path, "expected an array");
    out.clear();
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].is_null()) continue;
        T item{};
        ReadValue(v[i], item, Child(path, i));
        out.push_back(std::move(item));
    }
}

template <class T>
void Read(const json& obj, const char* key, T& out, const std::string& path) {
    if (const json* v = Member(obj, key)) ReadValue(*v, out, Child(path, key));
}

void ReadValue(const json& v, SkillConfig& out, const std::string& path) {
    RequireObject(v, path);
    Read(v, "0", out.ID, path);
    Read(v, "1", out.Level, path);
    Read(v, "2", out.CurrentCard, path);
}

void ReadValue(const json& v, SkillData& out, const std::string& path) {
    RequireObject(v, path);
    Read(v, "collected", out.SkillCollected, path);
    Read(v, "lock", out.SkillLock, path);
    if (const json* eq = Member(v, "equipped")) {
        const std::string p = Child(path, "equipped");
        if (!eq->is_array()) Fail(p, "expected an array");
        for (size_t i = 0; i < eq->size(); ++i) {
            if ((*eq)[i].is_null()) continue;
            SkillConfig skill;
            ReadValue((*eq)[i], skill, Child(p, i));
            if (i < out.SkillEquipped.size()) {
                out.SkillEquipped[i] = skill;
            } else {
                // Only three slots exist: a skill beyond them stays owned, unequipped.
                out.SkillCollected.push_back(skill);
            }
        }
    }
}

void ReadValue(const json& v, StageLevel& out, const std::string& path) {
    RequireObject(v, path);
    Read(v, "0", out.HighestLevel, path);
    Read(v, "1", out.CurrentLevel, path);
    Read(v, "2", out.CountEndGameTimes, path);
}

void ReadValue(const json& v, ChestData& out, const std::string& path) {
    RequireObject(v, path);
    Read(v, "0", out.Id, path);
    Read(v, "1", out.TimeClaim, path);
    Read(v, "2", out.ChestType, path);
    Read(v, "3", out.TimeOff, path);
}

void ReadValue(const json& v, ChestCollect& out, const std::string& path) {
    RequireObject(v, path);
    Read(v, "0", out.IdClicked, path);
    Read(v, "1", out.Chest, path);
    Read(v, "2", out.MaxChest, path);
}

void ReadValue(const json& v, Currency& out, const std::string& path) {
    RequireObject(v, path);
    Read(v, "0", out.Gem, path);
    Read(v, "1", out.Coin, path);
}

void ReadValue(const json& v, Experience& out, const std::string& path) {
    RequireObject(v, path);
    Read(v, "0", out.Id, path);
    Read(v, "1", out.Level, path);
    Read(v, "2", out.Exp, path);
}

void ReadValue(const json& v, TankOwnedExperience& out, const std::string& path) {
    RequireObject(v, path);
    Read(v, "0", out.ChooseId, path);
    Read(v, "1", out.TankExperiences, path);
}

void ReadValue(const json& v, LevelProgress& out, const std::string& path) {
    RequireObject(v, path);
    Read(v, "0", out.LevelClaimed, path);
}

void ReadValue(const json& v, DailyCheckinData& out, const std::string& path) {
    RequireObject(v, path);
    Read(v, "0", out.CurrentDayCount, path);
    Read(v, "1", out.LastDay, path);
}

void ReadValue(const json& v, DungeonDataConfig& out, const std::string& path) {
    RequireObject(v, path);
    Read(v, "0", out.countRaid, path);
    Read(v, "1", out.idDungeonRaid, path);
    Read(v, "2", out.LastTime, path);
    Read(v, "3", out.canPlay, path);
}

// ---- writing ----

void Write(Writer& w, const SkillConfig& s) {
    w.BeginObject().Key("0").Int(s.ID).Key("1").Int(s.Level).Key("2").Int(s.CurrentCard).EndObject();
}

void Write(Writer& w, const std::vector<SkillConfig>& list) {
    w.BeginArray();
    for (const auto& s : list) Write(w, s);
    w.EndArray();
}

void Write(Writer& w, const SkillData& s) {
    w.BeginObject().Key("equipped").BeginArray();
    for (const auto& slot : s.SkillEquipped) {
        if (slot) Write(w, *slot);
        else w.Null();
    }
    w.EndArray();
    w.Key("collected");
    Write(w, s.SkillCollected);
    w.Key("lock");
    Write(w, s.SkillLock);
    w.EndObject();
}

void Write(Writer& w, const ChestData& c) {
    w.BeginObject()
        .Key("0").Int(c.Id)
        .Key("1").Float(c.TimeClaim)
        .Key("2").Int(static_cast<int>(c.ChestType))
        .Key("3").Date(c.TimeOff)
        .EndObject();
}

}  // namespace

std::string ToText(const DataBase& doc) {
    std::string out;
    out.reserve(1024);
    Writer w(out);
    w.BeginObject().Key("skill");
    Write(w, doc.Skill);
    const auto& st = doc.StageLevel;
    w.Key("stage").BeginObject()
        .Key("0").Int(st.HighestLevel).Key("1").Int(st.CurrentLevel).Key("2").Int(st.CountEndGameTimes)
        .EndObject();
    w.Key("chest").BeginObject().Key("0").Int(doc.ChestCollect.IdClicked).Key("1").BeginArray();
    for (const auto& c : doc.ChestCollect.Chest) Write(w, c);
    w.EndArray().Key("2").Int(doc.ChestCollect.MaxChest).EndObject();
    w.Key("currency").BeginObject().Key("0").Int(doc.Currency.Gem).Key("1").Int(doc.Currency.Coin).EndObject();
    w.Key("exp").BeginObject().Key("0").Int(doc.Experience.ChooseId).Key("1").BeginArray();
    for (const auto& e : doc.Experience.TankExperiences)
        w.BeginObject().Key("0").Int(e.Id).Key("1").Int(e.Level).Key("2").Int(e.Exp).EndObject();
    w.EndArray().EndObject();
    w.Key("level_progress").BeginObject().Key("0").BeginArray();
    for (int level : doc.LevelProgress.LevelClaimed) w.Int(level);
    w.EndArray().EndObject();
    w.Key("daily_checkin").BeginObject()
        .Key("0").Int(doc.DailyCheckinData.CurrentDayCount)
        .Key("1").Date(doc.DailyCheckinData.LastDay)
        .EndObject();
    w.EndObject();
    return out;
}

std::string ToText(const SoundAndMusic& doc) {
    std::string out;
    Writer(out).BeginObject().Key("sound").Bool(doc.sound).Key("music").Bool(doc.music).EndObject();
    return out;
}

std::string ToText(const TutorialData& doc) {
    std::string out;
    Writer(out).BeginObject()
        .Key("dataInGame").Int(static_cast<int>(doc.dataInGame))
        .Key("dataMainMenu").Int(static_cast<int>(doc.dataMainMenu))
        .EndObject();
    return out;
}

std::string ToText(const OfflineRewardData& doc) {
    std::string out;
    Writer(out).BeginObject().Key("0").Date(doc.TimeOff).EndObject();
    return out;
}

std::string ToText(const DungeonData& doc) {
    std::string out;
    Writer w(out);
    w.BeginObject().Key("0").BeginArray();
    for (const auto& e : doc.dungeonData)
        w.BeginObject()
            .Key("0").Int(e.countRaid)
            .Key("1").Int(e.idDungeonRaid)
            .Key("2").Date(e.LastTime)
            .Key("3").Bool(e.canPlay)
            .EndObject();
    w.EndArray().Key("1").Int(doc.idDungeonRaid).EndObject();
    return out;
}

void FromJson(const json& j, DataBase& doc) {
    const std::string root;
    RequireObject(j, "document");
    Read(j, "skill", doc.Skill, root);
    Read(j, "stage", doc.StageLevel, root);
    Read(j, "chest", doc.ChestCollect, root);
    Read(j, "currency", doc.Currency, root);
    Read(j, "exp", doc.Experience, root);
    Read(j, "level_progress", doc.LevelProgress, root);
    Read(j, "daily_checkin", doc.DailyCheckinData, root);
}

void FromJson(const json& j, SoundAndMusic& doc) {
    RequireObject(j, "document");
    Read(j, "sound", doc.sound, "");
    Read(j, "music", doc.music, "");
}

void FromJson(const json& j, TutorialData& doc) {
    RequireObject(j, "document");
    Read(j, "dataInGame", doc.dataInGame, "");
    Read(j, "dataMainMenu", doc.dataMainMenu, "");
}

void FromJson(const json& j, OfflineRewardData& doc) {
    RequireObject(j, "document");
    Read(j, "0", doc.TimeOff, "");
}

void FromJson(const json& j, DungeonData& doc) {
    RequireObject(j, "document");
    Read(j, "0", doc.dungeonData, "");
    Read(j, "1", doc.idDungeonRaid, "");
}

}  // namespace UserData
