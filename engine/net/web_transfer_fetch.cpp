// A WebRequest's transfer in a browser: emscripten's fetch (an XMLHttpRequest of the page), whose
// callbacks run on the main thread between frames, with no worker. The outcome is classified as the
// desktop's libcurl transfer classifies it, with the same cap and timeout.
//
// The browser reports a refused connection, a cross-origin reply without permission and a timeout
// alike, as status 0: a timeout is told apart by the time the transfer took.
#include "engine/net/web_transfer.h"

#include <cstring>

#include <emscripten/em_asm.h>

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <fmt/format.h>

namespace engine::detail {
namespace {

struct InFlight {
    std::shared_ptr<WebTransfer> transfer;
    double startMs = 0;
};

void Finish(emscripten_fetch_t* fetch) {
    auto* flight = static_cast<InFlight*>(fetch->userData);
    WebTransfer& t = *flight->transfer;
    t.responseCode = long(fetch->status);
    if (t.abort.load(std::memory_order_relaxed)) {
        t.result = WebRequestResult::ConnectionError;
        t.error = "the request was aborted";
    } else if (fetch->status == 0) {
        const double spent = emscripten_get_now() - flight->startMs;
        t.result = WebRequestResult::ConnectionError;
        t.error = t.timeoutMs > 0 && spent >= double(t.timeoutMs) ? "the transfer timed out"
                                                                  : "the connection failed or was refused";
    } else if (fetch->numBytes > WebRequest::kMaxBodyBytes) {
        t.result = WebRequestResult::DataProcessingError;
        t.error = fmt::format("the response body is larger than {} bytes", WebRequest::kMaxBodyBytes);
    } else {
        t.uploadedBytes = static_cast<long long>(t.postBody.size());  // an answer came: the body went
        t.body.assign(fetch->data ? fetch->data : "", std::size_t(fetch->numBytes));
        if (fetch->status >= 400) {
            t.result = WebRequestResult::ProtocolError;
            t.error = fmt::format("HTTP status {}", t.responseCode);
        } else {
            t.result = WebRequestResult::Success;
        }
    }
    t.finished.store(true, std::memory_order_release);
    emscripten_fetch_close(fetch);
    delete flight;
}

}  // namespace

void StartWebTransfer(std::shared_ptr<WebTransfer> t) {
    // The command line under node has no XMLHttpRequest (the fetch interface's transport): there the
    // request fails as one would without a network, at the next frame.
    if (!EM_ASM_INT({ return typeof XMLHttpRequest !== 'undefined'; })) {
        t->result = WebRequestResult::ConnectionError;
        t->error = "no network in this runtime";
        t->finished.store(true, std::memory_order_release);
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, t->post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(t->timeoutMs);
    // The header list must outlive the call only: fetch copies it into the request.
    const char* headers[] = {"Content-Type", t->contentType.c_str(), nullptr};
    if (t->post) {
        attr.requestData = t->postBody.data();
        attr.requestDataSize = t->postBody.size();
        attr.requestHeaders = headers;
    }
    attr.onsuccess = Finish;
    attr.onerror = Finish;
    const std::string url = t->url;
    attr.userData = new InFlight{std::move(t), emscripten_get_now()};
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace engine::detail
