#pragma once
// Shared mechanics of the document stores: reading a key's text, keeping an
// unreadable text aside, writing a document back.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/userdata/DocumentCodec.h"

namespace UserData::detail {

/// Copies `text` to "<store file>.<tag>-<UTC time>" beside the store and logs
/// one error naming the copy. Returns the copy's path ("" when it failed).
std::string KeepAside(const std::string& key, const std::string& text, const std::string& tag,
                      const std::string& reason);

/// Reads the document stored under `key` into `out`. Returns false when there is
/// none to use (nothing stored, null, or unreadable — the last kept aside).
template <class Doc>
bool LoadStored(const std::string& key, Doc& out) {
    auto text = Engine::Prefs::Get(key);
    if (!text) {
        if (Engine::Prefs::HasKey(key))
            Engine::Log::Error("Player data \"" + key + "\" exists but cannot be read; using defaults");
        return false;
    }
    std::string error;
    switch (ParseText(*text, out, error)) {
        case ParseOutcome::Ok: return true;
        case ParseOutcome::Empty: return false;
        case ParseOutcome::Broken: KeepAside(key, *text, "corrupt", error); return false;
    }
    return false;
}

/// Parses a synchronised text. On Ok stores it unchanged under `key` and
/// returns true; null or unreadable text changes nothing (unreadable text is
/// kept aside) and returns false.
template <class Doc>
bool AcceptSynchronized(const std::string& key, const std::string& data, Doc& out) {
    std::string error;
    switch (ParseText(data, out, error)) {
        case ParseOutcome::Ok: Engine::Prefs::SetString(key, data); return true;
        case ParseOutcome::Empty:
            Engine::Log::Warning("Synchronised \"" + key + "\" is empty; keeping the local document");
            return false;
        case ParseOutcome::Broken: KeepAside(key, data, "sync-corrupt", error); return false;
    }
    return false;
}

}  // namespace UserData::detail
