/*
 * Serves each account's key and text entries as JSON over HTTP: a login that can create the
 * account, a read and an update. The constructor applies the limits and registers the handlers;
 * after that Bind() has to succeed before Run(), which blocks until Stop() is called. The entry
 * handlers check the caller through the authorize lambda and then turn the store's result into a
 * status. Refusals go through Fail, so clients get an object with an error text.
 */
#include "server/CloudServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <cstdio>

namespace Cloud {
namespace {

using Json = nlohmann::json;

void Reply(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    // Compact output; the replace handler swaps invalid UTF-8 for the replacement character, where
    // the default would throw on stored or echoed text.
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void Fail(httplib::Response& res, int status, const std::string& why) { Reply(res, status, Json{{"error", why}}); }

bool Printable(const std::string& s) {
    // Read as unsigned char so that UTF-8 bytes from 0x80 up pass; as signed values they would be
    // negative and fall below 0x20. An empty text passes too, so callers test for that themselves.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

// Splits a Basic authorization header into id and credential. The outputs are written only on
// success.
bool ParseBasicAuth(const std::string& header, std::string& id, std::string& credential) {
    static const std::string prefix = "Basic ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string encoded = header.substr(prefix.size());
    // Base64 comes in groups of four characters, which the decoder and the buffer size below both
    // rely on; the cap bounds the work spent on one header.
    if (encoded.size() % 4 != 0 || encoded.size() > 4096) return false;
    std::string decoded(encoded.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                  reinterpret_cast<const unsigned char*>(encoded.data()), static_cast<int>(encoded.size()));
    if (n < 0) return false;
    // EVP_DecodeBlock counts padding as decoded bytes, so one is taken off per trailing '='. Eight
    // characters ending in two '=' decode to 6, of which 4 are real.
    size_t len = static_cast<size_t>(n);
    if (!encoded.empty() && encoded.back() == '=') --len;
    if (encoded.size() >= 2 && encoded[encoded.size() - 2] == '=') --len;
    decoded.resize(len);
    // Split at the first colon: "a:b:c" gives id "a" and credential "b:c", so an id cannot contain
    // a colon but a credential can.
    const auto colon = decoded.find(':');
    if (colon == std::string::npos) return false;
    id = decoded.substr(0, colon);
    credential = decoded.substr(colon + 1);
    return true;
}

CloudServer::CloudServer(EntryStore& store, ServerSettings settings)
    : _store(store), _settings(std::move(settings)), _http(std::make_unique<httplib::Server>()) {
    _http->set_payload_max_length(_settings.maxBodyBytes);
    _http->set_read_timeout(10, 0);
    _http->set_write_timeout(10, 0);
    Routes();
}

// Defined here, where httplib::Server is a complete type, as the unique_ptr needs to delete it.
CloudServer::~CloudServer() = default;

// Returns the port in use, or -1 if binding fails. With port 0 the system picks a free one, so the
// caller must read the result to learn it.
int CloudServer::Bind() {
    if (_settings.port == 0) return _http->bind_to_any_port(_settings.host);
    return _http->bind_to_port(_settings.host, _settings.port) ? _settings.port : -1;
}

void CloudServer::Run() { _http->listen_after_bind(); }

void CloudServer::Stop() { _http->stop(); }

void CloudServer::Routes() {
    // Checks the caller; on failure the response is already filled in.
    auto authorize = [this](const httplib::Request& req, httplib::Response& res, bool create, std::string& id,
                            AuthResult* result = nullptr) {
        // Limits are checked before the store is asked, so an oversized or unprintable id never
        // reaches it.
        std::string credential;
        if (!ParseBasicAuth(req.get_header_value("Authorization"), id, credential)) {
            Fail(res, 401, "missing or malformed authorization");
            return false;
        }
        if (id.empty() || id.size() > _settings.maxIdBytes || !Printable(id) ||
            credential.size() < _settings.minCredentialBytes || credential.size() > _settings.maxCredentialBytes) {
            Fail(res, 400, "bad id or credential");
            return false;
        }
        const AuthResult r = _store.Authenticate(id, credential, create);
        // Passed out so that login can tell a new account from an existing one, and an absent
        // account from a wrong credential.
        if (result) *result = r;
        switch (r) {
            case AuthResult::Ok:
            case AuthResult::Created: return true;
            case AuthResult::NoAccount: Fail(res, create ? 500 : 401, "no such account"); return false;
            case AuthResult::WrongCredential: Fail(res, 401, "wrong credential"); return false;
            case AuthResult::Failed: break;
        }
        Fail(res, 500, "storage failure");
        return false;
    };

    // The handlers copy authorize, because the local lambda is gone once Routes() returns while
    // they stay registered.
    _http->Post("/v1/login", [this, authorize](const httplib::Request& req, httplib::Response& res) {
        bool create = false;
        if (!req.body.empty()) {
            // With exceptions off, bad JSON gives a discarded value that is not an object, so the
            // next test answers 400.
            const Json body = Json::parse(req.body, nullptr, false);
            if (!body.is_object() || (body.contains("create") && !body["create"].is_boolean())) {
                Fail(res, 400, "body must be {\"create\": bool}");
                return;
            }
            create = body.value("create", false);
        }
        std::string id;
        AuthResult r{};
        if (!authorize(req, res, create, id, &r)) {
            // Replaces the reply authorize has already filled in, so a plain login gets 404 for an
            // absent account and 401 for a wrong credential.
            if (r == AuthResult::NoAccount) Fail(res, 404, "no such account");
            return;
        }
        Reply(res, 200, Json{{"created", r == AuthResult::Created}});
    });

    _http->Get("/v1/entries", [this, authorize](const httplib::Request& req, httplib::Response& res) {
        std::string id;
        if (!authorize(req, res, false, id)) return;
        Entries entries;
        if (!_store.Read(id, entries)) {
            Fail(res, 500, "storage failure");
            return;
        }
        Reply(res, 200, Json{{"entries", entries}});
    });

    // The body is checked in full before the caller is, so a malformed update gets 400 whatever
    // its credentials.
    _http->Put("/v1/entries", [this, authorize](const httplib::Request& req, httplib::Response& res) {
        const Json body = Json::parse(req.body, nullptr, false);
        if (!body.is_object() || !body.contains("entries") || !body["entries"].is_object()) {
            Fail(res, 400, "body must be {\"entries\": {key: text}}");
            return;
        }
        const Json& given = body["entries"];
        if (given.empty() || given.size() > _settings.maxKeysPerUpdate) {
            Fail(res, 400, "an update carries 1 to " + std::to_string(_settings.maxKeysPerUpdate) + " entries");
            return;
        }
        Entries entries;
        // One bad key or value refuses the whole update; the store is called only after all
        // entries have passed.
        for (const auto& [key, value] : given.items()) {
            if (key.empty() || key.size() > _settings.maxKeyBytes || !Printable(key) || !value.is_string()) {
                Fail(res, 400, "entry keys are short printable texts and values are texts");
                return;
            }
            entries[key] = value.get<std::string>();
        }
        std::string id;
        if (!authorize(req, res, false, id)) return;
        // The limit per account is handed to the store, since only the stored entries and the new
        // ones together show whether it is exceeded.
        switch (_store.Update(id, entries, _settings.maxEntriesPerAccount)) {
            case UpdateResult::Ok: Reply(res, 200, Json{{"updated", entries.size()}}); return;
            case UpdateResult::TooManyEntries: Fail(res, 409, "too many entries for one account"); return;
            case UpdateResult::Failed: break;
        }
        Fail(res, 500, "storage failure");
    });

    _http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Fills in errors raised by the HTTP library itself, such as an unknown path; a reply that
        // already has a body keeps its own message.
        if (res.body.empty()) Reply(res, res.status, Json{{"error", "request refused (HTTP " + std::to_string(res.status) + ")"}});
    });
}

}  // namespace Cloud
