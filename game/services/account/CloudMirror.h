#pragma once

namespace Account {

/// Uploads the save and tutorial documents through the sign-in component
/// whenever their stores write them. Installed once at start-up.
void InstallCloudMirror();

}  // namespace Account
