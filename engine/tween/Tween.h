#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace Engine {

class SpriteRenderer;
class TweenSystem;
class TweenSequence;

enum class LoopType { Restart, Yoyo };

/// A value animated over time. Made by the functions of Tweens (which start
/// it on the next tween update) and steered through the handle they return.
/// A tween linked to an object dies silently once that object is destroyed.
/// Setters return the handle so calls can be chained.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Ptr = std::shared_ptr<Tween>;
    using Callback = std::function<void()>;
    virtual ~Tween() = default;

    Ptr SetEase(Ease e);
    Ptr SetDelay(float seconds);
    /// count = -1 loops forever.
    Ptr SetLoops(int count, LoopType type = LoopType::Restart);
    /// true: advances on unscaled (real) time, so it runs while the time scale is 0.
    Ptr SetUpdate(bool unscaled);
    /// Ties the tween's life to an object (see above).
    Ptr SetLink(const GameObject* obj);
    /// false keeps the tween registered after completion (Restart needs no re-add).
    Ptr SetAutoKill(bool autoKill);
    Ptr OnStart(Callback cb);      // first time it starts playing (after the delay)
    Ptr OnPlay(Callback cb);       // each time it starts or resumes playing
    Ptr OnUpdate(Callback cb);
    Ptr OnStepComplete(Callback cb);  // each loop
    Ptr OnComplete(Callback cb);
    Ptr OnKill(Callback cb);

    void Play();
    void Pause();
    /// Back to the start values (before the delay), paused.
    void Rewind();
    /// Rewinds and plays again (re-registers a finished tween).
    void Restart(bool includeDelay = true, float changeDelayTo = -1);
    /// Jumps to the end values and completes (fires OnComplete).
    void Complete();
    /// Stops and unregisters; with complete=true first jumps to the end.
    void Kill(bool complete = false);

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return _playing && !_killed; }
    bool IsComplete() const { return _completed; }
    float Duration() const { return _duration; }
    /// Duration of all loops (-1 when infinite).
    float FullDuration() const;
    /// Seconds played, delay excluded.
    float Elapsed() const { return _position; }
    int CompletedLoops() const { return _completedLoops; }
    bool isUnscaled() const { return _unscaled; }
    const GameObject* link() const;

    /// Advances by the update's delta (the system calls this).
    void Step(float scaledDt, float unscaledDt);

protected:
    Tween() = default;
    /// Applies the state at time `t` inside one loop (0..duration; a yoyo
    /// loop running back passes the mirrored time).
    virtual void ApplyAt(float t) = 0;
    /// Captures start values the first time the tween starts.
    virtual void Capture() {}
    /// Whether the targets still exist.
    virtual bool TargetAlive() const;
    /// Moves to an absolute position in [0, full duration].
    void Goto(float position, bool fireCallbacks);
    void Register();
    void EnsureStarted();

    friend class TweenSystem;
    friend class TweenSequence;
    friend class Tweens;
    float _duration = 0;
    float _delay = 0;
    float _delayLeft = 0;
    float _position = 0;  // over all loops
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    bool _unscaled = false;
    bool _autoKill = true;
    bool _playing = true;
    bool _started = false;
    bool _completed = false;
    bool _killed = false;
    bool _registered = false;
    bool _inSequence = false;
    int _completedLoops = 0;
    uint64_t _linkId = 0;
    const GameObject* _linkPtr = nullptr;
    Callback _onStart, _onPlay, _onUpdate, _onStepComplete, _onComplete, _onKill;
};
using TweenPtr = Tween::Ptr;

/// A value of type T between a start (read when the tween starts) and an end.
template <typename T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    ValueTween(Getter get, Setter set, T end, float duration) : _get(std::move(get)), _set(std::move(set)), _end(end) {
        _duration = duration < 0 ? 0 : duration;
    }
    /// Starts from `from` instead of the current value.
    TweenPtr From(T from) {
        _from = from;
        _hasFrom = true;
        return shared_from_this();
    }
    const T& startValue() const { return _start; }
    const T& endValue() const { return _end; }

