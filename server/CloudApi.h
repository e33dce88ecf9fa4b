#pragma once
// The cloud-save API over an EntryStore, independent of how HTTP is carried.
//   POST /v1/login    {"create": bool}        -> {"created": bool, "token": t, "expiresIn": s}
//   GET  /v1/entries                           -> {"entries": {key: text}, "versions": {key: etag}, "updated": {key: ms}}
//   PUT  /v1/entries  {"entries": {key: text}} -> {"updated": n, "versions": {key: etag}}
//   GET  /healthz, GET /metrics
// Calls carry "Authorization: Basic base64(id:credential)" or "Bearer <token>".
// An update naming the version it replaces (If-Match, or If-None-Match: * for
// "not there yet") is refused with 412 and the current copies when it is stale;
// an update naming none is written whatever the entry holds.

#include "server/Authenticator.h"
#include "server/EntryStore.h"
#include "server/HttpMessage.h"
#include "server/Metrics.h"

#include <string>
#include <vector>

namespace Cloud {

struct ApiSettings {
    size_t maxKeysPerUpdate = 8;
    size_t maxEntriesPerAccount = 16;
    size_t maxKeyBytes = 256;
    size_t maxIdBytes = 128;
    size_t minCredentialBytes = 16;
    size_t maxCredentialBytes = 512;
    /// Origins whose pages may call the server from a browser ("https://host:port").
    std::vector<std::string> allowedOrigins;
};

class CloudApi {
public:
    CloudApi(EntryStore& store, Authenticator& auth, Metrics& metrics, ApiSettings settings = {});
    HttpResponse Handle(const HttpRequest& request);

private:
    /// Fills `id` with the caller, or the response with the refusal.
    bool Authorize(const HttpRequest& req, HttpResponse& res, bool create, std::string& id, bool* created = nullptr);
    void Login(const HttpRequest& req, HttpResponse& res);
    void ReadEntries(const HttpRequest& req, HttpResponse& res);
    void UpdateEntries(const HttpRequest& req, HttpResponse& res);
    void Health(HttpResponse& res);
    bool OriginAllowed(const std::string& origin) const;

    EntryStore& _store;
    Authenticator& _auth;
    Metrics& _metrics;
    ApiSettings _settings;
};

/// Splits a Basic authorization header into id and credential; false when malformed.
bool ParseBasicAuth(const std::string& header, std::string& id, std::string& credential);
/// The ETag of a version ("\"7\""), and back (0 when it is not one).
std::string ETagOf(int64_t version);
int64_t VersionOf(const std::string& etag);

}  // namespace Cloud
