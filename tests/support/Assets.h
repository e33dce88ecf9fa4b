#pragma once
#include <string>
#include <vector>

namespace Support {

/// The real asset root of the checkout.
std::string GameAssets();
/// The small pack of tests/support/assets (see its README).
std::string SupportAssets();
/// Sets the asset roots: the game's, then the small pack, then `extra`
/// (later roots override earlier ones).
void UseAssets(const std::vector<std::string>& extra = {});

}  // namespace Support
