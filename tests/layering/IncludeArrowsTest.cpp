// The include arrows between the source tree's rooms, checked against the
// layering that docs/architecture.md states. Run the program to see the
// arrows: each is printed with how many includes make it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// "game/ui" for game/ui/battle/BattleUi.cpp; "game" for the files at game/'s top;
// "engine" and "app" whole.
std::string RoomOf(const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos) return path;
    const std::string top = path.substr(0, slash);
    if (top != "game") return top;
    const auto next = path.find('/', slash + 1);
    return next == std::string::npos ? "game" : path.substr(0, next);
}

struct Arrow {
    std::string from, to;
    auto operator<=>(const Arrow&) const = default;
};

struct Include {
    std::string file;
    std::string header;
};

// Every include of a project header in app/, engine/ and game/, by the file it is in.
std::map<Arrow, std::vector<Include>> Arrows() {
    const fs::path root = TANKFALL_SOURCE_DIR;
    const std::regex include(R"re(^\s*#\s*include\s*"((app|engine|game)/[^"]+)")re");
    std::map<Arrow, std::vector<Include>> arrows;
    for (const char* top : {"app", "engine", "game"})
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, m, include)) {
                    const std::string header = m[1];
                    const std::string from = RoomOf(file), to = RoomOf(header);
                    if (from != to) arrows[{from, to}].push_back({file, header});
                }
        }
    return arrows;
}

// The bottom rooms and all they may include besides themselves.
struct Floor {
    const char* room;
    std::set<std::string> mayInclude;
};
const std::vector<Floor> Floors = {
    {"engine", {}},
    {"game/common", {"engine"}},
    {"game/collection", {"engine", "game/common"}},
    {"game/userdata", {"engine", "game/common", "game/collection"}},
};

// Rooms nothing in the game or the engine includes: only the program (app/)
// and the tests and benchmarks reach them.
const std::vector<std::string> OutsideTheGame = {"app", "game/autoplay"};

bool Allowed(const Arrow& a, std::string& why) {
    for (const auto& f : Floors)
        if (a.from == f.room && !f.mayInclude.count(a.to)) {
            why = a.from + " sits below " + a.to;
            return false;
        }
    for (const auto& outside : OutsideTheGame)
        if (a.to == outside && a.from != "app") {
            why = a.to + " is outside the game; the game never needs it";
            return false;
        }
    return true;
}
}  // namespace

TEST(IncludeArrows, FollowTheLayering) {
    const auto arrows = Arrows();
    ASSERT_FALSE(arrows.empty());
    for (const auto& [arrow, includes] : arrows) {
        std::cout << arrow.from << " -> " << arrow.to << " (" << includes.size() << ")\n";
        std::string why;
        if (Allowed(arrow, why))
            continue;
        for (const auto& inc : includes)
            ADD_FAILURE() << inc.file << " includes " << inc.header << ": " << why;
    }
}

TEST(IncludeArrows, RulesCatchAWrongArrow) {
    struct Case {
        Arrow arrow;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {{"game/ui", "game/userdata"}, true},
        {{"game/userdata", "game/collection"}, true},
        {{"game/userdata", "game/ui"}, false},
        {{"game/collection", "game/battle"}, false},
        {{"game/common", "game/userdata"}, false},
        {{"game", "game/autoplay"}, false},
        {{"game/ui", "game/autoplay"}, false},
        {{"app", "game/autoplay"}, true},
        {{"game/autoplay", "game/ui"}, true},
        {{"engine", "game/ui"}, false},
        {{"game/ui", "app"}, false},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(Allowed(c.arrow, why), c.allowed) << c.arrow.from << " -> " << c.arrow.to;
    }
}
