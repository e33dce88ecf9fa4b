// The HTTP client modules (cmake/Httplib.cmake): the HTTP library, with TLS
// (libtankfall_https.so) or without (libtankfall_http.so), behind one entry
// point that the desktop transport opens on its first call.
#include <httplib.h>

#include "game/services/cloud/HttpClient.h"

namespace Services::Cloud {

namespace {

// Wraps one httplib client, whose connection is kept open between calls. Exchange() blocks its
// caller until an answer or a failure.
class HttplibClient : public HttpClient {
public:
    HttplibClient(const std::string& url, double seconds) : _url(url), _client(url) {
        // httplib takes whole seconds and microseconds apart: 2.5 becomes 2 and 500000.
        const auto whole = static_cast<time_t>(seconds);
        const auto micros = static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6);
        _client.set_connection_timeout(whole, micros);
        _client.set_read_timeout(whole, micros);
        _client.set_write_timeout(whole, micros);
        _client.set_keep_alive(true);
    }

    HttpAnswer Exchange(const HttpCall& c) override {
        httplib::Headers headers(c.headers.begin(), c.headers.end());
        // Any method but GET and PUT goes out as POST; a GET leaves `body` unsent.
        httplib::Result result = c.method == "GET"   ? _client.Get(c.path, headers)
                                 : c.method == "PUT" ? _client.Put(c.path, headers, c.body, "application/json")
                                                     : _client.Post(c.path, headers, c.body, "application/json");
        HttpAnswer answer;
        // False only when no response came; a 404 still counts as one. Without a response the
        // status stays 0, which ErrorOf() names ConnectionError.
        if (result) {
            answer.status = result->status;
            answer.body = result->body;
        } else {
            answer.transportError = "cannot reach " + _url + ": " + httplib::to_string(result.error());
        }
        return answer;
    }

private:
    std::string _url;
    httplib::Client _client;
};

}  // namespace

}  // namespace Services::Cloud

// The unmangled name has to match kOpenHttpClient, and default visibility keeps it findable in the
// module even if the build hides symbols.
extern "C" __attribute__((visibility("default"))) Services::Cloud::HttpClient* TankfallOpenHttpClient(const char* url,
                                                                                                     double seconds) {
    return new Services::Cloud::HttplibClient(url, seconds);
}
