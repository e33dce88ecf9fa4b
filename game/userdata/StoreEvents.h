#pragma once
// What the document stores tell the rest of the game. Pages subscribe to
// Changed() to refresh; the cloud upload listens to Saved().
#include <string>

#include "engine/core/Event.h"

namespace UserData {

/// The stored documents, one per key of the preference store.
enum class Document { Data, Sound, Tutorial, Dungeon, OfflineReward };

/// The key a document is stored under ("database", "sound", ...).
const char* KeyOf(Document doc);

/// Events every store raises; handlers run on the main thread in subscription order.
struct StoreEvents {
    /// The live document changed (an operation, a synchronised copy, a copy
    /// re-read after an error). Raised at once, before the write; a page that
    /// rebuilds on it may see several in one frame.
    static Engine::Event<Document>& Changed();
    /// `text` is about to be written under the document's key: whatever must
    /// be on disk before the document (the cloud's "not yet uploaded" mark) is
    /// written here.
    static Engine::Event<Document, const std::string&>& Saving();
    /// `text` was written under the document's key. Not raised when the write
    /// failed or was refused.
    static Engine::Event<Document, const std::string&>& Saved();
};

}  // namespace UserData
