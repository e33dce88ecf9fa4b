#pragma once
// Arithmetic on stored counters: a sum past the int range stops at its end
// (with one logged error) instead of wrapping.
#include <string_view>

namespace UserData {

/// `value` + `delta`, held within the int range; logs an error naming `what`
/// when it had to be held.
int AddClamped(int value, long long delta, std::string_view what);

}  // namespace UserData
