#include "game/services/cloud/HttpCloudSave.h"

#include <httplib.h>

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
        case 413: return "RequestTooLarge";
        default: return status >= 500 ? "ServiceUnavailable" : "UnexpectedAnswer";
    }
}
}  // namespace

std::optional<CloudError> ErrorOf(int status, const std::string& body, const std::string& transportError) {
    if (status >= 200 && status < 300) return std::nullopt;
    CloudError e{status, transportError, NameOf(status)};
    if (status != 0) {
        const Json j = Json::parse(body, nullptr, false);
        e.message = j.is_object() && j.contains("error") && j["error"].is_string() ? j["error"].get<std::string>()
                                                                                   : "HTTP " + std::to_string(status);
    }
    return e;
}

HttpCloudSave::HttpCloudSave(std::string url)
    : _url(url.empty() ? Url.Get() : std::move(url)), _timeout(Timeout.Get()) {
    if (!(_timeout > 0)) _timeout = 10;
    _worker = std::thread([this] { Work(); });
}

HttpCloudSave::~HttpCloudSave() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _worker.join();
}

void HttpCloudSave::Send(Request request, std::function<void(const Response&)> reply) {
    {
        std::lock_guard lock(_mutex);
        _queue.emplace_back(std::move(request), std::move(reply));
        ++_inFlight;
    }
    _wake.notify_one();
}

void HttpCloudSave::Work() {
    httplib::Client client(_url);
    const auto seconds = static_cast<time_t>(_timeout);
    const auto micros = static_cast<time_t>((_timeout - static_cast<double>(seconds)) * 1e6);
    client.set_connection_timeout(seconds, micros);
    client.set_read_timeout(seconds, micros);
    client.set_write_timeout(seconds, micros);
    client.set_keep_alive(true);
    for (;;) {
        std::pair<Request, std::function<void(const Response&)>> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
            if (_stop) return;
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        const Request& r = job.first;
        httplib::Headers headers = {httplib::make_basic_authentication_header(r.id, r.credential)};
        httplib::Result result = r.method == "GET"    ? client.Get(r.path, headers)
                                 : r.method == "PUT" ? client.Put(r.path, headers, r.body, "application/json")
                                                     : client.Post(r.path, headers, r.body, "application/json");
        Response response;
        if (result) {
            response.status = result->status;
            response.body = result->body;
        } else {
            response.transportError = "cannot reach " + _url + ": " + httplib::to_string(result.error());
        }
        std::lock_guard lock(_mutex);
        _replies.push_back([reply = std::move(job.second), response] { reply(response); });
    }
}

void HttpCloudSave::Tick(float) {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(_mutex);
        due.swap(_replies);
        _inFlight -= static_cast<int>(due.size());
    }
    // Replies may send new requests; they run with the lock released.
    for (auto& deliver : due) deliver();
}

int HttpCloudSave::busy() const {
    std::lock_guard lock(_mutex);
    return _inFlight;
}

void HttpCloudSave::Login(const std::string& playerId, const std::string& credential, bool create,
                          LoginCallback done) {
    _id = playerId;
    _credential = credential;
    Send({"POST", "/v1/login", Json{{"create", create}}.dump(), playerId, credential},
         [done = std::move(done)](const Response& r) {
             if (done) done(ErrorOf(r.status, r.body, r.transportError));
         });
}

void HttpCloudSave::Read(const std::string& playerId, ReadCallback done) {
    if (playerId != _id) {
        if (done) done(std::nullopt, CloudError{0, "not logged in as this player", "NotAuthorized"});
        return;
    }
    Send({"GET", "/v1/entries", {}, _id, _credential}, [done = std::move(done)](const Response& r) {
        if (!done) return;
        if (auto error = ErrorOf(r.status, r.body, r.transportError)) return done(std::nullopt, error);
        const Json j = Json::parse(r.body, nullptr, false);
        if (!j.is_object() || !j.contains("entries") || !j["entries"].is_object())
            return done(std::nullopt, CloudError{r.status, "the server's answer is not an entry list", "UnexpectedAnswer"});
        Entries entries;
        for (const auto& [key, value] : j["entries"].items())
            if (value.is_string()) entries[key] = value.get<std::string>();
        done(std::move(entries), std::nullopt);
    });
}

void HttpCloudSave::Write(const std::string& playerId, const Entries& entries, WriteCallback done) {
    if (playerId != _id) {
        if (done) done(CloudError{0, "not logged in as this player", "NotAuthorized"});
        return;
    }
    const std::string body = Json{{"entries", entries}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    Send({"PUT", "/v1/entries", body, _id, _credential}, [done = std::move(done)](const Response& r) {
        if (done) done(ErrorOf(r.status, r.body, r.transportError));
    });
}

}  // namespace Services::Cloud
