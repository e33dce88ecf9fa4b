#pragma once
// The cloud-save server: the API over an EntryStore, carried by the HTTP
// server, with an access log line per request (method, path, status, time
// and the account id hashed; never a credential or an entry's text).

#include "server/Authenticator.h"
#include "server/CloudApi.h"
#include "server/HttpServer.h"
#include "server/Metrics.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace Cloud {

struct ServerSettings {
    HttpSetup http;
    ApiSettings api;
    AuthSetup auth;
    /// Where the access log goes (nullptr: nowhere).
    FILE* accessLog = stderr;
};

class CloudServer {
public:
    CloudServer(EntryStore& store, ServerSettings settings = {});
    ~CloudServer();
    /// Binds the socket; returns the port, or -1 with the reason in `error`.
    int Bind(std::string& error) { return _http->Bind(error); }
    /// Serves until Stop(), then drains.
    void Run() { _http->Run(); }
    /// Safe from another thread.
    void Stop() { _http->Stop(); }
    Metrics& metrics() { return _metrics; }

private:
    void LogLine(const HttpRequest& req, const HttpResponse& res, double ms);

    ServerSettings _settings;
    Metrics _metrics;
    Authenticator _auth;
    CloudApi _api;
    std::unique_ptr<HttpServer> _http;
};

/// A short one-way hash of an account id, for logs.
std::string HashedId(const std::string& id);

}  // namespace Cloud
