// WebRequest against a local server: results, statuses, the body cap, timeouts, and hand-over on the
// main thread at a frame update.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/core/errors.h"
#include "engine/headless/headless_runner.h"
#include "engine/net/web_request.h"
#include "engine/scene/scene_manager.h"
#include "local_http_server.h"

using engine::WebRequest;
using engine::WebRequestResult;
using testing_support::FramesUntil;
using testing_support::LocalHttpServer;

namespace {
// An empty component that gives the awaiting task below an owner to pass to Spawn.
struct Host : engine::Component {};
}  // namespace

// One row of the outcome table: status and bodyBytes shape what the server sends, while result,
// responseCode and keepsText are what the request must then report. The sent and reported status
// have separate fields, so a row can state them independently.
struct OutcomeCase {
    const char* name;
    int status;
    std::size_t bodyBytes;
    WebRequestResult result;
    long responseCode;
    bool keepsText;
};

class WebRequestOutcome : public testing::TestWithParam<OutcomeCase> {};

// Each row builds a body of bodyBytes letters, serves it with the row's status, and reads the
// request only once it is done. A row with keepsText false expects an empty text, not a cut-off
// body.
TEST_P(WebRequestOutcome, ReportsResultStatusAndText) {
    const OutcomeCase& c = GetParam();
    engine::HeadlessRunner runner;
    LocalHttpServer server;
    const std::string body(c.bodyBytes, 'x');
    server.Answer("/page", body, c.status);

    auto request = WebRequest::Get(server.Address() + "/page");
    (void)request->SendWebRequest();
    ASSERT_TRUE(FramesUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), c.result) << engine::WebRequestResultName(request->result()) << " " << request->error();
    EXPECT_EQ(request->responseCode(), c.responseCode);
    EXPECT_EQ(request->text(), c.keepsText ? body : "");
    // Ties the two together in both directions: a success has no error message, and every other
    // outcome must have one.
    EXPECT_EQ(request->error().empty(), c.result == WebRequestResult::Success);
}

// The cap is inclusive: kMaxBodyBytes bytes succeed with the whole text, and one byte more is a
// DataProcessingError with no text, though the status 200 is still reported. An error status such
// as 404 is a ProtocolError but keeps its body.
INSTANTIATE_TEST_SUITE_P(
    Answers, WebRequestOutcome,
    testing::Values(
        OutcomeCase{"Ok", 200, 12, WebRequestResult::Success, 200, true},
        OutcomeCase{"BodyOfExactly1MiB", 200, WebRequest::kMaxBodyBytes, WebRequestResult::Success, 200, true},
        OutcomeCase{"BodyAbove1MiB", 200, WebRequest::kMaxBodyBytes + 1, WebRequestResult::DataProcessingError, 200,
                    false},
        OutcomeCase{"NotFound", 404, 5, WebRequestResult::ProtocolError, 404, true},
        OutcomeCase{"ServerError", 500, 5, WebRequestResult::ProtocolError, 500, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A chunked answer announces no total length, so the cap has to be enforced on the bytes as they
// arrive.
TEST(WebRequest, AChunkedBodyAbove1MiBFailsToo) {
    engine::HeadlessRunner runner;
    LocalHttpServer server;
    server.Handle("/stream", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            // The offset counts the bytes already sent. With a cap of 1 MiB and chunks of 64 KiB,
            // 32 chunks reach exactly 2 MiB, which is not yet greater, so the stream ends after
            // the 33rd, well past the cap.
            if (offset > 2 * WebRequest::kMaxBodyBytes) {
                sink.done();
                return true;
            }
            const std::string chunk(64 * 1024, 'y');
            // A failed write returns false, which ends the stream when the client has stopped
            // reading.
            return sink.write(chunk.data(), chunk.size());
        });
    });
    auto request = WebRequest::Get(server.Address() + "/stream");
    (void)request->SendWebRequest();
    ASSERT_TRUE(FramesUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), WebRequestResult::DataProcessingError);
    EXPECT_TRUE(request->text().empty());
}

