// The HTTP cloud over a transport whose answers arrive at once: which Tick
// hands each reply over.
#include <gtest/gtest.h>

#include <deque>

#include "game/services/cloud/HttpCloudSave.h"

namespace {

using namespace Services::Cloud;

/// Answers every call at once with 200 and an empty entry list.
class InstantTransport : public HttpTransport {
public:
    void Send(HttpCall, Reply reply) override { _answered.push_back(std::move(reply)); }
    void Deliver() override {
        auto due = std::move(_answered);
        _answered.clear();
        for (auto& reply : due) reply({200, R"({"entries":{},"versions":{}})", ""});
    }
    int Outstanding() const override { return 0; }

private:
    std::deque<Reply> _answered;
};

// A headless run marks each frame; a call made after the mark waits for the
// next one however soon its answer came, and replies keep the order of the calls.
TEST(HttpCloudSave, RepliesOfCallsAfterTheLatestMarkWaitForTheNextOne) {
    HttpCloudSave cloud("http://127.0.0.1:1", std::make_unique<InstantTransport>());
    std::vector<std::string> got;
    cloud.Login("p", "secret", true, [&](auto) { got.push_back("login"); });
    cloud.Tick(0);
    EXPECT_EQ(got, std::vector<std::string>{"login"}) << "never marked: replies come as they arrive";

    cloud.HoldLaterReplies();
    cloud.Read("p", [&](auto, auto) { got.push_back("read"); });
    cloud.Tick(0);
    cloud.Tick(0);
    EXPECT_EQ(got.size(), 1u) << "sent after the mark";
    cloud.HoldLaterReplies();
    cloud.Write("p", {{"p", "{}"}}, {}, [&](auto, auto) { got.push_back("write"); });
    cloud.Tick(0);
    EXPECT_EQ(got, (std::vector<std::string>{"login", "read"}));
    cloud.HoldLaterReplies();
    cloud.Tick(0);
    EXPECT_EQ(got, (std::vector<std::string>{"login", "read", "write"}));
}

}  // namespace
