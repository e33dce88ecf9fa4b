#pragma once
// How the tank's body shows its driving: it turns toward the side it drives
// to, straightens when no finger is down, and plays its moving or idle clip.

namespace Engine {
class GameObject;
}

namespace Gameplay::PlayCore {

class BodyTurn {
public:
    /// `seconds`: the time of a half swing of the turn.
    explicit BodyTurn(float seconds) : _seconds(seconds) {}
    float seconds() const { return _seconds; }

    /// The tank, now at `x`, drives toward `targetX`: the moving clip, and the
    /// turn toward that side (a turn to the other side starts over).
    void Drive(Engine::GameObject* body, float x, float targetX);
    /// No finger is down: the body turns back straight.
    void Straighten(Engine::GameObject* body);
    /// The finger lifted: the idle clip; the next turn starts over.
    void Stop(Engine::GameObject* body);

private:
    void Toward(Engine::GameObject* body, float targetZ);

    float _seconds;
    float _t = 0;
    bool _left = false;
};

}  // namespace Gameplay::PlayCore
