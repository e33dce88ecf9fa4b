// tankfall-cloud as a service open to the internet: bodies, slow and idle
// clients, private files, throttled guessing, TLS, health and metrics, CORS,
// session tokens, a log without secrets, and a stop that finishes its work.
#include "tests/account/SignInFixture.h"
#include "tests/cloud/RawClient.h"
#include "tests/cloud/ServerProcess.h"
#include "game/services/cloud/HttpCloudSave.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <thread>

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Start() registers this player. The access log test searches the log for both strings, so keep
// them unlikely to turn up there by chance.
const std::string kId = "player-alice";
const std::string kKey = "alice-credential-0123456789";

std::string Basic() { return Services::Cloud::BasicAuthorization(kId, kKey); }

// SetUp() makes only a folder, and each test launches the server itself, because the command-line
// flags differ from test to test.
class ServerHardeningTest : public ::testing::Test {
protected:
    void SetUp() override { _dir = SignInTesting::UniqueFolder("cloud-hardening"); }
    // The server goes first, since it still has its database open in the folder.
    void TearDown() override {
        _server.reset();
        fs::remove_all(_dir);
    }
    // Logs in with the create flag so the player exists before the test's own requests. A second
    // call reuses the same cloud.db, and since the new process is built before the old _server is
    // released, the old one must have ended by then.
    void Start(std::vector<std::string> extra = {}) {
        _server = std::make_unique<ServerProcess>(_dir / "cloud.db", std::move(extra));
        ASSERT_TRUE(_server->Running());
        auto r = _server->Client(kId, kKey).Post("/v1/login", R"({"create":true})", "application/json");
        ASSERT_TRUE(r && r->status == 200);
    }
    // A failed request gives a null Json, on which a lookup such as Entries()["small"] yields
    // null, so the comparison fails instead of throwing.
    Json Entries() {
        auto r = _server->Client(kId, kKey).Get("/v1/entries");
        return r && r->status == 200 ? Json::parse(r->body)["entries"] : Json();
    }
    // Builds a request head up to and including its blank line. Each header in `extra` must end in
    // \r\n itself; the body can then follow directly.
    std::string Head(const std::string& extra) {
        return "PUT /v1/entries HTTP/1.1\r\nHost: test\r\nAuthorization: " + Basic() +
               "\r\nContent-Type: application/json\r\n" + extra + "\r\n";
    }
    fs::path _dir;
    std::unique_ptr<ServerProcess> _server;
};

TEST_F(ServerHardeningTest, BodiesAreLimitedHoweverTheyAreSentAndNeverStored) {
    Start();
    {
        // 20 MB in chunks: refused once past the limit, while the client is still sending.
        RawClient c(_server->Port());
        ASSERT_TRUE(c.Send(Head("Transfer-Encoding: chunked\r\n")));
        // Sending runs on its own thread so that the 413 can be read while chunks are still going
        // out. Once the server stops taking bytes, Send() returns false and the loop ends.
        std::thread sender([&] {
            const std::string piece(64 << 10, 'x');
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
            // Chunk sizes are hexadecimal: 14 means the 20 bytes of JSON that follow, which open a
            // string. Each later piece is 65536 bytes, announced as 10000, and 320 of them make
            // 20971520 bytes.
            c.Send(std::string("14\r\n{\"entries\":{\"big\":\"x\r\n"));
            for (int i = 0; i < 320; ++i)
                if (!c.Send(size + piece + "\r\n")) break;
        });
        const std::string answer = c.Receive(5000);
        sender.join();
        EXPECT_EQ(RawClient::Status(answer), 413) << answer;
    }
    {
        // A declared 20 MB body is refused before any of it is sent.
        RawClient c(_server->Port());
        // Only the head is sent, so the refusal can rest on nothing but the declared length.
        ASSERT_TRUE(c.Send(Head("Content-Length: 20971520\r\n")));
        EXPECT_EQ(RawClient::Status(c.Receive(2000)), 413);
    }
    EXPECT_FALSE(Entries().contains("big"));
    // A chunked body within the limit is read as usual.
    RawClient c(_server->Port());
    // This body is 26 bytes long, so its chunk is announced as 1a. The chunk of size 0 after it
    // ends the body.
    const std::string body = Json{{"entries", {{"small", "ok"}}}}.dump();
    char size[16];
    std::snprintf(size, sizeof size, "%zx", body.size());
    ASSERT_TRUE(c.Send(Head("Transfer-Encoding: chunked\r\n") + size + "\r\n" + body + "\r\n0\r\n\r\n"));
    EXPECT_EQ(RawClient::Status(c.Receive(2000)), 200);
    EXPECT_EQ(Entries()["small"], "ok");
}

