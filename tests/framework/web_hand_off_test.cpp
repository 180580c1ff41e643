// Web answers in a run on fixed frames: taken at the frame the request fixed, however late or early the
// server answers, and a server that never answers in time fails the request at that frame instead of
// holding the game.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/headless/headless_runner.h"
#include "engine/net/web_request.h"
#include "local_http_server.h"

using engine::WebRequest;
using engine::WebRequestResult;
using testing_support::LocalHttpServer;

namespace {

engine::HeadlessRunner::Options FixedFrames() {
    engine::HeadlessRunner::Options o;
    o.fixedWebFrames = true;
    return o;
}

// The frame (counted from the send) at which the request was done, within `maxFrames`; none if never.
std::optional<int> FrameDone(engine::HeadlessRunner& runner, const WebRequest& request, int maxFrames) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
        runner.Step(1);
        if (request.isDone()) return frame;
    }
    return std::nullopt;
}

struct DelayCase {
    const char* name;
    int answerDelayMs;
};

class WebHandOffDelay : public testing::TestWithParam<DelayCase> {};

TEST_P(WebHandOffDelay, TheAnswerLandsAtTheFrameTheRequestFixed) {
    engine::HeadlessRunner runner{FixedFrames()};
    LocalHttpServer server;
    const int delayMs = GetParam().answerDelayMs;
    server.Handle("/page", [delayMs](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        res.set_content("answer", "text/plain");
    });
    auto request = WebRequest::Get(server.Address() + "/page");
    request->timeout = 5;
    request->handOffDelay = 0.5;  // 30 frames of 1/60 s
    (void)request->SendWebRequest();
    if (delayMs == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));  // answered well before
    EXPECT_EQ(FrameDone(runner, *request, 100), 30);
    EXPECT_EQ(request->result(), WebRequestResult::Success) << request->error();
    EXPECT_EQ(request->text(), "answer");
}

INSTANTIATE_TEST_SUITE_P(Servers, WebHandOffDelay,
                         testing::Values(DelayCase{"AnsweringAtOnce", 0}, DelayCase{"AnsweringAfterTheFrame", 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WebHandOff, AServerSilentBeyondTheTimeoutFailsTheRequestAtItsFrame) {
    std::atomic<bool> release{false};
    {
        engine::HeadlessRunner runner{FixedFrames()};
        LocalHttpServer server;
        server.AnswerWhenReleased("/slow", release);
        auto request = WebRequest::Get(server.Address() + "/slow");
        request->timeout = 0.2f;
        (void)request->SendWebRequest();
        EXPECT_EQ(FrameDone(runner, *request, 10), 1);
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        release = true;
    }
}

TEST(WebHandOff, InRealTimeTheAnswerLandsAsItComes) {
    engine::HeadlessRunner runner;  // fixed frames off, as in the window
    LocalHttpServer server;
    server.Answer("/page", "answer");
    auto request = WebRequest::Get(server.Address() + "/page");
    request->handOffDelay = 0.5;
    (void)request->SendWebRequest();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(FrameDone(runner, *request, 100), 1);
}

}  // namespace
