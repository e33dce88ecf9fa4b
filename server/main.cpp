// tankfall-cloud: the game's cloud-save server.

#include "server/CloudServer.h"
#include "server/PostgresEntryStore.h"
#include "server/SqliteEntryStore.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <pthread.h>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The defaults are repeated here as plain text, so a changed default in the code needs a change
// here too.
const char* kHelp =
    "Usage: tankfall-cloud [options]\n"
    "Keeps the players' cloud-save entries in an SQLite database or in PostgreSQL.\n"
    "  --db FILE|URI             SQLite file (default tankfall-cloud.db; created when missing), or\n"
    "                            postgresql://USER@HOST:PORT/DATABASE (several servers may share one)\n"
    "  --db-connections N        connections to PostgreSQL (default 24)\n"
    "  --port N                  port to listen on (default 8470; 0 picks a free one)\n"
    "  --host ADDR               address to listen on (default 127.0.0.1)\n"
    "  --tls-cert FILE           PEM certificate (chain); with --tls-key, serve HTTPS\n"
    "  --tls-key FILE            PEM private key\n"
    "  --allow-origin ORIGIN     a web page origin allowed to call (repeatable), e.g. https://play.example\n"
    "  --token-secret-file FILE  key of the session tokens (share it between servers; default: random)\n"
    "  --access-log FILE         access log (default: standard error; \"none\" for no log)\n"
    "  --max-connections N       open connections at most (default 1024)\n"
    "  --max-per-address N       open connections per client address at most (default 128)\n"
    "  --help                    this text\n"
    "Prints \"listening on http(s)://ADDR:PORT\" once it serves. SIGINT/SIGTERM stop it\n"
    "after the requests being answered are done.\n";

// Prints the reason and the help to standard error. Exit code 2 marks a bad command line or setup
// file, while failures after startup begins return 1.
int Usage(const std::string& why) {
    std::fprintf(stderr, "tankfall-cloud: %s\n%s", why.c_str(), kHelp);
    return 2;
}