TEST_F(ServerHardeningTest, SlowAndIdleClientsDoNotStarveOthers) {
    // The cap equals the number of connections opened below, so those fill it exactly. Change both
    // numbers together.
    Start({"--max-per-address", "64"});
    std::vector<std::unique_ptr<RawClient>> attackers;
    for (int i = 0; i < 64; ++i) {
        attackers.push_back(std::make_unique<RawClient>(_server->Port(), "127.0.0.2"));
        ASSERT_TRUE(attackers.back()->connected());
        // Even-numbered clients stop in the middle of a header and the odd ones send nothing,
        // which gives 32 slow and 32 idle connections.
        if (i % 2 == 0) attackers.back()->Send("GET /v1/entries HTTP/1.1\r\nHost: slow\r\nX-Slow: ");  // never finished
    }
    // Gives the server time to take on the waiting connections before the player's request is
    // timed.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    auto r = _server->Client(kId, kKey).Get("/v1/entries");
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_LT(took, std::chrono::seconds(1));

    // One more from the same address is over its cap and is closed at once.
    RawClient extra(_server->Port(), "127.0.0.2");
    EXPECT_TRUE(extra.ClosedWithin(1000));
    // Read after the extra connection was closed. The 64 before it fit the cap, so one refusal is
    // expected.
    auto metrics = _server->Client("", "").Get("/metrics");
    ASSERT_TRUE(metrics);
    EXPECT_NE(metrics->body.find("tankfall_cloud_refused_connections_total 1"), std::string::npos) << metrics->body;
}

TEST_F(ServerHardeningTest, TheDatabaseFilesAreReadableByTheirOwnerOnly) {
    Start();
    // A write comes first, and the server keeps running, so that the -wal and -shm files SQLite
    // puts beside the database exist when they are checked.
    auto r = _server->Client(kId, kKey).Put("/v1/entries", R"({"entries":{"a":"b"}})", "application/json");
    ASSERT_TRUE(r && r->status == 200);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat st {};
        ASSERT_EQ(::stat((_dir / ("cloud.db" + std::string(suffix))).c_str(), &st), 0) << suffix;
        // The mask drops the file type bits from st_mode; 0600 is read and write for the owner and
        // nothing for anyone else.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "cloud.db" << suffix;
    }
}

TEST_F(ServerHardeningTest, RepeatedWrongCredentialsAreThrottled) {
    Start();
    auto wrong = _server->Client(kId, "a-wrong-credential-000000");
    // Five wrong attempts are still answered 401; the sixth, sent below, is the first to get 429.
    for (int i = 0; i < 5; ++i) {
        auto r = wrong.Get("/v1/entries");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 401) << "attempt " << i + 1;
    }
    auto r = wrong.Get("/v1/entries");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 429);
    // atoi gives 0 for a missing header, so this checks both that Retry-After is there and that it
    // asks for a real wait.
    EXPECT_GT(std::atoi(r->get_header_value("Retry-After").c_str()), 0);
    // The player, whose credential passed before, is not locked out by the guessing.
    auto mine = _server->Client(kId, kKey).Get("/v1/entries");
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->status, 200);
}

