// The data the display-ad SDK hands out with its ads: sizes, requests, paid amounts, response
// information and errors.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A banner size in dp. Anchored adaptive banners take the width they are given and a height the SDK
// picks for it.
struct AdSize {
    int width = 320, height = 50;
    bool adaptive = false;

    static AdSize Banner() { return {320, 50, false}; }
    static AdSize MediumRectangle() { return {300, 250, false}; }
    // The landscape anchored adaptive size for `width` dp: 50 dp high up to 720 dp wide, 90 above.
    static AdSize LandscapeAnchoredAdaptive(int width);
    bool operator==(const AdSize&) const = default;
};

// A plain ad request; keywords are passed through to the log only.
struct AdRequest {
    std::string keywords;
};

// What one impression paid. `valueMicros` is in millionths of the currency unit; some networks report
// no currency.
struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    std::int64_t valueMicros = 0;
    std::optional<std::string> currencyCode;
    Precision precision = Precision::Precise;
};

// The ad source that filled a request.
struct AdapterResponseInfo {
    std::string adapterClassName;
    std::string adSourceId;
    std::string adSourceName;
    std::string adSourceInstanceId;
    std::string adSourceInstanceName;
    std::int64_t latencyMillis = 0;
};

struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
    AdapterResponseInfo loadedAdapterResponseInfo;
    // A one-line JSON form of the whole record, for logs.
    std::string ToString() const;
};

struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    std::string ToString() const;  // "<message> (code <code>, domain <domain>)"
};

struct InitializationStatus {
    // Every adapter the SDK started, with whether it is ready.
    std::string adapterName = "simulated";
    bool ready = true;
};

enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);  // "Foreground", "Background"

}  // namespace engine
