#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

/// Identity of a subscription; pass it back to Unsubscribe.
using SubscriptionId = uint64_t;

/// Multicast event. Handlers run in subscription order. A handler may
/// subscribe or unsubscribe (itself or others) during a call: removed
/// handlers are skipped at once, added ones run from the next call.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler h) {
        SubscriptionId id = ++_nextId;
        _handlers.push_back({id, std::move(h)});
        return id;
    }
    /// Subscribe with an owner identity (e.g. `this`); all of an owner's
    /// handlers can then be removed with Unsubscribe(owner).
    SubscriptionId Subscribe(const void* owner, Handler h) {
        SubscriptionId id = Subscribe(std::move(h));
        _handlers.back().owner = owner;
        return id;
    }
    void Unsubscribe(SubscriptionId id) {
        for (auto& e : _handlers)
            if (e.id == id) e.id = 0;
        Compact();
    }
    void Unsubscribe(const void* owner) {
        if (!owner) return;
        for (auto& e : _handlers)
            if (e.owner == owner) e.id = 0;
        Compact();
    }
    void Clear() {
        for (auto& e : _handlers) e.id = 0;
        Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : _handlers) n += e.id != 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++_depth;
        size_t n = _handlers.size();
        for (size_t i = 0; i < n; ++i) {
            if (_handlers[i].id == 0) continue;
            // Copy so the handler survives its own removal during the call.
            Handler h = _handlers[i].fn;
            h(args...);
        }
        --_depth;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        SubscriptionId id;
        Handler fn;
        const void* owner = nullptr;
    };
    void Compact() {
        if (_depth > 0) return;
        std::erase_if(_handlers, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> _handlers;
    SubscriptionId _nextId = 0;
    int _depth = 0;
};

}  // namespace Engine
