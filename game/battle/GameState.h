#pragma once
#include "engine/core/GameObject.h"

namespace Manager {

/// Whether battle play runs: tanks move, recharge and fire only while it is true.
class GameState : public Engine::ComponentT<GameState> {
public:
    static inline bool IsRunning = false;

    static void StopGame() { IsRunning = false; }
    static void ResumeGame() { IsRunning = true; }

    int ExecutionOrder() const override { return -900; }
    void Awake() override { IsRunning = true; }
};

}  // namespace Manager
