// The desktop's transfer: one libcurl GET or POST on a worker thread, capped at WebRequest::kMaxBodyBytes,
// classified into a WebRequestResult.
#include "engine/net/web_transfer.h"

#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>

namespace engine::detail {
namespace {

// curl calls this on the worker for each chunk received, so the body grows piece by piece.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<WebTransfer*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never passes the cap: 1,048,000 bytes held plus a chunk
    // of 1,000 makes 1,049,000, above 1,048,576, and the chunk is refused.
    if (t.body.size() + n > WebRequest::kMaxBodyBytes) {
        t.overflow = true;
        return 0;  // anything short of n makes curl stop with CURLE_WRITE_ERROR
    }
    t.body.append(data, n);
    return n;
}

// A nonzero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK, which Classify
// turns into a ConnectionError.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<WebTransfer*>(user)->abort.load(std::memory_order_relaxed) ? 1 : 0;
}

void Classify(WebTransfer& t, CURLcode rc) {
    if (rc == CURLE_OK) {
        // curl reports CURLE_OK for a 404 too, since CURLOPT_FAILONERROR is not set; the status
        // has to be checked here.
        if (t.responseCode >= 400) {
            t.result = WebRequestResult::ProtocolError;
            t.error = fmt::format("HTTP status {}", t.responseCode);
        } else {
            t.result = WebRequestResult::Success;
        }
        return;
    }
    t.body.clear();  // a partial body means nothing
    // Must precede the CURLE_WRITE_ERROR case: a chunk refused by WriteBody arrives as that code,
    // and only `overflow` tells it was the size.
    if (t.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
        t.result = WebRequestResult::DataProcessingError;
        t.error = fmt::format("the response body is larger than {} bytes", WebRequest::kMaxBodyBytes);
    } else if (rc == CURLE_BAD_CONTENT_ENCODING || rc == CURLE_WRITE_ERROR) {
        t.result = WebRequestResult::DataProcessingError;
        t.error = curl_easy_strerror(rc);
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        t.result = WebRequestResult::ConnectionError;
        t.error = "the request was aborted";
    } else {
        t.result = WebRequestResult::ConnectionError;
        t.error = curl_easy_strerror(rc);
    }
}

}  // namespace

void RunWebTransfer(WebTransfer& t) {
    static std::once_flag curlReady;
    // curl's global setup must be finished before a handle is made; workers that start together
    // wait here for the first one.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) {
        t.result = WebRequestResult::ConnectionError;
        t.error = "the transfer could not be started";
        return;
    }
    curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
    curl_slist* headers = nullptr;
    if (t.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so `postBody` must stay unchanged until the
        // transfer ends. The explicit size below lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, t.postBody.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.postBody.size()));
        headers = curl_slist_append(headers, ("Content-Type: " + t.contentType).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // required with threads: no SIGALRM for timeouts
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // A ninth redirect ends the transfer with an error that Classify reports as ConnectionError.
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
    // Stops early when the server declares a larger size; WriteBody catches a body whose size was
    // not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(WebRequest::kMaxBodyBytes));
    if (t.timeoutMs > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, t.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Progress callbacks are off by default; without this line curl would never call Progress and
    // `abort` would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

    const CURLcode rc = curl_easy_perform(curl);
    // After redirects this is the last response's status; it stays 0 when none arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.responseCode);
    curl_off_t uploaded = 0;
    curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    t.uploadedBytes = uploaded;
    Classify(t, rc);
    curl_easy_cleanup(curl);
    // The list has to outlive curl_easy_perform, as curl does not copy it; for a GET it is null,
    // which this call accepts.
    curl_slist_free_all(headers);
}

void StartWebTransfer(std::shared_ptr<WebTransfer> t) {
    // The thread holds its own share of the record, so the request may be destroyed while the
    // transfer runs.
    std::thread([t = std::move(t)] {
        RunWebTransfer(*t);
        t->finished.store(true, std::memory_order_release);
    }).detach();
}

}  // namespace engine::detail
