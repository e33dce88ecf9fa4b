/*
 * Animates values over time. The system's Update calls Step on its registered tweens; Step uses up
 * the delay and passes an absolute position to Goto, which splits it into loops, fires callbacks
 * and has ApplyAt write the value. A sequence is itself a tween whose ApplyAt drives its children
 * through Goto, so adopted children leave the system's list. The flags `_registered`, `_killed`
 * and `_inSequence` decide who may step a tween, and callbacks may change them at nearly any
 * point, which is why they are tested again after calls.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

// ---- Tween ----

TweenPtr Tween::SetEase(Ease e) {
    _ease = e;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float s) {
    _delay = std::max(0.0f, s);
    // Before the start this also resets the countdown; afterwards the new delay waits for the next
    // Rewind or Restart.
    if (!_started) _delayLeft = _delay;
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int count, LoopType type) {
    // Any negative count is stored as -1, meaning endless, and 0 becomes 1.
    _loops = count < 0 ? -1 : std::max(1, count);
    _loopType = type;
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool unscaled) {
    _unscaled = unscaled;
    return shared_from_this();
}
TweenPtr Tween::SetLink(const GameObject* obj) {
    _linkPtr = obj;
    // The id is kept beside the pointer because a new object can reuse a destroyed one's address.
    // Id 0 means no link.
    _linkId = obj ? obj->Id() : 0;
    return shared_from_this();
}
TweenPtr Tween::SetAutoKill(bool a) {
    _autoKill = a;
    return shared_from_this();
}
TweenPtr Tween::OnStart(Callback cb) {
    _onStart = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnPlay(Callback cb) {
    _onPlay = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(Callback cb) {
    _onUpdate = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(Callback cb) {
    _onStepComplete = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(Callback cb) {
    _onComplete = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnKill(Callback cb) {
    _onKill = std::move(cb);
    return shared_from_this();
}

const GameObject* Tween::link() const { return TargetAlive() ? _linkPtr : nullptr; }

bool Tween::TargetAlive() const {
    if (_linkId == 0) return true;
    if (!World::Exists()) return false;
    GameObject* g = World::Get().FindById(_linkId);
    // Only the object just found by id is dereferenced; the stored pointer may dangle and is
    // merely compared.
    return g && g == _linkPtr && !g->IsDestroyed();
}

// The -1 for endless loops is a marker that callers must test before using it as a time. Three
// loops of 2 s give 6.
float Tween::FullDuration() const { return _loops < 0 ? -1.0f : _duration * static_cast<float>(_loops); }

void Tween::Register() {
    // A sequence's child must stay out of the system, or it would be advanced twice, by the system
    // and by its sequence.
    if (_registered || _inSequence || !World::Exists()) return;
    TweenSystem::Of(World::Get()).Add(shared_from_this());
}

void Tween::EnsureStarted() {
    if (_started) return;
    // Set before the callbacks, so a handler that gets back here returns at once. Capture runs
    // after the delay and before OnStart, so the start value is the one current at that moment.
    _started = true;
    Capture();
    auto keep = shared_from_this();  // callbacks may drop the last handle
    if (_onStart) _onStart();
    if (_onPlay) _onPlay();
}

void Tween::Goto(float pos, bool fire) {
    if (!TargetAlive()) return;
    auto keep = shared_from_this();
    float full = FullDuration();
    if (pos < 0) pos = 0;
    if (full >= 0 && pos > full) pos = full;
    // A zero duration cannot be divided into loops, so it is handled apart. An endless instant
    // tween counts as one loop.
    if (_duration <= 0) {
        // Instant: the end value as soon as it plays.
        ApplyAt(pos > 0 || fire ? _duration : 0);
        if (fire && !_completed) {
            _completedLoops = _loops < 0 ? 1 : _loops;
            _position = 0;
            _completed = true;
            if (_onStepComplete) _onStepComplete();
            if (_onUpdate) _onUpdate();
            if (_onComplete) _onComplete();
        }
        return;
    }
    // With 2 s loops, going from 1.5 to 4.5 gives old loop 0 and new loop 2: loops 0 and 1 are
    // finished below, then 0.5 s of loop 2 is applied.
    int oldLoops = static_cast<int>(std::floor(_position / _duration));
    int newLoops = static_cast<int>(std::floor(pos / _duration));
    if (_loops > 0) {
        oldLoops = std::min(oldLoops, _loops);
        newLoops = std::min(newLoops, _loops);
    }
    // Each loop boundary crossed going forward: finish that loop first.
    for (int k = oldLoops; k < newLoops; ++k) {
        // Odd yoyo loops run backwards, so they finish on the start value.
        bool back = _loopType == LoopType::Yoyo && (k % 2 == 1);
        ApplyAt(back ? 0 : _duration);
        _completedLoops = k + 1;
        if (fire && _onStepComplete) _onStepComplete();
        // The handler may have killed the tween. A child carries on regardless, since its sequence
        // controls it.
        if (_killed && !_inSequence) return;
        bool lastLoop = _loops > 0 && k + 1 >= _loops;
        // Going back to 0 between loops also rewinds a sequence's children and lets its callbacks
        // fire again in the next loop.
        if (!lastLoop && _loopType == LoopType::Restart) ApplyAt(0);
    }
    if (newLoops < oldLoops) _completedLoops = newLoops;
    bool finished = full >= 0 && pos >= full;
    // At the very end newLoops equals the loop count, one past the last loop played. Two yoyo
    // loops of 1 s give loop 1 and t = 1, mirrored to 0, so the tween rests on its start value.
    int loop = finished ? _loops - 1 : newLoops;
    float t = finished ? _duration : pos - static_cast<float>(newLoops) * _duration;
    bool back = _loopType == LoopType::Yoyo && (loop % 2 == 1);
    _position = pos;
    ApplyAt(back ? _duration - t : t);
    if (fire && _onUpdate) _onUpdate();
    if (!finished) _completed = false;
    // The flags are settled before the handler runs, so a Restart inside it clears `_completed`
    // and the kill below is skipped. Children are not killed here, which lets their sequence play
    // them again.
    if (finished && !_completed) {
        _completed = true;
        if (!_inSequence) _playing = false;
        if (fire && _onComplete) _onComplete();
        // (A completion handler may have restarted it.)
        if (!_inSequence && _autoKill && !_killed && _completed) Kill();
    }
}

void Tween::Step(float scaledDt, float unscaledDt) {
    if (_killed || !_playing) return;
    auto keep = shared_from_this();
    // Unlike Kill, this path does not call OnKill.
    if (!TargetAlive()) {
        // The target is gone: die quietly.
        _killed = true;
        if (_registered && World::Exists())
            if (auto* s = World::Get().GetSystem<TweenSystem>()) s->Remove(this);
        return;
    }
    float dt = _unscaled ? unscaledDt : scaledDt;
    if (_delayLeft > 0) {
        _delayLeft -= dt;
        if (_delayLeft > 0) return;
        // Time beyond the delay is played in the same step: 0.1 s left and a delta of 0.25 leave
        // 0.15 s to play.
        dt = -_delayLeft;
        _delayLeft = 0;
    }
    EnsureStarted();
    // OnStart or OnPlay may have paused or killed the tween.
    if (_killed || !_playing) return;
    Goto(_position + dt, true);
}

void Tween::Play() {
    if (_killed || _playing || _completed) return;
    _playing = true;
    // Before the first start OnPlay is left to EnsureStarted, so it does not fire twice.
    if (_started && _onPlay) _onPlay();
}

void Tween::Pause() { _playing = false; }

void Tween::Rewind() {
    // The move is silent, and is skipped before the start because no start value has been captured
    // yet. `_started` stays set, so later runs reuse the first captured value.
    if (_started && TargetAlive()) Goto(0, false);
    _position = 0;
    _completedLoops = 0;
    _completed = false;
    _delayLeft = _delay;
    _playing = false;
}

void Tween::Restart(bool includeDelay, float changeDelayTo) {
    if (changeDelayTo >= 0) _delay = changeDelayTo;
    Rewind();
    // Rewind has just refilled the full delay, so this must come after it. A child stops at the
    // next line, rewound but not set playing, because its sequence decides when it runs.
    _delayLeft = includeDelay ? _delay : 0;
    if (_inSequence) return;
    _killed = false;
    _playing = true;
    Register();
    if (_started && _onPlay) _onPlay();
}

void Tween::Complete() {
    if (_killed || _completed) return;
    auto keep = shared_from_this();
    _delayLeft = 0;
    // A tween still in its delay has no start value yet; this captures it and fires OnStart before
    // the jump.
    EnsureStarted();
    if (_loops < 0) {
        // Infinite loops end at the end of the loop running now.
        float loopEnd = _duration > 0 ? (std::floor(_position / _duration) + 1) * _duration : 0;
        int loop = _duration > 0 ? static_cast<int>(std::floor(_position / _duration)) : 0;
        // At 5 s with 2 s loops, loop 2 is running and ends at 6 s. Being even, it ends on the end
        // value even with yoyo.
        bool back = _loopType == LoopType::Yoyo && (loop % 2 == 1);
        _position = loopEnd;
        if (TargetAlive()) ApplyAt(back ? 0 : _duration);
        _completed = true;
        _playing = false;
        if (_onComplete) _onComplete();
        if (_autoKill && !_killed && _completed) Kill();
        return;
    }
    // Goto passes through the remaining loops, so OnStepComplete fires for each one.
    Goto(FullDuration(), true);
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    auto keep = shared_from_this();
    if (complete) Complete();
    // Completing may already have killed the tween through auto-kill, and OnKill must not fire a
    // second time.
    if (_killed) return;
    _killed = true;
    _playing = false;
    // Remove can drop the last other reference; `keep` holds the tween alive until OnKill has
    // returned.
    if (_registered && World::Exists())
        if (auto* s = World::Get().GetSystem<TweenSystem>()) s->Remove(this);
    if (_onKill) _onKill();
}

// ---- Sequence ----

void TweenSequence::Grow() {
    float d = 0;
    // Callbacks have length 0 but still count: an item from 1 to 3 and a callback at 4 give a
    // duration of 4.
    for (auto& it : _items) d = std::max(d, it.start + it.length);
    _duration = d;
}

void TweenSequence::Adopt(const TweenPtr& t) {
    if (t->_registered && World::Exists())
        if (auto* s = World::Get().GetSystem<TweenSystem>()) s->Remove(t.get());
    t->_inSequence = true;
    t->_registered = false;
}

TweenSequencePtr TweenSequence::Insert(float at, TweenPtr t) {
    auto self = std::static_pointer_cast<TweenSequence>(shared_from_this());
    if (!t || t.get() == this) return self;
    Adopt(t);
    if (t->_loops < 0) t->_loops = 1;  // an endless child would never let the sequence end
    Item it;
    it.tween = t;
    // The child's delay becomes part of its start and is then cleared, so it is not waited for
    // twice. Inserted at 1 with delay 0.5 and two 2 s loops, it runs from 1.5 to 5.5.
    it.start = std::max(0.0f, at) + t->_delay;
    it.length = t->FullDuration();
    t->_delay = t->_delayLeft = 0;
    _items.push_back(std::move(it));
    // Stored without the delay, so a joined tween lines up with the requested time, here 1 rather
    // than 1.5.
    _lastStart = std::max(0.0f, at);
    Grow();
    return self;
}

TweenSequencePtr TweenSequence::Append(TweenPtr t) {
    float at = _duration;
    auto r = Insert(at, std::move(t));
    _lastStart = at;
    return r;
}

TweenSequencePtr TweenSequence::Join(TweenPtr t) {
    float at = _lastStart;
    auto r = Insert(at, std::move(t));
    _lastStart = at;
    return r;
}

TweenSequencePtr TweenSequence::Prepend(TweenPtr t) {
    if (!t) return std::static_pointer_cast<TweenSequence>(shared_from_this());
    // Read before Insert clears the delay. An endless tween reports -1, which would move the items
    // earlier, so one loop is used, matching what Insert makes of it.
    float shift = t->_delay + t->FullDuration();
    if (t->_loops < 0) shift = t->_delay + t->_duration;
    for (auto& it : _items) it.start += shift;
    return Insert(0, std::move(t));
}

TweenSequencePtr TweenSequence::AppendInterval(float seconds) {
    // An item with neither tween nor callback is passed over by ApplyAt; it only lengthens the
    // sequence.
    Item it;
    it.start = _duration;
    it.length = std::max(0.0f, seconds);
    _items.push_back(std::move(it));
    _lastStart = _duration;
    Grow();
    return std::static_pointer_cast<TweenSequence>(shared_from_this());
}

// `_lastStart` is left alone, so a Join after a callback still pairs with the tween or interval
// placed before it.
TweenSequencePtr TweenSequence::InsertCallback(float at, Callback cb) {
    Item it;
    it.start = std::max(0.0f, at);
    it.callback = std::move(cb);
    _items.push_back(std::move(it));
    Grow();
    return std::static_pointer_cast<TweenSequence>(shared_from_this());
}

TweenSequencePtr TweenSequence::AppendCallback(Callback cb) { return InsertCallback(_duration, std::move(cb)); }

void TweenSequence::ApplyAt(float t) {
    auto keep = shared_from_this();
    // `_applied` is -1 before the first pass, so even t = 0 counts as forward and reaches
    // callbacks at 0.
    bool forward = t >= _applied;
    float from = _applied;
    _applied = t;
    if (forward) {
        for (size_t i = 0; i < _items.size(); ++i) {
            Item& it = _items[i];
            if (it.callback) {
                // The range excludes its start and includes its end. Stepping from 0.9 to 1.1
                // fires a callback at 1, and the next step, from 1.1, does not.
                bool crossed = it.start > from && it.start <= t;
                if (it.start == 0 && from < 0) crossed = true;
                if (crossed && from != t) it.callback();
                if (_killed) return;
                continue;
            }
            if (!it.tween) continue;
            if (t < it.start) {
                if (it.tween->_started && it.tween->_position > 0) it.tween->Goto(0, false);
                continue;
            }
            // A child reads its start value only when its time comes, so a second tween on the
            // same value continues from where the first left it.
            it.tween->EnsureStarted();
            // Clamping lets a large step still finish short children. Finished children are
            // written again on each forward step, so when two drive one value the later item wins.
            it.tween->Goto(std::clamp(t - it.start, 0.0f, it.length), true);
            if (_killed) return;
        }
    } else {
        // Undoing in reverse order writes the earliest child's value last. After moves 0 to 5 and
        // 5 to 10 on one object, a rewind ends at 0.
        for (size_t i = _items.size(); i-- > 0;) {
            Item& it = _items[i];
            if (!it.tween || !it.tween->_started) continue;
            it.tween->Goto(std::clamp(t - it.start, 0.0f, it.length), false);
        }
        if (t <= 0) _applied = -1;  // callbacks at 0 fire again on the next pass
    }
}

// ---- Makers ----

namespace {
template <typename T>
TweenPtr Make(std::function<T()> get, std::function<void(const T&)> set, T to, float duration,
              const GameObject* link) {
    // The tween is returned unregistered; each maker registers it once its setup is done.
    auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, duration);
    if (link) t->SetLink(link);
    return t;
}
}  // namespace

#define TWEEN_REGISTER(t) \
    do {                  \
        (t)->Register();  \
    } while (0)

TweenPtr Tweens::Scale(Transform& tr, Vec2 to, float d) {
    // The lambdas hold a bare pointer. The link to its object is how Step and Goto notice that the
    // target is gone before they use it.
    Transform* p = &tr;
    auto t = Make<Vec2>([p] { return p->localScale(); }, [p](const Vec2& v) { p->SetLocalScale(v); }, to, d,
                        tr.gameObject());
    TWEEN_REGISTER(t);
    return t;
}
TweenPtr Tweens::Scale(Transform& tr, float to, float d) { return Scale(tr, Vec2{to, to}, d); }

TweenPtr Tweens::Move(Transform& tr, Vec2 to, float d) {
    Transform* p = &tr;
    auto t = Make<Vec2>([p] { return p->position(); }, [p](const Vec2& v) { p->SetPosition(v); }, to, d,
                        tr.gameObject());
    TWEEN_REGISTER(t);
    return t;
}

TweenPtr Tweens::MoveLocal(Transform& tr, Vec2 to, float d) {
    Transform* p = &tr;
    auto t = Make<Vec2>([p] { return p->localPosition(); }, [p](const Vec2& v) { p->SetLocalPosition(v); }, to, d,
                        tr.gameObject());
    TWEEN_REGISTER(t);
    return t;
}

TweenPtr Tweens::MoveX(Transform& tr, float to, float d) {
    Transform* p = &tr;
    // The setter reads y afresh on each write, so MoveX and MoveY can run together on one
    // transform.
    auto t = Make<float>([p] { return p->position().x; },
                         [p](const float& x) { p->SetPosition({x, p->position().y}); }, to, d, tr.gameObject());
    TWEEN_REGISTER(t);
    return t;
}

TweenPtr Tweens::MoveY(Transform& tr, float to, float d) {
    Transform* p = &tr;
    auto t = Make<float>([p] { return p->position().y; },
                         [p](const float& y) { p->SetPosition({p->position().x, y}); }, to, d, tr.gameObject());
    TWEEN_REGISTER(t);
    return t;
}

TweenPtr Tweens::Rotate(Transform& tr, float to, float d) {
    Transform* p = &tr;
    // The angle is blended as a plain number, not by the shorter way round: from 350 to 10 it
    // sweeps down through 180.
    auto t = Make<float>([p] { return p->localRotation(); }, [p](const float& r) { p->SetLocalRotation(r); }, to,
                         d, tr.gameObject());
    TWEEN_REGISTER(t);
    return t;
}

TweenPtr Tweens::Fade(SpriteRenderer& r, float to, float d) {
    // Only alpha is written, leaving red, green and blue free for other code to change meanwhile.
    SpriteRenderer* p = &r;
    auto t = Make<float>([p] { return p->color.a; }, [p](const float& a) { p->color.a = a; }, to, d,
                         r.gameObject());
    TWEEN_REGISTER(t);
    return t;
}

TweenPtr Tweens::Color(SpriteRenderer& r, Engine::Color to, float d) {
    SpriteRenderer* p = &r;
    // All four channels are written, alpha included, so this overrides a Fade on the same renderer
    // that stepped earlier in the frame.
    auto t = Make<Engine::Color>([p] { return p->color; }, [p](const Engine::Color& c) { p->color = c; }, to, d,
                                 r.gameObject());
    TWEEN_REGISTER(t);
    return t;
}

TweenPtr Tweens::To(std::function<float()> get, std::function<void(const float&)> set, float to, float d,
                    const GameObject* link) {
    // With a null link nothing ends the tween early, so whatever the functions capture must
    // outlive it.
    auto t = Make<float>(std::move(get), std::move(set), to, d, link);
    TWEEN_REGISTER(t);
    return t;
}

TweenPtr Tweens::To(std::function<Vec2()> get, std::function<void(const Vec2&)> set, Vec2 to, float d,
                    const GameObject* link) {
    auto t = Make<Vec2>(std::move(get), std::move(set), to, d, link);
    TWEEN_REGISTER(t);
    return t;
}

TweenPtr Tweens::To(std::function<Engine::Color()> get, std::function<void(const Engine::Color&)> set,
                    Engine::Color to, float d, const GameObject* link) {
    auto t = Make<Engine::Color>(std::move(get), std::move(set), to, d, link);
    TWEEN_REGISTER(t);
    return t;
}

TweenPtr Tweens::Delay(float d, Tween::Callback onComplete) {
    // The value never changes; the tween serves only to take time and then fire OnComplete. Having
    // no link, it is not reached by killing an object's tweens.
    auto t = Make<float>([] { return 0.0f; }, [](const float&) {}, 0.0f, d, nullptr);
    t->SetEase(Ease::Linear);
    if (onComplete) t->OnComplete(std::move(onComplete));
    TWEEN_REGISTER(t);
    return t;
}

TweenSequencePtr Tweens::NewSequence() {
    auto s = std::shared_ptr<TweenSequence>(new TweenSequence());
    s->SetEase(Ease::Linear);
    // Registered while still empty, so items belong in it before the next update; with duration 0
    // that update would complete it at once.
    TWEEN_REGISTER(s);
    return s;
}

int Tweens::Kill(const GameObject* obj, bool complete) {
    if (!World::Exists()) return 0;
    // GetSystem is used instead of Of, so asking does not create a system in a world that has no
    // tweens.
    auto* s = World::Get().GetSystem<TweenSystem>();
    return s ? s->Kill(obj, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    if (!World::Exists()) return 0;
    auto* s = World::Get().GetSystem<TweenSystem>();
    return s ? s->KillAll(complete) : 0;
}

int Tweens::ActiveCount() {
    if (!World::Exists()) return 0;
    auto* s = World::Get().GetSystem<TweenSystem>();
    return s ? s->Count() : 0;
}

// ---- System ----

TweenSystem& TweenSystem::Of(World& world) {
    if (auto* s = world.GetSystem<TweenSystem>()) return *s;
    return *world.AddOwnedSystem<TweenSystem>();
}

void TweenSystem::Add(TweenPtr t) {
    if (!t || t->_registered) return;
    t->_registered = true;
    _tweens.push_back(std::move(t));
}

void TweenSystem::Remove(Tween* t) {
    if (!t || !t->_registered) return;
    t->_registered = false;
    // Erasing now would shift the entries under Update's index; clearing the flag is enough to
    // have it skipped.
    if (_updating) return;  // compacted after the update
    std::erase_if(_tweens, [t](const TweenPtr& p) { return p.get() == t; });
}

void TweenSystem::Update(float dt, float unscaledDt) {
    // If a callback causes a nested update, the inner one leaves the clean-up to the outermost.
    bool was = _updating;
    _updating = true;
    // The count is fixed up front, so tweens added by callbacks wait for the next update.
    size_t n = _tweens.size();
    for (size_t i = 0; i < n && i < _tweens.size(); ++i) {
        // A copy, because a callback may add tweens and reallocate the list, or drop the last
        // outside handle.
        TweenPtr t = _tweens[i];
        if (t->_registered && !t->_killed) t->Step(dt, unscaledDt);
    }
    _updating = was;
    if (!_updating) std::erase_if(_tweens, [](const TweenPtr& p) { return !p->_registered || p->_killed; });
}

int TweenSystem::Kill(const GameObject* obj, bool complete) {
    if (!obj) return 0;
    // Matches are gathered first because Kill erases from `_tweens`, which would break the loop
    // over it. Children of sequences are not registered, so they are not matched.
    std::vector<TweenPtr> hit;
    for (auto& t : _tweens)
        if (t->_registered && !t->_killed && t->_linkPtr == obj && t->_linkId == obj->Id()) hit.push_back(t);
    for (auto& t : hit) t->Kill(complete);
    return static_cast<int>(hit.size());
}

int TweenSystem::KillAll(bool complete) {
    std::vector<TweenPtr> all;
    for (auto& t : _tweens)
        if (t->_registered && !t->_killed) all.push_back(t);
    for (auto& t : all) t->Kill(complete);
    return static_cast<int>(all.size());
}

int TweenSystem::Count() const {
    int n = 0;
    // Entries removed during an update remain in the list until it ends, so the flags are counted,
    // not the size.
    for (auto& t : _tweens) n += t->_registered && !t->_killed;
    return n;
}

}  // namespace Engine
