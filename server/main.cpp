// tankfall-cloud: the game's cloud-save server.

#include "server/CloudServer.h"
#include "server/SqliteEntryStore.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>
#include <thread>

namespace {

const char* kHelp =
    "Usage: tankfall-cloud [--db FILE] [--port N] [--host ADDR]\n"
    "Keeps the players' cloud-save entries in an SQLite database.\n"
    "  --db FILE     database file (default tankfall-cloud.db; created when missing)\n"
    "  --port N      port to listen on (default 8470; 0 picks a free one)\n"
    "  --host ADDR   address to listen on (default 127.0.0.1)\n"
    "  --help        this text\n"
    "Prints \"listening on http://ADDR:PORT\" once it serves. SIGINT/SIGTERM stop it.\n";

int Usage(const std::string& why) {
    std::fprintf(stderr, "tankfall-cloud: %s\n%s", why.c_str(), kHelp);
    return 2;
}

bool ParsePort(const char* text, int& port) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Empty text needs its own test because strtol leaves end at the terminator there too. "80x"
    // fails on the leftover x, and a number too large for long is clamped and then fails the range
    // test.
    if (!*text || *end || v < 0 || v > 65535) return false;
    port = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db = "tankfall-cloud.db";
    Cloud::ServerSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option;
        // null when the option came last.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--db") {
            const char* v = value();
            if (!v || !*v) return Usage("--db needs a file");
            db = v;
        } else if (arg == "--port") {
            const char* v = value();
            if (!v || !ParsePort(v, settings.port)) return Usage("--port needs a number from 0 to 65535");
        } else if (arg == "--host") {
            const char* v = value();
            if (!v || !*v) return Usage("--host needs an address");
            settings.host = v;
        } else {
            return Usage("unknown option " + arg);
        }
    }

    // Signals are taken by one thread that stops the server cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before the program starts a thread, because new threads inherit the mask: otherwise
    // a signal could reach a worker and end the process instead of waiting for sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        // Declared before the server, which keeps a reference to it, so it is destroyed after the
        // server.
        Cloud::SqliteEntryStore store(db);
        Cloud::CloudServer server(store, settings);
        const int port = server.Bind();
        if (port < 0) {
            std::fprintf(stderr, "tankfall-cloud: cannot listen on %s:%d\n", settings.host.c_str(), settings.port);
            return 1;
        }
        std::thread waiter([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            server.Stop();
        });
        std::printf("listening on http://%s:%d\n", settings.host.c_str(), port);
        // Output to a pipe is buffered in blocks, so without the flush a parent waiting for this
        // line would not see it yet.
        std::fflush(stdout);
        server.Run();
        // When Run returns without a signal, the waiter still sits in sigwait; this wakes it so
        // that join can return. SIGTERM stays blocked there, so it does not kill the process.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tankfall-cloud: %s\n", e.what());
        return 1;
    }
    return 0;
}
