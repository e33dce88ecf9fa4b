#pragma once
// All document stores at once: start-up checks and resets.

namespace Engine {
class World;
}

namespace UserData::Stores {

/// At start: removes temporary files of killed writers and reports, once,
/// every stored document that exists but cannot be read.
void Open();
/// From now on, changes made during a frame of `world` are written once at
/// the end of the frame, and at once before a scene change; changes outside
/// a frame (pause, focus loss, quit, tools) are written at once.
void SaveAtFrameEnd(Engine::World& world);
/// Writes every change still waiting for the end of the frame.
void Flush();
/// Forgets every live document, so the next use loads again (tests, tools).
void UnloadAll();

}  // namespace UserData::Stores
