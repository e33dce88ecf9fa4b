/*
 * Brackets a test with ResetGlobals, which must run before UseAssets because it empties the asset
 * roots.
 */
#include "tests/support/DataDirTest.h"

#include "engine/io/Prefs.h"

namespace Support {

void DataDirTest::SetUp() {
    ResetGlobals();
    _dir.emplace(CurrentTestName());
    Engine::Prefs::SetDataDir(_dir->str());
    UseAssets(ExtraAssetRoots());
}

void DataDirTest::TearDown() {
    ResetGlobals();
    _dir.reset();
}

}  // namespace Support
