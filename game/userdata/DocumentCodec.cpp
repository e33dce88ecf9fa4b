/*
 * Converts the stored documents to and from JSON, driven by one table of keys and member pointers
 * per record. ToText walks a document's table through WriteValue, which recurses into nested
 * records, lists and slots. FromJson walks the same tables through ReadValue, which passes down a
 * path for error messages and a context for skills that found no slot. Because both directions
 * share a table, a member added there is read and written alike, provided its type has an overload
 * of both functions. A value of the wrong shape throws DocumentError and ends the whole read.
 */
#include "game/userdata/DocumentCodec.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <tuple>

#include "game/userdata/JsonText.h"

namespace UserData {

using nlohmann::json;
using Json::Writer;

namespace {

// ---- the records' members: JSON name and field, in the order they are written ----

template <class R, class T>
struct Field {
    // Not owned: the tables point it at string literals, which live as long as the program.
    const char* key;
    T R::*member;
};
// Lets the tables write Field{"0", &SkillConfig::ID} and have both the record and the member type
// deduced from the member pointer.
template <class R, class T>
Field(const char*, T R::*) -> Field<R, T>;

/// Record<R>::fields lists R's members; every record of every document has one.
template <class R>
struct Record;

template <>
struct Record<SkillConfig> {
    // The keys are the stored format. If "1" were renamed, a level saved earlier would count as
    // missing and come back as 0.
    static constexpr std::tuple fields{Field{"0", &SkillConfig::ID}, Field{"1", &SkillConfig::Level},
                                       Field{"2", &SkillConfig::CurrentCard}};
};
template <>
struct Record<SkillData> {
    static constexpr std::tuple fields{Field{"equipped", &SkillData::SkillEquipped},
                                       Field{"collected", &SkillData::SkillCollected},
                                       Field{"lock", &SkillData::SkillLock}};
};
template <>
struct Record<StageLevel> {
    static constexpr std::tuple fields{Field{"0", &StageLevel::HighestLevel}, Field{"1", &StageLevel::CurrentLevel},
                                       Field{"2", &StageLevel::CountEndGameTimes}};
};
template <>
struct Record<ChestData> {
    // These four members go through four different overloads: integer, float, enumeration and
    // date-time.
    static constexpr std::tuple fields{Field{"0", &ChestData::Id}, Field{"1", &ChestData::TimeClaim},
                                       Field{"2", &ChestData::ChestType}, Field{"3", &ChestData::TimeOff}};
};
template <>
struct Record<ChestCollect> {
    static constexpr std::tuple fields{Field{"0", &ChestCollect::IdClicked}, Field{"1", &ChestCollect::Chest},
                                       Field{"2", &ChestCollect::MaxChest}};
};
template <>
struct Record<Currency> {
    static constexpr std::tuple fields{Field{"0", &Currency::Gem}, Field{"1", &Currency::Coin}};
};
template <>
struct Record<Experience> {
    static constexpr std::tuple fields{Field{"0", &Experience::Id}, Field{"1", &Experience::Level},
                                       Field{"2", &Experience::Exp}};
};
template <>
struct Record<TankOwnedExperience> {
    static constexpr std::tuple fields{Field{"0", &TankOwnedExperience::ChooseId},
                                       Field{"1", &TankOwnedExperience::TankExperiences}};
};
template <>
struct Record<LevelProgress> {
    static constexpr std::tuple fields{Field{"0", &LevelProgress::LevelClaimed}};
};
template <>
struct Record<DailyCheckinData> {
    static constexpr std::tuple fields{Field{"0", &DailyCheckinData::CurrentDayCount},
                                       Field{"1", &DailyCheckinData::LastDay}};
};
template <>
struct Record<DataBase> {
    // Table order decides the order of members in the written text; reading looks members up by
    // key, so stored text may have them in another order.
    static constexpr std::tuple fields{Field{"skill", &DataBase::Skill},
                                       Field{"stage", &DataBase::StageLevel},
                                       Field{"chest", &DataBase::ChestCollect},
                                       Field{"currency", &DataBase::Currency},
                                       Field{"exp", &DataBase::Experience},
                                       Field{"level_progress", &DataBase::LevelProgress},
                                       Field{"daily_checkin", &DataBase::DailyCheckinData}};
};
template <>
struct Record<SoundAndMusic> {
    static constexpr std::tuple fields{Field{"sound", &SoundAndMusic::sound}, Field{"music", &SoundAndMusic::music}};
};
template <>
struct Record<TutorialData> {
    static constexpr std::tuple fields{Field{"dataInGame", &TutorialData::dataInGame},
                                       Field{"dataMainMenu", &TutorialData::dataMainMenu}};
};
template <>
struct Record<OfflineRewardData> {
    static constexpr std::tuple fields{Field{"0", &OfflineRewardData::TimeOff}};
};
template <>
struct Record<DungeonDataConfig> {
    static constexpr std::tuple fields{Field{"0", &DungeonDataConfig::countRaid},
                                       Field{"1", &DungeonDataConfig::idDungeonRaid},
                                       Field{"2", &DungeonDataConfig::LastTime},
                                       Field{"3", &DungeonDataConfig::canPlay}};
};
template <>
struct Record<DungeonData> {
    static constexpr std::tuple fields{Field{"0", &DungeonData::dungeonData},
                                       Field{"1", &DungeonData::idDungeonRaid}};
};

// True for types that have a table. It steers overload choice: records are walked member by
// member, other types need an overload of their own.
template <class R>
concept IsRecord = requires { Record<R>::fields; };

// Serves both directions: R is deduced as const when writing and non-const when reading, and the
// const is stripped to find the table. The comma fold calls fn strictly in table order, which
// keeps the output order fixed.
template <class R, class Fn>
void ForEachField(R& record, Fn&& fn) {
    std::apply([&](const auto&... f) { (fn(f.key, record.*(f.member)), ...); },
               Record<std::remove_const_t<R>>::fields);
}

// ---- reading ----

/// What a read gathers on its way down: equipped skills beyond the three slots.
struct ReadContext {
    // Filled by the slot reader and emptied by the SkillData reader, which adds these skills to
    // the collected list.
    std::vector<SkillConfig> unslotted;
};

// Being noreturn, it lets the readers below use a value straight after a failed check without an
// else branch.
[[noreturn]] void Fail(const std::string& path, const char* what) { throw DocumentError(path + ": " + what); }

// Paths grow from an empty root, so the level of the second collected skill is reported as
// "/skill/collected/1/1".
std::string Child(const std::string& path, const char* key) { return path + "/" + key; }
std::string Child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

void RequireObject(const json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected an object");
}

/// The member's value, or nullptr when it is missing or null.
const json* Member(const json& obj, const char* key) {
    // A null member is treated like an absent one, so the field keeps the value it had before the
    // read.
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

void ReadValue(const json& v, int& out, const std::string& path) {
    if (v.is_number_integer()) {
        // Unsigned values are checked in their own type first. Read as int64_t,
        // 18446744073709551615 would turn into -1 and pass the range check below.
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
        // A whole number written with a fraction is accepted: 3.0 gives 3, while 3.5 fails. The
        // range test must come before the cast, since converting a double that does not fit an int
        // is undefined.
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
        // Values past the float range become infinities, so 1e39 reads as infinity instead of
        // failing; casting such a double directly would be undefined.
        const double d = v.get<double>();
        if (d > FLT_MAX) out = std::numeric_limits<float>::infinity();
        else if (d < -FLT_MAX) out = -std::numeric_limits<float>::infinity();
        else out = static_cast<float>(d);
        return;
    }
    // JSON has no number form for these three values, so they are accepted as strings with exactly
    // this spelling. Other strings fail, including quoted digits such as "1.5".
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN") { out = std::numeric_limits<float>::quiet_NaN(); return; }
        if (s == "Infinity") { out = std::numeric_limits<float>::infinity(); return; }
        if (s == "-Infinity") { out = -std::numeric_limits<float>::infinity(); return; }
    }
    Fail(path, "expected a number");
}

// No conversion from numbers: a stored 0 or 1 makes the document unreadable.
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
    // Going through the integer reader gives enumerations the same range checks and error messages
    // as plain ints.
    int i = 0;
    ReadValue(v, i, path);
    out = static_cast<E>(i);
}

/// A list; null elements hold nothing and are skipped.
template <class T>
void ReadValue(const json& v, std::vector<T>& out, ReadContext& ctx, const std::string& path);

/// The equipped slots; a null element is an empty slot. Only three slots
/// exist: a skill beyond them stays owned, unequipped.
void ReadValue(const json& v, SkillSlots& out, ReadContext& ctx, const std::string& path);

// Bridges to the readers that need no context, so the record and list readers can call every
// member type with the same four arguments. Records are excluded because they have their own
// overload.
template <class T>
    requires(!IsRecord<T>)
void ReadValue(const json& v, T& out, ReadContext&, const std::string& path) {
    ReadValue(v, out, path);
}

template <IsRecord R>
void ReadValue(const json& v, R& out, ReadContext& ctx, const std::string& path) {
    // Only the root has an empty path, so a document that is, say, an array reports "document:
    // expected an object".
    RequireObject(v, path.empty() ? "document" : path);
    ForEachField(out, [&](const char* key, auto& field) {
        if (const json* m = Member(v, key)) ReadValue(*m, field, ctx, Child(path, key));
    });
    // This has to wait until all members are read. "equipped" comes before "collected" in the
    // table, and the list reader clears its target, so skills appended earlier would be lost. With
    // five skills in "equipped", the fourth and fifth end up behind the collected ones. Clearing
    // the context keeps them from being added twice.
    if constexpr (std::is_same_v<R, SkillData>) {
        out.SkillCollected.insert(out.SkillCollected.end(), ctx.unslotted.begin(), ctx.unslotted.end());
        ctx.unslotted.clear();
    }
}

template <class T>
void ReadValue(const json& v, std::vector<T>& out, ReadContext& ctx, const std::string& path) {
    if (!v.is_array()) Fail(path, "expected an array");
    // A stored list replaces what the vector held; an empty array therefore leaves it empty.
    out.clear();
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].is_null()) continue;
        // Each element starts from empty values, so members missing from one element cannot
        // inherit those of the previous one.
        T item{};
        // The path uses the stored index, not the position in the result: in [a, null, b] the last
        // element is reported as 2 although it lands at 1.
        ReadValue(v[i], item, ctx, Child(path, i));
        out.push_back(std::move(item));
    }
}

