// The simulated remote-configuration service: fetch outcomes, server values, activation and cache.
#include "engine/services/simulation/remote_config_simulator.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/worker_launch.h"
#include "engine/services/simulation/service_simulators.h"

namespace engine {
namespace {

// Plays a remote-configuration service whose values pass through three stages. Fetch takes the
// next outcome from the profile and, on success, reads values from a web address, a file or the
// profile itself; a worker parses them and Finish stores them as fetched. Activate then makes the
// fetched set the active one, and GetValue looks in the active values first and the defaults
// second. Web fetches advance only when Pump is called, while the other paths run through the
// hub's answers alone. If the setup allows writing files, the active values are cached on disk and
// loaded again at construction.
constexpr const char* kRemoteSdk = ServiceEventLog::kRemoteConfig;
constexpr float kWebTimeoutSeconds = 10;

// The profile's outcome as the log shows it; the question mark covers a value outside the enum.
const char* OutcomeName(FetchOutcome outcome) {
    switch (outcome) {
        case FetchOutcome::Success: return "success";
        case FetchOutcome::Failure: return "failure";
        case FetchOutcome::Throttled: return "throttled";
        case FetchOutcome::Pending: return "pending";
        case FetchOutcome::Cancelled: return "cancelled";
    }
    return "?";
}

// A server value as the service keeps it: its text.
std::optional<std::string> ValueText(const nlohmann::json& v) {
    // Text is taken without its JSON quotes, and numbers and booleans as JSON writes them: 1.5
    // becomes "1.5". Null, arrays and objects have no text here, which makes ParseAnswer reject
    // the answer.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number()) return v.dump();
    return std::nullopt;
}

// Writes a default the way ValueText writes a server value, so both read alike. A double goes
// through JSON for that reason: 2.0 gives "2.0", where std::to_string would give "2.000000".
std::string DefaultText(const ConfigDefault& value) {
    struct Visitor {
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return nlohmann::json(v).dump(); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

// Failure and Unknown are the fallbacks, used for every value not tested before them.
nlohmann::ordered_json Json(const ConfigInfo& info) {
    const char* status = info.lastFetchStatus == LastFetchStatus::Success   ? "Success"
                         : info.lastFetchStatus == LastFetchStatus::Pending ? "Pending"
                                                                            : "Failure";
    const char* reason = info.lastFetchFailureReason == FetchFailureReason::Throttled ? "Throttled"
                         : info.lastFetchFailureReason == FetchFailureReason::Error   ? "Error"
                                                                                      : "Unknown";
    return {{"lastFetchStatus", status}, {"failureReason", reason}, {"fetchTime", FormatServiceTime(info.fetchTime)},
            {"throttledEndTime", FormatServiceTime(info.throttledEndTime)}};
}

}  // namespace

RemoteConfigSimulator::RemoteConfigSimulator(ServiceSimulators& hub) : hub_(hub) {
    // Without file access each run starts with no active values, so GetValue answers from the
    // defaults until a fetch is activated.
    if (hub_.setup().writeFiles) LoadCache();
}

std::filesystem::path RemoteConfigSimulator::CacheFile() const { return hub_.DataDirectory() / "remote_config.json"; }

void RemoteConfigSimulator::LoadCache() {
    std::ifstream in(CacheFile(), std::ios::binary);
    // No cache is the normal state of a first run, so it gives no warning.
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: broken text gives a discarded value, which fails the
    // is_object test below.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    // contains has to come before the lookup, because operator[] on a const object must not be
    // used with a missing key.
    if (!j.is_object() || !j.contains("active") || !j["active"].is_object()) {
        Log::Warning(fmt::format("Remote config (simulated): ignoring the unreadable cache {}", CacheFile().string()));
        return;
    }
    // Entries that are not strings are skipped one by one; the rest of the cache is still used.
    for (auto it = j["active"].begin(); it != j["active"].end(); ++it)
        if (it->is_string()) active_[it.key()] = it->get<std::string>();
}

void RemoteConfigSimulator::SaveCache() const {
    // A sorted object, filled in key order: no search per key (an ordered object searches linearly).
    nlohmann::json values = nlohmann::json::object();
    for (auto& [key, value] : active_) values.emplace(key, value);
    const nlohmann::json j = {{"active", std::move(values)}};
    std::error_code ec;
    // The error is not examined here: without the directory the file cannot be opened, and the
    // check after writing reports that.
    std::filesystem::create_directories(hub_.DataDirectory(), ec);
    // Written aside and renamed, so a crash leaves the old cache or the new one.
    const std::filesystem::path temp = CacheFile().string() + ".tmp";
    {
        // The inner block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            Log::Warning(fmt::format("Remote config (simulated): cannot write the cache {}", CacheFile().string()));
            return;
        }
    }
    std::filesystem::rename(temp, CacheFile(), ec);
    if (ec) Log::Warning(fmt::format("Remote config (simulated): cannot write the cache {}", CacheFile().string()));
}

// Replaces the whole set: a key missing from the new list loses its default, and of a repeated key
// the last value stays. The defaults apply at once, before done is called.
void RemoteConfigSimulator::SetDefaults(const std::vector<std::pair<std::string, ConfigDefault>>& defaults, Done done) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    defaults_.clear();
    for (auto& [key, value] : defaults) {
        defaults_[key] = DefaultText(value);
        params[key] = defaults_[key];
    }
    hub_.log().Call(kRemoteSdk, "SetDefaults", {{"defaults", params}});
    hub_.answers().PostAfter(0, [this, done = std::move(done)] {
        hub_.log().Event(kRemoteSdk, "SetDefaultsDone", {{"outcome", "Completed"}});
        if (done) done(TaskOutcome::Completed);
    });
}

// Works only on its arguments, so it can run on a worker. The declared keys must be sorted, as
// they are searched by halving.
RemoteConfigSimulator::Answer RemoteConfigSimulator::ParseAnswer(const std::string& text, const Keys& declared) {
    // A sorted object: parsing into an insertion-ordered one searches it linearly for every key.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // An answer without values is how a failed parse is reported; TakeAnswer turns it into a
    // failed fetch.
    if (!j.is_object()) return {};
    Answer answer;
    // The map exists from here on, so an empty JSON object is a success with no values, not a
    // failure.
    Values& values = answer.values.emplace();
    std::size_t others = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto value = ValueText(*it);
        // One value without a text form rejects the whole answer, including the values already
        // read.
        if (!value) return {};
        // Declared keys are kept however many there are and do not count towards the limit on the
        // others.
        if (std::binary_search(declared.begin(), declared.end(), it.key())) {
            // The keys arrive in sorted order, so the end is the right place and no search is
            // needed.
            values.emplace_hint(values.end(), it.key(), std::move(*value));
        } else if (others < kMaxOtherKeys) {
            ++others;
            values.emplace_hint(values.end(), it.key(), std::move(*value));
        } else {
            // The limit falls in key order: with three undeclared keys more than kMaxOtherKeys,
            // the last three by name are dropped and this reaches 3.
            ++answer.dropped;
        }
    }
    return answer;
}

