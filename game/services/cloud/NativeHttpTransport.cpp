// The desktop transport: calls go out one after another on a worker thread
// (keep-alive connection); answers wait until Deliver() on the main thread.
// The HTTP client is a module (HttpClient.h) the worker opens on its first call.
#ifndef __EMSCRIPTEN__
#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/platform/LazyLibrary.h"
#include "game/services/cloud/HttpClient.h"

namespace Services::Cloud {

namespace {

// A plain-http server needs no TLS: its module is the client without it.
bool IsHttps(const std::string& url) {
    return url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://",
                                         [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Each opened once per process, on the first call that needs it; never closed.
Engine::Platform::LazyLibrary& Module(bool https) {
    static Engine::Platform::LazyLibrary plain{kHttpModule, TANKFALL_HTTP_MODULE_PATH};
    static Engine::Platform::LazyLibrary tls{kHttpsModule, TANKFALL_HTTPS_MODULE_PATH};
    return https ? tls : plain;
}

std::unique_ptr<HttpClient> OpenClient(const std::string& url, double seconds, std::string& error) {
    const bool https = IsHttps(url);
    auto open = reinterpret_cast<OpenHttpClientFn*>(Module(https).Symbol(kOpenHttpClient));
    if (!open) {
        const char* why = dlerror();
        error = std::string("the HTTP client (") + (https ? kHttpsModule : kHttpModule) + ") could not be loaded" +
                (why ? ": " : "") + (why ? why : "");
        return nullptr;
    }
    return std::unique_ptr<HttpClient>(open(url.c_str(), seconds));
}

class NativeHttpTransport : public HttpTransport {
public:
    NativeHttpTransport(std::string url, double seconds) : _url(std::move(url)), _seconds(seconds > 0 ? seconds : 10) {
        _worker = std::thread([this] { Work(); });
    }
    ~NativeHttpTransport() override {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _worker.join();
    }

    void Send(HttpCall call, Reply reply) override {
        {
            std::lock_guard lock(_mutex);
            _queue.emplace_back(std::move(call), std::move(reply));
            ++_outstanding;
        }
        _wake.notify_one();
    }

    void Deliver() override {
        std::vector<std::function<void()>> due;
        {
            std::lock_guard lock(_mutex);
            due.swap(_answered);
        }
        // Replies may send new calls; they run with the lock released.
        for (auto& deliver : due) deliver();
    }

    int Outstanding() const override {
        std::lock_guard lock(_mutex);
        return _outstanding;
    }

private:
    void Work() {
        std::unique_ptr<HttpClient> client;
        std::string loadError;
        for (;;) {
            std::pair<HttpCall, Reply> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
                if (_stop) return;
                job = std::move(_queue.front());
                _queue.pop_front();
            }
            if (!client && loadError.empty()) client = OpenClient(_url, _seconds, loadError);
            HttpAnswer answer;
            if (client) answer = client->Exchange(job.first);
            else answer.transportError = "cannot reach " + _url + ": " + loadError;
            std::lock_guard lock(_mutex);
            --_outstanding;
            _answered.push_back([reply = std::move(job.second), answer = std::move(answer)] { reply(answer); });
        }
    }

    std::string _url;
    double _seconds;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::pair<HttpCall, Reply>> _queue;
    std::vector<std::function<void()>> _answered;
    int _outstanding = 0;
    bool _stop = false;
    std::thread _worker;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& url, double seconds) {
    return std::make_unique<NativeHttpTransport>(url, seconds);
}

}  // namespace Services::Cloud
#endif