void ReadValue(const json& v, SkillSlots& out, ReadContext& ctx, const std::string& path) {
    if (!v.is_array()) Fail(path, "expected an array");
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].is_null()) continue;
        SkillConfig skill;
        // Parsed before the slot check, so a malformed fourth entry still fails the document
        // rather than being dropped.
        ReadValue(v[i], skill, ctx, Child(path, i));
        if (i < out.size()) out[i] = skill;
        else ctx.unslotted.push_back(skill);
    }
}

// ---- writing ----

void WriteValue(Writer& w, int v) { w.Int(v); }
void WriteValue(Writer& w, float v) { w.Float(v); }
void WriteValue(Writer& w, bool v) { w.Bool(v); }
void WriteValue(Writer& w, const Engine::DateTime& v) { w.Date(v); }

// Writes the underlying number, the form the enumeration reader takes back, so values without a
// name survive a round trip.
template <class E>
    requires std::is_enum_v<E>
void WriteValue(Writer& w, E v) {
    w.Int(static_cast<int>(v));
}

// Declared ahead of its definition because the list and slot writers below call it for their
// elements.
template <IsRecord R>
void WriteValue(Writer& w, const R& record);

template <class T>
void WriteValue(Writer& w, const std::vector<T>& list) {
    w.BeginArray();
    for (const auto& item : list) WriteValue(w, item);
    w.EndArray();
}

