/*
 * Builds asset roots from the source folder compiled in as TANKFALL_SOURCE_DIR; UseAssets empties
 * the resource cache before it installs a new list of them.
 */
#include "tests/support/Assets.h"

#include "engine/io/Resources.h"

namespace Support {

std::string GameAssets() { return TANKFALL_SOURCE_DIR "/assets"; }

std::string SupportAssets() { return TANKFALL_SOURCE_DIR "/tests/support/assets"; }

void UseAssets(const std::vector<std::string>& extra) {
    std::vector<std::string> roots{GameAssets(), SupportAssets()};
    roots.insert(roots.end(), extra.begin(), extra.end());
    Engine::Resources::ClearCache();
    Engine::Resources::SetRoots(std::move(roots));
}

}  // namespace Support
