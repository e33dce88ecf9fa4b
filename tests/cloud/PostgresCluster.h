/*
 * Ties a private database server to the lifetime of one object: the constructor finds the tools,
 * makes a folder, picks a port and starts the server, and the destructor stops it. A failing step
 * leaves its reason in _why and returns early, so _running turns true only after the last one.
 * Shell commands go through Run(), which reads _asUser, so that field is settled before the first
 * command. FreshDatabase() needs Available() to be true.
 */
#pragma once
// A throwaway PostgreSQL cluster for tests: initdb and pg_ctl from Debian's
// postgresql in a temporary folder, on a free port, trusting local logins.
// PostgreSQL refuses to run as root, so as root the cluster runs as "nobody".
// Available() is false (with the reason) when PostgreSQL is not installed.

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

class PostgresCluster {
public:
    PostgresCluster() {
        namespace fs = std::filesystem;
        // The first version in this order that has both tools wins: with 16 and 17 installed, 16
        // is used.
        for (const char* v : {"15", "16", "17", "14", "13"}) {
            const fs::path bin = fs::path("/usr/lib/postgresql") / v / "bin";
            if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl")) {
                _bin = bin;
                break;
            }
        }
        if (_bin.empty()) {
            _why = "PostgreSQL is not installed (apt-get install postgresql)";
            return;
        }
        std::random_device rd;
        _dir = fs::temp_directory_path() / ("tankfall-pg-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(_dir);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::chown(_dir.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
                _why = "cannot hand the cluster folder to the user nobody";
                return;
            }
            _asUser = "nobody";
        }
        _port = FreePort();
        const std::string data = (_dir / "data").string();
        // Each command needs the one before it: initdb creates the files, pg_ctl -w returns once
        // the server is up, and createdb connects to it. The first failure skips the rest. -k puts
        // the socket in our own folder, as the default one may not be writable for this user.
        if (!Run(_bin.string() + "/initdb -D " + data + " -U cloud --auth=trust -E UTF8 >" + (_dir / "initdb.log").string() + " 2>&1") ||
            !Run(_bin.string() + "/pg_ctl -D " + data + " -l " + (_dir / "server.log").string() + " -w -o \"-p " +
                 std::to_string(_port) + " -k " + _dir.string() +
                 " -c listen_addresses=127.0.0.1 -c max_connections=200 -c fsync=on\" start >/dev/null 2>&1") ||
            !Run(_bin.string() + "/createdb -h 127.0.0.1 -p " + std::to_string(_port) + " -U cloud cloud")) {
            _why = "the throwaway cluster did not start (see " + _dir.string() + ")";
            _keep = true;
            return;
        }
        _running = true;
    }
    ~PostgresCluster() {
        // The data is thrown away, so the stop can skip an orderly shutdown, but it has to come
        // before the folder is removed.
        if (_running)
            Run(_bin.string() + "/pg_ctl -D " + (_dir / "data").string() + " -m immediate stop >/dev/null 2>&1");
        std::error_code ec;
        if (!_keep && !_dir.empty()) std::filesystem::remove_all(_dir, ec);
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool Available() const { return _running; }
    const std::string& why() const { return _why; }
    /// A URI for a fresh database of its own (each test gets a clean one).
    std::string FreshDatabase() {
        const std::string name = "t" + std::to_string(++_databases);
        Run(_bin.string() + "/createdb -h 127.0.0.1 -p " + std::to_string(_port) + " -U cloud " + name);
        return "postgresql://cloud@127.0.0.1:" + std::to_string(_port) + "/" + name;
    }

private:
    bool Run(const std::string& command) {
        // The command sits inside single quotes, so it must not contain one itself. Redirections
        // are then done by the inner shell, as that user.
        const std::string line = _asUser.empty() ? command : "su " + _asUser + " -s /bin/sh -c '" + command + "'";
        return std::system(line.c_str()) == 0;
    }
    static int FreePort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address asks for port 0, which makes the kernel pick an unused port;
        // getsockname reads it back.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(s);
        return ntohs(a.sin_port);
    }

    std::filesystem::path _bin, _dir;
    std::string _asUser, _why;
    int _port = 0;
    int _databases = 0;
    bool _running = false;
    bool _keep = false;
};
