// WebRequest: starting the transfer, and the frame-step-1 pump that hands outcomes to the game.
#include "engine/net/web_request.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/runtime.h"
#include "engine/core/system.h"
#include "engine/net/web_hand_off.h"
#include "engine/net/web_transfer.h"

namespace engine {
namespace {

// Keeps the requests in flight and publishes the finished ones before anything of the frame runs.
class WebRequestPump : public System {
public:
    WebRequestPump() { inFlight_.reserve(16); }
    void PlatformEvents() override {
        // Publish answers true once a request has its outcome, so this one pass both hands
        // outcomes over and drops those requests. Publish only sets fields: a waiting coroutine
        // notices through its isDone predicate.
        std::erase_if(inFlight_, [](WebRequest* r) { return r->Publish(); });
    }
    // The pump holds plain pointers and owns nothing; a request destroyed while in flight takes
    // itself out through Remove.
    void Add(WebRequest* r) { inFlight_.push_back(r); }
    void Remove(WebRequest* r) { std::erase(inFlight_, r); }

private:
    std::vector<WebRequest*> inFlight_;
};

// Case-insensitive in `s` only: `prefix` is written in lower case.
bool StartsWith(std::string_view s, std::string_view prefix) {
    // The size test must come first, since std::equal reads prefix.size() characters of `s`. The
    // unsigned char cast keeps bytes above 127 from reaching tolower as negative values, which is
    // undefined.
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == p;
           });
}

}  // namespace

bool IsWebAddress(std::string_view url) { return StartsWith(url, "http://") || StartsWith(url, "https://"); }

const char* WebRequestResultName(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    return "?";
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_unique<WebRequest>(std::move(url)); }

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = std::make_unique<WebRequest>(std::move(url));
    request->post_ = true;
    request->postBody_ = std::move(body);
    request->contentType_ = std::move(contentType);
    return request;
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

WebRequest::~WebRequest() {
    if (transfer_) transfer_->abort.store(true, std::memory_order_relaxed);
    // A done request has already left the pump, and the Runtime may be gone before the last
    // request is.
    if (!done_ && transfer_ && Runtime::Exists())
        if (auto* pump = Runtime::Get().FindSystem<WebRequestPump>()) pump->Remove(this);
}

WebRequest::SendAwaiter WebRequest::SendWebRequest() {
    if (!IsWebAddress(url_))
        throw ArgumentError("WebRequest: only http:// and https:// addresses are allowed, not \"" + url_ + "\"");
    // `transfer_` is never reset, so it also marks the request as sent, even after it is done.
    if (transfer_) throw InvalidOperationError("WebRequest: the request was sent already");
    transfer_ = std::make_shared<detail::WebTransfer>();
    transfer_->url = url_;
    transfer_->post = post_;
    transfer_->postBody = std::move(postBody_);
    transfer_->contentType = contentType_;
    // A tiny timeout must not round to 0, which means no limit: 0.0004 s gives lround(0.4) = 0,
    // raised to 1 ms, while 2.5 s gives 2500.
    transfer_->timeoutMs = timeout > 0 ? std::max(1L, std::lround(double(timeout) * 1000.0)) : 0;
    Runtime::Get().GetSystem<WebRequestPump>().Add(this);
    // The record must be complete by now: a worker may read it from here on without a lock.
    detail::SendWebTransfer(transfer_, handOffDelay);
    return SendAwaiter{this};
}

bool WebRequest::Publish() {
    if (!transfer_) return false;
    const detail::HandOff handOff = detail::TakeWebTransfer(*transfer_);
    if (handOff == detail::HandOff::NotYet) return false;
    done_ = true;
    if (handOff == detail::HandOff::NoAnswer) {
        result_ = WebRequestResult::ConnectionError;
        error_ = "no answer in time";
        return true;
    }
    result_ = transfer_->result;
    responseCode_ = transfer_->responseCode;
    // Moving out of the record is fine because it is read once: returning true takes the request
    // off the pump's list.
    text_ = std::move(transfer_->body);
    error_ = std::move(transfer_->error);
    return true;
}

}  // namespace engine