// Accepts a decimal number only if the whole text is used, so "80x" fails at the x. A number too
// large for long is clamped by strtol and then fails the range check. The bounds must fit an int,
// and out keeps its old value on failure.
bool ParseNumber(const char* text, long lo, long hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

bool Loopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db = "tankfall-cloud.db";
    std::string accessLog;
    std::string secretFile;
    int dbConnections = 24;
    Cloud::ServerSettings settings;
    // Options are handled from left to right. A repeated option replaces the earlier value, except
    // --allow-origin, which adds to a list.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // A missing or empty argument gives nullptr and leaves i alone.
        auto value = [&]() -> const char* { return i + 1 < argc && *argv[i + 1] ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--db") {
            if (!(v = value())) return Usage("--db needs a file");
            db = v;
        } else if (arg == "--db-connections") {
            if (!(v = value()) || !ParseNumber(v, 1, 1000, dbConnections))
                return Usage("--db-connections needs a number from 1 to 1000");
        } else if (arg == "--port") {
            if (!(v = value()) || !ParseNumber(v, 0, 65535, settings.http.port))
                return Usage("--port needs a number from 0 to 65535");
        } else if (arg == "--host") {
            if (!(v = value())) return Usage("--host needs an address");
            settings.http.host = v;
        } else if (arg == "--tls-cert") {
            if (!(v = value())) return Usage("--tls-cert needs a file");
            settings.http.tlsCert = v;
        } else if (arg == "--tls-key") {
            if (!(v = value())) return Usage("--tls-key needs a file");
            settings.http.tlsKey = v;
        } else if (arg == "--allow-origin") {
            if (!(v = value()) || std::strchr(v, '/') == nullptr || std::strpbrk(v, " \r\n,"))
                return Usage("--allow-origin needs an origin such as https://play.example:8443");
            std::string origin = v;
            while (!origin.empty() && origin.back() == '/') origin.pop_back();
            settings.api.allowedOrigins.push_back(origin);
        } else if (arg == "--token-secret-file") {
            if (!(v = value())) return Usage("--token-secret-file needs a file");
            secretFile = v;
        } else if (arg == "--access-log") {
            if (!(v = value())) return Usage("--access-log needs a file or \"none\"");
            accessLog = v;
        } else if (arg == "--max-connections") {
            if (!(v = value()) || !ParseNumber(v, 1, 100000, settings.http.maxConnections))
                return Usage("--max-connections needs a number from 1 to 100000");
        } else if (arg == "--max-per-address") {
            if (!(v = value()) || !ParseNumber(v, 1, 100000, settings.http.maxConnectionsPerAddress))
                return Usage("--max-per-address needs a number from 1 to 100000");
        } else {
            return Usage("unknown option " + arg);
        }
    }
    // Either both are given or neither; one without the other cannot serve HTTPS.
    if (settings.http.tlsCert.empty() != settings.http.tlsKey.empty())
        return Usage("--tls-cert and --tls-key go together");
    if (!secretFile.empty()) {
        std::ifstream in(secretFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        settings.auth.tokenSecret = text.str();
        // Editors often end a file with a line break. Dropping it gives servers the same key
        // whether or not their copy of the file has one.
        while (!settings.auth.tokenSecret.empty() &&
               (settings.auth.tokenSecret.back() == '\n' || settings.auth.tokenSecret.back() == '\r'))
            settings.auth.tokenSecret.pop_back();
        // The length is checked after trimming: 15 characters and a line break are 17 bytes at
        // most, yet are refused. A file that could not be opened leaves the stream in a failed
        // state and ends here too.
        if (!in || settings.auth.tokenSecret.size() < 16)
            return Usage("--token-secret-file needs a readable file of at least 16 bytes");
    }
    // Declared outside the try block so that the file stays open until the server, which gets only
    // the raw pointer, has been destroyed.
    std::unique_ptr<FILE, int (*)(FILE*)> logFile(nullptr, std::fclose);
    if (accessLog == "none") {
        settings.accessLog = nullptr;
    } else if (!accessLog.empty()) {
        // Append mode keeps the lines of earlier runs.
        logFile.reset(std::fopen(accessLog.c_str(), "a"));
        if (!logFile) return Usage("cannot open the access log " + accessLog);
        settings.accessLog = logFile.get();
    }

    // Signals are taken by one thread that stops the server cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // This must come before any thread starts, and the SQLite store starts two in its constructor.
    // New threads inherit the mask; one without it could receive SIGTERM and end the process at
    // once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        // Declared before the server, so it is destroyed after it.
        std::unique_ptr<Cloud::EntryStore> store;
        // Any value the PostgreSQL store does not claim is taken as an SQLite file path;
        // --db-connections has no effect there.
        if (Cloud::PostgresEntryStore::Handles(db))
            store = std::make_unique<Cloud::PostgresEntryStore>(Cloud::PostgresSetup{.uri = db, .connections = dbConnections});
        else
            store = std::make_unique<Cloud::SqliteEntryStore>(db);
        Cloud::CloudServer server(*store, settings);
        std::string error;
        // The returned port is the one to announce, since with --port 0 the setting does not tell
        // which port was picked.
        const int port = server.Bind(error);
        if (port < 0) {
            std::fprintf(stderr, "tankfall-cloud: cannot listen on %s:%d: %s\n", settings.http.host.c_str(),
                         settings.http.port, error.c_str());
            return 1;
        }
        const bool tls = !settings.http.tlsCert.empty();
        if (!tls && !Loopback(settings.http.host))
            std::fprintf(stderr,
                         "tankfall-cloud: warning: listening on %s without TLS; credentials and saves cross the "
                         "network in the clear (use --tls-cert/--tls-key or a TLS proxy)\n",
                         settings.http.host.c_str());
        // sigwait takes a blocked signal as an ordinary return value, so Stop() is called from a
        // normal thread and not from a signal handler, where few functions are allowed.
        std::thread waiter([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            server.Stop();
        });
        std::printf("listening on %s://%s:%d\n", tls ? "https" : "http", settings.http.host.c_str(), port);
        // Output to a pipe or file is buffered, so without the flush a program waiting for this
        // line might not see it while the server runs.
        std::fflush(stdout);
        server.Run();
        // If Run() returned without a signal, the waiter is still in sigwait and join() would
        // hang, so it is sent one. If it has already finished waiting, the extra signal stays
        // blocked and does no harm.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
    } catch (const std::exception& e) {
        // Failures to open or prepare the store arrive here as exceptions with their reason.
        std::fprintf(stderr, "tankfall-cloud: %s\n", e.what());
        return 1;
    }
    return 0;
}
