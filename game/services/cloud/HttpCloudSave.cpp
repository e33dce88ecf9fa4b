/*
 * Implements the cloud save over HTTP: an operation builds a call with the player's Basic
 * authorization, sends it through the transport and turns the answer into entries, versions or a
 * CloudError. Login() comes first, since it sets the id and credential the other calls carry.
 * Answers come back inside Tick(), through the transport's Deliver(). Send() numbers the calls, so
 * that replies past the limit set by HoldLaterReplies() wait in a queue for a later Tick().
 */
#include "game/services/cloud/HttpCloudSave.h"

#include <nlohmann/json.hpp>

#include "engine/settings/Settings.h"

namespace Services::Cloud {

namespace {
const Engine::TextSetting Url{{.key = "cloud.url",
                                .fallback = "http://127.0.0.1:8470",
                                .help = "address of the cloud server (services.cloud=http)"}};
const Engine::NumberSetting Timeout{
    {.key = "cloud.timeout", .fallback = 10, .min = 0.1, .max = 600, .help = "seconds a cloud request may take"}};
using Json = nlohmann::json;

std::string NameOf(int status) {
    switch (status) {
        case 0: return "ConnectionError";
        case 400: return "InvalidRequest";
        case 401: return "NotAuthorized";
        case 404: return "AccountNotFound";
        case 409: return "TooManyEntries";
        case 412: return "Stale";
        case 413: return "RequestTooLarge";
        case 429: return "TooManyAttempts";
        default: return status >= 500 ? "ServiceUnavailable" : "UnexpectedAnswer";
    }
}

/// The entries, versions and times of an answer; false when it is not a listing.
bool ParseSnapshot(const Json& j, Snapshot& out) {
    // Only "entries" is required. Versions and times are optional, and a value of the wrong type
    // is skipped rather than failing the whole listing.
    if (!j.is_object() || !j.contains("entries") || !j["entries"].is_object()) return false;
    for (const auto& [key, value] : j["entries"].items())
        if (value.is_string()) out.entries[key] = value.get<std::string>();
    if (j.contains("versions") && j["versions"].is_object())
        for (const auto& [key, value] : j["versions"].items())
            if (value.is_string()) out.versions[key] = value.get<std::string>();
    if (j.contains("updated") && j["updated"].is_object())
        for (const auto& [key, value] : j["updated"].items())
            if (value.is_number_integer()) out.updated[key] = value.get<int64_t>();
    return true;
}
}  // namespace

// Base64 by hand: three bytes form a 24-bit number that is cut into four 6-bit indexes into `abc`.
// Id "a" with credential "b" gives a:b, 0x613A62, indexes 24, 19, 41, 34, so "YTpi". Bytes missing
// at the end count as zero bits, and '=' stands in for their characters.
std::string BasicAuthorization(const std::string& id, const std::string& credential) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string in = id + ":" + credential;
    std::string out = "Basic ";
    for (size_t i = 0; i < in.size(); i += 3) {
        // Through unsigned char, since a negative char would spread its sign bits over the other
        // bytes.
        const unsigned n = static_cast<unsigned char>(in[i]) << 16 |
                           (i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) << 8 : 0) |
                           (i + 2 < in.size() ? static_cast<unsigned char>(in[i + 2]) : 0);
        out += abc[n >> 18 & 63];
        out += abc[n >> 12 & 63];
        out += i + 1 < in.size() ? abc[n >> 6 & 63] : '=';
        out += i + 2 < in.size() ? abc[n & 63] : '=';
    }
    return out;
}

std::optional<CloudError> ErrorOf(int status, const std::string& body, const std::string& transportError) {
    if (status >= 200 && status < 300) return std::nullopt;
    CloudError e{status, transportError, NameOf(status), std::nullopt};
    if (status != 0) {
        // With exceptions off, a body that is not JSON gives a discarded value; is_object() is
        // false for it and the message falls back to, say, "HTTP 502".
        const Json j = Json::parse(body, nullptr, false);
        e.message = j.is_object() && j.contains("error") && j["error"].is_string() ? j["error"].get<std::string>()
                                                                                   : "HTTP " + std::to_string(status);
        if (status == 412) {
            Snapshot current;
            if (ParseSnapshot(j, current)) e.current = std::move(current);
        }
    }
    return e;
}

double HttpCloudSave::TimeoutSeconds() {
    const double t = Timeout.Get();
    return t > 0 ? t : 10;
}

// _url is declared before _transport and so initialised first; the default transport relies on
// that to get the resolved address.
HttpCloudSave::HttpCloudSave(std::string url, std::unique_ptr<HttpTransport> transport)
    : _url(url.empty() ? Url.Get() : std::move(url)),
      _transport(transport ? std::move(transport) : MakeHttpTransport(_url, TimeoutSeconds())) {}

