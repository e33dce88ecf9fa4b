#pragma once

namespace Support {

/// Puts every process-wide state back to a fresh start: run settings, the run
/// report, every document store (unloaded: the next use reads the data folder
/// again), template caches and asset roots (the table catalogue follows the roots), input, frame time and time scale,
/// the wall clock (system), the random source (seed 0) and the main menu's
/// page registry.
void ResetGlobals();

}  // namespace Support
