// End-to-end runs of the game binary: the bot plays from an empty data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <map>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Prefs.h"
#include "game/userdata/UserDataBase.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* Clock = "2026-03-01T10:00:00Z";

struct CampaignRun {
    int code = -1;
    std::string line;  // the summary line
    nlohmann::json summary;
};

class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        path = fs::temp_directory_path() / ("tankfall-e2e-" + tag + "-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

CampaignRun Play(const fs::path& data, const std::string& extra = "", const std::string& env = "", int seed = 1) {
    std::string cmd = env + std::string(TANKFALL_BINARY) + " --headless --autoplay --seed " + std::to_string(seed) +
                      " --clock " + Clock +
                      " --seconds 900 --data-dir " + data.string() + " " + extra + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    CampaignRun r;
    r.code = WEXITSTATUS(::pclose(p));
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);)
        if (!l.empty() && l.front() == '{') r.line = l;
    r.summary = nlohmann::json::parse(r.line, nullptr, false);
    return r;
}

// What the bot's log (--log) tells of a run: the scenes in order, the
// controls it tapped, and one journal record per battle.
struct BotLog {
    std::vector<std::string> scenes, taps;
    std::vector<nlohmann::json> battles;
};

BotLog ReadBotLog(const fs::path& file) {
    BotLog log;
    std::ifstream in(file);
    auto after = [](const std::string& l, const std::string& mark) {
        auto at = l.find(mark);
        return at == std::string::npos ? std::string() : l.substr(at + mark.size());
    };
    for (std::string l; std::getline(in, l);) {
        if (auto scene = after(l, "autoplay: scene "); !scene.empty()) log.scenes.push_back(scene);
        if (auto tap = after(l, "autoplay taps "); !tap.empty()) log.taps.push_back(tap);
        if (auto battle = after(l, "autoplay battle "); !battle.empty())
            log.battles.push_back(nlohmann::json::parse(battle));
    }
    return log;
}
}  // namespace

TEST(CampaignRun, FirstStageFromAnEmptyDataFolderIsWonAndClaimed) {
    TempDir data("first");
    CampaignRun r = Play(data.path);
    ASSERT_EQ(r.code, 0) << r.line;
    ASSERT_TRUE(r.summary.is_object()) << r.line;
    EXPECT_EQ(r.summary["outcome"], "victory") << r.line;
    EXPECT_EQ(r.summary["scene"], "MainScene") << r.line;

    Engine::Prefs::SetDataDir(data.path.string());
    UserData::UserDataBase::Unload();
    EXPECT_EQ(UserData::UserDataBase::GetStageHighestLevel(), 2);
    EXPECT_EQ(UserData::UserDataBase::GetChestCollect().Chest.size(), 1u);
    EXPECT_GT(UserData::UserDataBase::GetCurrentExperience() + UserData::UserDataBase::GetCurrentExperienceLevel(), 1);
    UserData::UserDataBase::Unload();
}

// The whole first run of a new player, seed 1 on a fixed clock: the sign-in
// scene, the menu (which sends a new player straight into the battle), the
// first battle with its tutorial, back in the menu.
TEST(CampaignRun, SameSeedAndInputsGiveTheSameRun) {
    TempDir a("det-a"), b("det-b");
    CampaignRun first = Play(a.path / "save", "--log " + (a.path / "run.log").string()), second = Play(b.path);
    ASSERT_FALSE(first.line.empty());
    const BotLog log = ReadBotLog(a.path / "run.log");
    EXPECT_EQ(log.scenes, (std::vector<std::string>{"testLogin", "MainScene", "InGame", "MainScene"}));
    EXPECT_EQ(std::find(log.taps.begin(), log.taps.end(), "PlayButton"), log.taps.end())
        << "the first battle starts without PLAY";
    EXPECT_NE(std::find(log.taps.begin(), log.taps.end(), "TutorialFight"), log.taps.end())
        << "the tutorial's last card is closed by its FIGHT button";
    ASSERT_EQ(log.battles.size(), 1u);
    EXPECT_EQ(log.battles[0]["outcome"], "victory");
    EXPECT_EQ(first.line, second.line);
    std::ifstream golden(TANKFALL_TEST_DIR "/golden/stage1_seed1.json");
    std::string want;
    std::getline(golden, want);
    EXPECT_EQ(first.line, want) << "if the change to the battle is intended, update tests/e2e/golden/stage1_seed1.json";
}

