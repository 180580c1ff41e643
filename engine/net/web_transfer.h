// The worker side of a WebRequest: one libcurl GET or POST on its own thread, sharing only this record with
// the main thread. The worker writes the outcome and then sets `finished` (release); the main thread
// reads the outcome only after seeing `finished` (acquire).
#pragma once
#include <atomic>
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
};

// Runs the transfer to its end on the calling thread.
void RunWebTransfer(WebTransfer& t);

}  // namespace engine::detail
