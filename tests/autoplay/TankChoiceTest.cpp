// Which owned tank the bot plays: the newest unless it hits far less hard
// than the strongest, and never a tank stuck at its last level while a newer
// one can grow. Fixture tables: the third tank (a core shell and two of a
// third, 5/3 shells a shot) hits 50, 100, 150, 200 a second over its four
// levels, the fourth (a piercing bolt, 1.5) 90, 120, 150 over three.
#include <gtest/gtest.h>

#include "game/autoplay/MenuErrands.h"
#include "game/userdata/UserDataBase.h"
#include "tests/support/DataDirTest.h"

namespace {
using UserData::UserDataBase;

class TankChoiceTest : public Support::DataDirTest {
protected:
    std::vector<std::string> ExtraAssetRoots() const override { return {TANKFALL_TEST_DIR "/tank_choice_fixture"}; }
};

TEST_F(TankChoiceTest, TheNewestUnlessFarWeakerAndNeverOneThatCannotGrow) {
    struct Case {
        const char* what;
        int thirdLevel, fourthLevel, want;
    };
    const Case cases[] = {
        {"the newest hits harder", 1, 1, 3},
        {"the newest hits far less hard (90 against 150)", 3, 1, 2},
        {"the strongest is at its last level, the newest can grow", 4, 1, 3},
        {"both at their last levels: the one that hits harder", 4, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserDataBase::AddNewTank(2);
        UserDataBase::AddNewTank(3);
        UserDataBase::SetExperienceTankById({.Id = 2, .Level = c.thirdLevel, .Exp = 0});
        UserDataBase::SetExperienceTankById({.Id = 3, .Level = c.fourthLevel, .Exp = 0});
        UserDataBase::SetChooseTank(2);
        EXPECT_EQ(Autoplay::BestOwnedTank(), c.want);
    }
}

}  // namespace
