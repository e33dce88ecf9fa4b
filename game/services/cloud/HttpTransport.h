#pragma once
// How the HTTP cloud reaches its server: one call out, one answer back on the
// main thread. The desktop build sends from a worker thread; another build
// (the browser's fetch) plugs in its own transport by defining MakeHttpTransport.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Services::Cloud {

struct HttpCall {
    std::string method;  // "GET", "PUT" or "POST"
    std::string path;    // "/v1/entries"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;    // JSON
};

struct HttpAnswer {
    int status = 0;  // 0: no answer (transportError says why)
    std::string body;
    std::string transportError;
};

class HttpTransport {
public:
    using Reply = std::function<void(const HttpAnswer&)>;
    virtual ~HttpTransport() = default;
    /// Sends `call`; `reply` runs inside a later Deliver() on the main thread.
    /// Calls are answered in the order they were sent.
    virtual void Send(HttpCall call, Reply reply) = 0;
    /// Runs the replies whose answers have arrived.
    virtual void Deliver() = 0;
    /// Calls sent whose answers have not arrived yet.
    virtual int Outstanding() const = 0;
};

/// The build's transport to the server at `url` (seconds: how long a call may take).
std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& url, double seconds);

}  // namespace Services::Cloud