std::shared_future<RemoteConfigSimulator::Answer> RemoteConfigSimulator::ParseLater(
    std::function<std::optional<std::string>()> read) const {
    // Copied on the calling thread, so the worker never touches defaults_, and a SetDefaults
    // during the parse does not affect it.
    Keys declared;
    declared.reserve(defaults_.size());
    for (const auto& entry : defaults_) declared.push_back(entry.first);  // sorted: the map's order
    // Shared, because the future is copied into the posted answer and read there through a const
    // lambda, which a plain future would not allow.
    return std::async(kWorkerLaunch, [read = std::move(read), declared = std::move(declared)] {
               const std::optional<std::string> text = read();
               return text ? ParseAnswer(*text, declared) : Answer{};
           }).share();
}

// Joins parsing and bookkeeping. The caller supplies the warning for an unusable answer, because
// only it knows where the text came from.
void RemoteConfigSimulator::TakeAnswer(const Answer& answer, const std::string& invalid, const Done& done) {
    if (!answer.values) Log::Warning(invalid);
    if (answer.dropped && !droppedWarned_) {
        droppedWarned_ = true;  // the same server answers every fetch alike: once a run is enough
        Log::Warning(fmt::format("Remote config (simulated): the answer holds {} keys more than the {} kept beside the "
                                 "declared ones; they were dropped",
                                 answer.dropped, kMaxOtherKeys));
    }
    Finish(answer.values ? FetchOutcome::Success : FetchOutcome::Failure, answer.values, done);
}

