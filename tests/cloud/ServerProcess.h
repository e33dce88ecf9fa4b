/*
 * Runs the server binary as a child process for as long as an object lives. The constructor forks
 * and passes port 0, then blocks until the child prints its first line, from which the port is
 * parsed. Tests reach the server through a client set to that port, and the destructor ends it
 * with SIGTERM. Process id and port are -1 while there is no server, so a start that yields no
 * port reads as not running.
 */
#pragma once
// Starts tankfall-cloud on a free loopback port for a test and stops it.

#include <httplib.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& db, std::vector<std::string> extra = {}) {
        Start(db, std::move(extra));
    }
    ~ServerProcess() { Kill(SIGTERM); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return _port; }
    pid_t Pid() const { return _pid; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    bool Running() const { return _pid > 0 && _port > 0; }

    // Sends the signal and waits for the process; the port is gone afterwards.
    void Kill(int sig) {
        // Guards a second call, and the destructor after an explicit kill: kill() with -1 would
        // signal every process the user may signal.
        if (_pid <= 0) return;
        ::kill(_pid, sig);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        _port = -1;
    }

    /// The process was waited for elsewhere.
    void Forget() {
        // Once reaped, the id may be reused by the system, so it is cleared before the destructor
        // can signal it.
        _pid = -1;
        _port = -1;
    }

    httplib::Client Client(const std::string& id, const std::string& credential) const {
        httplib::Client c("127.0.0.1", _port);
        c.set_connection_timeout(5);
        c.set_read_timeout(10);
        if (!id.empty()) c.set_basic_auth(id.c_str(), credential.c_str());
        return c;
    }

private:
    void Start(const std::filesystem::path& db, std::vector<std::string> extra) {
        int out[2];
        if (::pipe(out) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<std::string> args = {TANKFALL_CLOUD_BINARY, "--port", "0", "--db", db.string()};
            if (std::find(extra.begin(), extra.end(), "--access-log") == extra.end())
                args.insert(args.end(), {"--access-log", "none"});
            args.insert(args.end(), extra.begin(), extra.end());
            // The pointers refer into args, so args must not change before execv, which needs the
            // closing null.
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(TANKFALL_CLOUD_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* f = ::fdopen(out[0], "r");
        char line[256] = {};
        // The parent's write end is closed by now, so a child that exits without printing gives
        // end of file here and the port stays -1.
        if (f && std::fgets(line, sizeof line, f)) {
            const std::string s = line;
            const auto colon = s.rfind(':');
            if (colon != std::string::npos) _port = std::atoi(s.c_str() + colon + 1);
        }
        if (f) std::fclose(f);
    }

    pid_t _pid = -1;
    int _port = -1;
};

/// Writes a self-signed certificate for 127.0.0.1 and its key into `dir`
/// (cert.pem, key.pem); false when openssl failed.
inline bool MakeSelfSignedCertificate(const std::filesystem::path& dir) {
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert + "' 2>/dev/null";
    return std::system(make.c_str()) == 0;
}