void WriteValue(Writer& w, const SkillSlots& slots) {
    w.BeginArray();
    // Empty slots are written as null to hold their position: a skill in the middle slot alone
    // gives [null,{...},null], and reading puts it back in the middle.
    for (const auto& slot : slots) {
        if (slot) WriteValue(w, *slot);
        else w.Null();
    }
    w.EndArray();
}

template <IsRecord R>
void WriteValue(Writer& w, const R& record) {
    w.BeginObject();
    // Members holding empty values are written too, so the text always carries the record's full
    // set of keys.
    ForEachField(record, [&](const char* key, const auto& field) {
        w.Key(key);
        WriteValue(w, field);
    });
    w.EndObject();
}

// `reserve` is only a starting capacity that saves reallocations; a longer document still fits, as
// the string grows.
template <IsRecord Doc>
std::string Text(const Doc& doc, size_t reserve) {
    std::string out;
    out.reserve(reserve);
    Writer w(out);
    WriteValue(w, doc);
    return out;
}

// Each document gets its own context, so nothing carries over between reads. A throw partway
// leaves `doc` partly filled, which is why ParseText reads into a temporary and moves it out only
// on success.
template <IsRecord Doc>
void Read(const json& j, Doc& doc) {
    ReadContext ctx;
    ReadValue(j, doc, ctx, "");
}

}  // namespace

std::string ToText(const DataBase& doc) { return Text(doc, 1024); }
std::string ToText(const SoundAndMusic& doc) { return Text(doc, 32); }
std::string ToText(const TutorialData& doc) { return Text(doc, 40); }
std::string ToText(const OfflineRewardData& doc) { return Text(doc, 48); }
std::string ToText(const DungeonData& doc) { return Text(doc, 256); }

void FromJson(const json& j, DataBase& doc) { Read(j, doc); }
void FromJson(const json& j, SoundAndMusic& doc) { Read(j, doc); }
void FromJson(const json& j, TutorialData& doc) { Read(j, doc); }
void FromJson(const json& j, OfflineRewardData& doc) { Read(j, doc); }
void FromJson(const json& j, DungeonData& doc) { Read(j, doc); }

}  // namespace UserData
