#pragma once

namespace Engine {

/// Runtime state that a cloned component must not share: copies start empty.
template <typename T>
struct NotCopied {
    T v{};
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
};

}  // namespace Engine
