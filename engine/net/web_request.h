// WebRequest: an HTTP GET (or POST) whose transfer runs on a worker thread and whose outcome is handed to the
// game on the main thread at step 1 of a frame: the first after the transfer ended, or, in a run on fixed
// frames (headless), the frame `handOffDelay` after the send (web_hand_off.h).
//
//   auto request = engine::WebRequest::Get("http://example.com/api/ip");
//   request->timeout = 5;
//   co_await request->SendWebRequest();   // in a Routine or a Task; resumes at a frame update
//   if (request->result() == engine::WebRequestResult::Success) Use(request->text());
//
// Only http:// and https:// addresses are accepted, redirects included. A response body above
// kMaxBodyBytes (1 MiB) fails the request (DataProcessingError) and keeps no text. Destroying the
// request ("releasing" it) at any time is safe: a transfer still running is aborted and its worker
// ends on its own; a wait on a destroyed request must not be pending (keep the request in the frame
// that awaits it). Everything but the transfer itself happens on the main thread.
#pragma once
#include <coroutine>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.h"

namespace engine {

enum class WebRequestResult {
    InProgress,           // not sent, or not finished
    Success,              // a response with an HTTP status below 400
    ConnectionError,      // no connection: unknown host, refused, timed out, reset, aborted
    ProtocolError,        // a response with an HTTP status of 400 or more (its text is kept)
    DataProcessingError,  // the response could not be taken in (too large, bad encoding)
};

const char* WebRequestResultName(WebRequestResult result);

// True for an address WebRequest takes: http:// or https://, the scheme in any letter case.
bool IsWebAddress(std::string_view url);

namespace detail {
struct WebTransfer;
}

class WebRequest {
public:
    static constexpr std::size_t kMaxBodyBytes = std::size_t(1) << 20;

    static std::unique_ptr<WebRequest> Get(std::string url);
    // A POST of `body` with the given content type; otherwise the same as a GET.
    static std::unique_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    explicit WebRequest(std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Seconds the whole transfer may take before it fails with ConnectionError; 0: no limit.
    float timeout = 0;
    // With fixed frames, the seconds of unscaled time from the send to the frame that takes the outcome.
    double handOffDelay = 0;

    // co_await SendWebRequest() yields the result once the request is done.
    struct SendAwaiter {
        WebRequest* request;
        bool await_ready() const noexcept { return request->isDone(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            WebRequest* r = request;
            detail::Park(h, h.promise().fiber, detail::WaitCondition{detail::WaitKind::Predicate, 0, 0, [r] {
                             return r->isDone();
                         }});
        }
        WebRequestResult await_resume() const noexcept { return request->result(); }
    };

    // Starts the transfer and returns at once. Throws ArgumentError for an address that is not http://
    // or https://, and InvalidOperationError when the request was sent already.
    SendAwaiter SendWebRequest();

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    WebRequestResult result() const { return result_; }
    // The HTTP status of the response; 0 when none arrived.
    long responseCode() const { return responseCode_; }
    // The response body as received.
    const std::string& text() const { return text_; }
    // Why the request failed; empty on success.
    const std::string& error() const { return error_; }

    // Main thread, frame step 1: takes over the outcome once the worker is done. Returns whether it did.
    bool Publish();

private:
    std::string url_;
    bool post_ = false;
    std::string postBody_, contentType_;
    std::shared_ptr<detail::WebTransfer> transfer_;
    bool done_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    long responseCode_ = 0;
    std::string text_, error_;
};

}  // namespace engine
