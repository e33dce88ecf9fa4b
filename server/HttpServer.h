#pragma once
// A small HTTP/1.1 server: one thread per connection, keep-alive, optional
// TLS (OpenSSL). Built for a service open to the internet: a request head and
// body must arrive within a deadline, an idle connection is closed after a
// while, bodies are limited however they are sent (Content-Length or chunked)
// and never read past the limit, and open connections are capped in all and
// per address. Stop() drains: no new connections, idle ones close, requests
// being answered finish.

#include "server/HttpMessage.h"
#include "server/Metrics.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;

namespace Cloud {

struct HttpSetup {
    std::string host = "127.0.0.1";
    int port = 8470;  // 0 picks a free port
    size_t maxBodyBytes = 1 << 20;
    size_t maxHeadBytes = 16 << 10;
    /// A request's head and body must arrive within this time.
    int requestTimeoutMs = 10000;
    /// A connection with no request in this time is closed.
    int idleTimeoutMs = 5000;
    int writeTimeoutMs = 10000;
    int maxConnections = 1024;
    int maxConnectionsPerAddress = 128;
    /// PEM files; both set: TLS.
    std::string tlsCert, tlsKey;
    /// Longest wait for requests being answered when stopping.
    int drainTimeoutMs = 15000;
};

class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    /// Sees every answer sent, refusals of unreadable requests included (milliseconds taken).
    using Logger = std::function<void(const HttpRequest&, const HttpResponse&, double)>;
    /// Throws with the reason when the TLS files cannot be used.
    HttpServer(HttpSetup setup, Handler handler, Metrics& metrics, Logger log = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// Binds the socket; returns the port, or -1 with the reason in `error`.
    int Bind(std::string& error);
    /// Serves until Stop(), then waits for the connections to finish.
    void Run();
    /// Safe from any thread, and from a signal-waiting thread.
    void Stop();
    bool tls() const { return _tls != nullptr; }

private:
    void Serve(int fd, std::string address);
    bool Admit(const std::string& address);
    void Release(const std::string& address);

    HttpSetup _setup;
    Handler _handler;
    Metrics& _metrics;
    Logger _log;
    SSL_CTX* _tls = nullptr;
    int _listen = -1;
    int _wake[2] = {-1, -1};
    std::atomic<bool> _stopping{false};

    std::mutex _mutex;
    std::condition_variable _closed;
    int _open = 0;
    std::map<std::string, int> _perAddress;
};

}  // namespace Cloud
