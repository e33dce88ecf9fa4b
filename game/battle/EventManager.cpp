#include "game/battle/EventManager.h"

#include "engine/io/Log.h"

namespace Manager {
namespace {
Engine::InstanceSlot<EventManager>& Slot() {
    static Engine::InstanceSlot<EventManager> slot;
    return slot;
}
}  // namespace

EventManager* EventManager::Instance() { return Slot().Get(); }

void EventManager::Awake() {
    if (!Slot()) Slot().Set(this);
}

void EventManager::OnDestroy() { Slot().Clear(this); }

void EventManager::OnVictorGame(int exp) {
    Engine::Log::Info("victory");
    VictoryGame.Invoke(exp);
}

}  // namespace Manager
