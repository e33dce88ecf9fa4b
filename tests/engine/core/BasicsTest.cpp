/*
 * Checks the engine's small building blocks one by one: events, random numbers, dates, resource
 * files and log lines. Several of them keep state shared by the whole process, namely the random
 * seed, the current clock and the resource roots. The tests therefore reseed before comparing,
 * install the clock through a scope object and set the roots again at the end. Most expected
 * values are fixed literals, so a failure points at the exact rule that changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/time/DateTime.h"
#include "engine/core/Event.h"
#include "engine/io/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"

using namespace Engine;
namespace fs = std::filesystem;

TEST(Events, ChangesDuringACallAreSafe) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared before the first handler because that handler captures it by reference. The real id
    // is filled in once the second subscription exists, and the handler reads it when it is
    // called.
    SubscriptionId second = 0;
    ev.Subscribe([&](int) {
        calls.push_back("first");
        ev.Unsubscribe(second);                                       // removes a later one at once
        ev.Subscribe([&](int) { calls.push_back("added"); });         // runs from the next call
    });
    second = ev.Subscribe([&](int) { calls.push_back("second"); });
    SubscriptionId self = 0;
    self = ev.Subscribe([&](int v) {
        calls.push_back("self" + std::to_string(v));
        ev.Unsubscribe(self);
    });
    ev.Invoke(1);
    // The first handler has removed the second before its turn, and the one it added waits for the
    // next call.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self1"}));
    calls.clear();
    ev.Invoke(2);
    // The first handler subscribes again on this call, but that new handler waits in turn, so
    // "added" shows once and not twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    // Only the address serves as a key for removing subscriptions; the value is never read.
    int owner;
    ev.Subscribe(&owner, [&](int) { calls.push_back("owned"); });
    ev.Unsubscribe(&owner);
    calls.clear();
    ev.Clear();
    ev.Invoke(3);
    EXPECT_TRUE(calls.empty());
}

TEST(RandomSource, RangesAndSeeding) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 4));
    Random::Seed(42);
    // The same seed must replay the same sequence, which is what makes runs with a given seed
    // repeatable.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 4), a[static_cast<size_t>(i)]);
    for (int v : a) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 4);
    }
    // Integer ranges leave out the upper bound, so equal or reversed bounds hold no value at all.
    // The lower argument is returned then, as in 7 for the range 7 to 3. Float ranges may include
    // both ends.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 3), 7);
    for (int i = 0; i < 100; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(DateTimes, TicksCalendarAndZones) {
    DateTime epoch = DateTime::FromParts(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(epoch.Ticks(), DateTime::kUnixEpochTicks);
    // The last argument counts ticks of 100 nanoseconds, which gives the seven digits after the
    // point in the ISO text. Two seconds before midnight on a leap day makes the next step cross
    // day and month together.
    DateTime t = DateTime::FromParts(2024, 2, 29, 23, 59, 58, DateTimeKind::Utc, 1234567);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.ToIsoString(), "2024-02-29T23:59:58.1234567Z");
    EXPECT_EQ(t.AddSeconds(2).Day(), 1);
    EXPECT_EQ(t.DayOfWeek(), 4);  // a Thursday

    // With an offset of two hours, 23:59:58 on 29 February becomes 01:59:58 on 1 March. The scope
    // object installs this clock, so Now gives a fixed answer while it lives.
    ManualClock clock(t.Ticks(), 2 * 3600);  // UTC+2
    ScopedClock scope(clock);
    DateTime local = DateTime::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Day(), 1);
    EXPECT_EQ(local.Hour(), 1);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), t.Ticks());
    auto parsed = DateTime::ParseIso("2024-03-01T01:59:58.1234567+02:00");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed->Ticks(), local.Ticks());
    auto z = DateTime::ParseIso("2024-02-29T23:59:58.1234567Z");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Ticks(), local.Ticks());  // read into local time
    // The text has the right shape, but February 2024 ends on the 29th. The parser must refuse it
    // rather than roll over into March.
    EXPECT_FALSE(DateTime::ParseIso("2024-02-30T00:00:00Z"));
    EXPECT_FALSE(DateTime::ParseIso("yesterday"));
    EXPECT_DOUBLE_EQ((t.AddHours(1.5) - t).TotalMinutes(), 90);
}

TEST(ResourceStore, LaterRootsOverrideEarlierOnesPathByPath) {
    // The process id keeps test runs that share the temporary folder apart.
    fs::path base = fs::temp_directory_path() / ("tf_res_" + std::to_string(::getpid()));
    fs::create_directories(base / "a/Levels");
    fs::create_directories(base / "b/Levels");
    std::ofstream(base / "a/Levels/Stage1.txt") << "from a";
    std::ofstream(base / "a/Levels/Stage2.txt") << "only a";
    std::ofstream(base / "b/Levels/Stage1.txt") << "from b";
    // The closing brace is missing, so the file is found but can't be parsed; that is a different
    // failure from a missing file.
    std::ofstream(base / "b/table.json") << "{\"data\": [1, 2]";
    Resources::SetRoots({(base / "a").string(), (base / "b").string()});
    EXPECT_EQ(*Resources::LoadText("Levels/Stage1"), "from b");
    EXPECT_EQ(*Resources::LoadText("Levels/Stage2"), "only a");
    // Stage1 exists under both roots but is listed once, and names come without their extension.
    EXPECT_EQ(Resources::List("Levels"), (std::vector<std::string>{"Stage1", "Stage2"}));
    {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText("Levels/Stage3"));
        EXPECT_TRUE(Resources::LoadTable("table").empty());
        // This path leads to a file that exists, so the refusal must come from the step out of the
        // root. Together with the missing text and the broken table it makes the three errors
        // counted below.
        EXPECT_FALSE(Resources::LoadText("../a/Levels/Stage1"));
        EXPECT_EQ(log.Count(LogLevel::Error), 3);
        EXPECT_TRUE(log.Contains("Levels/Stage3"));
        EXPECT_TRUE(log.Contains("table"));
    }
    // The roots are static and outlive this test, so they must not keep pointing at the folder
    // removed next.
    Resources::SetRoots({"assets"});
    fs::remove_all(base);
}

TEST(LogLine, JoinsTextAndNumbersAndCutsWhatDoesNotFit) {
    EXPECT_EQ(std::string_view(LogLine() << "tank releases skill " << "Freeze" << ' ' << 3 << " x" << 1.5f),
              "tank releases skill Freeze 3 x1.5");
    // A null text pointer adds nothing, and the number after it is still written.
    EXPECT_EQ(std::string_view(LogLine() << static_cast<const char*>(nullptr) << -7LL), "-7");
    LogLine longLine;
    // The pieces add up to 10 times 4 plus 90 times 5, or 490 characters, far more than the 200 a
    // line keeps. Text is cut at the limit.
    for (int i = 0; i < 100; ++i) longLine << "abc" << i;
    std::string_view cut = longLine;
    EXPECT_EQ(cut.size(), 200u);
    EXPECT_EQ(cut.substr(0, 8), "abc0abc1");
    LogLine full;
    // One character is still free. A number cut to its first digit would give length 200 and read
    // as a wrong value, so the length must stay 199.
    full << std::string(199, 'x') << 12345;  // a number that does not fit is left out whole
    EXPECT_EQ(std::string_view(full).size(), 199u);
}
