// The game binary, headless, against a real tankfall-cloud: a new player, a
// second device, a server over TLS, and a server that never answers.
#include "tests/account/SignInFixture.h"
#include "tests/cloud/GameProcess.h"
#include "tests/cloud/ServerProcess.h"

#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// While one lives, runs list the files the loader maps in their messages.
struct LoaderListing {
    // The variable is inherited by the game process that RunGame starts. Its loader writes the
    // listing to standard error, which ends up in the run's messages; the test process is already
    // loaded and is not affected.
    LoaderListing() { ::setenv("LD_DEBUG", "files", 1); }
    ~LoaderListing() { ::unsetenv("LD_DEBUG"); }
};

// A device is a data folder under _root, so runs with the same name continue from the same save
// and runs with different names share only the server.
class HeadlessCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = SignInTesting::UniqueFolder("headless-cloud");
        _server = std::make_unique<ServerProcess>(_root / "server.db");
        ASSERT_TRUE(_server->Running());
    }
    void TearDown() override {
        _server.reset();
        fs::remove_all(_root);
    }
    GameRun Play(const std::string& device, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless", "--autoplay", "--data-dir", (_root / device).string(),
                                         "--set", "services.cloud=http", "--set", "cloud.url=" + _server->Url()};
        args.insert(args.end(), more.begin(), more.end());
        // The messages go beside the device's folder, not into it, so the game finds nothing there
        // that it did not write.
        return RunGame(args, _root / (device + ".err"));
    }
    // Signs in with the identity the game wrote to its folder, so the device must have played
    // first. A missing file makes the parse throw, which fails the test.
    Json CloudEntries(const std::string& device) {
        const Json identity = Json::parse(std::ifstream(_root / device / "identity.json"));
        auto r = _server->Client(identity["id"], identity["credential"]).Get("/v1/entries");
        return r && r->status == 200 ? Json::parse(r->body)["entries"] : Json();
    }
    fs::path _root;
    std::unique_ptr<ServerProcess> _server;
};

TEST_F(HeadlessCloudTest, ANewPlayerPlaysAndUploadsThenASecondDeviceTakesTheSave) {
    // The lambda ends the listing right after this run, so the tablet's run below goes without it.
    const GameRun phone = [&] {
        LoaderListing listing;
        return Play("phone");
    }();
    ASSERT_EQ(phone.exitCode, 0) << phone.messages;
    EXPECT_NE(phone.messages.find("libtankfall_http.so"), std::string::npos) << "the client is a module";
#if TANKFALL_HTTP_WITHOUT_TLS  // off when the build fell back to one HTTP library (cmake/Httplib.cmake)
    EXPECT_EQ(phone.messages.find("libssl"), std::string::npos) << "a plain-http cloud loads no TLS";
#endif
    EXPECT_EQ(Json::parse(phone.summary)["outcome"], "victory") << phone.summary;
    const std::string id = Json::parse(std::ifstream(_root / "phone" / "identity.json"))["id"];
    const Json cloud = CloudEntries("phone");
    ASSERT_TRUE(cloud.contains(id)) << cloud.dump();
    EXPECT_EQ(cloud[id], StoredPref(_root / "phone", "database")) << "the battle's result reached the server";
    // The entry's value is itself JSON text, so it needs a second parse.
    EXPECT_EQ(Json::parse(cloud[id].get<std::string>())["stage"]["0"], 2);

    // The tablet gets the phone's identity but none of its preferences, so stage 2 in its save can
    // only have come from the server.
    fs::create_directories(_root / "tablet");
    fs::copy_file(_root / "phone" / "identity.json", _root / "tablet" / "identity.json");
    const GameRun tablet = Play("tablet", {"--frames", "30"});
    EXPECT_EQ(Json::parse(tablet.summary)["scene"], "MainScene") << tablet.messages;
    EXPECT_EQ(Json::parse(StoredPref(_root / "tablet", "database"))["stage"]["0"], 2) << "the cloud copy replaced the fresh one";
}

