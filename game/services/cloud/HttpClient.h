#pragma once
// One connection to the cloud server, used from one thread (the desktop
// transport's worker). The client lives in a module of its own,
// libtankfall_http.so (HttplibClient.cpp), opened on the first call: a run
// without the HTTP cloud never loads the HTTP library nor the TLS libraries
// it links.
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

}  // namespace Services::Cloud
