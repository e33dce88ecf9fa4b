// The desktop transport: calls go out one after another on a worker thread
// (keep-alive connection); answers wait until Deliver() on the main thread.
#ifndef __EMSCRIPTEN__
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "game/services/cloud/HttpTransport.h"

namespace Services::Cloud {

namespace {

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
        httplib::Client client(_url);
        const auto whole = static_cast<time_t>(_seconds);
        const auto micros = static_cast<time_t>((_seconds - static_cast<double>(whole)) * 1e6);
        client.set_connection_timeout(whole, micros);
        client.set_read_timeout(whole, micros);
        client.set_write_timeout(whole, micros);
        client.set_keep_alive(true);
        for (;;) {
            std::pair<HttpCall, Reply> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
                if (_stop) return;
                job = std::move(_queue.front());
                _queue.pop_front();
            }
            const HttpCall& c = job.first;
            httplib::Headers headers(c.headers.begin(), c.headers.end());
            httplib::Result result = c.method == "GET"   ? client.Get(c.path, headers)
                                     : c.method == "PUT" ? client.Put(c.path, headers, c.body, "application/json")
                                                         : client.Post(c.path, headers, c.body, "application/json");
            HttpAnswer answer;
            if (result) {
                answer.status = result->status;
                answer.body = result->body;
            } else {
                answer.transportError = "cannot reach " + _url + ": " + httplib::to_string(result.error());
            }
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