TEST_F(ServerHardeningTest, ServesTlsWithASelfSignedCertificate) {
    const std::string key = (_dir / "key.pem").string(), cert = (_dir / "cert.pem").string();
    ASSERT_TRUE(MakeSelfSignedCertificate(_dir));
    // Start() is not used here because its login goes over plain HTTP. The login through the TLS
    // client below creates the player instead.
    _server = std::make_unique<ServerProcess>(_dir / "cloud.db", std::vector<std::string>{"--tls-cert", cert, "--tls-key", key});
    ASSERT_TRUE(_server->Running());
    httplib::SSLClient tls("127.0.0.1", _server->Port());
    // A self-signed certificate is its own issuer, so naming it as the CA lets verification stay
    // switched on.
    tls.set_ca_cert_path(cert.c_str());
    tls.enable_server_certificate_verification(true);
    tls.set_basic_auth(kId.c_str(), kKey.c_str());
    auto login = tls.Post("/v1/login", R"({"create":true})", "application/json");
    ASSERT_TRUE(login) << httplib::to_string(login.error());
    EXPECT_EQ(login->status, 200);
    auto put = tls.Put("/v1/entries", R"({"entries":{"k":"over tls"}})", "application/json");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200);
    // Plain HTTP to the TLS port gets no answer.
    auto plain = _server->Client(kId, kKey);
    // Limits the wait, as a server expecting a TLS handshake may simply stay silent.
    plain.set_read_timeout(2);
    auto r = plain.Get("/healthz");
    EXPECT_TRUE(!r || r->status >= 400);
}

TEST_F(ServerHardeningTest, HealthAndMetricsAreServed) {
    Start();
    auto c = _server->Client("", "");
    auto health = c.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(Json::parse(health->body)["ok"], true);
    // Causes exactly one 401 on this fresh server, which the metrics check below counts on.
    _server->Client(kId, "a-wrong-credential-000000").Get("/v1/entries");
    auto m = c.Get("/metrics");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->status, 200);
    // Values are given only where the test fixes them: one 401 and no store errors. The other
    // lines are checked for presence, since their numbers depend on the requests made so far.
    for (const char* line : {"tankfall_cloud_requests_total{status=\"200\"}", "tankfall_cloud_requests_total{status=\"401\"} 1",
                             "tankfall_cloud_request_seconds_bucket{le=\"+Inf\"}", "tankfall_cloud_request_seconds_count",
                             "tankfall_cloud_open_connections", "tankfall_cloud_store_errors_total 0"})
        EXPECT_NE(m->body.find(line), std::string::npos) << line;
}

TEST_F(ServerHardeningTest, BrowsersMayCallFromConfiguredOriginsOnly) {
    Start({"--allow-origin", "https://play.example", "--allow-origin", "http://localhost:8080"});
    httplib::Client c("127.0.0.1", _server->Port());
    // Mimics the question a browser asks before a cross-origin PUT: an OPTIONS request that
    // carries no credentials.
    auto preflight = [&](const std::string& origin) {
        return c.Options("/v1/entries", {{"Origin", origin}, {"Access-Control-Request-Method", "PUT"},
                                         {"Access-Control-Request-Headers", "authorization, if-match"}});
    };
    auto ok = preflight("https://play.example");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 204);
    EXPECT_EQ(ok->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
    // The search is case-sensitive and the request spelled it if-match, so echoing the request's
    // own text would not pass.
    EXPECT_NE(ok->get_header_value("Access-Control-Allow-Headers").find("If-Match"), std::string::npos);
    auto refused = preflight("https://evil.example");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_FALSE(refused->has_header("Access-Control-Allow-Origin"));
    // Uses the second configured origin, to show that the flag can be repeated without the last or
    // first one replacing the others.
    auto get = c.Get("/v1/entries", {{"Origin", "http://localhost:8080"}, {"Authorization", Basic()}});
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 200);
    EXPECT_EQ(get->get_header_value("Access-Control-Allow-Origin"), "http://localhost:8080");
    // Browser scripts can read ETag on a cross-origin answer only when it is exposed this way.
    EXPECT_NE(get->get_header_value("Access-Control-Expose-Headers").find("ETag"), std::string::npos);
    // The credential is valid here, so the 403 comes from the origin alone.
    auto other = c.Get("/v1/entries", {{"Origin", "https://evil.example"}, {"Authorization", Basic()}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 403);
}

