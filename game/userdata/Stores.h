#pragma once
// All document stores at once: start-up checks and resets.

namespace UserData::Stores {

/// At start: removes temporary files of killed writers and reports, once,
/// every stored document that exists but cannot be read.
void Open();
/// Forgets every live document, so the next use loads again (tests, tools).
void UnloadAll();

}  // namespace UserData::Stores
