#pragma once

namespace Support {

/// Puts every process-wide state back to a fresh start: run settings, the run
/// report, every document store (unloaded: the next use reads the data folder
/// again), template and skeleton caches and asset roots (the table catalogue
/// follows the roots), input, frame time and time scale, the wall clock
/// (system), the random source (seed 0), the main menu's page registry,
/// analytics (off) and the adverts (ResetAds).
void ResetGlobals();

/// No advert loaded or showing, none watched, the advert SDK not started, and
/// the review prompt's state fresh (its browser choice kept).
void ResetAds();

}  // namespace Support
