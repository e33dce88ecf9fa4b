/*
 * Runs the cloud server as a separate process and talks to it over HTTP, checking accounts,
 * entries, refusals and what survives a kill. Each fixture test has its own folder, database and
 * server, and works through Login, Put and Get, which turn a request into a status or the stored
 * entries. An account must be created by Login before its entries can be written or read. The test
 * of the authorization header needs no server and calls the parser directly.
 */
#include "server/CloudServer.h"
#include "tests/cloud/ServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const std::string kAlice = "player-alice";
const std::string kAliceKey = "alice-credential-0123456789";
const std::string kBob = "player-bob";
const std::string kBobKey = "bob-credential-0123456789ab";

// The process id and a random number keep test runs that share the temp directory out of each
// other's databases.
fs::path UniqueDir() {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("tankfall-cloud-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(dir);
    return dir;
}

class CloudServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = UniqueDir();
        _server = std::make_unique<ServerProcess>(_dir / "cloud.db");
        ASSERT_TRUE(_server->Running());
    }
    // The server goes before the folder, because its database file lies in there.
    void TearDown() override {
        _server.reset();
        fs::remove_all(_dir);
    }
    // A request that got no response gives -1, which equals no HTTP status, so the comparison in
    // the test fails without an empty result being dereferenced.
    int Login(const std::string& id, const std::string& key, bool create) {
        auto r = _server->Client(id, key).Post("/v1/login", Json{{"create", create}}.dump(), "application/json");
        return r ? r->status : -1;
    }
    int Put(const std::string& id, const std::string& key, const Json& entries) {
        auto r = _server->Client(id, key).Put("/v1/entries", Json{{"entries", entries}}.dump(), "application/json");
        return r ? r->status : -1;
    }
    // Gives a null Json on any status but 200, which is not equal to Json::object(), the result
    // for an account without entries. A test comparing with an empty object therefore also proves
    // that the read succeeded.
    Json Get(const std::string& id, const std::string& key, int* status = nullptr) {
        auto r = _server->Client(id, key).Get("/v1/entries");
        if (status) *status = r ? r->status : -1;
        return r && r->status == 200 ? Json::parse(r->body)["entries"] : Json();
    }

    fs::path _dir;
    std::unique_ptr<ServerProcess> _server;
};

