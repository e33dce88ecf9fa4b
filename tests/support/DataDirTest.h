#pragma once
// The common test fixture: a fresh process state and a data folder of the
// test's own.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/Assets.h"
#include "tests/support/Globals.h"
#include "tests/support/TempDir.h"

namespace Support {

/// Resets every global, points the preference store at a new temp folder and
/// the asset roots at the game's assets plus the small pack (override
/// `ExtraAssetRoots` to layer a test's own fixture on top). Everything is
/// reset again after the test and the folder removed.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual std::vector<std::string> ExtraAssetRoots() const { return {}; }

    /// The test's data folder.
    const TempDir& dataDir() const { return *_dir; }

private:
    std::optional<TempDir> _dir;
};

}  // namespace Support
