// The worker side of a WebRequest: one libcurl GET or POST on its own thread, sharing only this record with
// the main thread. The worker writes the outcome and then sets `finished` (release); the main thread
// reads the outcome only after seeing `finished` (acquire).
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/net/web_request.h"

namespace engine::detail {

struct WebTransfer {
    std::string url;
    bool post = false;
    std::string postBody, contentType;
    long timeoutMs = 0;
    std::atomic<bool> abort{false};
    std::atomic<bool> finished{false};

    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string body, error;
    bool overflow = false;
    // Bytes of the POST body sent before the transfer ended: short of the body's size, the server
    // cannot have taken it.
    long long uploadedBytes = 0;
};

// Runs the transfer to its end on the calling thread.
void RunWebTransfer(WebTransfer& t);
// Runs it on a worker thread of its own and sets `finished` at its end; `t` lives as long as either
// side holds it.
void StartWebTransfer(std::shared_ptr<WebTransfer> t);

}  // namespace engine::detail