TEST(CampaignRun, TheBotWinsMostOfTheFirstTenStages) {
    int wins = 0;
    std::string table;
    for (int stage = 1; stage <= 10; ++stage) {
        TempDir data("stage" + std::to_string(stage));
        CampaignRun r = Play(data.path, "--set autoplay.stage=" + std::to_string(stage));
        bool won = r.summary.is_object() && r.summary["outcome"] == "victory";
        wins += won;
        table += "stage " + std::to_string(stage) + ": " + (won ? "won" : "lost") + "  " + r.line + "\n";
    }
    EXPECT_GE(wins, 8) << table;
    std::cout << table;
}

TEST(CampaignRun, TheBotPutsAwayAPromptItDoesNotKnowAndPlaysOn) {
    // The stage-5 victory opens the rating prompt over the menu's PLAY: the
    // bot closes it ("NOT NOW") and plays stage 6 instead of tapping PLAY
    // under it until the time runs out.
    TempDir data("prompt");
    CampaignRun r = Play(data.path, "--set autoplay.stage=5 --set autoplay.battles=2");
    ASSERT_EQ(r.code, 0) << r.line;
    EXPECT_EQ(r.summary["stage"], 6) << "the second battle never started (or stage 5 was lost): " << r.line;
    EXPECT_EQ(r.summary["scene"], "MainScene") << r.line;
    EXPECT_LT(r.summary["seconds"].get<double>(), 400) << r.line;
}

// With coins to spare before the shop opens (stage 5 won, seed 5) the bot
// leaves the locked shop tab alone and plays on.
TEST(CampaignRun, TheBotLeavesTheLockedShopAlone) {
    TempDir data("shop-locked");
    CampaignRun r = Play(data.path, "--seed 5 --set tutorial.done=1 --set autoplay.stage=5 --set autoplay.battles=2");
    ASSERT_EQ(r.code, 0) << r.line;
    EXPECT_EQ(r.summary["stage"], 6) << r.line;
}

// Between battles the bot spends as a player would: the tank in use is
// upgraded and reached milestones are claimed, all through the menu.
TEST(CampaignRun, TheBotSpendsBetweenBattles) {
    TempDir data("spend");
    CampaignRun r = Play(data.path, "--seconds 6000 --set autoplay.battles=10");
    ASSERT_EQ(r.code, 0) << r.line;
    Engine::Prefs::SetDataDir(data.path.string());
    UserData::UserDataBase::Unload();
    EXPECT_GT(UserData::UserDataBase::GetCurrentExperienceLevel(), 1) << "the tank was upgraded";
    const auto& claimed = UserData::UserDataBase::GetAllLevelProgressClaimed();
    EXPECT_NE(std::find(claimed.begin(), claimed.end(), 5), claimed.end()) << "the stage 5 milestone was claimed";
    UserData::UserDataBase::Unload();
}

// The campaign from an empty folder, as a steady player plays it: sessions
// with breaks on the run's clock, spending between battles. Stage 10 is
// reached within a fixed number of battles, with a chest opened and the tank
// upgraded on the way; every battle leaves a journal line.
TEST(CampaignRun, TheBotReachesStageTenSpendingOnTheWay) {
    constexpr int MaxBattles = 16;
    TempDir data("ten");
    const fs::path log = data.path / "run.log";
    CampaignRun r = Play(data.path / "save", "--seconds 20000 --set autoplay.untilStage=9 --set autoplay.sessionMinutes=4 "
                                             "--set autoplay.battles=" + std::to_string(MaxBattles) + " --log " + log.string());
    ASSERT_EQ(r.code, 0) << r.line;
    std::vector<nlohmann::json> battles;
    for (auto& b : ReadBotLog(log).battles)
        if (b["mode"] == "campaign") battles.push_back(b);
    ASSERT_FALSE(battles.empty());
    const auto& last = battles.back();
    EXPECT_EQ(last["highest"], 10) << "stage 10 not reached in " << battles.size() << " battles: " << last;
    EXPECT_LE(battles.size(), static_cast<size_t>(MaxBattles));
    EXPECT_GT(last["tankLevel"].get<int>(), 1) << last;
    EXPECT_GE(last["chestsOpened"].get<int>(), 1) << last;
    EXPECT_GT(last["session"].get<int>(), 1) << "the clock moved on between sessions: " << last;
    EXPECT_GT(last["days"].get<double>(), 0.1) << last;
}

