#pragma once
// Text form of every stored document: compact JSON in fixed member order, read
// back with nlohmann/json. Members missing from a stored object keep their empty
// values; unknown members are skipped; a member of the wrong type makes the
// whole document unreadable.
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/userdata/DataBase.h"
#include "game/userdata/SmallDocuments.h"

namespace UserData {

/// A stored document that cannot be read; the message names the member.
struct DocumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ToText(const DataBase& doc);
std::string ToText(const SoundAndMusic& doc);
std::string ToText(const TutorialData& doc);
std::string ToText(const OfflineRewardData& doc);
std::string ToText(const DungeonData& doc);

/// Each throws DocumentError when `j` does not have the document's shape.
void FromJson(const nlohmann::json& j, DataBase& doc);
void FromJson(const nlohmann::json& j, SoundAndMusic& doc);
void FromJson(const nlohmann::json& j, TutorialData& doc);
void FromJson(const nlohmann::json& j, OfflineRewardData& doc);
void FromJson(const nlohmann::json& j, DungeonData& doc);

enum class ParseOutcome {
    Empty,   // no text, or the literal null
    Ok,      // `out` holds the document
    Broken,  // not JSON, or JSON of the wrong shape; `error` says why
};

/// Parses a stored text; `out` is only changed on Ok.
template <class Doc>
ParseOutcome ParseText(std::string_view text, Doc& out, std::string& error) {
    if (text.empty()) return ParseOutcome::Empty;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return ParseOutcome::Broken;
    }
    if (j.is_null()) return ParseOutcome::Empty;
    try {
        Doc doc;
        FromJson(j, doc);
        out = std::move(doc);
        return ParseOutcome::Ok;
    } catch (const DocumentError& e) {
        error = e.what();
        return ParseOutcome::Broken;
    }
}

}  // namespace UserData
