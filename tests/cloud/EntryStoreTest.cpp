// The same store tests against both stores: SQLite, and PostgreSQL in a
// throwaway cluster (skipped with a message where PostgreSQL is not installed).
// Also two server processes on one PostgreSQL database.
#include "server/PostgresEntryStore.h"
#include "server/SqliteEntryStore.h"
#include "tests/account/SignInFixture.h"
#include "tests/cloud/PostgresCluster.h"
#include "tests/cloud/ServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

using namespace Cloud;
namespace fs = std::filesystem;

namespace {

// Made on the first call and then shared by the tests of this process, so a run of the SQLite
// tests alone starts no cluster.
PostgresCluster& Cluster() {
    static PostgresCluster cluster;
    return cluster;
}

// The parameter is the store's name; SetUp picks the implementation by it, and the test bodies see
// only the EntryStore interface.
class EntryStoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        _dir = SignInTesting::UniqueFolder("store");
        if (GetParam() == "SQLite") {
            _store = std::make_unique<SqliteEntryStore>((_dir / "cloud.db").string());
        } else {
            // The skip returns from SetUp before a store is made. The test body is then not run,
            // but TearDown is, and resetting the empty pointer there does nothing.
            if (!Cluster().Available()) GTEST_SKIP() << "PostgreSQL store not tested: " << Cluster().why();
            // A fresh database per test, because the account alice must not exist yet when it is
            // created below. The four connections are fewer than the six threads of the racing
            // test.
            _store = std::make_unique<PostgresEntryStore>(PostgresSetup{.uri = Cluster().FreshDatabase(), .connections = 4});
        }
        // The lengths are given because a string made from the bare literal would end at the zero
        // byte, leaving "s" and "dig". Salt and digest are raw bytes, and a store that cuts them
        // there must fail.
        ASSERT_EQ(_store->CreateAccount("alice", {std::string("s\0alt", 5), std::string("dig\0est", 7)}), AuthResult::Created);
    }
    void TearDown() override {
        // The store is closed before the folder with the SQLite file is removed.
        _store.reset();
        fs::remove_all(_dir);
    }
    // Without expected versions the update is unconditional. The copy that a refusal hands back is
    // dropped here, so tests that look at it call Update themselves.
    UpdateResult Put(const Entries& e, const Expected& expected = {}, size_t max = 16) {
        EntryMap out;
        return _store->Update("alice", e, expected, max, out);
    }
    EntryMap All() {
        EntryMap out;
        EXPECT_TRUE(_store->Read("alice", out));
        return out;
    }
    fs::path _dir;
    std::unique_ptr<EntryStore> _store;
};

TEST_P(EntryStoreTest, AccountsAreMadeOnceAndKeepTheirCredentialBytes) {
    StoredCredential found;
    EXPECT_EQ(_store->FindAccount("bob", found), AuthResult::NoAccount);
    // Ok instead of Created tells that the account was there before; the bytes compared below must
    // still be those from SetUp, not "other".
    EXPECT_EQ(_store->CreateAccount("alice", {"other", "other"}), AuthResult::Ok) << "made already: left as it is";
    ASSERT_EQ(_store->FindAccount("alice", found), AuthResult::Ok);
    EXPECT_EQ(found.salt, std::string("s\0alt", 5));
    EXPECT_EQ(found.digest, std::string("dig\0est", 7));
}

TEST_P(EntryStoreTest, UpdatesCarryVersionsAndAStaleOneChangesNothing) {
    struct Step {
        const char* name;
        Entries entries;
        Expected expected;
        UpdateResult result;
        std::map<std::string, int64_t> versionsAfter;
    };
    // Expected version 0 means that the entry must not exist yet; a key left out of the map, like
    // b here, is written without a check. In the fourth step a names its current version 2 but b
    // names 7 while at 1, so a must stay at 2 as well.
    const Step steps[] = {
        {"new entries start at 1", {{"a", "1"}, {"b", "1"}}, {{"a", 0}}, UpdateResult::Ok, {{"a", 1}, {"b", 1}}},
        {"must be new, is not", {{"a", "x"}}, {{"a", 0}}, UpdateResult::Stale, {{"a", 1}, {"b", 1}}},
        {"replaces version 1", {{"a", "2"}}, {{"a", 1}}, UpdateResult::Ok, {{"a", 2}, {"b", 1}}},
        {"one stale key stops the whole update", {{"a", "x"}, {"b", "x"}}, {{"a", 2}, {"b", 7}}, UpdateResult::Stale, {{"a", 2}, {"b", 1}}},
        {"no version named: written anyway", {{"b", "3"}}, {}, UpdateResult::Ok, {{"a", 2}, {"b", 2}}},
    };
    for (const auto& s : steps) {
        EntryMap out;
        EXPECT_EQ(_store->Update("alice", s.entries, s.expected, 16, out), s.result) << s.name;
        // In the step where only b is stale, a must be in the returned copy too.
        if (s.result == UpdateResult::Stale) {
            EXPECT_EQ(out.at("a").version, s.versionsAfter.at("a")) << s.name << ": the current copy";
        }
        std::map<std::string, int64_t> versions;
        for (const auto& [key, e] : All()) versions[key] = e.version;
        EXPECT_EQ(versions, s.versionsAfter) << s.name;
    }
    EXPECT_EQ(All().at("a").value, "2");
    EXPECT_GT(All().at("a").updated, 0);
}

