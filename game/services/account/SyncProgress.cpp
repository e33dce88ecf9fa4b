/*
 * Compares two copies of a document by parsing them, ranking the progress in the save document and
 * falling back to the save times. It changes neither copy; the caller acts on the answer.
 */
#include "game/services/account/SyncProgress.h"

#include <optional>
#include <tuple>

#include "game/userdata/DocumentCodec.h"

namespace Account {

namespace {
using Progress = std::tuple<long long, long long, long long>;

std::optional<Progress> ProgressOf(const std::string& text) {
    UserData::DataBase doc;
    std::string error;
    if (UserData::ParseText(text, doc, error) != UserData::ParseOutcome::Ok) return std::nullopt;
    long long levels = 0, experience = 0;
    for (const auto& tank : doc.Experience.TankExperiences) {
        levels += tank.Level;
        experience += tank.Exp;
    }
    return Progress{doc.StageLevel.HighestLevel, levels, experience};
}

bool Parses(const std::string& text) {
    UserData::TutorialData doc;
    std::string error;
    return UserData::ParseText(text, doc, error) == UserData::ParseOutcome::Ok;
}
}  // namespace

bool KeepLocal(UserData::Document doc, const SyncCopy& local, const SyncCopy& cloud) {
    if (doc == UserData::Document::Data) {
        const auto mine = ProgressOf(local.text);
        const auto theirs = ProgressOf(cloud.text);
        // The cloud copy is checked first, so the local one is kept when neither parses.
        if (!theirs) return true;
        if (!mine) return false;
        // Tuples compare from left to right: stage 12 with 30 levels and 500 experience beats
        // stage 12 with 29 levels and 9000 experience.
        if (*mine != *theirs) return *mine > *theirs;
    } else {
        if (!Parses(cloud.text)) return true;
        if (!Parses(local.text)) return false;
    }
    return local.savedAt >= cloud.savedAt;
}

}  // namespace Account