TEST_F(ServerHardeningTest, LoginTokensStandInForTheCredentialUntilTheyAreTamperedWith) {
    Start();
    auto login = _server->Client(kId, kKey).Post("/v1/login", "", "application/json");
    ASSERT_TRUE(login && login->status == 200);
    const std::string token = Json::parse(login->body)["token"];
    // This client has no basic credentials set, so the token is the only proof of identity in its
    // requests.
    httplib::Client c("127.0.0.1", _server->Port());
    auto put = c.Put("/v1/entries", {{"Authorization", "Bearer " + token}}, R"({"entries":{"t":"1"}})", "application/json");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 200);
    std::string forged = token;
    // Picks B when the token already starts with A, so the forged token differs from the real one
    // in either case.
    forged[0] = forged[0] == 'A' ? 'B' : 'A';  // another id, same signature
    auto bad = c.Get("/v1/entries", {{"Authorization", "Bearer " + forged}});
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 401);
    // Reading with the credential finds what was written with the token, so both lead to the same
    // player's entries.
    EXPECT_EQ(Entries()["t"], "1");
}

TEST_F(ServerHardeningTest, TheAccessLogNamesRequestsButNoSecretOrSave) {
    const fs::path log = _dir / "access.log";
    Start({"--access-log", log.string()});
    _server->Client(kId, kKey).Put("/v1/entries", R"({"entries":{"k":"secret save text"}})", "application/json");
    _server->Client(kId, "a-wrong-credential-000000").Get("/v1/entries");
    // The stop comes before the read, as a line not yet written out could otherwise be missed.
    _server->Kill(SIGTERM);
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    const std::string s = text.str();
    EXPECT_NE(s.find("PUT /v1/entries 200"), std::string::npos) << s;
    EXPECT_NE(s.find("GET /v1/entries 401"), std::string::npos) << s;
    // The wrong credential is searched without its trailing digits, so a shortened copy in the log
    // is caught too. The player id counts as private as well.
    for (const std::string& secret : {kKey, std::string("a-wrong-credential"), std::string("secret save text"), kId})
        EXPECT_EQ(s.find(secret), std::string::npos) << secret;
}

TEST_F(ServerHardeningTest, SigtermFinishesTheRequestsBeingReadThenStops) {
    Start();
    RawClient c(_server->Port());
    const std::string body = Json{{"entries", {{"last", "kept"}}}}.dump();
    // Announces the full length but sends just the first 5 bytes of the body, so the request is
    // half read when the signal comes.
    ASSERT_TRUE(c.Send(Head("Content-Length: " + std::to_string(body.size()) + "\r\n") + body.substr(0, 5)));
    // The first pause lets the server start reading before the signal; the one after it lets the
    // signal take effect before the rest arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(_server->Pid(), SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(c.Send(body.substr(5)));
    EXPECT_EQ(RawClient::Status(c.Receive(3000)), 200);
    int status = 0;
    // Exit code 0 shows that the server ended by itself rather than being killed by the signal.
    ASSERT_EQ(::waitpid(_server->Pid(), &status, 0), _server->Pid());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The process was reaped just above, so its pid no longer belongs to this server and must not
    // be used again.
    _server->Forget();
    // A new process on the same database file shows that the entry reached the disk, not just the
    // old server's memory.
    Start();
    EXPECT_EQ(Entries()["last"], "kept");
}

}  // namespace