void RemoteConfigSimulator::Fetch(double cacheExpirationSeconds, Done done) {
    hub_.log().Call(kRemoteSdk, "Fetch", {{"cacheExpirationSeconds", cacheExpirationSeconds}});
    const RemoteConfigProfile& profile = hub_.profile().remoteConfig;
    const double now = ServiceAnswers::Now();
    const ServiceTimePoint wallNow = hub_.Now();
    // Fresh means the last fetch succeeded and is younger than the limit: with 3600 seconds, a
    // fetch at 10:00 serves calls before 11:00. Zero always goes on to a new fetch, and so does a
    // failure since then. A fresh answer uses up no profile outcome.
    if (cacheExpirationSeconds > 0 && hasFetched_ && info_.lastFetchStatus == LastFetchStatus::Success &&
        wallNow < info_.fetchTime + std::chrono::milliseconds(std::llround(cacheExpirationSeconds * 1000))) {
        // Fresh enough: no trip to the server.
        hub_.answers().PostAfter(0, [this, done = std::move(done)] {
            hub_.log().Event(kRemoteSdk, "FetchDone", {{"outcome", "Completed"}, {"cached", true}});
            if (done) done(TaskOutcome::Completed);
        });
        return;
    }
    // Outcomes are taken in order, then success for good: with a list of Failure and Throttled,
    // the third fetch and those after it succeed.
    const FetchOutcome outcome = fetchIndex_ < profile.fetches.size() ? profile.fetches[fetchIndex_] : FetchOutcome::Success;
    ++fetchIndex_;
    const ServiceSetup& setup = hub_.setup();
    // The web address is used only for a planned success, so planned failures cause no traffic. It
    // takes precedence over the file, and the file over the profile's values.
    if (outcome == FetchOutcome::Success && !setup.remoteConfigUrl.empty()) {
        auto request = WebRequest::Get(setup.remoteConfigUrl);
        request->timeout = kWebTimeoutSeconds;
        request->handOffDelay = profile.latency;  // headless, the answer lands when the latency ends
        try {
            request->SendWebRequest();
        } catch (const Error& e) {
            Log::Warning(fmt::format("Remote config (simulated): {}", e.what()));
            // A request that cannot be sent still answers after the latency, so the caller's done
            // runs as for any other failure.
            hub_.answers().PostAfter(profile.latency, [this, done = std::move(done)] {
                Finish(FetchOutcome::Failure, std::nullopt, done);
            });
            return;
        }
        // Nothing is posted yet. Pump does that once the request is done, using the due time
        // stored here.
        webFetches_.push_back({std::move(request), now + profile.latency, std::move(done)});
        return;
    }
    if (outcome != FetchOutcome::Success) {
        hub_.answers().PostAfter(profile.latency, [this, outcome, done = std::move(done)] {
            Finish(outcome, std::nullopt, done);
        });
        return;
    }
    std::string invalid;
    std::shared_future<Answer> answer;
    if (!setup.remoteConfigFile.empty()) {
        invalid = fmt::format("Remote config (simulated): {} holds no JSON object of values",
                              setup.remoteConfigFile.string());
        answer = ParseLater([file = setup.remoteConfigFile]() -> std::optional<std::string> {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            if (in) text << in.rdbuf();
            // A file that cannot be opened gives no text, which becomes a failed fetch with the
            // warning prepared above.
            if (!in) return std::nullopt;
            return text.str();
        });
    } else {
        invalid = "Remote config (simulated): the profile's values are not a JSON object of values";
        // The values are turned into text before the worker starts, so it works on a copy and not
        // on the profile.
        answer = ParseLater([values = profile.values.dump()] { return std::optional<std::string>(values); });
    }
    // The latency sets the time of the answer. If the worker is still parsing by then, get waits
    // for it.
    hub_.answers().PostAfter(profile.latency, [this, answer, invalid, done = std::move(done)] {
        TakeAnswer(answer.get(), invalid, done);
    });
}

// Moves finished web requests on to the answers. Until it is called after a request ends, that
// fetch's done cannot run.
void RemoteConfigSimulator::Pump() {
    for (std::size_t i = 0; i < webFetches_.size();) {
        WebFetch& f = webFetches_[i];
        if (!f.request->isDone()) {
            ++i;
            continue;
        }
        // A quick reply waits for the simulated latency and a slow one gets no extra delay: sent
        // at 10 with a latency of 2, a request done at 11 answers at 12, and one done at 15
        // answers at 15.
        const double due = std::max(f.due, ServiceAnswers::Now());
        if (f.request->result() == WebRequestResult::Success) {
            // The text is copied, since the request is removed from the list before the parse
            // needs to be finished.
            std::shared_future<Answer> answer =
                ParseLater([text = f.request->text()] { return std::optional<std::string>(text); });
            std::string invalid = fmt::format("Remote config (simulated): fetch from {} failed: the answer is not a "
                                              "JSON object of values",
                                              f.request->url());
            hub_.answers().PostAt(due, [this, answer, invalid = std::move(invalid), done = std::move(f.done)] {
                TakeAnswer(answer.get(), invalid, done);
            });
        } else {
            Log::Warning(fmt::format("Remote config (simulated): fetch from {} failed: {}", f.request->url(),
                                     f.request->error()));
            hub_.answers().PostAt(due, [this, done = std::move(f.done)] { Finish(FetchOutcome::Failure, std::nullopt, done); });
        }
        // Must come after the last use of f, which refers to this element. The index stays put,
        // because the next fetch moves into its place.
        webFetches_.erase(webFetches_.begin() + std::ptrdiff_t(i));
    }
}

