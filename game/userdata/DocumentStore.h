#pragma once
// The mechanics every document store shares: one live copy loaded on first
// use, written back whole after each change, events for pages and the cloud,
// and the rules for stored text that cannot be used.
#include <string>
#include <utility>

#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "game/userdata/DocumentCodec.h"
#include "game/userdata/StoreEvents.h"

namespace UserData {

namespace detail {
/// How a stored document turned out when read.
enum class Stored { None, Found, Blocked };

/// Logs that the document under `key` exists but cannot be read.
void ReportUnreadable(const std::string& key, const std::string& error);
/// Moves a stored text that does not parse aside (a rename: it needs no free
/// space) and logs one error naming the new place. False when it could not be
/// moved; then it must not be written over.
bool MoveAside(const std::string& key, const std::string& reason);
/// Writes a copy of a synchronised text that does not parse beside the store.
void KeepCopy(const std::string& key, const std::string& text, const std::string& reason);
/// Logs that a save was refused because the stored document cannot be read.
void ReportRefusedSave(const std::string& key);
void ReportReadableAgain(const std::string& key);
/// True while a frame runs with saves put off to its end (Stores::SaveAtFrameEnd).
bool SavesDeferred();
}  // namespace detail

/// One document's store. `Doc` needs ToText and ParseText (DocumentCodec.h).
///
/// A stored document that exists but cannot be read (no permission, an I/O
/// error, a folder in its place, a broken text that cannot be moved aside)
/// blocks the store: play goes on with the new-player document and nothing is
/// written under the key until a later save finds it readable again; then the
/// stored document is taken back and the changes made meanwhile are dropped.
template <class Doc>
class DocumentStore {
public:
    struct Setup {
        Document id = Document::Data;
        /// The document used when nothing (or null) is stored.
        Doc (*fresh)() = [] { return Doc{}; };
        /// Write the document once when it is first loaded, so its key exists.
        bool saveAfterLoad = false;
    };

    explicit DocumentStore(Setup setup) : _setup(setup), _key(KeyOf(setup.id)) {}

    /// The live document, loaded on first use.
    Doc& Get() {
        if (!_loaded) Load();
        return _doc;
    }

    /// Reads the stored document, or takes the fresh one. Writes nothing
    /// unless the store is set to save after loading.
    void Load() {
        Doc doc;
        const detail::Stored found = Read(doc);
        _doc = found == detail::Stored::Found ? std::move(doc) : _setup.fresh();
        _blocked = found == detail::Stored::Blocked;
        _loaded = true;
        if (_setup.saveAfterLoad) Save();
    }

    /// The live document changed: tells the pages, writes it, tells the cloud.
    /// Within a frame that saves at its end, the write waits for Flush(), so
    /// several changes in one frame are written (and uploaded) once.
    void Save() {
        Get();
        StoreEvents::Changed().Invoke(_setup.id);
        if (detail::SavesDeferred()) _pending = true;
        else Write();
    }

    /// Writes a change that is waiting for the end of the frame.
    void Flush() {
        if (!_pending) return;
        _pending = false;
        Write();
    }

    std::string Text() { return ToText(Get()); }

    /// Takes a copy from elsewhere (the cloud): stores `data` as given, then the
    /// re-serialised form. Null or unreadable text changes nothing.
    void Synchronize(const std::string& data) {
        Get();
        Doc doc;
        std::string error;
        switch (ParseText(data, doc, error)) {
            case ParseOutcome::Ok:
                if (!_blocked) Engine::Prefs::SetString(_key, data);
                _doc = std::move(doc);
                Save();
                return;
            case ParseOutcome::Empty:
                Engine::Log::Warning("Synchronised \"" + _key + "\" is empty; keeping the local document");
                return;
            case ParseOutcome::Broken: detail::KeepCopy(_key, data, error); return;
        }
    }

    /// Checks the stored entry without loading it, so that one that cannot be
    /// read is reported at start rather than at first use.
    void Probe() {
        if (_loaded || _reported) return;
        const auto r = Engine::Prefs::Read(_key);
        if (r.status == Engine::Prefs::ReadResult::Status::Unreadable) Unreadable(r.error);
    }

    /// Forgets everything, so the next use loads again (tests, tools).
    void Unload() {
        _doc = Doc{};
        _loaded = _blocked = _reported = _refusalReported = _pending = false;
    }

    bool blocked() const { return _blocked; }

private:
    detail::Stored Read(Doc& out) {
        using Status = Engine::Prefs::ReadResult::Status;
        const auto r = Engine::Prefs::Read(_key);
        if (r.status == Status::Missing) return detail::Stored::None;
        if (r.status == Status::Unreadable) {
            Unreadable(r.error);
            return detail::Stored::Blocked;
        }
        std::string error;
        switch (ParseText(r.text, out, error)) {
            case ParseOutcome::Ok: return detail::Stored::Found;
            case ParseOutcome::Empty: return detail::Stored::None;
            case ParseOutcome::Broken: break;
        }
        return detail::MoveAside(_key, error) ? detail::Stored::None : detail::Stored::Blocked;
    }

    void Unreadable(const std::string& error) {
        if (_reported) return;
        _reported = true;
        detail::ReportUnreadable(_key, error);
    }

    void Write() {
        if (_blocked && !Unblock()) return;
        const std::string text = ToText(_doc);
        StoreEvents::Saving().Invoke(_setup.id, text);
        // Saved (the cloud upload listens) only once the text is durable.
        Engine::Prefs::SetStringThen(_key, text, [id = _setup.id, text](bool ok) {
            if (ok) StoreEvents::Saved().Invoke(id, text);
        });
    }

    /// A blocked store reads its key again. True when writing is safe now.
    bool Unblock() {
        Doc doc;
        switch (Read(doc)) {
            case detail::Stored::Blocked:
                if (!_refusalReported) detail::ReportRefusedSave(_key);
                _refusalReported = true;
                return false;
            case detail::Stored::None: _blocked = _refusalReported = false; return true;
            case detail::Stored::Found: break;
        }
        _blocked = _refusalReported = false;
        _doc = std::move(doc);
        detail::ReportReadableAgain(_key);
        StoreEvents::Changed().Invoke(_setup.id);
        return false;  // what is stored is what is live
    }

    Setup _setup;
    std::string _key;
    Doc _doc{};
    bool _loaded = false;
    bool _blocked = false;
    bool _reported = false;
    bool _refusalReported = false;
    bool _pending = false;
};

}  // namespace UserData