TEST_F(CloudServerTest, LoginCreatesOnceAndChecksTheCredential) {
    EXPECT_EQ(Login(kAlice, kAliceKey, false), 404) << "no account yet, and not asked to create one";
    auto r = _server->Client(kAlice, kAliceKey).Post("/v1/login", R"({"create":true})", "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_TRUE(Json::parse(r->body)["created"].get<bool>());
    r = _server->Client(kAlice, kAliceKey).Post("/v1/login", R"({"create":true})", "application/json");
    ASSERT_TRUE(r);
    EXPECT_FALSE(Json::parse(r->body)["created"].get<bool>()) << "a second login finds the account";
    EXPECT_EQ(Login(kAlice, "not-alice-credential-xyz", true), 401) << "create never takes over an account";
    // A credential of five characters is refused as a bad request with 400, unlike the well-formed
    // but wrong one above, which gets 401.
    EXPECT_EQ(Login(kAlice, "short", false), 400);
}

TEST_F(CloudServerTest, EntriesBelongToTheirPlayerOnly) {
    ASSERT_EQ(Login(kAlice, kAliceKey, true), 200);
    ASSERT_EQ(Login(kBob, kBobKey, true), 200);
    ASSERT_EQ(Put(kAlice, kAliceKey, {{kAlice, R"({"level":7})"}, {kAlice + " Tutorial", "{}"}}), 200);
    EXPECT_EQ(Get(kAlice, kAliceKey), (Json{{kAlice, R"({"level":7})"}, {kAlice + " Tutorial", "{}"}}));
    EXPECT_EQ(Get(kBob, kBobKey), Json::object()) << "another player's entries are not readable";

    int status = 0;
    Get(kAlice, kBobKey, &status);
    EXPECT_EQ(status, 401) << "a wrong credential reads nothing";
    EXPECT_EQ(Put(kAlice, kBobKey, {{kAlice, "stolen"}}), 401);
    EXPECT_EQ(Get(kAlice, kAliceKey)[kAlice], R"({"level":7})") << "a refused write changes nothing";
    Get("", "", &status);
    EXPECT_EQ(status, 401) << "no authorization header";
}

TEST_F(CloudServerTest, MalformedAndOversizedRequestsAreRefused) {
    ASSERT_EQ(Login(kAlice, kAliceKey, true), 200);
    auto c = _server->Client(kAlice, kAliceKey);
    struct Case {
        const char* name;
        std::string body;
        int status;
    };
    // Indexing a null Json by a string makes it an object, so the loop builds the nine keys k0 to
    // k8.
    Json nine;
    for (int i = 0; i < 9; ++i) nine["k" + std::to_string(i)] = "v";
    const Case cases[] = {
        {"not json", "{entries:", 400},
        {"no entries member", R"({"x":{}})", 400},
        {"a value that is not text", R"({"entries":{"a":5}})", 400},
        {"empty key", R"({"entries":{"":"v"}})", 400},
        {"too many keys in one update", Json{{"entries", nine}}.dump(), 400},
    };
    for (const auto& tc : cases) {
        auto r = c.Put("/v1/entries", tc.body, "application/json");
        ASSERT_TRUE(r) << tc.name;
        EXPECT_EQ(r->status, tc.status) << tc.name;
    }
    // The nine keys are each valid alone, so an empty account also shows that the oversized update
    // was refused whole and not cut to the limit.
    EXPECT_EQ(Get(kAlice, kAliceKey), Json::object());
}

TEST_F(CloudServerTest, KillNineLosesNoAcknowledgedUpdate) {
    ASSERT_EQ(Login(kAlice, kAliceKey, true), 200);
    // i % 3 cycles through n0, n1 and n2, so the 25 updates leave four entries: these three and
    // the save. The assert on 200 makes each update an acknowledged one before the next is sent.
    for (int i = 1; i <= 25; ++i) ASSERT_EQ(Put(kAlice, kAliceKey, {{kAlice, "save " + std::to_string(i)}, {"n" + std::to_string(i % 3), "x"}}), 200);
    // SIGKILL cannot be caught, so the server has no chance to write anything out on its way down.
    _server->Kill(SIGKILL);
    // The new process is started before the assignment destroys the old object, so the old server
    // must already be dead here, or two would have the same file open.
    _server = std::make_unique<ServerProcess>(_dir / "cloud.db");
    ASSERT_TRUE(_server->Running());
    const Json entries = Get(kAlice, kAliceKey);
    EXPECT_EQ(entries[kAlice], "save 25");
    EXPECT_EQ(entries.size(), 4u);
}

// Each entry has a version; an update naming the one it replaces is refused
// with the current copy once another update came first. No version named: the
// last write wins, as for clients from before versions.
TEST_F(CloudServerTest, UpdatesNamingAStaleVersionAreRefusedWithTheCurrentCopy) {
    ASSERT_EQ(Login(kAlice, kAliceKey, true), 200);
    // Parsing with exceptions off turns a body that is not JSON into a discarded value, so a bare
    // error text does not end the test before its status is compared.
    auto put = [&](const std::string& text, httplib::Headers h) {
        auto r = _server->Client(kAlice, kAliceKey).Put("/v1/entries", h, Json{{"entries", {{"save", text}}}}.dump(),
                                                         "application/json");
        return std::make_pair(r ? r->status : -1, r ? Json::parse(r->body, nullptr, false) : Json());
    };
    // cloudAfter is the text the entry must hold after the step, whether the update was taken or
    // refused.
    struct Step {
        const char* name;
        std::string text;
        httplib::Headers headers;
        int status;
        std::string cloudAfter;
    };
    // The steps build on one another, and only accepted writes count up the version: a makes 1, c
    // makes 2, e makes 3 and f makes 4. A step added or moved changes the versions that the later
    // ones have to name.
    const Step steps[] = {
        {"first write, must be new", "a", {{"If-None-Match", "*"}}, 200, "a"},
        {"must be new, but is not", "b", {{"If-None-Match", "*"}}, 412, "a"},
        {"replaces version 1", "c", {{"If-Match", "\"1\""}}, 200, "c"},
        {"version 1 again: stale", "d", {{"If-Match", "\"1\""}}, 412, "c"},
        {"no version: last write wins", "e", {}, 200, "e"},
        {"replaces version 3", "f", {{"If-Match", "\"3\""}}, 200, "f"},
        {"a weak tag never matches", "g", {{"If-Match", "W/\"4\""}}, 400, "f"},
        {"both conditions", "h", {{"If-Match", "\"4\""}, {"If-None-Match", "*"}}, 400, "f"},
    };
    for (const auto& s : steps) {
        const auto [status, body] = put(s.text, s.headers);
        EXPECT_EQ(status, s.status) << s.name;
        EXPECT_EQ(Get(kAlice, kAliceKey)["save"], s.cloudAfter) << s.name;
        if (status == 412) {
            EXPECT_EQ(body["entries"]["save"], s.cloudAfter) << s.name << ": the refusal carries the current copy";
            EXPECT_TRUE(body["versions"]["save"].is_string()) << s.name;
        }
    }
    auto r = _server->Client(kAlice, kAliceKey).Get("/v1/entries");
    // A version is a string that includes its quotes, the form in which If-Match sends it back.
    EXPECT_EQ(Json::parse(r->body)["versions"]["save"], "\"4\"");
}

TEST(CloudAuthHeader, ParsesBasicAuthorization) {
    struct Case {
        const char* header;
        bool ok;
        const char* id;
        const char* credential;
    };
    // The second row fixes where the text is split: at the first colon, so a credential may
    // contain colons itself.
    const Case cases[] = {
        {"Basic YWxpY2U6czNjcmV0", true, "alice", "s3cret"},
        {"Basic YTpiOmM=", true, "a", "b:c"},
        {"Basic Ym9i", false, "", ""},  // no colon
        {"Bearer YWxpY2U6czNjcmV0", false, "", ""},
        {"Basic ", false, "", ""},
        {"Basic !!!!", false, "", ""},
    };
    for (const auto& tc : cases) {
        // The outputs are compared only for accepted headers; what they hold after a refusal is
        // left open.
        std::string id, credential;
        EXPECT_EQ(Cloud::ParseBasicAuth(tc.header, id, credential), tc.ok) << tc.header;
        if (tc.ok) {
            EXPECT_EQ(id, tc.id) << tc.header;
            EXPECT_EQ(credential, tc.credential) << tc.header;
        }
    }
}

}  // namespace