// The one place where a fetch that went to the server is recorded. Only success replaces the
// fetched values; the other outcomes leave both fetched and active values alone.
void RemoteConfigSimulator::Finish(FetchOutcome outcome, const std::optional<Values>& values, const Done& done) {
    TaskOutcome task = TaskOutcome::Completed;
    switch (outcome) {
        case FetchOutcome::Success:
            // Requires values to be present, which TakeAnswer ensures by passing Success only with
            // a parsed map.
            fetched_ = *values;
            // The new values stay invisible to GetValue until Activate runs.
            fetchedPending_ = true;
            hasFetched_ = true;
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::Unknown;
            info_.fetchTime = hub_.Now();
            break;
        case FetchOutcome::Failure:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            task = TaskOutcome::Faulted;
            break;
        case FetchOutcome::Throttled:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            // The end time is for Info to report: 60 throttle seconds give now plus 60000 ms.
            // Fetch goes by the profile's list and does not consult it.
            info_.throttledEndTime = hub_.Now() + std::chrono::milliseconds(
                                                      std::llround(hub_.profile().remoteConfig.throttleSeconds * 1000));
            task = TaskOutcome::Faulted;
            break;
        case FetchOutcome::Pending:
            // The task itself still ends as Completed; only the status in Info shows that the
            // fetch is pending.
            info_.lastFetchStatus = LastFetchStatus::Pending;
            break;
        case FetchOutcome::Cancelled:
            // Info keeps what the fetch before it left there.
            task = TaskOutcome::Cancelled;
            break;
    }
    // Both outcomes are logged, because a failure and a throttled fetch look the same to the
    // caller: Faulted.
    hub_.log().Event(kRemoteSdk, "FetchDone", {{"outcome", TaskOutcomeName(task)}, {"profileOutcome", OutcomeName(outcome)}});
    if (done) done(task);
}

ConfigInfo RemoteConfigSimulator::Info() {
    hub_.log().Call(kRemoteSdk, "Info", Json(info_));
    return info_;
}

void RemoteConfigSimulator::Activate(std::function<void(TaskOutcome, bool)> done) {
    hub_.log().Call(kRemoteSdk, "Activate");
    hub_.answers().PostAfter(0, [this, done = std::move(done)] {
        // Read when the answer runs, so a fetch that finishes between the call and the answer is
        // included. A second Activate without a new fetch reports false.
        const bool activated = fetchedPending_;
        if (activated) {
            // The whole set is replaced, so a key the server no longer sends falls back to its
            // default.
            active_ = fetched_;
            fetchedPending_ = false;
            if (hub_.setup().writeFiles) SaveCache();
        }
        hub_.log().Event(kRemoteSdk, "ActivateDone", {{"outcome", "Completed"}, {"activated", activated}});
        if (done) done(TaskOutcome::Completed, activated);
    });
}

// An active value wins over a default even if its text is empty. A key found in neither gives a
// default-constructed value, logged as "static".
ConfigValue RemoteConfigSimulator::GetValue(std::string_view key) {
    ConfigValue value;
    if (auto it = active_.find(key); it != active_.end())
        value = ConfigValue(it->second, ValueSource::RemoteValue);
    else if (auto d = defaults_.find(key); d != defaults_.end())
        value = ConfigValue(d->second, ValueSource::DefaultValue);
    const char* source = value.source() == ValueSource::RemoteValue    ? "remote"
                         : value.source() == ValueSource::DefaultValue ? "default"
                                                                       : "static";
    hub_.log().Call(kRemoteSdk, "GetValue", {{"key", key}, {"value", value.StringValue()}, {"source", source}});
    return value;
}

}  // namespace engine
