/*
 * Turns a parsed HTTP request into a JSON response over the entry store. Handle settles the
 * browser origin first, then routes by path and method to one handler, which fills the response it
 * is given. The handlers for entries and login go through Authorize, which either yields the
 * caller's id or has already written the refusal, so they just return when it is false. Store
 * failures are counted in the metrics before the error reply. Entry versions travel as quoted
 * ETags, which ETagOf and VersionOf convert both ways.
 */
#include "server/CloudApi.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <algorithm>

namespace Cloud {
namespace {

using Json = nlohmann::json;

void Reply(HttpResponse& res, int status, const Json& body) {
    res.status = status;
    // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
    // default handler would make dump throw on such stored text.
    res.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Fail(HttpResponse& res, int status, const std::string& why) { Reply(res, status, Json{{"error", why}}); }

// Refuses control bytes and DEL but lets bytes from 0x80 up through, so UTF-8 text passes. An
// empty string passes too, which is why callers test for that themselves.
bool Printable(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

/// The entries as the API shows them: texts, versions and write times side by side.
Json Listing(const EntryMap& entries) {
    Json texts = Json::object(), versions = Json::object(), updated = Json::object();
    for (const auto& [key, e] : entries) {
        texts[key] = e.value;
        // Versions are shown as ETags, quotes included, so a client can send one back in If-Match
        // unchanged.
        versions[key] = ETagOf(e.version);
        updated[key] = e.updated;
    }
    return Json{{"entries", texts}, {"versions", versions}, {"updated", updated}};
}

}  // namespace

std::string ETagOf(int64_t version) { return "\"" + std::to_string(version) + "\""; }

// Returns 0 for whatever is not a strong numeric tag, which is free for that use because stored
// versions start at 1. "7" in its quotes gives 7, while W/"7", a bare 7 and * give 0.
int64_t VersionOf(const std::string& etag) {
    std::string s = etag;
    if (s.size() >= 2 && s.compare(0, 2, "W/") == 0) return 0;  // weak tags never match an update
    if (s.size() < 3 || s.front() != '"' || s.back() != '"') return 0;
    s = s.substr(1, s.size() - 2);
    // The limit of 18 digits keeps stoll within 64 bits.
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoll(s);
}

bool ParseBasicAuth(const std::string& header, std::string& id, std::string& credential) {
    static const std::string prefix = "Basic ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string encoded = header.substr(prefix.size());
    // Expects standard base64 with its padding, unlike the tokens. The upper limit bounds the
    // buffer allocated below.
    if (encoded.size() % 4 != 0 || encoded.size() > 4096) return false;
    std::string decoded(encoded.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                  reinterpret_cast<const unsigned char*>(encoded.data()), static_cast<int>(encoded.size()));
    if (n < 0) return false;
    size_t len = static_cast<size_t>(n);
    // EVP_DecodeBlock counts each '=' as a zero byte, so those are taken off again: "YTo=" decodes
    // to 3 bytes, of which the 2 of "a:" are real.
    if (!encoded.empty() && encoded.back() == '=') --len;
    if (encoded.size() >= 2 && encoded[encoded.size() - 2] == '=') --len;
    decoded.resize(len);
    // The first colon splits, so an id cannot contain one but a credential can: "a:b:c" gives id
    // "a" and credential "b:c".
    const auto colon = decoded.find(':');
    if (colon == std::string::npos) return false;
    id = decoded.substr(0, colon);
    credential = decoded.substr(colon + 1);
    return true;
}

CloudApi::CloudApi(EntryStore& store, Authenticator& auth, Metrics& metrics, ApiSettings settings)
    : _store(store), _auth(auth), _metrics(metrics), _settings(std::move(settings)) {}

bool CloudApi::OriginAllowed(const std::string& origin) const {
    return std::find(_settings.allowedOrigins.begin(), _settings.allowedOrigins.end(), origin) !=
           _settings.allowedOrigins.end();
}

HttpResponse CloudApi::Handle(const HttpRequest& req) {
    HttpResponse res;
    // Browsers name the page's origin; only configured origins may call.
    const std::string& origin = req.Header("origin");
    // Requests without an Origin header, such as those from native clients, skip this block and
    // get no CORS headers.
    if (!origin.empty()) {
        if (!OriginAllowed(origin)) {
            Fail(res, 403, "origin not allowed");
            return res;
        }
        res.headers.emplace_back("Access-Control-Allow-Origin", origin);
        // The answer names one origin, so a cache must not reuse it for another.
        res.headers.emplace_back("Vary", "Origin");
        // Page scripts can read these two headers only when they are exposed here.
        res.headers.emplace_back("Access-Control-Expose-Headers", "ETag, Retry-After");
        // A preflight carries no authorization, so it is answered before routing. An OPTIONS
        // request without an Origin goes on to the 405 or 404 below.
        if (req.method == "OPTIONS") {
            res.status = 204;
            res.contentType.clear();
            res.headers.emplace_back("Access-Control-Allow-Methods", "GET, PUT, POST, OPTIONS");
            res.headers.emplace_back("Access-Control-Allow-Headers",
                                     "Authorization, Content-Type, If-Match, If-None-Match");
            res.headers.emplace_back("Access-Control-Max-Age", "600");
            return res;
        }
    }
    const std::string& m = req.method;
    if (req.path == "/v1/login" && m == "POST") Login(req, res);
    else if (req.path == "/v1/entries" && m == "GET") ReadEntries(req, res);
    else if (req.path == "/v1/entries" && m == "PUT") UpdateEntries(req, res);
    else if (req.path == "/healthz" && (m == "GET" || m == "HEAD")) Health(res);
    else if (req.path == "/metrics" && m == "GET") {
        res.contentType = "text/plain; version=0.0.4";
        res.body = _metrics.Text();
    } else if (req.path == "/v1/login" || req.path == "/v1/entries" || req.path == "/healthz" || req.path == "/metrics") {
        // The branches above took the methods each path supports, so a known path that gets here
        // was called with a wrong one.
        Fail(res, 405, "method not allowed");
    } else {
        Fail(res, 404, "no such call");
    }
    return res;
}

void CloudApi::Health(HttpResponse& res) {
    StoredCredential none;
    // The lookup is only a probe of the storage: any result but Failed counts as healthy,
    // NoAccount included.
    if (_store.FindAccount("", none) == AuthResult::Failed) {
        _metrics.StoreError();
        return Fail(res, 503, "storage unavailable");
    }
    Reply(res, 200, Json{{"ok", true}});
}

bool CloudApi::Authorize(const HttpRequest& req, HttpResponse& res, bool create, std::string& id, bool* created) {
    const std::string& header = req.Header("authorization");
    static const std::string bearer = "Bearer ";
    if (header.compare(0, bearer.size(), bearer) == 0) {
        // A token is checked by signature and expiry alone, without a store lookup or key
        // derivation.
        if (_auth.CheckToken(header.substr(bearer.size()), id)) return true;
        Fail(res, 401, "invalid or expired token");
        return false;
    }
    std::string credential;
    if (!ParseBasicAuth(header, id, credential)) {
        Fail(res, 401, "missing or malformed authorization");
        return false;
    }
    // These limits come before Check, so an oversized credential never reaches the key derivation
    // and a refused id never reaches the store.
    if (id.empty() || id.size() > _settings.maxIdBytes || !Printable(id) ||
        credential.size() < _settings.minCredentialBytes || credential.size() > _settings.maxCredentialBytes) {
        Fail(res, 400, "bad id or credential");
        return false;
    }
    const AuthOutcome r = _auth.Check(id, credential, create, req.remoteAddress);
    switch (r.verdict) {
        case Verdict::Ok: res.account = id; return true;
        case Verdict::Created:
            res.account = id;
            if (created) *created = true;
            return true;
        // A missing account is a 404 at login, so a client can offer to create one, and a 401
        // elsewhere. After a request to create it, a missing account means the store misbehaved,
        // hence 500.
        case Verdict::NoAccount: Fail(res, create ? 500 : (req.path == "/v1/login" ? 404 : 401), "no such account"); return false;
        case Verdict::WrongCredential: Fail(res, 401, "wrong credential"); return false;
        case Verdict::Throttled:
            Fail(res, 429, "too many failed logins; try again later");
            res.headers.emplace_back("Retry-After", std::to_string(r.retryAfter));
            return false;
        // Leaves the switch for the shared storage failure reply below.
        case Verdict::Failed: break;
    }
    _metrics.StoreError();
    Fail(res, 500, "storage failure");
    return false;
}

void CloudApi::Login(const HttpRequest& req, HttpResponse& res) {
    bool create = false;
    if (!req.body.empty()) {
        // With exceptions off, bad JSON yields a discarded value that is not an object, so the
        // next test catches it. An empty body skips all this and means a login that creates
        // nothing.
        const Json body = Json::parse(req.body, nullptr, false);
        // The order matters: operator[] on a const Json requires the key to exist, so contains
        // must come first.
        if (!body.is_object() || (body.contains("create") && !body["create"].is_boolean()))
            return Fail(res, 400, "body must be {\"create\": bool}");
        create = body.value("create", false);
    }
    std::string id;
    bool created = false;
    if (!Authorize(req, res, create, id, &created)) return;
    Reply(res, 200, Json{{"created", created}, {"token", _auth.IssueToken(id)}, {"expiresIn", _auth.tokenSeconds()}});
}

void CloudApi::ReadEntries(const HttpRequest& req, HttpResponse& res) {
    std::string id;
    if (!Authorize(req, res, false, id)) return;
    EntryMap entries;
    if (!_store.Read(id, entries)) {
        _metrics.StoreError();
        return Fail(res, 500, "storage failure");
    }
    Reply(res, 200, Listing(entries));
}

void CloudApi::UpdateEntries(const HttpRequest& req, HttpResponse& res) {
    // The request is checked in full before Authorize, so a malformed update costs no key
    // derivation or store access.
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("entries") || !body["entries"].is_object())
        return Fail(res, 400, "body must be {\"entries\": {key: text}}");
    const Json& given = body["entries"];
    if (given.empty() || given.size() > _settings.maxKeysPerUpdate)
        return Fail(res, 400, "an update carries 1 to " + std::to_string(_settings.maxKeysPerUpdate) + " entries");
    Entries entries;
    for (const auto& [key, value] : given.items()) {
        if (key.empty() || key.size() > _settings.maxKeyBytes || !Printable(key) || !value.is_string())
            return Fail(res, 400, "entry keys are short printable texts and values are texts");
        entries[key] = value.get<std::string>();
    }
    // The versions replaced: If-Match / If-None-Match for a one-entry update.
    Expected expected;
    const std::string& ifMatch = req.Header("if-match");
    const std::string& ifNoneMatch = req.Header("if-none-match");
    if (!ifMatch.empty() || !ifNoneMatch.empty()) {
        // One header can name only one version, so it cannot cover several entries.
        if (entries.size() != 1 || (!ifMatch.empty() && !ifNoneMatch.empty()))
            return Fail(res, 400, "If-Match or If-None-Match goes with an update of one entry");
        if (!ifNoneMatch.empty()) {
            if (ifNoneMatch != "*") return Fail(res, 400, "If-None-Match takes only *");
            // An expected version of 0 tells the store that the entry must not exist yet.
            expected[entries.begin()->first] = 0;
        } else {
            const int64_t v = VersionOf(ifMatch);
            // A 0 must not get through, since in expected it would mean "not there yet" rather
            // than "unreadable tag".
            if (v <= 0) return Fail(res, 400, "If-Match takes one version as the server gave it");
            expected[entries.begin()->first] = v;
        }
    }
    std::string id;
    if (!Authorize(req, res, false, id)) return;
    EntryMap out;
    switch (_store.Update(id, entries, expected, _settings.maxEntriesPerAccount, out)) {
        case UpdateResult::Ok: {
            Json versions = Json::object();
            for (const auto& [key, e] : out) versions[key] = ETagOf(e.version);
            // The new tag can go straight into the next If-Match: an update that replaced "7" gets
            // "8" here.
            if (out.size() == 1) res.headers.emplace_back("ETag", ETagOf(out.begin()->second.version));
            return Reply(res, 200, Json{{"updated", entries.size()}, {"versions", versions}});
        }
        case UpdateResult::Stale: {
            Json listing = Listing(out);
            listing["error"] = "the entry changed since that version";
            // An If-Match for an entry that does not exist comes back stale without a copy, and
            // then there is no ETag to send. Otherwise out holds just the one entry named.
            if (entries.size() == 1 && out.count(entries.begin()->first))
                res.headers.emplace_back("ETag", ETagOf(out.begin()->second.version));
            return Reply(res, 412, listing);
        }
        case UpdateResult::TooManyEntries: return Fail(res, 409, "too many entries for one account");
        case UpdateResult::Failed: break;
    }
    _metrics.StoreError();
    Fail(res, 500, "storage failure");
}

}  // namespace Cloud
