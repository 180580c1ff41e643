// The transfer side of a WebRequest, sharing only this record with the request. On the desktop one
// libcurl GET or POST runs on a worker thread of its own (web_transfer_curl.cpp), which writes the
// outcome and then sets `finished` (release); the main thread reads the outcome only after seeing
// `finished` (acquire). In a browser the page's fetch does the transfer and its callbacks fill the
// record on the main thread, between frames (web_transfer_fetch.cpp). Either way the request takes
// the outcome over at step 1 of the next frame.
#pragma once
#include <atomic>
#include <chrono>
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
    // When the game takes the outcome with fixed frames (web_hand_off.h); main thread only.
    bool fixedFrames = false;
    double handOffAt = 0;  // unscaled seconds
    std::chrono::steady_clock::time_point sentAt;

    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string body, error;
    bool overflow = false;
    // Bytes of the POST body sent before the transfer ended: short of the body's size, the server
    // cannot have taken it.
    long long uploadedBytes = 0;
};

// The desktop's: runs the transfer to its end on the calling thread.
void RunWebTransfer(WebTransfer& t);
// Starts the transfer and returns at once (callers go through SendWebTransfer, web_hand_off.h); it ends on its own and sets `finished` (a worker thread on
// the desktop, the page's fetch in a browser); `t` lives as long as either side holds it.
void StartWebTransfer(std::shared_ptr<WebTransfer> t);

}  // namespace engine::detail
