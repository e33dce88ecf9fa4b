/*
 * Assembles the server from its parts and writes its access log. The HTTP layer hands each request
 * to the API through one callback, and reports the finished request with its duration through
 * another, which becomes one log line.
 */
#include "server/CloudServer.h"

#include <openssl/sha.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace Cloud {

std::string HashedId(const std::string& id) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(id.data()), id.size(), digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Six digest bytes give twelve hex digits. Equal ids give equal text, so the log lines of one
    // account can be matched up.
    for (int i = 0; i < 6; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// Members are built in their declared order, which the later ones rely on: _api takes references
// to _auth and _metrics. Both callbacks capture this, and the store must outlive the server.
CloudServer::CloudServer(EntryStore& store, ServerSettings settings)
    : _settings(std::move(settings)),
      _auth(store, _settings.auth),
      _api(store, _auth, _metrics, _settings.api),
      _http(std::make_unique<HttpServer>(
          _settings.http, [this](const HttpRequest& r) { return _api.Handle(r); }, _metrics,
          [this](const HttpRequest& req, const HttpResponse& res, double ms) { LogLine(req, res, ms); })) {
}

CloudServer::~CloudServer() {
    if (_settings.accessLog) std::fflush(_settings.accessLog);
}

void CloudServer::LogLine(const HttpRequest& req, const HttpResponse& res, double ms) {
    FILE* out = _settings.accessLog;
    if (!out) return;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // Fills a local buffer, unlike gmtime, whose result is shared between threads.
    gmtime_r(&now, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // The path is logged only when it is one the server knows: no request text reaches the log.
    const bool known = req.path == "/v1/login" || req.path == "/v1/entries" || req.path == "/healthz" ||
                       req.path == "/metrics";
    const bool plainMethod = req.method == "GET" || req.method == "PUT" || req.method == "POST" ||
                             req.method == "OPTIONS" || req.method == "HEAD";
    char line[256];
    const int length = std::snprintf(line, sizeof line, "%s %s %s %s %d %.2fms account=%s\n", when, req.remoteAddress.c_str(),
                  plainMethod ? req.method.c_str() : "OTHER", known ? req.path.c_str() : "(other)", res.status, ms,
                  res.account.empty() ? "-" : HashedId(res.account).c_str());
    // One write per line (appends of a line are whole), no lock between requests.
    const int n = std::min<int>(std::max(0, length), static_cast<int>(sizeof line) - 1);
    [[maybe_unused]] const ssize_t written = ::write(::fileno(out), line, static_cast<size_t>(n));
}

}  // namespace Cloud