// The first thirty stages with another seed: the second tank comes and is used,
// raids are played, and nothing in the menu holds the bot up (a control on
// another page with the name of the one it wants was tapped for good here).
TEST(CampaignRun, TheBotPlaysTheFirstThirtyStagesWithSeedThree) {
    constexpr int MaxBattles = 45;
    TempDir data("forty");
    const fs::path log = data.path / "run.log";
    CampaignRun r = Play(data.path / "save",
                     "--seconds 20000 --set autoplay.untilStage=30 --set autoplay.battles=" + std::to_string(MaxBattles) +
                         " --log " + log.string(),
                     "", 3);
    ASSERT_EQ(r.code, 0) << r.line;
    int campaign = 0, raids = 0;
    nlohmann::json last;
    for (auto& b : ReadBotLog(log).battles) {
        if (b["mode"] == "raid") ++raids;
        else last = b, ++campaign;
    }
    EXPECT_EQ(last["highest"], 31) << last;
    EXPECT_LE(campaign, MaxBattles);
    EXPECT_EQ(last["tank"], 1) << "the tank granted at stage 15 is in use: " << last;
    EXPECT_GT(raids, 0);
}

// A short segment of the designed curve, played as a typical player plays it
// (skill 0.6, careful spending, sessions with breaks): through the first two
// boss stages and the tank granted at stage 15, most stages fall at the first
// try, none needs more than six, and the granted tank goes into use. The whole
// curve is measured by tools/balance_report.py.
TEST(CampaignRun, ATypicalPlayerStaysOnTheCurveThroughTheFirstBosses) {
    constexpr int MaxTries = 6;
    TempDir data("curve");
    const fs::path log = data.path / "run.log";
    CampaignRun r = Play(data.path / "save",
                     "--seconds 20000 --set autoplay.skill=0.6 --set autoplay.untilStage=16 "
                     "--set autoplay.battles=60 --log " + log.string());
    ASSERT_EQ(r.code, 0) << r.line;
    std::map<int, std::vector<std::string>> fights;  // outcomes by stage, in order
    nlohmann::json last;
    for (auto& b : ReadBotLog(log).battles)
        if (b["mode"] == "campaign") fights[b["stage"].get<int>()].push_back(b["outcome"]), last = b;
    int normal = 0, firstTry = 0;
    for (int stage = 1; stage <= 16; ++stage) {
        const auto& f = fights[stage];
        ASSERT_FALSE(f.empty()) << "stage " << stage << " not played";
        const auto won = std::find(f.begin(), f.end(), "victory");
        ASSERT_NE(won, f.end()) << "stage " << stage << " never won";
        EXPECT_LE(won - f.begin() + 1, MaxTries) << "stage " << stage;
        if (stage % 5) ++normal, firstTry += f.front() == "victory";
    }
    EXPECT_GE(firstTry * 10, normal * 7) << firstTry << " of " << normal << " normal stages at the first try";
    EXPECT_EQ(last["tank"], 1) << "the tank granted at stage 15 is in use: " << last;
}

// Thirty battles from an empty folder: the bot starts a chest timer whenever
// none runs, opens the chests that finish (the headless clock follows game
// time), upgrades skills and equips new ones, all through the menu.
TEST(CampaignRun, TheBotOpensChestsAndLevelsSkills) {
    TempDir data("chests");
    const fs::path log = data.path / "run.log";
    CampaignRun r = Play(data.path, "--seconds 20000 --set autoplay.battles=30 --log " + log.string());
    ASSERT_EQ(r.code, 0) << r.line;
    std::ifstream in(log);
    int opened = 0, gold = 0;
    for (std::string l; std::getline(in, l);) {
        int paid = 0;
        char name[32];
        if (std::sscanf(l.c_str(), "[info] Chest %31s pays %d gold", name, &paid) == 2) {
            ++opened;
            gold += paid;
        }
    }
    EXPECT_GE(opened, 2) << "chests opened from the slots";
    EXPECT_GT(gold, 0);
    Engine::Prefs::SetDataDir(data.path.string());
    UserData::UserDataBase::Unload();
    const auto& skills = UserData::UserDataBase::GetSkillData();
    int highest = 0;
    for (const auto& s : skills.SkillEquipped)
        if (s) highest = std::max(highest, s->Level);
    for (const auto& s : skills.SkillCollected) highest = std::max(highest, s.Level);
    EXPECT_GT(highest, 1) << "a skill was upgraded";
    EXPECT_FALSE(skills.SkillCollected.empty()) << "new skills came from the chests";
    for (const auto& s : skills.SkillEquipped) EXPECT_TRUE(s.has_value()) << "every place stays filled";
    UserData::UserDataBase::Unload();
}