protected:
    void Capture() override {
        _start = _hasFrom ? _from : _get();
    }
    void ApplyAt(float t) override {
        float k = _duration > 0 ? Evaluate(_ease, t / _duration) : 1.0f;
        _set(Lerp(_start, _end, k));
    }

private:
    static float Lerp(float a, float b, float k) { return a + (b - a) * k; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float k) { return a + (b - a) * k; }
    static Engine::Color Lerp(const Engine::Color& a, const Engine::Color& b, float k) {
        return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
    }
    Getter _get;
    Setter _set;
    T _start{}, _end{}, _from{};
    bool _hasFrom = false;
};

/// Tweens played one after another or together. Children are owned by the
/// sequence (taken out of the tween update). Times are in the sequence's clock.
class TweenSequence : public Tween {
public:
    using SeqPtr = std::shared_ptr<TweenSequence>;
    SeqPtr Append(TweenPtr t);
    /// Plays together with the last appended or joined item.
    SeqPtr Join(TweenPtr t);
    SeqPtr AppendInterval(float seconds);
    SeqPtr AppendCallback(Callback cb);
    SeqPtr Insert(float atTime, TweenPtr t);
    SeqPtr InsertCallback(float atTime, Callback cb);
    SeqPtr Prepend(TweenPtr t);

protected:
    void ApplyAt(float t) override;
    void Capture() override {}
    bool TargetAlive() const override { return true; }

private:
    friend class Tweens;
    struct Item {
        TweenPtr tween;  // or a callback
        Callback callback;
        float start = 0;
        float length = 0;
    };
    void Grow();
    static void Adopt(const TweenPtr& t);
    std::vector<Item> _items;
    float _lastStart = 0;
    float _applied = -1;  // last applied time
};
using TweenSequencePtr = TweenSequence::SeqPtr;

/// Makers of tweens (registered with the current world's TweenSystem).
class Tweens {
public:
    static TweenPtr Scale(Transform& t, Vec2 to, float duration);
    static TweenPtr Scale(Transform& t, float to, float duration);
    static TweenPtr Move(Transform& t, Vec2 to, float duration);
    static TweenPtr MoveLocal(Transform& t, Vec2 to, float duration);
    static TweenPtr MoveX(Transform& t, float to, float duration);
    static TweenPtr MoveY(Transform& t, float to, float duration);
    static TweenPtr Rotate(Transform& t, float toDegrees, float duration);
    /// Alpha of a sprite renderer's colour.
    static TweenPtr Fade(SpriteRenderer& r, float to, float duration);
    static TweenPtr Color(SpriteRenderer& r, Engine::Color to, float duration);
    /// Generic float / Vec2 / Color (UI alpha, anchored positions, ...);
    /// pass `link` so it dies with its object.
    static TweenPtr To(std::function<float()> get, std::function<void(const float&)> set, float to, float duration,
                       const GameObject* link = nullptr);
    static TweenPtr To(std::function<Vec2()> get, std::function<void(const Vec2&)> set, Vec2 to, float duration,
                       const GameObject* link = nullptr);
    static TweenPtr To(std::function<Engine::Color()> get, std::function<void(const Engine::Color&)> set,
                       Engine::Color to, float duration, const GameObject* link = nullptr);
    /// A tween of nothing that lasts `duration` (delays with callbacks).
    static TweenPtr Delay(float duration, Tween::Callback onComplete = {});
    static TweenSequencePtr NewSequence();

    /// Kills every tween linked to the object (complete=true ends them first).
    static int Kill(const GameObject* obj, bool complete = false);
    static int KillAll(bool complete = false);
    static int ActiveCount();
};

/// Steps the world's tweens each frame; added as an owned system on first use.
class TweenSystem : public System {
public:
    static TweenSystem& Of(World& world);
    void Update(float dt, float unscaledDt) override;
    void Add(TweenPtr t);
    void Remove(Tween* t);
    int Kill(const GameObject* obj, bool complete);
    int KillAll(bool complete);
    int Count() const;

private:
    std::vector<TweenPtr> _tweens;
    bool _updating = false;
};

}  // namespace Engine
