#pragma once

namespace Ui::MainMenu {

/// Registers the game's own main-menu pages (one line per feature folder).
/// Called by the registry on first use.
void InstallMenuPages();

}  // namespace Ui::MainMenu