TEST(WebRequest, ARefusedConnectionIsAConnectionError) {
    engine::HeadlessRunner runner;
    auto request = WebRequest::Get(testing_support::RefusingAddress() + "/page");
    (void)request->SendWebRequest();
    ASSERT_TRUE(FramesUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    // No answer arrived, so there is no status to report and the code stays 0.
    EXPECT_EQ(request->responseCode(), 0);
}

TEST(WebRequest, ASlowAnswerTimesOutAsAConnectionError) {
    engine::HeadlessRunner runner;
    LocalHttpServer server;
    std::atomic<bool> release{false};
    server.AnswerWhenReleased("/slow", release);
    auto request = WebRequest::Get(server.Address() + "/slow");
    request->timeout = 0.2f;
    (void)request->SendWebRequest();
    const bool done = FramesUntil([&] { return request->isDone(); });
    // Set before the assertion, because a failing ASSERT_TRUE returns at once and would skip the
    // release.
    release = true;
    ASSERT_TRUE(done);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
}

TEST(WebRequest, RefusesAddressesThatAreNotWebPagesAndASecondSend) {
    engine::HeadlessRunner runner;
    // Two other schemes, an address with no scheme, and an empty one. Get accepts them all; it is
    // the send that throws, and the request is not marked done by it.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1/page", ""}) {
        auto request = WebRequest::Get(url);
        EXPECT_THROW((void)request->SendWebRequest(), engine::ArgumentError) << url;
        EXPECT_FALSE(request->isDone());
    }
    LocalHttpServer server;
    server.Answer("/page", "{}");
    auto request = WebRequest::Get(server.Address() + "/page");
    (void)request->SendWebRequest();
    // No frame has been stepped since the first send, so the refusal rests on the request having
    // been sent, not on its being finished.
    EXPECT_THROW((void)request->SendWebRequest(), engine::InvalidOperationError);
}

TEST(WebRequest, TheSchemeIsReadWithoutRegardToCase) {
    engine::HeadlessRunner runner;
    LocalHttpServer server;
    server.Answer("/page", "{}");
    const std::string address = server.Address();
    ASSERT_EQ(address.rfind("http://", 0), 0u);
    for (const char* scheme : {"HTTP://", "Http://"}) {
        auto request = WebRequest::Get(scheme + address.substr(7) + "/page");
        (void)request->SendWebRequest();
        ASSERT_TRUE(FramesUntil([&] { return request->isDone(); })) << scheme;
        EXPECT_EQ(request->result(), WebRequestResult::Success) << scheme;
    }
}

TEST(WebRequest, AnAwaitingTaskResumesAtAFrameUpdateWithTheResult) {
    engine::HeadlessRunner runner;
    LocalHttpServer server;
    server.Answer("/page", R"({"ok":true})");
    Host* host = engine::CreateObject("host")->AddComponent<Host>();
    std::string text;
    WebRequestResult result = WebRequestResult::InProgress;
    // Frame counts are not negative, so -1 means the task has not resumed yet.
    std::int64_t resumedInFrame = -1;
    // The captures live in this lambda object, not in the coroutine's frame, so it is kept in a
    // named variable that outlasts the wait; a temporary would leave the resumed task with
    // dangling references.
    auto task = [&]() -> engine::Task<> {
        auto request = WebRequest::Get(server.Address() + "/page");
        result = co_await request->SendWebRequest();
        text = request->text();
        // Written last, so once the wait below sees a frame number, result and text are already
        // filled in.
        resumedInFrame = engine::Time::frameCount();
    };
    engine::Spawn(task(), *host);
    EXPECT_EQ(result, WebRequestResult::InProgress) << "never completes inside the send";
    ASSERT_TRUE(FramesUntil([&] { return resumedInFrame >= 0; }));
    EXPECT_EQ(result, WebRequestResult::Success);
    EXPECT_EQ(text, R"({"ok":true})");
}

// A request released in flight is forgotten: its late answer reaches nobody, nothing is logged, and
// the next request is served as before.
TEST(WebRequest, ReleasingARequestInFlightIsSafe) {
    engine::HeadlessRunner runner;
    LocalHttpServer server;
    std::atomic<bool> release{false};
    server.AnswerWhenReleased("/slow", release);
    server.Answer("/page", R"({"ok":true})");
    {
        // The only handle the test holds, dropped at the end of this block while the server is
        // still holding back its answer.
        auto request = WebRequest::Get(server.Address() + "/slow");
        (void)request->SendWebRequest();
        runner.Step(2);
    }
    runner.Step(2);  // the pump no longer knows the released request
    // The late answer is let go only now, after the request has been released and further frames
    // have run.
    release = true;
    auto next = WebRequest::Get(server.Address() + "/page");
    (void)next->SendWebRequest();
    ASSERT_TRUE(FramesUntil([&] { return next->isDone(); }));
    EXPECT_EQ(next->result(), WebRequestResult::Success) << next->error();
    EXPECT_EQ(next->text(), R"({"ok":true})");
    // Read after the second request has finished, so whatever the late answer caused to be logged
    // up to then is counted too.
    for (auto type : {engine::LogType::Warning, engine::LogType::Error, engine::LogType::Exception})
        EXPECT_TRUE(runner.log().Messages(type).empty());
}
