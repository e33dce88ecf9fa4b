// The browser's transport for the HTTP cloud: the page's fetch (through
// emscripten_fetch), one call at a time so answers keep the order of the
// calls; nothing waits, the answers are handed over in Deliver() on the next
// frame. The server must allow the page's origin (its --allow-origin).
#if defined(__EMSCRIPTEN__) && __has_include("game/services/cloud/HttpTransport.h")
#include <emscripten/fetch.h>

#include <cstring>
#include <deque>
#include <vector>

#include "game/services/cloud/HttpTransport.h"

namespace Services::Cloud {

namespace {

// Sends one call at a time: Send queues it, StartNext starts a fetch when none is out, and Finish
// stores the answer and starts the next. _sending belongs to the fetch in _current and is replaced
// only once that has ended. The callers' replies run only in Deliver.
class WebHttpTransport : public HttpTransport {
public:
    // Trailing slashes go, so that joining with a path that starts with one does not double it. A
    // timeout of zero or less becomes 10 seconds.
    WebHttpTransport(std::string url, double seconds) : _url(std::move(url)), _seconds(seconds > 0 ? seconds : 10) {
        while (!_url.empty() && _url.back() == '/') _url.pop_back();
    }
    ~WebHttpTransport() override {
        // A call still out is answered into nothing.
        if (_current) _current->userData = nullptr;
    }

    void Send(HttpCall call, Reply reply) override {
        _queue.emplace_back(std::move(call), std::move(reply));
        ++_outstanding;
        StartNext();
    }

    void Deliver() override {
        // Swapped out first, so a reply can call Send without disturbing the loop; answers that
        // arrive later wait for the next Deliver.
        std::vector<std::pair<Reply, HttpAnswer>> due;
        due.swap(_answered);
        for (auto& [reply, answer] : due)
            if (reply) reply(answer);
    }

    // Counts calls queued or being fetched. An answer waiting for Deliver no longer counts, so 0
    // does not mean that every reply has run.
    int Outstanding() const override { return _outstanding; }

private:
    void StartNext() {
        if (_current || _queue.empty()) return;
        _sending = std::move(_queue.front());
        _queue.pop_front();
        const HttpCall& c = _sending.first;
        // Header names and values, then a null, as the fetch API takes them.
        _headerText.clear();
        for (auto& [k, v] : c.headers) {
            _headerText.push_back(k);
            _headerText.push_back(v);
        }
        if (!c.body.empty()) {
            _headerText.push_back("Content-Type");
            _headerText.push_back("application/json");
        }
        _headers.clear();
        // Pointers are taken only once _headerText is complete, since a growing vector moves its
        // strings and could leave earlier pointers dangling.
        for (auto& s : _headerText) _headers.push_back(s.c_str());
        _headers.push_back(nullptr);

        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        // The init call has zeroed the struct, so copying at most one byte less than the buffer
        // keeps the terminating null.
        std::strncpy(attr.requestMethod, c.method.c_str(), sizeof attr.requestMethod - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
        attr.requestHeaders = _headers.data();
        // Points into _sending and is not a copy, so the body has to stay in place until the fetch
        // ends.
        attr.requestData = c.body.empty() ? nullptr : c.body.data();
        attr.requestDataSize = c.body.size();
        attr.timeoutMSecs = static_cast<unsigned long>(_seconds * 1000);
        attr.userData = this;
        attr.onsuccess = Done;
        attr.onerror = Done;
        const std::string address = _url + c.path;
        _current = emscripten_fetch(&attr, address.c_str());
    }

    static void Done(emscripten_fetch_t* fetch) {
        auto* self = static_cast<WebHttpTransport*>(fetch->userData);
        if (self) self->Finish(fetch);
        emscripten_fetch_close(fetch);
    }

    void Finish(emscripten_fetch_t* fetch) {
        HttpAnswer answer;
        answer.status = fetch->status;
        if (fetch->data && fetch->numBytes > 0) answer.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        // An HTTP error such as 404 keeps its status and body and is left to the caller; only
        // status 0, no response at all, becomes a transport error.
        if (answer.status == 0)
            answer.transportError = "cannot reach " + _url + " (no answer, a timeout, or the server does not allow this page)";
        _answered.emplace_back(std::move(_sending.second), std::move(answer));
        --_outstanding;
        // Cleared before StartNext, which does nothing while a fetch is marked as out.
        _current = nullptr;
        StartNext();
    }

    std::string _url;
    double _seconds;
    std::deque<std::pair<HttpCall, Reply>> _queue;
    std::pair<HttpCall, Reply> _sending;
    std::vector<std::string> _headerText;
    std::vector<const char*> _headers;
    std::vector<std::pair<Reply, HttpAnswer>> _answered;
    emscripten_fetch_t* _current = nullptr;
    int _outstanding = 0;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(const std::string& url, double seconds) {
    return std::make_unique<WebHttpTransport>(url, seconds);
}

}  // namespace Services::Cloud
#endif