TEST_P(EntryStoreTest, ThePerAccountLimitIsCheckedInsideTheUpdate) {
    ASSERT_EQ(Put({{"a", "1"}, {"b", "1"}, {"c", "1"}}, {}, 3), UpdateResult::Ok);
    // The account is full with three entries. Here a is only replaced but d would be a fourth, so
    // both are refused; the update of a alone further down adds no key and passes.
    EXPECT_EQ(Put({{"a", "2"}, {"d", "1"}}, {}, 3), UpdateResult::TooManyEntries);
    EXPECT_EQ(All().size(), 3u);
    EXPECT_EQ(All().at("a").value, "1") << "nothing of the refused update was kept";
    EXPECT_EQ(Put({{"a", "2"}}, {}, 3), UpdateResult::Ok);
}

// Devices racing on one entry, each reading, changing and writing back with
// the version it read: every increment lands exactly once.
TEST_P(EntryStoreTest, RacingReadModifyWritesLoseNothing) {
    ASSERT_EQ(Put({{"n", "0"}}), UpdateResult::Ok);
    constexpr int kThreads = 6, kEach = 15;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            // Only an accepted update counts as done. After a stale one the loop reads again, so
            // the next try adds to the newer value and names its version.
            for (int done = 0; done < kEach;) {
                EntryMap now;
                // A failure ends this thread and is counted, to be checked on the main thread
                // after the joins.
                if (!_store->Read("alice", now)) return void(++failures);
                const Entry& e = now.at("n");
                EntryMap out;
                const auto r = _store->Update("alice", {{"n", std::to_string(std::stoi(e.value) + 1)}}, {{"n", e.version}}, 16, out);
                if (r == UpdateResult::Ok) ++done;
                else if (r != UpdateResult::Stale) return void(++failures);
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(All().at("n").value, std::to_string(kThreads * kEach));
    // Six threads with 15 increments each make 90, and the first write had already made version 1,
    // so the last version is 91.
    EXPECT_EQ(All().at("n").version, kThreads * kEach + 1);
}

// The parameter becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Stores, EntryStoreTest, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return info.param; });

// Two server processes behind one address would share one database: updates
// to one account through both, interleaved, each naming the version it read.
TEST(TwoServersOnePostgres, InterleavedUpdatesToOneAccountLoseAndDuplicateNothing) {
    if (!Cluster().Available()) GTEST_SKIP() << "PostgreSQL not tested: " << Cluster().why();
    const std::string db = Cluster().FreshDatabase();
    ServerProcess a(db), b(db);
    ASSERT_TRUE(a.Running() && b.Running());
    using Json = nlohmann::json;
    const std::string id = "player-shared", key = "shared-credential-0123456789";
    auto ra = a.Client(id, key).Post("/v1/login", R"({"create":true})", "application/json");
    ASSERT_TRUE(ra && ra->status == 200);
    auto rb = b.Client(id, key).Post("/v1/login", R"({"create":true})", "application/json");
    ASSERT_TRUE(rb && rb->status == 200);
    EXPECT_FALSE(Json::parse(rb->body)["created"].get<bool>()) << "the second server sees the first one's account";
    // The empty entry gives both devices a text and a version to start from.
    ASSERT_EQ(a.Client(id, key).Put("/v1/entries", R"({"entries":{"log":""}})", "application/json")->status, 200);

    // Each device appends its own marks to one entry through its own server.
    constexpr int kEach = 20;
    // Any answer but success or a stale version ends the loop early. The thread reports nothing
    // itself; the missing marks show in the counts below.
    auto device = [&](ServerProcess& server, char mark) {
        auto c = server.Client(id, key);
        for (int done = 0; done < kEach;) {
            auto got = c.Get("/v1/entries");
            if (!got || got->status != 200) return;
            const Json j = Json::parse(got->body);
            const std::string text = j["entries"]["log"].get<std::string>() + mark;
            // The version goes back exactly as it was read, quotes included, and a 412 leads to a
            // new read.
            auto put = c.Put("/v1/entries", {{"If-Match", j["versions"]["log"].get<std::string>()}},
                             Json{{"entries", {{"log", text}}}}.dump(), "application/json");
            if (put && put->status == 200) ++done;
            else if (!put || put->status != 412) return;
        }
    };
    // std::thread copies its arguments, so the servers are passed by reference wrappers.
    std::thread ta(device, std::ref(a), 'a'), tb(device, std::ref(b), 'b');
    ta.join();
    tb.join();
    const Json final = Json::parse(b.Client(id, key).Get("/v1/entries")->body);
    const std::string log = final["entries"]["log"];
    // Fewer than 20 marks would mean a lost append, more a duplicated one.
    EXPECT_EQ(std::count(log.begin(), log.end(), 'a'), kEach);
    EXPECT_EQ(std::count(log.begin(), log.end(), 'b'), kEach);
    // One first write and 2 * 20 appends give version 41.
    EXPECT_EQ(final["versions"]["log"], "\"" + std::to_string(2 * kEach + 1) + "\"");
}

}  // namespace