void HttpCloudSave::Tick(float) {
    // Held replies are older than anything the transport still has.
    while (!_held.empty() && (!_deliverUpTo || _held.front().first <= *_deliverUpTo)) {
        // Taken off the queue before it runs, because a callback may call back into this object.
        auto run = std::move(_held.front().second);
        _held.pop_front();
        run();
    }
    _transport->Deliver();
}

void HttpCloudSave::Send(HttpCall call, HttpTransport::Reply reply) {
    const uint64_t serial = ++_sent;
    _transport->Send(std::move(call), [this, serial, reply = std::move(reply)](const HttpAnswer& a) {
        // The answer is copied, since the reference need not outlive this call while a held reply
        // runs in a later Tick().
        auto run = [this, reply, a] {
            if (a.status == 0) _unanswered = a.transportError.empty() ? "the cloud server did not answer" : a.transportError;
            reply(a);
        };
        // Once something is held, later answers queue behind it, which keeps the order. With a
        // limit of 2, the answer to call 3 waits until HoldLaterReplies() has raised the limit to
        // at least 3.
        if (!_held.empty() || (_deliverUpTo && serial > *_deliverUpTo)) _held.emplace_back(serial, std::move(run));
        else run();
    });
}

HttpCall HttpCloudSave::Call(std::string method, std::string path, std::string body) const {
    return {std::move(method), std::move(path), {{"Authorization", BasicAuthorization(_id, _credential)}}, std::move(body)};
}

void HttpCloudSave::Login(const std::string& playerId, const std::string& credential, bool create,
                          LoginCallback done) {
    // Set before the answer arrives, so this request and those sent right after it carry the new
    // credential.
    _id = playerId;
    _credential = credential;
    Send(Call("POST", "/v1/login", Json{{"create", create}}.dump()),
                     [done = std::move(done)](const HttpAnswer& a) {
                         if (done) done(ErrorOf(a.status, a.body, a.transportError));
                     });
}

void HttpCloudSave::Read(const std::string& playerId, ReadCallback done) {
    // The request names no player; only the authorization header tells the server who is asking.
    // Another id is therefore refused here, with `done` run before Read() returns and nothing
    // sent.
    if (playerId != _id) {
        if (done) done(std::nullopt, CloudError{0, "not logged in as this player", "NotAuthorized", std::nullopt});
        return;
    }
    Send(Call("GET", "/v1/entries", {}), [done = std::move(done)](const HttpAnswer& a) {
        if (!done) return;
        if (auto error = ErrorOf(a.status, a.body, a.transportError)) return done(std::nullopt, error);
        Snapshot snapshot;
        // A 2xx answer that is no listing has to be an error; an empty snapshot would look like a
        // player with nothing stored.
        if (!ParseSnapshot(Json::parse(a.body, nullptr, false), snapshot))
            return done(std::nullopt,
                        CloudError{a.status, "the server's answer is not an entry list", "UnexpectedAnswer", std::nullopt});
        done(std::move(snapshot), std::nullopt);
    });
}

void HttpCloudSave::Write(const std::string& playerId, const Entries& entries, const Expected& expected,
                          WriteCallback done) {
    if (playerId != _id) {
        if (done) done(std::nullopt, CloudError{0, "not logged in as this player", "NotAuthorized", std::nullopt});
        return;
    }
    // Invalid UTF-8 is replaced by U+FFFD; the default handler would throw.
    HttpCall call = Call("PUT", "/v1/entries", Json{{"entries", entries}}.dump(-1, ' ', false, Json::error_handler_t::replace));
    // The server checks versions for a one-entry update.
    if (entries.size() == 1) {
        const auto want = expected.find(entries.begin()->first);
        if (want != expected.end()) {
            // If-None-Match with * lets the write through only when there is no entry, If-Match
            // only while the version is unchanged. A refusal is status 412, which ErrorOf() names
            // Stale.
            if (want->second == kNoEntry) call.headers.emplace_back("If-None-Match", "*");
            else call.headers.emplace_back("If-Match", want->second);
        }
    }
    Send(std::move(call), [done = std::move(done)](const HttpAnswer& a) {
        if (!done) return;
        if (auto error = ErrorOf(a.status, a.body, a.transportError)) return done(std::nullopt, error);
        Versions versions;
        const Json j = Json::parse(a.body, nullptr, false);
        if (j.is_object() && j.contains("versions") && j["versions"].is_object())
            for (const auto& [key, value] : j["versions"].items())
                if (value.is_string()) versions[key] = value.get<std::string>();
        done(std::move(versions), std::nullopt);
    });
}

}  // namespace Services::Cloud