TEST_F(HeadlessCloudTest, AnHttpsServerTakesTheUploadWithItsCertificateChecked) {
    ASSERT_TRUE(MakeSelfSignedCertificate(_root));
    // Takes the place of the plain server from SetUp, with a database of its own; the certificate
    // files must be written before it starts.
    _server = std::make_unique<ServerProcess>(_root / "tls.db", std::vector<std::string>{
        "--tls-cert", (_root / "cert.pem").string(), "--tls-key", (_root / "key.pem").string()});
    ASSERT_TRUE(_server->Running());
    const std::string url = "https://127.0.0.1:" + std::to_string(_server->Port());
    // Like Play, but with an https address and a timeout of five seconds.
    auto play = [&](const std::string& device) {
        return RunGame({"--headless", "--autoplay", "--data-dir", (_root / device).string(), "--set",
                        "services.cloud=http", "--set", "cloud.url=" + url, "--set", "cloud.timeout=5"},
                       _root / (device + ".err"));
    };
    // The certificate is trusted only where the run is told to trust it.
    const GameRun untrusting = play("untrusting");
    // The same exit code as for a server that never answers, in the test below.
    EXPECT_EQ(untrusting.exitCode, 4) << untrusting.messages;
    ::setenv("SSL_CERT_FILE", (_root / "cert.pem").c_str(), 1);
    // SSL_CERT_FILE names the certificates OpenSSL accepts. It is set for this run only and
    // cleared right after, so that it does not reach later tests in the process.
    const GameRun phone = [&] {
        LoaderListing listing;
        return play("phone");
    }();
    ::unsetenv("SSL_CERT_FILE");
    ASSERT_EQ(phone.exitCode, 0) << phone.messages;
    EXPECT_NE(phone.messages.find("libtankfall_https.so"), std::string::npos);
    EXPECT_NE(phone.messages.find("libssl"), std::string::npos);
    const Json identity = Json::parse(std::ifstream(_root / "phone" / "identity.json"));
    // Reads the upload back with a client of the test's own. The certificate is self-signed, so it
    // serves as its own authority here.
    httplib::SSLClient tls("127.0.0.1", _server->Port());
    tls.set_ca_cert_path((_root / "cert.pem").c_str());
    tls.enable_server_certificate_verification(true);
    tls.set_basic_auth(identity["id"].get<std::string>().c_str(), identity["credential"].get<std::string>().c_str());
    auto r = tls.Get("/v1/entries");
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    ASSERT_EQ(r->status, 200);
    EXPECT_TRUE(Json::parse(r->body)["entries"].contains(identity["id"].get<std::string>())) << r->body;
}

TEST_F(HeadlessCloudTest, AServerThatNeverAnswersEndsTheRunWithAClearError) {
    // SOCK_CLOEXEC keeps the game process from inheriting the listening socket.
    const int silent = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero, so the kernel picks a free one, and getsockname below reads which.
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(silent, 4), 0);  // connections are taken by the kernel and never answered
    socklen_t len = sizeof addr;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    // A steady clock, so a change of the system time cannot upset the limit below.
    const auto start = std::chrono::steady_clock::now();
    const GameRun run = RunGame({"--headless", "--autoplay", "--data-dir", (_root / "lost").string(), "--set",
                                 "services.cloud=http", "--set", "cloud.url=" + url, "--set", "cloud.timeout=0.5"},
                                _root / "lost.err");
    ::close(silent);
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.messages.find("the cloud server did not answer"), std::string::npos) << run.messages;
    // Far more than the half-second timeout, to leave room for a slow start of the process, yet
    // short enough to catch a run that hangs.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // The summary must be valid JSON even when the run ends with an error.
    EXPECT_EQ(Json::parse(run.summary)["frames"].get<int>() < 10, true) << "the clock did not run on without the answer";
}

}  // namespace