// A save document that holds only the stage and the tank (no skills, no
// coins): the menu fills the empty skill places with the starting skills (no
// PLAY that refuses with nothing to equip); the victory at stage 15 grants a
// tank whose panel covers the menu. The bot answers the panel and plays its battles.
TEST(CampaignRun, TheBotPlaysOnFromASparseSave) {
    TempDir data("sparse");
    fs::create_directories(data.path / "prefs");
    std::ofstream(data.path / "prefs" / "database")
        << R"({"stage":{"0":15,"1":15,"2":3},"exp":{"0":0,"1":[{"0":0,"1":10,"2":0}]}})";
    const fs::path log = data.path / "run.log";
    CampaignRun r = Play(data.path, "--set autoplay.battles=2 --log " + log.string());
    ASSERT_EQ(r.code, 0) << r.line;
    const BotLog bot = ReadBotLog(log);
    // USE, or LATER when the panel stands between the bot and a raid (it then uses the tank from the tanks page).
    EXPECT_TRUE(std::find(bot.taps.begin(), bot.taps.end(), "NewTankUse") != bot.taps.end() ||
                std::find(bot.taps.begin(), bot.taps.end(), "NewTankLater") != bot.taps.end())
        << "the new-tank panel";
    ASSERT_FALSE(bot.battles.empty());
    EXPECT_EQ(bot.battles[0]["skills"].size(), 3u) << "the starting skills fill the empty places";
    int campaign = 0;
    for (const auto& b : bot.battles) campaign += b["mode"] == "campaign";
    EXPECT_EQ(campaign, 2) << r.line;
}

// A bot that cannot do its battles in the run's time fails the run (code 5)
// and says so in the summary.
TEST(CampaignRun, ABotThatDoesNotFinishFailsTheRun) {
    TempDir data("unfinished");
    CampaignRun r = Play(data.path, "--seconds 60 --set autoplay.battles=3");
    EXPECT_EQ(r.code, 5) << r.line;
    ASSERT_TRUE(r.summary.is_object()) << r.line;
    EXPECT_NE(r.summary.value("autoplay", "").find("of 3 battles"), std::string::npos) << r.line;
}

TEST(RaidRun, AfterItsBattleTheBotPlaysAFreeRaidAndTheRaidSceneRunsOnItsOwn) {
    // Local time is UTC here, so every raid of the table is open at 10:00.
    TempDir data("raid");
    CampaignRun r = Play(data.path, "--set autoplay.stage=12", "TZ=UTC ");
    ASSERT_EQ(r.code, 0) << r.line;
    ASSERT_TRUE(r.summary["raid"].is_object()) << "no raid was played: " << r.line;
    EXPECT_EQ(r.summary["raid"]["id"], 2) << r.line;
    EXPECT_EQ(r.summary["raid"]["boss"], "BossB2") << r.line;
    EXPECT_EQ(r.summary["scene"], "MainScene") << r.line;

    // The save now has a raid selected: the raid scene alone plays it to an end.
    CampaignRun raid = Play(data.path, "--scene Dungeon", "TZ=UTC ");
    ASSERT_EQ(raid.code, 0) << raid.line;
    EXPECT_EQ(raid.summary["raid"]["boss"], "BossB2") << raid.line;
    const auto outcome = raid.summary["raid"]["outcome"];
    EXPECT_TRUE(outcome == "victory" || outcome == "defeat") << raid.line;
    EXPECT_EQ(raid.summary["scene"], "MainScene") << "the bot taps its way home: " << raid.line;
}
