/*
 * Keeps the current hub in one shared slot, which Instance reads. Awake fills the slot only when
 * it tests empty, so a second hub does not replace one still present.
 */
#include "game/battle/EventManager.h"

#include "engine/io/Log.h"

namespace Manager {
namespace {
Engine::InstanceSlot<EventManager>& EventManagerSlot() {
    static Engine::InstanceSlot<EventManager> slot;
    return slot;
}
}  // namespace

EventManager* EventManager::Instance() { return EventManagerSlot().Get(); }

void EventManager::Awake() {
    if (!EventManagerSlot()) EventManagerSlot().Set(this);
}

void EventManager::OnDestroy() { EventManagerSlot().Clear(this); }

void EventManager::OnVictorGame(int exp) {
    Engine::Log::Info("victory");
    VictoryGame.Invoke(exp);
}

}  // namespace Manager
