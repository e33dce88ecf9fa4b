#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "game/services/cloud/CloudSave.h"

namespace Services::Cloud {

/// The cloud as the game's own server (tankfall-cloud) over HTTP. Requests run
/// one after another on a worker thread; their replies wait until Tick, so they
/// arrive on the main thread and no call blocks a frame. Run settings:
///   cloud.url       the server (default http://127.0.0.1:8470)
///   cloud.timeout   seconds a request may take (default 10)
class HttpCloudSave : public CloudSave {
public:
    explicit HttpCloudSave(std::string url = {});
    ~HttpCloudSave() override;
    HttpCloudSave(const HttpCloudSave&) = delete;
    HttpCloudSave& operator=(const HttpCloudSave&) = delete;

    void Login(const std::string& playerId, const std::string& credential, bool create,
               LoginCallback done) override;
    void Read(const std::string& playerId, ReadCallback done) override;
    void Write(const std::string& playerId, const Entries& entries, WriteCallback done) override;
    void Tick(float realDt) override;

    /// Requests sent or waiting, and replies not delivered yet.
    int busy() const;

private:
    struct Request {
        std::string method;  // "POST", "GET" or "PUT"
        std::string path;
        std::string body;
        std::string id, credential;
    };
    struct Response {
        int status = 0;  // 0: no answer
        std::string body;
        std::string transportError;
    };
    /// Queues `request`; `reply` runs on the main thread with its response.
    void Send(Request request, std::function<void(const Response&)> reply);
    void Work();

    std::string _url;
    double _timeout = 10;
    std::string _id, _credential;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::pair<Request, std::function<void(const Response&)>>> _queue;
    std::vector<std::function<void()>> _replies;
    int _inFlight = 0;
    bool _stop = false;
    std::thread _worker;
};

/// The error a response stands for (none for a 2xx answer).
std::optional<CloudError> ErrorOf(int status, const std::string& body, const std::string& transportError);

}  // namespace Services::Cloud
