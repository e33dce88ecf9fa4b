#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "game/services/cloud/CloudSave.h"
#include "game/services/cloud/HttpTransport.h"

namespace Services::Cloud {

/// The cloud as the game's own server (tankfall-cloud) over HTTP, through a
/// transport that answers on the main thread, so no call blocks a frame.
/// Run settings:
///   cloud.url       the server (default http://127.0.0.1:8470)
///   cloud.timeout   seconds a request may take (default 10)
class HttpCloudSave : public CloudSave {
public:
    /// `transport` defaults to the build's own (MakeHttpTransport) to cloud.url.
    explicit HttpCloudSave(std::string url = {}, std::unique_ptr<HttpTransport> transport = nullptr);

    void Login(const std::string& playerId, const std::string& credential, bool create,
               LoginCallback done) override;
    void Read(const std::string& playerId, ReadCallback done) override;
    void Write(const std::string& playerId, const Entries& entries, const Expected& expected,
               WriteCallback done) override;
    void Tick(float realDt) override;
    bool AwaitingAnswer() const override { return _transport->Outstanding() > 0; }
    std::string TakeUnanswered() override { return std::exchange(_unanswered, {}); }
    void HoldLaterReplies() override { _deliverUpTo = _sent; }

    /// Calls sent whose answers have not arrived yet.
    int busy() const { return _transport->Outstanding(); }
    static double TimeoutSeconds();

private:
    HttpCall Call(std::string method, std::string path, std::string body) const;
    /// Sends through the transport, noting calls that got no answer.
    void Send(HttpCall call, HttpTransport::Reply reply);

    std::string _url;
    std::unique_ptr<HttpTransport> _transport;
    std::string _id, _credential;
    std::string _unanswered;
    /// Calls sent so far; replies of calls past _deliverUpTo wait in _held.
    uint64_t _sent = 0;
    std::optional<uint64_t> _deliverUpTo;
    std::deque<std::pair<uint64_t, std::function<void()>>> _held;
};

/// The error an answer stands for (none for a 2xx answer).
std::optional<CloudError> ErrorOf(int status, const std::string& body, const std::string& transportError);
/// "Basic base64(id:credential)".
std::string BasicAuthorization(const std::string& id, const std::string& credential);

}  // namespace Services::Cloud
