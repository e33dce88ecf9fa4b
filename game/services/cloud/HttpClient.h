#pragma once
// One connection to the cloud server, used from one thread (the desktop
// transport's worker). The client lives in a module (HttplibClient.cpp),
// opened on the first call: libtankfall_https.so for an https server, with
// TLS, and libtankfall_http.so, without, for a plain one. A run without the
// HTTP cloud loads neither, nor the HTTP and TLS libraries behind them.
#include "game/services/cloud/HttpTransport.h"

namespace Services::Cloud {

class HttpClient {
public:
    virtual ~HttpClient() = default;
    /// Sends `call` and waits for its answer (status 0 and transportError when none came).
    virtual HttpAnswer Exchange(const HttpCall& call) = 0;
};

/// The module's one entry point: a client for the server at `url`, each call
/// taking at most `seconds`. The caller owns (and deletes) it.
extern "C" using OpenHttpClientFn = HttpClient*(const char* url, double seconds);
inline constexpr const char* kOpenHttpClient = "TankfallOpenHttpClient";
inline constexpr const char* kHttpModule = "libtankfall_http.so";
inline constexpr const char* kHttpsModule = "libtankfall_https.so";

}  // namespace Services::Cloud
